#!/usr/bin/env bash
# Every option a program's --help names is described in its manual page, so
# an option added to one is not missing from the other.
#   manual_options_test.sh PREFIX
set -euo pipefail
source "$(dirname "$0")/install_checks.sh"
prefix=$1
for program in vtrega4s vtrutils; do
  page=$prefix/share/man/man1/$program.1.gz
  # The page's text with roff's escaped hyphens as plain ones.
  text=$(gzip -dc "$page" | sed 's/\\-/-/g; s/\\&//g')
  options=$("$prefix/bin/$program" --help | grep -oE -- '(^|[^[:alnum:]-])--[a-z][a-z0-9-]*' |
    grep -oE -- '--[a-z][a-z0-9-]*' | LC_ALL=C sort -u)
  [ -n "$options" ] || fail "$program --help names no options"
  missing=()
  for option in $options; do
    grep -qE -- "(^|[^[:alnum:]-])$option([^[:alnum:]-]|\$)" <<<"$text" || missing+=("$option")
  done
  [ ${#missing[@]} -eq 0 ] || fail "$page does not describe ${missing[*]} of $program --help"
done
echo "the manual pages describe every option of --help"
