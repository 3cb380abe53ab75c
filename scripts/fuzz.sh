#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer and AddressSanitizer) into
# build-fuzz/ and runs each for a short time (FUZZ_SECONDS, default 20) on a
# copy of its kept inputs, fuzz/corpus/TARGET/. A target that finds a fault
# stops the script with status 1 and leaves the input in
# build-fuzz/findings/; once the fault is mended, keep the input as
# fuzz/corpus/TARGET/crash-WHAT so the replay test (fuzz_corpus_replay) runs it
# from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
targets=(data_file settings_file key_script number_forms terminal_keys web_requests)

packages=(clang libclang-rt-14-dev cmake libpng-dev zlib1g-dev libtermkey-dev libchafa-dev
  libncurses-dev pkg-config)
# shellcheck source=scripts/install_packages.sh
. scripts/install_packages.sh
install_packages "${packages[@]}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVT_FUZZ=ON -DVT_WINDOW=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

work=build-fuzz/runs
findings=build-fuzz/findings
rm -rf "$work"
mkdir -p "$work" "$findings"
failed=0
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  cp fuzz/corpus/"$t"/* "$work/$t/"
  echo "fuzzing $t for ${seconds} s"
  if ! ASAN_OPTIONS=detect_leaks=1 ./build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$t-" "$work/$t" >"$work/$t.log" 2>&1; then
    echo "fuzz_$t found a fault; the input is in $findings/, the report in $work/$t.log:"
    tail -n 40 "$work/$t.log"
    failed=1
  fi
done
exit "$failed"
