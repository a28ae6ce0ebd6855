"""Icons (as masks) and the glossy cartoon buttons built from them."""

import math

import art
from art import Canvas, INK, WHITE, shade, union, minus, intersect


# ---- icons: each returns a mask centred on (cx, cy) fitting a square of side s ----------------

def icon_play(c, cx, cy, s):
    r = s * 0.5
    pts = [(cx - r * 0.62, cy - r * 0.85), (cx + r * 0.95, cy), (cx - r * 0.62, cy + r * 0.85)]
    return art.soften_mask(c.poly(pts), s * 0.05 * c.ss)


def icon_pause(c, cx, cy, s):
    w, h = s * 0.22, s * 0.8
    return union(c.rrect((cx - s * 0.3, cy - h / 2, cx - s * 0.3 + w, cy + h / 2), w * 0.35),
                 c.rrect((cx + s * 0.3 - w, cy - h / 2, cx + s * 0.3, cy + h / 2), w * 0.35))


def icon_gear(c, cx, cy, s):
    r_out, r_in, teeth = s * 0.5, s * 0.37, 8
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    gear = art.soften_mask(c.poly(pts), s * 0.03 * c.ss)
    return minus(gear, c.circle(cx, cy, s * 0.15))


def _speaker(c, cx, cy, s):
    x = cx - s * 0.18
    body = c.rrect((x - s * 0.3, cy - s * 0.15, x - s * 0.05, cy + s * 0.15), s * 0.04)
    cone = c.poly([(x - s * 0.1, cy - s * 0.15), (x + s * 0.15, cy - s * 0.38),
                   (x + s * 0.15, cy + s * 0.38), (x - s * 0.1, cy + s * 0.15)])
    return art.soften_mask(union(body, cone), s * 0.03 * c.ss)


def icon_note(c, cx, cy, s):
    """Two joined quavers: background music."""
    w = s * 0.09
    h1 = c.ellipse((cx - s * 0.42, cy + s * 0.12, cx - s * 0.12, cy + s * 0.38))
    h2 = c.ellipse((cx + s * 0.06, cy + s * 0.02, cx + s * 0.36, cy + s * 0.28))
    st1 = c.rrect((cx - s * 0.12 - w, cy - s * 0.32, cx - s * 0.12, cy + s * 0.25), w * 0.3)
    st2 = c.rrect((cx + s * 0.36 - w, cy - s * 0.42, cx + s * 0.36, cy + s * 0.15), w * 0.3)
    beam = c.poly([(cx - s * 0.12 - w, cy - s * 0.32), (cx + s * 0.36, cy - s * 0.44),
                   (cx + s * 0.36, cy - s * 0.28), (cx - s * 0.12 - w, cy - s * 0.16)])
    return union(h1, h2, st1, st2, beam)


def icon_speaker(c, cx, cy, s):
    m = _speaker(c, cx, cy, s)
    for i, r in enumerate((0.2, 0.36)):
        m = union(m, c.arc(cx, cy, s * r, -45, 45, s * 0.085))
    return m


def icon_cross(c, cx, cy, s, width=0.2):
    r = s * 0.36
    return union(c.line([(cx - r, cy - r), (cx + r, cy + r)], s * width),
                 c.line([(cx - r, cy + r), (cx + r, cy - r)], s * width))


def icon_mic(c, cx, cy, s):
    head = c.rrect((cx - s * 0.15, cy - s * 0.45, cx + s * 0.15, cy + s * 0.1), s * 0.15)
    cup = c.arc(cx, cy - s * 0.08, s * 0.26, 0, 180, s * 0.08)
    stem = c.rrect((cx - s * 0.04, cy + s * 0.15, cx + s * 0.04, cy + s * 0.36), s * 0.02)
    base = c.rrect((cx - s * 0.2, cy + s * 0.32, cx + s * 0.2, cy + s * 0.41), s * 0.04)
    return union(head, cup, stem, base)


