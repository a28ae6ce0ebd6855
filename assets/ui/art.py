"""Small drawing kit for the interface pictures: shapes are drawn as masks on a canvas four times
the picture's size and painted with flat colours or gradients, then scaled down (antialiasing by
supersampling). Coordinates are picture pixels, y downwards, floats allowed.
"""

import math
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4

# Palette shared by every interface picture.
INK = (46, 36, 74)          # outlines and dark shadows: a deep plum, softer than black
CREAM = (255, 248, 225)
WHITE = (255, 255, 255)
SKY = (79, 195, 247)
BLUE = (30, 136, 229)
NAVY = (21, 70, 160)
GREEN = (102, 187, 106)
DKGREEN = (46, 125, 50)
YELLOW = (255, 202, 40)
ORANGE = (255, 152, 0)
DKORANGE = (230, 81, 0)
RED = (239, 83, 80)
DKRED = (183, 28, 28)
PURPLE = (171, 71, 188)
DKPURPLE = (106, 27, 154)
PINK = (240, 98, 146)
TEAL = (38, 198, 218)
DKTEAL = (0, 131, 143)
GREY = (176, 190, 197)
DKGREY = (96, 125, 139)


def shade(c, k):
    """Colour c darkened (k < 1) or lightened towards white (k > 1)."""
    if k <= 1:
        return tuple(int(round(v * k)) for v in c[:3])
    t = k - 1
    return tuple(int(round(v + (255 - v) * t)) for v in c[:3])


