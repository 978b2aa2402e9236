#!/usr/bin/env bash
# Runs the editor's GravikPrivateDisk tests on file systems of their own, mounted in a private
# mount namespace so that the machine's mounts are never touched: a 256 KB tmpfs that the tests
# fill to its last block (GRAVIK_FULL_DISK); a 1 MB ext2 image, which cannot reserve room for a
# file and keeps holes in files (GRAVIK_NO_RESERVATION_DISK); and a tmpfs mounted read-only
# with one grammar on it, read-only.atg (GRAVIK_READ_ONLY_DISK). Where a private namespace or
# the mounts are not permitted (a container without the rights, no loop devices) it says so and
# exits 77, which ctest counts as skipped.
# Usage: PrivateDisks.sh EDITOR_TESTS
set -euo pipefail
tests="$1"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/full" "$scratch/no-reservation" "$scratch/read-only"
# 1 KiB blocks, none kept back for root: the tests fill the disk to its very last block.
mkfs.ext2 -q -F -m 0 -b 1024 "$scratch/ext2.img" 1024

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
     ! mount -o loop "$1/ext2.img" "$1/no-reservation" 2>/dev/null ||
     ! mount -t tmpfs -o size=64k,mode=0755 gravik-read-only "$1/read-only" 2>/dev/null; then
    echo "SKIPPED: cannot mount a tmpfs and an ext2 image in a private mount namespace"
    exit 77
  fi
  printf "read-only\r\n" > "$1/read-only/read-only.atg"
  mount -o remount,ro "$1/read-only"
  GRAVIK_FULL_DISK="$1/full" GRAVIK_NO_RESERVATION_DISK="$1/no-reservation" \
    GRAVIK_READ_ONLY_DISK="$1/read-only" exec "$2" --gtest_filter="GravikPrivateDisk.*"
' bash "$scratch" "$tests"
