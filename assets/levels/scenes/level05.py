"""Level 5: space, on the moon. Difference 5 is a tall rocket (its marker is stretched 1.3 times)."""

import math

import changes
import clutter
import parts
from parts import INK, eyes, shadow, smile, sparkle, star
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Space"

# Differences (the difference point in design points, sprite size) and decorations; see layout.py.
# Each whole object's sprite is moved so that its drawing centres on its difference point.
MAIN_SPOTS = [
    Spot(267, 475, 56, 56, art=(80, 80)),  # 1 ufo
    Spot(373, 161, 56, 56, art=(80, 80)),  # 2 robot
    Spot(162, 601, 56, 56, art=(80, 80)),  # 3 satellite
    Spot(162, 287, 56, 56, art=(80, 80)),  # 4 alien
    Spot(56, 287, 60, 88, art=(76, 112)),  # 5 rocket
    Spot(373, 412, 56, 56, art=(80, 80)),  # 6 astronaut
]
OTHER_SPOTS = [
    Spot(280, 604, 110, 64),
    Spot(266, 318, 90, 76),
    Spot(436, 280, 60, 110),
    Spot(256, 224, 60, 110),
]
GROUND = 330


def background(c):
    c.add(rect(0, 0, 460, 530, c.lin([(0, "#1b1446"), (0.55, "#3b2a7a"), (1, "#6a4fb0")])))
    c.add(circle(330, 180, 220, c.rad([(0, "#8e6cf0", 0.35), (1, "#8e6cf0", 0)])))
    for k in range(70):
        x = (k * 97.3) % 460
        y = (k * 53.7 + (k % 7) * 31) % 320
        r = 0.8 + (k % 4) * 0.5
        c.add(circle(x, y, r, "#ffffff", opacity=0.5 + (k % 3) * 0.2))
    for x, y, r in ((40, 40, 5), (190, 120, 4), (300, 200, 5), (420, 130, 4), (150, 260, 4)):
        c.add(at(sparkle(r * 1.6, "#fff6c8"), x, y))
    # ringed planet and the earth
    c.add(at(g([ellipse(0, 0, 58, 14, None, "#f6c177", 5, extra='transform="rotate(-18)"'),
                circle(0, 0, 34, "#f29e6d", dk("#f29e6d", 0.3), 2),
                path("M-32,-8 Q0,-2 33,-12", None, "#e4845a", 5), path("M-30,10 Q0,14 30,4", None, "#ffc59a", 4),
                path("M-58,14 A58,14 -18 0 0 56,-22", None, "#f6c177", 5, extra='transform="rotate(0)"')]), 70, 200))
    c.add(at(g([circle(0, 0, 18, "#4dabf7", "#2c6fb0", 2),
                path("M-12,-8 q6,-6 12,-2 q4,6 -4,8 q-6,4 -8,-6 z", "#51cf66"),
                path("M4,6 q8,-2 10,4 q-4,6 -10,2 z", "#51cf66")]), 420, 250))
    # moon ground with craters
    c.add(path(f"M-10,{GROUND} Q80,{GROUND - 16} 180,{GROUND - 4} Q300,{GROUND + 10} 470,{GROUND - 12} L470,540 L-10,540 Z",
               c.lin([(0, "#c9c3d8"), (1, "#9f97b6")])))
    c.add(path(f"M-10,{GROUND + 60} Q120,{GROUND + 40} 260,{GROUND + 64} Q380,{GROUND + 84} 470,{GROUND + 56} L470,540 "
               f"L-10,540 Z", "#b2abc7", opacity=0.7))
    for x, y, rx in ((60, 380, 30), (320, 360, 22), (150, 470, 36), (400, 490, 26), (250, 520, 20), (420, 390, 14)):
        c.add(ellipse(x, y, rx, rx * 0.32, "#8d84a8"), ellipse(x + 2, y + 1.5, rx * 0.8, rx * 0.22, "#a59dbe"))
    for x, y in ((110, 350), (220, 400), (350, 440), (30, 500), (280, 470)):
        c.add(circle(x, y, 3, "#8d84a8"))
    # launch pad where the rocket stands
    c.add(rect(340, 330, 66, 10, "#6c6483", rx=2), rect(350, 340, 6, 12, "#6c6483"), rect(390, 340, 6, 12, "#6c6483"))
    c.add(clutter.scatter(5, [to_picture(s.x, s.y) for s in MAIN_SPOTS], CLUTTER, BUSY))


def ufo(c):
    c.add(at(g([
        path("M-10,10 L-22,32 L22,32 L10,10 Z", c.lin([(0, "#fff6c8", 0.7), (1, "#fff6c8", 0)])),
        ellipse(0, -6, 14, 12, "#9fe6ff", "#4a8fb5", 2),
        circle(-4, -8, 3, "#ffffff", opacity=0.8),
        ellipse(0, 2, 32, 9, "#c9ced6", "#6c7480", 2),
        ellipse(0, 0, 22, 4, "#e6e9ee"),
        circle(-20, 4, 2.5, "#ffd23f"), circle(-8, 7, 2.5, "#ff6b6b"), circle(8, 7, 2.5, "#51cf66"),
        circle(20, 4, 2.5, "#ffd23f"),
        ellipse(0, -8, 5, 5, "#7bd88f", "#3f9a4a", 1.2), circle(-2, -9, 1.1, INK), circle(2, -9, 1.1, INK),
    ]), 40, 36, 1.1))


