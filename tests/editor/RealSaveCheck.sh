#!/usr/bin/env bash
# Saves with the real program on the real X11 platform under a virtual display, keys typed by
# xdotool: a file whose name is Windows-1251 bytes, given on the command line, opens, shows
# its name readably in the caption and is saved under the very same bytes; and a file that is
# read-only for everyone (saved by root, who may write it), and a file that a second user may
# not write, are sent to Save As by Ctrl+S, the file left as it was.
# Usage: RealSaveCheck.sh GRAVIK GRAMMAR
set -euo pipefail
gravik="$1"
grammar="$2"

source "$(dirname "$0")/../support/ScratchHome.sh"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
files="$scratch/files"
mkdir "$files"
chmod 755 "$scratch" "$files"
name=$'\xcf\xf0\xe8\xec\xe5\xf0.atg'  # "Пример.atg" in Windows-1251
cp "$grammar" "$files/$name"

# -ac: the second user's program may use the display too.
xvfb-run -a -s "-screen 0 1024x768x24 -ac" bash -c '
  set -euo pipefail
  gravik="$1"
  files="$2"
  name="$3"
  export QT_QPA_PLATFORM=xcb
  source "$4"

  "$gravik" "$files/$name" &
  pid=$!
  id="$(window "^Пример\.atg - Gravik$")" || { echo "no window titled \"Пример.atg - Gravik\""; exit 1; }
  keys "$id" X ctrl+s
  kill "$pid"
  wait "$pid" || true
  [ "$(head -c 1 "$files/$name")" = X ] || { echo "Ctrl+S did not save under the same bytes"; exit 1; }
  [ "$(ls "$files")" = "$name" ] || { echo "files other than the saved one appeared"; exit 1; }

  # Root may write any file, but one that is read-only for everyone goes to Save As all the same.
  cp "$files/$name" "$files/read-only.atg"
  chmod 444 "$files/read-only.atg"
  before="$(md5sum < "$files/read-only.atg")"
  "$gravik" "$files/read-only.atg" &
  pid=$!
  id="$(window "^read-only\.atg - Gravik$")" || { echo "no window titled \"read-only.atg - Gravik\""; exit 1; }
  keys "$id" Z ctrl+s
  dialog="$(window "^Save As$")" || { echo "Ctrl+S on a file read-only for everyone did not ask for a name"; exit 1; }
  kill "$pid"
  wait "$pid" || true
  [ "$(md5sum < "$files/read-only.atg")" = "$before" ] || { echo "the read-only file changed"; exit 1; }

  # The second user: a home of their own; root'"'"'s grammar, which they may read but not write.
  other="$files/../other"
  mkdir -p "$other/home" "$other/run"
  chown -R 65534:65534 "$other"
  chmod 700 "$other/run"
  cp "$files/$name" "$files/root.atg"
  chmod 644 "$files/root.atg"
  before="$(md5sum < "$files/root.atg")"
  HOME="$other/home" XDG_RUNTIME_DIR="$other/run" XDG_DATA_HOME="$other/home/data" \
    XDG_CONFIG_HOME="$other/home/config" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$gravik" "$files/root.atg" &
  pid=$!
  id="$(window "^root\.atg - Gravik$")" || { echo "the second user got no window"; exit 1; }
  keys "$id" Y ctrl+s
  dialog="$(window "^Save As$")" || { echo "Ctrl+S on a file the user may not write did not ask for a name"; exit 1; }
  kill "$pid"
  wait "$pid" || true
  [ "$(md5sum < "$files/root.atg")" = "$before" ] || { echo "root'"'"'s file changed"; exit 1; }
' check "$gravik" "$files" "$name" "$(cd "$(dirname "$0")/../support" && pwd)/XdoTool.sh"
echo "a Windows-1251 name opened, showed and saved as itself; a read-only file and a file the user may not write went to Save As"
