#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and runs every test:
#  1. all tests (GUI ones on Qt's offscreen platform) in a normal build;
#  2. every test again (GUI ones too, and the real program on an X desktop)
#     under AddressSanitizer and UndefinedBehaviorSanitizer (clang);
#  3. each libFuzzer target for FUZZ_SECONDS (default 30) from its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/setup.sh

echo "== build"
scripts/build.sh
echo "== tests"
ctest --test-dir build --output-on-failure -j"$(nproc)"

echo "== sanitizer build"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVELDRIN_SANITIZE=ON -DVELDRIN_FUZZ=ON -DVELDRIN_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
echo "== tests under the sanitizers"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
# The installation check needs the normal build's install step; it ran above.
ctest --test-dir build-asan --output-on-failure -LE install -j"$(nproc)"

echo "== fuzzing"
seconds=${FUZZ_SECONDS:-30}
passed=0; failed=0
shopt -s nullglob
for fuzzer in build-asan/bin/fuzz_*; do
  name=$(basename "$fuzzer"); name=${name#fuzz_}
  work=$(mktemp -d)
  if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$work/"; fi
  # A smaller quarantine keeps freed memory in use (each input frees all it
  # took), so inputs do not page in fresh memory; use after free within an
  # input is still caught.
  if (cd "$work" && ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=16" \
        "$root/$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 \
        -timeout=10 -print_final_stats=1 "$work" >"$work.log" 2>&1); then
    ok=1
  else
    ok=0
  fi
  # The rate from libFuzzer's final statistics: inputs run over the seconds spent.
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work.log" | tail -n 1)
  if [ -z "$rate" ]; then
    units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work.log" | tail -n 1)
    rate=$(( ${units:-0} / (seconds > 0 ? seconds : 1) ))
  fi
  echo "-- $name: $rate execs/s"
  if [ "$ok" -eq 1 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); tail -n 60 "$work.log"
  fi
  rm -rf "$work" "$work.log"
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
