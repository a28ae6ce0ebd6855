"""Differences that are details of something that stays in the picture (the later levels).

Each function returns a Detail: `host`, the thing drawn into the level picture (complete under
the detail, so the right view looks natural without it), and `part`, the detail itself, drawn as
the main object; both around the same origin, the detail's centre, in pixels with y down. `size`
is the main object's sprite (the detail with a little room). A scene draws the host at the
difference point in its background and the part in the middle of its sprite.
"""

import math
from typing import NamedTuple, Tuple

from parts import INK, shadow, star as star_shape
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect


class Detail(NamedTuple):
    host: str
    part: str
    size: Tuple[int, int]


def window(wall, roof, glass, frame="#ffffff", w=70, h=58, flip=False, door=True):
    """House whose left upper window is the detail (right one with flip); the other window and the
    door stay."""
    # The detail window sits at the origin; the wall runs from x -20 to w - 20 (mirrored by flip).
    d = -1 if flip else 1
    x0 = -20 if not flip else 20 - w
    top = -18
    host = [rect(x0, top, w, h, wall, stroke=dk(wall, 0.35), sw=2),
            poly([(x0 - 6, top + 2), (x0 + w / 2, top - h * 0.5), (x0 + w + 6, top + 2)], roof, dk(roof, 0.3), 2),
            rect(d * (w - 40) - 11, -11, 22, 22, glass, stroke=frame, sw=3),
            line([(d * (w - 40), -11), (d * (w - 40), 11)], frame, 2),
            rect(d * (w / 2 - 20) - 8 + d * 6, h + top - 26, 16, 26, dk(wall, 0.45), rx=2) if door else ""]
    part = g([rect(-11, -11, 22, 22, glass, stroke=frame, sw=3),
              line([(0, -11), (0, 11)], frame, 2), line([(-11, 0), (11, 0)], frame, 2)])
    return Detail(g(host), part, (30, 30))


def flower_bed(soil, leaf, petals, centre="#ffd23f", w=110):
    """Bed of flowers; the detail is the flower in the middle, stem and all."""
    host = [ellipse(0, 30, w / 2, 12, soil, dk(soil, 0.3), 2),
            ellipse(-w / 2 + 16, 22, 14, 8, leaf), ellipse(w / 2 - 16, 22, 14, 8, leaf)]
    for k, dx in enumerate((-w / 2 + 18, -w / 4, w / 4, w / 2 - 18)):
        col = petals[(k + 1) % len(petals)]
        host.append(at(_bloom(col, centre, leaf, 30), dx, 28 - (k % 2) * 4))
    # The flower's middle (the head is most of it) on the origin.
    part = at(_bloom(petals[0], centre, leaf, 30), 0, 24)
    return Detail(g(host), part, (34, 46))


def _bloom(petal, centre, stem, h):
    out = [line([(0, 0), (1.5, -h * 0.5), (0, -h)], dk(stem, 0.15), 3),
           ellipse(5, -h * 0.45, 6, 3, stem)]
    for i in range(6):
        a = 2 * math.pi * i / 6
        out.append(circle(math.cos(a) * 7, -h + math.sin(a) * 7, 6, petal, dk(petal, 0.3), 1.2))
    out.append(circle(0, -h, 4.5, centre, dk(centre, 0.3), 1))
    return g(out)


def shoal(body, fin, count=4, s=0.9, flip=False, spacing=(34, 14)):
    """A few fish swimming together; the detail is one of them."""
    host = []
    offsets = [(-spacing[0], -spacing[1]), (spacing[0], -spacing[1] * 0.6), (-spacing[0] * 0.6, spacing[1] * 1.3),
               (spacing[0] * 1.1, spacing[1] * 1.1)][:count]
    for k, (dx, dy) in enumerate(offsets):
        host.append(at(_fish(body, fin, s, flip), dx, dy))
    return Detail(g(host), _fish(body, fin, s, flip), (44, 32))


def _fish(body, fin, s, flip):
    f = -1 if flip else 1
    return g([path(f"M{16 * s},0 L{27 * s},{-10 * s} L{25 * s},{10 * s} Z", fin, dk(fin, 0.3), 1.4),
              ellipse(0, 0, 18 * s, 11 * s, body, dk(body, 0.35), 1.8),
              circle(-10 * s, -3 * s, 2.6 * s, "#ffffff"), circle(-10.6 * s, -3 * s, 1.4 * s, INK)],
             f"scale({f} 1)")


