#!/usr/bin/env bash
# The processor the game uses while nothing happens, in a real window on a private virtual X
# display (software GL), beside a reference measured the same way in the same run: a still
# full-screen picture shown at 60 frames a second by LÖVE (Debian's `love`, installed if missing;
# bench/still_picture is its program). Stretches, each SECONDS long, in this order: the picture,
# the game idle on the map, the game in the cake kitchen waiting for its first touch (its hint
# hand looping), the picture again. Prints the cores each used (CPU seconds over wall seconds,
# all threads). The touches that lead there are found by the driver (bench/idle_touches.py).
# Usage: bench/idle.sh [BUILD_FOLDER] [SECONDS] [WIDTHxHEIGHT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build-release}
secs=${2:-10}
size=${3:-1136x640}
width=${size%x*}
height=${size#*x}
command -v love >/dev/null || apt-get install -y love >/dev/null
[ -z "${SHOT:-}" ] || command -v xwdtopnm >/dev/null || apt-get install -y netpbm >/dev/null
display=:$((90 + RANDOM % 100))
work=$(mktemp -d)
Xvfb "$display" -screen 0 2560x1600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy
tick=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Cores used by process $2 over the next $secs seconds, printed as "$1 CORES".
stretch() {
  local before after
  before=$(cpu "$2")
  sleep "$secs"
  after=$(cpu "$2")
  echo "$1 $(echo "scale=2; ($after - $before) / $tick / $secs" | bc) cores"
}

# SHOT=PREFIX: the screen at the end of the map's and the kitchen's stretch, as PREFIX-map.png and
# PREFIX-kitchen.png.
shot() {
  if [ -n "${SHOT:-}" ]; then xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$SHOT-$1.png"; fi
}

picture() {
  PICTURE_WIDTH=$width PICTURE_HEIGHT=$height love "$here/still_picture" "$here/../docs/screenshots/map.png" \
    >/dev/null 2>&1 &
  local p=$!
  pids+=("$p")
  sleep 3
  stretch "$1" "$p"
  kill "$p"
  wait "$p" 2>/dev/null || true
}

picture still_picture

mapfile -t touches < <("$here/idle_touches.py" "$build/velquist-drive" "$size")
# A player who has pressed Play once, so that the tutorial is over.
"$build/velquist-drive" --save-dir "$work" --returning </dev/null >/dev/null 2>&1
"$build/velquist" --save-dir "$work" --size "$size" >"${GAME_LOG:-/dev/null}" 2>&1 &
game=$!
pids+=("$game")
window=$(xdotool search --sync --pid "$game" | head -1)
touch() {
  xdotool mousemove --window "$window" ${touches[$1]} mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
sleep 12
touch 0  # the loading screen's play button
sleep 4
touch 1  # the title's
sleep 6
stretch map "$game"
shot map
touch 2  # the cake shop
sleep 3
touch 3  # its popup: into the kitchen
sleep 30 # the customer's order, the walk to the stove; then the hint hand taps at the chocolate
stretch kitchen_waiting "$game"
shot kitchen
kill "$game"
wait "$game" 2>/dev/null || true

picture still_picture_again
