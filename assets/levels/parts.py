"""Reusable drawings for the level scenes.

Every function returns SVG text drawn around its own origin (usually the middle of its base or its
centre, as each says), in pixels with y growing downwards, so a scene places it with svg.at().
Things the player looks at get a darker outline of their own colour; landscape layers do not.
"""

import math

from svg import circle, dk, ellipse, g, line, lt, path, poly, rect, smooth_d, star_points

INK = "#3a2b48"  # outline of small details (eyes, beaks) everywhere


def ridge(w, base, amp, k, seed, fill, bottom, phase=0.0):
    """Landscape layer across the whole width: a wavy top edge around y = base down to bottom."""
    pts = []
    for i in range(k + 1):
        x = -20 + (w + 40) * i / k
        y = base - amp * (0.55 * math.sin(i * 1.7 + seed + phase) + 0.45 * math.sin(i * 0.63 + seed * 2.1))
        pts.append((x, y))
    d = smooth_d(pts) + f" L{w + 20},{bottom} L-20,{bottom} Z"
    return path(d, fill)


def shadow(rx, ry=None, opacity=0.22):
    """Soft ground shadow centred on the origin."""
    return ellipse(0, 0, rx, ry if ry is not None else rx * 0.28, "#1a1030", opacity=opacity)


def cloud(w, fill="#ffffff", shade="#dfe9f7"):
    """Cloud centred on its base middle, w wide."""
    s = w / 100
    return g([
        ellipse(0, -8 * s, 50 * s, 12 * s, shade),
        circle(-26 * s, -16 * s, 17 * s, fill), circle(0, -26 * s, 24 * s, fill),
        circle(26 * s, -17 * s, 16 * s, fill), ellipse(0, -12 * s, 48 * s, 11 * s, fill),
    ])


def sun(r, fill="#ffd23f", ray="#ffe680", rays=12):
    out = []
    for i in range(rays):
        a = 2 * math.pi * i / rays
        p = [(math.cos(a - 0.12) * r * 1.15, math.sin(a - 0.12) * r * 1.15),
             (math.cos(a) * r * 1.55, math.sin(a) * r * 1.55),
             (math.cos(a + 0.12) * r * 1.15, math.sin(a + 0.12) * r * 1.15)]
        out.append(poly(p, ray))
    out.append(circle(0, 0, r, fill, stroke=dk(fill, 0.15), sw=2))
    out.append(circle(-r * 0.3, -r * 0.3, r * 0.35, lt(fill, 0.4), opacity=0.7))
    return g(out)


def tree_round(h, leaf="#4caf50", trunk="#8d5b3a", outline=True):
    """Round-topped tree standing on the origin, h tall."""
    s = h / 100
    st = dk(leaf, 0.35) if outline else None
    return g([
        shadow(26 * s, 6 * s),
        path(f"M{-6 * s},0 L{-4 * s},{-45 * s} L{4 * s},{-45 * s} L{6 * s},0 Z", trunk,
             dk(trunk, 0.3) if outline else None, 2),
        circle(0, -62 * s, 30 * s, leaf, st, 2.2),
        circle(-18 * s, -50 * s, 18 * s, leaf, st, 2.2),
        circle(18 * s, -52 * s, 19 * s, leaf, st, 2.2),
        circle(0, -55 * s, 24 * s, leaf),
        circle(-9 * s, -72 * s, 11 * s, lt(leaf, 0.25)),
    ])


def tree_pine(h, leaf="#2e7d4f", trunk="#7a4e2d", snow=None, outline=True):
    """Pine tree on the origin, h tall; snow adds white caps."""
    s = h / 100
    st = dk(leaf, 0.35) if outline else None
    out = [shadow(22 * s, 5 * s), rect(-5 * s, -18 * s, 10 * s, 18 * s, trunk)]
    for i, (y, wd) in enumerate(((-18, 34), (-45, 27), (-70, 19))):
        top = y - 38
        out.append(poly([(-wd * s, y * s), (0, top * s), (wd * s, y * s)], leaf, st, 2))
        if snow:
            out.append(poly([(-wd * 0.45 * s, (top + 17) * s), (0, top * s),
                             (wd * 0.45 * s, (top + 17) * s), (wd * 0.15 * s, (top + 14) * s),
                             (0, (top + 18) * s), (-wd * 0.2 * s, (top + 14) * s)], snow))
    return g(out)


