#!/usr/bin/env bash
# Installs what is missing, builds everything in build/ with the tests and benchmarks, and runs
# every test through ctest. Prints the progress, a summary and the whole output of the failing
# tests only; the full log stays in build/test-output.txt.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"
"$root/scripts/deps.sh" "${BUILD_PACKAGES[@]}"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
      -DGRAVIK_BENCH=ON
cmake --build "$root/build" -j "$(nproc)"

log="$root/build/test-output.txt"
echo "Running the tests; the full log goes to build/test-output.txt"
set +e
ctest --test-dir "$root/build" -j "$(nproc)" --output-on-failure 2>&1 | tee "$log" | awk '
  # A line each tenth of the way, and the name of each failing test as it fails.
  match($0, /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /) {
    split(substr($0, RSTART, RLENGTH), count, /[ \/]+/)
    done = count[1] == "" ? count[2] : count[1]
    total = count[1] == "" ? count[3] : count[2]
    if ($0 ~ /\*\*\*(Failed|Exception|Timeout|Not Run)/) {
      name = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name); sub(/ \.\.\..*/, "", name)
      print "  failed: " name
    }
    if (int(done * 10 / total) > shown) {
      shown = int(done * 10 / total)
      print "  " done "/" total " tests done"
    }
  }'
status=${PIPESTATUS[0]}
set -e

# The output of each failing test, as ctest printed it after the test's line.
awk '
  /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
    show = $0 ~ /\*\*\*(Failed|Exception|Timeout|Not Run)/
    if (show) { line = $0; gsub(/ \.\.\.+/, " ", line); print "\n==== " line }
    next
  }
  /^ *Start +[0-9]+: / { next }
  /^[0-9]+% tests passed/ { show = 0 }
  show' "$log"
# ctest's closing lines: the counts, the tests that failed or did not run, the time.
echo
sed -n '/^[0-9]*% tests passed/,$p' "$log"
exit "$status"
