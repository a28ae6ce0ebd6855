"""Differences of every kind, for the levels whose pictures are drawn twice.

Within the game's mechanic a difference is an object drawn in the left view only, over a complete
picture. Such an object can show far more than a missing thing: it can repaint what the right view
shows, draw it bigger, flipped or turned, swap it for another thing, add a part, change a count or
a pattern. A Change says what the left and the right view show at a difference point; the build
draws the right states into the level picture, renders the picture once more per difference with
that difference's left state, and cuts the main object out of it where the two renders differ
(see build.py). So the main object is exactly what the left view needs, whatever the kind.

Each Change also names its kind and the kind of thing it happens to ("window", "bird", ...): the
pack tests count them from the metadata the build writes (assets/levels/differences.json).
"""

import colorsys
import re
from typing import Callable, NamedTuple, Union

import numpy as np

from svg import Canvas, at, g

KINDS = ("missing", "colour", "size", "part", "flip", "turn", "swap", "count", "pattern", "shape")

Drawing = Union[str, Callable]  # SVG text, or a function of the canvas that returns it


class Change(NamedTuple):
    kind: str
    thing: str
    left: Drawing    # around the difference point, pixels with y down
    right: Drawing


def draw(drawing, c):
    return drawing(c) if callable(drawing) else drawing


_HEX = re.compile(r"#[0-9a-fA-F]{6}\b")


def _luma(rgb):
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]


def repaint(colour, hue=0.45, light=0.2):
    """Another colour for `colour`: its hue turned by `hue` of a circle and its lightness moved by
    `light` (down for light colours, up for dark ones) so that the change shows without hue."""
    r, gr, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, l, s = colorsys.rgb_to_hls(r, gr, b)
    l2 = l - light if _luma((r * 255, gr * 255, b * 255)) > 120 else l + light
    r2, g2, b2 = colorsys.hls_to_rgb((h + hue) % 1.0, min(max(l2, 0.05), 0.95), max(s, 0.35))
    return "#" + "".join(f"{round(v * 255):02x}" for v in (r2, g2, b2))


def recoloured(svg, mapping=None, **kw):
    """svg repainted: with a `mapping`, the colours it names become theirs and the rest stay (a
    flower's petals, not its stem); without one, every colour goes through repaint(**kw)."""
    if mapping is None:
        return _HEX.sub(lambda m: repaint(m.group(0).lower(), **kw), svg)
    mapping = {k.lower(): v for k, v in mapping.items()}
    return _HEX.sub(lambda m: mapping.get(m.group(0).lower(), m.group(0)), svg)


# ---- kinds built from one drawing: `host` stays in both views, `art` is what changes ---------
# Drawings may be SVG text or functions of the canvas (see sprite_art); so are the results.

def _fn(d):
    return d if callable(d) else (lambda c, d=d: d)


def _both(host, a):
    host, a = _fn(host), _fn(a)
    return lambda c: host(c) + a(c)


def _change(kind, thing, host, left, right):
    return Change(kind, thing, _both(host, left), _both(host, right))


def missing(thing, art, host=""):
    return _change("missing", thing, host, art, "")


def part(thing, art, host=""):
    """A part of something that stays (a handle, a window, a stripe): only the left view has it."""
    return _change("part", thing, host, art, "")


def count(thing, art, host=""):
    """One more of a row or a group in the left view (a bird of a flock, a bulb of a string)."""
    return _change("count", thing, host, art, "")


def colour(thing, art, host="", mapping=None, **kw):
    art = _fn(art)
    return _change("colour", thing, host, art, lambda c: recoloured(art(c), mapping, **kw))


def size(thing, art, host="", factor=0.62):
    """The right view's thing is `factor` of the left one, about the same centre."""
    art = _fn(art)
    return _change("size", thing, host, art, lambda c: at(art(c), 0, 0, factor))


def flip(thing, art, host=""):
    art = _fn(art)
    return _change("flip", thing, host, art, lambda c: at(art(c), 0, 0, flip=True))


def turn(thing, art, host="", degrees=90):
    art = _fn(art)
    return _change("turn", thing, host, art, lambda c: at(art(c), 0, 0, rot=degrees))


