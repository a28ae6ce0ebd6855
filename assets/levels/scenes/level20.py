"""Level 20: the circus ring."""

from parts import INK, balloon, eyes, shadow, smile, star
import changes
import clutter
import details
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Circus"

# Differences: details of things the picture keeps (their hosts are drawn in the background
# at the difference points); decorations; see layout.py.
DETAILS = [
    details.star_on("#ffd23f", [(-40, 20), (44, 14)]),
    details.row(details.bulb(), (38, 38), ks=(-2, -1, 1), step=(30, 0), under=line([(-75, -12), (15, -12)], "#6b5b73", 2)),
    details.drum_star("#e8453c", "#ffd23f", "#d97a7a"),
    details.clown("#4dabf7", "#ffd23f"),
    details.popcorn_stripe(),
    details.bunting(["#ffb3c1", "#ffd23f", "#4dabf7", "#51cf66"], ks=(-2, -1, 1)),
]
PLACES = [(215, 507), (373, 475), (162, 412), (162, 224), (320, 318), (426, 570)]
MAIN_SPOTS = [Spot(x, y, *d.size) for (x, y), d in zip(PLACES, DETAILS)]
CHANGES = [
    changes.turn("star", DETAILS[0].part, DETAILS[0].host, 36),
    changes.colour("bulb", DETAILS[1].part, DETAILS[1].host, mapping={"#ffd23f": "#7a6f86", "#fff3a0": "#a59cb3"}),
    changes.colour("star", DETAILS[2].part, DETAILS[2].host, mapping={"#d97a7a": "#ffffff", dk("#d97a7a", 0.3): "#8a8a99"}),
    changes.colour("button", DETAILS[3].part, DETAILS[3].host),
    changes.count("stripe", DETAILS[4].part, DETAILS[4].host),
    changes.size("flag", DETAILS[5].part, DETAILS[5].host, 0.6),
]
CLUTTER = [
    (clutter.confetti, (0, 0, 460, 530)), (clutter.popcorn, (0, 330, 460, 530)),
    (clutter.little_star, (0, 0, 460, 200)), (clutter.pennant, (0, 200, 460, 300)),
]
OTHER_SPOTS = [
    Spot(250, 604, 110, 64),
    Spot(56, 318, 90, 76),
    Spot(436, 226, 60, 110),
    Spot(46, 224, 60, 110),
]


def background(c):
    # inside the big top: stripes fanning out from the centre pole
    c.add(rect(0, 0, 460, 530, "#ffe9d0"))
    for k in range(12):
        x0 = -120 + k * 60
        c.add(poly([(230, -40), (x0, 330), (x0 + 30, 330)], "#ff6b6b"))
    c.add(circle(230, -40, 60, "#ffd23f"))
    # bunting
    for row, y0 in ((0, 20), (1, 60)):
        c.add(path(f"M-10,{y0} Q230,{y0 + 60} 470,{y0}", None, "#8a6a4a", 1.5))
        for k in range(14):
            x = -4 + k * 34 + row * 17
            t = (x + 10) / 480
            y = y0 + 120 * t * (1 - t)
            col = ("#4dabf7", "#ffd23f", "#51cf66", "#b197fc")[(k + row) % 4]
            c.add(poly([(x - 7, y), (x + 7, y), (x, y + 14)], col, dk(col, 0.3), 1))
    # spotlight beams
    c.add(path("M20,0 L90,330 L170,330 L40,0 Z", "#fff6c8", opacity=0.25), path("M440,0 L290,330 L370,330 L420,0 Z", "#fff6c8",
                                                                                     opacity=0.25))
    # trapeze ropes (the acrobat is a difference)
    c.add(line([(330, 0), (330, 40)], "#8a6a4a", 1.5), line([(392, 0), (392, 40)], "#8a6a4a", 1.5))
    # audience stands and the ring
    c.add(rect(0, 186, 460, 80, "#5a4a8a"))
    for k in range(3):
        y = 198 + k * 22
        for x in range(10 + (k % 2) * 14, 460, 28):
            col = ("#ffd6a0", "#f6c7a0", "#c98a6a", "#ffe0c0")[(x // 28 + k) % 4]
            c.add(circle(x, y, 7, col), rect(x - 8, y + 6, 16, 10, ("#ff8fab", "#74c0fc", "#ffd23f", "#8ce99a")[(x // 28) % 4], rx=4))
    c.add(rect(0, 258, 460, 280, c.lin([(0, "#b97a48"), (1, "#d99a62")])))
    c.add(ellipse(230, 430, 250, 120, "#ffd23f", "#e0a020", 3), ellipse(230, 430, 226, 104, "#ff6b6b"),
          ellipse(230, 430, 208, 92, "#f6e3c4"))
    # the seal's pedestal in the middle
    c.add(rect(208, 226, 54, 40, "#4dabf7", stroke=dk("#4dabf7", 0.35), sw=2),
          path("M208,236 L262,236 M208,256 L262,256", None, "#ffd23f", 4))
    for k in range(14):
        import math
        a = k * math.pi * 2 / 14
        c.add(at(star(5, "#ffffff", outline=False), 230 + math.cos(a) * 238, 430 + math.sin(a) * 112))
    c.add(clutter.scatter(20, [to_picture(x, y) for x, y in PLACES], CLUTTER, BUSY))


def pennant(c):
    c.add(path("M4,6 L106,6 L96,30 L106,54 L4,54 Z", "#4dabf7", dk("#4dabf7", 0.35), 2),
          at(star(10, "#ffd23f"), 26, 30), at(star(10, "#ffffff"), 52, 30), at(star(10, "#ffd23f"), 78, 30))


def drum(c):
    col = "#e03e3e"
    c.add(at(g([shadow(36, 5), rect(-34, -44, 68, 44, col, rx=3, stroke=dk(col, 0.35), sw=2),
                ellipse(0, -44, 34, 8, "#fff6e6", dk(col, 0.35), 2),
                path("M-34,-36 L-17,-8 L0,-36 L17,-8 L34,-36", None, "#ffd23f", 3),
                rect(-34, -6, 68, 6, "#ffd23f", stroke=dk("#ffd23f", 0.35), sw=1.2)]), 45, 68))


def pole_flag(c):
    c.add(at(g([shadow(10, 3), rect(-3, -100, 6, 100, "#ffffff", stroke="#c9b0b0", sw=1.2)] +
               [rect(-3, -96 + k * 16, 6, 6, "#e03e3e") for k in range(6)] +
               [poly([(3, -100), (26, -92), (3, -84)], "#51cf66", dk("#51cf66", 0.35), 1.2), circle(0, -102, 3.5, "#ffd23f")]),
             24, 106))


def spotlight(c):
    c.add(at(g([shadow(14, 3), line([(0, 0), (-10, -56)], "#3a3f4a", 3), line([(0, 0), (10, -56)], "#3a3f4a", 3),
                line([(0, 0), (0, -56)], "#3a3f4a", 3),
                at(g([rect(-14, -12, 28, 24, "#55617a", rx=4, stroke="#2d323b", sw=2), ellipse(-14, 0, 4, 11, "#fff6c8")]), 0, -66,
                   1.0, rot=-30)]), 30, 106))


OTHERS = [pennant, drum, pole_flag, spotlight]
BUSY = (10, 40)
