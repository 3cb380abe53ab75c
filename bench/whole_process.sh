#!/usr/bin/env bash
# Times whole processes of the programs, start to exit, side by side in one
# run, and checks the goals against floor programs that do only the work no
# program can leave out (bench/floor.c, built as vt_floor with the
# benchmarks):
#   - the 20 graph pages of the sample file FUNDS (10 funds, 130 days), the
#     price chart and the indicator page of every fund, each a snapshot
#     (bench/pages.keys): within 1.5 times the floor that starts a process,
#     deflates the 20 pages' 4-bit rows at the same ISA-L level and writes 20
#     files;
#   - charts of the same file over its existing pictures: within 1.2 times
#     the headless run, its peak memory at most 5 MB (--scale 1);
#   - import of the file's CSV and export -o of the file: each within 2 times
#     the floor that reads the input and writes the same bytes through the
#     same atomic save (a temporary file, synced, renamed, the folder synced);
#   - summary --csv to standard output: within 2 times cat of its bytes;
#   - the start to the main menu and out (bench/quit.keys): within 0.5 ms of
#     an empty static C program started the same way;
#   - the peak memory of both headless runs (/usr/bin/time -f %M, the
#     program's own maximum resident set): at most 5 MB.
# For information, not as goals: the same pages into a new folder each turn
# (every file made, none left alone as it is on a second run), and the same
# pages drawn by two peers:
# gnuplot (bench/gnuplot_pages.gp) and matplotlib (bench/matplotlib_pages.py).
# bench/run_timer.c starts the commands in turn, round by round, so a machine
# that slows down during the call slows them all alike, and prints the
# medians; the peers, slower, take fewer turns beside the pages.
# Exit status 0 when every goal is met, 1 when one is not.
#
# usage: bench/whole_process.sh [BUILD_FOLDER [RUNS [PEER_RUNS]]]
#        (default: build 100 5; the build made with -DVT_BENCHMARKS=ON)
# Set-up (for the benchmark only, never in CI):
#   apt-get install gnuplot-nox python3-matplotlib time
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-100}
peer_runs=${3:-5}
program=$build/vtrega4s
utilities=$build/vtrutils
floor=$build/vt_floor
for needed in "$program" "$utilities" "$build/vtr_sample" "$floor"; do
  [ -x "$needed" ] || {
    echo "$needed is missing: build the project with -DVT_BENCHMARKS=ON first" >&2
    exit 1
  }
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

