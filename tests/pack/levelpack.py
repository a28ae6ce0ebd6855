"""The level part of a resource pack as a player meets it, for the pack checks.

Reads the level data the way the game does ("Config.plist" "PerLevelLayout" chooses whether each
level reads its own "Level%d" entries or all read "Level1"; a missing level entry falls back to
"Level1"), composes each level's left and right view from its picture and objects as the play
scene places them, and measures every difference from the pixels that change between the views.
The checks return lists of faults (empty when the pack keeps the rule), so a test can run them
both on the pack and on broken copies of it.
"""

import math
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
BANDS = (range(1, 5), range(5, 13), range(13, 21))
# What a player with deuteranopia or protanopia must still see: the mean colour distance of a
# difference's changed pixels under the weaker of the two simulations (0..441). A plain grey
# step of the luminance floor (20) measures about 35.
MIN_COLOUR_BLIND = 30
KINDS = ("missing", "colour", "size", "part", "flip", "turn", "swap", "count", "pattern", "shape")
MIN_KINDS = 3              # per level from level 5 on
MAX_TRICK_REPEATS = 2      # the same kind of change to the same kind of thing, levels 13-20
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
    colour_blind: float = 0.0   # mean colour distance of the changed pixels, the lower of the
                                # deuteranopia and protanopia simulations, 0..441
    surroundings: float = 0.0   # edge density of the picture within 80 pt of the centre, 0..1


def luminance(rgb):
    return rgb[..., 0] * 0.299 + rgb[..., 1] * 0.587 + rgb[..., 2] * 0.114


# Dichromat simulations (Machado, Oliveira and Fernandes 2009, severity 1), on linear RGB.
DEUTERANOPIA = np.array([[0.367322, 0.860646, -0.227968],
                         [0.280085, 0.672501, 0.047413],
                         [-0.011820, 0.042940, 0.968881]])
PROTANOPIA = np.array([[0.152286, 1.052583, -0.204868],
                       [0.114503, 0.786281, 0.099216],
                       [-0.003882, -0.048116, 1.051998]])
SURROUNDINGS_RADIUS = 80   # points around a difference's centre
EDGE_STEP = 24             # luminance step between neighbouring pixels that counts as an edge


def _linear(rgb):
    c = rgb / 255.0
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def _srgb(lin):
    lin = np.clip(lin, 0.0, 1.0)
    return 255.0 * np.where(lin <= 0.0031308, lin * 12.92, 1.055 * lin ** (1 / 2.4) - 0.055)


def simulate(rgb, matrix):
    """rgb: (..., 3) values 0..255 as a dichromat sees them."""
    return _srgb(_linear(np.asarray(rgb, dtype=float)) @ matrix.T)


def colour_blind_distance(left_px, right_px):
    """Mean colour distance of changed pixels under the weaker of the two simulations."""
    return min(float(np.linalg.norm(simulate(left_px, m) - simulate(right_px, m), axis=-1).mean())
               for m in (DEUTERANOPIA, PROTANOPIA))


def edges(rgb):
    """Pixels where the luminance steps by EDGE_STEP or more to the right or downwards."""
    lum = luminance(rgb.astype(float))
    out = np.zeros(lum.shape, dtype=bool)
    out[:, :-1] |= np.abs(np.diff(lum, axis=1)) >= EDGE_STEP
    out[:-1, :] |= np.abs(np.diff(lum, axis=0)) >= EDGE_STEP
    return out


def surroundings(edge_map, x, y):
    """Share of edge pixels of the picture within SURROUNDINGS_RADIUS of design point (x, y)."""
    h, w = edge_map.shape
    cx, cy = x - LEFT_BOX[0], LEFT_BOX[3] - y
    yy, xx = np.mgrid[0:h, 0:w]
    disc = (xx + 0.5 - cx) ** 2 + (yy + 0.5 - cy) ** 2 <= SURROUNDINGS_RADIUS ** 2
    return float(edge_map[disc].mean())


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
    # What surrounds a difference is measured on the right view: the picture both views share.
    edge_map = edges(right)
    for i, (px, py) in enumerate(points):
        mine = owner == i
        n = int(mine.sum())
        if n == 0:
            out.append(Difference(level, i + 1, (px, py), 0, 0.0, (px, py), 0.0))
            continue
        mx, my = float(xs[mine].mean()), float(ys[mine].mean())
        x0, y0, x1, y1 = marker_box(level, i + 1, px, py)
        inside = (xs[mine] >= x0) & (xs[mine] <= x1) & (ys[mine] >= y0) & (ys[mine] <= y1)
        r, c = rows[mine], cols[mine]
        lum = float(dlum[r, c].mean())
        out.append(Difference(level, i + 1, (px, py), n, lum, (mx, my), float(inside.mean()),
                              colour_blind_distance(left[r, c], right[r, c]),
                              surroundings(edge_map, mx, my)))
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


def score(d):
    """How easy a difference is to find, higher is easier: each doubling of its changed area counts
    one; its luminance change up to one more (it saturates at 80 of 255), its colour as a
    dichromat sees it up to three quarters (saturating at 150); busy surroundings take away twenty
    times their share of edge pixels (0.05, a sparse spot, costs as much as half the area)."""
    return (math.log2(max(d.area, 1) / MIN_AREA) + min(d.luminance, 80) / 80
            + min(d.colour_blind, 150) / 200 - 20 * d.surroundings)


