"""A tiny SVG writer for the level art, rendered with rsvg-convert.

Drawings are plain strings of SVG elements; a Canvas collects them with their gradients and turns
them into a Pillow image. Numbers are written with two decimals so the same script always writes
the same SVG, and so the same picture.
"""

import io
import math
import subprocess

from PIL import Image


def n(v):
    """Number as SVG text: two decimals at most, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(v))):02x}" for v in rgb)


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([x + (y - x) * t for x, y in zip(ra, rb)])


def dk(c, t=0.3):
    """Darker shade of c, used for outlines and shadows."""
    return mix(c, "#1a1030", t)


def lt(c, t=0.3):
    """Lighter tint of c, used for highlights."""
    return mix(c, "#ffffff", t)


def _style(fill, stroke, sw, opacity, extra):
    s = f' fill="{fill}"' if fill is not None else ' fill="none"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round" stroke-linecap="round"'
    if opacity is not None and opacity < 1:
        s += f' opacity="{n(opacity)}"'
    return s + (" " + extra if extra else "")


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=2, opacity=None, extra=""):
    r = f' rx="{n(rx)}"' if rx else ""
    return (f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"{r}'
            f'{_style(fill, stroke, sw, opacity, extra)}/>')


def circle(cx, cy, r, fill, stroke=None, sw=2, opacity=None, extra=""):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{_style(fill, stroke, sw, opacity, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=2, opacity=None, extra=""):
    return (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}"'
            f'{_style(fill, stroke, sw, opacity, extra)}/>')


def path(d, fill, stroke=None, sw=2, opacity=None, extra=""):
    return f'<path d="{d}"{_style(fill, stroke, sw, opacity, extra)}/>'


def poly(points, fill, stroke=None, sw=2, opacity=None, extra=""):
    pts = " ".join(f"{n(x)},{n(y)}" for x, y in points)
    return f'<polygon points="{pts}"{_style(fill, stroke, sw, opacity, extra)}/>'


def line(points, stroke, sw=2, opacity=None, extra=""):
    pts = " ".join(f"{n(x)},{n(y)}" for x, y in points)
    return f'<polyline points="{pts}"{_style(None, stroke, sw, opacity, extra)}/>'


def g(children, transform=None, opacity=None, extra=""):
    """Group of drawings; children is a string or a list of strings."""
    body = children if isinstance(children, str) else "".join(children)
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{n(opacity)}"' if opacity is not None and opacity < 1 else ""
    e = " " + extra if extra else ""
    return f"<g{t}{o}{e}>{body}</g>"


def at(children, x, y, s=1.0, rot=0.0, flip=False):
    """Children drawn around their own origin, moved to (x, y), scaled by s, rotated (degrees)."""
    t = f"translate({n(x)} {n(y)})"
    if rot:
        t += f" rotate({n(rot)})"
    if s != 1.0 or flip:
        t += f" scale({n(-s if flip else s)} {n(s)})"
    return g(children, t)


def smooth_d(points, closed=False, tension=1.0):
    """Path data of a Catmull-Rom curve through points (cubic Beziers)."""
    p = list(points)
    if len(p) < 2:
        return ""
    d = f"M{n(p[0][0])},{n(p[0][1])}"
    count = len(p) if closed else len(p) - 1
    for i in range(count):
        p0 = p[(i - 1) % len(p)] if (closed or i > 0) else p[i]
        p1 = p[i]
        p2 = p[(i + 1) % len(p)]
        p3 = p[(i + 2) % len(p)] if (closed or i + 2 < len(p)) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d += f" C{n(c1[0])},{n(c1[1])} {n(c2[0])},{n(c2[1])} {n(p2[0])},{n(p2[1])}"
    return d + (" Z" if closed else "")


def blob(cx, cy, rx, ry, fill, k=8, wobble=0.12, seed=0, stroke=None, sw=2, opacity=None, rot=0):
    """Closed rounded blob (bushes, clouds of leaves, rocks) with a deterministic wobble."""
    pts = []
    for i in range(k):
        a = 2 * math.pi * i / k + math.radians(rot)
        w = 1 + wobble * math.sin(seed * 12.9898 + i * 78.233) * 1.0
        pts.append((cx + math.cos(a) * rx * w, cy + math.sin(a) * ry * w))
    return path(smooth_d(pts, closed=True), fill, stroke, sw, opacity)


def star_points(cx, cy, r_out, r_in, k=5, rot=-90):
    pts = []
    for i in range(2 * k):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180 * i / k)
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


class Canvas:
    """One picture: width x height pixels, with its gradient definitions. A view (vw, vh) other
    than the picture's size draws a drawing made for that size scaled to fit the picture."""

    def __init__(self, w, h, view=None):
        self.w, self.h = w, h
        self.vw, self.vh = view or (w, h)
        self.defs = []
        self.body = []
        self._ids = 0

    def _id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """Linear gradient, vertical by default; stops are (offset 0..1, colour[, opacity])."""
        gid = self._id("l")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append(f'<linearGradient id="{gid}" x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" '
                         f'y2="{n(y2)}"{units}>{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        gid = self._id("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append(f'<radialGradient id="{gid}" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{units}>'
                         f'{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def blur(self, dev):
        """Filter id for a soft Gaussian blur (glows, soft shadows)."""
        fid = self._id("f")
        self.defs.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                         f'<feGaussianBlur stdDeviation="{n(dev)}"/></filter>')
        return f'filter="url(#{fid})"'

    def clip(self, shape):
        """Clip path from one SVG shape; returns the attribute to put on a group."""
        cid = self._id("c")
        self.defs.append(f'<clipPath id="{cid}">{shape}</clipPath>')
        return f'clip-path="url(#{cid})"'

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            op = f' stop-opacity="{n(s[2])}"' if len(s) > 2 else ""
            out.append(f'<stop offset="{n(s[0])}" stop-color="{s[1]}"{op}/>')
        return "".join(out)

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.body.append(it)

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.vw} {self.vh}"><defs>{"".join(self.defs)}</defs>'
                f'{"".join(self.body)}</svg>')

    def render(self):
        """The picture as an RGBA Pillow image."""
        out = subprocess.run(["rsvg-convert", "-f", "png", "-w", str(self.w), "-h", str(self.h)],
                             input=self.text().encode(), capture_output=True, check=False)
        if out.returncode != 0:
            raise RuntimeError("rsvg-convert failed: " + out.stderr.decode(errors="replace"))
        return Image.open(io.BytesIO(out.stdout)).convert("RGBA")