def palm(h, leaf="#3fae5a", trunk="#b07a45", lean=12):
    """Palm tree on the origin, h tall, leaning to the right by `lean` pixels per 100."""
    s = h / 100
    tx, ty = lean * s, -92 * s
    out = [shadow(24 * s, 5 * s),
           path(f"M{-5 * s},0 Q{lean * 0.2 * s},{-50 * s} {tx - 3 * s},{ty} L{tx + 3 * s},{ty} "
                f"Q{lean * 0.4 * s + 6 * s},{-50 * s} {5 * s},0 Z", trunk, dk(trunk, 0.3), 2)]
    for k in range(5):
        out.append(line([(-4 * s + lean * 0.06 * k * s, -12 * s - k * 16 * s),
                         (4 * s + lean * 0.07 * k * s, -14 * s - k * 16 * s)], dk(trunk, 0.25), 1.5))
    for a in (-160, -120, -60, -20, 200, 90 + 180):
        r = math.radians(a)
        ex, ey = tx + math.cos(r) * 42 * s, ty + math.sin(r) * 30 * s + 14 * s
        mx, my = tx + math.cos(r) * 24 * s, ty + math.sin(r) * 22 * s - 8 * s
        out.append(path(f"M{tx},{ty} Q{mx},{my - 8 * s} {ex},{ey} Q{mx},{my + 6 * s} {tx},{ty} Z",
                        leaf, dk(leaf, 0.35), 1.8))
    out.append(circle(tx - 4 * s, ty + 5 * s, 5 * s, "#7a5230"))
    out.append(circle(tx + 4 * s, ty + 6 * s, 5 * s, "#6a4526"))
    return g(out)


def bush(w, fill="#5cb85c", seed=1, outline=True):
    """Bush sitting on the origin, w wide."""
    s = w / 100
    st = dk(fill, 0.3) if outline else None
    return g([shadow(48 * s, 6 * s),
              circle(-28 * s, -18 * s, 22 * s, fill, st, 2), circle(26 * s, -18 * s, 22 * s, fill, st, 2),
              circle(0, -30 * s, 28 * s, fill, st, 2), rect(-30 * s, -20 * s, 60 * s, 20 * s, fill),
              circle(-8 * s, -38 * s, 9 * s, lt(fill, 0.25))])


def flower(s=1.0, petal="#ff6f91", centre="#ffd23f", stem="#3f9a4a", petals=5, h=34):
    """Flower on a stem standing on the origin."""
    out = [line([(0, 0), (2 * s, -h * s * 0.5), (0, -h * s)], stem, 2.6 * s),
           path(f"M0,{-h * s * 0.45} q{8 * s},{-8 * s} {13 * s},{-3 * s} q{-6 * s},{7 * s} {-13 * s},{3 * s}Z",
                stem)]
    for i in range(petals):
        a = 2 * math.pi * i / petals
        out.append(circle(math.cos(a) * 6.5 * s, -h * s + math.sin(a) * 6.5 * s, 5.5 * s, petal,
                          dk(petal, 0.3), 1.2))
    out.append(circle(0, -h * s, 4.2 * s, centre, dk(centre, 0.3), 1))
    return g(out)


def tuft(s=1.0, fill="#3f9a4a"):
    return path(f"M{-9 * s},0 Q{-8 * s},{-9 * s} {-12 * s},{-15 * s} Q{-4 * s},{-9 * s} {-2 * s},{-3 * s} "
                f"Q{-1 * s},{-14 * s} {1 * s},{-19 * s} Q{3 * s},{-10 * s} {3 * s},{-3 * s} "
                f"Q{6 * s},{-10 * s} {12 * s},{-14 * s} Q{9 * s},{-7 * s} {9 * s},0 Z", fill)


