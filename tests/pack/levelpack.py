"""The level part of a resource pack as a player meets it, for the pack checks.

Reads the level data the way the game does ("Config.plist" "PerLevelLayout" chooses whether each
level reads its own "Level%d" entries or all read "Level1"; a missing level entry falls back to
"Level1"), composes each level's left and right view from its picture and objects as the play
scene places them, and measures every difference from the pixels that change between the views.
The checks return lists of faults (empty when the pack keeps the rule), so a test can run them
both on the pack and on broken copies of it.
"""

import plistlib
import statistics
from dataclasses import dataclass
from pathlib import Path

import numpy as np
from PIL import Image

LEVELS = range(1, 21)
LEFT_BOX = (11.0, 116.0, 471.0, 646.0)  # design points of the left picture, y up
MARKER = (90.0, 90.0)                     # "Diffence_Round.png" at the mean scale
# The game stretches the two markers of one difference in two levels: {level: {difference: (fx, fy)}}.
MARKER_SHAPES = {5: {5: (1.0, 1.3)}, 16: {2: (3.5, 1.0)}}

# What a player can find at phone size, and how the levels get harder.
MIN_AREA = 400             # changed pixels (= pt²) per difference
MIN_LUMINANCE = 20         # mean luminance change of the changed pixels, of 255
MAX_MARKER_OFFSET = 10     # marker centre to the centre of its changed pixels, points
MIN_MARKER_COVER = 0.8     # share of a difference's changed pixels inside its marker
SAME_PLACE = 60            # two difference points closer than this are one place
MAX_LEVELS_PER_PLACE = 2
MAX_SHARED_PLACES = 2      # between any two levels
EASY, HARD = range(1, 5), range(13, 21)
# A pixel whose colour moves less than this on every channel is not a change a player sees (the
# soft edge of an anti-aliased outline).
CHANNEL_NOISE = 6


class Pack:
    """A resource folder; `plists` and `images` replace files by name (broken copies)."""

    def __init__(self, res, plists=None, images=None):
        self.res = Path(res)
        self.plists = dict(plists or {})
        self.images = dict(images or {})

    def plist(self, name):
        if name not in self.plists:
            with open(self.res / name, "rb") as f:
                self.plists[name] = plistlib.load(f)
        return self.plists[name]

    def image(self, name):
        if name not in self.images:
            with Image.open(self.res / name) as im:
                self.images[name] = im.convert("RGBA")
        return self.images[name]

    def per_level(self):
        return bool(self.plist("Config.plist").get("PerLevelLayout", False))

    def entry(self, name, level):
        root = self.plist(name)
        key = f"Level{level}" if self.per_level() else "Level1"
        return root.get(key, root.get("Level1"))


def count(objects):
    """Number of "Object%d" entries the game sees: it stops at the first missing number."""
    n = 0
    while f"Object{n + 1}" in objects:
        n += 1
    return n


def point(entry):
    # The game reads every leaf as text and converts it, so "512" and 512 both count.
    return float(str(entry["PositionX"])), float(str(entry["PositionY"]))


def objects(pack, level, kind):
    """[(x, y, z)] of the left view's "MainObject" or "OtherObject" set."""
    left = pack.entry("AllObjectPosition.plist", level)["Left"][kind]
    return [point(left[f"Object{i}"]) + (int(str(left[f"Object{i}"]["ZOrder"])),)
            for i in range(1, count(left) + 1)]


def differences(pack, level):
    points = pack.entry("DifferencePoint.plist", level)
    return [point(points[f"DifferencePoint{i}"])
            for i in range(1, len(objects(pack, level, "MainObject")) + 1)]


def sprite_box(pack, name, x, y):
    """Design-point box (x0, y0, x1, y1) a sprite centred on (x, y) covers."""
    im = pack.image(name)
    return (x - im.width / 2, y - im.height / 2, x + im.width / 2, y + im.height / 2)


def views(pack, level):
    """(left, right) views as RGB arrays, 530 rows by 460 columns, composed as the play scene
    draws them: the picture, then the objects by drawing order (equal orders keep the adding
    order, main objects first); the right view leaves the main objects out."""
    bg = pack.image(f"PlayArea{level}_BG.png")
    left, right = bg.copy(), bg.copy()
    placed = [(z, 0, i, "MainObject", x, y) for i, (x, y, z) in enumerate(objects(pack, level, "MainObject"), 1)]
    placed += [(z, 1, j, "OtherObject", x, y) for j, (x, y, z) in enumerate(objects(pack, level, "OtherObject"), 1)]
    for _z, _order, n, kind, x, y in sorted(placed):
        sprite = pack.image(f"View{level}_{kind}{n}.png")
        at = (round(x - LEFT_BOX[0] - sprite.width / 2), round(LEFT_BOX[3] - y - sprite.height / 2))
        left.alpha_composite(sprite, at)
        if kind == "OtherObject":
            right.alpha_composite(sprite, at)
    return (np.asarray(left.convert("RGB"), dtype=np.int16),
            np.asarray(right.convert("RGB"), dtype=np.int16))


@dataclass
class Difference:
    level: int
    index: int           # 1-based
    point: tuple         # the difference point (marker centre), design points
    area: int            # changed pixels
    luminance: float     # mean luminance change of the changed pixels, 0..255
    centre: tuple        # centre of the changed pixels, design points
    cover: float         # share of the changed pixels inside the marker


def luminance(rgb):
    return rgb[..., 0] * 0.299 + rgb[..., 1] * 0.587 + rgb[..., 2] * 0.114


def marker_box(level, index, x, y):
    fx, fy = MARKER_SHAPES.get(level, {}).get(index, (1.0, 1.0))
    w, h = MARKER[0] * fx, MARKER[1] * fy
    return (x - w / 2, y - h / 2, x + w / 2, y + h / 2)


