#!/usr/bin/env bash
# Configures and builds into build/ (or $1) with Ninja, JOBS at once (all cores by default). Extra arguments go to
# cmake; TARGETS (space-separated) builds only those targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
jobs=${JOBS:-$(nproc)}
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
ninja -C "$dir" -j "$jobs" ${TARGETS:-}
