"""Level 8: a snowy hillside."""

import changes
import clutter
import parts
from parts import INK, eyes, shadow, smile, tree_pine
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Snow"

# Differences (the difference point in design points, sprite size) and decorations; see layout.py.
# Each whole object's sprite is moved so that its drawing centres on its difference point.
MAIN_SPOTS = [
    Spot(162, 475, 56, 56, art=(80, 80)),  # 1 robin
    Spot(56, 161, 56, 56, art=(80, 80)),  # 2 sled
    Spot(109, 570, 56, 56, art=(80, 80)),  # 3 gondola
    Spot(426, 192, 56, 56, art=(80, 80)),  # 4 snowman
    Spot(109, 255, 56, 56, art=(80, 80)),  # 5 polar_bear
    Spot(267, 412, 56, 56, art=(80, 80)),  # 6 skier
]
OTHER_SPOTS = [
    Spot(250, 604, 110, 64),
    Spot(236, 312, 90, 76),
    Spot(334, 226, 60, 110),
    Spot(202, 218, 60, 110),
]


def background(c):
    c.add(rect(0, 0, 460, 300, c.lin([(0, "#8fc9f0"), (1, "#e8f6ff")])))
    # the ski lift cable the gondola hangs on (the gondola is a difference)
    c.add(line([(-10, 30), (470, 100)], "#55617a", 2))
    c.add(path("M-10,200 L70,120 L120,160 L190,80 L270,170 L330,110 L400,160 L470,120 L470,260 L-10,260 Z", "#b8cde6"))
    c.add(path("M190,80 L172,98 L184,96 L192,106 L202,94 L212,100 Z M70,120 L58,132 L72,130 L80,136 L86,128 Z "
               "M330,110 L316,124 L330,122 L340,130 L346,122 Z", "#ffffff"))
    c.add(path("M-10,260 Q120,220 260,250 Q360,270 470,236 L470,540 L-10,540 Z", "#f4f9ff"))
    c.add(path("M-10,330 Q140,300 260,330 Q360,352 470,316 L470,540 L-10,540 Z", c.lin([(0, "#ffffff"), (1, "#e3eefa")])))
    c.add(path("M-10,440 Q120,420 240,448 Q360,470 470,430", None, "#d2e1f2", 4))
    for x, y, h in ((30, 262, 60), (60, 256, 80), (120, 246, 50), (400, 246, 70), (430, 240, 56), (300, 262, 46)):
        c.add(at(tree_pine(h, "#3f7f6a", "#6a4e3a", snow="#ffffff"), x, y))
    # a cabin on the hill with smoke
    c.add(at(g([rect(-26, -26, 52, 26, "#b5835a", stroke=dk("#b5835a", 0.35), sw=2),
                poly([(-32, -24), (0, -46), (32, -24)], "#ffffff", "#b9c8dc", 2),
                rect(-6, -16, 12, 16, "#7a4e2d"), rect(12, -20, 9, 8, "#ffd866"), rect(-22, -20, 9, 8, "#ffd866"),
                rect(14, -50, 8, 14, "#8d6e63"), circle(20, -58, 5, "#ffffff", opacity=0.8),
                circle(26, -68, 6, "#ffffff", opacity=0.6)]), 170, 250))
    for k in range(60):
        x = (k * 73.1) % 460
        y = (k * 41.3 + (k % 5) * 17) % 520
        c.add(circle(x, y, 1.2 + (k % 3) * 0.6, "#ffffff", opacity=0.8))
    c.add(path("M40,540 Q80,460 160,420 Q230,390 300,360", None, "#dde9f7", 10))
    for x, y in ((250, 400), (120, 500), (360, 480)):
        c.add(ellipse(x, y, 14, 5, "#d2e1f2"))
    c.add(clutter.scatter(8, [to_picture(s.x, s.y) for s in MAIN_SPOTS], CLUTTER, BUSY))


