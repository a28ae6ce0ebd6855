"""Level 7: the desert."""

import changes
import clutter
import parts
from parts import INK, bird, eyes, rock, shadow, smile, sun
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Desert"

# Differences (the difference point in design points, sprite size) and decorations; see layout.py.
# Each whole object's sprite is moved so that its drawing centres on its difference point.
MAIN_SPOTS = [
    Spot(109, 507, 56, 56, art=(80, 80)),  # 1 eagle
    Spot(373, 161, 56, 56, art=(80, 80)),  # 2 tortoise
    Spot(373, 538, 56, 56, art=(80, 80)),  # 3 carpet
    Spot(426, 318, 56, 56, art=(80, 80)),  # 4 barrel_cactus
    Spot(320, 318, 56, 56, art=(80, 80)),  # 5 lizard
    Spot(56, 412, 56, 56, art=(80, 80)),  # 6 camel
]
OTHER_SPOTS = [
    Spot(250, 604, 110, 64),
    Spot(212, 318, 90, 76),
    Spot(280, 202, 60, 110),
    Spot(46, 236, 60, 110),
]


def saguaro(h, col="#5aa86a"):
    s = h / 100
    st = dk(col, 0.3)
    return g([shadow(16 * s, 4 * s),
              path(f"M{-8 * s},0 L{-8 * s},{-88 * s} Q0,{-100 * s} {8 * s},{-88 * s} L{8 * s},0 Z", col, st, 2),
              path(f"M{-8 * s},{-40 * s} L{-20 * s},{-40 * s} Q{-26 * s},{-40 * s} {-26 * s},{-48 * s} L{-26 * s},{-66 * s} "
                   f"Q{-21 * s},{-72 * s} {-16 * s},{-66 * s} L{-16 * s},{-50 * s} L{-8 * s},{-50 * s}", col, st, 2),
              path(f"M{8 * s},{-52 * s} L{18 * s},{-52 * s} L{18 * s},{-74 * s} Q{23 * s},{-80 * s} {28 * s},{-74 * s} "
                   f"L{28 * s},{-54 * s} Q{28 * s},{-42 * s} {18 * s},{-42 * s} L{8 * s},{-42 * s}", col, st, 2),
              line([(0, -84 * s), (0, -4 * s)], lt(col, 0.25), 2)])


def background(c):
    c.add(rect(0, 0, 460, 300, c.lin([(0, "#ffb36b"), (0.5, "#ffd59a"), (1, "#fff0c8")])))
    c.add(path("M-10,250 L40,200 L70,222 L110,170 L160,240 L-10,260 Z", "#e79a6d"),
          path("M250,252 L300,190 L330,214 L360,178 L420,236 L470,220 L470,260 Z", "#e79a6d"))
    # far mesa and dunes
    c.add(path("M120,252 Q150,246 160,226 L170,214 L232,214 L244,230 Q256,248 290,252 Z", "#d98a5f"),
          path("M170,214 L232,214 L236,220 L166,220 Z", "#c97a52"))
    c.add(path("M-10,250 Q100,226 220,246 Q330,262 470,236 L470,540 L-10,540 Z", "#f7cf86"))
    c.add(path("M-10,320 Q130,290 250,318 Q360,340 470,300 L470,540 L-10,540 Z", c.lin([(0, "#f5c16c"), (1, "#eaa955")])))
    c.add(path("M-10,430 Q90,400 200,430 Q320,460 470,420 L470,540 L-10,540 Z", "#e9a24e", opacity=0.8))
    for x, y in ((80, 350), (300, 370), (160, 480), (380, 470), (40, 500), (260, 300)):
        c.add(path(f"M{x - 16},{y} q16,-6 32,0", None, "#dc9646", 2))
    c.add(at(saguaro(70, "#79b774"), 180, 258), at(saguaro(50, "#8cc386"), 330, 250))
    c.add(at(rock(70, "#c98a5a"), 380, 320), at(rock(40, "#d19a6a"), 150, 300), at(rock(50, "#c98a5a"), 80, 520))
    c.add(at(bird(0.7, "#7a4e3a"), 220, 120), at(bird(0.5, "#7a4e3a"), 244, 110))
    # bleached bones and pebbles for company
    c.add(at(g([ellipse(0, 0, 14, 4, "#fff6e6", "#c9b9a0", 1.2), circle(-14, -2, 3.5, "#fff6e6", "#c9b9a0", 1),
                circle(14, 2, 3.5, "#fff6e6", "#c9b9a0", 1)]), 300, 470, 1.0, rot=-10))
    for x, y in ((240, 510), (120, 420), (420, 510), (360, 400)):
        c.add(ellipse(x, y, 5, 3, "#c98a5a"))
    c.add(clutter.scatter(7, [to_picture(s.x, s.y) for s in MAIN_SPOTS], CLUTTER, BUSY))