def flock(fill, count=4, s=1.35, spread=(36, 16)):
    """Birds flying together; the detail is one of them."""
    host = []
    for k, (dx, dy) in enumerate([(-spread[0], spread[1]), (spread[0], -spread[1] * 0.5),
                                  (-spread[0] * 1.8, -spread[1] * 0.3), (spread[0] * 1.9, spread[1])][:count]):
        host.append(at(_gull(fill, s * (0.85 + 0.05 * k)), dx, dy))
    return Detail(g(host), _gull(fill, s), (2 * round(23 * s), 2 * round(13 * s)))


def _gull(fill, s):
    return path(f"M{-20 * s},{3 * s} Q{-10 * s},{-11 * s} 0,{1 * s} Q{10 * s},{-11 * s} {20 * s},{3 * s} "
                f"Q{10 * s},{-3 * s} 0,{7 * s} Q{-10 * s},{-3 * s} {-20 * s},{3 * s} Z", fill, dk(fill, 0.3), 1)


def constellation(points, fill, glow, line_col):
    """Stars joined by faint lines; the detail is the star at the origin, at the end of the figure
    (no line leads to it, so the figure without it still looks whole)."""
    host = [line(points, line_col, 1.4, opacity=0.55)]
    for k, (x, y) in enumerate(points):
        host.append(at(g([circle(0, 0, 9, glow, opacity=0.35), star_shape(10 - (k % 2) * 2, fill, outline=False)]), x, y))
    part = g([circle(0, 0, 14, glow, opacity=0.35), star_shape(15, fill, inner=0.5, outline=False)])
    return Detail(g(host), part, (32, 32))


def mushroom_spot(cap, spot, stem="#f3e6cf", s=1.0):
    """Big mushroom; the detail is the largest spot on its cap."""
    host = [shadow(34 * s, 6 * s),
            path(f"M{-12 * s},{44 * s} Q{-14 * s},{22 * s} {-9 * s},{10 * s} L{9 * s},{10 * s} "
                 f"Q{14 * s},{22 * s} {12 * s},{44 * s} Z", stem, dk(stem, 0.3), 1.8),
            path(f"M{-38 * s},{14 * s} Q{-38 * s},{-26 * s} {4 * s},{-28 * s} Q{42 * s},{-26 * s} {42 * s},{14 * s} Z",
                 cap, dk(cap, 0.3), 2),
            ellipse(-24 * s, 2 * s, 6 * s, 5 * s, spot), ellipse(26 * s, -4 * s, 7 * s, 5 * s, spot),
            ellipse(18 * s, 8 * s, 4 * s, 3 * s, spot)]
    part = ellipse(0, 0, 14 * s, 11 * s, spot)
    return Detail(g([at(g(host), 0, 0)]), part, (30, 24))


def cup_handle(body, saucer, s=1.0):
    """Cup on its saucer; the detail is the handle."""
    host = [ellipse(-22 * s, 18 * s, 30 * s, 6 * s, saucer, dk(saucer, 0.3), 1.6),
            path(f"M{-42 * s},{-16 * s} L{-2 * s},{-16 * s} Q{-2 * s},{14 * s} {-22 * s},{15 * s} "
                 f"Q{-42 * s},{14 * s} {-42 * s},{-16 * s} Z", body, dk(body, 0.35), 2),
            ellipse(-22 * s, -16 * s, 20 * s, 4 * s, dk(body, 0.2))]
    part = path(f"M{-4 * s},{-11 * s} Q{14 * s},{-14 * s} {13 * s},{0} Q{12 * s},{12 * s} {-6 * s},{9 * s} "
                f"L{-5 * s},{3 * s} Q{6 * s},{4 * s} {6 * s},{-1 * s} Q{5 * s},{-6 * s} {-4 * s},{-5 * s} Z",
                body, dk(body, 0.35), 2)
    return Detail(g(host), part, (2 * round(13 * s), 2 * round(15 * s)))