def slashed(c, cx, cy, s, mask):
    """mask with a diagonal slash through it (a switched-off state)."""
    a, b = (cx - s * 0.42, cy - s * 0.42), (cx + s * 0.42, cy + s * 0.42)
    gap = c.line([a, b], s * 0.26)
    return union(minus(mask, gap), c.line([a, b], s * 0.11))


def icon_share(c, cx, cy, s):
    p = [(cx + s * 0.26, cy - s * 0.3), (cx - s * 0.26, cy), (cx + s * 0.26, cy + s * 0.3)]
    m = union(c.line([p[0], p[1], p[2]], s * 0.09, round_caps=False))
    for x, y in p:
        m = union(m, c.circle(x, y, s * 0.15))
    return m


def icon_replay(c, cx, cy, s):
    r = s * 0.3
    m = c.arc(cx, cy, r, -60, 215, s * 0.14)
    a = math.radians(-60)
    tx, ty = cx + r * math.cos(a), cy + r * math.sin(a)
    head = c.poly([(tx - s * 0.2, ty - s * 0.12), (tx + s * 0.16, ty - s * 0.16),
                   (tx + s * 0.05, ty + s * 0.2)])
    return union(m, art.soften_mask(head, s * 0.02 * c.ss))


def icon_menu(c, cx, cy, s):
    m = c.blank()
    q = s * 0.34
    g = s * 0.07
    for ix in (-1, 1):
        for iy in (-1, 1):
            x0 = cx + (g / 2 if ix > 0 else -g / 2 - q)
            y0 = cy + (g / 2 if iy > 0 else -g / 2 - q)
            m = union(m, c.rrect((x0, y0, x0 + q, y0 + q), q * 0.25))
    return m


def icon_arrow(c, cx, cy, s, direction=1):
    d = direction
    pts = [(-0.42, -0.13), (0.02, -0.13), (0.02, -0.38), (0.45, 0.0), (0.02, 0.38),
           (0.02, 0.13), (-0.42, 0.13)]
    pts = [(cx + d * x * s, cy + y * s) for x, y in pts]
    return art.soften_mask(c.poly(pts), s * 0.035 * c.ss)


def icon_back(c, cx, cy, s):
    """A curled arrow pointing back (left)."""
    r = s * 0.27
    m = c.arc(cx + s * 0.05, cy + s * 0.05, r, -90, 150, s * 0.14)
    tx, ty = cx + s * 0.05, cy + s * 0.05 - r
    head = c.poly([(tx - s * 0.36, ty), (tx + s * 0.02, ty - s * 0.24), (tx + s * 0.02, ty + s * 0.24)])
    return union(m, art.soften_mask(head, s * 0.02 * c.ss))


def icon_globe(c, cx, cy, s):
    r = s * 0.44
    w = s * 0.075
    m = c.arc(cx, cy, r, 0, 360, w)
    m = union(m, c.rrect((cx - w / 2, cy - r, cx + w / 2, cy + r), w / 2))
    m = union(m, c.rrect((cx - r, cy - w / 2, cx + r, cy + w / 2), w / 2))
    ring = minus(c.ellipse((cx - r * 0.5 - w / 2, cy - r, cx + r * 0.5 + w / 2, cy + r)),
                 c.ellipse((cx - r * 0.5 + w / 2, cy - r + w, cx + r * 0.5 - w / 2, cy + r - w)))
    m = union(m, ring)
    for yy in (-0.5, 0.5):
        y = cy + yy * r
        half = math.sqrt(max(0.0, r * r - (yy * r) ** 2))
        m = union(m, c.rrect((cx - half, y - w / 2, cx + half, y + w / 2), w / 2))
    return m


