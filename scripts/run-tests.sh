#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" ${TRILLO_WERROR:+-DTRILLO_WERROR=ON}
cd "$root/build"
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600
