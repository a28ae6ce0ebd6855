#!/usr/bin/python3
"""How the twenty levels get harder, measured from the composed views and the pipeline's record
of each difference's kind (assets/levels/differences.json).

Usage: test_curve.py RESOURCES_DIR

From level 5 on, each level mixes at least three kinds of difference, and across levels 13-20 no
trick (the same kind of change to the same kind of thing) comes back more than twice. Every
difference stays visible to a player with deuteranopia or protanopia. The pictures get busier
around the differences along the curve, and a difficulty score (levelpack.score) falls from level
to level within each band (1-4, 5-12, 13-20), with every level of 13-20 harder than every level
of 5-12 and level 20 the hardest. The second half runs the checks on broken copies.
"""

import copy
import sys
import unittest
from pathlib import Path

import numpy as np
from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent))
import levelpack as lp  # noqa: E402

RES = Path(sys.argv.pop(1) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "Resources")
KINDS_FILE = RES.resolve().parent / "assets" / "levels" / "differences.json"


class Curve(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.found = lp.measure_all(lp.Pack(RES))
        cls.kinds = lp.read_kinds(KINDS_FILE)

    def test_the_record_names_a_kind_for_every_difference(self):
        for level in lp.LEVELS:
            with self.subTest(level=level):
                self.assertEqual(len(self.kinds.get(level, [])), len(self.found[level]))

    def test_kinds_mix_and_no_trick_repeats_in_the_last_levels(self):
        self.assertEqual(lp.kind_faults(self.kinds), [])

    def test_every_difference_shows_to_a_colour_blind_player(self):
        self.assertEqual(lp.colour_blind_faults(self.found), [])

    def test_surroundings_get_busier_along_the_curve(self):
        self.assertEqual(lp.surroundings_faults(self.found), [])

    def test_the_score_falls_within_each_band_and_level_20_is_the_hardest(self):
        self.assertEqual(lp.difficulty_faults(self.found), [])


class BrokenCopies(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pack = lp.Pack(RES)
        cls.found = lp.measure_all(cls.pack)
        cls.kinds = lp.read_kinds(KINDS_FILE)

    def test_a_level_of_missing_things_only(self):
        kinds = copy.deepcopy(self.kinds)
        kinds[9] = [("missing", thing) for _kind, thing in kinds[9]]
        self.assertIn("level 9: 1 kinds of difference, fewer than 3", lp.kind_faults(kinds))

    def test_a_trick_used_three_times(self):
        kinds = copy.deepcopy(self.kinds)
        for level in (15, 17, 19):
            kinds[level][0] = ("pattern", "window")
        self.assertTrue(any(f.startswith("pattern of a window in levels [15, 17, 19]")
                            for f in lp.kind_faults(kinds)), lp.kind_faults(kinds))

    def test_a_red_for_green_difference(self):
        # Level 12's first difference repainted as the right view's own colours with red and green
        # swapped at the same luminance: plain to most players, all but gone under deuteranopia.
        left, right = lp.views(self.pack, 12)
        (x, y, _z) = lp.objects(self.pack, 12, "MainObject")[0]
        name = "View12_MainObject1.png"
        sprite = np.asarray(self.pack.image(name)).copy()
        h, w = sprite.shape[:2]
        x0 = round(x - lp.LEFT_BOX[0] - w / 2)
        y0 = round(lp.LEFT_BOX[3] - y - h / 2)
        under = right[y0:y0 + h, x0:x0 + w].astype(float)
        swapped = under[..., [1, 0, 2]]
        lum = lp.luminance(under)[..., None]
        swapped = np.clip(swapped * lum / np.maximum(lp.luminance(swapped)[..., None], 1), 0, 255)
        sprite[..., :3] = swapped.astype(np.uint8)
        broken = lp.Pack(RES, images={name: Image.fromarray(sprite, "RGBA")})
        faults = lp.colour_blind_faults(lp.measure_all(broken, [12]))
        self.assertTrue(any(f.startswith("level 12 difference 1: colour distance") for f in faults),
                        faults)

    def test_late_levels_as_plain_as_the_first(self):
        plain = {lv: self.found[(lv - 1) % 4 + 1] if lv >= 13 else self.found[lv] for lv in lp.LEVELS}
        self.assertTrue(any(f.startswith("levels 13-16") for f in lp.surroundings_faults(plain)),
                        lp.surroundings_faults(plain))

    def test_curves_out_of_order(self):
        cases = {
            # levels 13-20 in reverse: each easier than the one before, 13 the hardest
            "reversed": ({lv: self.found[33 - lv] if lv >= 13 else self.found[lv] for lv in lp.LEVELS},
                         ["level 14 (score", "level 13 (score"]),
            # level 20 played as level 5: far too easy for the last level
            "easy last level": ({**self.found, 20: self.found[5]},
                                ["level 20 (score", "easier than level"]),
        }
        for label, (found, expected) in cases.items():
            with self.subTest(label):
                faults = lp.difficulty_faults(found)
                for words in expected:
                    self.assertTrue(any(f.startswith(words) or words in f for f in faults), faults)


if __name__ == "__main__":
    unittest.main(verbosity=1)
