"""Level 7 lost: the clock falls one tick per 0.1 s, reaches 0 at 100 s, then the scene freezes."""
from e2elib import check, load, one, walk


def segments(dump):
    hud = one(dump, "HUDLayer")
    return [n for n in hud["children"] if n.get("file", "").startswith("Progress_")
            and n["file"] != "Progress_Bg.png"]


half = load("half.json")
check(one(half, "HUDLayer")["state"]["clock"] == 475, "52.5 s in: clock at 475")
visible = [s["visible"] for s in segments(half)]
check(len(visible) == 37, "37 coloured segments")
# k = 36 - 475 // 27 = 19: segments 1..19 hidden, 20..37 shown.
check(visible == [False] * 19 + [True] * 18, "time bar follows the clock")

zero = load("zero.json")
check(one(zero, "HUDLayer")["state"]["clock"] == 0, "clock at 0 after 100 s")
check(one(zero, "PlayArea")["state"]["tapSwitch"], "taps still on until the tick after 0")
check(not one(zero, "PlayArea")["paused"], "not frozen yet")

tapped = load("tapped.json")
check(one(tapped, "PlayArea")["state"]["foundCount"] == 0, "a tap after the clock ran out finds nothing")
check(not one(tapped, "PlayArea")["state"]["tapSwitch"], "taps off once the clock ran out")
check(all(not s["visible"] for s in segments(tapped)), "bar empty at 0")

failed = load("failed.json")
check(one(failed, "PlayArea")["paused"], "failed step froze the play scene")
check(not [n for n in walk(failed["scene"]) if n.get("file") == "Missed_Round.png"],
      "a pack without the switch shows no missed difference")
print("ok")
