#!/usr/bin/env python3
"""Where bench/idle.sh touches, for a window of WIDTHxHEIGHT: the play buttons of the loading
screen and the title, the cake shop on the map and its popup's way in, found by the driver in the
same frame, each printed as window points "x y" (origin top left)."""
import json
import subprocess
import sys

drive, frame = sys.argv[1], sys.argv[2]
width, height = (int(v) for v in frame.split("x"))
# (seconds to wait first, picture to touch)
steps = [(12, "Tev_play_button_kelvaro.png"), (4, "MainScreenPlayBtn.png"), (6, "LevelScreen_Icon_2.png"),
         (3, "ContestPopupItem_0_0.png")]


def run(lines):
    out = subprocess.run([drive, "--returning", "--frame", frame], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, check=True).stdout
    return [json.loads(line) for line in out.splitlines()]


taps = []
for i, (wait, picture) in enumerate(steps):
    script = []
    for j in range(i):
        script += [f"wait {steps[j][0]}", "tap {} {}".format(*taps[j][0])]
    script += [f"wait {wait}", "state", "nodes"]
    replies = run(script)
    visible = replies[-2]["globals"]["ViewResolutionSize"]
    found = [n for n in replies[-1]["nodes"] if n.get("image") == picture and n["shown"] and n["opacity"] > 0]
    if not found:
        sys.exit(f"{picture} is not shown")
    x, y, w, h = found[0]["box"]
    centre = (x + w / 2, y + h / 2)
    scale = min(width / visible[0], height / visible[1])
    taps.append((centre, (round(centre[0] * scale), round(height - centre[1] * scale))))
for _, (x, y) in taps:
    print(x, y)
