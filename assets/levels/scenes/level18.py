"""Level 18: the deck of a pirate ship."""

from parts import INK, bird, cloud, eyes, shadow, smile
import changes
import clutter
import details
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Pirate ship deck"

# Differences: details of things the picture keeps (their hosts are drawn in the background
# at the difference points); decorations; see layout.py.
DETAILS = [
    details.bunting(["#f2f2f2", "#e8453c", "#3d4250"], ks=(1, 2, 3)),
    details.row(details.cannonball(), (28, 28), ks=(-1, 1), step=(26, 0)),
    details.cup_handle("#9a6b45", "#7a4e2d", s=1.2),
    details.row(details.coin(), (34, 26), ks=(-1, 1), step=(0, 14)),
    details.life_ring(),
    details.band_on("#e3c9a0", 40, 18),
]
PLACES = [(56, 538), (56, 287), (267, 161), (162, 287), (320, 381), (320, 507)]
MAIN_SPOTS = [Spot(x, y, *d.size) for (x, y), d in zip(PLACES, DETAILS)]
CHANGES = [
    changes.count("flag", DETAILS[0].part, DETAILS[0].host),
    changes.size("cannonball", DETAILS[1].part, DETAILS[1].host, 0.6),
    changes.part("handle", DETAILS[2].part, DETAILS[2].host),
    changes.count("coin", DETAILS[3].part, DETAILS[3].host),
    changes.turn("life ring", DETAILS[4].part, DETAILS[4].host, 30),
    changes.colour("band", DETAILS[5].part, DETAILS[5].host, mapping={"#e3c9a0": "#d6aa7c"}),
]
CLUTTER = [
    (clutter.coin, (0, 300, 460, 530)), (clutter.rivet, (0, 290, 460, 530)),
    (clutter.rope_coil, (0, 320, 460, 530)), (clutter.gull, (0, 0, 460, 110)),
    (clutter.gull, (0, 0, 460, 120)), (clutter.ripple, (0, 190, 460, 225)),
]
OTHER_SPOTS = [
    Spot(250, 604, 110, 64),
    Spot(266, 282, 90, 76),
    Spot(436, 226, 60, 110),
    Spot(358, 236, 60, 110),
]
WOOD = "#b5835a"
DECK = 330


