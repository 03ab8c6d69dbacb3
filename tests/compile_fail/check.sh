#!/usr/bin/env bash
# An h() template whose {} placeholders do not match its arguments must not
# compile, and the matching one must. Usage: check.sh CXX CORE_DIR
set -uo pipefail
cxx=$1 core=$2
src=$(dirname "$0")/html_template.cpp
if ! "$cxx" -std=c++20 -fsyntax-only -I"$core" "$src"; then
  echo "the matching template did not compile" >&2
  exit 1
fi
out=$("$cxx" -std=c++20 -fsyntax-only -DMISMATCH -I"$core" "$src" 2>&1) && {
  echo "a template with a missing argument compiled" >&2
  exit 1
}
grep -q templatePlaceholdersDoNotMatchArguments <<<"$out" || {
  echo "the mismatched template failed for another reason:" >&2
  echo "$out" >&2
  exit 1
}
echo "h() refuses a mismatched template at compile time."
