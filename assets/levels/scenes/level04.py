"""Level 4: a farm."""

import changes
import clutter
from parts import INK, bush, cloud, fence, flower, ridge, shadow, sun, tree_round, tuft
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Farm"

# Differences (the difference point in design points, sprite size) and decorations; see layout.py.
# Each whole object's sprite is moved so that its drawing centres on its difference point.
MAIN_SPOTS = [
    Spot(426, 507, 80, 80),  # 1 weathervane
    Spot(320, 255, 80, 80),  # 2 hen
    Spot(320, 570, 80, 80),  # 3 balloon_hot
    Spot(109, 192, 80, 80),  # 4 pig
    Spot(215, 381, 80, 80),  # 5 cow
    Spot(109, 444, 80, 80),  # 6 sheep
]
OTHER_SPOTS = [
    Spot(202, 604, 110, 64),
    Spot(110, 318, 90, 76),
    Spot(436, 226, 60, 110),
    Spot(202, 236, 60, 110),
]


def background(c):
    c.add(rect(0, 0, 460, 260, c.lin([(0, "#78cdf5"), (1, "#d9f3ff")])))
    c.add(at(cloud(80), 250, 150), at(cloud(60), 410, 150), at(cloud(70), 30, 30))
    c.add(ridge(460, 215, 14, 6, 0.5, "#a9dd7a", 540), ridge(460, 240, 10, 7, 2.2, "#8fd062", 540))
    # far field rows
    c.add(path("M180,238 Q300,226 470,236 L470,262 L170,262 Z", "#e9d37a"))
    for k in range(5):
        c.add(line([(190 + k * 4, 244 + k * 4), (470, 240 + k * 5)], "#d2b85c", 1.5))
    c.add(rect(-10, 258, 480, 300, c.lin([(0, "#7fc85a"), (1, "#5faf45")])))
    # barn on the left: the weathervane on its roof is a difference
    barn = "#d9483b"
    c.add(rect(4, 170, 140, 126, barn, stroke=dk(barn, 0.3), sw=2),
          poly([(-4, 172), (74, 128), (152, 172)], "#8c3b33", dk(barn, 0.4), 2),
          rect(44, 220, 60, 76, "#f3e6d0", stroke=dk(barn, 0.3), sw=2),
          line([(44, 220), (104, 296)], "#f3e6d0", 3), line([(104, 220), (44, 296)], "#f3e6d0", 3),
          rect(48, 224, 52, 68, None, stroke="#f3e6d0", sw=3),
          path("M46,222 L102,294 M102,222 L46,294", None, dk(barn, 0.1), 3),
          rect(60, 180, 28, 24, "#f3e6d0", stroke=dk(barn, 0.3), sw=2), rect(64, 184, 20, 16, "#5a3a2a"))
    # silo
    c.add(rect(150, 176, 34, 120, "#c9ced6", stroke="#8a93a0", sw=2),
          path("M150,176 Q167,150 184,176 Z", "#9aa3ad", "#8a93a0", 2))
    for y in (200, 230, 260):
        c.add(line([(150, y), (184, y)], "#a9b0ba", 1.5))
    # fence across the yard
    c.add(at(fence(460, 32, "#f4e1c1", 16), 0, 318))
    # mud puddle where the pig likes to be, trees, tufts, flowers
    c.add(ellipse(90, 336, 52, 11, "#a07a52"), ellipse(84, 334, 30, 5, "#b8915f"))
    c.add(at(tree_round(110, "#4caf50"), 425, 254), at(tree_round(80, "#5cb85c"), 300, 240))
    c.add(at(bush(60, "#5cb85c"), 200, 300))
    for x, y in ((60, 420), (170, 500), (300, 460), (400, 510), (250, 380), (130, 380)):
        c.add(at(tuft(1.1, "#4f9a3a"), x, y))
    for x, y, col in ((40, 470, "#ffd23f"), (330, 520, "#ffffff"), (110, 520, "#ff8fab"), (380, 380, "#ffffff")):
        c.add(at(flower(0.6, col), x, y))
    c.add(path("M210,540 Q220,460 300,430 Q360,410 380,370", None, "#d9c08a", 14, opacity=0.7))
    # the weathervane's pole, down to the ground, and the barn's loft door the sheep looks out of
    c.add(line([(415, 176), (415, 322)], "#55617a", 3), rect(411, 318, 8, 6, "#55617a"))
    c.add(rect(70, 178, 58, 46, "#5b2a1e", stroke="#f4e9dc", sw=4))
    c.add(clutter.scatter(4, [to_picture(s.x, s.y) for s in MAIN_SPOTS], CLUTTER, BUSY))


