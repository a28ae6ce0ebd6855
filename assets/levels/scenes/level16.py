"""Level 16: a harbour. Difference 2 is a long ferry (its marker is stretched 3.5 times wide)."""

from parts import INK, bird, cloud, shadow
import changes
import clutter
import details
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Harbour"

# Differences: details of things the picture keeps (their hosts are drawn in the background
# at the difference points); decorations; see layout.py.
DETAILS = [
    details.sail_stripe("#ffffff", "#ffd08a", "#2b5b84", h=76, w=54),
    details.hull_stripe("#ffffff", "#a9cfe8", "#f2f5f8", w=292),
    details.band("#ffffff", "#f5a89e"),
    details.flock("#a3acbf"),
    details.window("#f0a868", "#b5553c", "#9fd8ff", frame="#ffffff", h=110, door=False),
    details.bunting(["#ff8fa3", "#ffd23f", "#4dabf7", "#51cf66"], poles="#8a6a4a"),
]
PLACES = [(320, 444), (215, 192), (162, 412), (426, 444), (267, 538), (109, 507)]
MAIN_SPOTS = [Spot(x, y, *d.size) for (x, y), d in zip(PLACES, DETAILS)]
CHANGES = [
    changes.part("stripe", DETAILS[0].part, DETAILS[0].host),
    changes.colour("stripe", DETAILS[1].part, DETAILS[1].host, mapping={"#a9cfe8": "#e8590c"}),
    changes.size("stripe", DETAILS[2].part, DETAILS[2].host, 0.55),
    changes.count("bird", DETAILS[3].part, DETAILS[3].host),
    changes.colour("window", DETAILS[4].part, DETAILS[4].host, mapping={"#9fd8ff": "#e8590c", "#ffffff": "#ffd8a8"}),
    changes.colour("flag", DETAILS[5].part, DETAILS[5].host, light=0.35),
]
CLUTTER = [
    (clutter.ripple, (0, 200, 460, 470)), (clutter.buoy, (0, 220, 460, 460)),
    (clutter.gull, (0, 0, 460, 180)), (clutter.rope_coil, (0, 490, 460, 530)),
    (clutter.tiny_fish, (0, 300, 460, 470)),
]
OTHER_SPOTS = [
    Spot(148, 604, 110, 64),
    Spot(236, 312, 90, 76),
    Spot(436, 226, 60, 110),
    Spot(46, 308, 60, 110),
]
HORIZON = 200
PIER = 492


def background(c):
    c.add(rect(0, 0, 460, HORIZON + 2, c.lin([(0, "#6cc5f0"), (1, "#e0f5ff")])))
    c.add(at(cloud(90), 100, 190), at(cloud(60), 300, 150))
    # the crane on the right: its arm holds the hook (a difference)
    crane = "#ffb020"
    c.add(rect(410, 20, 16, 182, crane, stroke=dk(crane, 0.35), sw=2))
    for y in range(30, 200, 20):
        c.add(line([(410, y), (426, y + 20)], dk(crane, 0.3), 1.5))
    c.add(rect(300, 16, 160, 12, crane, stroke=dk(crane, 0.35), sw=2), rect(420, 4, 30, 14, "#55617a"))
    for x in range(300, 450, 16):
        c.add(line([(x, 16), (x + 16, 28)], dk(crane, 0.3), 1.2))
    c.add(line([(361, 28), (361, 40)], "#55617a", 2))
    # far town across the water
    for x, w, h, col in ((10, 30, 30, "#f7a072"), (40, 24, 44, "#ffd166"), (64, 34, 26, "#8fd3c7"), (100, 26, 36, "#c3a6e8"),
                         (150, 30, 22, "#ff8fa3"), (200, 36, 30, "#7fb2f0"), (250, 28, 40, "#f7a072")):
        c.add(rect(x, HORIZON - h, w, h, col), rect(x + 6, HORIZON - h + 6, 6, 6, "#ffffff", opacity=0.7))
    # water
    c.add(rect(0, HORIZON, 460, PIER - HORIZON + 10, c.lin([(0, "#3fa9d8"), (1, "#1f7ab8")])))
    for i in range(9):
        y = HORIZON + 14 + i * 32
        for x in range(-20 + (i % 2) * 30, 470, 64):
            c.add(path(f"M{x},{y} q8,-4 16,0", None, "#a8dcf5", 2, opacity=0.7))
    # a little island at the back
    c.add(path("M296,206 Q320,186 352,200 L356,210 L296,210 Z", "#7fc3a6"), circle(318, 192, 9, "#5aa86a"),
          circle(332, 190, 7, "#4f9a5a"))
    # wooden pier across the bottom
    wood = "#b5835a"
    c.add(rect(-5, PIER, 470, 48, wood, stroke=dk(wood, 0.35), sw=2))
    for x in range(0, 460, 30):
        c.add(line([(x, PIER), (x, 540)], dk(wood, 0.3), 1.5))
    for x in (40, 200, 360):
        c.add(rect(x - 8, PIER - 14, 16, 16, "#55617a", rx=4), rect(x - 10, PIER - 16, 20, 5, "#3a3f4a", rx=2))
    c.add(path("M40,478 Q120,500 200,478", None, "#e9d7a8", 3))
    c.add(at(bird(0.6), 220, 80), at(bird(0.45), 240, 70), at(bird(0.5), 150, 40))
    # a fishing boat moored at the left
    c.add(at(g([path("M-30,0 L30,0 L24,14 L-24,14 Z", "#ffffff", "#8a93a0", 2), rect(-12, -14, 20, 14, "#ff8fa3", stroke="#8a93a0", sw=1.5),
                line([(14, 0), (14, -30)], "#7a4e2d", 2)]), 330, 384))
    c.add(clutter.scatter(16, [to_picture(x, y) for x, y in PLACES], CLUTTER, BUSY))


