#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it (.clang-format), naming those files.
# With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

files() { git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h'; }
if [ "${1:-}" = --fix ]; then
  files | xargs -0 -r -P "$(nproc)" -n 16 clang-format -i --style=file
  exit 0
fi
unformatted=$(files | xargs -0 -r -P "$(nproc)" -n 16 sh -c \
  'for f; do clang-format --style=file --dry-run --Werror "$f" 2>/dev/null || echo "not formatted: $f"; done' sh)
if [ -n "$unformatted" ]; then
  echo "$unformatted"
  echo "scripts/check-format.sh --fix formats them."
  exit 1
fi
