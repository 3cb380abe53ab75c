#!/usr/bin/env bash
# The installed programs start from the prefix alone: in an empty folder,
# with an empty environment, and without looking into the build.
#   installed_programs_test.sh PREFIX BUILD SOURCE
set -euo pipefail
source "$(dirname "$0")/install_checks.sh"
prefix=$1 build=$2 source=$3
need_tool readelf binutils
check_no_build_paths "$prefix" "$build" "$source"
check_programs_run_alone "$prefix/bin"
echo "the installed programs run on their own"
