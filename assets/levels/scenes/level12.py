"""Level 12: a park with a pond."""

import changes
import clutter
import parts
from parts import INK, balloon, bush, cloud, flower, shadow, smile, tree_round, tuft, fence
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Park"

# Differences (the difference point in design points, sprite size) and decorations; see layout.py.
# Each whole object's sprite is moved so that its drawing centres on its difference point.
MAIN_SPOTS = [
    Spot(426, 507, 56, 56, art=(80, 80)),  # 1 balloon_red
    Spot(267, 224, 56, 56, art=(80, 80)),  # 2 bicycle
    Spot(56, 412, 56, 56, art=(80, 80)),  # 3 birdhouse
    Spot(373, 224, 56, 56, art=(80, 80)),  # 4 dog
    Spot(267, 350, 56, 56, art=(80, 80)),  # 5 duck
    Spot(162, 350, 56, 56, art=(80, 80)),  # 6 fountain
]
OTHER_SPOTS = [
    Spot(250, 604, 110, 64),
    Spot(374, 324, 90, 76),
    Spot(178, 226, 60, 110),
    Spot(46, 236, 60, 110),
]


def background(c):
    c.add(rect(0, 0, 460, 260, c.lin([(0, "#74c7f2"), (1, "#dff5ff")])))
    c.add(at(cloud(90), 220, 130), at(cloud(70), 60, 190), at(cloud(60), 420, 40))
    # town roofs far away
    for x, w, h, col in ((160, 40, 30, "#c3a6e8"), (196, 30, 44, "#ffb3a7"), (240, 46, 26, "#a9d8f5"), (300, 34, 36, "#ffd8a8")):
        c.add(rect(x, 240 - h, w, h, col), poly([(x - 3, 240 - h), (x + w / 2, 228 - h), (x + w + 3, 240 - h)], dk(col, 0.15)))
    c.add(path("M-10,240 Q120,226 240,236 Q360,246 470,230 L470,540 L-10,540 Z", c.lin([(0, "#9ad46a"), (1, "#6fb548")])))
    # big trees on both sides (a birdhouse hangs in the right one)
    c.add(at(tree_round(210, "#4caf50"), 30, 330), at(tree_round(230, "#3f9a4a"), 420, 250))
    # pond on the right for the duck
    c.add(ellipse(370, 322, 90, 24, "#6cc5f0", "#4a9fcf", 2), ellipse(350, 318, 50, 8, "#a8e0f7"))
    # path and fence
    c.add(path("M120,540 Q150,430 230,380 Q290,344 280,250 L300,250 Q312,350 250,394 Q180,444 200,540 Z", "#e8d6b0"))
    c.add(at(fence(150, 26, "#ffffff", 8), 0, 262))
    c.add(at(bush(70, "#5cb85c"), 150, 262), at(bush(60, "#4fa45c"), 300, 262))
    for x, y, col in ((60, 420, "#ff8fab"), (90, 500, "#ffd23f"), (340, 440, "#ffffff"), (390, 500, "#ff6b6b"),
                      (300, 510, "#b197fc"), (160, 330, "#ffd23f")):
        c.add(at(flower(0.7, col), x, y))
    for x, y in ((40, 470), (180, 470), (330, 390), (420, 400), (110, 380)):
        c.add(at(tuft(1.1, "#4f9a3a"), x, y))
    c.add(clutter.scatter(12, [to_picture(s.x, s.y) for s in MAIN_SPOTS], CLUTTER, BUSY))


def balloon_red(c):
    c.add(at(balloon(1.0, "#ff5d73"), 40, 28))


def bicycle(c):
    col = "#4dabf7"
    c.add(at(g([
        shadow(34, 4),
        circle(-20, -14, 13, None, "#3a3f4a", 3), circle(20, -14, 13, None, "#3a3f4a", 3),
        circle(-20, -14, 2, "#3a3f4a"), circle(20, -14, 2, "#3a3f4a"),
        path("M-20,-14 L-6,-34 L14,-34 L20,-14 M-6,-34 L0,-14 L14,-34 M0,-14 L-20,-14", None, col, 3),
        line([(-6, -34), (-9, -40)], col, 3), rect(-15, -42, 12, 4, "#3a3f4a", rx=2),
        line([(14, -34), (12, -42)], col, 3), line([(8, -43), (17, -43)], "#3a3f4a", 3),
        path("M8,-18 Q20,-24 30,-18", None, "#ffd23f", 0),
    ]), 40, 60, 1.05))


def birdhouse(c):
    wood = "#ff922b"
    c.add(at(g([line([(0, -38), (0, -22)], "#6b5b4a", 1.6),
                rect(-14, -16, 28, 30, wood, stroke=dk(wood, 0.35), sw=2),
                poly([(-20, -14), (0, -30), (20, -14)], "#e03e3e", dk("#e03e3e", 0.35), 2),
                circle(0, -2, 5, "#5a3a2a"), line([(0, 8), (0, 12)], "#8d5b3a", 2), line([(-4, 12), (4, 12)], "#8d5b3a", 2)]),
             40, 44))


