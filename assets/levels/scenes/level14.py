"""Level 14: a mountain lake."""

from parts import INK, bird, bush, cloud, flower, rock, shadow, tree_pine, tuft
import changes
import clutter
import details
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Mountain lake"

# Differences: details of things the picture keeps (their hosts are drawn in the background
# at the difference points); decorations; see layout.py.
DETAILS = [
    details.flock("#a3acbf"),
    details.sail_stripe("#ffffff", "#ffcf94", "#c0583a"),
    details.row(details.duck(), (40, 30), ks=(-2, -1, 1), step=(34, 3)),
    details.window("#c8945c", "#7a4e2d", "#a7c7d9", frame="#f4e6d0"),
    details.flower_bed("#8d6e4c", "#4f9a3a", ["#ff8fab", "#ffd23f", "#b197fc"]),
    details.pine_row("#5a9e5a", "#8d6e4c"),
]
PLACES = [(56, 601), (426, 381), (267, 412), (215, 318), (56, 161), (109, 318)]
MAIN_SPOTS = [Spot(x, y, *d.size) for (x, y), d in zip(PLACES, DETAILS)]
ROUND_WINDOW = circle(0, 0, 9, "#a7c7d9", "#f4e6d0", 3)
CHANGES = [
    changes.count("bird", DETAILS[0].part, DETAILS[0].host),
    changes.colour("sail", DETAILS[1].part, DETAILS[1].host),
    changes.flip("duck", DETAILS[2].part, DETAILS[2].host),
    changes.shape("window", DETAILS[3].part, ROUND_WINDOW, DETAILS[3].host),
    changes.colour("flower", DETAILS[4].part, DETAILS[4].host),
    changes.size("pine tree", DETAILS[5].part, DETAILS[5].host, 0.72),
]
OTHER_SPOTS = [
    Spot(250, 604, 110, 64),
    Spot(320, 312, 90, 76),
    Spot(436, 226, 60, 110),
    Spot(148, 200, 60, 110),
]
LAKE_TOP = 180
CLUTTER = [
    (clutter.small_flower, (0, 320, 460, 530)), (clutter.grass, (0, 320, 460, 530)),
    (clutter.pebble, (0, 310, 460, 530)), (clutter.moth, (0, 320, 460, 500)),
    (clutter.ripple, (0, LAKE_TOP + 10, 460, 290)), (clutter.gull, (0, 10, 460, 130)),
]


def background(c):
    c.add(rect(0, 0, 460, LAKE_TOP + 10, c.lin([(0, "#7cc4f2"), (1, "#e4f5ff")])))
    c.add(at(cloud(80), 60, 170), at(cloud(60), 200, 110))
    # mountains: the right peak is where the goat stands
    c.add(path(f"M-10,{LAKE_TOP} L60,80 L110,130 L180,60 L250,140 L300,124 L361,98 L410,122 L440,100 L470,120 L470,{LAKE_TOP} Z",
               "#8aa6c8"))
    c.add(path("M60,80 L44,98 L58,94 L66,102 L76,94 Z M180,60 L162,80 L178,76 L186,86 L198,76 Z "
               "M361,98 L348,110 L360,108 L368,114 L374,108 Z", "#ffffff"))
    c.add(path(f"M-10,{LAKE_TOP} L40,140 L90,160 L150,120 L220,168 L280,140 L340,160 L400,130 L470,160 L470,{LAKE_TOP} Z",
               "#6c8fb8"))
    for x, h in ((10, 40), (30, 30), (120, 34), (140, 44), (300, 32), (330, 40), (430, 44), (450, 30)):
        c.add(at(tree_pine(h, "#3f6f5a", "#3f6f5a", outline=False), x, LAKE_TOP + 2))
    # the lake with reflections
    c.add(rect(0, LAKE_TOP, 460, 150, c.lin([(0, "#4aa8d8"), (1, "#2f86c0")])))
    c.add(path(f"M-10,{LAKE_TOP} L60,{LAKE_TOP + 60} L110,{LAKE_TOP + 30} L180,{LAKE_TOP + 80} L250,{LAKE_TOP + 24} "
               f"L300,{LAKE_TOP + 50} L361,{LAKE_TOP + 44} L420,{LAKE_TOP + 70} L470,{LAKE_TOP + 36} L470,{LAKE_TOP} Z",
               "#7fb6dc", opacity=0.35))
    for x, y, w in ((60, 250, 40), (300, 230, 50), (180, 290, 36), (400, 300, 30), (110, 210, 30)):
        c.add(line([(x - w / 2, y), (x + w / 2, y)], "#a8dcf5", 2, opacity=0.8))
    # near shore
    c.add(path("M-10,300 Q60,270 140,300 Q200,326 260,330 Q360,330 470,300 L470,540 L-10,540 Z",
               c.lin([(0, "#8fd062"), (1, "#5faf45")])))
    c.add(path("M-10,300 Q60,270 140,300 Q200,326 260,330 Q360,330 470,300", None, "#e8d6b0", 6))
    c.add(at(rock(50, "#9aa3ad"), 170, 330), at(rock(36, "#a7adb5"), 330, 334))
    c.add(at(bush(60, "#4fa45c"), 150, 420), at(bush(50, "#5cb85c"), 330, 480))
    for x, y, col in ((80, 380, "#ffd23f"), (120, 500, "#ffffff"), (300, 400, "#b197fc"), (380, 460, "#ff8fab")):
        c.add(at(flower(0.7, col), x, y))
    for x, y in ((40, 460), (200, 500), (280, 440), (420, 520)):
        c.add(at(tuft(1.1, "#4f9a3a"), x, y))
    c.add(at(bird(0.6), 280, 60), at(bird(0.45), 300, 50))
    c.add(clutter.scatter(14, [to_picture(x, y) for x, y in PLACES], CLUTTER, BUSY))


def cloud_o(c):
    c.add(at(cloud(96), 55, 56))


def jetty(c):
    wood = "#b5835a"
    c.add(at(g([line([(-30, 0), (-30, -24)], dk(wood, 0.3), 5), line([(0, 2), (0, -24)], dk(wood, 0.3), 5),
                line([(30, 0), (30, -24)], dk(wood, 0.3), 5),
                path("M-40,-30 L40,-30 L38,-22 L-38,-22 Z", wood, dk(wood, 0.35), 2),
                line([(-20, -30), (-20, -22)], dk(wood, 0.3), 1.2), line([(0, -30), (0, -22)], dk(wood, 0.3), 1.2),
                line([(20, -30), (20, -22)], dk(wood, 0.3), 1.2),
                path("M-44,4 q11,-4 22,0 q11,4 22,0 q11,-4 22,0 q11,4 22,0", None, "#c6ecff", 2)]), 45, 56))


def pine1(c):
    c.add(at(tree_pine(104, "#2e7d4f"), 30, 106))


def pine2(c):
    c.add(at(tree_pine(96, "#3a8a5a"), 30, 104))


OTHERS = [cloud_o, jetty, pine1, pine2]
BUSY = (10, 40)
