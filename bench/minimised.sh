#!/usr/bin/env bash
# CPU of the game while shown and while hidden, on a private virtual X display with no window
# manager: the window is unmapped (what a minimise does to it) and mapped again. Prints the CPU
# seconds the game used in each stretch.
# Usage: bench/minimised.sh [BUILD_FOLDER] [SECONDS]
set -euo pipefail
build=${1:-build-release}
secs=${2:-5}
display=:$((90 + RANDOM % 100))
save=$(mktemp -d)
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$save"
}
trap cleanup EXIT
sleep 1
DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$build/velquist" --save-dir "$save" &
game=$!
sleep 3
cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
tick=$(getconf CLK_TCK)
stretch() {
  local before after
  before=$(cpu)
  sleep "$secs"
  after=$(cpu)
  echo "$1 $(echo "scale=3; ($after - $before) / $tick" | bc) s of CPU in $secs s"
}
window=$(DISPLAY=$display xdotool search --sync --pid "$game" | head -1)
stretch shown
DISPLAY=$display xdotool windowunmap "$window"
sleep 0.5
stretch hidden
DISPLAY=$display xdotool windowmap "$window"
sleep 1
stretch shown_again
echo "resident $(awk '/VmHWM/ {print $2 / 1024}' /proc/$game/status) MB peak"
