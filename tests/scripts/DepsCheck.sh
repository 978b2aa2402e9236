#!/usr/bin/env bash
# scripts/deps.sh for any user, with stand-ins for apt-get and sudo that only record how they
# were called: root runs apt-get itself; another user goes through sudo when it is there; with
# no sudo, the user learns which packages are missing and the command that installs them.
# Needs root to become another user (nobody); skipped (77) otherwise.
# Usage: DepsCheck.sh DEPS_SCRIPT
set -uo pipefail
deps="$1"
((EUID == 0)) || { echo "not root: cannot run the script as another user"; exit 77; }

source "$(dirname "$0")/../support/SharedTemporaryFolder.sh"
scratch="$(mktemp -d -p "$(shared_temporary_folder)")"
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
cp "$deps" "$scratch/deps.sh"
mkdir -p "$scratch/bin" "$scratch/bin-sudo"
: >"$scratch/calls"
chmod 666 "$scratch/calls"
# The tools the script needs, and nothing else: no sudo unless the case adds one.
for tool in bash env dpkg-query grep; do ln -s "$(command -v "$tool")" "$scratch/bin/$tool"; done
printf '#!/bin/sh\necho "apt-get $*" >>%s/calls\n' "$scratch" >"$scratch/bin/apt-get"
printf '#!/bin/sh\necho "sudo $*" >>%s/calls\nexec "$@"\n' "$scratch" >"$scratch/bin-sudo/sudo"
chmod 755 "$scratch/bin/apt-get" "$scratch/bin-sudo/sudo"

installed=bash                 # surely there: never asked for
missing=gravik-no-such-package # surely not
failures=0
fail() {
  echo "$*"
  failures=$((failures + 1))
}
expect() {  # CASE TEXT PART
  [[ "$2" == *"$3"* ]] || fail "$1: expected to see \"$3\" in:"$'\n'"$2"
}
run() {  # USER PATH
  : >"$scratch/calls"
  runuser -u "$1" -- env -i PATH="$2" bash "$scratch/deps.sh" "$installed" "$missing" 2>&1
}

output="$(run root "$scratch/bin")"
calls="$(cat "$scratch/calls")"
expect "root" "$calls" "apt-get install -y $missing"
expect "root" "$output" "Installing the missing Debian packages: $missing"
[[ "$calls" != *sudo* ]] || fail "root went through sudo"

output="$(run nobody "$scratch/bin-sudo:$scratch/bin")"
expect "user with sudo" "$(cat "$scratch/calls")" \
  "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing"

output="$(run nobody "$scratch/bin")"
status=$?
calls="$(cat "$scratch/calls")"
((status == 1)) || fail "user without sudo: exit status $status, not 1"
expect "user without sudo" "$output" "Missing Debian packages: $missing"
expect "user without sudo" "$output" "apt-get update && apt-get install -y $missing"
[[ -z "$calls" ]] || fail "user without sudo ran: $calls"
[[ "$output" != *"$installed"* ]] || fail "an installed package was named: $output"

((failures == 0)) || exit 1
echo "deps.sh: root installs, a user goes through sudo, without sudo the missing packages are named"