def sail_stripe(sail, stripe, hull, h=76, w=54):
    """Sailing boat; the detail is the coloured band across its sail (the sail is whole under it)."""
    # Sail: right triangle from the mast (x = -w/2) to its tip; the band is around the origin.
    top, base = -h * 0.55, h * 0.45
    x0 = -w / 2

    def edge(y):  # x of the sail's slanted edge at height y
        return x0 + w * (y - top) / (base - top)

    host = [line([(x0 - 2, top - 8), (x0 - 2, base + 10)], "#7a4e2d", 3),
            poly([(x0, top), (x0, base), (x0 + w, base)], sail, dk(sail, 0.3), 2),
            path(f"M{x0 - 16},{base + 6} L{x0 + w + 14},{base + 6} L{x0 + w + 4},{base + 20} L{x0 - 8},{base + 20} Z",
                 hull, dk(hull, 0.3), 2)]
    y1, y2 = -9, 11
    # The band is a trapezoid from the mast to the slanted edge; shift the boat so its middle sits
    # on the origin.
    cx = (x0 + 1.5 + (edge(y1) + edge(y2)) / 2 - 1.5) / 2
    part = poly([(x0 + 1.5 - cx, y1), (edge(y1) - 1.5 - cx, y1), (edge(y2) - 1.5 - cx, y2), (x0 + 1.5 - cx, y2)], stripe)
    return Detail(at(g(host), -cx, 0), part, (2 * round((edge(y2) - x0) / 2) + 4, 24))


def buttons(coat, button, trim, s=1.0):
    """A coat front (of a snowman, a gingerbread man, a clown) with three buttons; the detail is the
    middle one."""
    host = [ellipse(0, 0, 26 * s, 34 * s, coat, dk(coat, 0.3), 2),
            circle(0, -20 * s, 8 * s, button, dk(button, 0.35), 1.6), circle(0, 20 * s, 8 * s, button, dk(button, 0.35), 1.6),
            circle(-2, -21 * s, 1.3 * s, dk(button, 0.5)), circle(2, -19 * s, 1.3 * s, dk(button, 0.5)),
            circle(-2, 19 * s, 1.3 * s, dk(button, 0.5)), circle(2, 21 * s, 1.3 * s, dk(button, 0.5)),
            path(f"M{-24 * s},{-6 * s} Q0,{2 * s} {24 * s},{-6 * s}", None, trim, 3)]
    part = g([circle(0, 0, 12 * s, button, dk(button, 0.35), 1.8),
              circle(-3 * s, -2 * s, 1.8 * s, dk(button, 0.5)), circle(3 * s, 2 * s, 1.8 * s, dk(button, 0.5))])
    return Detail(g(host), part, (28, 28))


def bunting(colours, string="#6b5b73", step=36, ks=(-2, -1, 1, 2), poles=None):
    """A string of pennants; the detail is the pennant at the origin, the others hang at the steps
    ks beside it; poles (a colour) puts a pole at each end of the string."""
    x0, x1 = (min(ks) - 0.6) * step, (max(ks) + 0.6) * step
    host = [path(f"M{x0},-14 Q{(x0 + x1) / 2},-8 {x1},-14", None, string, 1.6)]
    if poles:
        host += [line([(x0, -20), (x0, 70)], poles, 4), line([(x1, -20), (x1, 70)], poles, 4)]
    for k in ks:
        col = colours[k % len(colours)]
        host.append(poly([(k * step - 14, -12), (k * step + 14, -12), (k * step, 20)], col, dk(col, 0.3), 1.4))
    part = poly([(-14, -12), (14, -12), (0, 20)], colours[0], dk(colours[0], 0.3), 1.4)
    return Detail(g(host), part, (32, 36))


def row(item, size, ks=(-2, -1, 1, 2), step=(30, 0), under=""):
    """Things in a row (gumdrops, cannonballs, light bulbs); `item` draws one around its own centre;
    the detail is the one at the origin, the others stand at the steps ks beside it; `under` is
    drawn first (a string, a shelf)."""
    host = [under] + [at(item, step[0] * k, step[1] * k) for k in ks]
    return Detail(g(host), item, size)


def bulb(fill="#ffd23f", glow="#fff3a0", r=11):
    return g([circle(0, 0, r + 5, glow, opacity=0.4), circle(0, 0, r, fill, dk(fill, 0.3), 1.5),
              circle(-r * 0.35, -r * 0.35, r * 0.3, lt(fill, 0.6))])