def robin(c):
    c.add(at(g([
        path("M-2,-2 Q-14,-26 -30,-22 Q-22,-14 -20,-4 Z", "#8d6e63", dk("#8d6e63", 0.35), 1.8),
        path("M12,2 L30,-2 L26,8 Z", "#8d6e63", dk("#8d6e63", 0.35), 1.5),
        ellipse(2, 4, 15, 10, "#8d6e63", dk("#8d6e63", 0.35), 2),
        ellipse(-2, 8, 10, 6, "#f26b3a"),
        path("M4,0 Q10,-22 26,-24 Q22,-12 16,-2 Z", lt("#8d6e63", 0.15), dk("#8d6e63", 0.35), 1.8),
        circle(-12, -2, 8, "#8d6e63", dk("#8d6e63", 0.35), 2), circle(-14, -3, 1.6, INK),
        poly([(-20, -2), (-27, 0), (-20, 2)], "#ffb020"),
    ]), 42, 44, 1.1))


def gondola(c):
    col = "#e03e3e"
    c.add(at(g([line([(0, -36), (0, -18)], "#55617a", 2.5), rect(-6, -38, 12, 5, "#55617a", rx=2),
                path("M-22,-18 L22,-18 L24,18 Q24,24 18,24 L-18,24 Q-24,24 -24,18 Z", col, dk(col, 0.35), 2),
                rect(-17, -12, 14, 14, "#bfe3ff", rx=2), rect(3, -12, 14, 14, "#bfe3ff", rx=2),
                rect(-24, 6, 48, 4, lt(col, 0.3))]), 40, 42, 1.0, rot=8))


def skier(c):
    c.add(at(g([
        line([(-24, 2), (22, -8)], "#ff922b", 3), line([(-20, 6), (26, -4)], "#ff922b", 3),
        line([(-6, -4), (-2, -26)], "#3a3f4a", 2.5), line([(8, -6), (12, -26)], "#3a3f4a", 2.5),
        path("M-6,-22 L4,-32 L12,-22 L6,-6 L-2,-4 Z", "#4dabf7", dk("#4dabf7", 0.3), 1.8),
        line([(-4, -26), (-18, -14)], "#4dabf7", 4), line([(10, -26), (20, -18)], "#4dabf7", 4),
        line([(-18, -14), (-24, 4)], "#55617a", 1.6), line([(20, -18), (20, 0)], "#55617a", 1.6),
        circle(4, -38, 6, "#f3c7a0", dk("#f3c7a0", 0.35), 1.4),
        path("M-2,-40 Q4,-50 10,-40 Z", "#e03e3e"), circle(4, -50, 2.5, "#ffffff"),
    ]), 40, 60, 1.05))


def snowman(c):
    c.add(at(g([
        shadow(24, 4),
        circle(0, -16, 17, "#ffffff", "#b9c8dc", 2), circle(0, -44, 12, "#ffffff", "#b9c8dc", 2),
        circle(0, -64, 9, "#ffffff", "#b9c8dc", 2),
        rect(-9, -77, 18, 4, "#3a3f4a", rx=1), rect(-6, -90, 12, 14, "#3a3f4a", rx=1),
        circle(-3, -66, 1.3, INK), circle(3, -66, 1.3, INK), poly([(0, -63), (9, -61), (0, -60)], "#ff922b"),
        path("M-9,-55 Q0,-50 9,-55 L10,-50 Q0,-45 -10,-50 Z", "#e03e3e"), rect(4, -52, 5, 12, "#e03e3e"),
        circle(0, -46, 1.5, INK), circle(0, -40, 1.5, INK),
        line([(-11, -46), (-26, -56)], "#7a4e2d", 2), line([(11, -46), (25, -54)], "#7a4e2d", 2),
    ]), 40, 78))


