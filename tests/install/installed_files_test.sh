#!/usr/bin/env bash
# cmake --install into a fresh prefix puts there exactly the files of
# installed_files.txt. The prefix is left for the tests that check the
# installed files.
#   installed_files_test.sh FEATURES CMAKE BUILD PREFIX
set -euo pipefail
source "$(dirname "$0")/install_checks.sh"
features=$1 cmake=$2 build=$3 prefix=$4
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
check_file_list "$prefix"
echo "the install lists the expected files"
