"""Level 11: a cosy kitchen."""

import changes
import clutter
import parts
from parts import INK, eyes, flower, shadow, smile
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Kitchen"

# Differences (the difference point in design points, sprite size) and decorations; see layout.py.
# Each whole object's sprite is moved so that its drawing centres on its difference point.
MAIN_SPOTS = [
    Spot(56, 538, 56, 56, art=(80, 80)),  # 1 wall_clock
    Spot(109, 255, 56, 56, art=(80, 80)),  # 2 cat
    Spot(320, 507, 56, 56, art=(80, 80)),  # 3 frying_pan
    Spot(56, 350, 56, 56, art=(80, 80)),  # 4 toaster
    Spot(162, 350, 56, 56, art=(80, 80)),  # 5 cookie_jar
    Spot(109, 444, 56, 56, art=(80, 80)),  # 6 teapot
]
OTHER_SPOTS = [
    Spot(250, 604, 110, 64),
    Spot(266, 318, 90, 76),
    Spot(436, 226, 60, 110),
    Spot(202, 224, 60, 110),
]
COUNTER = 330   # top of the worktop
FLOOR = 420


def background(c):
    c.add(rect(0, 0, 460, COUNTER, "#fff1d6"))
    for y in range(0, COUNTER, 24):
        c.add(line([(0, y), (460, y)], "#f4dfba", 1))
    for k, y in enumerate(range(0, COUNTER, 24)):
        for x in range(12 * (k % 2), 460, 24):
            c.add(line([(x, y), (x, y + 24)], "#f4dfba", 1))
    # window with a view
    c.add(rect(150, 40, 170, 120, "#9fd8ff", stroke="#c98a52", sw=6),
          path("M150,130 Q200,110 240,124 Q280,136 320,116 L320,160 L150,160 Z", "#9ed67a"),
          circle(290, 70, 14, "#fff3a0"), line([(235, 40), (235, 160)], "#c98a52", 5),
          line([(150, 100), (320, 100)], "#c98a52", 5))
    c.add(path("M140,34 Q160,80 150,170 L138,170 Z", "#ff8fa3"), path("M330,34 Q310,80 320,170 L332,170 Z", "#ff8fa3"),
          rect(134, 28, 202, 8, "#c98a52", rx=3))
    # shelf (the teapot stands on it) and the rail the pan hangs from
    c.add(rect(180, 232, 110, 8, "#c98a52", rx=2, stroke=dk("#c98a52", 0.3), sw=1.5),
          path("M190,240 l8,10 M280,240 l-8,10", None, dk("#c98a52", 0.3), 3))
    c.add(at(g([rect(-8, -22, 16, 22, "#74c0fc", rx=3, stroke=dk("#74c0fc", 0.3), sw=1.5),
                rect(-9, -26, 18, 5, "#ffffff", rx=2)]), 275, 232))
    c.add(line([(300, 20), (440, 20)], "#8a93a0", 3))
    for x in (320, 350, 390, 420):
        c.add(path(f"M{x},20 l0,8 q4,4 0,8", None, "#8a93a0", 1.5))
    c.add(at(g([line([(0, 0), (0, 26)], "#8a6a4a", 3), ellipse(0, 36, 8, 11, "#c9ced6", "#8a93a0", 1.5)]), 420, 30))
    c.add(at(g([line([(0, 0), (0, 24)], "#8a6a4a", 3), circle(0, 34, 10, None, "#8a93a0", 3)]), 320, 30))
    # worktop and cupboards
    c.add(rect(-5, COUNTER, 470, 10, "#e9d6b5", stroke=dk("#e9d6b5", 0.3), sw=2))
    c.add(rect(0, COUNTER + 10, 460, FLOOR - COUNTER - 10, "#7fb2a8"))
    for x in range(4, 460, 76):
        c.add(rect(x, COUNTER + 16, 68, FLOOR - COUNTER - 24, "#8fc6bc", rx=4, stroke=dk("#7fb2a8", 0.3), sw=2),
              rect(x + 28, COUNTER + 26, 12, 4, "#f2c14e", rx=2))
    # oven
    c.add(rect(310, COUNTER - 10, 80, 10, "#55617a"), circle(330, COUNTER - 12, 4, "#3a3f4a"),
          circle(370, COUNTER - 12, 4, "#3a3f4a"))
    # floor tiles
    c.add(rect(0, FLOOR, 460, 120, "#f7e3c4"))
    for k in range(8):
        for j in range(5):
            if (k + j) % 2 == 0:
                c.add(rect(k * 60 - 10, FLOOR + j * 26, 60, 26, "#eac9a0"))
    c.add(rect(0, FLOOR, 460, 4, "#c99f70"))
    c.add(ellipse(230, 490, 110, 22, "#ff8fa3", opacity=0.5))
    # little jars on the worktop
    for x, col in ((30, "#ffa94d"), (48, "#69db7c")):
        c.add(rect(x - 7, COUNTER - 18, 14, 18, col, rx=3, stroke=dk(col, 0.3), sw=1.5))
    # the pan's hook from the rail, and a small shelf for the teapot
    c.add(line([(309, 20), (309, 106)], "#8a93a0", 2))
    c.add(rect(64, 224, 70, 7, "#c98a52", rx=2, stroke=dk("#c98a52", 0.3), sw=1.5),
          path("M72,231 l6,8 M126,231 l-6,8", None, dk("#c98a52", 0.3), 3))
    c.add(clutter.scatter(11, [to_picture(s.x, s.y) for s in MAIN_SPOTS], CLUTTER, BUSY))