def dog(c):
    fur = "#b9773f"
    c.add(at(g([
        shadow(26, 4),
        path("M20,-22 Q30,-30 28,-38", None, fur, 4),
        line([(-12, -10), (-12, 0)], fur, 5), line([(-4, -10), (-4, 0)], fur, 5),
        line([(10, -10), (10, 0)], fur, 5), line([(17, -10), (17, 0)], fur, 5),
        ellipse(2, -18, 20, 10, fur, dk(fur, 0.35), 2),
        circle(-16, -32, 11, fur, dk(fur, 0.35), 2),
        path("M-24,-38 Q-30,-32 -26,-20 Q-22,-26 -20,-34 Z", "#8d5b3a", dk(fur, 0.4), 1.4),
        ellipse(-25, -28, 5, 4, "#f6e3c4"), circle(-29, -29, 2, INK), circle(-17, -35, 1.7, INK),
        path("M-10,-24 L6,-24", None, "#e03e3e", 3), circle(-2, -21, 2, "#ffd23f"),
        circle(8, -22, 4, "#8d5b3a", opacity=0.6),
    ]), 42, 64, 1.05))


def duck(c):
    c.add(at(g([
        path("M-22,0 Q-24,-16 -6,-16 L10,-18 Q22,-22 26,-10 Q24,0 10,2 Z", "#ffe066", dk("#ffe066", 0.4), 2),
        path("M-2,-12 Q10,-14 14,-6", None, dk("#ffe066", 0.3), 1.8),
        circle(-14, -24, 9, "#ffe066", dk("#ffe066", 0.4), 2),
        path("M-22,-24 L-32,-21 L-22,-18 Z", "#ff922b", dk("#ff922b", 0.3), 1.2),
        circle(-15, -27, 1.6, INK),
        path("M-28,4 q8,-4 16,0 q8,4 16,0 q8,-4 16,0", None, "#ffffff", 2, opacity=0.9),
    ]), 42, 60, 1.1))


def fountain(c):
    st = "#dde1e8"
    c.add(at(g([
        shadow(30, 4),
        path("M-30,-16 L30,-16 L26,0 L-26,0 Z", st, "#8a93a0", 2),
        ellipse(0, -16, 30, 5, "#74c0fc", "#8a93a0", 1.5),
        rect(-4, -40, 8, 24, st, stroke="#8a93a0", sw=1.5),
        ellipse(0, -40, 14, 3.5, st, "#8a93a0", 1.5),
        path("M0,-44 Q-16,-62 -24,-20 M0,-44 Q16,-62 24,-20 M0,-44 L0,-58", None, "#a8e0f7", 2.5),
        circle(0, -60, 3, "#a8e0f7"),
    ]), 40, 70))


def kite_o(c):
    c.add(at(g([poly([(0, -18), (16, 0), (0, 22), (-16, 0)], "#b197fc", dk("#b197fc", 0.35), 2),
                line([(0, -18), (0, 22)], dk("#b197fc", 0.35), 1.2), line([(-16, 0), (16, 0)], dk("#b197fc", 0.35), 1.2),
                path("M0,22 Q-20,30 -40,26 Q-60,22 -80,32", None, "#6b5b73", 1.4)]), 90, 26))


def bench_o(c):
    wood = "#b5835a"
    c.add(at(g([shadow(40, 5), line([(-32, 0), (-32, -16)], "#3a3f4a", 3), line([(32, 0), (32, -16)], "#3a3f4a", 3),
                rect(-40, -20, 80, 6, wood, rx=2, stroke=dk(wood, 0.35), sw=1.5),
                rect(-40, -34, 80, 5, wood, rx=2, stroke=dk(wood, 0.35), sw=1.5),
                rect(-40, -44, 80, 5, wood, rx=2, stroke=dk(wood, 0.35), sw=1.5),
                line([(-34, -16), (-34, -46)], "#3a3f4a", 2.5), line([(34, -16), (34, -46)], "#3a3f4a", 2.5)]), 45, 64))


def lamp_post(c):
    c.add(at(g([shadow(12, 3), rect(-5, -8, 10, 8, "#2d4a3a"), line([(0, -8), (0, -86)], "#2d4a3a", 4),
                path("M-10,-86 L10,-86 L7,-104 L-7,-104 Z", "#fff3a0", "#2d4a3a", 2), poly([(-10, -104), (0, -110), (10, -104)], "#2d4a3a")]),
             30, 108))


def small_tree(c):
    c.add(at(tree_round(104, "#5cb85c"), 30, 106, 1.0))


MAINS = [balloon_red, bicycle, birdhouse, dog, duck, fountain]
OTHERS = [kite_o, bench_o, lamp_post, small_tree]


ART = changes.spot_arts(MAINS, MAIN_SPOTS)


BALLOON_YELLOW = {"#ff5d73": "#ffd43b", dk("#ff5d73", 0.3): dk("#ffd43b", 0.3), dk("#ff5d73", 0.15): dk("#ffd43b", 0.15), lt("#ff5d73", 0.5): lt("#ffd43b", 0.5)}
CHANGES = [
    changes.colour("balloon", ART[0], mapping=BALLOON_YELLOW),
    changes.flip("bicycle", ART[1]),
    changes.size("birdhouse", ART[2], factor=0.6),
    changes.swap("dog", ART[3], at(parts.mushroom(1.3, "#e84a4a"), 0, 27)),
    changes.flip("duck", ART[4]),
    changes.missing("fountain", ART[5]),
]
CLUTTER = [
    (clutter.small_flower, (0, 260, 460, 530)), (clutter.grass, (0, 260, 460, 530)),
    (clutter.pebble, (0, 270, 460, 530)), (clutter.leaf, (0, 250, 460, 530)),
    (clutter.moth, (0, 150, 460, 500)),
]
BUSY = (10, 40)
