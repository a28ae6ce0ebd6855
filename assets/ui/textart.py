"""Chunky cartoon lettering for the titles and the language buttons."""

from PIL import ImageFont

import art
from art import INK, WHITE

RAINBOW = [(255, 82, 82), (255, 160, 0), (255, 214, 0), (102, 200, 80), (41, 182, 246),
           (171, 71, 188)]


def hgrad(c, x0, x1, colors):
    """Horizontal gradient through colors between x0 and x1 (picture pixels)."""
    from PIL import Image
    w, h = c.size
    row = Image.new("RGBA", (w, 1))
    px = row.load()
    n = len(colors) - 1
    for x in range(w):
        t = min(1.0, max(0.0, (x / c.ss - x0) / max(1e-6, x1 - x0))) * n
        i = min(int(t), n - 1)
        f = t - i
        col = tuple(int(round(a + (b - a) * f)) for a, b in zip(colors[i], colors[i + 1]))
        px[x, 0] = col + (255,)
    return row.resize((w, h), Image.NEAREST)


def measure(text, font_path, size):
    f = ImageFont.truetype(font_path, size, layout_engine=ImageFont.Layout.RAQM)
    x0, y0, x1, y1 = f.getbbox(text, anchor="mm")
    return x1 - x0, y1 - y0


def fit_size(lines, font_path, max_w, max_h, start=200, line_gap=1.1):
    """Largest font size at which every line fits max_w and all lines together max_h."""
    size = start
    while size > 8:
        ws = [measure(t, font_path, size) for t in lines]
        total_h = size * line_gap * (len(lines) - 1) + max(h for _, h in ws)
        if max(w for w, _ in ws) <= max_w and total_h <= max_h:
            return size
        size -= 2
    return size


def split_lines(text, font_path, max_w, max_h):
    """One line if it is big enough that way, else two lines broken at the middlemost blank."""
    one = fit_size([text], font_path, max_w, max_h)
    words = text.split(" ")
    if len(words) < 2:
        return [text], one
    best = None
    for i in range(1, len(words)):
        lines = [" ".join(words[:i]), " ".join(words[i:])]
        s = fit_size(lines, font_path, max_w, max_h)
        if best is None or s > best[1]:
            best = (lines, s)
    return (best if best[1] > one * 1.15 else ([text], one))


def draw_lettering(c, lines, font_path, size, cx, cy, colors=RAINBOW, outline=None,
                   white_rim=None, line_gap=1.1, bold=None):
    """Draws lines centred on (cx, cy): shadow, plum outline, white rim, gradient fill, sheen."""
    outline = outline if outline is not None else max(3, size * 0.12)
    white_rim = white_rim if white_rim is not None else max(2, size * 0.07)
    if bold is None:  # thicken the light display font only; the Noto faces are bold already
        bold = size * 0.03 if "omfortaa" in font_path else 0
    n = len(lines)
    step = size * line_gap
    masks = []
    for i, t in enumerate(lines):
        y = cy + (i - (n - 1) / 2) * step
        masks.append((t, y))
    fill = art.union(*[c.text_mask(t, font_path, size, cx, y, stroke=bold) for t, y in masks])
    rim = art.union(*[c.text_mask(t, font_path, size, cx, y, stroke=bold + white_rim)
                      for t, y in masks])
    out = art.union(*[c.text_mask(t, font_path, size, cx, y, stroke=bold + white_rim + outline)
                      for t, y in masks])
    c.shadow(out, dy=size * 0.06, blur=size * 0.04, opacity=0.45)
    c.paint(out, INK)
    c.paint(rim, WHITE)
    widths = [measure(t, font_path, size)[0] for t, _ in masks]
    half = max(widths) / 2
    c.paint(fill, hgrad(c, cx - half, cx + half, colors))
    # Sheen on the upper half of each line.
    for t, y in masks:
        top = c.rrect((0, y - size * 0.6, c.w, y - size * 0.05), 0)
        c.paint(art.intersect(c.text_mask(t, font_path, size, cx, y, stroke=bold), top), WHITE,
                0.28)
    return fill
