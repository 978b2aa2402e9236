#!/usr/bin/env bash
# Installs the Debian packages the build needs, but only those that are missing: with apt-get
# as root, through sudo for another user; where neither works it names the missing packages
# and the command that installs them, and fails. apt shows its own progress.
# Usage: scripts/deps.sh PACKAGE...
set -euo pipefail
missing=()
for pkg in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
((${#missing[@]})) || exit 0

cannot_install() {
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "$1; install them as root with this command, then run this again:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
}

if ((EUID == 0)); then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  cannot_install "Not root, and sudo is not installed"
fi

echo "Installing the missing Debian packages: ${missing[*]}"
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
# A failed update leaves the package lists as they were; the install says whether they do.
"${apt[@]}" update || true
"${apt[@]}" install -y "${missing[@]}" || cannot_install "apt-get could not install them"
