#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it (.clang-format); lists those files.
# With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=false
[ "${1:-}" = --fix ] && fix=true
status=0
while IFS= read -r -d '' file; do
  if $fix; then
    clang-format -i --style=file "$file"
  elif ! clang-format --style=file --dry-run --Werror "$file" 2>/dev/null; then
    echo "not formatted: $file"
    status=1
  fi
done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
exit $status
