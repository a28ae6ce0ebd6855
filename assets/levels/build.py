#!/usr/bin/python3
"""Builds the level part of the resource pack into Resources/.

Writes the four level data plists, then for each of the twenty levels its picture
"PlayArea%d_BG.png", six main objects "View%d_MainObject%d.png", four other objects
"View%d_OtherObject%d.png" and the level selection thumbnail "Level_%d.png", and finally the two
review previews docs/level-preview-left.png and docs/level-preview-right.png.

Usage: build.py [--out DIR] [--docs DIR] [--levels 1,2,...] [--jobs N]
"""

import argparse
import os
import sys
import time
from multiprocessing import Pool
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import compose  # noqa: E402
import layout  # noqa: E402
import leveldata  # noqa: E402
import pngout  # noqa: E402
import thumbs  # noqa: E402
from svg import Canvas  # noqa: E402

ROOT = HERE.parent.parent
PREVIEW_LEVEL = 1


def draw(fn, w, h, view=None):
    c = Canvas(w, h, view)
    fn(c)
    return c.render()


def centre_offset(sprite):
    """Where the drawn part of a sprite centres, from the sprite's centre, in design points (y up):
    the alpha-weighted mean of its pixels, whole points."""
    alpha = sprite.getchannel("A")
    total = sx = sy = 0
    w, h = sprite.size
    for i, a in enumerate(alpha.getdata()):
        if a:
            total += a
            sx += a * (i % w)
            sy += a * (i // w)
    if not total:
        return 0, 0
    return round(sx / total + 0.5 - w / 2), -round(sy / total + 0.5 - h / 2)


def build_level(args):
    """Renders one level's pictures into out_dir; returns (level, theme, seconds, offsets): the
    offset of each main object's drawing from its sprite's centre (see leveldata)."""
    level, out_dir = args
    start = time.monotonic()
    mod = layout.scene(level)
    if len(mod.MAINS) != len(mod.MAIN_SPOTS) or len(mod.OTHERS) != len(mod.OTHER_SPOTS):
        raise SystemExit(f"level {level}: a spot for each main and other object")
    if len(mod.MAINS) != len(layout.MAIN_Z) or len(mod.OTHERS) > len(layout.OTHER_Z):
        raise SystemExit(f"level {level}: needs {len(layout.MAIN_Z)} main and at most "
                         f"{len(layout.OTHER_Z)} other objects")
    out = Path(out_dir)
    bg = draw(mod.background, layout.PICTURE_W, layout.PICTURE_H).convert("RGB")
    # Pictures keep full colour: their soft gradients band at 256 colours, and the budget allows it.
    pngout.save(bg, out / f"PlayArea{level}_BG.png", palette=False)
    offsets = []
    for i, (fn, s) in enumerate(zip(mod.MAINS, mod.MAIN_SPOTS), start=1):
        sprite = draw(fn, s.w, s.h, s.view)
        # A whole object stands on its own: its sprite moves so that what is drawn centres on the
        # difference point. A detail belongs to something in the picture and stays where drawn.
        offsets.append(centre_offset(sprite) if getattr(mod, "CENTRE_ON_DRAWING", False) else (0, 0))
        pngout.save(sprite, out / f"View{level}_MainObject{i}.png", palette=True)
    for j, (fn, s) in enumerate(zip(mod.OTHERS, mod.OTHER_SPOTS), start=1):
        pngout.save(draw(fn, s.w, s.h, s.view), out / f"View{level}_OtherObject{j}.png", palette=True)
    return level, mod.THEME, time.monotonic() - start, offsets


def build_thumbnail(args):
    # The thumbnail shows the level as the player meets it: the left view with its objects.
    level, out_dir = args
    left, _right = compose.views(out_dir, level)
    pngout.save(thumbs.thumbnail(left, level), Path(out_dir) / f"Level_{level}.png", palette=False)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=str(ROOT / "Resources"))
    ap.add_argument("--docs", default=str(ROOT / "docs"))
    ap.add_argument("--levels", default="")
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    a = ap.parse_args()
    out = Path(a.out)
    out.mkdir(parents=True, exist_ok=True)
    levels = ([int(x) for x in a.levels.split(",")] if a.levels
              else list(range(1, layout.LEVEL_COUNT + 1)))

    start = time.monotonic()
    offsets = {}
    with Pool(a.jobs) as pool:
        for done, (level, theme, secs, offs) in enumerate(
                pool.imap(build_level, [(lv, str(out)) for lv in levels]), start=1):
            offsets[level] = offs
            print(f"levels: [{done:2d}/{len(levels)}] level {level:2d} {theme:<18} {secs:5.1f} s",
                  flush=True)
        leveldata.write(out, offsets)
        print("levels: wrote Config.plist, AllObjectPosition.plist, DifferencePoint.plist, "
              "AnimatedObject.plist", flush=True)
        pool.map(build_thumbnail, [(lv, str(out)) for lv in levels])
        print("levels: wrote the thumbnails Level_%d.png", flush=True)
    if PREVIEW_LEVEL in levels:
        docs = Path(a.docs)
        docs.mkdir(parents=True, exist_ok=True)
        left, right = compose.views(out, PREVIEW_LEVEL)
        pngout.save(left, docs / "level-preview-left.png", palette=False)
        pngout.save(right, docs / "level-preview-right.png", palette=False)
        print("levels: wrote docs/level-preview-left.png, docs/level-preview-right.png", flush=True)
    print(f"levels: done in {time.monotonic() - start:.1f} s", flush=True)


if __name__ == "__main__":
    main()
