"""Level 9: the jungle."""

import math

import changes
import clutter
import parts
from parts import INK, eyes, flower, shadow, smile, tuft
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Jungle"

# Differences (the difference point in design points, sprite size) and decorations; see layout.py.
# Each whole object's sprite is moved so that its drawing centres on its difference point.
MAIN_SPOTS = [
    Spot(215, 570, 56, 56, art=(80, 80)),  # 1 parrot
    Spot(162, 224, 56, 56, art=(80, 80)),  # 2 elephant
    Spot(373, 601, 56, 56, art=(80, 80)),  # 3 monkey
    Spot(215, 318, 56, 56, art=(80, 80)),  # 4 frog
    Spot(320, 192, 56, 56, art=(80, 80)),  # 5 tiger_cub
    Spot(56, 475, 56, 56, art=(80, 80)),  # 6 toucan
]
OTHER_SPOTS = [
    Spot(100, 604, 110, 64),
    Spot(320, 318, 90, 76),
    Spot(436, 226, 60, 110),
    Spot(46, 236, 60, 110),
]


def leaf(length, width, col, rot):
    return at(path(f"M0,0 Q{length * 0.5},{-width} {length},0 Q{length * 0.5},{width} 0,0 Z", col, dk(col, 0.25), 1.2)
              + line([(2, 0), (length - 4, 0)], dk(col, 0.2), 1), 0, 0, 1.0, rot=rot)


def big_leaves(x, y, s, col, angles):
    return at(g([leaf(60 * s, 18 * s, col, a) for a in angles]), x, y)


def background(c):
    c.add(rect(0, 0, 460, 530, c.lin([(0, "#c6f0c0"), (0.5, "#7fcf86"), (1, "#3f9a5a")])))
    c.add(circle(230, 150, 200, c.rad([(0, "#fffbd0", 0.7), (1, "#fffbd0", 0)])))
    # far trunks and canopy layers
    for x, w, col in ((60, 18, "#6aa87a"), (170, 14, "#78b585"), (300, 16, "#6aa87a"), (400, 20, "#78b585")):
        c.add(rect(x, 0, w, 420, col))
    c.add(path("M-10,0 L470,0 L470,40 Q420,70 380,40 Q330,80 280,44 Q230,76 180,40 Q120,82 70,46 Q30,70 -10,40 Z",
               "#2f7d46"))
    # vines the animals hang from
    c.add(path("M-10,60 Q100,160 190,70", None, "#3f7f3a", 4), path("M300,10 Q330,30 360,20 L360,60", None, "#3f7f3a", 4))
    c.add(path("M380,0 Q360,60 372,110", None, "#3f7f3a", 3))
    c.add(path("M-10,330 Q110,300 230,320 Q360,340 470,300 L470,540 L-10,540 Z", c.lin([(0, "#4f9a3a"), (1, "#3a7f30")])))
    c.add(path("M120,540 Q150,440 240,410 Q300,390 330,340 L350,344 Q330,410 262,436 Q190,466 180,540 Z", "#8c6a44",
               opacity=0.6))
    # pond for the frog's lily pad, and the branch the toucan likes
    c.add(ellipse(70, 322, 86, 17, "#58b7d8"), ellipse(60, 318, 50, 6, "#8fd3ea"))
    c.add(path("M304,212 Q250,214 196,222 L196,216 Q250,206 304,204 Z", "#6a5a3a", "#4a3a2a", 1.5))
    # big foreground leaves framing the scene
    c.add(big_leaves(-10, 300, 1.3, "#2f8f4a", (-60, -30, 0, 30)), big_leaves(470, 300, 1.3, "#2f8f4a", (200, 230, 180, 150)))
    c.add(big_leaves(60, 540, 1.4, "#3fa55a", (-80, -50, -20)), big_leaves(420, 540, 1.4, "#3fa55a", (-100, -130, -160)))
    c.add(big_leaves(300, 330, 0.9, "#45a85a", (-150, -110, -70, -30)), big_leaves(170, 330, 0.8, "#3f9a4a", (-150, -110, -60)))
    for x, y, col in ((140, 470, "#ff6b6b"), (330, 480, "#ffd23f"), (260, 360, "#ff8fab"), (60, 430, "#ffa94d")):
        c.add(at(flower(0.7, col), x, y))
    for x, y in ((100, 500), (230, 520), (380, 420), (30, 380)):
        c.add(at(tuft(1.2, "#2f7d3a"), x, y))
    c.add(clutter.scatter(9, [to_picture(s.x, s.y) for s in MAIN_SPOTS], CLUTTER, BUSY))