def gumdrop(fill):
    return g([path("M-14,11 Q-15,-12 0,-12 Q15,-12 14,11 Z", fill, dk(fill, 0.3), 1.6),
              ellipse(-5, -5, 3, 4, lt(fill, 0.6))])


def coin(fill="#ffc83d"):
    return g([ellipse(0, 0, 15, 11, fill, dk(fill, 0.35), 1.8), ellipse(0, 0, 9, 6, None, dk(fill, 0.25), 1.4)])


def cannonball(fill="#6b7080"):
    return g([circle(0, 0, 12, fill, dk(fill, 0.4), 1.6), circle(-4, -4, 3.5, lt(fill, 0.4))])


def duck(body="#f2ede0", head="#3f8f4e", beak="#ffb020"):
    return g([ellipse(2, 4, 15, 8, body, dk(body, 0.3), 1.5), path("M14,2 Q22,-4 18,6 Z", body, dk(body, 0.3), 1),
              circle(-9, -6, 6.5, head, dk(head, 0.3), 1.3), poly([(-15, -6), (-21, -4), (-15, -3)], beak),
              circle(-10, -8, 1.3, INK)])


def tomato(fill="#e8453c"):
    return g([circle(0, 1, 11, fill, dk(fill, 0.3), 1.6), poly([(-6, -9), (0, -6), (6, -9), (2, -11), (-2, -11)], "#3f9a4a"),
              ellipse(-4, -3, 3, 2.4, lt(fill, 0.5))])


def balloon_bunch(colours, string="#6b5b73"):
    """Balloons tied together; the detail is the middle one, string and all."""
    def one(col, dx, dy):
        return g([path(f"M{dx},{dy + 20} Q{dx * 0.5 + 3},{dy + 40} 0,60", None, string, 1.4),
                  ellipse(dx, dy, 15, 19, col, dk(col, 0.3), 1.8), ellipse(dx - 5, dy - 7, 3.5, 6, lt(col, 0.5))])
    host = [one(colours[1], -26, 8), one(colours[2], 26, 10)]
    part = g([path("M0,20 Q-3,32 0,44", None, string, 1.4), ellipse(0, 0, 15, 19, colours[0], dk(colours[0], 0.3), 1.8),
              ellipse(-5, -7, 3.5, 6, lt(colours[0], 0.5))])
    return Detail(g(host), part, (34, 48))


def life_ring(rail="#8d5b3a"):
    """A life ring hanging on the ship's rail post (the post stays)."""
    host = [rect(-4, -30, 8, 60, rail, stroke=dk(rail, 0.3), sw=1.5)]
    part = g([circle(0, 0, 16, "#ffffff", "#b0b8c4", 1.5), circle(0, 0, 7, None, "#b0b8c4", 1.5),
              path("M0,-16 A16,16 0 0 1 11.3,-11.3 L5,-5 A7,7 0 0 0 0,-7 Z", "#e8453c"),
              path("M0,16 A16,16 0 0 1 -11.3,11.3 L-5,5 A7,7 0 0 0 0,7 Z", "#e8453c"),
              path("M16,0 A16,16 0 0 1 11.3,11.3 L5,5 A7,7 0 0 0 7,0 Z", "#e8453c"),
              path("M-16,0 A16,16 0 0 1 -11.3,-11.3 L-5,-5 A7,7 0 0 0 -7,0 Z", "#e8453c")],
             extra='fill-rule="evenodd"')
    return Detail(g(host), part, (36, 36))


def band_on(fill, w, h, host=""):
    """A painted band on something the picture already shows in full (a sail, a wall)."""
    return Detail(host, rect(-w / 2, -h / 2, w, h, fill, rx=2), (w + 4, h + 4))


def star_on(fill, others, r=15):
    """A star painted on a surface, among others of its kind; the detail is the star at the origin."""
    host = [at(star_shape(r * 0.8, fill, inner=0.5), x, y) for x, y in others]
    return Detail(g(host), star_shape(r, fill, inner=0.5), (34, 34))


