#!/usr/bin/env bash
# Runs a test program on the xcb platform under a virtual X display of its own, so that it
# meets a real X server (keyboard state, window manager-less windows) and never the desktop's.
# Usage: RunUnderXvfb.sh PROGRAM [ARGS...]
set -euo pipefail
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# Big enough for a window of 1200 x 900, the size a preview test asks for.
xvfb-run -a -s "-screen 0 1600x1200x24" "$@"
