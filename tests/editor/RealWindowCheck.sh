#!/usr/bin/env bash
# Starts the real program on the real X11 platform under a virtual display, with a fresh home,
# and checks that its main window comes up, that it stays up and that it writes its file
# association. Usage: RealWindowCheck.sh GRAVIK GRAMMAR
set -euo pipefail
gravik="$1"
grammar="$2"

source "$(dirname "$0")/../support/ScratchHome.sh"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  QT_QPA_PLATFORM=xcb "$1" "$2" &
  pid=$!
  title="$(basename "$2") - Gravik"
  for _ in $(seq 1 100); do
    xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\"" && break
    kill -0 "$pid" 2>/dev/null || { echo "gravik ended during start-up"; exit 1; }
    sleep 0.1
  done
  xwininfo -root -tree | grep -qF "\"$title\"" || { echo "no window titled \"$title\""; exit 1; }
  sleep 2
  kill -0 "$pid" 2>/dev/null || { echo "gravik did not stay up"; exit 1; }
  kill "$pid"
  wait "$pid" || true
' check "$gravik" "$grammar"

store="$XDG_DATA_HOME/gravik/classes-root.reg"
grep -qF '[HKEY_CLASSES_ROOT\.atg]' "$store" || { echo "no .atg key in $store"; exit 1; }
grep -qF 'atgfile\shell\open\command' "$store" || { echo "no open command in $store"; exit 1; }
test -f "$XDG_DATA_HOME/applications/gravik.desktop" || { echo "no desktop entry"; exit 1; }
test -f "$XDG_DATA_HOME/mime/packages/gravik-atg.xml" || { echo "no MIME package"; exit 1; }
echo "gravik came up as \"$(basename "$grammar") - Gravik\", stayed up and wrote its association"
