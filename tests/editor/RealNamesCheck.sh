#!/usr/bin/env bash
# File names with the real program on the real X11 platform under a virtual display, keys typed
# by xdotool; every start is a new process that reads the profile the one before it wrote.
# With lnk a link to real/sub, "lnk/../g.atg" given on the command line is real/g.atg: Ctrl+S
# writes that file and leaves g.atg, another file, alone, and after a new start File > 1
# opens and saves real/g.atg again. A name that starts with U+FEFF comes back from the
# recent-file list with it.
# Usage: RealNamesCheck.sh GRAVIK GRAMMAR
set -euo pipefail
gravik="$(realpath "$1")"  # the program starts in another folder
grammar="$2"

source "$(dirname "$0")/../support/ScratchHome.sh"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
files="$scratch/files"
mkdir -p "$files/real/sub"
ln -s real/sub "$files/lnk"
cp "$grammar" "$files/real/g.atg"
echo "another file" > "$files/g.atg"
bom=$'\xef\xbb\xbf'
cp "$grammar" "$files/${bom}h.atg"

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  gravik="$1"
  files="$2"
  bom="$3"
  export QT_QPA_PLATFORM=xcb
  source "$4"
  # Starts the program with the words given, types the keys once the window of that title is
  # there, and ends it.
  run() {
    local title="$1" keys="$2"
    shift 2
    (cd "$files" && exec "$gravik" "$@") &
    local pid=$!
    local id
    id="$(window "$title")" || { echo "no window titled $title"; kill "$pid"; exit 1; }
    keys "$id" $keys
    kill "$pid"
    wait "$pid" || true
  }
  # Starts the program with nothing to open and opens the first recent file from the menu.
  run_recent() {
    local title="$1" keys="$2"
    "$gravik" &
    local pid=$!
    local id
    id="$(window "^Untitled - Gravik$")" || { echo "no untitled window"; kill "$pid"; exit 1; }
    keys "$id" alt+f 1
    id="$(window "$title")" || { echo "File > 1 opened no window titled $title"; kill "$pid"; exit 1; }
    keys "$id" $keys
    kill "$pid"
    wait "$pid" || true
  }
  starts() { [ "$(head -c "${#2}" "$1")" = "$2" ] || { echo "$1 does not start with $2"; exit 1; }; }

  run "^g\.atg - Gravik$" "X ctrl+s" lnk/../g.atg
  starts "$files/real/g.atg" X
  run_recent "^g\.atg - Gravik$" "Y ctrl+s"
  starts "$files/real/g.atg" YX
  [ "$(cat "$files/g.atg")" = "another file" ] || { echo "g.atg, another file, was written"; exit 1; }

  run "^${bom}h\.atg - Gravik$" "Z ctrl+s" "$files/${bom}h.atg"
  starts "$files/${bom}h.atg" Z
  run_recent "^${bom}h\.atg - Gravik$" "W ctrl+s"
  starts "$files/${bom}h.atg" WZ
  [ ! -e "$files/h.atg" ] || { echo "h.atg, the name without U+FEFF, was made"; exit 1; }
' check "$gravik" "$files" "$bom" "$(cd "$(dirname "$0")/../support" && pwd)/XdoTool.sh"
echo "lnk/../g.atg opened and saved real/g.atg, from the command line and the recent list; a U+FEFF name came back from the list"
