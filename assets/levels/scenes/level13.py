"""Level 13: a starry night on a hill above a town."""

from parts import INK, eyes, shadow, smile, sparkle, star
import changes
import clutter
import details
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Night sky"

# Differences: details of things the picture keeps (their hosts are drawn in the background
# at the difference points); decorations; see layout.py.
DETAILS = [
    details.constellation([(-30, -12), (-58, 2), (-86, -16), (-72, -40)], "#fff6c8", "#fff3a0", "#c9d4ff"),
    details.constellation([(-30, 16), (-58, 4), (-74, 32)], "#fff6c8", "#fff3a0", "#c9d4ff"),
    details.window("#4a4f7a", "#2e3558", "#9c8a5c", frame="#5d6290", h=120),
    details.window("#4a4f7a", "#2e3558", "#9c8a5c", frame="#5d6290", flip=True, h=90),
    details.row(details.bulb("#ffb347", "#ffe0a0", 10), (38, 38), ks=(-3, -2, -1), step=(30, -4),
                under=line([(-100, -8), (20, -14)], "#3a3550", 1.4)),
    details.cup_handle("#e07a5f", "#f2e8cf", s=1.15),
]
PLACES = [(215, 570), (162, 475), (56, 475), (373, 412), (426, 255), (267, 287)]
MAIN_SPOTS = [Spot(x, y, *d.size) for (x, y), d in zip(PLACES, DETAILS)]
CHANGES = [
    changes.colour("star", DETAILS[0].part, DETAILS[0].host, mapping={"#fff6c8": "#b9c6ff", "#fff3a0": "#b9c6ff"}),
    changes.size("star", DETAILS[1].part, DETAILS[1].host, 1.7),
    changes.colour("window", DETAILS[2].part, DETAILS[2].host, mapping={"#9c8a5c": "#c4a26a", "#5d6290": "#7d82b0"}),
    changes.part("window", DETAILS[3].part, DETAILS[3].host),
    changes.colour("bulb", DETAILS[4].part, DETAILS[4].host, mapping={"#ffb347": "#ff6b6b", "#ffe0a0": "#ffb0b0"}),
    changes.part("handle", DETAILS[5].part, DETAILS[5].host),
]
CLUTTER = [
    (clutter.little_star, (0, 0, 460, 220)), (clutter.firefly, (0, 150, 460, 530)),
    (lambda r: clutter.grass(r, "#2b5d4a"), (0, 330, 460, 530)),
]
OTHER_SPOTS = [
    Spot(334, 604, 110, 64),
    Spot(158, 318, 90, 76),
    Spot(334, 172, 60, 110),
    Spot(46, 236, 60, 110),
]


def background(c):
    c.add(rect(0, 0, 460, 530, c.lin([(0, "#0f1b4d"), (0.55, "#27407f"), (1, "#3f5fa0")])))
    for k in range(90):
        x = (k * 61.7) % 460
        y = (k * 37.3 + (k % 9) * 23) % 300
        c.add(circle(x, y, 0.7 + (k % 4) * 0.45, "#ffffff", opacity=0.45 + (k % 3) * 0.2))
    for x, y, r in ((60, 40, 5), (190, 90, 4), (300, 30, 6), (420, 140, 4), (150, 170, 3.5), (30, 200, 4)):
        c.add(at(sparkle(r * 1.6, "#fff6c8"), x, y))
    # a dipper-like constellation
    pts = [(300, 160), (320, 150), (345, 154), (365, 146), (372, 170), (398, 176), (394, 150)]
    c.add(line(pts, "#8fa8e8", 1, opacity=0.6))
    for x, y in pts:
        c.add(circle(x, y, 2.2, "#ffffff"))
    # far town with lit windows
    c.add(path("M-10,300 Q120,280 240,292 Q360,304 470,286 L470,540 L-10,540 Z", "#1f2f66"))
    for x, w, h in ((150, 24, 24), (176, 18, 34), (196, 30, 20), (230, 20, 40), (252, 26, 26), (280, 22, 30)):
        c.add(rect(x, 294 - h, w, h, "#2a3b78"))
        for k in range(h // 10):
            c.add(rect(x + 4, 294 - h + 4 + k * 10, 4, 4, "#ffe08a"), rect(x + w - 8, 294 - h + 4 + k * 10, 4, 4, "#ffe08a"))
    c.add(path("M248,254 l0,-14 l3,0 l0,14", "#2a3b78"))
    # the hill we stand on
    c.add(path("M-10,330 Q120,296 240,324 Q360,350 470,316 L470,540 L-10,540 Z", c.lin([(0, "#2f6b5a"), (1, "#1f4a40")])))
    # bare tree in the middle with the branch the owl sits on
    tr = "#1f2a3a"
    c.add(path("M226,330 Q230,270 236,232 L244,232 Q246,270 252,330 Z", tr),
          path("M238,236 Q220,226 198,222 L198,228 Q220,232 236,244 Z", tr),
          path("M240,234 Q260,222 284,222 L284,228 Q262,230 244,242 Z", tr),
          path("M238,236 Q236,210 228,196 L232,194 Q242,208 244,234 Z", tr))
    for x, y in ((60, 420), (380, 440), (150, 500), (320, 500), (200, 380)):
        c.add(circle(x, y, 2.5, "#fff3a0", opacity=0.8), circle(x, y, 6, "#fff3a0", opacity=0.2))
    c.add(path("M120,540 Q160,450 250,400", None, "#3f7a6a", 12, opacity=0.6))
    c.add(clutter.scatter(13, [to_picture(x, y) for x, y in PLACES], CLUTTER, BUSY))


def moon(c):
    c.add(at(g([circle(0, 0, 26, "#fff3c4", opacity=0.25),
                circle(0, 0, 20, "#fff1a8", "#e8d27a", 1.5),
                circle(-7, 5, 4, "#f0dc8a"), circle(6, -7, 3, "#f0dc8a"), circle(8, 8, 2.2, "#f0dc8a")]), 55, 32))


def log_bench(c):
    wood = "#8d6e63"
    c.add(at(g([shadow(38, 4), rect(-36, -20, 72, 18, wood, rx=9, stroke=dk(wood, 0.4), sw=2),
                ellipse(32, -11, 6, 9, "#c9a88a", dk(wood, 0.4), 1.5), ellipse(32, -11, 3, 4.5, None, dk(wood, 0.3), 1),
                line([(-24, -14), (10, -14)], dk(wood, 0.2), 1.5)]), 45, 60))


def lamp_glow(c):
    c.add(at(g([circle(0, -92, 22, "#fff3a0", opacity=0.2), shadow(10, 3), rect(-4, -8, 8, 8, "#1f2a3a"),
                line([(0, -8), (0, -84)], "#1f2a3a", 4), path("M-9,-84 L9,-84 L6,-100 L-6,-100 Z", "#ffe08a", "#1f2a3a", 2),
                poly([(-9, -100), (0, -106), (9, -100)], "#1f2a3a")]), 30, 108))


def cypress(c):
    c.add(at(g([shadow(14, 3), path("M0,-108 Q18,-60 14,-10 Q8,0 0,0 Q-8,0 -14,-10 Q-18,-60 0,-108 Z", "#1f4a40", "#12302a", 2),
                path("M0,-96 Q8,-60 6,-20", None, "#2f6b5a", 2)]), 30, 108))


OTHERS = [moon, log_bench, lamp_glow, cypress]
BUSY = (25, 85)
