#!/usr/bin/python3
"""Developer aid: side-by-side review picture of built levels with the marker boxes outlined.

Usage: review.py LEVEL [LEVEL ...]  (writes assets/.cache/review-LEVEL.png)
"""

import sys
from pathlib import Path

from PIL import Image, ImageDraw

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import compose  # noqa: E402
import layout  # noqa: E402

RES = HERE.parent.parent / "Resources"
CACHE = HERE.parent / ".cache"


def review(level, boxes=True):
    left, right = compose.views(RES, level)
    out = Image.new("RGB", (460 * 2 + 20, 530), (40, 40, 60))
    out.paste(left, (0, 0))
    out.paste(right, (480, 0))
    if boxes:
        d = ImageDraw.Draw(out)
        for i, (x, y) in enumerate(layout.DIFFERENCES, start=1):
            fx, fy = layout.MARKER_SHAPES.get(level, {}).get(i, (1, 1))
            w, h = layout.MARKER_SIZE[0] * fx, layout.MARKER_SIZE[1] * fy
            px, py = layout.to_picture(x, y)
            for ox in (0, 480):
                d.rectangle((px - w / 2 + ox, py - h / 2, px + w / 2 + ox, py + h / 2), outline=(255, 0, 0))
    return out


if __name__ == "__main__":
    CACHE.mkdir(exist_ok=True)
    for arg in sys.argv[1:]:
        lv = int(arg)
        review(lv).save(CACHE / f"review-{lv}.png")
        review(lv, boxes=False).save(CACHE / f"plain-{lv}.png")