def weathervane(c):
    c.add(at(g([line([(0, 38), (0, -6)], "#55617a", 2.5), line([(-14, 18), (14, 18)], "#55617a", 2),
                path("M-18,18 l4,-3 v6 z M18,18 l-4,-3 v6 z", "#55617a"),
                path("M-16,-8 Q-18,-22 -6,-24 L-4,-32 L2,-26 L6,-30 L8,-24 Q16,-20 12,-10 L18,-18 Q20,-4 8,-2 "
                     "L-14,-2 Z", "#3a3f4a"),
                poly([(-18, -18), (-12, -22), (-12, -16)], "#3a3f4a")]), 40, 42))


def balloon_hot(c):
    c.add(at(g([
        path("M-28,-6 Q-30,-34 0,-36 Q30,-34 28,-6 Q24,10 8,20 L-8,20 Q-24,10 -28,-6 Z", "#ff6b6b", dk("#ff6b6b", 0.3), 2),
        path("M-10,-35 Q-16,-6 -6,20 L6,20 Q16,-6 10,-35 Z", "#ffd23f"),
        path("M-28,-6 Q-30,-34 0,-36 Q30,-34 28,-6 Q24,10 8,20 L-8,20 Q-24,10 -28,-6 Z", None, dk("#ff6b6b", 0.3), 2),
        line([(-8, 20), (-6, 28)], "#7a5a3a", 1.2), line([(8, 20), (6, 28)], "#7a5a3a", 1.2),
        rect(-7, 28, 14, 10, "#b5835a", rx=2, stroke=dk("#b5835a", 0.35), sw=1.5),
    ]), 40, 38))


def sheep(c):
    wool = "#fbfbf6"
    puff = [circle(x, y, r, wool, "#b9b9b0", 1.6) for x, y, r in
            ((-14, -22, 10), (0, -27, 11), (14, -22, 10), (-8, -14, 10), (8, -14, 10))]
    c.add(at(g([shadow(22, 4), line([(-10, -10), (-10, 0)], INK, 3), line([(10, -10), (10, 0)], INK, 3)] + puff +
               [ellipse(-22, -24, 7, 8, "#3a3550"), ellipse(-27, -28, 5, 2.5, "#3a3550", extra='transform="rotate(-20 -27 -28)"'),
                circle(-24, -25, 1.4, "#ffffff"), circle(-4, -36, 5, wool, "#b9b9b0", 1.2)]), 42, 62, 1.1))


def pig(c):
    pink = "#ffa8b8"
    c.add(at(g([
        shadow(26, 4),
        line([(-12, -8), (-12, 0)], dk(pink, 0.3), 4), line([(12, -8), (12, 0)], dk(pink, 0.3), 4),
        ellipse(0, -18, 24, 14, pink, dk(pink, 0.35), 2),
        path("M24,-22 q6,-2 4,-7 q-4,1 -2,4", None, dk(pink, 0.35), 1.8),
        circle(-18, -26, 11, pink, dk(pink, 0.35), 2),
        poly([(-26, -34), (-26, -42), (-19, -36)], pink, dk(pink, 0.35), 1.5),
        poly([(-14, -36), (-10, -42), (-9, -34)], pink, dk(pink, 0.35), 1.5),
        ellipse(-27, -23, 5, 4, lt(pink, 0.2), dk(pink, 0.35), 1.4),
        circle(-28, -23, 0.9, INK), circle(-26, -23, 0.9, INK),
        circle(-19, -29, 1.6, INK), circle(-12, -29, 1.6, INK),
    ]), 42, 66, 1.15))


def cow(c):
    c.add(at(g([
        shadow(30, 5),
        line([(-18, -14), (-18, 0)], "#f0f0ea", 4.5), line([(-8, -14), (-8, 0)], "#f0f0ea", 4.5),
        line([(12, -14), (12, 0)], "#f0f0ea", 4.5), line([(20, -14), (20, 0)], "#f0f0ea", 4.5),
        rect(-26, -36, 52, 24, "#f8f8f2", rx=11, stroke="#8a8f96", sw=2),
        path("M-8,-36 Q-2,-28 -10,-20 Q-18,-22 -16,-34 Z", "#3a3550"),
        path("M10,-36 Q18,-30 14,-18 Q6,-22 6,-34 Z", "#3a3550"),
        path("M26,-30 q6,6 2,14", None, "#8a8f96", 1.8),
        ellipse(-30, -40, 10, 11, "#f8f8f2", "#8a8f96", 2),
        ellipse(-33, -32, 8, 6, "#ffb3c1", dk("#ffb3c1", 0.35), 1.5),
        circle(-35, -32, 1, INK), circle(-31, -32, 1, INK),
        circle(-33, -43, 1.7, INK), circle(-26, -43, 1.7, INK),
        path("M-38,-50 q-4,-4 -2,-8 M-22,-50 q4,-4 2,-8", None, "#e9d7a8", 2.5),
        ellipse(0, -13, 5, 3, "#ffb3c1"),
    ]), 44, 66, 1.05))