def measure(pack, level):
    """The differences of one level, each measured from the changed pixels its main object
    covers (the nearest difference's, where main objects overlap)."""
    left, right = views(pack, level)
    changed = (np.abs(left - right) > CHANNEL_NOISE).any(axis=2)
    dlum = np.abs(luminance(left.astype(float)) - luminance(right.astype(float)))
    rows, cols = np.nonzero(changed)
    xs = LEFT_BOX[0] + cols + 0.5          # pixel centres in design points
    ys = LEFT_BOX[3] - rows - 0.5
    points = differences(pack, level)
    mains = objects(pack, level, "MainObject")
    # A changed pixel belongs to the nearest difference whose main object covers it.
    owner = np.full(xs.shape, -1)
    best = np.full(xs.shape, np.inf)
    for i, ((mx, my, _z), (px, py)) in enumerate(zip(mains, points)):
        x0, y0, x1, y1 = sprite_box(pack, f"View{level}_MainObject{i + 1}.png", mx, my)
        inside = (xs >= x0) & (xs <= x1) & (ys >= y0) & (ys <= y1)
        dist = np.hypot(xs - px, ys - py)
        take = inside & (dist < best)
        owner[take], best[take] = i, dist[take]
    out = []
    for i, (px, py) in enumerate(points):
        mine = owner == i
        n = int(mine.sum())
        if n == 0:
            out.append(Difference(level, i + 1, (px, py), 0, 0.0, (px, py), 0.0))
            continue
        mx, my = float(xs[mine].mean()), float(ys[mine].mean())
        x0, y0, x1, y1 = marker_box(level, i + 1, px, py)
        inside = (xs[mine] >= x0) & (xs[mine] <= x1) & (ys[mine] >= y0) & (ys[mine] <= y1)
        lum = float(dlum[rows[mine], cols[mine]].mean())
        out.append(Difference(level, i + 1, (px, py), n, lum, (mx, my), float(inside.mean())))
    return out


def measure_all(pack, levels=LEVELS):
    """{level: [Difference]}."""
    return {level: measure(pack, level) for level in levels}


def fairness_faults(found):
    faults = []
    for level, diffs in found.items():
        for d in diffs:
            name = f"level {level} difference {d.index}"
            if d.area < MIN_AREA:
                faults.append(f"{name}: changed area {d.area} pt² < {MIN_AREA}")
            if d.luminance < MIN_LUMINANCE:
                faults.append(f"{name}: mean luminance change {d.luminance:.1f} < {MIN_LUMINANCE}")
            off = ((d.centre[0] - d.point[0]) ** 2 + (d.centre[1] - d.point[1]) ** 2) ** 0.5
            if off > MAX_MARKER_OFFSET:
                faults.append(f"{name}: marker at {d.point} is {off:.1f} pt from its changed pixels' "
                              f"centre {tuple(round(v) for v in d.centre)}")
            if d.cover < MIN_MARKER_COVER:
                faults.append(f"{name}: marker covers {d.cover:.0%} of its changed pixels")
    return faults


def curve_faults(found):
    easy = [d for lv in EASY for d in found[lv]]
    hard = [d for lv in HARD for d in found[lv]]
    faults = []
    ea, ha = statistics.median(d.area for d in easy), statistics.median(d.area for d in hard)
    if ha > ea / 2:
        faults.append(f"median changed area of levels 13-20 ({ha:g}) above half that of levels 1-4 ({ea:g})")
    el, hl = statistics.median(d.luminance for d in easy), statistics.median(d.luminance for d in hard)
    if hl >= el:
        faults.append(f"median luminance change of levels 13-20 ({hl:.1f}) not below levels 1-4 ({el:.1f})")
    return faults


def near(a, b):
    return (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 < SAME_PLACE ** 2


def place_faults(points):
    """points: {level: [(x, y)]} difference points."""
    faults = []
    for level, mine in points.items():
        xs, ys = [p[0] for p in mine], [p[1] for p in mine]
        mid_x, mid_y = (LEFT_BOX[0] + LEFT_BOX[2]) / 2, (LEFT_BOX[1] + LEFT_BOX[3]) / 2
        for axis, values, mid in (("left or right", xs, mid_x), ("top or bottom", ys, mid_y)):
            if all(v < mid for v in values) or all(v > mid for v in values):
                faults.append(f"level {level}: all differences in one half ({axis})")
        for i, p in enumerate(mine, start=1):
            sharing = sorted(lv for lv, theirs in points.items() if any(near(p, q) for q in theirs))
            if len(sharing) > MAX_LEVELS_PER_PLACE:
                faults.append(f"level {level} difference {i} at {p}: the place of levels {sharing}")
    levels = sorted(points)
    for a in levels:
        for b in levels:
            if b <= a:
                continue
            shared = sum(1 for p in points[a] if any(near(p, q) for q in points[b]))
            if shared > MAX_SHARED_PLACES:
                faults.append(f"levels {a} and {b} share {shared} places")
    return faults


def figures(found):
    """Per level: (median changed area, median luminance change, smallest area)."""
    return {lv: (statistics.median(d.area for d in ds), statistics.median(d.luminance for d in ds),
                 min(d.area for d in ds)) for lv, ds in found.items()}


def main():
    import sys
    pack = Pack(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "Resources")
    found = measure_all(pack)
    print("level  median area  median luminance  smallest area")
    for lv, (area, lum, small) in figures(found).items():
        print(f"{lv:5d}  {area:11g}  {lum:16.1f}  {small:13d}")
    points = {lv: [d.point for d in ds] for lv, ds in found.items()}
    for fault in fairness_faults(found) + curve_faults(found) + place_faults(points):
        print("fault:", fault)


if __name__ == "__main__":
    main()
