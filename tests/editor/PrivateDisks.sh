#!/usr/bin/env bash
# Runs the editor's GravikPrivateDisk tests on file systems of their own, mounted in a private
# mount namespace so that the machine's mounts are never touched: a 256 KB tmpfs that the tests
# fill to its last block (GRAVIK_FULL_DISK), and a ramfs, which cannot reserve room for a file
# (GRAVIK_NO_RESERVATION_DISK). Where a private namespace or the mounts are not permitted (a
# container without the rights) it says so and exits 77, which ctest counts as skipped.
# Usage: PrivateDisks.sh EDITOR_TESTS
set -euo pipefail
tests="$1"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/full" "$scratch/no-reservation"

# As root a private mount namespace is enough; anyone else may get one inside a user namespace.
if unshare --mount true 2>/dev/null; then
  namespace=(unshare --mount --propagation private)
elif unshare --map-root-user --mount true 2>/dev/null; then
  namespace=(unshare --map-root-user --mount --propagation private)
else
  echo "SKIPPED: neither a private mount namespace nor a user namespace is permitted here"
  exit 77
fi
"${namespace[@]}" bash -c '
  if ! mount -t tmpfs -o size=256k,mode=0755 gravik-full "$1/full" 2>/dev/null ||
     ! mount -t ramfs -o mode=0755 gravik-no-reservation "$1/no-reservation" 2>/dev/null; then
    echo "SKIPPED: cannot mount a tmpfs and a ramfs in a private mount namespace"
    exit 77
  fi
  GRAVIK_FULL_DISK="$1/full" GRAVIK_NO_RESERVATION_DISK="$1/no-reservation" \
    exec "$2" --gtest_filter="GravikPrivateDisk.*"
' bash "$scratch" "$tests"
