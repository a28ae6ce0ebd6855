"""Small things that crowd a level's picture around its differences (levels 5-20).

The genre hides its hard differences in clutter: a missing or changed thing stands out on plain
ground and hides among many little ones. A scene names the small things of its theme and where
they may lie (ground, water, sky: a box of the picture); `scatter` strews them over the whole
picture and, more thickly, around every difference place, denser level by level, with a seeded
generator so that the same level always gets the same picture. The scene draws the clutter
before the differences, so no clutter ever covers a difference.
"""

import math
import random

from parts import INK, bird, butterfly, flower, mushroom, rock, sparkle, star, tuft
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

# Things near each difference place, and over the picture, at the first and the last level that
# has clutter; in between they rise in a straight line.
NEAR = (4, 13)        # per difference place, within NEAR_RADIUS
FAR = (14, 60)        # over the whole picture
NEAR_RADIUS = (20, 76)  # pixels from the place: inside it the difference itself sits
FIRST, LAST = 5, 20


def amount(level, lo_hi):
    lo, hi = lo_hi
    t = min(max((level - FIRST) / (LAST - FIRST), 0.0), 1.0)
    return round(lo + (hi - lo) * t)


def scatter(level, places, kinds, busy=None, seed=0):
    """SVG of the clutter: kinds is [(thing(rng) -> svg around the origin, (x0, y0, x1, y1))],
    the box in picture pixels where that thing may lie; places are the difference points in
    picture pixels; busy, (near, far), sets how many things lie near each place and over the
    picture, where the level's own drawing calls for other amounts than the straight rise."""
    rng = random.Random(level * 1009 + seed)
    near, far = busy or (amount(level, NEAR), amount(level, FAR))
    spots = []
    for px, py in places:
        for _ in range(near):
            for _try in range(12):
                a = rng.uniform(0, 2 * math.pi)
                r = rng.uniform(*NEAR_RADIUS)
                x, y = px + math.cos(a) * r, py + math.sin(a) * r
                k = _fitting(kinds, x, y, rng)
                if k is not None:
                    spots.append((y, x, k))
                    break
    for _ in range(far):
        for _try in range(12):
            x, y = rng.uniform(0, 460), rng.uniform(0, 530)
            k = _fitting(kinds, x, y, rng)
            if k is not None:
                spots.append((y, x, k))
                break
    out = []
    # Nearer the bottom is nearer the player: drawn later, over what lies behind.
    for y, x, k in sorted(spots, key=lambda s: (s[0], s[1])):
        thing, _box = kinds[k]
        out.append(at(thing(random.Random(f"{level}:{x:.1f}:{y:.1f}")), x, y))
    return g(out)


def _fitting(kinds, x, y, rng):
    fits = [i for i, (_t, (x0, y0, x1, y1)) in enumerate(kinds) if x0 <= x <= x1 and y0 <= y <= y1]
    return rng.choice(fits) if fits else None


# ---- small things, each a function of a generator (for its colours and turn) ------------------

PETALS = ["#ff6f91", "#ffd23f", "#b197fc", "#ffffff", "#ff922b", "#74c0fc", "#f783ac"]
BRIGHT = ["#ff6b6b", "#ffd23f", "#51cf66", "#4dabf7", "#b197fc", "#ff922b", "#f783ac", "#ffffff"]


def pick(rng, colours):
    return colours[rng.randrange(len(colours))]


def small_flower(rng):
    return flower(rng.uniform(0.4, 0.6), pick(rng, PETALS), petals=rng.choice((5, 6)), h=22)


def grass(rng, fill="#3f9a4a"):
    return tuft(rng.uniform(0.6, 1.0), dk(fill, rng.uniform(0, 0.2)))


def pebble(rng, fill="#9aa3ad"):
    w = rng.uniform(5, 9)
    return ellipse(0, 0, w, w * 0.6, lt(fill, rng.uniform(0, 0.3)), dk(fill, 0.3), 1.2)


def little_star(rng, fill="#fff3a0"):
    return star(rng.uniform(3, 6), fill, outline=False) if rng.random() < 0.5 else sparkle(rng.uniform(3, 6), fill)


def bubble(rng):
    r = rng.uniform(2.5, 6)
    return g([circle(0, 0, r, None, "#e8f8ff", 1.3), circle(-r * 0.35, -r * 0.35, r * 0.25, "#ffffff")])


