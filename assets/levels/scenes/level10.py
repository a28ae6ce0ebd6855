"""Level 10: a fairy-tale castle."""

import changes
import clutter
import parts
from parts import INK, bush, cloud, flower, shadow, smile, tree_round, tuft
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Castle"

# Differences (the difference point in design points, sprite size) and decorations; see layout.py.
# Each whole object's sprite is moved so that its drawing centres on its difference point.
MAIN_SPOTS = [
    Spot(267, 601, 56, 56, art=(80, 80)),  # 1 flag
    Spot(215, 255, 56, 56, art=(80, 80)),  # 2 unicorn
    Spot(56, 601, 56, 56, art=(80, 80)),  # 3 dragon
    Spot(426, 381, 56, 56, art=(80, 80)),  # 4 knight
    Spot(320, 255, 56, 56, art=(80, 80)),  # 5 well
    Spot(320, 444, 56, 56, art=(80, 80)),  # 6 shield
]
OTHER_SPOTS = [
    Spot(382, 604, 110, 64),
    Spot(212, 354, 90, 76),
    Spot(436, 226, 60, 110),
    Spot(46, 236, 60, 110),
]
STONE = "#d7cbe6"


def tower(x, top, w, roof="#7b5cd6", base=300):
    out = [rect(x - w / 2, top, w, base - top, STONE, stroke=dk(STONE, 0.35), sw=2),
           poly([(x - w / 2 - 6, top + 2), (x, top - w * 1.1), (x + w / 2 + 6, top + 2)], roof, dk(roof, 0.3), 2),
           rect(x - 5, top + 26, 10, 16, "#5a4a7a", rx=5)]
    for k in range(int((base - top) / 22)):
        y = top + 12 + k * 22
        out.append(line([(x - w / 2 + 4, y), (x - w / 2 + 14, y)], dk(STONE, 0.15), 1.5))
    return g(out)


def background(c):
    c.add(rect(0, 0, 460, 320, c.lin([(0, "#9fd4ff"), (1, "#f6e6ff")])))
    c.add(at(cloud(100), 320, 200), at(cloud(70), 60, 40))
    c.add(path("M-10,280 Q120,250 240,270 Q360,290 470,262 L470,540 L-10,540 Z", "#9ed67a"))
    # castle: left tower with flag pole (the flag is a difference), keep, gate, right tower
    c.add(tower(100, 150, 50), tower(360, 170, 48, "#ff7aa2"))
    c.add(rect(140, 120, 180, 180, STONE, stroke=dk(STONE, 0.35), sw=2))
    for k in range(9):
        c.add(rect(140 + k * 20, 108, 12, 14, STONE, stroke=dk(STONE, 0.35), sw=2))
    c.add(rect(200, 150, 14, 22, "#5a4a7a", rx=7), rect(246, 150, 14, 22, "#5a4a7a", rx=7))
    c.add(rect(160, 230, 12, 18, "#5a4a7a", rx=6), rect(290, 230, 12, 18, "#5a4a7a", rx=6))
    for y in (140, 200, 260):
        for x in range(148, 320, 36):
            c.add(line([(x, y), (x + 14, y)], dk(STONE, 0.15), 1.5))
    # moat and bridge
    c.add(path("M-10,318 Q120,304 240,316 Q360,326 470,310 L470,350 Q360,366 240,356 Q120,346 -10,358 Z", "#6cc5f0"))
    c.add(path("M20,330 q10,-4 20,0 M300,330 q10,-4 20,0 M400,320 q10,-4 20,0", None, "#c6ecff", 2))
    c.add(path("M-10,356 Q120,346 240,356 Q360,366 470,350 L470,540 L-10,540 Z", c.lin([(0, "#8fd062"), (1, "#6fb548")])))
    c.add(path("M200,540 Q210,440 230,360 L250,360 Q262,440 300,540 Z", "#e8d6b0"))
    c.add(at(tree_round(90, "#5cb85c"), 30, 300), at(tree_round(70, "#4caf50"), 440, 292))
    c.add(at(bush(60, "#5cb85c"), 120, 372), at(bush(70, "#4fa45c"), 360, 380))
    for x, y, col in ((60, 460, "#ff8fab"), (150, 500, "#ffd23f"), (330, 470, "#b197fc"), (400, 520, "#ffffff")):
        c.add(at(flower(0.7, col), x, y))
    for x, y in ((100, 420), (170, 450), (320, 420), (420, 460)):
        c.add(at(tuft(1.1, "#4f9a3a"), x, y))
    # the flag's pole stands on the keep
    c.add(line([(251, 64), (251, 104)], "#6c6483", 2.5))
    c.add(clutter.scatter(10, [to_picture(s.x, s.y) for s in MAIN_SPOTS], CLUTTER, BUSY))


