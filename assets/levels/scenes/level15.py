"""Level 15: a flower garden."""

from parts import INK, butterfly, cloud, eyes, fence, flower, shadow, smile, sun, tuft, bush
import changes
import clutter
import details
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Garden"

# Differences: details of things the picture keeps (their hosts are drawn in the background
# at the difference points); decorations; see layout.py.
DETAILS = [
    details.flower_bed("#9a6b45", "#4f9a3a", ["#ffd23f", "#ff6f91", "#ffffff"]),
    details.flower_bed("#9a6b45", "#4f9a3a", ["#ffe066", "#b197fc", "#ff922b"]),
    details.window("#fff1d6", "#e85d4a", "#9fd8ff", frame="#c98f5a"),
    details.mushroom_spot("#e84a4a", "#e98b7e"),
    details.row(details.tomato(), (26, 26), ks=(-1, 1), step=(4, 28),
                under=g([line([(0, -50), (0, 46)], "#a0724a", 3), ellipse(-10, -14, 9, 5, "#4f9a3a"),
                         ellipse(11, 14, 9, 5, "#4f9a3a")])),
    details.flock("#a3acbf", s=1.9),
]
PLACES = [(56, 224), (373, 287), (215, 381), (320, 192), (56, 350), (215, 507)]
MAIN_SPOTS = [Spot(x, y, *d.size) for (x, y), d in zip(PLACES, DETAILS)]
CHANGES = [
    changes.count("flower", DETAILS[0].part, DETAILS[0].host),
    changes.size("flower", DETAILS[1].part, DETAILS[1].host, 0.6),
    changes.turn("window", DETAILS[2].part, DETAILS[2].host, 45),
    changes.count("mushroom spot", DETAILS[3].part, DETAILS[3].host),
    changes.colour("tomato", DETAILS[4].part, DETAILS[4].host, hue=0.3),
    changes.colour("bird", DETAILS[5].part, DETAILS[5].host, mapping={"#a3acbf": "#4a4f6a"}),
]
CLUTTER = [
    (clutter.small_flower, (0, 230, 460, 530)), (clutter.grass, (0, 230, 460, 530)),
    (clutter.pebble, (0, 240, 460, 530)), (clutter.moth, (0, 150, 460, 500)),
    (clutter.tiny_mushroom, (0, 260, 460, 530)),
]
OTHER_SPOTS = [
    Spot(250, 604, 110, 64),
    Spot(212, 282, 90, 76),
    Spot(436, 172, 60, 110),
    Spot(148, 188, 60, 110),
]