def shell(rng):
    col = pick(rng, ["#ffd8a8", "#ffc9c9", "#fff3bf", "#e9d8fd"])
    return g([path("M-8,3 Q-8,-8 0,-9 Q8,-8 8,3 Z", col, dk(col, 0.35), 1.2),
              line([(0, 3), (0, -8)], dk(col, 0.3), 1), line([(-4, 3), (-3, -7)], dk(col, 0.3), 1),
              line([(4, 3), (3, -7)], dk(col, 0.3), 1)], f"rotate({rng.randint(-30, 30)})")


def weed(rng):
    col = pick(rng, ["#2f9e44", "#37b24d", "#5c940d"])
    return path("M0,0 Q-6,-10 0,-18 Q6,-26 0,-34 L3,-34 Q9,-26 3,-18 Q-3,-10 3,0 Z", col, dk(col, 0.3), 1)


def tiny_fish(rng):
    col = pick(rng, ["#ffa94d", "#ffd43b", "#74c0fc", "#f783ac"])
    f = rng.choice((-1, 1))
    return g([path("M6,0 L12,-5 L12,5 Z", dk(col, 0.1)), ellipse(0, 0, 8, 5, col, dk(col, 0.35), 1.2),
              circle(-4, -1, 1.2, INK)], f"scale({f} 1)")


def cactus(rng):
    col = "#5c9e4a"
    h = rng.uniform(16, 26)
    return g([rect(-3.5, -h, 7, h, col, rx=3.5, stroke=dk(col, 0.3), sw=1.2),
              path(f"M-3,{-h * 0.5} L-8,{-h * 0.5} L-8,{-h * 0.8}", None, col, 4),
              path(f"M3,{-h * 0.6} L8,{-h * 0.6} L8,{-h * 0.85}", None, col, 4)])


def snowflake(rng):
    r = rng.uniform(3, 6)
    return g([line([(-r, 0), (r, 0)], "#ffffff", 1.4), line([(0, -r), (0, r)], "#ffffff", 1.4),
              line([(-r * 0.7, -r * 0.7), (r * 0.7, r * 0.7)], "#ffffff", 1.2),
              line([(-r * 0.7, r * 0.7), (r * 0.7, -r * 0.7)], "#ffffff", 1.2)])


def snowball(rng):
    r = rng.uniform(4, 7)
    return g([ellipse(0, r * 0.6, r, r * 0.3, "#c9d8ea"), circle(0, 0, r, "#ffffff", "#c9d8ea", 1.2)])


def leaf(rng, col=None):
    col = col or pick(rng, ["#2f9e44", "#40c057", "#82c91e", "#e8590c"])
    return at(path("M0,0 Q6,-6 14,0 Q6,6 0,0 Z", col, dk(col, 0.3), 1), 0, 0, rot=rng.randint(0, 359))


def moth(rng):
    return butterfly(rng.uniform(0.35, 0.5), pick(rng, ["#ffd43b", "#74c0fc", "#ff8fab", "#b197fc"]))


def tiny_mushroom(rng):
    return mushroom(rng.uniform(0.3, 0.45), pick(rng, ["#e84a4a", "#ff922b", "#b197fc"]))


def brick(rng, fill="#b9b2a6"):
    return rect(-8, -4, 16, 8, lt(fill, rng.uniform(0, 0.25)), rx=1.5, stroke=dk(fill, 0.3), sw=1)


def jar(rng):
    col = pick(rng, ["#ff8787", "#ffd43b", "#69db7c", "#a5d8ff", "#e599f7"])
    return g([rect(-5, -12, 10, 12, col, rx=2, stroke=dk(col, 0.35), sw=1.2),
              rect(-6, -15, 12, 4, "#f1f3f5", rx=1, stroke="#868e96", sw=1)])


def fruit(rng):
    col = pick(rng, ["#e8453c", "#ffa94d", "#ffd43b", "#82c91e"])
    return g([circle(0, 0, 5, col, dk(col, 0.3), 1.2), line([(0, -5), (1, -8)], "#5c3d2e", 1.2)])


def firefly(rng):
    return g([circle(0, 0, 4, "#fff3a0", opacity=0.35), circle(0, 0, 1.6, "#fff9db")])


