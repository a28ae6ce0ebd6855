"""Level 1: a sunny beach."""

from parts import (INK, bird, cloud, eyes, palm, shadow, smile, sparkle, star, sun, waves)
from layout import Spot
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Beach"

# Differences (the difference point in design points, sprite size) and decorations; see layout.py.
# Each whole object's sprite is moved so that its drawing centres on its difference point.
CENTRE_ON_DRAWING = True
MAIN_SPOTS = [
    Spot(109, 570, 80, 80),  # 1 seagull
    Spot(215, 192, 80, 80),  # 2 crab
    Spot(373, 538, 80, 80),  # 3 kite
    Spot(109, 381, 80, 80),  # 4 sandcastle
    Spot(373, 350, 80, 80),  # 5 umbrella
    Spot(215, 444, 80, 80),  # 6 sailboat
]
OTHER_SPOTS = [
    Spot(250, 604, 110, 64),
    Spot(236, 318, 90, 76),
    Spot(436, 226, 60, 110),
    Spot(46, 236, 60, 110),
]
HORIZON = 205
SHORE = 262


def background(c):
    c.add(rect(0, 0, 460, HORIZON + 2, c.lin([(0, "#5ec8f2"), (0.75, "#aee6fb"), (1, "#e6f8ff")])))
    c.add(at(cloud(120, shade="#d9effa"), 60, 40), at(cloud(90, shade="#d9effa"), 420, 140),
          at(cloud(70, shade="#d9effa"), 150, 175))
    # far island
    c.add(path(f"M300,{HORIZON} Q330,{HORIZON - 28} 360,{HORIZON - 22} Q395,{HORIZON - 34} 430,{HORIZON} Z", "#7fc3a6"))
    c.add(rect(0, HORIZON, 460, SHORE - HORIZON + 20, c.lin([(0, "#2f9fd8"), (1, "#45c2e0")])))
    for i, y in enumerate((HORIZON + 14, HORIZON + 30, HORIZON + 46)):
        for x in range(-20 + i * 25, 470, 70):
            c.add(path(f"M{x},{y} q8,-4 16,0", None, "#9ee0f5", 2, opacity=0.7))
    # sand
    c.add(path(f"M-10,{SHORE} Q120,{SHORE - 8} 230,{SHORE + 2} Q340,{SHORE + 10} 470,{SHORE - 4} L470,540 L-10,540 Z",
               c.lin([(0, "#f7dc9c"), (1, "#f3c978")])))
    c.add(path(f"M-10,{SHORE} Q120,{SHORE - 8} 230,{SHORE + 2} Q340,{SHORE + 10} 470,{SHORE - 4} L470,{SHORE + 14} "
               f"Q340,{SHORE + 22} 230,{SHORE + 14} Q120,{SHORE + 4} -10,{SHORE + 12} Z", "#e9c183"))
    c.add(waves(460, SHORE - 2, 5, 22, "#ffffff", 0, opacity=0.85))
    c.add(path(f"M-10,{SHORE + 2} Q120,{SHORE - 6} 230,{SHORE + 4} Q340,{SHORE + 12} 470,{SHORE - 2}", None,
               "#ffffff", 3, opacity=0.8))
    # background palms on the edges
    c.add(at(palm(170, lean=18), 440, 330), at(palm(140, lean=-16), 8, 345))
    # sand details: ripples, shells, footprints
    for x, y in ((60, 480), (150, 510), (330, 500), (400, 470), (120, 390), (300, 380), (200, 300)):
        c.add(path(f"M{x - 14},{y} q14,-6 28,0", None, "#e2b872", 2))
    for x, y in ((175, 405), (190, 425), (272, 505), (286, 525)):
        c.add(ellipse(x, y, 4, 6, "#e5bc78"))
    c.add(at(star(9, "#ff8a65"), 330, 420), at(path("M0,0 q6,-10 12,0 z", "#fff1e0", "#d9a46a", 1.2), 70, 360))
    c.add(at(g([ellipse(0, 0, 8, 6, "#fbe3ef", "#d79bb5", 1.2), line([(-4, -3), (0, 5)], "#d79bb5", 1),
                line([(4, -3), (0, 5)], "#d79bb5", 1)]), 395, 520))
    # more beach life, so the differences hide among their look-alikes
    c.add(at(bird(0.8, "#55617a"), 200, 110), at(bird(0.6, "#55617a"), 226, 96), at(bird(0.5, "#55617a"), 300, 150))
    c.add(at(g([path("M-8,-20 L-8,2 L-20,2 Z", "#ffffff"), path("M-5,-16 L-5,2 L6,2 Z", "#ffd6a5"),
                path("M-22,4 L10,4 L6,10 L-18,10 Z", "#8d5b3a")]), 120, HORIZON + 12, 0.8))
    c.add(at(g([rect(-36, -14, 72, 28, "#4dabf7", rx=3, extra='transform="skewX(-18)"'),
                rect(-36, -6, 72, 8, "#ffffff", extra='transform="skewX(-18)"')]), 330, 470, 1.0))
    c.add(at(g([rect(-28, -10, 56, 20, "#ff8fab", rx=3, extra='transform="skewX(14)"'),
                rect(-28, -4, 56, 5, "#fff3bf", extra='transform="skewX(14)"')]), 120, 500, 1.0))
    c.add(at(star(7, "#ffa94d"), 60, 430), at(star(6, "#ff6b6b"), 410, 365))
    for x, y, w in ((250, 360, 18), (20, 500, 22), (440, 510, 16)):
        c.add(at(path(f"M{-w / 2},0 Q{-w / 2},{-w * 0.6} 0,{-w * 0.65} Q{w / 2},{-w * 0.6} {w / 2},0 Z", "#c7b9a5",
                      "#9c8c76", 1.5), x, y))


