#!/usr/bin/env bash
# cpack -G DEB makes a package that holds the installed files under /usr,
# depends on exactly the packages of the shared libraries its programs and
# modules are linked against, whose programs run from the unpacked files
# alone, and in which lintian finds no error.
#   debian_package_test.sh FEATURES CPACK BUILD SOURCE
set -euo pipefail
source "$(dirname "$0")/install_checks.sh"
features=$1 cpack=$2 build=$3 source=$4
need_tool dpkg-deb dpkg
need_tool dpkg-shlibdeps dpkg-dev
need_tool file file
need_tool readelf binutils
need_tool lintian lintian
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  fail "cpack -G DEB failed"
}
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

# The files, as dpkg-deb lists them, are the installed files under /usr.
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | LC_ALL=C sort)
expected=$(expected_files)
if [ "$listed" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$listed") | sed 's/^/  /' >&2
  fail "the package's files are not those of installed_files.txt (< expected, > packed)"
fi

# The dependencies are the packages that hold the libraries the ELF files
# of the package need, found here from the system's own records.
dpkg-deb -x "$deb" "$work/root"
package_of_library() {
  local soname=$1 path owner
  path=$(ldconfig -p | awk -v lib="$soname" '$1 == lib && /x86-64|64bit|\(libc6\)/ {print $NF; exit}')
  [ -n "$path" ] || path=$(ldconfig -p | awk -v lib="$soname" '$1 == lib {print $NF; exit}')
  [ -n "$path" ] || fail "the library $soname is not on this system"
  for candidate in "$path" "$(readlink -f "$path")" "/usr$path" "${path#/usr}"; do
    owner=$(dpkg -S "$candidate" 2>/dev/null | head -1 | cut -d: -f1) && [ -n "$owner" ] && {
      echo "$owner"
      return
    }
  done
  fail "no package holds $path ($soname)"
}
needed=()
while IFS= read -r file; do
  file -b "$file" | grep -q '^ELF' || continue
  while IFS= read -r soname; do
    needed+=("$(package_of_library "$soname")")
  done < <(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
done < <(find "$work/root" -type f)
[ ${#needed[@]} -gt 0 ] || fail "the package holds no program linked against a library"
# and the library the programs open themselves on its first use.
needed+=("$(package_of_library libisal.so.2)")
wanted=$(printf '%s\n' "${needed[@]}" | LC_ALL=C sort -u)
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/[[:space:]]//g' |
  grep -v '^$' | LC_ALL=C sort -u)
if [ "$wanted" != "$depends" ]; then
  echo "  Depends: $(dpkg-deb -f "$deb" Depends)" >&2
  diff <(echo "$wanted") <(echo "$depends") | sed 's/^/  /' >&2
  fail "Depends is not the packages of the needed libraries (< needed, > in Depends)"
fi

# Debian's own checker: its errors fail the test, its warnings are shown.
lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
if grep -q '^E: ' "$work/lintian.log"; then
  cat "$work/lintian.log" >&2
  fail "lintian finds errors in the package"
fi
grep '^[WI]: ' "$work/lintian.log" | sed 's/^/  lintian: /' || true
# The package's papers, as Debian keeps them.
for paper in copyright changelog.gz; do
  [ -s "$work/root/usr/share/doc/valtrend/$paper" ] || fail "the package holds no $paper"
done
description=$(dpkg-deb -f "$deb" Description | tr -s ' \n' '  ')
for way in "in a window" "in a terminal" "headless"; do
  grep -qF -- "$way" <<<"$description" ||
    fail "the description does not say the programs run $way: $description"
done

check_no_build_paths "$work/root" "$build" "$source"
check_programs_run_alone "$work/root/usr/bin"
echo "the package holds the installed files and depends on: $(echo $depends)"