def level_scores(found):
    """{level: median difficulty score of its differences}."""
    return {lv: statistics.median(score(d) for d in ds) for lv, ds in found.items()}


def colour_blind_faults(found):
    return [f"level {lv} difference {d.index}: colour distance {d.colour_blind:.0f} under a "
            f"colour-blind simulation < {MIN_COLOUR_BLIND}"
            for lv, ds in found.items() for d in ds if d.colour_blind < MIN_COLOUR_BLIND]


def difficulty_faults(found):
    """The score falls from level to level within each band and from level 4 to 5, no level of
    13-20 is easier than one of 5-12, and level 20 is the hardest."""
    scores = level_scores(found)
    faults = []
    for band in BANDS + (range(4, 6),):  # and a level 5 no easier than level 4
        for a, b in zip(band, band[1:]):
            if scores[b] >= scores[a]:
                faults.append(f"level {b} (score {scores[b]:.2f}) not harder than level {a} "
                              f"({scores[a]:.2f})")
    easiest_hard = max(BANDS[2], key=scores.get)
    hardest_middle = min(BANDS[1], key=scores.get)
    if scores[easiest_hard] >= scores[hardest_middle]:
        faults.append(f"level {easiest_hard} (score {scores[easiest_hard]:.2f}) easier than level "
                      f"{hardest_middle} ({scores[hardest_middle]:.2f})")
    hardest = min(scores, key=scores.get)
    if hardest != 20:
        faults.append(f"level {hardest} (score {scores[hardest]:.2f}) harder than level 20 "
                      f"({scores[20]:.2f})")
    return faults


def surroundings_faults(found):
    """Busier around the differences along the curve: by band (1-4, 5-12, 13-20) and from the
    first half of each later band to its second."""
    def busy(levels):
        return statistics.median(d.surroundings for lv in levels for d in found[lv])
    faults = []
    spans = [BANDS[0], BANDS[1][:4], BANDS[1][4:], BANDS[2][:4], BANDS[2][4:]]
    for a, b in zip(spans, spans[1:]):
        if busy(b) <= busy(a):
            faults.append(f"levels {b[0]}-{b[-1]} (edge density {busy(b):.3f}) no busier than "
                          f"levels {a[0]}-{a[-1]} ({busy(a):.3f})")
    return faults


def kind_faults(kinds):
    """kinds: {level: [(kind, thing)]} from the pipeline's metadata."""
    faults = []
    for lv, diffs in sorted(kinds.items()):
        for i, (kind, _thing) in enumerate(diffs, start=1):
            if kind not in KINDS:
                faults.append(f"level {lv} difference {i}: unknown kind {kind!r}")
        n = len({k for k, _t in diffs})
        if lv >= 5 and n < MIN_KINDS:
            faults.append(f"level {lv}: {n} kinds of difference, fewer than {MIN_KINDS}")
    tricks = {}
    for lv in HARD:
        for kind, thing in kinds.get(lv, []):
            tricks.setdefault((kind, thing), []).append(lv)
    for (kind, thing), levels in sorted(tricks.items()):
        if len(levels) > MAX_TRICK_REPEATS:
            faults.append(f"{kind} of a {thing} in levels {levels}: more than {MAX_TRICK_REPEATS} times")
    return faults


def read_kinds(path):
    """{level: [(kind, thing)]} of the pipeline's metadata file."""
    import json
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    return {int(k[len("Level"):]): [(d["kind"], d["thing"]) for d in v] for k, v in data.items()}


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
    """Per level: (median changed area, median luminance change, smallest area, smallest
    colour-blind distance, median surroundings, score)."""
    scores = level_scores(found)
    return {lv: (statistics.median(d.area for d in ds), statistics.median(d.luminance for d in ds),
                 min(d.area for d in ds), min(d.colour_blind for d in ds),
                 statistics.median(d.surroundings for d in ds), scores[lv])
            for lv, ds in found.items()}


def main():
    import sys
    res = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "Resources")
    pack = Pack(res)
    found = measure_all(pack)
    kinds_file = res.parent / "assets" / "levels" / "differences.json"
    kinds = read_kinds(kinds_file) if kinds_file.exists() else {}
    print("| level | kinds | median area pt² | median luminance change | smallest area | "
          "smallest colour-blind distance | median edge density within 80 pt | score |")
    print("|---:|---|---:|---:|---:|---:|---:|---:|")
    for lv, (area, lum, small, cb, busy, sc) in figures(found).items():
        names = ", ".join(sorted({k for k, _t in kinds.get(lv, [])}))
        print(f"| {lv} | {names} | {area:g} | {lum:.1f} | {small} | {cb:.0f} | {busy:.3f} | {sc:.2f} |")
    points = {lv: [d.point for d in ds] for lv, ds in found.items()}
    for fault in (fairness_faults(found) + curve_faults(found) + place_faults(points)
                  + colour_blind_faults(found) + difficulty_faults(found)
                  + surroundings_faults(found) + kind_faults(kinds)):
        print("fault:", fault)


if __name__ == "__main__":
    main()