def background(c):
    c.add(rect(0, 0, 460, 280, c.lin([(0, "#8fd3ff"), (1, "#e9f8ff")])))
    c.add(at(cloud(80), 80, 180), at(cloud(60), 380, 150))
    # garden shed and hedge at the back
    c.add(at(g([rect(-40, -60, 80, 60, "#8fc6bc", stroke=dk("#8fc6bc", 0.35), sw=2),
                poly([(-48, -58), (0, -90), (48, -58)], "#e85d4a", dk("#e85d4a", 0.3), 2),
                rect(-14, -40, 28, 40, "#5a8a80"), rect(20, -46, 14, 14, "#fff3bf", stroke=dk("#8fc6bc", 0.35), sw=1.5)]),
             380, 250))
    c.add(path("M-10,250 Q20,220 50,240 Q80,214 110,236 Q140,212 170,238 Q200,216 230,240 Q260,220 300,244 L300,262 L-10,262 Z",
               "#3f9a4a"))
    c.add(path("M-10,250 L470,250 L470,540 L-10,540 Z", c.lin([(0, "#92d36a"), (1, "#68b446")])))
    c.add(at(fence(460, 30, "#ffffff", 18), 0, 262))
    # flower beds and a stepping-stone path
    for x0, y0, cols in ((10, 300, ("#ff6b6b", "#ffd23f", "#ff8fab")), (300, 300, ("#b197fc", "#ffffff", "#ff922b"))):
        c.add(ellipse(x0 + 70, y0 + 20, 80, 18, "#9c6b42"))
        for k in range(7):
            c.add(at(flower(0.8, cols[k % 3]), x0 + 16 + k * 18, y0 + 26 + (k % 2) * 4))
    for x, y, r in ((230, 330, 16), (214, 372, 18), (236, 416, 19), (212, 470, 21), (240, 520, 22)):
        c.add(ellipse(x, y, r, r * 0.45, "#d7d0c4", "#b9b2a8", 1.5))
    for x, y, col in ((60, 450, "#ff8fab"), (110, 500, "#ffd23f"), (340, 470, "#ff6b6b"), (400, 510, "#b197fc"),
                      (160, 420, "#ffffff"), (300, 420, "#ffd23f")):
        c.add(at(flower(0.7, col), x, y))
    for x, y in ((40, 400), (140, 380), (300, 380), (420, 420), (180, 520), (280, 500)):
        c.add(at(tuft(1.1, "#4f9a3a"), x, y))
    c.add(at(bush(60, "#4fa45c"), 40, 262), at(bush(50, "#5cb85c"), 200, 262))
    c.add(clutter.scatter(15, [to_picture(x, y) for x, y in PLACES], CLUTTER, BUSY))


def sun_o(c):
    c.add(at(sun(20, "#ffd23f"), 40, 32), at(cloud(50), 82, 56))


def wheelbarrow(c):
    col = "#51cf66"
    c.add(at(g([
        shadow(38, 4),
        line([(-10, -14), (-36, -26)], "#a0703f", 3), line([(-2, -14), (-10, 0)], "#3a3f4a", 2.5),
        path("M-20,-34 L34,-34 L24,-14 L-14,-14 Z", col, dk(col, 0.35), 2),
        circle(-6, -40, 6, "#ff6b6b", dk("#ff6b6b", 0.3), 1.2), circle(8, -40, 6, "#ffa94d", dk("#ffa94d", 0.3), 1.2),
        circle(20, -40, 5, "#ff6b6b", dk("#ff6b6b", 0.3), 1.2),
        circle(26, -8, 8, "#3a3f4a"), circle(26, -8, 3, "#c9ced6"),
    ]), 45, 66))


def hollyhock(c):
    out = [shadow(12, 3), line([(0, 0), (0, -100)], "#3f9a4a", 3),
           path("M0,-24 q-16,-4 -20,-14 q12,0 20,8 Z", "#3f9a4a"), path("M0,-36 q16,-4 20,-14 q-12,0 -20,8 Z", "#3f9a4a")]
    for k in range(7):
        y = -46 - k * 9
        side = -1 if k % 2 else 1
        r = 7 - k * 0.5
        out.append(circle(side * 5, y, r, "#ff8fab", dk("#ff8fab", 0.3), 1.2))
        out.append(circle(side * 5, y, r * 0.3, "#ffd23f"))
    c.add(at(g(out), 30, 106))


def tomato(c):
    out = [shadow(14, 3), line([(8, 0), (8, -100)], "#b5835a", 3), path("M0,0 Q-4,-40 2,-90", None, "#3f9a4a", 2.5)]
    for y, side in ((-30, -1), (-50, 1), (-70, -1)):
        out.append(path(f"M0,{y} q{side * 14},-6 {side * 18},2 q{-side * 8},6 {-side * 18},-2 Z", "#4caf50"))
    for x, y in ((-8, -40), (6, -58), (-6, -76), (10, -30)):
        out.append(circle(x, y, 6, "#ff4d4d", dk("#ff4d4d", 0.3), 1.3))
    c.add(at(g(out), 28, 106))


OTHERS = [sun_o, wheelbarrow, hollyhock, tomato]
BUSY = (4, 22)