def satellite(c):
    panel = "#4a6fd6"
    grid = [line([(x, -8), (x, 8)], "#9fb8ff", 1) for x in (-34, -28, -22, 22, 28, 34)]
    c.add(at(g([
        rect(-40, -8, 24, 16, panel, stroke="#2c3f8a", sw=1.5), rect(16, -8, 24, 16, panel, stroke="#2c3f8a", sw=1.5),
        g(grid), line([(-16, 0), (-10, 0)], "#9aa3ad", 2), line([(10, 0), (16, 0)], "#9aa3ad", 2),
        rect(-10, -11, 20, 22, "#f2c14e", rx=3, stroke=dk("#f2c14e", 0.35), sw=1.8),
        line([(0, -11), (0, -22)], "#9aa3ad", 1.8), path("M-8,-26 Q0,-18 8,-26", None, "#c9ced6", 2.5),
        circle(0, -22, 2, "#ff6b6b"),
    ]), 40, 44, 1.0, rot=-18))


def astronaut(c):
    suit = "#f4f6fa"
    c.add(at(g([
        rect(-16, -4, 32, 24, "#c9ced6", rx=5, stroke="#8a93a0", sw=1.5),
        path("M-12,8 Q-30,4 -28,-12", None, suit, 7), path("M-12,8 Q-30,4 -28,-12", None, "#8a93a0", 1),
        path("M12,8 Q28,16 32,6", None, suit, 7),
        circle(-28, -13, 4.5, suit, "#8a93a0", 1.5), circle(32, 5, 4.5, suit, "#8a93a0", 1.5),
        rect(-12, 0, 24, 26, suit, rx=8, stroke="#8a93a0", sw=2),
        line([(-6, 26), (-8, 36)], suit, 8), line([(6, 26), (10, 35)], suit, 8),
        path("M-6,26 L-8,36 M6,26 L10,35", None, "#8a93a0", 1),
        rect(-4, 6, 8, 6, "#ff6b6b", rx=1), circle(2, 16, 2, "#4dabf7"),
        circle(0, -12, 15, suit, "#8a93a0", 2),
        ellipse(0, -12, 10, 8, "#3b2a7a", "#2a1e5a", 1.5),
        ellipse(-3, -15, 3.5, 2, "#8e6cf0", opacity=0.8),
    ]), 40, 38, 1.0, rot=14))


def alien(c):
    skin = "#7bd88f"
    c.add(at(g([
        shadow(16, 3.5),
        line([(-5, -10), (-7, 0)], dk(skin, 0.3), 3.5), line([(5, -10), (7, 0)], dk(skin, 0.3), 3.5),
        ellipse(0, -18, 11, 12, skin, dk(skin, 0.35), 2),
        line([(-10, -20), (-20, -28)], dk(skin, 0.2), 3), line([(10, -20), (20, -12)], dk(skin, 0.2), 3),
        ellipse(0, -40, 16, 14, skin, dk(skin, 0.35), 2),
        line([(-6, -52), (-12, -62)], dk(skin, 0.35), 1.8), line([(6, -52), (12, -62)], dk(skin, 0.35), 1.8),
        circle(-12, -63, 3, "#ff8fab"), circle(12, -63, 3, "#ff8fab"),
        circle(0, -42, 7, "#ffffff", INK, 1.2), circle(1, -42, 3.2, INK), smile(0, -33, 8),
    ]), 40, 74, 1.0))


def rocket(c):
    body = "#f4f6fa"
    c.add(at(g([
        path("M-8,-6 Q0,20 8,-6 Z", "#ffb020"), path("M-4,-6 Q0,8 4,-6 Z", "#fff3a0"),
        path("M-18,-30 L-30,-4 L-14,-10 Z", "#ff6b6b", dk("#ff6b6b", 0.3), 1.8),
        path("M18,-30 L30,-4 L14,-10 Z", "#ff6b6b", dk("#ff6b6b", 0.3), 1.8),
        path("M-14,-8 L-16,-60 Q-14,-86 0,-100 Q14,-86 16,-60 L14,-8 Z", body, "#8a93a0", 2),
        path("M-15,-78 Q-8,-92 0,-100 Q8,-92 15,-78 Q0,-84 -15,-78 Z", "#ff6b6b", dk("#ff6b6b", 0.3), 1.5),
        rect(-13, -16, 26, 8, "#ff6b6b", stroke=dk("#ff6b6b", 0.3), sw=1.5),
        circle(0, -58, 8.5, "#9fe6ff", "#6c7480", 2.5), circle(-2.5, -61, 2.5, "#ffffff", opacity=0.8),
        line([(0, -44), (0, -18)], "#c9ced6", 1.5),
        path("M-10,-10 L0,-6 L10,-10", None, "#6c7480", 1.5),
    ]), 38, 104))


