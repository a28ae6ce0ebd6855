#!/usr/bin/env python3
"""Each level hides its own differences: one session wins levels 3, 12 and 18 by tapping the
difference points of each level's own entry, and in level 18 a tap on one of level 1's places
(one where level 18 hides nothing) is a wrong tap.

Checked from a dump at each moment: the level's six differences are all found and the level is
won; the configuration read the level's own entries (the dump's WhichLevel is the level); the
tap on level 1's place found nothing, cost 10 s and left the red mark.

usage: level_layouts.py SPOTDIFF [--resources DIR]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import playflow  # noqa: E402
from e2elib import walk  # noqa: E402

LEVELS = (3, 12, 18)
REACH = 50  # a tap finds a difference within this many points of its centre on each axis


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def play_layer(dump):
    layers = [n for n in walk(dump["scene"]) if n.get("class") == "PlayArea"]
    if len(layers) != 1:
        fail(f"one play layer (found {len(layers)})")
    return layers[0]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("spotdiff")
    ap.add_argument("--resources", default=os.path.join(playflow.REPO, "Resources"))
    a = ap.parse_args()
    spotdiff, pack = os.path.abspath(a.spotdiff), os.path.abspath(a.resources)
    places = {lv: playflow.difference_points(pack, lv) for lv in (1,) + LEVELS}
    # One of level 1's places where level 18 hides nothing.
    free = [p for p in places[1]
            if all(abs(p[0] - q[0]) > REACH or abs(p[1] - q[1]) > REACH for q in places[18])]
    if not free:
        fail("level 18 hides a difference at every place of level 1")
    wrong = free[0]

    buttons = playflow.calibrate(spotdiff, pack)
    s = playflow.Script(buttons)
    s.wait(playflow.TITLE_READY)
    s.tap(playflow.PLAY_BUTTON)
    s.wait(playflow.PLAY_TO_SELECTION)
    page = 0
    expected = []  # (level, what the dump shows)
    for level in LEVELS:
        s.choose_level(level, page)
        page = (level - 1) // playflow.LEVELS_PER_PAGE
        if level == 18:
            s.dump()
            expected.append((level, "before the wrong tap"))
            s.tap(wrong)
            s.wait(0.1)  # the red mark fades for 0.5 s
            s.dump()
            expected.append((level, "wrong tap"))
        s.find(places[level])
        s.wait(playflow.WIN_TO_POPUP)
        s.dump()
        expected.append((level, "won"))
        s.tap(buttons.at("LevelCompleted", "menu"))
        s.wait(playflow.MENU_TO_SELECTION)

    rc, dumps, err = playflow.play(spotdiff, s.text(), pack)
    if rc != 0 or any(mark in err for mark in playflow.SANITIZER_MARKS):
        fail(f"exit {rc}\n{err[-3000:]}")
    if len(dumps) != len(expected):
        fail(f"{len(dumps)} dumps for {len(expected)} moments")
    clock_before = None
    for dump, (level, moment) in zip(dumps, expected):
        layer = play_layer(dump)
        state, globals_ = layer["state"], dump["globals"]
        if globals_.get("whichLevel") != level or globals_.get("WhichLevel") != level:
            fail(f"level {level} ({moment}): whichLevel {globals_.get('whichLevel')}, "
                 f"WhichLevel {globals_.get('WhichLevel')}")
        hud = [n for n in walk(dump["scene"]) if n.get("class") == "HUDLayer"][0]
        if moment == "before the wrong tap":
            clock_before = hud["state"]["clock"]
        elif moment == "wrong tap":
            marks = [n for n in walk(layer) if n.get("file") == "Wrong_Tap.png"]
            if state["foundCount"] != 0 or not marks:
                fail(f"level 18: the tap on level 1's place {wrong} was not a wrong tap "
                     f"(found {state['foundCount']}, {len(marks)} red marks)")
            # Ten seconds off (100 ticks), and the clock ran on for a few frames meanwhile.
            if not clock_before - 103 <= hud["state"]["clock"] <= clock_before - 100:
                fail(f"level 18: clock {clock_before} -> {hud['state']['clock']} after a wrong tap")
        else:
            if state["foundCount"] != 6 or state["differenceCount"] != 6:
                fail(f"level {level}: found {state['foundCount']} of {state['differenceCount']}")
            if not any(n.get("class") == "LevelCompleted" for n in walk(dump["scene"])):
                fail(f"level {level}: no completed popup after the sixth find")
    print(f"ok: levels {', '.join(map(str, LEVELS))} won at their own places; "
          f"level 1's place {wrong} is a wrong tap in level 18")


if __name__ == "__main__":
    main()
