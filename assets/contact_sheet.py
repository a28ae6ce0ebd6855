#!/usr/bin/python3
"""Draws docs/contact-sheet.png: every picture of the pack with its file name, for review.

The twenty levels come first, one row each (picture, six main objects, other objects, thumbnail),
then every other picture in Resources/ in name order. Transparent parts show on a checkerboard.

Usage: contact_sheet.py [--res DIR] [--out FILE]
"""

import argparse
import re
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

ROOT = Path(__file__).resolve().parent.parent
CELL = 128          # thumbnail box, pixels
LABEL_H = 42        # two lines of file name and the pixel size
PAD = 8
COLUMNS = 12
BG = (38, 36, 52)
INK = (236, 232, 245)
DIM = (160, 154, 180)
FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"
BOLD_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"


def _font(path, size):
    try:
        return ImageFont.truetype(path, size)
    except OSError:
        return ImageFont.load_default()


def _checker(w, h, step=8):
    im = Image.new("RGB", (w, h), (200, 200, 206))
    d = ImageDraw.Draw(im)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, step * 2):
            d.rectangle((x, y, x + step - 1, y + step - 1), fill=(232, 232, 238))
    return im


def _wrap(name, font, width):
    """File name on at most two lines, cut with an ellipsis if it is longer still."""
    lines, cur = [], ""
    for ch in name:
        if font.getlength(cur + ch) > width:
            # break after the last separator when there is one, so words stay whole
            cut = max(cur.rfind("_"), cur.rfind(" "), cur.rfind("."))
            if cut > 0:
                lines.append(cur[:cut + 1])
                cur = cur[cut + 1:] + ch
            else:
                lines.append(cur)
                cur = ch
        else:
            cur += ch
    lines.append(cur)
    if len(lines) > 2:
        second = lines[1]
        while font.getlength(second + "…") > width and second:
            second = second[:-1]
        lines = [lines[0], second + "…"]
    return lines


def _tile(path, font, small):
    tile = Image.new("RGB", (CELL, CELL + LABEL_H), BG)
    try:
        with Image.open(path) as src:
            src.load()
            size = src.size
            im = src.convert("RGBA")
    except OSError:
        ImageDraw.Draw(tile).text((4, CELL // 2), "does not decode", font=font, fill=(255, 120, 120))
        return tile
    scale = min(CELL / im.width, CELL / im.height, 1.0 if max(im.size) <= CELL else 10.0)
    tw, th = max(1, round(im.width * scale)), max(1, round(im.height * scale))
    im = im.resize((tw, th), Image.LANCZOS)
    back = _checker(tw, th).convert("RGBA")
    back.alpha_composite(im)
    tile.paste(back.convert("RGB"), ((CELL - tw) // 2, (CELL - th) // 2))
    d = ImageDraw.Draw(tile)
    for k, ln in enumerate(_wrap(path.name, font, CELL)):
        d.text((0, CELL + 2 + k * 12), ln, font=font, fill=INK)
    d.text((0, CELL + 27), f"{size[0]} x {size[1]}", font=small, fill=DIM)
    return tile


def _level_rows(res):
    rows = []
    for level in range(1, 21):
        names = [f"PlayArea{level}_BG.png"]
        names += sorted((p.name for p in res.glob(f"View{level}_MainObject*.png")), key=_natural)
        names += sorted((p.name for p in res.glob(f"View{level}_OtherObject*.png")), key=_natural)
        names.append(f"Level_{level}.png")
        rows.append([res / n for n in names if (res / n).exists()])
    return [r for r in rows if r]


def _natural(name):
    return [int(t) if t.isdigit() else t.lower() for t in re.split(r"(\d+)", name)]


def build(res, out):
    font, small = _font(FONT_PATH, 11), _font(FONT_PATH, 9)
    head = _font(BOLD_PATH, 18)
    level_rows = _level_rows(res)
    used = {p.name for row in level_rows for p in row}
    rest = sorted((p for p in res.glob("*.png") if p.name not in used), key=lambda p: _natural(p.name))
    rest += sorted((p for p in res.glob("*/*.png")), key=lambda p: _natural(str(p.relative_to(res))))
    rest_rows = [rest[i:i + COLUMNS] for i in range(0, len(rest), COLUMNS)]

    step_x, step_y = CELL + PAD, CELL + LABEL_H + PAD
    width = PAD + COLUMNS * step_x
    height = PAD + 36 + len(level_rows) * step_y + (36 + len(rest_rows) * step_y if rest_rows else 0) + PAD
    sheet = Image.new("RGB", (width, height), BG)
    d = ImageDraw.Draw(sheet)
    y = PAD
    d.text((PAD, y + 6), f"Levels: pictures, main objects (differences), other objects, thumbnails - {len(used)} files",
           font=head, fill=INK)
    y += 36
    for row in level_rows:
        for k, p in enumerate(row[:COLUMNS]):
            sheet.paste(_tile(p, font, small), (PAD + k * step_x, y))
        y += step_y
    if rest_rows:
        d.text((PAD, y + 6), f"Interface pictures - {len(rest)} files", font=head, fill=INK)
        y += 36
        for row in rest_rows:
            for k, p in enumerate(row):
                sheet.paste(_tile(p, font, small), (PAD + k * step_x, y))
            y += step_y
    out.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(out, optimize=True)
    return len(used) + len(rest)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--res", default=str(ROOT / "Resources"))
    ap.add_argument("--out", default=str(ROOT / "docs" / "contact-sheet.png"))
    a = ap.parse_args()
    n = build(Path(a.res), Path(a.out))
    print(f"contact sheet: {n} pictures -> {a.out}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