def seagull(c):
    s = 1.0
    c.add(at(g([
        path("M-34,-4 Q-18,-22 -2,-4 Z", "#f4f7fb", "#7b8ba3", 2),
        path("M34,-8 Q16,-24 2,-4 Z", "#dfe6f0", "#7b8ba3", 2),
        path("M-34,-4 Q-28,-12 -22,-12 L-26,-6 Z", "#4a5568"),
        path("M34,-8 Q29,-15 24,-16 L27,-9 Z", "#4a5568"),
        ellipse(0, 2, 16, 9, "#ffffff", "#7b8ba3", 2),
        circle(-14, -3, 7, "#ffffff", "#7b8ba3", 2),
        poly([(-20, -4), (-30, -1), (-20, 0)], "#ffb020", dk("#ffb020", 0.3), 1.2),
        circle(-15, -5, 1.8, INK),
        path("M14,0 L22,-2 L20,6 Z", "#dfe6f0", "#7b8ba3", 1.5),
    ]), 40, 42, s))


def kite(c):
    body = [poly([(0, -30), (20, -6), (0, 26), (-20, -6)], "#ff5d73", dk("#ff5d73", 0.3), 2),
            poly([(0, -30), (20, -6), (0, -6)], "#ffd23f"),
            poly([(0, 26), (-20, -6), (0, -6)], "#ffd23f"),
            poly([(0, -30), (20, -6), (0, 26), (-20, -6)], None, dk("#ff5d73", 0.3), 2),
            line([(0, -30), (0, 26)], dk("#ff5d73", 0.35), 1.4), line([(-20, -6), (20, -6)], dk("#ff5d73", 0.35), 1.4),
            path("M0,26 Q-8,36 2,44 Q10,52 -2,60", None, "#6b5b73", 1.6)]
    for x, y, col in ((-3, 36, "#4dabf7"), (4, 48, "#51cf66"), (-3, 58, "#ffa94d")):
        body.append(path(f"M{x},{y} l-6,-4 l0,8 z M{x},{y} l6,-4 l0,8 z", col, dk(col, 0.3), 1))
    c.add(at(g(body), 40, 32, 0.92, rot=-14))


def sailboat(c):
    c.add(at(g([
        path("M-4,-50 L-4,6 L-30,6 Z", "#ffffff", "#8a9bb0", 2),
        path("M2,-44 L2,6 L24,6 Z", "#ff6b6b", dk("#ff6b6b", 0.3), 2),
        line([(-1, -54), (-1, 10)], "#7a4e2d", 3),
        poly([(-6, -54), (-1, -62), (-1, -54)], "#ffd23f"),
        path("M-32,10 L32,10 L24,24 L-24,24 Z", "#2b5b84", dk("#2b5b84", 0.3), 2),
        rect(-24, 13, 48, 4, "#ffd23f"),
        path("M-36,26 q9,-5 18,0 q9,5 18,0 q9,-5 18,0 q9,5 18,0", None, "#ffffff", 2.2, opacity=0.9),
    ]), 40, 50))


def sandcastle(c):
    sand, sd = "#f0c36d", "#c9964a"
    c.add(at(g([
        shadow(36, 6),
        rect(-30, -26, 60, 26, sand, stroke=sd, sw=2),
        rect(-34, -40, 18, 40, sand, stroke=sd, sw=2), rect(16, -40, 18, 40, sand, stroke=sd, sw=2),
        rect(-11, -52, 22, 30, sand, stroke=sd, sw=2),
        path("M-34,-40 v-5 h5 v4 h4 v-4 h5 v4 h4 v-4 h0 v5 z", sand, sd, 1.5),
        path("M16,-40 v-5 h5 v4 h4 v-4 h5 v4 h4 v-4 v5 z", sand, sd, 1.5),
        path("M-11,-52 v-5 h5 v4 h4 v-4 h4 v4 h4 v-4 h5 v5 z", sand, sd, 1.5),
        path("M-6,0 v-12 q6,-8 12,0 v12 z", "#a8733a"),
        line([(0, -57), (0, -72)], "#7a4e2d", 1.8), poly([(0, -72), (12, -68), (0, -64)], "#ff5d73"),
        circle(-25, -30, 2, sd), circle(25, -30, 2, sd),
    ]), 40, 76))