def cloud_o(c):
    c.add(at(cloud(92), 55, 56))


def pylons(c):
    wood = "#8d6e63"
    c.add(at(g([rect(-30, -50, 12, 50, wood, rx=3, stroke=dk(wood, 0.35), sw=1.8), rect(-6, -40, 12, 40, wood, rx=3, stroke=dk(wood, 0.35), sw=1.8),
                rect(18, -54, 12, 54, wood, rx=3, stroke=dk(wood, 0.35), sw=1.8),
                ellipse(24, -54, 6, 2, lt(wood, 0.3)), ellipse(-24, -50, 6, 2, lt(wood, 0.3)),
                path("M-24,-30 Q0,-20 24,-34", None, "#e9d7a8", 2.5),
                at(g([ellipse(0, 0, 8, 5, "#ffffff", "#8a93a0", 1.2), circle(-6, -4, 3.5, "#ffffff", "#8a93a0", 1.2),
                      poly([(-9, -4), (-14, -3), (-9, -2)], "#ffb020")]), 24, -60),
                path("M-40,2 q10,-4 20,0 q10,4 20,0 q10,-4 20,0 q10,4 20,0", None, "#a8dcf5", 2)]), 45, 70))


def lighthouse(c):
    c.add(at(g([path("M-28,0 Q-20,-16 0,-14 Q20,-16 28,0 Z", "#8a93a0", "#6c7480", 1.5),
                path("M-10,-12 L-7,-80 L7,-80 L10,-12 Z", "#ffffff", "#8a93a0", 2),
                path("M-9,-36 L9,-36 L8.4,-48 L-8.4,-48 Z M-7.6,-60 L7.6,-60 L7.2,-70 L-7.2,-70 Z", "#ff5d73"),
                rect(-9, -92, 18, 12, "#ffe066", stroke="#8a93a0", sw=1.5), poly([(-12, -92), (0, -104), (12, -92)], "#ff5d73"),
                rect(-12, -81, 24, 3, "#55617a")]), 30, 106))


def signal_flags(c):
    cols = ("#ffd23f", "#4dabf7", "#ff5d73", "#ffffff", "#51cf66")
    out = [shadow(10, 3), line([(0, 0), (0, -106)], "#8a93a0", 3), circle(0, -107, 3, "#ffd23f"),
           line([(2, -104), (22, -20)], "#55617a", 1)]
    for k, col in enumerate(cols):
        y = -96 + k * 16
        x = 2 + (k * 16 + 8) * 20 / 84
        out.append(poly([(x, y), (x + 14, y + 4), (x + 2, y + 12)], col, dk(col, 0.35), 1))
    c.add(at(g(out), 20, 108))


OTHERS = [cloud_o, pylons, lighthouse, signal_flags]
BUSY = (14, 52)