def wall_clock(c):
    c.add(at(g([circle(0, 0, 24, "#ff8fa3", dk("#ff8fa3", 0.35), 2.5), circle(0, 0, 19, "#ffffff", dk("#ff8fa3", 0.3), 1.5)] +
               [at(circle(0, -15, 1.4, INK), 0, 0, 1.0, rot=k * 30) for k in range(12)] +
               [line([(0, 0), (0, -13)], INK, 2), line([(0, 0), (9, 4)], INK, 2), circle(0, 0, 2, INK)]), 40, 40))


def frying_pan(c):
    c.add(at(g([line([(0, -30), (0, -10)], "#8a6a4a", 3), path("M0,-30 q-5,-3 0,-6", None, "#8a93a0", 1.5),
                rect(-4, -12, 8, 24, "#3a3f4a", rx=3),
                circle(0, 28, 20, "#55617a", "#2d323b", 2.5), circle(0, 28, 15, "#3a3f4a"),
                ellipse(-5, 22, 5, 3, "#6c7480")]), 40, 36))


def teapot(c):
    col = "#ff6b6b"
    c.add(at(g([
        path("M16,-14 Q30,-16 28,-30 L24,-28 Q24,-20 16,-20 Z", col, dk(col, 0.35), 1.8),
        path("M-18,-22 Q-30,-22 -28,-12 Q-26,-6 -18,-10", None, col, 4),
        path("M-18,0 Q-24,-18 -14,-28 L14,-28 Q24,-18 18,0 Z", col, dk(col, 0.35), 2),
        ellipse(0, -28, 15, 4, lt(col, 0.2), dk(col, 0.35), 1.5), circle(0, -34, 4, lt(col, 0.2), dk(col, 0.35), 1.5),
        circle(-6, -14, 3, "#ffffff"), circle(4, -10, 3, "#ffffff"), circle(8, -18, 2.5, "#ffffff"),
    ]), 40, 72))


def toaster(c):
    c.add(at(g([
        shadow(26, 4),
        rect(-24, -34, 48, 34, "#c9ced6", rx=10, stroke="#6c7480", sw=2),
        rect(-14, -40, 10, 8, "#f2c689", rx=2, stroke="#b08a50", sw=1), rect(4, -40, 10, 8, "#f2c689", rx=2, stroke="#b08a50", sw=1),
        rect(-24, -36, 48, 4, "#c9ced6"), rect(24, -22, 5, 10, "#3a3f4a", rx=2),
        ellipse(-10, -24, 6, 3, "#ffffff", opacity=0.7),
    ]), 40, 74))


def cookie_jar(c):
    c.add(at(g([
        shadow(20, 3),
        path("M-18,0 Q-22,-20 -16,-36 L16,-36 Q22,-20 18,0 Z", "#dff3ff", "#8ab4cc", 2),
        circle(-6, -12, 6, "#d9a05b", dk("#d9a05b", 0.3), 1.2), circle(7, -10, 6, "#c98a4a", dk("#d9a05b", 0.3), 1.2),
        circle(0, -22, 6, "#d9a05b", dk("#d9a05b", 0.3), 1.2),
        circle(-7, -13, 1.2, "#5a3a2a"), circle(6, -9, 1.2, "#5a3a2a"), circle(1, -23, 1.2, "#5a3a2a"),
        rect(-17, -42, 34, 7, "#ff8fa3", rx=3, stroke=dk("#ff8fa3", 0.35), sw=1.5),
        circle(0, -45, 4, "#ff8fa3", dk("#ff8fa3", 0.35), 1.5),
    ]), 40, 70))