def polar_bear(c):
    fur = "#fbfbf8"
    st = "#a9b6c8"
    c.add(at(g([
        shadow(28, 4),
        ellipse(4, -16, 24, 14, fur, st, 2),
        line([(-12, -6), (-12, 0)], fur, 8), line([(16, -6), (16, 0)], fur, 8),
        path("M-12,-6 L-12,0 M16,-6 L16,0", None, st, 1),
        circle(-20, -28, 11, fur, st, 2), circle(-27, -36, 4, fur, st, 1.5), circle(-13, -37, 4, fur, st, 1.5),
        ellipse(-26, -24, 5, 4, "#eef2f8", st, 1.2), circle(-28, -25, 1.6, INK),
        circle(-22, -30, 1.4, INK), circle(-15, -30, 1.4, INK),
    ]), 40, 62, 1.15))


def sled(c):
    wood = "#c0392b"
    c.add(at(g([
        shadow(32, 4),
        path("M-32,-4 L30,-4 Q40,-4 38,-14", None, "#55617a", 2.5),
        line([(-22, -4), (-22, -12)], "#55617a", 2), line([(18, -4), (18, -12)], "#55617a", 2),
        rect(-30, -16, 56, 5, wood, rx=2, stroke=dk(wood, 0.35), sw=1.5),
        rect(-18, -36, 22, 20, "#51cf66", rx=2, stroke=dk("#51cf66", 0.35), sw=1.5),
        rect(-9, -36, 4, 20, "#ffd23f"), rect(-18, -28, 22, 4, "#ffd23f"),
        path("M-7,-36 q-8,-8 -2,-8 q4,0 2,8 q6,-8 8,-4 q0,4 -8,4", None, "#ffd23f", 2),
    ]), 40, 62, 1.1))


def snow_cloud(c):
    c.add(at(g([circle(-26, -14, 15, "#ffffff"), circle(0, -22, 21, "#ffffff"), circle(24, -14, 14, "#ffffff"),
                ellipse(0, -8, 44, 10, "#ffffff")]), 55, 42, 0.85))
    for x, y in ((30, 52), (55, 58), (80, 50)):
        c.add(at(g([line([(-4, 0), (4, 0)], "#a9c8ea", 1.4), line([(0, -4), (0, 4)], "#a9c8ea", 1.4),
                    line([(-3, -3), (3, 3)], "#a9c8ea", 1.2), line([(-3, 3), (3, -3)], "#a9c8ea", 1.2)]), x, y))


def snowballs(c):
    c.add(at(g([shadow(30, 4), circle(-14, -10, 10, "#ffffff", "#b9c8dc", 1.8), circle(6, -10, 10, "#ffffff", "#b9c8dc", 1.8),
                circle(-4, -26, 10, "#ffffff", "#b9c8dc", 1.8), circle(24, -8, 8, "#ffffff", "#b9c8dc", 1.8)]), 42, 66))


def pine_o(c):
    c.add(at(tree_pine(104, "#2e7d5f", snow="#ffffff"), 30, 106, 1.0))


def ski_sign(c):
    c.add(at(g([shadow(12, 3), rect(-3, -86, 6, 86, "#8d6e63", stroke=dk("#8d6e63", 0.35), sw=1.2),
                path("M-20,-84 L14,-84 L22,-74 L14,-64 L-20,-64 Z", "#e03e3e", dk("#e03e3e", 0.35), 1.5),
                path("M-12,-74 L8,-74 M2,-79 L8,-74 L2,-69", None, "#ffffff", 2.2),
                ellipse(0, -88, 8, 3, "#ffffff")]), 30, 106))


MAINS = [robin, sled, gondola, snowman, polar_bear, skier]
OTHERS = [snow_cloud, snowballs, pine_o, ski_sign]


ART = changes.spot_arts(MAINS, MAIN_SPOTS)


CHANGES = [
    changes.colour("robin", ART[0]),
    changes.flip("sled", ART[1]),
    changes.missing("gondola", ART[2]),
    changes.size("snowman", ART[3], factor=0.6),
    changes.size("polar bear", ART[4], factor=0.6),
    changes.flip("skier", ART[5]),
]
CLUTTER = [
    (clutter.snowflake, (0, 0, 460, 530)), (clutter.snowball, (0, 220, 460, 530)),
    (lambda r: clutter.rock_bit(r, "#aab4c3"), (0, 240, 460, 530)),
]
BUSY = (6, 28)
