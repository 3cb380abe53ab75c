# Helpers of the install tests, sourced by each of them.
# A test that needs a tool the machine lacks exits with this status, which
# CTest reports as skipped.
readonly SKIPPED=77

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need_tool() {
  command -v "$1" >/dev/null 2>&1 || {
    echo "skipped: $1 is not installed (package $2)"
    exit "$SKIPPED"
  }
}

# The files under a folder, one relative path a line, in byte order.
list_files() {
  (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
}

# The files an install holds, from installed_files.txt: one path a line
# under the prefix; a line "[FEATURE] PATH" counts only in a build with
# FEATURE, one of the words of $features (set by each test from its first
# argument: "window" when the window front-end is built, "terminal" when the
# terminal front-end is, "web" when the browser front-end is).
features=""
expected_files() {
  local line feature
  while IFS= read -r line; do
    case $line in
      "" | "#"*) continue ;;
      "["*"] "*)
        feature=${line%%]*}
        feature=${feature#[}
        [[ " $features " == *" $feature "* ]] || continue
        line=${line#*] }
        ;;
    esac
    echo "$line"
  done <"$here/installed_files.txt" | LC_ALL=C sort
}

# Compares the files under an installed prefix with installed_files.txt.
check_file_list() {
  local prefix=$1 expected actual
  expected=$(expected_files)
  actual=$(list_files "$prefix")
  if [ "$expected" != "$actual" ]; then
    diff <(echo "$expected") <(echo "$actual") | sed 's/^/  /' >&2
    fail "the files under $prefix are not those of installed_files.txt (< expected, > installed)"
  fi
}

# Runs both programs of BIN, headless on an empty key script, in an empty
# folder and an environment holding nothing but a search path of the
# system's own folders: each must start, show its first screen and stop as
# the script runs out (status 3).
check_programs_run_alone() {
  local bin=$1 work status
  work=$(mktemp -d)
  local -a clean_env=(env -i PATH=/usr/bin:/bin HOME="$work")
  [ -n "${ASAN_OPTIONS:-}" ] && clean_env+=(ASAN_OPTIONS="$ASAN_OPTIONS")
  [ -n "${UBSAN_OPTIONS:-}" ] && clean_env+=(UBSAN_OPTIONS="$UBSAN_OPTIONS")
  local program first_screen
  for program in vtrega4s vtrutils; do
    case $program in
      vtrega4s) first_screen="WHICH DRIVE WILL STORE THE DATA...(A,B,C,OR D)" ;;
      vtrutils) first_screen="DATA FILE UTILITY MENU" ;;
    esac
    mkdir -p "$work/$program"
    status=0
    (cd "$work/$program" && "${clean_env[@]}" "$bin/$program" --headless --keys - \
      --screens snaps </dev/null) >"$work/$program.out" 2>&1 || status=$?
    [ "$status" -eq 3 ] || {
      cat "$work/$program.out" >&2
      fail "$bin/$program ended with status $status, not 3 (the key script ran out)"
    }
    grep -qF "$first_screen" "$work/$program/snaps/end.txt" ||
      fail "$bin/$program did not show \"$first_screen\""
    "${clean_env[@]}" "$bin/$program" --help >"$work/$program.help" ||
      fail "$bin/$program --help failed"
    grep -qi "usage:.*$program" "$work/$program.help" || fail "$bin/$program --help shows no usage"
  done
  rm -rf "$work"
}

# No installed program or module may look for libraries in the build or the
# source folder: once those are gone it would not start, or load stale code.
check_no_build_paths() {
  local root=$1 build=$2 source=$3 file paths
  while IFS= read -r file; do
    paths=$(readelf -d "$file" 2>/dev/null | grep -E '\((RPATH|RUNPATH)\)' || true)
    case $paths in
      *"$build"* | *"$source"*) fail "$file looks for libraries in the build: $paths" ;;
    esac
  done < <(find "$root" -type f \( -path '*/bin/*' -o -name '*.so*' \))
}
