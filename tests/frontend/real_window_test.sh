#!/usr/bin/env bash
# The real game in a real window under a virtual X server, clicked as a person would: from the
# launch to the main menu, then Escape and the quit popup's Yes, which must end it with status 0.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'kill "${xvfb:-}" "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# The server picks a free display and writes its number once it takes connections; on a busy
# machine that can take a while.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "the X server did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")

SDL_AUDIODRIVER=dummy "$game" --size 1136x640 --save-dir "$work/save" >"$work/game.log" 2>&1 &
pid=$!
window=""
for _ in $(seq 300); do
  window=$(xdotool search --name "Velquist Bakery" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window appeared"; cat "$work/game.log"; exit 1; }

click() {  # a point of the 1136 x 640 design space, origin bottom left
  xdotool mousemove --window "$window" "$1" $((640 - $2)) click 1
}

sleep 10                 # the studio scene's bar fills and Play slides in
click 677 233            # Play
sleep 4                  # the main menu's input lock
xdotool key --window "$window" Escape
sleep 1.5
click 445 230            # Yes, quit
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the game did not quit"; cat "$work/game.log"; exit 1
fi
wait "$pid"
status=$?
echo "exit status $status"
exit "$status"
