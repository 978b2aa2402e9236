#!/usr/bin/env bash
# Builds the edit-control kit's tests with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them, the random editing test among them: a selection or a change that reaches outside
# the text fails here even where the plain build happens to survive it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"
"$root/scripts/deps.sh" "${BUILD_PACKAGES[@]}" "${CHECK_PACKAGES[@]}"

build="$root/build-asan-kit"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DGRAVIK_SANITIZE=ON
cmake --build "$build" --target kit_tests -j "$(nproc)"
# Leak checking stays off: Qt and the font libraries keep allocations for the whole process.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
  timeout 1800 "$build/bin/kit_tests"
