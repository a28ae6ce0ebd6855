"""Level 3: a city street."""

from parts import INK, bird, cloud, shadow, tree_round, tuft
from layout import Spot
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "City"

# Differences (the difference point in design points, sprite size) and decorations; see layout.py.
# Each whole object's sprite is moved so that its drawing centres on its difference point.
CENTRE_ON_DRAWING = True
MAIN_SPOTS = [
    Spot(162, 601, 80, 80),  # 1 helicopter
    Spot(426, 255, 80, 80),  # 2 taxi
    Spot(267, 538, 80, 80),  # 3 airplane
    Spot(109, 318, 80, 80),  # 4 mailbox
    Spot(267, 287, 80, 80),  # 5 bus_stop
    Spot(373, 475, 80, 80),  # 6 tower_clock
]
OTHER_SPOTS = [
    Spot(382, 604, 110, 64),
    Spot(190, 332, 90, 76),  # the bench, on the pavement
    Spot(334, 172, 60, 110),
    Spot(46, 200, 60, 110),
]
BASE = 330      # buildings stand on the far pavement
ROAD_TOP, ROAD_BOTTOM = 350, 478


def building(x, w, h, wall, win="#bfe3ff", rows=None, roof=None):
    top = BASE - h
    out = [rect(x, top, w, h, wall, stroke=dk(wall, 0.25), sw=2)]
    if roof:
        out.append(rect(x - 3, top - 6, w + 6, 8, roof, stroke=dk(roof, 0.3), sw=1.5))
    cols = max(1, int(w // 22))
    gap = (w - cols * 12) / (cols + 1)
    y = top + 12
    while y < BASE - 40:
        for k in range(cols):
            wx = x + gap + k * (12 + gap)
            out.append(rect(wx, y, 12, 15, win, stroke=dk(wall, 0.35), sw=1))
        y += 26
    return g(out)


def background(c):
    c.add(rect(0, 0, 460, BASE, c.lin([(0, "#6cc5f0"), (1, "#d3f0ff")])))
    c.add(at(cloud(100), 80, 170), at(cloud(80), 400, 40), at(cloud(60), 300, 140))
    c.add(at(bird(0.6), 190, 60), at(bird(0.5), 210, 72))
    # far skyline
    for x, w, h in ((-10, 50, 150), (36, 40, 190), (74, 56, 140), (300, 44, 200), (340, 60, 160), (396, 70, 185)):
        c.add(rect(x, BASE - h - 30, w, h + 30, "#a9c9e6"))
    # clock tower in the middle: the clock itself is one of the differences
    c.add(rect(205, 130, 60, 200, "#e8d6b8", stroke=dk("#e8d6b8", 0.3), sw=2),
          poly([(198, 132), (235, 82), (272, 132)], "#5b7fb5", dk("#5b7fb5", 0.3), 2),
          line([(235, 82), (235, 64)], "#7a6a5a", 2), poly([(235, 64), (248, 69), (235, 74)], "#ff5d73"))
    for y in (240, 276):
        c.add(rect(216, y, 14, 20, "#bfe3ff", stroke=dk("#e8d6b8", 0.4), sw=1),
              rect(240, y, 14, 20, "#bfe3ff", stroke=dk("#e8d6b8", 0.4), sw=1))
    c.add(rect(222, 304, 26, 26, "#8d5b3a", rx=4))
    c.add(building(-6, 72, 230, "#f7a072", roof="#c96f4a"), building(64, 70, 160, "#ffd166", roof="#d1a54a"),
          building(132, 70, 120, "#8fd3c7", roof="#5fa99c"), building(272, 64, 132, "#c3a6e8", roof="#9479c2"),
          building(334, 62, 170, "#ff8fa3", roof="#d0667a"), building(394, 72, 246, "#7fb2f0", roof="#5a8fd0"))
    # shop awnings along the street
    for x, col in ((70, "#ff5d73"), (280, "#51cf66")):
        for k in range(5):
            c.add(path(f"M{x + k * 12},{BASE - 46} h12 v14 q-6,6 -12,0 z", col if k % 2 == 0 else "#ffffff",
                       dk(col, 0.3), 1))
    # pavements and road
    c.add(rect(0, BASE, 460, ROAD_TOP - BASE, "#d9d4cc"), rect(0, ROAD_TOP - 4, 460, 4, "#b9b2a8"))
    c.add(rect(0, ROAD_TOP, 460, ROAD_BOTTOM - ROAD_TOP, c.lin([(0, "#5d6470"), (1, "#4a505b")])))
    for x in range(-10, 470, 60):
        c.add(rect(x, 412, 32, 5, "#f6f1e1"))
    for k in range(6):
        c.add(rect(300 + k * 16, ROAD_TOP + 6, 9, ROAD_BOTTOM - ROAD_TOP - 12, "#f6f1e1", opacity=0.9))
    c.add(rect(0, ROAD_BOTTOM, 460, 60, "#e3ddd4"), rect(0, ROAD_BOTTOM, 460, 5, "#b9b2a8"))
    for x in range(0, 460, 40):
        c.add(line([(x, ROAD_BOTTOM + 5), (x - 10, 530)], "#cfc7bb", 1.5))
    # a parked bus on the far lane, trees in pots
    c.add(at(g([rect(-50, -40, 100, 36, "#ffb020", rx=6, stroke=dk("#ffb020", 0.35), sw=2),
                rect(-44, -34, 80, 14, "#bfe3ff", stroke=dk("#ffb020", 0.35), sw=1),
                circle(-30, -4, 8, "#333", "#222", 1), circle(30, -4, 8, "#333", "#222", 1),
                circle(-30, -4, 3, "#aaa"), circle(30, -4, 3, "#aaa")]), 80, 394))
    c.add(at(tree_round(70, "#5cb85c"), 160, 346), at(tree_round(60, "#4caf50"), 440, 348))
    c.add(at(tuft(1, "#4f9a3a"), 30, 520), at(tuft(1, "#4f9a3a"), 400, 528))


def helicopter(c):
    body = "#ff6b6b"
    c.add(at(g([
        line([(-30, -26), (30, -26)], "#55617a", 3), rect(-3, -26, 6, 8, "#55617a"),
        path("M14,-4 L38,-10 L40,-4 L16,4 Z", body, dk(body, 0.35), 2),
        path("M38,-16 L44,-16 L42,-2 L36,-4 Z", body, dk(body, 0.35), 1.5),
        ellipse(0, -2, 20, 15, body, dk(body, 0.35), 2),
        path("M-18,-4 Q-16,-14 -4,-14 L-4,-2 Z", "#bfe3ff", dk(body, 0.35), 1.5),
        line([(-12, 13), (-14, 19)], "#55617a", 2), line([(8, 13), (10, 19)], "#55617a", 2),
        line([(-22, 19), (18, 19)], "#55617a", 2.5),
    ]), 38, 44))


def airplane(c):
    body = "#ffffff"
    c.add(at(g([
        path("M-30,0 Q-30,-7 -20,-7 L24,-6 L34,-18 L38,-18 L36,-4 Q38,4 30,4 L-22,5 Q-30,5 -30,0 Z", body,
             "#7b8ba3", 2),
        path("M-4,-2 L10,-2 L-2,18 L-10,18 Z", "#4dabf7", dk("#4dabf7", 0.3), 1.5),
        path("M-2,-6 L8,-6 L0,-18 L-6,-18 Z", "#4dabf7", dk("#4dabf7", 0.3), 1.5),
        path("M-28,-1 Q-26,-5 -22,-5 L-22,0 Z", "#bfe3ff"),
        circle(-12, -2, 1.8, "#7fb2f0"), circle(-5, -2, 1.8, "#7fb2f0"), circle(2, -2, 1.8, "#7fb2f0"),
        circle(9, -2, 1.8, "#7fb2f0"), circle(16, -2, 1.8, "#7fb2f0"),
        path("M34,-18 L38,-18 L37,-10 L33,-10 Z", "#ff5d73"),
    ]), 40, 40, 1.05, rot=-8))


def tower_clock(c):
    c.add(at(g([circle(0, 0, 21, "#fff8e7", dk("#e8d6b8", 0.45), 3.5),
                circle(0, 0, 17, None, "#cdb894", 1)] +
               [line([(0, -17), (0, -14)], INK, 1.6) if k == 0 else
                at(line([(0, -17), (0, -14)], INK, 1.4), 0, 0, 1.0, rot=k * 30) for k in range(12)] +
               [line([(0, 0), (0, -12)], INK, 2.2), line([(0, 0), (8, 3)], INK, 2.2), circle(0, 0, 2, "#ff5d73")]),
             40, 40))


def mailbox(c):
    red = "#e03e3e"
    c.add(at(g([shadow(18, 4), rect(-6, -14, 12, 14, dk(red, 0.2)),
                path("M-16,-14 L-16,-50 Q-16,-62 0,-62 Q16,-62 16,-50 L16,-14 Z", red, dk(red, 0.35), 2),
                rect(-10, -48, 20, 4, INK, rx=2), rect(-18, -18, 36, 5, dk(red, 0.15), rx=2),
                rect(-9, -38, 18, 10, "#fff3bf", rx=1, stroke=dk(red, 0.3), sw=1)]), 40, 76))


def bus_stop(c):
    c.add(at(g([shadow(14, 3), line([(0, 0), (0, -58)], "#7b8ba3", 3.5),
                circle(0, -62, 13, "#4dabf7", "#2c6fb0", 2.5),
                rect(-8, -66, 16, 8, "#ffffff", rx=2), circle(-4, -57, 1.6, INK), circle(4, -57, 1.6, INK),
                rect(6, -42, 16, 22, "#fff3bf", stroke="#7b8ba3", sw=1.5),
                line([(9, -36), (19, -36)], "#9c8c76", 1), line([(9, -31), (19, -31)], "#9c8c76", 1),
                line([(9, -26), (16, -26)], "#9c8c76", 1)]), 38, 76))


def taxi(c):
    y = "#ffc928"
    c.add(at(g([
        shadow(36, 5),
        path("M-36,-6 L-36,-18 Q-36,-22 -30,-22 L-20,-22 L-12,-36 L14,-36 L24,-22 L32,-22 Q38,-22 38,-16 "
             "L38,-6 Z", y, dk(y, 0.4), 2),
        path("M-16,-24 L-10,-33 L0,-33 L0,-24 Z", "#bfe3ff", dk(y, 0.4), 1.2),
        path("M4,-24 L4,-33 L12,-33 L19,-24 Z", "#bfe3ff", dk(y, 0.4), 1.2),
        rect(-8, -42, 16, 6, "#ffffff", rx=1, stroke=dk(y, 0.4), sw=1),
        g([rect(-36 + k * 8, -17, 4, 4, INK if k % 2 == 0 else "#ffffff") for k in range(10)]),
        circle(-22, -6, 8, "#333", "#222", 1), circle(24, -6, 8, "#333", "#222", 1),
        circle(-22, -6, 3.5, "#bbb"), circle(24, -6, 3.5, "#bbb"),
        rect(34, -14, 4, 4, "#fff3a0"), rect(-36, -14, 3, 4, "#ff6b6b"),
    ]), 40, 62, 1.0))


def cloud_small(c):
    c.add(at(cloud(90), 55, 56))


def bench(c):
    wood = "#b5835a"
    c.add(at(g([shadow(40, 5),
                line([(-32, 0), (-32, -16)], "#55617a", 3), line([(32, 0), (32, -16)], "#55617a", 3),
                rect(-40, -20, 80, 6, wood, rx=2, stroke=dk(wood, 0.35), sw=1.5),
                rect(-40, -34, 80, 5, wood, rx=2, stroke=dk(wood, 0.35), sw=1.5),
                rect(-40, -44, 80, 5, wood, rx=2, stroke=dk(wood, 0.35), sw=1.5),
                line([(-34, -16), (-34, -46)], "#55617a", 2.5), line([(34, -16), (34, -46)], "#55617a", 2.5)]),
             45, 64))


def traffic_light(c):
    c.add(at(g([shadow(12, 3), line([(0, 0), (0, -64)], "#55617a", 4),
                rect(-10, -104, 20, 44, "#3a3f4a", rx=4, stroke="#23262d", sw=1.5),
                circle(0, -96, 5, "#ff6b6b"), circle(0, -82, 5, "#8a8040"), circle(0, -68, 5, "#3d6b48")]), 30, 106))


def lamp(c):
    c.add(at(g([shadow(12, 3), rect(-4, -8, 8, 8, "#3a3f4a"), line([(0, -8), (0, -92)], "#3a3f4a", 3.5),
                path("M0,-92 Q0,-100 10,-100 L16,-100", None, "#3a3f4a", 3),
                path("M10,-100 L22,-100 L20,-94 L12,-94 Z", "#3a3f4a"), ellipse(16, -93, 5, 2.5, "#fff3a0")]), 24, 106))


MAINS = [helicopter, taxi, airplane, mailbox, bus_stop, tower_clock]
OTHERS = [cloud_small, bench, traffic_light, lamp]