def cat(c):
    fur = "#ffa94d"
    c.add(at(g([
        shadow(26, 4),
        path("M22,-6 Q36,-10 32,-30 Q30,-36 26,-30 Q28,-16 18,-14 Z", fur, dk(fur, 0.35), 2),
        ellipse(4, -12, 20, 12, fur, dk(fur, 0.35), 2),
        path("M0,-20 l0,10 M8,-22 l0,10", None, dk(fur, 0.25), 2.5),
        circle(-14, -26, 11, fur, dk(fur, 0.35), 2),
        poly([(-24, -31), (-22, -42), (-16, -35)], fur, dk(fur, 0.35), 1.6),
        poly([(-12, -36), (-6, -42), (-5, -31)], fur, dk(fur, 0.35), 1.6),
        path("M-20,-27 q2,2 4,0 M-12,-27 q2,2 4,0", None, INK, 1.3),
        poly([(-15, -23), (-13, -23), (-14, -21.5)], "#ff8fab"),
        path("M-24,-22 l-6,-1 M-24,-20 l-6,2 M-4,-22 l6,-1 M-4,-20 l6,2", None, INK, 0.9),
        ellipse(-8, -1, 5, 3, "#fff3e0"), ellipse(12, -1, 5, 3, "#fff3e0"),
    ]), 42, 64, 1.05))


def lamp_hang(c):
    c.add(line([(55, 0), (55, 26)], "#55617a", 2),
          path("M30,50 Q32,26 55,24 Q78,26 80,50 Z", "#ffd23f", dk("#ffd23f", 0.35), 2),
          ellipse(55, 52, 10, 4, "#fff6c8"))


def fruit_bowl(c):
    c.add(at(g([
        circle(-14, -22, 10, "#ff6b6b", dk("#ff6b6b", 0.3), 1.5), circle(10, -24, 10, "#ffa94d", dk("#ffa94d", 0.3), 1.5),
        circle(-2, -30, 9, "#69db7c", dk("#69db7c", 0.3), 1.5),
        path("M14,-34 Q30,-40 34,-22 Q24,-32 14,-28 Z", "#ffe066", dk("#ffe066", 0.35), 1.5),
        line([(-2, -39), (0, -44)], "#7a4e2d", 1.5),
        path("M-34,-18 L34,-18 Q30,0 0,2 Q-30,0 -34,-18 Z", "#74c0fc", dk("#74c0fc", 0.35), 2),
        path("M-28,-12 Q0,-6 28,-12", None, "#ffffff", 2, opacity=0.7),
    ]), 45, 66))


def pepper_mill(c):
    wood = "#a0703f"
    c.add(at(g([shadow(12, 3),
                path("M-12,0 L-10,-30 Q-14,-44 -8,-60 L8,-60 Q14,-44 10,-30 L12,0 Z", wood, dk(wood, 0.35), 2),
                ellipse(0, -62, 10, 5, lt(wood, 0.2), dk(wood, 0.35), 1.5), circle(0, -70, 4, lt(wood, 0.2), dk(wood, 0.35), 1.5),
                line([(-10, -30), (10, -30)], dk(wood, 0.3), 1.5)]), 30, 106))


def flower_vase(c):
    c.add(at(g([shadow(14, 3), flower(1.0, "#ff8fab", "#ffd23f", h=60), at(flower(0.9, "#b197fc", "#ffd23f", h=52), -10, 0),
                at(flower(0.9, "#ffd23f", "#ff922b", h=50), 10, 0),
                path("M-12,0 Q-18,-16 -8,-26 L8,-26 Q18,-16 12,0 Z", "#4dabf7", dk("#4dabf7", 0.35), 2)]), 30, 106))


MAINS = [wall_clock, cat, frying_pan, toaster, cookie_jar, teapot]
OTHERS = [lamp_hang, fruit_bowl, pepper_mill, flower_vase]


ART = changes.spot_arts(MAINS, MAIN_SPOTS)


CHANGES = [
    changes.colour("clock", ART[0]),
    changes.flip("cat", ART[1]),
    changes.turn("frying pan", ART[2], degrees=90),
    changes.colour("toaster", ART[3]),
    changes.pattern("cookie jar", ART[4], changes.dots(60, 60, "#e8590c", step=8, r=2.6)),
    changes.size("teapot", ART[5], factor=0.6),
]
CLUTTER = [
    (clutter.jar, (0, 290, 460, 335)), (clutter.fruit, (0, 295, 460, 335)),
    (clutter.tile_dot, (0, 360, 460, 530)), (clutter.tile_dot, (0, 0, 460, 260)),
]
BUSY = (10, 40)
