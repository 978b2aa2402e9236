#!/usr/bin/env bash
# Starts the real program where no display can be reached: it must end at once with one line
# naming the cause and exit status 1, not with Qt's abort. Usage: NoDisplayCheck.sh GRAVIK
set -uo pipefail
gravik="$1"

source "$(dirname "$0")/../support/ScratchHome.sh"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

# A display number no X server on this machine answers.
for n in $(seq 70 89); do
  [[ -e "/tmp/.X11-unix/X$n" || -e "/tmp/.X$n-lock" ]] || { absent=":$n"; break; }
done

expected="gravik: cannot connect to a display; run it under xvfb-run"
failures=0
check() {
  local name="$1"
  shift
  local output status
  output="$(env "$@" timeout 30 "$gravik" "$scratch/some.atg" 2>&1)"
  status=$?
  if [[ $status -ne 1 || "$output" != "$expected" ]]; then
    echo "$name: exit status $status, output:"
    echo "$output"
    failures=$((failures + 1))
  fi
}

check "no DISPLAY, no platform named" -u DISPLAY -u QT_QPA_PLATFORM
check "no DISPLAY, the xcb platform" -u DISPLAY QT_QPA_PLATFORM=xcb
check "a DISPLAY without a server" -u QT_QPA_PLATFORM DISPLAY="$absent"

((failures == 0)) || exit 1
echo "without a display gravik says so in one line and ends with status 1"
