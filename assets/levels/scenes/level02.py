"""Level 2: a forest clearing."""

from parts import INK, bush, eyes, flower, mushroom, ridge, rock, shadow, smile, sun, tree_pine, tuft
from layout import Spot
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect, smooth_d

THEME = "Forest"

# Differences (the difference point in design points, sprite size) and decorations; see layout.py.
# Each whole object's sprite is moved so that its drawing centres on its difference point.
CENTRE_ON_DRAWING = True
MAIN_SPOTS = [
    Spot(162, 538, 80, 80),  # 1 owl
    Spot(426, 192, 80, 80),  # 2 hedgehog
    Spot(426, 570, 80, 80),  # 3 squirrel
    Spot(373, 287, 80, 80),  # 4 toadstools
    Spot(162, 161, 80, 80),  # 5 fox
    Spot(215, 444, 80, 80),  # 6 deer
]
OTHER_SPOTS = [
    Spot(280, 604, 110, 64),
    Spot(236, 318, 90, 76),
    Spot(280, 220, 60, 110),
    Spot(46, 236, 60, 110),
]
BARK = "#7a4e2d"


def big_trunk(x, w, branch_y, branch_to, flip):
    """Tall trunk running off the top of the picture with one branch reaching inwards."""
    d = -1 if flip else 1
    out = [path(f"M{x - w / 2},540 Q{x - w / 2 + 6 * d},260 {x - w / 2 + 3},-10 L{x + w / 2 + 3},-10 "
                f"Q{x + w / 2 - 6 * d},260 {x + w / 2},540 Z", BARK, dk(BARK, 0.3), 2)]
    bx = x + d * w / 2 - d * 2
    out.append(path(f"M{bx},{branch_y - 10} Q{(bx + branch_to) / 2},{branch_y - 16} {branch_to},{branch_y - 4} "
                    f"L{branch_to},{branch_y + 3} Q{(bx + branch_to) / 2},{branch_y - 2} {bx},{branch_y + 10} Z",
                    BARK, dk(BARK, 0.3), 2))
    for k in range(6):
        yy = 60 + k * 80
        out.append(path(f"M{x - w / 4},{yy} q4,14 0,30", None, dk(BARK, 0.25), 2))
    return g(out)


def background(c):
    c.add(rect(0, 0, 460, 300, c.lin([(0, "#bfe9ff"), (0.6, "#e4f7d8"), (1, "#f5f9d0")])))
    c.add(at(sun(22, "#fff3a0", "#fff8c8"), 250, 70))
    c.add(ridge(460, 175, 12, 8, 1.0, "#a8d5c2", 540))
    for i, x in enumerate(range(-10, 480, 34)):
        c.add(at(tree_pine(70 + 18 * ((i * 7) % 3), "#86bfa4", "#86bfa4", outline=False), x, 215))
    for i, x in enumerate(range(5, 480, 46)):
        c.add(at(tree_pine(95 + 20 * ((i * 5) % 3), "#5b9e7c", "#5b9e7c", outline=False), x, 240))
    c.add(ridge(460, 242, 6, 6, 3.0, "#9fd36b", 540))
    c.add(path("M-10,330 Q120,300 230,312 Q360,322 470,300 L470,540 L-10,540 Z", c.lin([(0, "#8ccf5a"), (1, "#6fb548")])))
    # winding path
    c.add(path("M150,540 Q170,470 230,430 Q300,380 250,330 Q220,300 238,250 L252,250 Q250,300 282,330 "
               "Q340,390 280,440 Q230,480 250,540 Z", "#e8cf9a"))
    c.add(path("M160,540 Q180,472 236,434", None, "#d9b97c", 3), path("M244,540 Q226,480 274,444", None, "#d9b97c", 3))
    c.add(big_trunk(18, 46, 140, 165, False), big_trunk(445, 42, 116, 318, True))
    for x, y in ((52, 8), (130, -20), (20, 60), (410, 10), (350, -24), (445, 70), (300, -40), (180, -50)):
        c.add(circle(x, y, 46, "#3f8f4e"), circle(x + 10, y - 8, 30, "#4fa45c"))
    c.add(at(bush(90, "#4fa45c"), 150, 322), at(bush(70, "#5cb85c"), 330, 318), at(bush(60, "#4fa45c"), 120, 500))
    c.add(at(mushroom(0.55, "#d9a05b"), 300, 470), at(mushroom(0.45), 96, 440), at(mushroom(0.5, "#b5835a"), 365, 420))
    c.add(at(rock(46), 330, 520), at(rock(34, "#a7adb5"), 60, 350))
    for x, y, col in ((190, 350, "#ffffff"), (320, 360, "#ffd23f"), (80, 470, "#ff8fab"), (390, 500, "#ffffff"),
                      (200, 510, "#b197fc"), (120, 390, "#ffd23f")):
        c.add(at(flower(0.6, col, "#ffd23f" if col != "#ffd23f" else "#ff922b"), x, y))
    for x, y in ((40, 520), (210, 380), (300, 400), (420, 460), (360, 360), (100, 420)):
        c.add(at(tuft(1.0, "#4f9a3a"), x, y))