def hen(c):
    c.add(at(g([
        shadow(24, 4),
        line([(-4, -6), (-5, 0)], "#ffb020", 2.2), line([(4, -6), (5, 0)], "#ffb020", 2.2),
        path("M-16,-16 Q-18,-34 -6,-34 Q2,-32 4,-24 L18,-30 Q22,-14 10,-6 Q-6,-2 -16,-16 Z", "#ffffff",
             "#a9a49a", 2),
        path("M-2,-20 Q6,-16 12,-20", None, "#c9c4ba", 1.8),
        path("M-12,-36 q1,-6 4,-2 q2,-5 4,0 q3,-3 3,3 z", "#e03e3e"),
        poly([(-17, -28), (-24, -26), (-17, -24)], "#ffb020"),
        path("M-15,-24 q-2,5 1,6 q2,-3 0,-6 z", "#e03e3e"),
        circle(-10, -28, 1.7, INK),
        g([ellipse(24, -6, 7, 6, "#ffe066", "#d1a54a", 1.4), circle(19, -9, 4, "#ffe066", "#d1a54a", 1.2),
           poly([(15, -9), (12, -8), (15, -7)], "#ff922b"), circle(18, -10, 0.9, INK)]),
    ]), 36, 60, 1.15))


def cloud_o(c):
    c.add(at(cloud(84), 56, 56))


def haybale(c):
    hay = "#f0c75e"
    c.add(at(g([shadow(40, 5), rect(-38, -40, 76, 40, hay, rx=6, stroke=dk(hay, 0.35), sw=2)] +
               [line([(-34 + k * 9, -36), (-30 + k * 9, -4)], dk(hay, 0.2), 1.3) for k in range(8)] +
               [line([(-38, -26), (38, -26)], "#b5835a", 2), line([(-38, -14), (38, -14)], "#b5835a", 2)]), 45, 66))


def sunflower(c):
    out = [shadow(14, 3), line([(0, 0), (2, -70), (0, -82)], "#3f9a4a", 3.5),
           path("M1,-34 q-18,-2 -22,-14 q14,0 22,8 Z", "#3f9a4a"), path("M2,-50 q18,-2 22,-14 q-14,0 -22,8 Z", "#3f9a4a")]
    for k in range(12):
        out.append(at(ellipse(0, -14, 5, 9, "#ffd23f", dk("#ffd23f", 0.25), 1.1), 0, -84, 1.0, rot=k * 30))
    out.append(circle(0, -84, 10, "#8d5b3a", dk("#8d5b3a", 0.3), 1.5))
    c.add(at(g(out), 30, 108))


def scarecrow(c):
    c.add(at(g([line([(0, 0), (0, -80)], "#8d5b3a", 3.5), line([(-26, -64), (26, -64)], "#8d5b3a", 3),
                path("M-14,-70 L14,-70 L18,-36 L-18,-36 Z", "#4dabf7", dk("#4dabf7", 0.3), 1.8),
                rect(-6, -60, 5, 5, "#ffd23f"), line([(-26, -64), (-30, -58)], "#e9c46a", 2),
                line([(26, -64), (30, -58)], "#e9c46a", 2),
                circle(0, -80, 10, "#f3e3c3", dk("#f3e3c3", 0.35), 1.6),
                circle(-4, -81, 1.4, INK), circle(4, -81, 1.4, INK), path("M-4,-76 q4,3 8,0", None, INK, 1.2),
                path("M-16,-86 L16,-86 L8,-90 L6,-100 L-6,-100 L-8,-90 Z", "#b5835a", dk("#b5835a", 0.35), 1.5)]),
             30, 106))


MAINS = [weathervane, hen, balloon_hot, pig, cow, sheep]
OTHERS = [cloud_o, haybale, sunflower, scarecrow]


ART = changes.spot_arts(MAINS, MAIN_SPOTS)


# The last level of the first four asks for a little more than a missing thing.
CHANGES = [
    changes.turn("weathervane", ART[0], degrees=90),
    changes.flip("hen", ART[1]),
    changes.colour("balloon", ART[2], mapping={"#ffd23f": "#ff8787"}),
    changes.flip("pig", ART[3]),
    changes.colour("cow", ART[4], mapping={"#f8f8f2": "#e3c08f", "#3a3550": "#8d5b3a"}),
    changes.flip("sheep", ART[5]),
]
CLUTTER = [(clutter.small_flower, (0, 280, 460, 530)), (clutter.grass, (0, 280, 460, 530))]
BUSY = (10, 40)
