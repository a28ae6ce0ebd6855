"""Pinch, drag, keys and wheel zoom and pan both views together; taps find what is under the
finger in the zoomed views; the HUD does not zoom."""
import math
import os

from PIL import Image

from e2elib import check, find_class, load, one, out_dir, walk

LEFT, RIGHT = (11, 116, 471, 646), (551, 116, 1011, 646)  # the picture boxes, design points
TIMER = (432, 683, 592, 768)  # the clock's digits change as it runs


def play(dump):
    return one(dump, "PlayArea")


def views(dump):
    return [n for n in play(dump)["children"] if n["type"] == "ClipNode"]


def near(a, b, tol=0.02):
    return abs(a - b) <= tol


def pixels(name):
    with Image.open(os.path.join(out_dir(), name)) as image:
        return image.convert("RGB").load()


def inside(x, y, box):  # design point (x, y), origin bottom left
    return box[0] <= x < box[2] and box[1] <= y < box[3]


start = load("unzoomed.json")
check(play(start)["state"]["zoom"] == 1, "the level starts unzoomed")
check(len(views(start)) == 2, "two view nodes")

zoomed = load("zoomed.json")
state = play(zoomed)["state"]
check(near(state["zoom"], 2.5), f"the pinch zoomed 2.5 times ({state['zoom']})")
check(near(state["focusX"], 241 + 0.6 * 79, 0.1) and near(state["focusY"], 381, 0.1),
      f"about the pinch's centre: focus {state['focusX']}, {state['focusY']}")
check(all(near(v["scaleX"], 2.5) and near(v["scaleY"], 2.5) for v in views(zoomed)),
      "both views at the same zoom")
check(state["foundCount"] == 0, "the pinch found nothing")
check(not [n for n in walk(play(zoomed)) if n.get("file") == "Wrong_Tap.png"],
      "and was no wrong tap")
check(one(zoomed, "HUDLayer")["state"]["clock"] >= one(start, "HUDLayer")["state"]["clock"] - 4,
      "the pinch cost no time")

# The HUD's pixels: the same zoomed and not, outside the pictures and the clock's digits.
a, b = pixels("unzoomed.png"), pixels("zoomed.png")
same = differ = 0
for row in range(0, 768, 2):
    for col in range(0, 1024, 2):
        y = 768 - row
        if inside(col, y, LEFT) or inside(col, y, RIGHT) or inside(col, y, TIMER):
            continue
        if a[col, row] == b[col, row]:
            same += 1
        else:
            differ += 1
check(differ == 0, f"HUD pixels changed by the zoom: {differ} of {same + differ}")
# Both views show the same part: away from the difference, their pixels agree.
equal = total = 0
for dy in range(8, 530 - 8, 3):
    for dx in range(8, 460 - 8, 3):
        total += 1
        equal += b[11 + dx, 768 - (116 + dy)] == b[551 + dx, 768 - (116 + dy)]
check(equal / total > 0.9, f"both views in step: {equal / total:.3f} of their pixels agree")

beside = load("beside.json")
marks = [(v, n) for i, v in enumerate(views(beside)) for n in walk(v)
         if n.get("file") == "Wrong_Tap.png"]
check(play(beside)["state"]["foundCount"] == 0, "the tap beside the difference found nothing")
check(len(marks) == 1 and marks[0][0] is views(beside)[0], "one wrong-tap mark, in the left view")
mark = marks[0][1]
check(near(mark["x"], 288.4 + (240 - 241) / 2.5, 0.2) and near(mark["y"], 381 + (217 - 381) / 2.5, 0.2),
      f"where the finger was in the zoomed view: {mark['x']}, {mark['y']}")
check(one(beside, "HUDLayer")["state"]["clock"] < one(zoomed, "HUDLayer")["state"]["clock"] - 90,
      "a wrong tap's cost")

found = load("found.json")
check(play(found)["state"]["foundCount"] == 1, "the zoomed tap on difference 2 found it")
rings = [n for v in views(found) for n in walk(v)
         if n.get("file") == "Diffence_Round.png" and n["visible"]]
check(sorted((round(r["x"]), round(r["y"])) for r in rings) == [(320, 381), (860, 381)],
      f"its markers in both views: {[(r['x'], r['y']) for r in rings]}")

panned = play(load("panned.json"))["state"]
check(near(panned["zoom"], 2.5) and near(panned["focusX"], 288.4 - 100 / 2.5, 0.2),
      f"two fingers dragged 100 points pan 40 picture points: {panned['focusX']}")
check(near(panned["focusY"], 381, 0.2), "and no further")

reset = play(load("reset.json"))["state"]
check(reset["zoom"] == 1 and reset["focusX"] == 241 and reset["focusY"] == 381, "zero resets")
wheel = play(load("wheel.json"))["state"]
check(near(wheel["zoom"], 1.15 ** 3, 0.01), f"three wheel notches: {wheel['zoom']}")
check(near(wheel["focusX"], 241 + (320 - 241) * (1 - 1 / wheel["zoom"]), 0.2),
      "about the pointer")
print("ok")