def owl(c):
    brown = "#a0704a"
    c.add(at(g([
        path("M-22,18 Q-26,-10 -14,-24 L-16,-34 L-6,-26 Q0,-28 6,-26 L16,-34 L14,-24 Q26,-10 22,18 Z",
             brown, dk(brown, 0.35), 2),
        ellipse(0, 6, 13, 13, "#e8cfa8"),
        circle(-8, -12, 8, "#ffffff", dk(brown, 0.3), 1.5), circle(8, -12, 8, "#ffffff", dk(brown, 0.3), 1.5),
        circle(-8, -12, 3.6, INK), circle(8, -12, 3.6, INK),
        poly([(-3, -5), (3, -5), (0, 1)], "#ffb020"),
        path("M-8,4 q3,3 6,0 M2,4 q3,3 6,0 M-4,10 q3,3 6,0", None, dk("#e8cfa8", 0.3), 1.3),
        path("M-22,0 Q-30,8 -20,16", None, dk(brown, 0.35), 2),
        line([(-6, 18), (-6, 24)], "#ffb020", 2.5), line([(6, 18), (6, 24)], "#ffb020", 2.5),
    ]), 40, 44, 1.05))


def squirrel(c):
    fur = "#d9773a"
    c.add(at(g([
        path("M10,8 Q34,4 30,-20 Q26,-40 10,-36 Q22,-26 16,-12 Q12,-2 4,2 Z", fur, dk(fur, 0.35), 2),
        path("M14,-30 Q22,-24 18,-12", None, lt(fur, 0.4), 3),
        ellipse(-4, -2, 12, 14, fur, dk(fur, 0.35), 2),
        ellipse(-4, 2, 7, 9, "#f6d7b0"),
        circle(-10, -20, 9, fur, dk(fur, 0.35), 2),
        poly([(-15, -27), (-13, -36), (-8, -28)], fur, dk(fur, 0.35), 1.5),
        circle(-13, -21, 1.8, INK), circle(-19, -18, 1.6, INK),
        ellipse(-10, 0, 4, 3, "#8d5b3a"),
        line([(-10, 11), (-6, 14)], dk(fur, 0.35), 2.5), line([(0, 11), (4, 14)], dk(fur, 0.35), 2.5),
    ]), 38, 58, 1.1))


def deer(c):
    fur = "#c98a52"
    c.add(at(g([
        shadow(22, 4),
        line([(-14, -16), (-15, 0)], dk(fur, 0.2), 4), line([(-6, -16), (-6, 0)], dk(fur, 0.2), 4),
        line([(10, -16), (11, 0)], dk(fur, 0.2), 4), line([(17, -16), (18, 0)], dk(fur, 0.2), 4),
        ellipse(2, -22, 22, 11, fur, dk(fur, 0.35), 2),
        circle(-6, -24, 2, "#fff3e0"), circle(4, -26, 2, "#fff3e0"), circle(12, -22, 2, "#fff3e0"),
        path("M-14,-28 L-20,-44 L-12,-46 L-6,-28 Z", fur, dk(fur, 0.35), 2),
        ellipse(-20, -48, 8, 6, fur, dk(fur, 0.35), 2),
        ellipse(-26, -46, 3.5, 2.6, "#6b4226"),
        circle(-19, -50, 1.7, INK),
        path("M-16,-54 l-2,-10 m1,5 l-5,-3 M-20,-54 l-6,-8 m3,4 l-5,0", None, "#7a4e2d", 1.8),
        poly([(-14, -52), (-9, -58), (-11, -50)], fur, dk(fur, 0.35), 1.2),
        path("M22,-28 q6,-4 4,-10", None, dk(fur, 0.35), 2.5),
    ]), 42, 68, 1.05))


def toadstools(c):
    c.add(at(mushroom(1.15), 30, 72), at(mushroom(0.8, "#e84a4a"), 58, 74), at(tuft(1.0, "#4f9a3a"), 44, 74))