def icon_stopwatch_plus(c, cx, cy, s):
    r = s * 0.33
    ox, oy = cx - s * 0.08, cy + s * 0.06
    m = c.arc(ox, oy, r, 0, 360, s * 0.1)
    m = union(m, c.rrect((ox - s * 0.08, oy - r - s * 0.17, ox + s * 0.08, oy - r - s * 0.06),
                         s * 0.03))
    m = union(m, c.line([(ox, oy), (ox, oy - r * 0.6)], s * 0.08),
              c.line([(ox, oy), (ox + r * 0.45, oy)], s * 0.08))
    px, py, pr = cx + s * 0.3, cy - s * 0.28, s * 0.17
    plus = union(c.rrect((px - pr, py - pr * 0.3, px + pr, py + pr * 0.3), pr * 0.2),
                 c.rrect((px - pr * 0.3, py - pr, px + pr * 0.3, py + pr), pr * 0.2))
    return union(m, plus)


def icon_magnifier(c, cx, cy, s):
    r = s * 0.25
    ox, oy = cx - s * 0.1, cy - s * 0.1
    m = c.arc(ox, oy, r, 0, 360, s * 0.11)
    a = math.radians(45)
    m = union(m, c.line([(ox + (r + s * 0.05) * math.cos(a), oy + (r + s * 0.05) * math.sin(a)),
                         (cx + s * 0.38, cy + s * 0.38)], s * 0.15))
    return m


def icon_magnet(c, cx, cy, s):
    """U magnet; returns (body mask, tips mask) so the tips can take their own colour."""
    r = s * 0.26
    w = s * 0.17
    oy = cy + s * 0.05
    u = c.arc(cx, oy, r, 0, 180, w)
    legs = union(c.rrect((cx - r - w / 2, cy - s * 0.38, cx - r + w / 2, oy), 0),
                 c.rrect((cx + r - w / 2, cy - s * 0.38, cx + r + w / 2, oy), 0))
    body = union(u, legs)
    tips = union(c.rrect((cx - r - w / 2, cy - s * 0.42, cx - r + w / 2, cy - s * 0.24), w * 0.15),
                 c.rrect((cx + r - w / 2, cy - s * 0.42, cx + r + w / 2, cy - s * 0.24), w * 0.15))
    return minus(body, tips), tips


def icon_wand(c, cx, cy, s):
    """Wand with a star; returns (stick mask, star mask)."""
    stick = c.line([(cx - s * 0.38, cy + s * 0.38), (cx + s * 0.05, cy - s * 0.05)], s * 0.11)
    star = c.rounded_star(cx + s * 0.16, cy - s * 0.16, s * 0.3, s * 0.13, soften=s * 0.025)
    return stick, star


def icon_bolt(c, cx, cy, s):
    pts = [(0.1, -0.48), (-0.3, 0.06), (-0.02, 0.06), (-0.12, 0.48), (0.32, -0.1),
           (0.03, -0.1), (0.16, -0.48)]
    return art.soften_mask(c.poly([(cx + x * s, cy + y * s) for x, y in pts]), s * 0.025 * c.ss)


def icon_fastforward(c, cx, cy, s):
    m = c.blank()
    for dx in (-0.2, 0.16):
        x = cx + dx * s
        m = union(m, c.poly([(x - s * 0.2, cy - s * 0.3), (x + s * 0.22, cy),
                             (x - s * 0.2, cy + s * 0.3)]))
    m = art.soften_mask(m, s * 0.025 * c.ss)
    return union(m, c.rrect((cx + s * 0.36, cy - s * 0.3, cx + s * 0.46, cy + s * 0.3), s * 0.03))


# ---- buttons ---------------------------------------------------------------------------------

def draw_icon(c, mask, color=WHITE, outline=None, shadow=True):
    """Paints an icon mask with a soft dark shadow and an optional outline colour."""
    if shadow:
        c.shadow(mask, dy=2.5, blur=1.5, opacity=0.45)
    if outline is not None:
        c.paint(outline_of(c, mask, 2.2), outline)
    c.paint(mask, color)


