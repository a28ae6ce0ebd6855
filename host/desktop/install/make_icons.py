#!/usr/bin/env python3
"""Draws the program's icon from the pack's art: the first level's picture, cut square with
rounded corners, and the red ring the game puts around a found difference.

Usage: make_icons.py RESOURCES OUT SIZE... -> OUT/hicolor/SIZExSIZE/apps/spotdiff.png
"""
import os
import sys

from PIL import Image, ImageDraw


def icon(resources, size):
    picture = Image.open(os.path.join(resources, "PlayArea1_BG.png")).convert("RGBA")
    side = min(picture.size)
    left = (picture.width - side) // 2
    top = (picture.height - side) // 2
    art = picture.crop((left, top, left + side, top + side)).resize((size, size), Image.LANCZOS)
    ring = Image.open(os.path.join(resources, "Diffence_Round.png")).convert("RGBA")
    ring_side = round(size * 0.5)
    ring = ring.resize((ring_side, ring_side), Image.LANCZOS)
    art.alpha_composite(ring, (round(size * 0.42), round(size * 0.40)))
    corners = Image.new("L", (size, size), 0)
    ImageDraw.Draw(corners).rounded_rectangle((0, 0, size - 1, size - 1), radius=size // 6,
                                              fill=255)
    art.putalpha(corners)
    return art


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    resources, out = sys.argv[1], sys.argv[2]
    for size in (int(s) for s in sys.argv[3:]):
        folder = os.path.join(out, "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        icon(resources, size).save(os.path.join(folder, "spotdiff.png"), optimize=True)


if __name__ == "__main__":
    main()