def flag(c):
    c.add(at(g([line([(-14, 44), (-14, -4)], "#6c6483", 2.5), circle(-14, -6, 3, "#ffd23f"),
                path("M-13,-2 Q6,-10 24,0 Q14,8 26,16 Q8,8 -13,16 Z", "#ff5d73", dk("#ff5d73", 0.35), 1.8),
                at(poly([(0, -5), (1.5, -1.5), (5, -1.5), (2, 1), (3, 4.5), (0, 2.5), (-3, 4.5), (-2, 1), (-5, -1.5),
                         (-1.5, -1.5)], "#ffd23f"), 6, 7)]), 47, 40))


def dragon(c):
    col = "#51cf66"
    c.add(at(g([
        path("M-4,-6 Q-20,-34 -36,-26 Q-26,-22 -28,-14 Q-18,-18 -14,-4 Z", "#8ce99a", dk(col, 0.35), 1.8),
        path("M10,4 Q26,10 34,-2 Q36,8 26,14 Q16,16 8,10", col, dk(col, 0.35), 2),
        ellipse(0, 4, 16, 10, col, dk(col, 0.35), 2),
        path("M-12,0 Q-20,-10 -22,-18", None, col, 9), path("M-12,0 Q-20,-10 -22,-18", None, dk(col, 0.35), 1),
        ellipse(-24, -22, 9, 7, col, dk(col, 0.35), 2),
        poly([(-26, -28), (-24, -36), (-20, -28)], "#ffd23f"), circle(-25, -23, 1.6, INK),
        path("M-32,-20 q-6,0 -10,-4 q2,6 -4,8 q8,0 12,-2", "#ffa94d"),
        path("M6,-6 Q8,-30 24,-30 Q18,-20 20,-10 Z", "#8ce99a", dk(col, 0.35), 1.8),
        poly([(-6, -6), (-2, -10), (2, -6), (6, -10), (10, -5)], "#ffd23f"),
    ]), 42, 44, 1.1))


def shield(c):
    c.add(at(g([path("M-20,-22 L20,-22 L20,0 Q20,18 0,26 Q-20,18 -20,0 Z", "#4dabf7", "#2c6fb0", 2.5),
                path("M0,-22 L0,26 M-20,-2 L20,-2", None, "#ffd23f", 4),
                path("M-20,-22 L20,-22 L20,0 Q20,18 0,26 Q-20,18 -20,0 Z", None, "#c9a227", 2.5)]), 40, 40))


def knight(c):
    metal = "#c9ced6"
    c.add(at(g([
        shadow(20, 4),
        line([(-6, -12), (-7, 0)], "#8a93a0", 5), line([(6, -12), (7, 0)], "#8a93a0", 5),
        path("M-12,-36 L12,-36 L14,-12 L-14,-12 Z", metal, "#6c7480", 2),
        path("M-8,-36 L8,-36 L10,-12 L-10,-12 Z", "#e03e3e"),
        circle(0, -46, 10, metal, "#6c7480", 2), rect(-7, -48, 14, 3, "#3a3f4a"),
        path("M0,-56 Q8,-66 4,-72 Q-2,-64 0,-56 Z", "#ff5d73"),
        line([(16, -40), (16, -8)], "#8a93a0", 2.5), line([(10, -14), (22, -14)], "#8a6a4a", 3),
        path("M-24,-34 L-10,-34 L-10,-22 Q-10,-12 -17,-9 Q-24,-12 -24,-22 Z", "#4dabf7", "#2c6fb0", 1.6),
    ]), 40, 76))


def well(c):
    stone = "#b9b2c8"
    c.add(at(g([
        shadow(30, 4),
        line([(-22, -24), (-22, -56)], "#8d5b3a", 3.5), line([(22, -24), (22, -56)], "#8d5b3a", 3.5),
        poly([(-30, -52), (0, -70), (30, -52)], "#e85d4a", dk("#e85d4a", 0.3), 2),
        line([(0, -52), (0, -34)], "#6b5b4a", 1.5), rect(-5, -36, 10, 8, "#a0703f", stroke=dk("#a0703f", 0.35), sw=1.2),
        path("M-26,-24 L26,-24 L24,0 L-24,0 Z", stone, dk(stone, 0.35), 2),
        ellipse(0, -24, 26, 5, "#8b82a0", dk(stone, 0.35), 1.5),
        line([(-24, -12), (24, -12)], dk(stone, 0.2), 1.5), line([(-8, -24), (-8, -12)], dk(stone, 0.2), 1.5),
        line([(10, -12), (10, 0)], dk(stone, 0.2), 1.5),
    ]), 40, 76))


