"""Level 13: a mountain lake."""

from parts import INK, bird, bush, cloud, flower, rock, shadow, tree_pine, tuft
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Mountain lake"
LAKE_TOP = 180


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


def paraglider(c):
    wing = "#ff922b"
    c.add(at(g([
        path("M-34,-12 Q0,-36 34,-12 L28,-6 Q0,-26 -28,-6 Z", wing, dk(wing, 0.35), 2),
        path("M-12,-24 Q0,-28 12,-24 L10,-18 Q0,-21 -10,-18 Z", "#ffd23f"),
        line([(-28, -6), (-2, 18)], "#55617a", 1), line([(28, -6), (2, 18)], "#55617a", 1),
        line([(-10, -18), (-1, 18)], "#55617a", 1), line([(10, -18), (1, 18)], "#55617a", 1),
        path("M-6,18 L6,18 L4,30 L-4,30 Z", "#4dabf7", dk("#4dabf7", 0.3), 1.5),
        circle(0, 14, 4.5, "#f3c7a0", dk("#f3c7a0", 0.35), 1.2),
        line([(-3, 30), (-5, 36)], "#3a3f4a", 2), line([(3, 30), (5, 36)], "#3a3f4a", 2),
    ]), 40, 40, 1.05))


def goat(c):
    fur = "#fbfbf6"
    st = "#9a9a90"
    c.add(at(g([
        line([(-12, -12), (-13, 0)], fur, 4), line([(-6, -12), (-6, 0)], fur, 4),
        line([(8, -12), (8, 0)], fur, 4), line([(14, -12), (15, 0)], fur, 4),
        path("M-13,-12 L-13,0 M-6,-12 L-6,0 M8,-12 L8,0 M14,-12 L15,0", None, st, 1),
        ellipse(0, -18, 18, 9, fur, st, 2),
        path("M-14,-22 L-20,-34 L-12,-38 L-8,-24 Z", fur, st, 2),
        ellipse(-20, -38, 7, 5.5, fur, st, 2),
        path("M-20,-42 Q-14,-54 -6,-48 Q-14,-48 -17,-42", "#c9b99a", dk("#c9b99a", 0.35), 1.2),
        path("M-24,-34 l-2,6 l3,-1", "#e3ddd0", st, 1), circle(-21, -39, 1.3, INK),
    ]), 42, 68, 1.05))


def canoe(c):
    c.add(at(g([
        path("M-36,4 Q0,16 36,4 Q30,-2 0,-2 Q-30,-2 -36,4 Z", "#e85d4a", dk("#e85d4a", 0.35), 2),
        path("M-30,3 Q0,10 30,3", None, "#ffd23f", 2),
        path("M-4,-2 L-6,-18 Q0,-24 6,-18 L4,-2 Z", "#51cf66", dk("#51cf66", 0.3), 1.5),
        circle(0, -24, 5, "#f3c7a0", dk("#f3c7a0", 0.35), 1.2), path("M-5,-26 Q0,-33 5,-26 Z", "#ffd23f"),
        line([(-18, -22), (14, 6)], "#a0703f", 2.5), ellipse(16, 8, 3, 6, "#a0703f", extra='transform="rotate(-50 16 8)"'),
        path("M-40,12 q10,-4 20,0 q10,4 20,0 q10,-4 20,0 q10,4 20,0", None, "#c6ecff", 2),
    ]), 40, 50, 1.0))


def tent(c):
    col = "#ffa94d"
    c.add(at(g([
        shadow(36, 5),
        poly([(-34, 0), (0, -50), (34, 0)], col, dk(col, 0.35), 2),
        poly([(0, -50), (34, 0), (12, 0)], dk(col, 0.12)),
        poly([(-10, 0), (0, -30), (10, 0)], "#5a3a2a"),
        line([(0, -50), (0, -56)], "#7a4e2d", 2), line([(-34, 0), (-42, 4)], "#8a8070", 1.2),
        line([(34, 0), (42, 4)], "#8a8070", 1.2),
    ]), 40, 72))


def heron(c):
    col = "#dfe6f0"
    st = "#7b8ba3"
    c.add(at(g([
        line([(-2, 0), (-4, 18)], "#ffb020", 1.8), line([(4, 0), (6, 18)], "#ffb020", 1.8),
        path("M-14,-6 Q-12,-22 4,-22 Q18,-20 20,-4 Q6,2 -14,-6 Z", col, st, 2),
        path("M-10,-14 Q-20,-26 -14,-40", None, col, 5), path("M-10,-14 Q-20,-26 -14,-40", None, st, 1),
        circle(-13, -42, 5, col, st, 1.6), poly([(-17, -42), (-32, -38), (-17, -39)], "#ffb020"),
        circle(-13, -43, 1.2, INK), path("M-10,-46 q6,-2 10,2", None, "#3a3f4a", 1.5),
        path("M-20,18 q6,-3 12,0 q6,3 12,0", None, "#c6ecff", 2),
    ]), 44, 54, 1.1))


def campfire(c):
    c.add(at(g([
        shadow(30, 4),
        circle(-22, -4, 5, "#9aa3ad", "#6c7480", 1.2), circle(-10, -2, 5, "#9aa3ad", "#6c7480", 1.2),
        circle(8, -2, 5, "#9aa3ad", "#6c7480", 1.2), circle(22, -4, 5, "#9aa3ad", "#6c7480", 1.2),
        line([(-18, -4), (16, -14)], "#8d5b3a", 5), line([(-16, -14), (18, -4)], "#7a4e2d", 5),
        path("M0,-50 Q16,-30 12,-16 Q4,-8 -4,-10 Q-16,-16 -10,-30 Q-6,-22 -2,-26 Q-6,-38 0,-50 Z", "#ff922b",
             dk("#ff922b", 0.25), 1.5),
        path("M2,-34 Q10,-24 6,-16 Q0,-12 -4,-16 Q-6,-22 2,-34 Z", "#ffe066"),
    ]), 40, 66))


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


MAINS = [paraglider, campfire, goat, tent, heron, canoe]
OTHERS = [cloud_o, jetty, pine1, pine2]