def eagle(c):
    br = "#8d5b3a"
    c.add(at(g([
        path("M-4,0 Q-20,-20 -38,-16 Q-30,-12 -30,-6 Q-20,-8 -16,0 Z", br, dk(br, 0.35), 2),
        path("M4,0 Q20,-20 38,-16 Q30,-12 30,-6 Q20,-8 16,0 Z", br, dk(br, 0.35), 2),
        ellipse(0, 2, 10, 13, br, dk(br, 0.35), 2),
        path("M-6,12 L0,22 L6,12 Z", br, dk(br, 0.35), 1.6),
        circle(0, -10, 7, "#ffffff", "#9c8c76", 1.5), poly([(-3, -9), (3, -9), (0, -3)], "#ffb020"),
        circle(-2.5, -12, 1.2, INK), circle(2.5, -12, 1.2, INK),
    ]), 40, 40, 1.15))


def carpet(c):
    col = "#c2185b"
    c.add(at(g([
        path("M-34,0 Q-18,-8 0,0 Q18,8 34,0 L38,12 Q20,20 2,12 Q-16,4 -30,12 Z", col, dk(col, 0.35), 2),
        path("M-28,4 Q-14,-2 0,5 Q16,12 30,5", None, "#ffd23f", 2),
        path("M-30,12 l-4,5 M-26,10 l-3,6 M34,8 l5,3 M36,12 l5,4", None, "#ffd23f", 1.5),
        path("M-10,0 Q-12,-16 -4,-22 Q4,-16 2,0 Z", "#4dabf7", dk("#4dabf7", 0.3), 1.5),
        circle(-4, -25, 5, "#f3c7a0", dk("#f3c7a0", 0.35), 1.2),
        path("M-10,-27 Q-4,-36 2,-27 Z", "#ffffff", "#b9b2a8", 1.2),
    ]), 40, 46, 1.05, rot=-8))


def camel(c):
    fur = "#d9a25f"
    c.add(at(g([
        shadow(28, 4),
        line([(-18, -18), (-18, 0)], dk(fur, 0.2), 4), line([(-10, -18), (-10, 0)], dk(fur, 0.2), 4),
        line([(12, -18), (12, 0)], dk(fur, 0.2), 4), line([(20, -18), (20, 0)], dk(fur, 0.2), 4),
        path("M-24,-16 Q-26,-30 -16,-32 Q-10,-48 -2,-32 Q4,-48 14,-32 Q26,-30 24,-16 Z", fur, dk(fur, 0.35), 2),
        path("M-22,-24 Q-30,-30 -30,-46 L-24,-50 Q-20,-38 -16,-30", fur, dk(fur, 0.35), 2),
        ellipse(-30, -50, 8, 5, fur, dk(fur, 0.35), 2),
        circle(-31, -52, 1.5, INK), path("M-26,-55 l2,-4", None, dk(fur, 0.35), 2),
        path("M24,-22 q6,4 4,12", None, dk(fur, 0.35), 2),
        rect(-14, -36, 8, 8, "#e03e3e", rx=1), rect(2, -36, 8, 8, "#4dabf7", rx=1),
    ]), 42, 66, 1.1))


def barrel_cactus(c):
    col = "#4f9a5a"
    c.add(at(g([
        shadow(22, 4),
        path("M-20,0 Q-26,-26 0,-34 Q26,-26 20,0 Z", col, dk(col, 0.35), 2),
        path("M-10,-2 Q-14,-22 0,-32 M10,-2 Q14,-22 0,-32 M0,-2 L0,-32", None, lt(col, 0.25), 2),
        circle(-5, -36, 5, "#ff6b9a", dk("#ff6b9a", 0.3), 1.2), circle(5, -36, 5, "#ff6b9a", dk("#ff6b9a", 0.3), 1.2),
        circle(0, -40, 5, "#ff8fab", dk("#ff6b9a", 0.3), 1.2), circle(0, -36, 2.5, "#ffd23f"),
        path("M-18,-12 l-4,-2 M-17,-22 l-4,-3 M18,-12 l4,-2 M17,-22 l4,-3", None, "#f6e7cf", 1.2),
    ]), 40, 70, 1.1))