def parrot(c):
    red = "#e63946"
    c.add(at(g([
        path("M-2,14 L-8,44 L2,42 L6,16 Z", "#4dabf7", dk("#4dabf7", 0.3), 1.5),
        path("M2,14 L6,40 L12,38 L8,14 Z", "#ffd23f", dk("#ffd23f", 0.3), 1.5),
        ellipse(0, 2, 12, 17, red, dk(red, 0.35), 2),
        path("M6,-6 Q16,6 8,22 Q2,12 4,-2 Z", "#4dabf7", dk("#4dabf7", 0.3), 1.5),
        circle(-2, -16, 10, red, dk(red, 0.35), 2),
        ellipse(-6, -16, 5, 4, "#ffffff"), circle(-6, -16, 1.8, INK),
        path("M-11,-14 Q-18,-12 -14,-4 Q-12,-8 -9,-9 Z", "#f6e7cf", "#3a3550", 1.2),
        line([(-6, 18), (-8, 24)], "#55617a", 2), line([(2, 18), (2, 24)], "#55617a", 2),
    ]), 40, 28, 0.95))


def monkey(c):
    fur = "#8d5b3a"
    c.add(at(g([
        path("M10,-24 Q14,-34 6,-40", None, fur, 4),
        line([(-6, -4), (-6, -36)], fur, 5), circle(-6, -38, 3.5, "#e8c8a0"),
        ellipse(0, 6, 11, 13, fur, dk(fur, 0.35), 2), ellipse(0, 8, 6, 8, "#e8c8a0"),
        path("M8,14 Q26,18 22,32 Q18,24 10,22", None, fur, 3.5),
        line([(-6, 16), (-10, 28)], fur, 4.5), line([(6, 16), (8, 28)], fur, 4.5),
        circle(10, -8, 10, fur, dk(fur, 0.35), 2),
        circle(1, -10, 4, "#e8c8a0", dk(fur, 0.35), 1.2), circle(19, -10, 4, "#e8c8a0", dk(fur, 0.35), 1.2),
        ellipse(10, -6, 7, 6, "#e8c8a0"), circle(7, -10, 1.4, INK), circle(13, -10, 1.4, INK), smile(10, -4, 5, 1.2),
    ]), 38, 46, 1.05))


def toucan(c):
    c.add(at(g([
        path("M2,14 L10,30 L16,28 L8,12 Z", "#2d2a32"),
        ellipse(0, 4, 12, 16, "#2d2a32", "#141218", 2),
        ellipse(-4, -4, 6, 8, "#ffffff"),
        circle(-2, -12, 8, "#2d2a32", "#141218", 2), circle(-5, -13, 2.2, "#ffffff"), circle(-5, -13, 1.1, INK),
        path("M-8,-16 Q-30,-18 -34,-8 Q-20,-6 -8,-8 Z", "#ff922b", dk("#ff922b", 0.35), 1.5),
        path("M-30,-14 Q-34,-10 -34,-8 Q-32,-11 -28,-10 Z", "#e63946"),
        line([(-4, 20), (-4, 24)], "#4dabf7", 2), line([(4, 20), (4, 24)], "#4dabf7", 2),
    ]), 44, 40, 1.05))


def frog(c):
    green = "#69db7c"
    c.add(at(g([
        ellipse(0, -4, 30, 8, "#2f9e44", dk("#2f9e44", 0.3), 1.5),
        path("M-2,-4 L26,-10 L14,0 Z", "#3a7f30"),
        ellipse(0, -16, 15, 11, green, dk(green, 0.35), 2),
        circle(-8, -26, 6, green, dk(green, 0.35), 1.8), circle(8, -26, 6, green, dk(green, 0.35), 1.8),
        circle(-8, -26, 3.5, "#ffffff"), circle(8, -26, 3.5, "#ffffff"), circle(-8, -26, 1.8, INK), circle(8, -26, 1.8, INK),
        smile(0, -16, 10, 1.4),
        ellipse(-14, -8, 6, 3, green, dk(green, 0.35), 1.2), ellipse(14, -8, 6, 3, green, dk(green, 0.35), 1.2),
    ]), 40, 60, 1.1))


def tiger_cub(c):
    fur = "#ff9f43"
    st = [path(p, None, "#3a2b20", 2.5) for p in ("M-2,-34 l0,8", "M6,-34 l-2,8", "M-10,-32 l2,7", "M4,-14 l0,10",
                                                    "M12,-16 l0,10", "M20,-16 l-1,10")]
    c.add(at(g([
        shadow(28, 4),
        path("M26,-12 Q36,-18 34,-30", None, fur, 4),
        ellipse(10, -12, 18, 10, fur, dk(fur, 0.35), 2),
        line([(0, -4), (0, 0)], fur, 6), line([(20, -4), (20, 0)], fur, 6),
        circle(-12, -26, 13, fur, dk(fur, 0.35), 2),
        circle(-22, -37, 4.5, fur, dk(fur, 0.35), 1.5), circle(-3, -37, 4.5, fur, dk(fur, 0.35), 1.5),
        ellipse(-12, -20, 8, 5.5, "#fff3e0"),
        circle(-17, -28, 1.8, INK), circle(-8, -28, 1.8, INK), poly([(-14, -23), (-10, -23), (-12, -20)], INK),
    ] + [at(x, -12, 0) for x in st[:3]] + st[3:]), 42, 66, 1.05))


