#!/usr/bin/python3
"""Level part of the resource pack: the pictures and level data of the twenty levels.

Usage: test_levels.py RESOURCES_DIR

Checks what the play scene needs from the pack: every level picture exists and decodes, the level
data parse and are read the way the game reads them (each level its own entries), every object and difference lies inside the
left picture, the difference markers (with the stretched ones of levels 5 and 16) never touch,
every main object can be tapped wherever it is drawn, and every picture keeps to its size budget.
"""

import io
import plistlib
import sys
import unittest
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent))
import levelpack  # noqa: E402

RES = Path(sys.argv.pop(1) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "Resources")

LEVELS = range(1, 21)
LEFT_CENTRE, RIGHT_CENTRE = (241.0, 381.0), (781.0, 381.0)
VIEW_GAP = 540.0
# The game stretches the two markers of one difference in two levels: {level: {difference: (fx, fy)}}.
MARKER_SHAPES = {5: {5: (1.0, 1.3)}, 16: {2: (3.5, 1.0)}}
WRONG_TAP_Z, MARKER_Z = 15, 30
LEVEL1_RIGHT_BONUS = 10   # level 1 adds this to the right view's objects
POWERS = 6                # the HUD has six power buttons
# Budgets, bytes. The whole level part must stay well inside the pack's 30 MB.
BUDGET = {"PlayArea": 600_000, "View": 150_000, "Level_": 200_000}
LEVEL_PART_BUDGET = 18_000_000


def load_plist(name):
    with open(RES / name, "rb") as f:
        return plistlib.load(f)


count, point = levelpack.count, levelpack.point


def box(centre, size):
    (x, y), (w, h) = centre, size
    return (x - w / 2, y - h / 2, x + w / 2, y + h / 2)


def inside(inner, outer):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


def touch(a, b):
    """Boxes that overlap or only touch: the game's hit test counts both."""
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def picture_size(name, default):
    p = RES / name
    if not p.exists():
        return default
    with Image.open(p) as im:
        return im.size


PACK = levelpack.Pack(RES)


class LevelData(unittest.TestCase):
    """The four plists, read as the level configuration reads them, for every level."""

    def test_files_parse_with_the_entries_the_game_requires(self):
        for level in LEVELS:
            with self.subTest(level=level):
                objects = PACK.entry("AllObjectPosition.plist", level)
                for view in ("Left", "Right"):
                    for kind in ("MainObject", "OtherObject"):
                        self.assertIsInstance(objects[view][kind], dict, f"{view} {kind}")
                self.assertIsInstance(PACK.entry("AnimatedObject.plist", level), dict)
                left = objects["Left"]
                self.assertEqual(count(left["MainObject"]), 6, "six differences: the counter label always says /6")
                self.assertGreater(count(left["OtherObject"]), 0)
                # No stray numbers after a gap: the game would silently ignore them.
                for kind in ("MainObject", "OtherObject"):
                    self.assertEqual(len(left[kind]), count(left[kind]), kind)

    def test_every_object_has_a_position_and_a_drawing_order(self):
        for level in LEVELS:
            left = PACK.entry("AllObjectPosition.plist", level)["Left"]
            for kind in ("MainObject", "OtherObject"):
                for i in range(1, count(left[kind]) + 1):
                    with self.subTest(level=level, kind=kind, object=i):
                        entry = left[kind][f"Object{i}"]
                        point(entry)
                        z = int(str(entry["ZOrder"]))
                        # Level 1 lifts the right view's objects by 10: they must still stay under
                        # the wrong-tap mark and the markers.
                        self.assertGreaterEqual(z, 0)
                        self.assertLess(z + LEVEL1_RIGHT_BONUS, WRONG_TAP_Z)

    def test_a_difference_point_for_each_left_main_object(self):
        for level in LEVELS:
            diffs = PACK.entry("DifferencePoint.plist", level)
            for i in range(1, count(PACK.entry("AllObjectPosition.plist", level)["Left"]["MainObject"]) + 1):
                with self.subTest(level=level, difference=i):
                    self.assertIn(f"DifferencePoint{i}", diffs)
                    point(diffs[f"DifferencePoint{i}"])

    def test_six_powers_with_starting_amounts(self):
        powers = load_plist("Config.plist")["Default_Power_Details"]
        self.assertEqual(len(powers), POWERS)
        for n in range(1, POWERS + 1):
            with self.subTest(power=n):
                amount = powers[f"Power{n}"]
                self.assertIsInstance(amount, int)
                self.assertGreaterEqual(amount, 0)


