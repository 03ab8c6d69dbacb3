#!/usr/bin/env bash
# Window start to sign-in screen, under Xvfb (target < 1 s warm, < 2 s on the
# first start). Starts the real window as the applications menu starts it
# (no options: the default data folder), for a user whose home folder is a
# new temporary one, on a display and a session bus of its own; RUNS times
# (default 20) after a first start. Measures from just before the process
# starts to the first frame painted with the sign-in form shown and its
# fonts in: with DOCKWELL_READY_PROBE set, the program prints that moment and
# closes. The first start is reported on its own: the data folder is made
# and the sample practice written, and ~/.cache is empty (no GL shader
# compiled yet).
#   bench/window_start.sh            (DOCKWELL_BIN=path, RUNS=n to change)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=$(realpath "${DOCKWELL_BIN:-build/dockwell}")
RUNS=${RUNS:-20}
if [ -z "${DOCKWELL_BENCH_UNDER_XVFB:-}" ]; then
  export DOCKWELL_BENCH_UNDER_XVFB=1
  xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@")
  command -v dbus-run-session >/dev/null || exec "${xvfb[@]}"
  # The bus's log goes nowhere; this script's own errors come back on fd 3.
  exec 3>&2
  exec dbus-run-session -- "${xvfb[@]}" 2>/dev/null
fi
if { true >&3; } 2>/dev/null; then exec 2>&3 3>&-; fi
export GSETTINGS_BACKEND=memory DOCKWELL_READY_PROBE="#signin-user"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR
# Mesa finds the cache through the password database, not $HOME.
export XDG_CACHE_HOME="$HOME/.cache"
mkdir "$HOME"

startToReady() {
  local start ready
  start=$(date +%s%6N)
  ready=$("$BIN" 2>/dev/null | awk '/^ready-at-us / {print $2}')
  [ -n "$ready" ] || { echo "the window never showed the sign-in screen" >&2; exit 1; }
  echo $(((ready - start) / 1000))
}

first=$(startToReady)
[ -f "$HOME/Documents/Dockwell/cases.json" ] || { echo "the first start wrote no practice" >&2; exit 1; }
for _ in $(seq "$RUNS"); do startToReady; done | sort -n > "$tmp/ms"
awk -v first="$first" -v runs="$RUNS" '
  { ms[NR] = $1; sum += $1 }
  END {
    median = (NR % 2) ? ms[(NR + 1) / 2] : (ms[NR / 2] + ms[NR / 2 + 1]) / 2
    printf "window start to sign-in screen (Xvfb): median %d ms, mean %d ms, min %d ms, max %d ms over %d starts\n",
      median, sum / NR, ms[1], ms[NR], runs
    printf "first start (new home folder: data folder made, sample practice written, no cache): %d ms\n", first
    printf "target: < 1000 ms, first start < 2000 ms\n"
  }' "$tmp/ms"