def lizard(c):
    col = "#8bc34a"
    c.add(at(g([
        path("M-30,0 Q-10,-6 6,-4 Q22,-8 30,-2 Q22,4 6,4 Q-10,6 -30,0 Z", col, dk(col, 0.35), 2),
        path("M-30,0 Q-38,-2 -36,8 Q-30,4 -28,2", None, dk(col, 0.35), 2.5),
        line([(-6, 2), (-12, 10)], dk(col, 0.3), 2.5), line([(10, 2), (16, 10)], dk(col, 0.3), 2.5),
        line([(-4, -4), (-10, -11)], dk(col, 0.3), 2.5), line([(12, -5), (18, -12)], dk(col, 0.3), 2.5),
        circle(24, -4, 1.6, INK), path("M-20,-2 l4,0 M-8,-4 l4,0 M4,-4 l4,0", None, "#cddc39", 2),
    ]), 40, 44, 1.1, rot=-10))


def tortoise(c):
    sh = "#b07a45"
    c.add(at(g([
        shadow(28, 4),
        line([(-14, -4), (-16, 0)], "#a3b86c", 5), line([(12, -4), (14, 0)], "#a3b86c", 5),
        ellipse(-28, -10, 8, 6, "#a3b86c", dk("#a3b86c", 0.35), 1.8),
        path("M-22,-4 Q-22,-30 0,-30 Q22,-30 22,-4 Z", sh, dk(sh, 0.35), 2),
        path("M-14,-6 L-10,-22 L10,-22 L14,-6 Z M-10,-22 L0,-28 L10,-22", None, dk(sh, 0.3), 1.5),
        rect(-24, -7, 48, 4, dk(sh, 0.15), rx=2),
        circle(-30, -12, 1.5, INK), smile(-30, -8, 4, 1.1),
    ]), 42, 60, 1.1))


def sun_o(c):
    c.add(at(sun(22, "#fff06a", "#ffe08a"), 55, 32))


def rock_o(c):
    c.add(at(rock(80, "#c98a5a"), 45, 66), at(rock(30, "#d19a6a"), 80, 70))


def saguaro_o(c):
    c.add(at(saguaro(100), 30, 106))


def signpost(c):
    wood = "#a0703f"
    c.add(at(g([shadow(14, 3), rect(-3, -90, 6, 90, wood, stroke=dk(wood, 0.35), sw=1.5),
                path("M-24,-86 L18,-86 L26,-78 L18,-70 L-24,-70 Z", "#d9a25f", dk(wood, 0.35), 1.5),
                path("M24,-62 L-18,-62 L-26,-54 L-18,-46 L24,-46 Z", "#d9a25f", dk(wood, 0.35), 1.5),
                line([(-16, -78), (10, -78)], dk(wood, 0.3), 2), line([(-10, -54), (16, -54)], dk(wood, 0.3), 2)]),
             30, 106))


MAINS = [eagle, tortoise, carpet, barrel_cactus, lizard, camel]
OTHERS = [sun_o, rock_o, saguaro_o, signpost]


ART = changes.spot_arts(MAINS, MAIN_SPOTS)


CHANGES = [
    changes.colour("eagle", ART[0]),
    changes.colour("tortoise", ART[1]),
    changes.pattern("carpet", ART[2], changes.dots(60, 60, "#ffffff", step=7, r=2.8)),
    changes.size("cactus", ART[3], factor=0.6),
    changes.turn("lizard", ART[4], degrees=90),
    changes.missing("camel", ART[5]),
]
CLUTTER = [
    (clutter.pebble, (0, 210, 460, 530)), (clutter.cactus, (0, 230, 460, 530)),
    (clutter.bone, (0, 260, 460, 530)), (lambda r: clutter.rock_bit(r, "#c79a6b"), (0, 240, 460, 530)),
]
BUSY = (6, 28)
