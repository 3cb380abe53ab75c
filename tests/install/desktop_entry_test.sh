#!/usr/bin/env bash
# The installed desktop entry is valid, starts an installed program, and its
# icon is there in every size, as large as its folder says, drawn in the
# screen's 16 colours with the chart's blue frame and green price curve.
#   desktop_entry_test.sh PREFIX
set -euo pipefail
source "$(dirname "$0")/install_checks.sh"
prefix=$1
need_tool desktop-file-validate desktop-file-utils
need_tool file file
need_tool convert imagemagick
# The 16 colours of the screen, in the form ImageMagick names them.
palette="#000000 #0000AA #00AA00 #00AAAA #AA0000 #AA00AA #AA5500 #AAAAAA
#555555 #5555FF #55FF55 #55FFFF #FF5555 #FF55FF #FFFF55 #FFFFFF"
entry=$prefix/share/applications/vtrega4s.desktop
[ -f "$entry" ] || fail "$entry is not installed"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
value() { sed -n "s/^$1=//p" "$entry"; }
program=$(value Exec | cut -d' ' -f1)
[ -x "$prefix/bin/$program" ] || fail "Exec= starts $program, which is not in $prefix/bin"
# Started from the menu, in whatever folder the desktop chooses, the
# program keeps its data in its data folder.
value Exec | grep -qw -- --data-home || fail "Exec= does not pass --data-home: $(value Exec)"
icon=$(value Icon)
sizes=$(cd "$prefix/share/icons/hicolor" && ls)
[ -n "$sizes" ] || fail "no icon is installed"
for size in $sizes; do
  png=$prefix/share/icons/hicolor/$size/apps/$icon.png
  [ -f "$png" ] || fail "Icon=$icon has no picture $png"
  width=${size%x*} height=${size#*x}
  file -b "$png" | grep -q "^PNG image data, $width x $height," ||
    fail "$png is not a $width x $height PNG: $(file -b "$png")"
  colours=$(convert "$png" -format %c histogram:info:- | grep -oE '#[0-9A-F]{6}' | sort -u)
  for colour in $colours; do
    grep -qw -- "$colour" <<<"$palette" || fail "$png holds $colour, not a colour of the screen"
  done
  for colour in "#0000AA" "#55FF55"; do
    grep -qx -- "$colour" <<<"$colours" || fail "$png shows no chart: it lacks $colour"
  done
done
echo "the desktop entry is valid and its icon is there in each size"