def gull(rng):
    return bird(rng.uniform(0.35, 0.55), pick(rng, ["#495057", "#868e96", "#ffffff"]))


def buoy(rng):
    col = pick(rng, ["#ff6b6b", "#ffd43b", "#ffffff"])
    return g([ellipse(0, 2, 7, 2.5, "#1c7ed6", opacity=0.5), circle(0, -2, 4.5, col, dk(col, 0.35), 1.2),
              rect(-4.5, -3, 9, 2, dk(col, 0.3))])


def ripple(rng):
    w = rng.uniform(8, 16)
    return path(f"M{-w},0 q{w / 2},-3 {w},0 q{w / 2},3 {w},0", None, "#d0ebff", 1.4)


def sprinkle(rng):
    col = pick(rng, BRIGHT)
    return at(rect(-4, -1.3, 8, 2.6, col, rx=1.3), 0, 0, rot=rng.randint(0, 179))


def candy(rng):
    col = pick(rng, ["#ff8fb8", "#b197fc", "#7bd3ff", "#7bd389", "#ffd23f"])
    return g([poly([(-9, -3), (-5, 0), (-9, 3)], lt(col, 0.3)), poly([(9, -3), (5, 0), (9, 3)], lt(col, 0.3)),
              ellipse(0, 0, 5.5, 4, col, dk(col, 0.3), 1.1)], f"rotate({rng.randint(-40, 40)})")


def coin(rng):
    return g([circle(0, 0, 4.5, "#ffc83d", "#b8860b", 1.2), line([(-1.5, -2), (-1.5, 2)], "#fff3bf", 1)])


def rivet(rng):
    return circle(0, 0, rng.uniform(1.6, 2.4), "#5c3d2e")


def rope_coil(rng):
    return g([ellipse(0, 0, 8, 4, None, "#c9a66b", 2.2), ellipse(0, -1, 5, 2.4, None, "#c9a66b", 2)])


def fern(rng):
    col = pick(rng, ["#2b8a3e", "#37b24d", "#5c940d"])
    out = [path("M0,0 Q2,-12 0,-24", None, dk(col, 0.2), 1.6)]
    for k in range(4):
        y = -6 - k * 5
        out += [ellipse(-4, y, 4, 1.8, col), ellipse(4, y - 1, 4, 1.8, col)]
    return g(out)


def egg(rng):
    col = pick(rng, ["#f1f3f5", "#fff3bf", "#d3f9d8"])
    return g([ellipse(0, 0, 4.5, 6, col, dk(col, 0.3), 1.2), circle(-1.5, -1, 1, dk(col, 0.4))])


def confetti(rng):
    col = pick(rng, BRIGHT[:-1])
    return at(rect(-3, -2, 6, 4, col), 0, 0, rot=rng.randint(0, 89))


def popcorn(rng):
    return g([circle(-2, 0, 3, "#fff9db", "#e6c77a", 1), circle(2, -1, 3, "#fff9db", "#e6c77a", 1),
              circle(0, 2, 2.6, "#fff9db", "#e6c77a", 1)])


def crater(rng):
    w = rng.uniform(6, 11)
    return g([ellipse(0, 0, w, w * 0.45, "#8e8aa6"), ellipse(0, -1, w * 0.8, w * 0.3, "#6f6a8c")])


def rock_bit(rng, fill="#9aa3ad"):
    return rock(rng.uniform(14, 22), lt(fill, rng.uniform(0, 0.2)), seed=rng.randint(1, 9))


def bone(rng):
    return at(g([rect(-7, -1.6, 14, 3.2, "#f4ecd8", stroke="#bfb39a", sw=1),
                 circle(-7, -2, 2.2, "#f4ecd8"), circle(-7, 2, 2.2, "#f4ecd8"),
                 circle(7, -2, 2.2, "#f4ecd8"), circle(7, 2, 2.2, "#f4ecd8")]), 0, 0, rot=rng.randint(-30, 30))


def tile_dot(rng):
    col = pick(rng, ["#ffd8a8", "#d0ebff", "#ffe3e3"])
    return rect(-4, -4, 8, 8, col, rx=1.5, stroke=dk(col, 0.25), sw=1)


def pennant(rng):
    col = pick(rng, BRIGHT[:-1])
    return g([line([(0, 0), (0, -16)], "#6b5b73", 1.4), poly([(0, -16), (10, -13), (0, -10)], col)])