def outline_of(c, mask, width):
    """mask grown by width pixels, with round corners."""
    from PIL import ImageFilter
    b = mask.filter(ImageFilter.GaussianBlur(width * c.ss * 0.5))
    grown = b.point(lambda v: 255 if v > 8 else v * 32)
    return union(mask, grown)


def round_body(c, cx, cy, r, color, rim=None):
    """Glossy round button body of radius r: drop shadow, dark rim, gradient, sheen."""
    rim = rim if rim is not None else max(2.5, r * 0.09)
    outer = c.circle(cx, cy, r)
    c.shadow(outer, dy=r * 0.08, blur=r * 0.06, opacity=0.35)
    c.paint(outer, shade(color, 0.62))
    inner = c.circle(cx, cy - rim * 0.35, r - rim)
    c.paint(inner, c.vgrad(cy - r, cy + r, shade(color, 1.35), shade(color, 0.92)))
    c.gloss(inner, (cx - r, cy - r, cx + r, cy + r), opacity=0.4)
    return inner


def round_button(size, color, icon, stretch_x=1.0, icon_scale=0.55, pad=4):
    """A round button picture of diameter size with an icon(c, cx, cy, s) -> mask in white."""
    total = size + 2 * pad
    c = Canvas(total, total)
    cx = cy = total / 2
    round_body(c, cx, cy - 1, size / 2, color)
    m = icon(c, cx, cy - 2, size * icon_scale)
    draw_icon(c, m)
    return c.finish(stretch_x)


def pill_body(c, box, color, radius=None):
    x0, y0, x1, y1 = box
    h = y1 - y0
    r = radius if radius is not None else h / 2
    rim = max(2.5, h * 0.07)
    outer = c.rrect(box, r)
    c.shadow(outer, dy=h * 0.06, blur=h * 0.05, opacity=0.35)
    c.paint(outer, shade(color, 0.62))
    inner = c.rrect((x0 + rim, y0 + rim * 0.6, x1 - rim, y1 - rim * 1.3), max(0, r - rim))
    c.paint(inner, c.vgrad(y0, y1, shade(color, 1.35), shade(color, 0.92)))
    c.gloss(inner, box, opacity=0.38)
    return inner


def board_body(c, box, rim_color, radius=36, rim=12, fill_top=(255, 251, 235),
               fill_bottom=(255, 236, 179)):
    """Popup or sign board: shadow, dark edge, coloured rim with sheen, cream face."""
    x0, y0, x1, y1 = box
    outer = c.rrect(box, radius)
    c.shadow(outer, dy=8, blur=8, opacity=0.45)
    c.paint(outer, INK)
    band = c.rrect(box, radius - 3, grow=-3)
    c.paint(band, c.vgrad(y0, y1, shade(rim_color, 1.3), shade(rim_color, 0.85)))
    c.gloss(band, (x0, y0, x1, y0 + (y1 - y0) * 0.35), opacity=0.35)
    face_box = (x0 + rim, y0 + rim, x1 - rim, y1 - rim)
    face_edge = c.rrect(face_box, radius - rim, grow=2.5)
    c.paint(face_edge, shade(rim_color, 0.6))
    face = c.rrect(face_box, radius - rim)
    c.paint(face, c.vgrad(y0, y1, fill_top, fill_bottom))
    return face_box


def dots_pattern(c, box, mask, color, step=34, r=5, opacity=0.12):
    from PIL import ImageDraw
    x0, y0, x1, y1 = box
    dots = c.blank()
    d = ImageDraw.Draw(dots)
    s = c.ss
    row = 0
    y = y0 + step / 2
    while y < y1 + step:
        x = x0 + (step / 2 if row % 2 else 0)
        while x < x1 + step:
            d.ellipse(((x - r) * s, (y - r) * s, (x + r) * s, (y + r) * s), fill=255)
            x += step
        y += step
        row += 1
    c.paint(intersect(dots, mask), color, opacity)