def drum_star(shell, rim, fill):
    """A drum with a star painted on its side; the detail is the star."""
    host = [ellipse(0, 22, 40, 9, dk(shell, 0.2), dk(shell, 0.4), 2),
            rect(-40, -22, 80, 44, shell, stroke=dk(shell, 0.35), sw=2),
            ellipse(0, -22, 40, 9, "#fdf3e1", dk(shell, 0.35), 2),
            rect(-41, -24, 82, 6, rim, stroke=dk(rim, 0.3), sw=1.2), rect(-41, 18, 82, 6, rim, stroke=dk(rim, 0.3), sw=1.2),
            path("M-40,-18 L-20,18 L0,-18 L20,18 L40,-18", None, "#ffffff", 2)]
    return Detail(g(host), star_shape(15, fill, inner=0.5), (34, 34))


def clown(coat, button, face="#ffe0c2", hair="#ff7f50"):
    """A clown whose middle coat button is the detail."""
    b = buttons(coat, button, "#ffffff")
    host = [rect(-18, 30, 12, 22, dk(coat, 0.2), rx=3), rect(6, 30, 12, 22, dk(coat, 0.2), rx=3),
            ellipse(-13, 54, 12, 5, "#e8453c"), ellipse(13, 54, 12, 5, "#e8453c"),
            line([(-24, -14), (-38, 4)], coat, 8), line([(24, -14), (38, 4)], coat, 8),
            b.host,
            circle(-11, -50, 9, hair), circle(11, -50, 9, hair), circle(0, -50, 15, face, dk(face, 0.3), 1.6),
            circle(0, -47, 4, "#e8453c"), circle(-5, -54, 1.8, INK), circle(5, -54, 1.8, INK),
            poly([(-9, -62), (0, -84), (9, -62)], "#7bd3ff", dk("#7bd3ff", 0.3), 1.5), circle(0, -85, 3, "#ffd23f")]
    return Detail(g(host), b.part, b.size)


def popcorn_stripe(box="#ffffff", stripe="#f5b0a8"):
    """A popcorn box with red stripes; the detail is its middle stripe."""
    host = [shadow(26, 5),
            path("M-22,-26 L22,-26 L16,30 L-16,30 Z", box, "#c9b8a8", 2),
            path("M-17,-26 L-10,-26 L-8,30 L-13,30 Z", stripe), path("M10,-26 L17,-26 L13,30 L8,30 Z", stripe)]
    for x, y in ((-16, -30), (-6, -34), (6, -33), (16, -29), (0, -38), (-11, -38), (11, -38)):
        host.append(circle(x, y, 7, "#fff6dc", "#e6c98f", 1.2))
    part = path("M-5,-26 L5,-26 L4,30 L-4,30 Z", stripe)
    return Detail(g(host), part, (14, 60))


def hull_stripe(hull, stripe, cabin, w=300):
    """A ferry; the detail is the coloured stripe along its hull."""
    host = [path(f"M{-w / 2},-10 L{w / 2},-10 L{w / 2 - 22},22 L{-w / 2 + 18},22 Z", hull, dk(hull, 0.3), 2),
            rect(-w / 2 + 40, -40, w - 100, 30, cabin, stroke=dk(cabin, 0.3), sw=2),
            rect(-w / 2 + 70, -60, w - 170, 20, cabin, stroke=dk(cabin, 0.3), sw=2),
            rect(w / 2 - 90, -78, 18, 20, "#e8453c", stroke=dk("#e8453c", 0.3), sw=1.5)]
    for k in range(9):
        host.append(rect(-w / 2 + 50 + k * 22, -32, 12, 12, "#9fd8ff", rx=2))
    part = path(f"M{-w / 2 + 4},-2 L{w / 2 - 4},-2 L{w / 2 - 8},8 L{-w / 2 + 7},8 Z", stripe)
    return Detail(g(host), part, (w - 4, 14))