# The inputs of the commands and of their floors, made once: the 4-bit rows
# of the 20 pages, the CSV of the file, the bytes import and export write,
# the summary's CSV, and the pictures charts writes over.
"$floor" rows rows.bin screens/*.png
mkdir -p floor_pages charts_out
"$utilities" export "$work/C/FUNDS" -o "$work/funds.csv"
"$utilities" import "$work/funds.csv" -o "$work/imported"
"$program" summary "$work/C/FUNDS" --csv >"$work/summary.csv"
"$program" charts "$work/C/FUNDS" -o "$work/charts_out"
floor_pages=("$floor" pages rows.bin "$work/floor_pages")
charts=("$program" charts "$work/C/FUNDS" -o "$work/charts_out")
import=("$utilities" import "$work/funds.csv" -o "$work/import_out" --replace)
floor_import=("$floor" save "$work/funds.csv" "$work/imported" "$work/floor_import_out")
export=("$utilities" export "$work/C/FUNDS" -o "$work/export_out.csv")
floor_export=("$floor" save "$work/C/FUNDS" "$work/funds.csv" "$work/floor_export_out.csv")
summary=("$program" summary "$work/C/FUNDS" --csv)
cat_summary=(/bin/cat "$work/summary.csv")

# The peers, where they are installed.
gnuplot_peer=()
if command -v gnuplot >/dev/null; then
  mkdir -p gnuplot
  gnuplot_peer=("$(command -v gnuplot)" -e "csv='$work/funds.csv'; folder='$work/gnuplot'; funds=10"
    "$here/gnuplot_pages.gp")
  "${gnuplot_peer[@]}" || { echo "the gnuplot peer failed" >&2; exit 1; }
  [ "$(ls gnuplot/*.png | wc -l)" -eq 20 ] || { echo "gnuplot wrote no 20 pictures" >&2; exit 1; }
fi
# Debian's own Python, where python3-matplotlib installs.
python=/usr/bin/python3
matplotlib_peer=()
if [ -x "$python" ] && "$python" -c 'import matplotlib' 2>/dev/null; then
  matplotlib_peer=("$python" "$here/matplotlib_pages.py" "$work/funds.csv" "$work/peer")
  "${matplotlib_peer[@]}" || { echo "the matplotlib peer failed" >&2; exit 1; }
  [ "$(ls peer/*.png | wc -l)" -eq 20 ] || { echo "matplotlib wrote no 20 pictures" >&2; exit 1; }
fi

read -r -d '' empty_us menu_us pages_us floor_pages_us charts_us import_us floor_import_us \
  export_us floor_export_us summary_us cat_us < <(./run_timer "$runs" ./empty -- "${menu[@]}" \
  -- "${pages[@]}" -- "${floor_pages[@]}" -- "${charts[@]}" -- "${import[@]}" \
  -- "${floor_import[@]}" -- "${export[@]}" -- "${floor_export[@]}" -- "${summary[@]}" \
  -- "${cat_summary[@]}"; printf '\0') || true
[ -n "$cat_us" ] || { echo "the timing failed" >&2; exit 1; }
# Each peer beside the pages again, in turns of their own.
peer_times() { ./run_timer "$peer_runs" "$@" -- "${pages[@]}"; }
gnuplot_us="" pages_beside_gnuplot_us="" matplotlib_us="" pages_beside_matplotlib_us=""
if [ ${#gnuplot_peer[@]} -gt 0 ]; then
  read -r -d '' gnuplot_us pages_beside_gnuplot_us < <(peer_times "${gnuplot_peer[@]}"; printf '\0') || true
fi
if [ ${#matplotlib_peer[@]} -gt 0 ]; then
  read -r -d '' matplotlib_us pages_beside_matplotlib_us < <(peer_times "${matplotlib_peer[@]}"; printf '\0') || true
fi

# ratio NAME TIME FLOOR GOAL: a line with both times, the ratio and its verdict.
ratio() {
  fmt '  %-44s %9.2f ms   %.2fx %s (goal: at most %sx): ' "$1" "$(calc "$2/1000")" \
    "$(calc "$2/$3")" "$5" "$4"
  verdict "$2 <= $4 * $3"
}
echo "whole processes, medians of turns taken side by side ($runs runs; the peers $peer_runs)"
fmt '  %-44s %9.2f ms\n' "empty program" "$(calc "$empty_us/1000")"
fmt '  %-44s %9.2f ms   %+.2f ms from the empty program (goal: within 0.5 ms): ' \
  "start to the main menu and quit" "$(calc "$menu_us/1000")" "$(calc "($menu_us - $empty_us) / 1000")"
verdict "$menu_us - $empty_us <= 500"
fmt '  %-44s %9.2f ms\n' "floor: deflate and write the 20 pages" "$(calc "$floor_pages_us/1000")"
ratio "20 graph pages, each a snapshot" "$pages_us" "$floor_pages_us" 1.5 "the floor"
ratio "charts over the existing pictures" "$charts_us" "$pages_us" 1.2 "the headless run"
fmt '  %-44s %9.2f ms\n' "floor: read the CSV, save the data file" "$(calc "$floor_import_us/1000")"
ratio "import of the CSV" "$import_us" "$floor_import_us" 2 "its floor"
fmt '  %-44s %9.2f ms\n' "floor: read the data file, save the CSV" "$(calc "$floor_export_us/1000")"
ratio "export -o of the data file" "$export_us" "$floor_export_us" 2 "its floor"
fmt '  %-44s %9.2f ms\n' "cat of the summary's CSV" "$(calc "$cat_us/1000")"
ratio "summary --csv to standard output" "$summary_us" "$cat_us" 2 "cat"
# peer NAME TIME PAGES_BESIDE PACKAGE: a peer's time and its ratio to the pages.
peer() {
  if [ -n "$2" ]; then
    fmt '  %-44s %9.2f ms   %.0fx the pages beside it (%.2f ms)\n' "$1" "$(calc "$2/1000")" \
      "$(calc "$2/$3")" "$(calc "$3/1000")"
  else
    echo "  $1 is not installed (apt-get install $4)"
  fi
}
# The same pages into a new folder each turn (for information): nothing
# there to be left alone, so every snapshot's three files are made, against
# the floor's 20; each turn's shell and new folder are timed alone and taken
# off both.
mkdir -p "$work/fresh"
in_new_folder() { printf 'd=$(mktemp -d -p %s) && exec %s' "$work/fresh" "$1"; }
pages_line="${pages[*]}"
read -r -d '' fresh_floor_us fresh_pages_us fresh_shell_us < <(./run_timer "$peer_runs" \
  /bin/sh -c "$(in_new_folder "$floor pages $work/rows.bin \$d")" \
  -- /bin/sh -c "$(in_new_folder "${pages_line/--screens $work\/screens/--screens \$d}")" \
  -- /bin/sh -c "$(in_new_folder /bin/true)"; printf '\0') || true
if [ -n "$fresh_shell_us" ]; then
  fmt '  %-44s %9.2f ms   %.2fx the floor into a new folder (%.2f ms), for information\n' \
    "20 graph pages into a new folder" "$(calc "($fresh_pages_us - $fresh_shell_us)/1000")" \
    "$(calc "($fresh_pages_us - $fresh_shell_us) / ($fresh_floor_us - $fresh_shell_us)")" \
    "$(calc "($fresh_floor_us - $fresh_shell_us)/1000")"
fi

echo "the same 20 pages drawn by the peers (for information)"
peer gnuplot "$gnuplot_us" "$pages_beside_gnuplot_us" gnuplot-nox
peer matplotlib "$matplotlib_us" "$pages_beside_matplotlib_us" python3-matplotlib

if [ -x /usr/bin/time ]; then
  peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
  empty_kb=$(peak_kb ./empty)
  menu_kb=$(peak_kb "${menu[@]}")
  pages_kb=$(peak_kb "${pages[@]}")
  charts_kb=$(peak_kb "${charts[@]}")
  echo "peak memory (maximum resident set; goal: at most 5 MB)"
  fmt '  %-44s %9.2f MB\n' "empty program" "$(calc "$empty_kb/1024")"
  fmt '  %-44s %9.2f MB   ' "start to the main menu and quit" "$(calc "$menu_kb/1024")"
  verdict "$menu_kb <= 5 * 1024"
  fmt '  %-44s %9.2f MB   ' "20 graph pages" "$(calc "$pages_kb/1024")"
  verdict "$pages_kb <= 5 * 1024"
  fmt '  %-44s %9.2f MB   ' "charts over the existing pictures" "$(calc "$charts_kb/1024")"
  verdict "$charts_kb <= 5 * 1024"
else
  echo "peak memory: /usr/bin/time is not installed (apt-get install time)"
  failed=1
fi
exit "$failed"
