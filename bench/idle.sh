#!/usr/bin/env bash
# The processor the game uses while nothing happens, in a real window on a private virtual X
# display (software GL), beside a reference measured the same way in the same run: a still
# full-screen picture shown at 60 frames a second by LÖVE (Debian's `love`, installed if missing;
# the few lines it runs are written out below). Stretches, each SECONDS long, in this order: the
# picture, the game idle on the map, the game in the cake kitchen waiting for its first touch (its
# hint hand looping), the picture again. Prints the cores each used (CPU seconds over wall seconds,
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

mkdir "$work/still"
cat >"$work/still/main.lua" <<'LUA'
-- A still picture filling the window, drawn at 60 frames a second.
local picture
function love.load(args)
  -- Read from anywhere: love's own file functions see only its folders.
  local file = assert(io.open(args[1], "rb"))
  local bytes = file:read("*a")
  file:close()
  picture = love.graphics.newImage(love.image.newImageData(love.filesystem.newFileData(bytes, "picture.png")))
end
function love.draw()
  local w, h = love.graphics.getDimensions()
  love.graphics.draw(picture, 0, 0, 0, w / picture:getWidth(), h / picture:getHeight())
end
function love.run()
  if love.load then love.load(love.arg.parseGameArguments(arg), arg) end
  love.timer.step()
  local next = love.timer.getTime()
  return function()
    love.event.pump()
    for name, a in love.event.poll() do
      if name == "quit" then return a or 0 end
    end
    love.timer.step()
    love.graphics.origin()
    love.graphics.clear(0, 0, 0)
    love.draw()
    love.graphics.present()
    next = next + 1 / 60
    local wait = next - love.timer.getTime()
    if wait > 0 then love.timer.sleep(wait) else next = love.timer.getTime() end
  end
end
LUA
cat >"$work/still/conf.lua" <<'LUA'
function love.conf(t)
  t.window.width = tonumber(os.getenv("PICTURE_WIDTH") or "1136")
  t.window.height = tonumber(os.getenv("PICTURE_HEIGHT") or "640")
  t.window.vsync = 0
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
end
LUA

picture() {
  PICTURE_WIDTH=$width PICTURE_HEIGHT=$height love "$work/still" "$here/../docs/screenshots/map.png" \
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
