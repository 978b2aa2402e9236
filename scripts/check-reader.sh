#!/usr/bin/env bash
# Builds the grammar reader's tests with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them, then fuzzes the reader with libFuzzer for a bounded time. Any finding fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"
"$root/scripts/deps.sh" "${BUILD_PACKAGES[@]}" "${CHECK_PACKAGES[@]}"
fuzz_seconds="${FUZZ_SECONDS:-30}"

cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_COMPILER=clang++ -DGRAVIK_SANITIZE=ON -DGRAVIK_READER_ONLY=ON
cmake --build "$root/build-asan" -j "$(nproc)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)"

cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DGRAVIK_FUZZ=ON -DGRAVIK_READER_ONLY=ON
cmake --build "$root/build-fuzz" --target fuzz_reader -j "$(nproc)"
corpus="$root/build-fuzz/corpus"
rm -rf "$corpus" && mkdir -p "$corpus"
cp "$root"/fuzz/seeds/* "$corpus"/
"$root/build-fuzz/bin/fuzz_reader" -max_total_time="$fuzz_seconds" -max_len=65536 \
  -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
