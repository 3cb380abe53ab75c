#!/usr/bin/env bash
# cmake --install into a fresh prefix puts there exactly the files of
# installed_files.txt. The prefix is left for the tests that check the
# installed files.
#   installed_files_test.sh CMAKE BUILD PREFIX
set -euo pipefail
source "$(dirname "$0")/install_checks.sh"
cmake=$1 build=$2 prefix=$3
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
check_file_list "$prefix"
echo "the install lists the expected files"