def house(w, h, wall="#ffcf70", roof="#e85d4a", door="#8d5b3a", window="#9fd8ff", chimney=False):
    """House standing on the origin (base middle)."""
    x0 = -w / 2
    out = [shadow(w * 0.6, 6),
           rect(x0, -h, w, h, wall, stroke=dk(wall, 0.35), sw=2),
           rect(-w * 0.12, -h * 0.5, w * 0.24, h * 0.5, door, rx=3, stroke=dk(door, 0.3), sw=1.5),
           rect(x0 + w * 0.1, -h * 0.78, w * 0.22, h * 0.24, window, stroke=dk(wall, 0.4), sw=1.5),
           rect(w / 2 - w * 0.32, -h * 0.78, w * 0.22, h * 0.24, window, stroke=dk(wall, 0.4), sw=1.5)]
    if chimney:
        out.append(rect(w * 0.22, -h - h * 0.55, w * 0.12, h * 0.4, dk(wall, 0.15), stroke=dk(wall, 0.4)))
    out.append(poly([(x0 - 6, -h + 2), (0, -h - h * 0.55), (w / 2 + 6, -h + 2)], roof, dk(roof, 0.3), 2))
    return g(out)


def bird(s=1.0, fill="#3a3550"):
    """Far-away flying bird (a soft 'm'), centred."""
    return path(f"M{-12 * s},{2 * s} Q{-6 * s},{-6 * s} 0,{1 * s} Q{6 * s},{-6 * s} {12 * s},{2 * s} "
                f"Q{6 * s},{-2 * s} 0,{4 * s} Q{-6 * s},{-2 * s} {-12 * s},{2 * s} Z", fill)


def fish(s=1.0, body="#ff9f43", fin="#ff6b6b", stripe=None, flip=False):
    """Fish centred on the origin, facing left (flip: right)."""
    out = [path(f"M{18 * s},0 L{30 * s},{-11 * s} L{28 * s},{11 * s} Z", fin, dk(fin, 0.3), 1.5),
           ellipse(0, 0, 20 * s, 12 * s, body, dk(body, 0.35), 2),
           path(f"M{-2 * s},{-11 * s} Q{6 * s},{-20 * s} {12 * s},{-9 * s} Z", fin, dk(fin, 0.3), 1.2)]
    if stripe:
        out.append(path(f"M{4 * s},{-11 * s} Q{9 * s},0 {4 * s},{11 * s} L{8 * s},{10 * s} "
                        f"Q{13 * s},0 {8 * s},{-10 * s} Z", stripe))
    out += [circle(-11 * s, -3 * s, 3.4 * s, "#ffffff"), circle(-11.8 * s, -3 * s, 1.8 * s, INK),
            path(f"M{-19 * s},{4 * s} q{3 * s},{2 * s} {6 * s},0", None, INK, 1.2 * s)]
    return g(out, f"scale({-1 if flip else 1} 1)")


def star(r, fill="#ffd23f", k=5, inner=0.45, outline=True):
    return poly(star_points(0, 0, r, r * inner, k), fill, dk(fill, 0.3) if outline else None, 1.6)


def rock(w, fill="#9aa3ad", seed=1):
    """Rock sitting on the origin."""
    s = w / 100
    return g([shadow(50 * s, 7 * s),
              path(f"M{-48 * s},0 Q{-45 * s},{-30 * s} {-20 * s},{-42 * s} Q{5 * s},{-52 * s} {25 * s},{-38 * s} "
                   f"Q{48 * s},{-24 * s} {48 * s},0 Z", fill, dk(fill, 0.35), 2),
              path(f"M{-22 * s},{-36 * s} Q{-5 * s},{-44 * s} {10 * s},{-40 * s}", None, lt(fill, 0.4), 3 * s)])


def fence(w, h=30, fill="#f4e1c1", posts=5):
    """Picket fence on the origin's base line, from x 0 to w."""
    out = [rect(0, -h * 0.72, w, h * 0.13, fill, stroke=dk(fill, 0.35), sw=1.5),
           rect(0, -h * 0.35, w, h * 0.13, fill, stroke=dk(fill, 0.35), sw=1.5)]
    step = w / posts
    for i in range(posts):
        x = i * step + step * 0.2
        pw = step * 0.6
        out.append(poly([(x, 0), (x, -h * 0.85), (x + pw / 2, -h), (x + pw, -h * 0.85), (x + pw, 0)],
                        fill, dk(fill, 0.35), 1.5))
    return g(out)


