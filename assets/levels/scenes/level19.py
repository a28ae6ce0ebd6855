"""Level 19: a valley of friendly dinosaurs."""

from parts import INK, cloud, eyes, rock, shadow, smile, tuft
import changes
import clutter
import details
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Dinosaur valley"

# Differences: details of things the picture keeps (their hosts are drawn in the background
# at the difference points); decorations; see layout.py.
DETAILS = [
    details.flower_bed("#8d6e4c", "#5b8f3a", ["#e8590c", "#ffd23f", "#f783ac"]),
    details.egg_spots("#f4efe1", "#8fbf6f"),
    details.mushroom_spot("#c8733a", "#e0a878", s=1.1),
    details.plate_back("#7bbf6a", "#c0582b"),
    details.flock("#c49aa6", s=1.9),
    details.puff("#ffffff"),
]
PLACES = [(373, 350), (267, 161), (109, 192), (267, 350), (373, 601), (162, 538)]
MAIN_SPOTS = [Spot(x, y, *d.size) for (x, y), d in zip(PLACES, DETAILS)]
CHANGES = [
    changes.size("flower", DETAILS[0].part, DETAILS[0].host, 0.6),
    changes.count("egg spot", DETAILS[1].part, DETAILS[1].host),
    changes.colour("mushroom spot", DETAILS[2].part, DETAILS[2].host, mapping={"#e0a878": "#f0c8a0"}),
    changes.colour("plate", DETAILS[3].part, DETAILS[3].host, mapping={"#c0582b": "#d9822b", dk("#c0582b", 0.3): dk("#d9822b", 0.3)}),
    changes.size("bird", DETAILS[4].part, DETAILS[4].host, 0.6),
    changes.colour("smoke", DETAILS[5].part, DETAILS[5].host, mapping={"#ffffff": "#8c8fa6"}),
]
CLUTTER = [
    (clutter.fern, (0, 280, 460, 530)), (clutter.rock_bit, (0, 290, 460, 530)),
    (clutter.egg, (0, 300, 460, 530)), (clutter.small_flower, (0, 300, 460, 530)),
    (clutter.gull, (0, 0, 460, 150)),
]
OTHER_SPOTS = [
    Spot(280, 508, 110, 64),
    Spot(158, 318, 90, 76),
    Spot(436, 226, 60, 110),
    Spot(46, 308, 60, 110),
]


def frond(length, col, rot):
    leaves = [path(f"M{k * length / 8},0 q3,-10 10,-12 q-2,8 -10,12 Z M{k * length / 8},0 q3,10 10,12 q-2,-8 -10,-12 Z", col)
              for k in range(1, 8)]
    return at(g([line([(0, 0), (length, 0)], dk(col, 0.3), 2)] + leaves), 0, 0, 1.0, rot=rot)


def background(c):
    c.add(rect(0, 0, 460, 300, c.lin([(0, "#ffcf8a"), (0.5, "#ffe6b0"), (1, "#fff6d8")])))
    # volcano with a puff of smoke
    c.add(path("M120,260 L200,120 L240,120 L330,260 Z", "#a06a5a"), path("M200,120 L212,140 L222,128 L232,142 L240,120 Z", "#ff7a4a"))
    c.add(circle(220, 102, 14, "#d8cfc8"), circle(236, 86, 18, "#e2dad4"), circle(214, 72, 16, "#ece6e0"))
    c.add(path("M-10,250 Q80,200 160,240 Q260,210 330,236 Q400,206 470,230 L470,540 L-10,540 Z", "#9ccf6a"))
    c.add(path("M-10,300 Q110,270 230,294 Q350,316 470,284 L470,540 L-10,540 Z", c.lin([(0, "#8cc85a"), (1, "#66a840")])))
    # river
    c.add(path("M470,300 Q380,320 330,350 Q290,376 330,410 Q360,440 300,470 Q260,490 270,540 L320,540 Q310,494 350,474 "
               "Q410,440 380,404 Q350,376 390,352 Q430,330 470,324 Z", "#6cc5f0"))
    # tree ferns at the back
    for x, y, s in ((30, 250, 0.9), (420, 236, 1.0), (150, 262, 0.7)):
        c.add(at(g([path(f"M-4,0 L-3,{-70 * s} L3,{-70 * s} L4,0 Z", "#8d6e4a"),
                    frond(50 * s, "#4f9a3a", -160), frond(50 * s, "#4f9a3a", -20), frond(46 * s, "#5cae48", -120),
                    frond(46 * s, "#5cae48", -60)]), x, y - 70 * s))
        c.add(rect(x - 4, y - 70 * s, 8, 70 * s, "#8d6e4a"))
    c.add(at(rock(60, "#b8a89a"), 60, 360), at(rock(40, "#a89888"), 170, 520), at(rock(30, "#b8a89a"), 300, 320))
    for x, y in ((120, 420), (40, 480), (250, 400), (420, 500), (200, 340)):
        c.add(at(tuft(1.2, "#4f8a30"), x, y))
    c.add(at(g([ellipse(0, 0, 16, 5, "#7a9a4a"), ellipse(22, 4, 10, 3, "#7a9a4a")]), 90, 500))
    c.add(clutter.scatter(19, [to_picture(x, y) for x, y in PLACES], CLUTTER, BUSY))


def sun_o(c):
    c.add(at(g([circle(0, 0, 22, "#fff3a0", opacity=0.5), circle(0, 0, 16, "#ffe066", "#f0c040", 2)]), 30, 30),
          at(cloud(56, "#ffffff", "#fff0d8"), 80, 56))


def fern_rocks(c):
    c.add(at(g([frond(40, "#4f9a3a", -150), frond(40, "#4f9a3a", -30), frond(36, "#5cae48", -100), frond(36, "#5cae48", -75)]), 45, 60),
          at(rock(50, "#b8a89a"), 30, 70), at(rock(36, "#a89888"), 66, 72))


def cycad(c):
    c.add(at(g([shadow(14, 3), path("M-7,0 Q-9,-30 -6,-60 L6,-60 Q9,-30 7,0 Z", "#8d6e4a", dk("#8d6e4a", 0.35), 1.8)] +
               [line([(-7, -10 - k * 10), (7, -14 - k * 10)], dk("#8d6e4a", 0.3), 1.4) for k in range(5)] +
               [at(g([frond(34, "#4f9a3a", a) for a in (-170, -130, -90, -50, -10)]), 0, -60)]), 30, 106))


def horsetail(c):
    out = [shadow(14, 3)]
    for x, h in ((-10, 90), (2, 104), (12, 80)):
        out.append(line([(x, 0), (x, -h)], "#7ab648", 4))
        for k in range(1, int(h / 12)):
            out.append(line([(x - 6, -k * 12), (x + 6, -k * 12 - 4)], "#4f8a30", 1.5))
    c.add(at(g(out), 30, 106))


OTHERS = [sun_o, fern_rocks, cycad, horsetail]
BUSY = (30, 100)
