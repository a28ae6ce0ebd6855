#!/usr/bin/python3
"""Builds the level part of the resource pack into Resources/.

Writes the four level data plists, then for each of the twenty levels its picture
"PlayArea%d_BG.png", six main objects "View%d_MainObject%d.png", four other objects
"View%d_OtherObject%d.png" and the level selection thumbnail "Level_%d.png", and finally the two
review previews docs/level-preview-left.png and docs/level-preview-right.png.

Usage: build.py [--out DIR] [--docs DIR] [--levels 1,2,...] [--jobs N]
"""

import argparse
import importlib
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


def scene(level):
    return importlib.import_module(f"scenes.level{level:02d}")


def draw(fn, w, h):
    c = Canvas(w, h)
    fn(c)
    return c.render()


def build_level(args):
    """Renders one level into out_dir; returns (level, theme, seconds)."""
    level, out_dir = args
    start = time.monotonic()
    mod = scene(level)
    if len(mod.MAINS) != len(layout.DIFFERENCES) or len(mod.OTHERS) != len(layout.OTHERS):
        raise SystemExit(f"level {level}: needs {len(layout.DIFFERENCES)} main and "
                         f"{len(layout.OTHERS)} other objects")
    out = Path(out_dir)
    bg = draw(mod.background, layout.PICTURE_W, layout.PICTURE_H).convert("RGB")
    # Pictures keep full colour: their soft gradients band at 256 colours, and the budget allows it.
    pngout.save(bg, out / f"PlayArea{level}_BG.png", palette=False)
    for i, fn in enumerate(mod.MAINS, start=1):
        w, h = layout.main_size(level, i)
        pngout.save(draw(fn, w, h), out / f"View{level}_MainObject{i}.png", palette=True)
    for j, (fn, (_pos, (w, h))) in enumerate(zip(mod.OTHERS, layout.OTHERS), start=1):
        pngout.save(draw(fn, w, h), out / f"View{level}_OtherObject{j}.png", palette=True)
    # The thumbnail shows the level as the player meets it: the left view with its objects.
    left, _right = compose.views(out, level)
    pngout.save(thumbs.thumbnail(left, level), out / f"Level_{level}.png", palette=False)
    return level, mod.THEME, time.monotonic() - start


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
    leveldata.write(out)
    print("levels: wrote Config.plist, AllObjectPosition.plist, DifferencePoint.plist, "
          "AnimatedObject.plist", flush=True)
    with Pool(a.jobs) as pool:
        for done, (level, theme, secs) in enumerate(
                pool.imap(build_level, [(lv, str(out)) for lv in levels]), start=1):
            print(f"levels: [{done:2d}/{len(levels)}] level {level:2d} {theme:<18} {secs:5.1f} s",
                  flush=True)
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
