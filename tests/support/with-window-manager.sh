#!/usr/bin/env bash
# Runs a command on an X screen of its own with a window manager, as on a user's desktop: a new
# Xvfb of the given size with openbox on it, and Qt on its X11 platform. For the window tests
# that need a real frame and title bar, which the offscreen platform does not draw.
# Usage: with-window-manager.sh WIDTHxHEIGHT COMMAND [ARGS...]
set -euo pipefail
size="$1"
shift
work="$(mktemp -d)"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number: Xvfb picks it and writes it to fd 3.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
if ! read -r -t 60 number <"$work/display" || [ -z "$number" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"

# openbox with its stock settings, not the user's. On a loaded machine it may fail to reach a
# screen that has only just come up: it is started again then, a few times.
start_openbox() {
  HOME="$work" XDG_CONFIG_HOME="$work/config" openbox --sm-disable >>"$work/openbox.log" 2>&1 &
  openbox_pid=$!
  pids+=("$openbox_pid")
}
start_openbox
starts=1
# It is up once the root window names its check window and the free area of the screen.
up=0
for _ in $(seq 600); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='; then
    up=1
    break
  fi
  if ! kill -0 "$openbox_pid" 2>/dev/null && [ "$starts" -lt 5 ]; then
    start_openbox
    starts=$((starts + 1))
  fi
  sleep 0.1
done
if [ "$up" -ne 1 ]; then
  echo "openbox did not start ($starts tries):" >&2
  cat "$work/openbox.log" >&2
  echo "Xvfb on :$number:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb
"$@"
