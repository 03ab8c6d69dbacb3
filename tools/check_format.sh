#!/usr/bin/env bash
# Fails when a C++ file of the project is not as clang-format (with the
# project's .clang-format) writes it, and names the files.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/dockwell-format.$$; then
  grep -o '^[^:]*\.\(cpp\|h\)' /tmp/dockwell-format.$$ | sort -u | sed 's/^/not formatted: /' >&2
  rm -f /tmp/dockwell-format.$$
  echo "Run clang-format -i on them." >&2
  exit 1
fi
rm -f /tmp/dockwell-format.$$
echo "Every C++ file is formatted."
