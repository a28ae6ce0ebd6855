"""Composes a level's two views from the built files and the level data, as the game places them."""

import plistlib
from pathlib import Path

from PIL import Image

import layout


def _objects(res, level):
    """[(file, (x, y), z, kind)] of the left view in the game's adding order."""
    with open(Path(res) / "AllObjectPosition.plist", "rb") as f:
        left = plistlib.load(f)[f"Level{level}"]["Left"]
    out = []
    for kind, key in (("main", "MainObject"), ("other", "OtherObject")):
        i = 1
        while f"Object{i}" in left[key]:
            o = left[key][f"Object{i}"]
            name = f"View{level}_{key}{i}.png"
            out.append((name, (float(o["PositionX"]), float(o["PositionY"])), int(o["ZOrder"]), kind))
            i += 1
    return out


def _paste(view, res, name, pos):
    sprite = Image.open(Path(res) / name).convert("RGBA")
    px, py = layout.to_picture(*pos)
    view.alpha_composite(sprite, (round(px - sprite.width / 2), round(py - sprite.height / 2)))


def views(res, level):
    """(left, right) RGB pictures of the level with their objects, 460 x 530 each."""
    bg = Image.open(Path(res) / f"PlayArea{level}_BG.png").convert("RGBA")
    left, right = bg.copy(), bg.copy()
    # Equal drawing orders keep the adding order: main objects first, then the others.
    for name, pos, _z, kind in sorted(_objects(res, level), key=lambda o: o[2]):
        _paste(left, res, name, pos)
        if kind == "other":
            _paste(right, res, name, pos)
    return left.convert("RGB"), right.convert("RGB")
