#!/usr/bin/python3
"""Developer aid: both views of built levels side by side, for checking scenes by eye.

Usage: review.py LEVEL [LEVEL ...]     writes assets/.cache/review-LEVEL.png (marker boxes outlined)
                                        and assets/.cache/plain-LEVEL.png
       review.py --sheet FILE [--boxes] every level's left and right view on one sheet
"""

import argparse
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import compose  # noqa: E402
import layout  # noqa: E402

RES = HERE.parent.parent / "Resources"
CACHE = HERE.parent / ".cache"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"


def review(level, boxes=True):
    left, right = compose.views(RES, level)
    out = Image.new("RGB", (460 * 2 + 20, 530), (40, 40, 60))
    out.paste(left, (0, 0))
    out.paste(right, (480, 0))
    if boxes:
        d = ImageDraw.Draw(out)
        for i, s in enumerate(layout.mains(level), start=1):
            fx, fy = layout.MARKER_SHAPES.get(level, {}).get(i, (1, 1))
            w, h = layout.MARKER_SIZE[0] * fx, layout.MARKER_SIZE[1] * fy
            px, py = layout.to_picture(s.x, s.y)
            for ox in (0, 480):
                d.rectangle((px - w / 2 + ox, py - h / 2, px + w / 2 + ox, py + h / 2), outline=(255, 0, 0))
    return out


def sheet(path, boxes, scale=0.5, columns=2):
    """Every level as a pair of views (left, right), `columns` pairs to a row, with its number."""
    font = ImageFont.truetype(FONT, 18)
    tile_w, tile_h = round(940 * scale), round(530 * scale) + 26
    rows = (layout.LEVEL_COUNT + columns - 1) // columns
    out = Image.new("RGB", (columns * (tile_w + 16) + 16, rows * (tile_h + 12) + 12), (30, 28, 42))
    d = ImageDraw.Draw(out)
    for level in range(1, layout.LEVEL_COUNT + 1):
        pair = review(level, boxes).resize((tile_w, tile_h - 26), Image.LANCZOS)
        c, r = (level - 1) % columns, (level - 1) // columns
        x, y = 16 + c * (tile_w + 16), 12 + r * (tile_h + 12)
        d.text((x, y), f"Level {level}: {layout.scene(level).THEME}", font=font, fill=(236, 232, 245))
        out.paste(pair, (x, y + 26))
    out.save(path)


if __name__ == "__main__":
    ap = argparse.ArgumentParser()
    ap.add_argument("levels", nargs="*", type=int)
    ap.add_argument("--sheet")
    ap.add_argument("--boxes", action="store_true")
    a = ap.parse_args()
    if a.sheet:
        sheet(a.sheet, a.boxes)
    CACHE.mkdir(exist_ok=True)
    for lv in a.levels:
        review(lv).save(CACHE / f"review-{lv}.png")
        review(lv, boxes=False).save(CACHE / f"plain-{lv}.png")