class LevelPictures(unittest.TestCase):
    """Each level's files against the level data."""

    @classmethod
    def setUpClass(cls):
        cls.mains, cls.others, cls.diffs = {}, {}, {}
        for level in LEVELS:
            cls.mains[level] = [o[:2] for o in levelpack.objects(PACK, level, "MainObject")]
            cls.others[level] = [o[:2] for o in levelpack.objects(PACK, level, "OtherObject")]
            cls.diffs[level] = levelpack.differences(PACK, level)
        cls.marker = picture_size("Diffence_Round.png", (90, 90))
        cls.probe = picture_size("TouchHiddenPoint.png", (10, 10))

    def open_png(self, name):
        p = RES / name
        self.assertTrue(p.exists(), f"missing {name}")
        data = p.read_bytes()
        self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n", f"{name} is not a PNG")
        im = Image.open(io.BytesIO(data))
        im.load()
        return im, len(data)

    def level_files(self, level):
        names = [f"PlayArea{level}_BG.png", f"Level_{level}.png"]
        names += [f"View{level}_MainObject{i}.png" for i in range(1, len(self.mains[level]) + 1)]
        names += [f"View{level}_OtherObject{j}.png" for j in range(1, len(self.others[level]) + 1)]
        return names

    def picture_box(self, level, centre):
        w, h = picture_size(f"PlayArea{level}_BG.png", (0, 0))
        return box(centre, (w, h))

    def marker_boxes(self, level):
        """Every marker's box in the play layer: left ones, then right ones (the game's slots)."""
        out = []
        for dx in (0.0, VIEW_GAP):
            for i, (x, y) in enumerate(self.diffs[level], start=1):
                fx, fy = MARKER_SHAPES.get(level, {}).get(i, (1.0, 1.0))
                out.append((i, dx, box((x + dx, y), (self.marker[0] * fx, self.marker[1] * fy))))
        return out

    def test_every_level_file_exists_decodes_and_keeps_to_its_budget(self):
        total = 0
        for level in LEVELS:
            for name in self.level_files(level):
                with self.subTest(file=name):
                    im, size = self.open_png(name)
                    total += size
                    budget = next(b for prefix, b in BUDGET.items() if name.startswith(prefix))
                    self.assertLessEqual(size, budget, f"{name}: {size} bytes")
                    self.assertGreater(im.width * im.height, 0)
        self.assertLessEqual(total, LEVEL_PART_BUDGET)

    def test_both_views_show_the_same_size_of_picture_without_overlapping(self):
        sizes = {picture_size(f"PlayArea{level}_BG.png", None) for level in LEVELS}
        self.assertEqual(len(sizes), 1, f"level pictures differ in size: {sizes}")
        w, _h = sizes.pop()
        self.assertLess(LEFT_CENTRE[0] + w / 2, RIGHT_CENTRE[0] - w / 2, "views overlap")
        self.assertTrue(inside(self.picture_box(1, RIGHT_CENTRE), (0, 0, 1024, 768)), "right view off the screen")

    def test_objects_and_markers_stay_inside_their_picture(self):
        for level in LEVELS:
            left = self.picture_box(level, LEFT_CENTRE)
            right = self.picture_box(level, RIGHT_CENTRE)
            for kind, places in (("MainObject", self.mains[level]), ("OtherObject", self.others[level])):
                for i, centre in enumerate(places, start=1):
                    name = f"View{level}_{kind}{i}.png"
                    with self.subTest(file=name):
                        sprite = box(centre, picture_size(name, (0, 0)))
                        self.assertTrue(inside(sprite, left), f"{name} at {centre} leaves the left picture")
            for i, dx, marker in self.marker_boxes(level):
                with self.subTest(level=level, difference=i, view="right" if dx else "left"):
                    self.assertTrue(inside(marker, right if dx else left), f"marker {marker}")

    def test_no_two_markers_touch(self):
        for level in LEVELS:
            markers = self.marker_boxes(level)
            for a in range(len(markers)):
                for b in range(a + 1, len(markers)):
                    with self.subTest(level=level, a=markers[a][:2], b=markers[b][:2]):
                        self.assertFalse(touch(markers[a][2], markers[b][2]))

    def test_a_tap_anywhere_on_a_main_object_finds_it(self):
        # The probe counts when its box touches the marker's, so the drawn part of each main
        # object must lie within the marker grown by half the probe; and the difference point
        # must sit on the object the player sees.
        for level in LEVELS:
            for i, (centre, diff) in enumerate(zip(self.mains[level], self.diffs[level]), start=1):
                name = f"View{level}_MainObject{i}.png"
                with self.subTest(file=name):
                    with Image.open(RES / name) as im:
                        alpha = im.convert("RGBA").getchannel("A")
                        opaque = alpha.point(lambda a: 255 if a > 96 else 0).getbbox()
                        self.assertIsNotNone(opaque, f"{name} is empty")
                        drawn = sum(1 for a in alpha.getdata() if a > 96)
                        self.assertGreater(drawn, 0.12 * im.width * im.height, f"{name} is too faint to find")
                        x0 = centre[0] - im.width / 2
                        y1 = centre[1] + im.height / 2  # y grows upwards on screen, downwards in the file
                        shown = (x0 + opaque[0], y1 - opaque[3], x0 + opaque[2], y1 - opaque[1])
                    fx, fy = MARKER_SHAPES.get(level, {}).get(i, (1.0, 1.0))
                    reach = box(diff, (self.marker[0] * fx + self.probe[0], self.marker[1] * fy + self.probe[1]))
                    self.assertTrue(inside(shown, reach), f"drawn part {shown} reaches beyond the hit area {reach}")
                    self.assertTrue(inside((diff[0], diff[1], diff[0], diff[1]), shown),
                                    f"difference point {diff} is not on the object {shown}")

    def test_level_selection_thumbnails_share_one_size(self):
        sizes = {picture_size(f"Level_{level}.png", None) for level in LEVELS}
        self.assertEqual(len(sizes), 1, f"thumbnails differ in size: {sizes}")
        w, h = sizes.pop()
        # Slots are 411 points apart and the layer is squeezed to 0.8 across; 260 apart vertically.
        self.assertLess(w * 0.8, 411 * 0.8)
        self.assertLess(h, 260)


if __name__ == "__main__":
    unittest.main(verbosity=1)