def band(tower, stripe, w=28, h=92):
    """Round tower (a lighthouse) whose middle band is the detail."""
    host = [path(f"M{-w / 2 - 4},{h / 2} L{-w / 2 + 4},{-h / 2} L{w / 2 - 4},{-h / 2} L{w / 2 + 4},{h / 2} Z",
                 tower, dk(tower, 0.3), 2),
            path(f"M{-w / 2 + 2},{-h / 2 + 14} L{w / 2 - 2},{-h / 2 + 14} L{w / 2 - 1},{-h / 2 + 26} L{-w / 2 + 1},{-h / 2 + 26} Z", stripe),
            rect(-w / 2 + 2, -h / 2 - 16, w - 4, 16, "#ffe680", stroke=dk(tower, 0.4), sw=1.6),
            poly([(-w / 2, -h / 2 - 16), (0, -h / 2 - 30), (w / 2, -h / 2 - 16)], stripe, dk(stripe, 0.3), 1.6)]
    part = path(f"M{-w / 2 - 0.5},-9 L{w / 2 + 0.5},-9 L{w / 2 + 2},9 L{-w / 2 - 2},9 Z", stripe)
    return Detail(g(host), part, (w + 8, 24))


def pine_row(leaf, trunk, h=52, snow=None):
    """Pines on a hillside; the detail is the pine in the middle."""
    def pine(hh):
        s = hh / 52
        out = [rect(-3 * s, 12 * s, 6 * s, 12 * s, trunk)]
        for y, wd in ((16, 16), (2, 13), (-12, 9)):
            out.append(poly([(-wd * s, y * s), (0, (y - 22) * s), (wd * s, y * s)], leaf, dk(leaf, 0.3), 1.6))
        return g(out)
    host = [at(pine(h * 0.85), -32, 5), at(pine(h * 0.9), 30, 3), at(pine(h * 0.7), 58, 10)]
    return Detail(g(host), pine(h), (38, 58))


def puff(fill, w=44, h=30):
    """Smoke or cloud puffs in a column; the detail is the puff at the origin."""
    def one(sw, sh):
        return g([circle(-sw * 0.25, 0, sh * 0.45, fill), circle(sw * 0.2, -sh * 0.1, sh * 0.5, fill),
                  ellipse(0, sh * 0.15, sw * 0.5, sh * 0.35, fill)])
    host = [at(one(w * 0.7, h * 0.7), 8, 34), at(one(w * 0.55, h * 0.55), 16, 60)]
    return Detail(g(host), one(w, h), (w + 6, h + 8))


def egg_spots(shell, spot):
    """Dinosaur egg in a nest; the detail is its big speckle patch."""
    host = [ellipse(0, 30, 40, 9, "#a0724a", dk("#a0724a", 0.3), 2),
            ellipse(0, 2, 22, 30, shell, dk(shell, 0.3), 2),
            ellipse(-10, 16, 4, 3, spot), ellipse(11, -16, 3.5, 3, spot),
            path("M-38,28 q10,-8 20,-2 M18,26 q10,-8 20,2", None, dk("#a0724a", 0.3), 2)]
    part = g([ellipse(-2, -2, 11, 8.5, spot), ellipse(9, 6, 6, 5, spot), ellipse(-10, 8, 5, 4, spot)])
    return Detail(g(host), part, (34, 30))


def plate_back(body, plate):
    """Stegosaurus; the detail is the biggest plate on its back."""
    host = [shadow(44, 6),
            path("M-46,26 Q-40,-6 -6,-8 Q30,-10 44,14 Q54,20 64,18 Q56,30 40,30 L-40,30 Z", body, dk(body, 0.3), 2),
            rect(-32, 22, 10, 16, body, stroke=dk(body, 0.3)), rect(20, 22, 10, 16, body, stroke=dk(body, 0.3)),
            poly([(-34, -2), (-26, -22), (-18, -6)], plate, dk(plate, 0.3), 1.6),
            poly([(14, -8), (24, -26), (32, -2)], plate, dk(plate, 0.3), 1.6),
            circle(56, 14, 2, INK)]
    part = poly([(-13, 12), (0, -16), (13, 12)], plate, dk(plate, 0.3), 1.6)
    return Detail(g(host), part, (30, 32))


def hosts(spots, found):
    """The hosts of a level's details, placed in its picture (the background draws these)."""
    from layout import to_picture
    return g([at(d.host, *to_picture(s.x, s.y)) for s, d in zip(spots, found)])


def parts(found):
    """Main object drawers: each detail in the middle of its sprite."""
    return [lambda c, d=d: c.add(at(d.part, d.size[0] / 2, d.size[1] / 2)) for d in found]