def background(c):
    c.add(rect(0, 0, 460, 260, c.lin([(0, "#6cc5f0"), (1, "#e0f5ff")])))
    c.add(at(cloud(70), 40, 200), at(cloud(60), 420, 180))
    c.add(rect(0, 240, 460, 60, "#2f86c0"))
    for x in range(-20, 470, 50):
        c.add(path(f"M{x},250 q10,-5 20,0", None, "#a8dcf5", 2))
    c.add(at(g([path("M-20,0 L20,0 L14,8 L-14,8 Z", "#8d5b3a"), path("M-2,-26 L-2,0 L-16,0 Z", "#ffffff"),
                path("M2,-22 L2,0 L12,0 Z", "#ffffff")]), 390, 246))
    # main mast, yard and sail (the parrot perches on the yard, the lantern hangs from the mast)
    c.add(rect(226, -10, 16, DECK + 10, "#8d5b3a", stroke=dk("#8d5b3a", 0.35), sw=2))
    c.add(rect(130, 106, 260, 9, "#8d5b3a", rx=4, stroke=dk("#8d5b3a", 0.35), sw=2))
    c.add(path("M140,116 L380,116 Q396,170 376,226 L144,226 Q124,170 140,116 Z", "#f6ecd8", "#c9b99a", 2))
    c.add(path("M200,150 Q234,140 268,150 Q262,190 234,196 Q206,190 200,150 Z", "#3a3050", opacity=0.85),
          circle(224, 162, 5, "#f6ecd8"), circle(244, 162, 5, "#f6ecd8"), rect(226, 174, 16, 5, "#f6ecd8", rx=2))
    # fore mast: the pirate flag flies from its top
    c.add(rect(85, 134, 8, DECK - 134, "#8d5b3a", stroke=dk("#8d5b3a", 0.35), sw=1.5))
    c.add(line([(130, 110), (20, 330)], "#6b5b4a", 1.5), line([(390, 110), (440, 330)], "#6b5b4a", 1.5))
    for k in range(1, 6):
        c.add(line([(130 - k * 22, 110 + k * 44 - 8), (130 - k * 22 + 12, 110 + k * 44 - 8)], "#6b5b4a", 1.2))
    # rail and deck planks
    c.add(rect(-5, DECK - 36, 470, 10, WOOD, stroke=dk(WOOD, 0.35), sw=2))
    for x in range(10, 460, 40):
        c.add(rect(x, DECK - 28, 8, 28, WOOD, stroke=dk(WOOD, 0.35), sw=1.5))
    c.add(rect(-5, DECK, 470, 220, c.lin([(0, "#d9a56b"), (1, "#c08a52")])))
    for k in range(9):
        y = DECK + 8 + k * 24
        c.add(line([(-5, y), (465, y)], dk("#d9a56b", 0.2), 1.5))
        for x in range((k * 53) % 90, 460, 90):
            c.add(line([(x, y - 24), (x, y)], dk("#d9a56b", 0.2), 1.2), circle(x + 8, y - 12, 1.3, dk("#d9a56b", 0.35)))
    c.add(rect(226, DECK, 16, 10, dk("#8d5b3a", 0.2)))
    c.add(ellipse(110, 480, 30, 8, dk("#c08a52", 0.15)), ellipse(350, 380, 40, 9, dk("#c08a52", 0.12)))
    c.add(at(g([circle(0, 0, 14, None, "#c9a86a", 4), circle(0, 0, 7, None, "#c9a86a", 3)]), 330, 500))
    # rigging: shrouds and ratlines from the mast tops down to the rail
    rope = "#6b4f35"
    for x_top, x0, x1, n, step in ((250, 120, 280, 4, 40), (420, 330, 460, 6, 24)):
        for k in range(n):
            c.add(line([(x_top, 30), (x0 + (x1 - x0) * k / (n - 1), 292)], rope, 1.6))
        for k in range(1, 262 // step + 1):
            y = 30 + k * step
            t = (y - 30) / 262
            c.add(line([(x_top + (x0 - x_top) * t, y), (x_top + (x1 - x_top) * t, y)], rope, 1.2))
    c.add(clutter.scatter(18, [to_picture(x, y) for x, y in PLACES], CLUTTER, BUSY))


def gulls(c):
    c.add(at(bird(0.9, "#55617a"), 30, 30), at(bird(0.7, "#55617a"), 70, 20), at(bird(0.6, "#55617a"), 90, 44))


def barrel(c):
    wood = "#a0703f"
    c.add(at(g([shadow(30, 4), path("M-22,0 Q-28,-26 -22,-52 L22,-52 Q28,-26 22,0 Z", wood, dk(wood, 0.35), 2),
                path("M-25,-12 L25,-12 M-26,-40 L26,-40", None, "#55617a", 3),
                ellipse(0, -52, 22, 5, lt(wood, 0.2), dk(wood, 0.35), 1.5),
                line([(-8, -50), (-9, -2)], dk(wood, 0.25), 1.4), line([(8, -50), (9, -2)], dk(wood, 0.25), 1.4)]), 45, 66))


def rope_post(c):
    wood = "#8d5b3a"
    c.add(at(g([shadow(16, 3), rect(-8, -100, 16, 100, wood, rx=3, stroke=dk(wood, 0.35), sw=2),
                ellipse(0, -100, 8, 3, lt(wood, 0.2))] +
               [ellipse(0, -60 + k * 7, 12, 4, "#e9d7a8", "#b9a57a", 1.2) for k in range(5)]), 30, 106))


def barrels_stack(c):
    wood = "#a0703f"

    def b(x, y):
        return at(g([path("M-14,0 Q-17,-16 -14,-32 L14,-32 Q17,-16 14,0 Z", wood, dk(wood, 0.35), 1.8),
                     path("M-16,-8 L16,-8 M-16,-24 L16,-24", None, "#55617a", 2.5),
                     ellipse(0, -32, 14, 3.5, lt(wood, 0.2), dk(wood, 0.35), 1.2)]), x, y)
    c.add(at(shadow(30, 4), 30, 104),
          b(14, 104), b(44, 104), b(29, 70), b(29, 36))


OTHERS = [gulls, barrel, rope_post, barrels_stack]
BUSY = (30, 100)