def robot(c):
    metal = "#a9c2e8"
    c.add(at(g([
        shadow(22, 4),
        rect(-16, -6, 10, 6, "#6c7480", rx=2), rect(6, -6, 10, 6, "#6c7480", rx=2),
        rect(-18, -34, 36, 28, metal, rx=5, stroke=dk(metal, 0.4), sw=2),
        rect(-8, -28, 16, 10, "#3b2a7a", rx=2), circle(-3, -23, 1.6, "#7bd88f"), circle(3, -23, 1.6, "#ff6b6b"),
        line([(-18, -24), (-28, -14)], dk(metal, 0.3), 3), line([(18, -24), (28, -32)], dk(metal, 0.3), 3),
        circle(-29, -13, 3.5, "#6c7480"), circle(29, -33, 3.5, "#6c7480"),
        rect(-14, -56, 28, 20, metal, rx=6, stroke=dk(metal, 0.4), sw=2),
        circle(-6, -47, 4, "#ffffff", INK, 1.2), circle(6, -47, 4, "#ffffff", INK, 1.2),
        circle(-6, -47, 1.8, INK), circle(6, -47, 1.8, INK),
        line([(0, -56), (0, -64)], "#6c7480", 2), circle(0, -66, 3, "#ff6b6b"),
    ]), 40, 72, 1.0))


def comet(c):
    c.add(path("M98,12 Q50,30 14,52 Q46,26 92,6 Z", "#9fe6ff", opacity=0.6),
          path("M98,12 Q62,30 30,48 Q60,22 94,8 Z", "#ffffff", opacity=0.8),
          circle(98, 10, 7, "#fff6c8", "#ffd23f", 2), at(sparkle(6, "#fff6c8"), 20, 16), at(sparkle(4), 60, 54))


def rover(c):
    c.add(at(g([
        shadow(40, 5),
        rect(-30, -26, 60, 14, "#f2c14e", rx=3, stroke=dk("#f2c14e", 0.35), sw=2),
        rect(-22, -40, 26, 14, "#9fe6ff", rx=3, stroke="#6c7480", sw=1.8),
        line([(16, -26), (20, -52)], "#6c7480", 2), path("M12,-54 Q20,-46 28,-54 Z", "#c9ced6", "#6c7480", 1.5),
        circle(-22, -8, 9, "#55617a", "#3a3f4a", 2), circle(0, -8, 9, "#55617a", "#3a3f4a", 2),
        circle(22, -8, 9, "#55617a", "#3a3f4a", 2),
        circle(-22, -8, 3, "#c9ced6"), circle(0, -8, 3, "#c9ced6"), circle(22, -8, 3, "#c9ced6"),
    ]), 45, 70))


def dish(c):
    c.add(at(g([shadow(16, 3), poly([(-12, 0), (0, -40), (12, 0)], None, "#8a93a0", 2.5),
                line([(0, -40), (0, -56)], "#8a93a0", 3),
                path("M-24,-76 Q-8,-50 22,-58 Q6,-86 -24,-76 Z", "#e6e9ee", "#8a93a0", 2),
                line([(0, -64), (8, -84)], "#8a93a0", 1.8), circle(8, -86, 3, "#ff6b6b")]), 30, 106))


def crystals(c):
    out = [shadow(24, 4)]
    for x, h, w, col in ((-14, 52, 10, "#b197fc"), (0, 80, 13, "#9775fa"), (14, 60, 10, "#d0bfff"),
                         (-4, 40, 9, "#e5dbff")):
        out.append(poly([(x - w, 0), (x - w, -h + 12), (x, -h), (x + w, -h + 12), (x + w, 0)], col, dk(col, 0.35), 1.8))
        out.append(line([(x, -h), (x, 0)], lt(col, 0.35), 1.5))
    c.add(at(g(out), 30, 104))


MAINS = [ufo, robot, satellite, alien, rocket, astronaut]
OTHERS = [comet, rover, dish, crystals]


ART = changes.spot_arts(MAINS, MAIN_SPOTS)


CHANGES = [
    changes.colour("ufo", ART[0]),
    changes.turn("robot", ART[1], degrees=45),
    changes.turn("satellite", ART[2], degrees=90),
    changes.swap("alien", ART[3], parts.star(20, "#ffd23f")),
    changes.missing("rocket", ART[4]),
    changes.size("astronaut", ART[5], factor=0.6),
]
CLUTTER = [
    (clutter.little_star, (0, 0, 460, 300)), (clutter.crater, (0, 330, 460, 530)),
    (lambda r: clutter.rock_bit(r, "#b7b3cc"), (0, 340, 460, 530)),
]
BUSY = (12, 46)
