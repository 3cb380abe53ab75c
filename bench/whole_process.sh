#!/usr/bin/env bash
# Times whole processes of vtrega4s, start to exit, side by side in one run:
#   - the 20 graph pages of the sample file FUNDS (10 funds, 130 days), the
#     price chart and the indicator page of every fund, each a snapshot
#     (bench/pages.keys);
#   - the start to the main menu and out (bench/quit.keys), against an empty
#     C program started the same way;
#   - the peak memory of both headless runs (/usr/bin/time -f %M).
# The runs take turns (empty, menu, pages, empty, ...), so a machine that
# slows down during the call slows all three alike; medians are printed.
#
# usage: bench/whole_process.sh [BUILD_FOLDER [RUNS]]   (default: build 50)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-50}
program=$build/vtrega4s
for needed in "$program" "$build/vtr_sample"; do
  [ -x "$needed" ] || { echo "$needed is missing: build the project first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/vtr_sample" "$work" >/dev/null
cd "$work"

# The empty program: static where the C library allows it, as the programs'
# own floor (the time to start and end a process).
printf 'int main(void) { return 0; }\n' >empty.c
cc -O2 -static -o empty empty.c 2>/dev/null || cc -O2 -o empty empty.c

# Runs a command once and prints its wall time in microseconds.
wall_us() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  local end=$EPOCHREALTIME
  echo $(((${end/./} - ${start/./})))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
# Prints numbers in a printf format with awk: fmt FORMAT ARGS...
fmt() { awk -v f="$1" 'BEGIN { for (i = 2; i < ARGC; i++) a[i - 1] = ARGV[i]; printf f, a[1], a[2], a[3], a[4], a[5], a[6] }' "$@"; }

pages=("$program" --headless --keys "$here/pages.keys" --screens screens --drive "C=$work/C")
menu=("$program" --headless --keys "$here/quit.keys" --screens screens --drive "C=$work/C")
"${pages[@]}" >/dev/null 2>&1 || { echo "the graph run failed" >&2; exit 1; }
[ "$(ls screens/*.png | wc -l)" -eq 20 ] || { echo "the graph run wrote no 20 pictures" >&2; exit 1; }

: >empty.times; : >menu.times; : >pages.times
for ((i = 0; i < runs; i++)); do
  wall_us ./empty >>empty.times
  wall_us "${menu[@]}" >>menu.times
  wall_us "${pages[@]}" >>pages.times
done
empty_us=$(median <empty.times)
menu_us=$(median <menu.times)
pages_us=$(median <pages.times)

echo "whole processes, median of $runs runs each, taking turns"
fmt '  %-44s %8.2f ms\n' "empty program" "$((empty_us))e-3"
fmt '  %-44s %8.2f ms   %+.2f ms from the empty program (goal: within 1 ms)\n' \
  "start to the main menu and quit" "$((menu_us))e-3" "$((menu_us - empty_us))e-3"
fmt '  %-44s %8.2f ms   %.2f ms a page\n' "20 graph pages, each a snapshot" \
  "$((pages_us))e-3" "$((pages_us / 20))e-3"

if [ -x /usr/bin/time ]; then
  menu_kb=$(/usr/bin/time -f %M "${menu[@]}" 2>&1 >/dev/null | tail -1)
  pages_kb=$(/usr/bin/time -f %M "${pages[@]}" 2>&1 >/dev/null | tail -1)
  empty_kb=$(/usr/bin/time -f %M ./empty 2>&1 >/dev/null | tail -1)
  echo "peak memory (maximum resident set; goal: at most 5 MB in the headless runs)"
  fmt '  %-44s %8.2f MB\n' "empty program" "$((empty_kb * 1000 / 1024))e-3"
  fmt '  %-44s %8.2f MB\n' "start to the main menu and quit" "$((menu_kb * 1000 / 1024))e-3"
  fmt '  %-44s %8.2f MB\n' "20 graph pages" "$((pages_kb * 1000 / 1024))e-3"
else
  echo "peak memory: /usr/bin/time is not installed (Debian package time)"
fi
