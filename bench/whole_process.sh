#!/usr/bin/env bash
# Times whole processes of vtrega4s, start to exit, side by side in one run,
# and checks the goals:
#   - the 20 graph pages of the sample file FUNDS (10 funds, 130 days), the
#     price chart and the indicator page of every fund, each a snapshot
#     (bench/pages.keys), against the same pages drawn by matplotlib
#     (bench/matplotlib_pages.py): at least 300 times faster;
#   - the start to the main menu and out (bench/quit.keys), against an empty
#     static C program started the same way: within 1 ms;
#   - the peak memory of both headless runs (/usr/bin/time -f %M, the
#     program's own maximum resident set): at most 5 MB.
# bench/run_timer.c starts the commands in turn (empty, menu, pages, empty,
# ...), so a machine that slows down during the call slows them all alike,
# and prints the medians; the peer, some 2 s a run, takes fewer turns.
# Exit status 0 when every goal is met, 1 when one is not.
#
# usage: bench/whole_process.sh [BUILD_FOLDER [RUNS [PEER_RUNS]]]
#        (default: build 100 5)
# Set-up (for the benchmark only, never in CI):
#   apt-get install python3-matplotlib time
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-100}
peer_runs=${3:-5}
program=$build/vtrega4s
for needed in "$program" "$build/vtrutils" "$build/vtr_sample"; do
  [ -x "$needed" ] || { echo "$needed is missing: build the project first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/vtr_sample" "$work" >/dev/null
cd "$work"

cc -O2 -o run_timer "$here/run_timer.c"
# The empty program: static where the C library allows it, as the programs'
# own floor (the time to start and end a process).
printf 'int main(void) { return 0; }\n' >empty.c
cc -O2 -static -o empty empty.c 2>/dev/null || cc -O2 -o empty empty.c

# The value of an arithmetic expression, worked out by awk: calc EXPRESSION.
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
# Prints numbers in a printf format with awk: fmt FORMAT ARGS...
fmt() { awk -v f="$1" 'BEGIN { for (i = 2; i < ARGC; i++) a[i - 1] = ARGV[i]; printf f, a[1], a[2], a[3], a[4], a[5], a[6] }' "$@"; }
# Whether awk finds the comparison true: holds "A <= B".
holds() { awk "BEGIN { exit !($1) }"; }
verdict() { if holds "$1"; then echo "met"; else echo "NOT MET"; failed=1; fi; }
failed=0

pages=("$program" --headless --keys "$here/pages.keys" --screens "$work/screens" --drive "C=$work/C")
menu=("$program" --headless --keys "$here/quit.keys" --screens "$work/menu" --drive "C=$work/C")
"${pages[@]}" >/dev/null 2>&1 || { echo "the graph run failed" >&2; exit 1; }
[ "$(ls screens/*.png | wc -l)" -eq 20 ] || { echo "the graph run wrote no 20 pictures" >&2; exit 1; }

# Debian's own Python, where python3-matplotlib installs.
python=/usr/bin/python3
peer=()
if [ -x "$python" ] && "$python" -c 'import matplotlib' 2>/dev/null; then
  "$build/vtrutils" export "$work/C/FUNDS" -o "$work/funds.csv"
  peer=("$python" "$here/matplotlib_pages.py" "$work/funds.csv" "$work/peer")
  "${peer[@]}" || { echo "the matplotlib peer failed" >&2; exit 1; }
  [ "$(ls peer/*.png | wc -l)" -eq 20 ] || { echo "the peer wrote no 20 pictures" >&2; exit 1; }
fi

read -r -d '' empty_us menu_us pages_us < <(./run_timer "$runs" ./empty -- "${menu[@]}" -- "${pages[@]}"; printf '\0') || true
# The peer beside the pages again, in turns of their own.
peer_us="" pages_beside_peer_us=""
if [ ${#peer[@]} -gt 0 ]; then
  read -r -d '' peer_us pages_beside_peer_us < <(./run_timer "$peer_runs" "${peer[@]}" -- "${pages[@]}"; printf '\0') || true
fi

echo "whole processes, medians of turns taken side by side ($runs runs; the peer $peer_runs)"
fmt '  %-44s %9.2f ms\n' "empty program" "$(calc "$empty_us/1000")"
fmt '  %-44s %9.2f ms   %+.2f ms from the empty program (goal: within 1 ms): ' \
  "start to the main menu and quit" "$(calc "$menu_us/1000")" "$(calc "($menu_us - $empty_us) / 1000")"
verdict "$menu_us - $empty_us <= 1000"
fmt '  %-44s %9.2f ms   %.3f ms a page\n' "20 graph pages, each a snapshot" \
  "$(calc "$pages_us/1000")" "$(calc "$pages_us/20000")"
if [ -n "$peer_us" ]; then
  fmt '  %-44s %9.2f ms   the pages beside it: %.2f ms\n' "the same 20 pages drawn by matplotlib" \
    "$(calc "$peer_us/1000")" "$(calc "$pages_beside_peer_us/1000")"
  fmt '  %-44s %9.0fx  (goal: at least 300x): ' "the pages against matplotlib" \
    "$(calc "$peer_us/$pages_beside_peer_us")"
  verdict "$peer_us >= 300 * $pages_beside_peer_us"
else
  echo "  matplotlib peer: python3-matplotlib is not installed (apt-get install python3-matplotlib)"
  failed=1
fi

if [ -x /usr/bin/time ]; then
  peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
  empty_kb=$(peak_kb ./empty)
  menu_kb=$(peak_kb "${menu[@]}")
  pages_kb=$(peak_kb "${pages[@]}")
  echo "peak memory (maximum resident set; goal: at most 5 MB in the headless runs)"
  fmt '  %-44s %9.2f MB\n' "empty program" "$(calc "$empty_kb/1024")"
  fmt '  %-44s %9.2f MB   ' "start to the main menu and quit" "$(calc "$menu_kb/1024")"
  verdict "$menu_kb <= 5 * 1024"
  fmt '  %-44s %9.2f MB   ' "20 graph pages" "$(calc "$pages_kb/1024")"
  verdict "$pages_kb <= 5 * 1024"
else
  echo "peak memory: /usr/bin/time is not installed (apt-get install time)"
  failed=1
fi
exit "$failed"
