#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor, with the grammar file if one is named.
# Usage: scripts/run.sh [FILE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"
"$root/scripts/deps.sh" "${BUILD_PACKAGES[@]}"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$(nproc)" --target gravik

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  echo "Run the editor on a virtual display instead:" >&2
  echo "  xvfb-run -a $root/build/bin/gravik ${1:+"$1"}" >&2
  exit 1
fi
exec "$root/build/bin/gravik" "$@"