def mushroom(s=1.0, cap="#e84a4a", dots="#ffffff", stem="#f6e7cf"):
    """Mushroom standing on the origin."""
    return g([shadow(16 * s, 3.5 * s),
              path(f"M{-7 * s},0 Q{-8 * s},{-12 * s} {-5 * s},{-20 * s} L{5 * s},{-20 * s} "
                   f"Q{8 * s},{-12 * s} {7 * s},0 Z", stem, dk(stem, 0.3), 1.5),
              path(f"M{-20 * s},{-18 * s} Q{-20 * s},{-40 * s} 0,{-41 * s} Q{20 * s},{-40 * s} {20 * s},{-18 * s} Z",
                   cap, dk(cap, 0.3), 1.8),
              circle(-9 * s, -28 * s, 3.5 * s, dots), circle(5 * s, -33 * s, 3 * s, dots),
              circle(10 * s, -23 * s, 2.5 * s, dots)])


def butterfly(s=1.0, wing="#ff8fab", spot="#ffd23f"):
    """Butterfly centred on its body."""
    out = []
    for side in (-1, 1):
        out.append(ellipse(side * 9 * s, -6 * s, 9 * s, 8 * s, wing, dk(wing, 0.3), 1.5,
                           extra=f'transform="rotate({side * -20} {side * 9 * s} {-6 * s})"'))
        out.append(ellipse(side * 7 * s, 7 * s, 6 * s, 6 * s, wing, dk(wing, 0.3), 1.5))
        out.append(circle(side * 9 * s, -6 * s, 3 * s, spot))
    out += [ellipse(0, 0, 2.2 * s, 10 * s, INK),
            line([(0, -9 * s), (-5 * s, -17 * s)], INK, 1.2), line([(0, -9 * s), (5 * s, -17 * s)], INK, 1.2)]
    return g(out)


def balloon(s=1.0, fill="#ff5d73", string="#6b5b73"):
    """Balloon, centre of its round part at the origin, string hanging below."""
    return g([path(f"M0,{22 * s} Q{-5 * s},{32 * s} {2 * s},{42 * s} Q{7 * s},{50 * s} 0,{58 * s}", None, string, 1.4),
              ellipse(0, 0, 17 * s, 21 * s, fill, dk(fill, 0.3), 1.8),
              poly([(-3 * s, 23 * s), (3 * s, 23 * s), (0, 19 * s)], dk(fill, 0.15)),
              ellipse(-6 * s, -8 * s, 4 * s, 7 * s, lt(fill, 0.5), opacity=0.8)])


def eyes(x, y, s=1.0, gap=7.0, look=0.0):
    """Two friendly cartoon eyes centred on (x, y)."""
    return g([circle(x - gap / 2 * s, y, 3.4 * s, "#ffffff", INK, 1), circle(x + gap / 2 * s, y, 3.4 * s, "#ffffff", INK, 1),
              circle(x - gap / 2 * s + look, y + 0.5, 1.7 * s, INK), circle(x + gap / 2 * s + look, y + 0.5, 1.7 * s, INK)])


def smile(x, y, w=6.0, sw=1.4):
    return path(f"M{x - w / 2},{y} Q{x},{y + w * 0.6} {x + w / 2},{y}", None, INK, sw)


def waves(w, y, amp, step, fill, phase=0.0, opacity=None):
    """Band of scalloped waves whose crests sit at y, filled down to y + 40."""
    d = f"M-10,{y + 40} L-10,{y}"
    x = -10 + phase
    while x < w + 10:
        d += f" q{step / 2},{-amp} {step},0"
        x += step
    d += f" L{w + 10},{y + 40} Z"
    return path(d, fill, opacity=opacity)


def sparkle(r, fill="#ffffff"):
    return poly(star_points(0, 0, r, r * 0.28, 4, rot=0), fill)
