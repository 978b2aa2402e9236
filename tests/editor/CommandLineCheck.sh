#!/usr/bin/env bash
# Starts the real program with the command line's registration and print switches on the real
# X11 platform under a virtual display, with a fresh home and no print server, and checks that
# none of them shows the main window: the registration switches write or remove the file
# association and end, and printing with no printer shows "Failed to start printing." alone.
# Usage: CommandLineCheck.sh GRAVIK GRAMMAR
set -euo pipefail
gravik="$1"
grammar="$2"

source "$(dirname "$0")/../support/ScratchHome.sh"
# No print server answers, so there is no printer at all.
export CUPS_SERVER="$scratch/no-cups.sock"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
cp "$grammar" "$scratch/a.atg"

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  gravik="$1"
  file="$2"
  store="$XDG_DATA_HOME/gravik/classes-root.reg"
  export QT_QPA_PLATFORM=xcb

  timeout 20 "$gravik" /Register || { echo "/Register did not end by itself"; exit 1; }
  entry="$XDG_DATA_HOME/applications/gravik.desktop"
  grep -qF "[HKEY_CLASSES_ROOT\.atg]" "$store" || { echo "/Register wrote no .atg key"; exit 1; }
  test -f "$entry" || { echo "/Register wrote no desktop entry"; exit 1; }
  timeout 20 "$gravik" /Unregister || { echo "/Unregister did not end by itself"; exit 1; }
  if grep -qF "[HKEY_CLASSES_ROOT\.atg]" "$store"; then echo "/Unregister left .atg"; exit 1; fi
  test ! -e "$entry" || { echo "/Unregister left the desktop entry"; exit 1; }

  # Whether a window of that title is mapped; Qt keeps unmapped windows of its own too.
  viewable() {
    local id
    for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\":" | awk "{print \$1}"); do
      xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && return 0
    done
    return 1
  }

  for switch in /p -p; do
    "$gravik" "$switch" "$file" &
    pid=$!
    for _ in $(seq 1 100); do
      viewable Gravik && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    message=no
    viewable Gravik && message=yes
    main=no
    viewable "$(basename "$file") - Gravik" && main=yes
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ "$main" = no ] || { echo "$switch showed the main window"; exit 1; }
    [ "$message" = yes ] || { echo "$switch with no printer showed no message"; exit 1; }
  done
' check "$gravik" "$scratch/a.atg"
echo "the switches ended without a main window; printing with no printer said so"
