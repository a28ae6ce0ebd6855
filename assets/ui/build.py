#!/usr/bin/python3
"""Builds the interface part of the resource pack into Resources/: fonts, "MultiLanguage.plist",
interface pictures and particle definitions. Level pictures and level data are built by
assets/levels; sounds by assets/audio/build.py.

Usage: assets/ui/build.py [--out DIR] [--only STEP,...]
Deterministic: the same Debian packages give the same bytes.
"""

import argparse
import os
import plistlib
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fonts  # noqa: E402
import strings  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))


def build_text(ctx):
    table = strings.multilanguage_table()
    with open(os.path.join(ctx.out, "MultiLanguage.plist"), "wb") as f:
        plistlib.dump(table, f, fmt=plistlib.FMT_XML, sort_keys=True)
    ctx.log(f"MultiLanguage.plist ({len(table)} keys x {len(strings.LANGUAGE_CODES)} languages)")


def build_fonts(ctx):
    texts = [t for row in strings.multilanguage_table().values() for t in row]
    fonts.build(ctx.out, texts, ctx.log)


def build_hud(ctx):
    import hud
    hud.build(ctx)


def build_screens(ctx):
    import screens
    screens.build(ctx)


def build_popups(ctx):
    import popups
    popups.build(ctx)


def build_particles(ctx):
    import particles
    particles.build(ctx)


STEPS = [
    ("text", build_text),
    ("fonts", build_fonts),
    ("hud", build_hud),
    ("particles", build_particles),
    ("screens", build_screens),
    ("popups", build_popups),
]


class Context:
    def __init__(self, out, work):
        self.out = out
        self.work = work
        self._cjk = None
        self.step = ""

    def log(self, msg):
        print(f"  [ui/{self.step}] {msg}", flush=True)

    @property
    def cjk(self):
        """script -> path of the full CJK face used to draw picture texts (extracted once)."""
        if self._cjk is None:
            self._cjk = fonts.extract_cjk_faces(self.work)
        return self._cjk


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(REPO, "Resources"))
    ap.add_argument("--only", default="", help="comma-separated steps: "
                    + ",".join(name for name, _ in STEPS))
    args = ap.parse_args()
    only = [s for s in args.only.split(",") if s]
    unknown = [s for s in only if s not in dict(STEPS)]
    if unknown:
        sys.exit(f"ui: unknown step(s) {', '.join(unknown)}")
    os.makedirs(args.out, exist_ok=True)
    work = os.path.join(tempfile.gettempdir(), "spotdiff-ui-work")
    os.makedirs(work, exist_ok=True)
    ctx = Context(args.out, work)
    steps = [(n, f) for n, f in STEPS if not only or n in only]
    start = time.monotonic()
    for i, (name, fn) in enumerate(steps, 1):
        ctx.step = name
        t0 = time.monotonic()
        print(f"[ui {i}/{len(steps)}] {name}", flush=True)
        fn(ctx)
        print(f"[ui {i}/{len(steps)}] {name} done in {time.monotonic() - t0:.1f} s", flush=True)
    print(f"[ui] finished in {time.monotonic() - start:.1f} s", flush=True)


if __name__ == "__main__":
    main()