def unicorn(c):
    col = "#ffffff"
    st = "#b9a8d8"
    c.add(at(g([
        shadow(28, 4),
        line([(-14, -14), (-15, 0)], col, 4.5), line([(-6, -14), (-6, 0)], col, 4.5),
        line([(10, -14), (10, 0)], col, 4.5), line([(18, -14), (19, 0)], col, 4.5),
        path("M-14,-14 L-15,0 M-6,-14 L-6,0 M10,-14 L10,0 M18,-14 L19,0", None, st, 1),
        ellipse(2, -20, 20, 10, col, st, 2),
        path("M22,-24 Q34,-28 30,-10 Q26,-18 22,-18", "#ff8fab", dk("#ff8fab", 0.3), 1.5),
        path("M-12,-24 L-18,-40 L-10,-44 L-4,-26 Z", col, st, 2),
        ellipse(-20, -44, 9, 6, col, st, 2),
        poly([(-18, -50), (-14, -64), (-13, -49)], "#ffd23f", dk("#ffd23f", 0.35), 1.2),
        path("M-12,-48 Q-4,-44 -6,-30 Q-2,-36 -2,-42", None, "#b197fc", 3),
        circle(-21, -46, 1.5, INK),
    ]), 42, 68, 1.05))


def pennants(c):
    c.add(path("M0,10 Q55,30 110,10", None, "#8a6a4a", 1.5))
    for k, col in enumerate(("#ff5d73", "#ffd23f", "#4dabf7", "#51cf66", "#b197fc", "#ff922b")):
        x = 10 + k * 18
        y = 10 + 20 * (1 - ((x - 55) / 55) ** 2) * 0.45
        c.add(poly([(x - 6, y), (x + 6, y), (x, y + 14)], col, dk(col, 0.3), 1))


def gate(c):
    c.add(at(g([path("M-30,0 L-30,-40 Q-30,-66 0,-66 Q30,-66 30,-40 L30,0 Z", "#7a4e2d", dk("#7a4e2d", 0.35), 2.5)] +
               [line([(x, -62 if abs(x) < 20 else -50), (x, 0)], "#3a3f4a", 2) for x in (-22, -11, 0, 11, 22)] +
               [line([(-30, y), (30, y)], "#3a3f4a", 2) for y in (-44, -26, -10)] +
               [path("M-34,0 L-34,-40 Q-34,-72 0,-72 Q34,-72 34,-40 L34,0", None, STONE, 5)]), 45, 74))


def torch(c):
    c.add(at(g([shadow(10, 3), rect(-3, -80, 6, 80, "#6c6483"), path("M-9,-80 L9,-80 L6,-88 L-6,-88 Z", "#8a6a4a"),
                path("M0,-110 Q10,-98 6,-90 Q0,-86 -6,-90 Q-10,-98 0,-110 Z", "#ff922b"),
                path("M0,-102 Q5,-95 3,-91 Q0,-89 -3,-91 Q-5,-95 0,-102 Z", "#ffe066")]), 30, 108))


def banner_pole(c):
    c.add(at(g([shadow(10, 3), line([(0, 0), (0, -104)], "#8a6a4a", 3), circle(0, -105, 3, "#ffd23f"),
                path("M2,-98 L24,-98 L24,-60 L13,-68 L2,-60 Z", "#4dabf7", dk("#4dabf7", 0.35), 1.5),
                circle(13, -84, 5, "#ffd23f")]), 24, 108))


MAINS = [flag, unicorn, dragon, knight, well, shield]
OTHERS = [pennants, gate, torch, banner_pole]


ART = changes.spot_arts(MAINS, MAIN_SPOTS)


CHANGES = [
    changes.colour("flag", ART[0]),
    changes.flip("unicorn", ART[1]),
    changes.colour("dragon", ART[2], light=0.12),
    changes.flip("knight", ART[3]),
    changes.size("well", ART[4], factor=0.6),
    changes.pattern("shield", ART[5], changes.stripes(60, 60, "#ffffff", step=8, width=3.5)),
]
CLUTTER = [
    (clutter.small_flower, (0, 300, 460, 530)), (clutter.grass, (0, 300, 460, 530)),
    (clutter.pebble, (0, 300, 460, 530)), (clutter.brick, (110, 60, 330, 280)),
]
BUSY = (10, 40)