def elephant(c):
    col = "#a6b1c2"
    c.add(at(g([
        shadow(28, 4),
        line([(-10, -8), (-10, 0)], col, 7), line([(12, -8), (12, 0)], col, 7),
        ellipse(4, -18, 20, 14, col, dk(col, 0.35), 2),
        path("M-14,-22 Q-28,-20 -26,-4 Q-24,0 -20,-4 Q-22,-14 -12,-14", col, dk(col, 0.35), 2),
        ellipse(-6, -34, 12, 12, col, dk(col, 0.35), 2),
        ellipse(4, -32, 9, 11, "#c9d1de", dk(col, 0.35), 1.8),
        circle(-10, -36, 1.7, INK),
        path("M24,-20 q4,4 2,10", None, dk(col, 0.35), 1.8),
    ]), 44, 66, 1.05))


def hanging_vines(c):
    for x, ln in ((14, 44), (40, 58), (70, 40), (96, 52)):
        c.add(path(f"M{x},0 Q{x + 6},{ln / 2} {x},{ln}", None, "#3f7f3a", 2.5))
        for k in range(3):
            y = 10 + k * ln / 3.2
            c.add(at(path("M0,0 Q6,-6 12,0 Q6,6 0,0 Z", "#4fa45c", "#2f7d3a", 1), x + 2, y, 1.0, rot=30 + k * 40))


def hibiscus(c):
    col = "#ff4d6d"
    petals = [at(ellipse(0, -14, 10, 14, col, dk(col, 0.3), 1.5), 0, 0, 1.0, rot=k * 72) for k in range(5)]
    c.add(at(g([leaf(34, 10, "#2f8f4a", 160), leaf(34, 10, "#2f8f4a", 20), leaf(30, 9, "#3fa55a", 90)]), 45, 44))
    c.add(at(g(petals + [circle(0, 0, 6, "#c9184a"), line([(0, 0), (10, -16)], "#ffd23f", 2), circle(10, -17, 2.5, "#ffd23f")]),
             45, 40))


def banana_plant(c):
    c.add(at(g([shadow(16, 3), path("M-4,0 L-3,-60 L3,-60 L4,0 Z", "#7a9a3a", "#4f6a2a", 1.5),
                leaf(46, 12, "#4caf50", -150), leaf(46, 12, "#4caf50", -30), leaf(42, 11, "#3f9a4a", -100),
                leaf(40, 10, "#5cc46a", -70),
                at(g([ellipse(-4, 0, 4, 9, "#ffe066", "#c9a227", 1), ellipse(2, 2, 4, 9, "#ffe066", "#c9a227", 1),
                      ellipse(8, 0, 4, 9, "#ffe066", "#c9a227", 1)]), 0, -46)]), 30, 106))


def tall_fern(c):
    out = [shadow(18, 3)]
    for a, ln in ((-30, 70), (-12, 90), (6, 96), (24, 80)):
        out.append(at(g([line([(0, 0), (0, -ln)], "#2f7d3a", 2)] +
                        [path(f"M0,{-k * 8 - 6} q-9,-2 -11,-8 q7,0 11,5 q4,-5 11,-5 q-2,6 -11,8 Z", "#3f9a4a")
                         for k in range(int(ln / 8) - 1)]), 0, 0, 1.0, rot=a))
    c.add(at(g(out), 30, 106, 0.9))


MAINS = [parrot, elephant, monkey, frog, tiger_cub, toucan]
OTHERS = [hanging_vines, hibiscus, banana_plant, tall_fern]


ART = changes.spot_arts(MAINS, MAIN_SPOTS)


CHANGES = [
    changes.flip("parrot", ART[0]),
    changes.flip("elephant", ART[1]),
    changes.missing("monkey", ART[2]),
    changes.size("frog", ART[3], factor=0.6),
    changes.pattern("tiger cub", ART[4], changes.stripes(60, 60, "#1a1030", step=8, width=3.5, slant=4)),
    changes.swap("toucan", ART[5], parts.butterfly(1.1, "#4dabf7", "#ffd23f")),
]
CLUTTER = [
    (clutter.small_flower, (0, 340, 460, 530)), (clutter.fern, (0, 340, 460, 530)),
    (clutter.leaf, (0, 0, 460, 530)), (clutter.moth, (0, 60, 460, 500)),
    (clutter.tiny_mushroom, (0, 350, 460, 530)),
]
BUSY = (9, 37)
