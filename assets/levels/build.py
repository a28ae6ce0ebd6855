#!/usr/bin/python3
"""Builds the level part of the resource pack into Resources/.

Writes the four level data plists, then for each of the twenty levels its picture
"PlayArea%d_BG.png", six main objects "View%d_MainObject%d.png", four other objects
"View%d_OtherObject%d.png" and the level selection thumbnail "Level_%d.png", and finally the two
review previews docs/level-preview-left.png and docs/level-preview-right.png.

Usage: build.py [--out DIR] [--docs DIR] [--levels 1,2,...] [--jobs N]
"""

import argparse
import json
import os
import sys
import time
from multiprocessing import Pool
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import changes  # noqa: E402
import compose  # noqa: E402
import layout  # noqa: E402
import leveldata  # noqa: E402
import pngout  # noqa: E402
import thumbs  # noqa: E402
from svg import Canvas  # noqa: E402

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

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


# Around the pixels a change alters, the main object keeps this many pixels more, fully opaque:
# they equal the picture, so they change nothing, and they hold the alteration's soft edge.
CHANGE_MARGIN = 2


def _grow(mask, n):
    out = mask.copy()
    for _ in range(n):
        grown = out.copy()
        grown[1:, :] |= out[:-1, :]
        grown[:-1, :] |= out[1:, :]
        grown[:, 1:] |= out[:, :-1]
        grown[:, :-1] |= out[:, 1:]
        out = grown
    return out


def build_changes(level, mod, out):
    """A level whose differences are Changes (changes.py): the picture with every right state,
    and each main object cut from the picture drawn with that difference's left state. Returns
    the offsets leveldata needs: each difference point from its main object's centre."""
    def picture(changed):
        c = Canvas(layout.PICTURE_W, layout.PICTURE_H)
        mod.background(c)
        for i, (ch, s) in enumerate(zip(mod.CHANGES, mod.MAIN_SPOTS)):
            side = ch.left if i == changed else ch.right
            c.add(changes.placed(ch._replace(left=side, right=side), *layout.to_picture(s.x, s.y)).left(c))
        return c.render().convert("RGB")

    right = picture(None)
    pngout.save(right, out / f"PlayArea{level}_BG.png", palette=False)
    base = np.asarray(right, dtype=np.int16)
    offsets = []
    for i, s in enumerate(mod.MAIN_SPOTS):
        left = np.asarray(picture(i), dtype=np.uint8)
        changed = (np.abs(left.astype(np.int16) - base) > 0).any(axis=2)
        if not changed.any():
            raise SystemExit(f"level {level} difference {i + 1}: both views look the same")
        keep = _grow(changed, CHANGE_MARGIN)
        rows, cols = np.nonzero(keep)
        y0, y1, x0, x1 = rows.min(), rows.max() + 1, cols.min(), cols.max() + 1
        rgba = np.zeros((y1 - y0, x1 - x0, 4), dtype=np.uint8)
        rgba[..., :3] = left[y0:y1, x0:x1]
        rgba[..., 3] = np.where(keep[y0:y1, x0:x1], 255, 0)
        # Full colour: a palette would move the kept pixels off the picture's own colours.
        pngout.save(Image.fromarray(rgba, "RGBA"), out / f"View{level}_MainObject{i + 1}.png",
                    palette=False)
        cx = layout.LEFT_BOX[0] + (x0 + x1) / 2
        cy = layout.LEFT_BOX[3] - (y0 + y1) / 2
        offsets.append((s.x - cx, s.y - cy))
    return offsets


def build_level(args):
    """Renders one level's pictures into out_dir; returns (level, theme, seconds, offsets): the
    offset of each main object's drawing from its sprite's centre (see leveldata)."""
    level, out_dir = args
    start = time.monotonic()
    mod = layout.scene(level)
    if hasattr(mod, "CHANGES"):
        out = Path(out_dir)
        offsets = build_changes(level, mod, out)
        for j, (fn, s) in enumerate(zip(mod.OTHERS, mod.OTHER_SPOTS), start=1):
            pngout.save(draw(fn, s.w, s.h, s.view), out / f"View{level}_OtherObject{j}.png", palette=True)
        return level, mod.THEME, time.monotonic() - start, offsets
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


KINDS_FILE = HERE / "differences.json"


def write_kinds(levels):
    """The pipeline's record of every difference's kind and the kind of thing it happens to,
    for the pack tests (the game's level files have no place for it)."""
    data = json.loads(KINDS_FILE.read_text()) if KINDS_FILE.exists() else {}
    for level in levels:
        mod = layout.scene(level)
        if hasattr(mod, "CHANGES"):
            found = [(ch.kind, ch.thing) for ch in mod.CHANGES]
        else:  # whole objects drawn in the left view only
            found = [("missing", fn.__name__.replace("_", " ")) for fn in mod.MAINS]
        data[f"Level{level}"] = [{"kind": k, "thing": t} for k, t in found]
    ordered = {f"Level{lv}": data[f"Level{lv}"] for lv in range(1, layout.LEVEL_COUNT + 1)
               if f"Level{lv}" in data}
    KINDS_FILE.write_text(json.dumps(ordered, indent=1) + "\n")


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
        write_kinds(levels)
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
