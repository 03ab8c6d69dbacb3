#!/usr/bin/env bash
# Makes the de_DE.UTF-8 locale (a comma as decimal mark) in the folder given,
# for the tests, which find it through LOCPATH; no system locale is touched.
set -uo pipefail
dir=$1
mkdir -p "$dir"
# localedef warns about the locale's sources and exits non-zero for that
# alone; the locale is made all the same, which the test below checks.
localedef -c -i de_DE -f UTF-8 "$dir/de_DE.UTF-8" >/dev/null 2>&1
test -f "$dir/de_DE.UTF-8/LC_NUMERIC"