class Canvas:
    def __init__(self, w, h, ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.size = (int(round(w * ss)), int(round(h * ss)))
        self.img = Image.new("RGBA", self.size, (0, 0, 0, 0))

    # ---- masks -------------------------------------------------------------------------------
    def blank(self):
        return Image.new("L", self.size, 0)

    def _box(self, box, grow=0):
        x0, y0, x1, y1 = box
        s = self.ss
        return [(x0 - grow) * s, (y0 - grow) * s, (x1 + grow) * s, (y1 + grow) * s]

    def rrect(self, box, r, grow=0):
        m = self.blank()
        b = self._box(box, grow)
        ImageDraw.Draw(m).rounded_rectangle(b, radius=max(0, (r + grow) * self.ss), fill=255)
        return m

    def ellipse(self, box, grow=0):
        m = self.blank()
        ImageDraw.Draw(m).ellipse(self._box(box, grow), fill=255)
        return m

    def circle(self, cx, cy, r, grow=0):
        return self.ellipse((cx - r, cy - r, cx + r, cy + r), grow)

    def poly(self, pts):
        return self.polys([pts])

    def polys(self, shapes):
        """One mask holding every polygon of shapes: the same as a union of one mask each (masks
        are plain 0 / 255), without a full-size mask per shape."""
        m = self.blank()
        d = ImageDraw.Draw(m)
        for pts in shapes:
            d.polygon([(x * self.ss, y * self.ss) for x, y in pts], fill=255)
        return m

    def circles(self, centres, r):
        """One mask holding a circle of radius r at each (cx, cy) of centres, as polys does."""
        m = self.blank()
        d = ImageDraw.Draw(m)
        for cx, cy in centres:
            d.ellipse(self._box((cx - r, cy - r, cx + r, cy + r)), fill=255)
        return m

    def line(self, pts, width, round_caps=True):
        m = self.blank()
        d = ImageDraw.Draw(m)
        sp = [(x * self.ss, y * self.ss) for x, y in pts]
        d.line(sp, fill=255, width=int(round(width * self.ss)), joint="curve")
        if round_caps:
            r = width * self.ss / 2
            for x, y in (sp[0], sp[-1]):
                d.ellipse((x - r, y - r, x + r, y + r), fill=255)
        return m

    def arc(self, cx, cy, r, start, end, width):
        """Arc of radius r (centre line), angles in degrees clockwise from 3 o'clock."""
        m = self.blank()
        s = self.ss
        ro = (r + width / 2) * s
        ImageDraw.Draw(m).arc((cx * s - ro, cy * s - ro, cx * s + ro, cy * s + ro), start, end,
                              fill=255, width=int(round(width * s)))
        for a in (start, end):
            x = cx + r * math.cos(math.radians(a))
            y = cy + r * math.sin(math.radians(a))
            ImageDraw.Draw(m).ellipse(((x - width / 2) * s, (y - width / 2) * s,
                                       (x + width / 2) * s, (y + width / 2) * s), fill=255)
        return m

    def star(self, cx, cy, r_out, r_in, points=5, rot=-90):
        pts = []
        for i in range(points * 2):
            r = r_out if i % 2 == 0 else r_in
            a = math.radians(rot + i * 180 / points)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        return self.poly(pts)

    def rounded_star(self, cx, cy, r_out, r_in, points=5, rot=-90, soften=None):
        m = self.star(cx, cy, r_out, r_in, points, rot)
        return soften_mask(m, (soften if soften is not None else r_out * 0.08) * self.ss)

    def text_mask(self, text, font_path, size, cx, cy, stroke=0, anchor="mm", features=None,
                  direction=None, language=None):
        """Mask of text centred on (cx, cy); stroke widens the glyphs (rounded outline)."""
        m = self.blank()
        f = ImageFont.truetype(font_path, int(round(size * self.ss)),
                               layout_engine=ImageFont.Layout.RAQM)
        ImageDraw.Draw(m).text((cx * self.ss, cy * self.ss), text, font=f, fill=255,
                               anchor=anchor, stroke_width=int(round(stroke * self.ss)),
                               stroke_fill=255, features=features, direction=direction,
                               language=language)
        return m

    # ---- painting ----------------------------------------------------------------------------
    def paint(self, mask, fill, alpha=1.0):
        """Paints mask with a colour (RGB/RGBA tuple) or an RGBA picture of the canvas size."""
        if isinstance(fill, Image.Image):
            layer = fill.copy()
            a = ImageChops.multiply(layer.getchannel("A"), mask)
        else:
            rgba = tuple(fill) + ((255,) if len(fill) == 3 else ())
            layer = Image.new("RGBA", self.size, rgba[:3] + (255,))
            a = mask if rgba[3] == 255 else mask.point(lambda v, k=rgba[3]: v * k // 255)
        if alpha < 1.0:
            a = a.point(lambda v: int(v * alpha))
        layer.putalpha(a)
        self.img = Image.alpha_composite(self.img, layer)

    def shadow(self, mask, dx=0, dy=4, blur=5, color=INK, opacity=0.35):
        m = ImageChops.offset(mask, int(dx * self.ss), int(dy * self.ss))
        m = m.filter(ImageFilter.GaussianBlur(blur * self.ss))
        self.paint(m, color, opacity)

    def glow(self, mask, blur, color, opacity=0.8):
        self.paint(mask.filter(ImageFilter.GaussianBlur(blur * self.ss)), color, opacity)

    def vgrad(self, y0, y1, c0, c1):
        """Vertical gradient picture from c0 at y0 to c1 at y1 (clamped outside)."""
        h = self.size[1]
        col = Image.new("RGBA", (1, h))
        px = col.load()
        for y in range(h):
            t = min(1.0, max(0.0, (y / self.ss - y0) / max(1e-6, (y1 - y0))))
            c = tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))
            px[0, y] = c + (255,)
        return col.resize(self.size, Image.NEAREST)

    def rgrad(self, cx, cy, r, c0, c1):
        """Radial gradient picture from c0 at the centre to c1 at radius r."""
        import numpy as np
        ys, xs = np.mgrid[0:self.size[1], 0:self.size[0]].astype(np.float32)
        d = np.sqrt((xs / self.ss - cx) ** 2 + (ys / self.ss - cy) ** 2) / max(1e-6, r)
        t = np.clip(d, 0, 1)[..., None]
        a = np.array(c0, np.float32)
        b = np.array(c1, np.float32)
        rgb = (a + (b - a) * t).round().astype(np.uint8)
        alpha = np.full(rgb.shape[:2] + (1,), 255, np.uint8)
        return Image.fromarray(np.concatenate([rgb, alpha], axis=2), "RGBA")

    def gloss(self, mask, box, opacity=0.45):
        """White sheen over the upper part of box, clipped to mask."""
        x0, y0, x1, y1 = box
        h = y1 - y0
        sheen = self.ellipse((x0 + (x1 - x0) * 0.1, y0 + h * 0.04, x1 - (x1 - x0) * 0.1,
                              y0 + h * 0.55))
        sheen = ImageChops.multiply(sheen, mask)
        fade = self.vgrad(y0, y0 + h * 0.55, (255,) * 3, (0,) * 3).getchannel("R")
        self.paint(ImageChops.multiply(sheen, fade), (255, 255, 255), opacity)

    def paste(self, pic, cx, cy):
        """Pastes an RGBA picture (picture pixels, not supersampled) centred on (cx, cy)."""
        big = pic.resize((pic.width * self.ss, pic.height * self.ss), Image.LANCZOS)
        layer = Image.new("RGBA", self.size, (0, 0, 0, 0))
        layer.paste(big, (int(round((cx - pic.width / 2) * self.ss)),
                          int(round((cy - pic.height / 2) * self.ss))))
        self.img = Image.alpha_composite(self.img, layer)

    def erase(self, mask):
        """Makes mask transparent."""
        a = ImageChops.subtract(self.img.getchannel("A"), mask)
        self.img.putalpha(a)

    def finish(self, stretch_x=1.0):
        """The picture at its final size; stretch_x widens it for layers the game squeezes."""
        w = int(round(self.w * stretch_x))
        return self.img.resize((w, int(round(self.h))), Image.LANCZOS)


def soften_mask(mask, radius_px):
    """Rounds the corners of a mask (blur then re-threshold)."""
    if radius_px <= 0:
        return mask
    b = mask.filter(ImageFilter.GaussianBlur(radius_px))
    return b.point(lambda v: 0 if v < 96 else (255 if v > 160 else (v - 96) * 4))


def union(*masks):
    out = masks[0]
    for m in masks[1:]:
        out = ImageChops.lighter(out, m)
    return out


def minus(a, b):
    return ImageChops.subtract(a, b)


def intersect(a, b):
    return ImageChops.multiply(a, b)


def save_png(img, path, quantize=False):
    """Writes an optimised PNG. quantize: palette of 256 colours with alpha (big flat pictures)."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    if quantize:
        img = img.quantize(colors=256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    img.save(path, optimize=True)
    return os.path.getsize(path)