def swap(thing, art, other, host=""):
    """The right view shows `other` where the left one shows `art`."""
    return _change("swap", thing, host, art, other)


def shape(thing, art, other, host=""):
    """The same thing in another outline (a round window for a square one)."""
    return _change("shape", thing, host, art, other)


def pattern(thing, art, marks, host=""):
    """The left view's thing carries `marks` (stripes, dots) within its own outline; the right
    view's is plain."""
    art = _fn(art)

    def left(c):
        drawn = art(c)
        mask = c._id("m")
        # The thing's silhouette: every colour of its drawing painted white.
        c.defs.append(f'<mask id="{mask}">{_HEX.sub("#ffffff", drawn)}</mask>')
        return drawn + g(marks, extra=f'mask="url(#{mask})"')
    return _change("pattern", thing, host, left, art)


def placed(change, x, y):
    """The change moved to picture pixel (x, y)."""
    left, right = _fn(change.left), _fn(change.right)
    return change._replace(left=lambda c: at(left(c), x, y), right=lambda c: at(right(c), x, y))


class Capture:
    """Stands in for a Canvas so that a drawing function made for its own sprite (fn(c) with c of
    the sprite's size) can be drawn into a level picture instead: its gradients and filters go to
    the real canvas, its drawing is returned as one group."""

    def __init__(self, canvas):
        self.canvas = canvas
        self.body = []

    def __getattr__(self, name):  # lin, rad, blur, clip
        return getattr(self.canvas, name)

    add = Canvas.add


def sprite_art(fn, w, h, view=None, centre=(0.0, 0.0)):
    """A sprite's drawing function as a drawing around the origin, drawn w x h (its view box,
    `view`, scaled to fit as the sprite shows it); `centre` is where the drawing's own middle lies
    from the sprite's, so that it lands on the origin."""
    vw, vh = view or (w, h)

    def drawing(c):
        cap = Capture(c)
        fn(cap)
        return g(cap.body, f"translate({-w / 2 - centre[0]:.2f} {-h / 2 - centre[1]:.2f}) "
                           f"scale({w / vw:.4f} {h / vh:.4f})")
    return drawing


def spot_arts(mains, spots):
    """spot_art of each whole object of a level, in order."""
    return [spot_art(fn, s) for fn, s in zip(mains, spots)]


def spot_art(fn, spot):
    """The drawing a whole-object level shows on `spot` (layout.Spot): its sprite's drawing, with
    what is drawn (alpha-weighted) centred on the spot, as the earlier pack placed it."""
    from svg import Canvas
    cache = {}

    def centre():
        if "c" not in cache:
            c = Canvas(spot.w, spot.h, spot.view)
            fn(c)
            alpha = np.asarray(c.render().getchannel("A"), dtype=float)
            ys, xs = np.mgrid[0:alpha.shape[0], 0:alpha.shape[1]]
            total = alpha.sum() or 1.0
            cache["c"] = (float((alpha * (xs + 0.5)).sum() / total - spot.w / 2),
                          float((alpha * (ys + 0.5)).sum() / total - spot.h / 2))
        return cache["c"]

    def drawing(c):
        return sprite_art(fn, spot.w, spot.h, spot.view, centre())(c)
    return drawing


def stripes(w, h, colour, step=7, width=3.2, slant=0):
    """Parallel stripes over a w x h box around the origin (for pattern())."""
    out = []
    y = -h / 2 + step / 2
    while y < h / 2:
        out.append(f'<line x1="{-w / 2:.2f}" y1="{y - slant:.2f}" x2="{w / 2:.2f}" y2="{y + slant:.2f}" '
                   f'stroke="{colour}" stroke-width="{width:.2f}"/>')
        y += step
    return "".join(out)


def dots(w, h, colour, step=8, r=2.2):
    """A grid of dots over a w x h box around the origin (for pattern())."""
    out = []
    row = 0
    y = -h / 2 + step / 2
    while y < h / 2:
        x = -w / 2 + step / 2 + (step / 2 if row % 2 else 0)
        while x < w / 2:
            out.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{r:.2f}" fill="{colour}"/>')
            x += step
        y += step
        row += 1
    return "".join(out)
