#!/usr/bin/python3
"""What a player meets in each level's differences, measured from the composed views.

Usage: test_differences.py RESOURCES_DIR

Every level's left and right view is composed from the pack as the play scene draws them, and
each difference is measured from the pixels that change between the two: it must be big enough
and bright enough to find at phone size (luminance, so hue alone never carries it), its marker
must sit on it and cover it, the later levels must hide smaller and subtler differences than the
first ones, and the places must not repeat from level to level. The same checks run on broken
copies of the pack to show they catch what they are for.
"""

import copy
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import levelpack as lp  # noqa: E402

RES = Path(sys.argv.pop(1) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "Resources")


def points_of(found):
    return {lv: [d.point for d in ds] for lv, ds in found.items()}


class Differences(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pack = lp.Pack(RES)
        cls.found = lp.measure_all(cls.pack)

    def test_the_pack_gives_each_level_its_own_layout(self):
        self.assertTrue(self.pack.per_level(), "Config.plist: PerLevelLayout")
        for level in lp.LEVELS:
            for name in ("AllObjectPosition.plist", "DifferencePoint.plist", "AnimatedObject.plist"):
                with self.subTest(level=level, file=name):
                    self.assertIn(f"Level{level}", self.pack.plist(name))

    def test_every_difference_is_fair_and_its_marker_covers_it(self):
        self.assertEqual(lp.fairness_faults(self.found), [])

    def test_later_levels_hide_smaller_and_subtler_differences(self):
        self.assertEqual(lp.curve_faults(self.found), [])

    def test_places_spread_and_do_not_repeat_across_levels(self):
        self.assertEqual(lp.place_faults(points_of(self.found)), [])


class BrokenCopies(unittest.TestCase):
    """The checks fail on copies of the pack broken the way a designer might break it."""

    @classmethod
    def setUpClass(cls):
        cls.pack = lp.Pack(RES)

    def copy_with(self, **plists):
        base = {name: copy.deepcopy(self.pack.plist(name)) for name in
                ("Config.plist", "AllObjectPosition.plist", "DifferencePoint.plist")}
        base.update(plists)
        return lp.Pack(RES, plists=base, images=dict(self.pack.images))

    def test_a_marker_moved_off_its_difference(self):
        broken = self.copy_with()
        p = broken.plist("DifferencePoint.plist")["Level7"]["DifferencePoint3"]
        p["PositionX"] = float(p["PositionX"]) + 30
        found = lp.measure_all(broken, [7])
        faults = lp.fairness_faults(found)
        self.assertTrue(any("level 7 difference 3: marker" in f for f in faults), faults)

    def test_a_faint_difference(self):
        # Difference 2 of level 9 drawn at a tenth of its opacity: the right view barely changes.
        broken = self.copy_with()
        name = "View9_MainObject2.png"
        im = broken.image(name).copy()
        im.putalpha(im.getchannel("A").point(lambda a: a // 10))
        broken.images[name] = im
        found = lp.measure_all(broken, [9])
        faults = lp.fairness_faults(found)
        self.assertTrue(any(f.startswith("level 9 difference 2: mean luminance") for f in faults), faults)

    def test_a_level_reusing_another_levels_places(self):
        broken = self.copy_with()
        diffs = broken.plist("DifferencePoint.plist")
        diffs["Level18"] = copy.deepcopy(diffs["Level1"])
        points = {lv: lp.differences(broken, lv) for lv in lp.LEVELS}
        faults = lp.place_faults(points)
        self.assertIn("levels 1 and 18 share 6 places", faults)

    def test_every_level_reading_level_one(self):
        # A pack without "PerLevelLayout": every level reads "Level1", so every place repeats.
        config = copy.deepcopy(self.pack.plist("Config.plist"))
        config.pop("PerLevelLayout", None)
        broken = self.copy_with(**{"Config.plist": config})
        points = {lv: lp.differences(broken, lv) for lv in lp.LEVELS}
        self.assertTrue(any("the place of levels" in f for f in lp.place_faults(points)))

    def test_differences_all_in_one_half(self):
        points = {1: [(60.0 + 32 * i, 560.0 - 80 * i) for i in range(6)]}  # all left of the middle
        self.assertIn("level 1: all differences in one half (left or right)", lp.place_faults(points))

    def test_a_flat_difficulty_curve(self):
        found = lp.measure_all(self.pack, list(lp.EASY))
        flat = {lv: found[(lv - 1) % 4 + 1] for lv in lp.LEVELS}  # every level as hard as 1-4
        faults = lp.curve_faults(flat)
        self.assertEqual(len(faults), 2, faults)


if __name__ == "__main__":
    unittest.main(verbosity=1)