def umbrella(c):
    cols = ["#ff5d73", "#ffffff", "#ff5d73", "#ffffff", "#ff5d73"]
    canopy = []
    for i, col in enumerate(cols):
        a0 = -36 + i * 14.4
        canopy.append(path(f"M0,-30 L{a0},-2 Q{a0 + 7.2},-8 {a0 + 14.4},-2 Z", col))
    c.add(at(g([
        at(shadow(26, 5), 4, 34),
        line([(4, 34), (-2, -30)], "#8a6a4a", 3),
        g(canopy),
        path("M-36,-2 Q-30,-34 0,-34 Q30,-34 36,-2", None, dk("#ff5d73", 0.35), 2),
        path("M-36,-2 Q-29,-8 -21.6,-2 Q-14.4,-8 -7.2,-2 Q0,-8 7.2,-2 Q14.4,-8 21.6,-2 Q28.8,-8 36,-2",
             None, dk("#ff5d73", 0.35), 2),
        circle(-2, -35, 3, "#ffd23f", dk("#ffd23f", 0.3), 1),
    ]), 40, 42, 1.0))


def crab(c):
    red = "#f2553d"
    c.add(at(g([
        shadow(30, 5),
        line([(-14, -8), (-28, -2), (-32, 6)], dk(red, 0.2), 3), line([(-12, -4), (-24, 4), (-26, 10)], dk(red, 0.2), 3),
        line([(14, -8), (28, -2), (32, 6)], dk(red, 0.2), 3), line([(12, -4), (24, 4), (26, 10)], dk(red, 0.2), 3),
        line([(-14, -16), (-24, -26)], dk(red, 0.2), 3), line([(14, -16), (24, -26)], dk(red, 0.2), 3),
        path("M-24,-26 q-10,-4 -8,-14 q6,4 8,2 q-2,-6 4,-8 q6,8 -4,20 z", red, dk(red, 0.35), 1.8),
        path("M24,-26 q10,-4 8,-14 q-6,4 -8,2 q2,-6 -4,-8 q-6,8 4,20 z", red, dk(red, 0.35), 1.8),
        ellipse(0, -10, 20, 13, red, dk(red, 0.35), 2),
        ellipse(-5, -15, 6, 3, lt(red, 0.35)),
        line([(-5, -20), (-6, -28)], dk(red, 0.3), 2), line([(5, -20), (6, -28)], dk(red, 0.3), 2),
        eyes(0, -29, 1.0, 12), smile(0, -6, 8),
    ]), 40, 56, 0.9))


def sun_cloud(c):
    c.add(at(sun(20), 70, 30), at(cloud(62), 40, 58))


def ball_bucket(c):
    c.add(at(g([shadow(20, 4), circle(0, -17, 17, "#ffffff", "#8a9bb0", 2),
                path("M0,-34 Q-12,-17 0,0 Q-20,-8 -17,-17 Q-16,-28 0,-34 Z", "#4dabf7"),
                path("M0,-34 Q12,-17 0,0 Q20,-8 17,-17 Q16,-28 0,-34 Z", "#ffd23f"),
                circle(0, -17, 17, None, "#8a9bb0", 2)]), 28, 62))
    c.add(at(g([shadow(18, 4), path("M-14,-26 L14,-26 L10,0 L-10,0 Z", "#51cf66", dk("#51cf66", 0.3), 2),
                rect(-15, -28, 30, 5, lt("#51cf66", 0.2), stroke=dk("#51cf66", 0.3), sw=1.5),
                path("M-13,-27 Q0,-44 13,-27", None, "#555", 1.6),
                line([(14, -8), (28, -34)], "#ff922b", 3), ellipse(29, -37, 5, 7, "#ff922b", dk("#ff922b", 0.3), 1.2)]),
             58, 66))


def surfboard(c):
    c.add(at(g([shadow(18, 4),
                path("M0,-104 Q20,-70 17,-20 Q14,0 0,2 Q-14,0 -17,-20 Q-20,-70 0,-104 Z", "#ffd23f",
                     dk("#ffd23f", 0.35), 2),
                path("M0,-100 L0,0", None, "#ff6b6b", 5),
                path("M-12,-50 Q0,-58 12,-50", None, "#4dabf7", 3)]), 30, 106))


def small_palm(c):
    c.add(at(palm(90, lean=8), 28, 106, 0.95))


MAINS = [seagull, crab, kite, sandcastle, umbrella, sailboat]
OTHERS = [sun_cloud, ball_bucket, surfboard, small_palm]
