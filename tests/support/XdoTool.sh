# Driving the real program's windows with xdotool, for the scripts that run it under Xvfb.
# Source it inside the virtual display's session.

# Waits for a window of that title; prints its id.
window() { timeout 20 xdotool search --sync --name "$1" | head -1; }

# Types the keys into the window and waits a moment for the program to act on them.
keys() {
  xdotool windowfocus --sync "$1"
  shift
  xdotool key --window "$(xdotool getwindowfocus)" "$@"
  sleep 1
}
