#!/usr/bin/env bash
# The installed manual pages render without a warning at the terminal's
# usual width and hold the sections a reader looks for.
#   manual_pages_test.sh PREFIX
set -euo pipefail
source "$(dirname "$0")/install_checks.sh"
prefix=$1
need_tool man man-db
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for program in vtrega4s vtrutils; do
  page=$prefix/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "$page is not installed"
  gzip -dc "$page" >"$work/source" || fail "$page is no gzip file"
  MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" >"$work/page" 2>"$work/warnings" ||
    fail "man cannot render $page"
  if [ -s "$work/warnings" ]; then
    cat "$work/warnings" >&2
    fail "$page renders with warnings"
  fi
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS KEYS FILES "EXIT STATUS" EXAMPLES; do
    grep -qx "$section" "$work/page" || fail "$page has no section $section"
  done
  grep -q 'F11' "$work/page" && grep -q 'F12' "$work/page" ||
    fail "$page does not name the window's keys F11 and F12"
  if grep -q '@[A-Z_]*@' "$work/page"; then fail "$page holds an unreplaced @NAME@"; fi
  # The line cursor's keys, each in the tag of an entry of the KEYS section.
  tags=$(awk '/^\.SH KEYS/ { keys = 1; next } /^\.SH/ { keys = 0 }
              keys && previous == ".TP" { print } { previous = $0 }' "$work/source" |
    sed 's/^\.[A-Z]* //; s/\\-/-/g; s/"//g' | tr -s ' ,()' '\n\n\n\n')
  for key in Left Right Up Down + - PgDn PgUp P D E H V Alt-B Alt-S B I Enter; do
    grep -qxF -- "$key" <<<"$tags" || fail "$page has no entry for the line cursor's key $key"
  done
done
echo "the manual pages render cleanly"
