#!/usr/bin/env bash
# Window start to sign-in screen, under Xvfb (target < 1 s warm, < 2 s on the
# first start). Starts the real window RUNS times (default 20) on one data
# folder and measures from just before the process starts to the first frame
# painted with the sign-in form shown and its fonts in: with
# DOCKWELL_READY_PROBE set, the program prints that moment and closes. The
# first start is reported on its own: a fresh data folder (the sample
# practice is written) and an empty cache folder, as for a new user, whose
# ~/.cache holds no compiled GL shaders yet.
#   bench/window_start.sh            (DOCKWELL_BIN=path, RUNS=n to change)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${DOCKWELL_BIN:-build/dockwell}
RUNS=${RUNS:-20}
if [ -z "${DOCKWELL_BENCH_UNDER_XVFB:-}" ]; then
  DOCKWELL_BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
export GSETTINGS_BACKEND=memory DOCKWELL_READY_PROBE="#signin-user"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CACHE_HOME="$tmp/cache"

startToReady() {
  local start ready
  start=$(date +%s%6N)
  ready=$("$BIN" --data-dir "$tmp/data" --config-dir "$tmp/config" | awk '/^ready-at-us / {print $2}')
  [ -n "$ready" ] || { echo "the window never showed the sign-in screen" >&2; exit 1; }
  echo $(((ready - start) / 1000))
}

first=$(startToReady)
for _ in $(seq "$RUNS"); do startToReady; done | sort -n > "$tmp/ms"
awk -v first="$first" -v runs="$RUNS" '
  { ms[NR] = $1; sum += $1 }
  END {
    median = (NR % 2) ? ms[(NR + 1) / 2] : (ms[NR / 2] + ms[NR / 2 + 1]) / 2
    printf "window start to sign-in screen (Xvfb): median %d ms, mean %d ms, min %d ms, max %d ms over %d starts\n",
      median, sum / NR, ms[1], ms[NR], runs
    printf "first start (fresh data folder and cache, writes the sample practice): %d ms\n", first
    printf "target: < 1000 ms, first start < 2000 ms\n"
  }' "$tmp/ms"