def fox(c):
    fur = "#f07b2e"
    c.add(at(g([
        shadow(26, 5),
        path("M10,-4 Q34,-2 34,-20 Q30,-30 22,-26 Q26,-14 8,-12 Z", fur, dk(fur, 0.35), 2),
        path("M30,-26 Q36,-22 34,-16 Q28,-20 26,-26 Z", "#ffffff"),
        path("M-14,0 Q-18,-22 -8,-30 L8,-30 Q16,-20 12,0 Z", fur, dk(fur, 0.35), 2),
        path("M-6,0 Q-8,-16 0,-22 Q8,-16 6,0 Z", "#fff3e0"),
        path("M-14,-36 L-16,-54 L-6,-44 Q0,-46 6,-44 L14,-54 L14,-36 Q12,-24 0,-20 Q-12,-24 -14,-36 Z",
             fur, dk(fur, 0.35), 2),
        path("M-8,-30 Q0,-22 8,-30 Q4,-20 0,-18 Q-4,-20 -8,-30 Z", "#fff3e0"),
        circle(-6, -36, 1.9, INK), circle(6, -36, 1.9, INK), circle(0, -22, 2.4, INK),
        line([(-6, 0), (-6, -4)], dk(fur, 0.4), 1.5), line([(6, 0), (6, -4)], dk(fur, 0.4), 1.5),
    ]), 38, 72, 1.1))


def hedgehog(c):
    spine = "#8a6a50"
    spikes = []
    for i in range(11):
        x = -22 + i * 4.2
        spikes.append(poly([(x - 4, -12), (x + 1, -30 + abs(i - 5) * 1.6), (x + 5, -12)], spine, dk(spine, 0.3), 1.2))
    c.add(at(g([
        shadow(28, 5),
        g(spikes),
        path("M-26,0 Q-28,-22 0,-24 Q26,-22 24,0 Z", spine, dk(spine, 0.35), 2),
        path("M-26,0 Q-34,-4 -36,-10 Q-30,-16 -20,-14 Q-14,-6 -12,0 Z", "#f1d1a8", dk("#f1d1a8", 0.35), 1.6),
        circle(-36, -10, 2.5, INK), circle(-24, -10, 1.7, INK),
        line([(-16, 0), (-16, 3)], dk(spine, 0.3), 3), line([(14, 0), (14, 3)], dk(spine, 0.3), 3),
        circle(8, -26, 4, "#e84a4a", dk("#e84a4a", 0.3), 1.2),
    ]), 44, 62, 1.05))


def sun_leaves(c):
    c.add(path("M0,2 Q30,12 55,6 Q80,0 110,8", None, "#4f8a3a", 2.5))
    for x, y, a in ((14, 10, 60), (30, 14, 40), (52, 10, 80), (74, 8, 50), (96, 12, 70)):
        c.add(at(path("M0,0 Q8,-10 18,0 Q8,10 0,0 Z", "#6cc46a", dk("#6cc46a", 0.3), 1.2), x, y, 1.0, rot=a))


def stump(c):
    wood = "#9c6b42"
    c.add(at(g([
        shadow(40, 6),
        path("M-30,0 Q-34,-4 -38,0 L-28,-6 L-26,-36 L26,-36 L28,-6 L38,0 Q34,-4 30,0 Z", wood, dk(wood, 0.35), 2),
        ellipse(0, -36, 26, 8, "#e3b77e", dk(wood, 0.35), 2),
        ellipse(0, -36, 16, 4.5, None, "#c49060", 1.4), ellipse(0, -36, 7, 2, None, "#c49060", 1.4),
        line([(-12, -28), (-12, -6)], dk(wood, 0.25), 1.6), line([(10, -26), (10, -8)], dk(wood, 0.25), 1.6),
        at(mushroom(0.35, "#d9a05b"), 34, 0),
    ]), 45, 70))


def fern(c):
    col = "#3f9a4a"
    out = []
    for a, ln in ((-24, 100), (-8, 96), (10, 98), (26, 88)):
        out.append(at(g([line([(0, 0), (0, -ln)], dk(col, 0.2), 2)] +
                        [path(f"M0,{-k * 9 - 8} q{-10 + k * 0.4},-2 {-13 + k * 0.7},-9 q8,0 13,5 "
                              f"q5,-5 13,-5 q-3,7 -13,9 Z", col, dk(col, 0.25), 1)
                         for k in range(int(ln / 9) - 1)]), 0, 0, 1.0, rot=a))
    c.add(at(g(out), 30, 108, 0.55))


def foxglove(c):
    col = "#c77dff"
    out = [line([(0, 0), (0, -100)], "#3f9a4a", 3),
           path("M0,-30 q-16,-4 -20,-16 q12,0 20,10 Z", "#3f9a4a"), path("M0,-40 q16,-4 20,-16 q-12,0 -20,10 Z", "#3f9a4a")]
    for k in range(8):
        y = -48 - k * 7
        side = -1 if k % 2 else 1
        out.append(ellipse(side * 5, y, 6 - k * 0.3, 4.5 - k * 0.2, col, dk(col, 0.3), 1.1))
    c.add(at(g([shadow(14, 3)] + out), 30, 106))


MAINS = [owl, hedgehog, squirrel, toadstools, fox, deer]
OTHERS = [sun_leaves, stump, fern, foxglove]
