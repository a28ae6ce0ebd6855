"""Level 18: the deck of a pirate ship."""

from parts import INK, bird, cloud, eyes, shadow, smile
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Pirate ship deck"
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


def jolly_roger(c):
    c.add(at(g([line([(-20, 40), (-20, -30)], "#6b5b4a", 2.5),
                path("M-19,-28 L26,-24 Q20,-10 26,4 L-19,2 Z", "#3a3050", "#1a1428", 1.8),
                circle(3, -15, 7, "#ffffff"), rect(-1, -10, 8, 4, "#ffffff"),
                circle(0, -16, 1.8, "#3a3050"), circle(6, -16, 1.8, "#3a3050"),
                line([(-8, -4), (14, -2)], "#ffffff", 2.5), line([(-8, -2), (14, -6)], "#ffffff", 2.5)]), 42, 38))


def ship_wheel(c):
    wood = "#8d5b3a"
    spokes = [at(line([(0, -30), (0, 30)], wood, 4), 0, 0, 1.0, rot=k * 45) for k in range(4)]
    knobs = [at(circle(0, -32, 3.5, wood, dk(wood, 0.35), 1.2), 0, 0, 1.0, rot=k * 45) for k in range(8)]
    c.add(at(g([shadow(22, 4, 0.18), rect(-6, 0, 12, 16, dk(wood, 0.2))] +
               [at(g(spokes + knobs + [circle(0, 0, 22, None, wood, 6), circle(0, 0, 22, None, dk(wood, 0.35), 1),
                                       circle(0, 0, 6, "#d1a54a", dk(wood, 0.35), 1.5)]), 0, -20)]), 40, 60))


def parrot(c):
    col = "#51cf66"
    c.add(at(g([
        path("M0,14 L-3,28 L4,27 L6,14 Z", "#4dabf7", dk("#4dabf7", 0.3), 1.4),
        ellipse(0, 2, 11, 15, col, dk(col, 0.35), 2),
        path("M5,-6 Q14,6 6,20 Q1,10 3,-2 Z", "#ffd23f", dk("#ffd23f", 0.3), 1.4),
        circle(-2, -14, 9, col, dk(col, 0.35), 2),
        path("M-12,-18 L6,-20 L4,-24 L-8,-24 Z", "#e03e3e"),
        ellipse(-5, -14, 4, 3.5, "#ffffff"), circle(-5, -14, 1.6, INK),
        path("M-10,-12 Q-16,-10 -12,-4 Q-10,-8 -8,-8 Z", "#ffd23f", "#3a3550", 1),
        line([(-4, 17), (-5, 22)], "#55617a", 2), line([(3, 17), (3, 22)], "#55617a", 2),
    ]), 40, 52))


def cannon(c):
    c.add(at(g([
        shadow(32, 4),
        at(g([rect(-32, -10, 52, 20, "#3a3f4a", rx=9, stroke="#1f2228", sw=2), rect(16, -12, 8, 24, "#55617a", rx=3),
              ellipse(24, 0, 3, 8, "#1f2228")]), 0, -26, 1.0, rot=-14),
        rect(-24, -20, 40, 12, "#8d5b3a", rx=2, stroke=dk("#8d5b3a", 0.35), sw=1.5),
        circle(-16, -8, 8, "#8d5b3a", dk("#8d5b3a", 0.35), 2), circle(10, -8, 8, "#8d5b3a", dk("#8d5b3a", 0.35), 2),
        circle(-16, -8, 2.5, "#d1a54a"), circle(10, -8, 2.5, "#d1a54a"),
        circle(28, -4, 5, "#3a3f4a"), circle(34, -2, 4.5, "#3a3f4a"),
    ]), 36, 66))


def treasure(c):
    wood = "#a0703f"
    c.add(at(g([
        shadow(30, 4),
        path("M-24,-26 Q-24,-44 0,-44 Q24,-44 24,-26 Z", lt(wood, 0.1), dk(wood, 0.35), 2),
        circle(-10, -28, 5, "#ffe066", "#c9a227", 1.2), circle(4, -30, 5, "#ffe066", "#c9a227", 1.2),
        circle(14, -27, 4, "#ffe066", "#c9a227", 1.2), poly([(-2, -36), (4, -30), (-6, -30)], "#ff5d73"),
        rect(-26, -26, 52, 26, wood, rx=2, stroke=dk(wood, 0.35), sw=2),
        rect(-26, -26, 52, 5, "#d1a54a"), rect(-5, -22, 10, 10, "#ffd23f", rx=2, stroke="#b08a3a", sw=1.2),
        rect(-20, -26, 4, 26, "#d1a54a"), rect(16, -26, 4, 26, "#d1a54a"),
    ]), 40, 70))


def lantern(c):
    c.add(at(g([line([(0, -40), (0, -20)], "#55617a", 2), path("M-8,-20 L8,-20 L6,-26 L-6,-26 Z", "#3a3f4a"),
                circle(0, 0, 18, "#ffe08a", opacity=0.3),
                rect(-10, -20, 20, 30, "#ffe08a", rx=3, stroke="#3a3f4a", sw=2.5),
                line([(0, -20), (0, 10)], "#3a3f4a", 1.5), path("M0,-8 q4,6 0,10 q-4,-4 0,-10", "#ff922b"),
                rect(-12, 10, 24, 5, "#3a3f4a", rx=2)]), 40, 44))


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


MAINS = [jolly_roger, ship_wheel, parrot, cannon, treasure, lantern]
OTHERS = [gulls, barrel, rope_post, barrels_stack]
