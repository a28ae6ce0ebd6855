"""Level 6: under the sea."""

import changes
import clutter
import parts
from parts import INK, eyes, fish, shadow, smile, star
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Under the sea"

# Differences (the difference point in design points, sprite size) and decorations; see layout.py.
# Each whole object's sprite is moved so that its drawing centres on its difference point.
MAIN_SPOTS = [
    Spot(267, 475, 56, 56, art=(80, 80)),  # 1 jellyfish
    Spot(215, 255, 56, 56, art=(80, 80)),  # 2 clam
    Spot(267, 601, 56, 56, art=(80, 80)),  # 3 turtle
    Spot(162, 161, 56, 56, art=(80, 80)),  # 4 octopus
    Spot(426, 444, 56, 56, art=(80, 80)),  # 5 seahorse
    Spot(426, 318, 56, 56, art=(80, 80)),  # 6 angelfish
]
OTHER_SPOTS = [
    Spot(148, 604, 110, 64),
    Spot(236, 354, 90, 76),
    Spot(436, 202, 60, 110),
    Spot(46, 236, 60, 110),
]


def seaweed(h, col, sway=8):
    d = f"M-4,0 Q{-4 - sway},{-h * 0.3} {-2},{-h * 0.5} Q{sway},{-h * 0.75} 0,{-h} Q{sway + 6},{-h * 0.72} {4},{-h * 0.5} " \
        f"Q{-sway + 6},{-h * 0.3} 5,0 Z"
    return path(d, col, dk(col, 0.3), 1.5)


def coral(s, col):
    return g([path(f"M-4,0 L-3,{-20 * s} L-14,{-34 * s} M-3,{-20 * s} L2,{-40 * s} M1,{-28 * s} L14,{-36 * s} "
                   f"M14,{-36 * s} L18,{-46 * s} M-14,{-34 * s} L-16,{-44 * s}", None, col, 7 * s),
              circle(-16, -44 * s, 3.5 * s, col), circle(2, -40 * s, 3.5 * s, col), circle(18, -46 * s, 3.5 * s, col)])


def background(c):
    c.add(rect(0, 0, 460, 530, c.lin([(0, "#5ad1e6"), (0.45, "#2a9fd0"), (1, "#1f6fb0")])))
    for x, w in ((60, 40), (170, 60), (300, 46), (400, 36)):
        c.add(path(f"M{x},0 L{x + w},0 L{x + w * 2.2},420 L{x + w * 0.6},420 Z", "#ffffff", opacity=0.08))
    c.add(path("M-10,14 q20,-10 40,0 t40,0 t40,0 t40,0 t40,0 t40,0 t40,0 t40,0 t40,0 t40,0 t40,0 t40,0 L470,-10 L-10,-10 Z",
               "#a8ecf7", opacity=0.6))
    # far reef silhouettes and the sandy floor
    c.add(path("M-10,330 Q40,280 90,310 Q140,270 200,300 Q260,262 330,296 Q390,270 470,300 L470,540 L-10,540 Z",
               "#2f86b8", opacity=0.7))
    c.add(path("M-10,360 Q100,340 230,352 Q360,364 470,344 L470,540 L-10,540 Z", c.lin([(0, "#f3dca2"), (1, "#e2bf7a")])))
    for x, y in ((60, 420), (180, 390), (300, 410), (390, 470), (120, 500), (260, 500)):
        c.add(path(f"M{x - 14},{y} q14,-6 28,0", None, "#d3ad68", 2))
    for x, h, col in ((20, 140, "#3fae5a"), (40, 100, "#5cc46a"), (440, 160, "#3fae5a"), (420, 110, "#56b868"),
                      (300, 90, "#4caf50"), (150, 80, "#5cc46a")):
        c.add(at(seaweed(h, col), x, 376 if x in (150, 300) else 380))
    c.add(at(coral(1.3, "#ff7a7a"), 100, 366), at(coral(1.0, "#ffa94d"), 330, 362), at(coral(0.9, "#f783ac"), 200, 362))
    for x, y, r in ((330, 120, 5), (338, 100, 3.5), (70, 200, 4), (76, 184, 3), (260, 250, 3), (180, 60, 4)):
        c.add(circle(x, y, r, "#dff8ff", "#ffffff", 1, opacity=0.6))
    c.add(at(fish(0.6, "#ffd23f", "#ffa94d", flip=True), 160, 130), at(fish(0.5, "#ffd23f", "#ffa94d", flip=True), 186, 146),
          at(fish(0.55, "#ff8fab", "#f06595"), 400, 200), at(fish(0.6, "#74c0fc", "#4dabf7"), 300, 330))
    c.add(at(star(9, "#ff922b"), 380, 420), at(star(7, "#ffd43b"), 40, 470))
    for x, y in ((150, 440), (350, 510), (240, 420)):
        c.add(ellipse(x, y, 10, 5, "#c7b9a5", "#9c8c76", 1.2))
    c.add(clutter.scatter(6, [to_picture(s.x, s.y) for s in MAIN_SPOTS], CLUTTER, BUSY))


def jellyfish(c):
    pink = "#f7a6d8"
    c.add(at(g([path(f"M{x},2 q{-4},10 0,18 q4,8 0,16", None, dk(pink, 0.2), 2) for x in (-12, -5, 2, 9, 15)] +
               [path("M-20,4 Q-22,-24 0,-24 Q22,-24 20,4 Q14,0 10,5 Q5,0 0,5 Q-5,0 -10,5 Q-14,0 -20,4 Z", pink,
                     dk(pink, 0.35), 2),
                ellipse(-7, -14, 5, 3, lt(pink, 0.5)), eyes(0, -6, 0.9, 10), smile(0, -1, 6)]), 40, 30, 1.05))


def turtle(c):
    shell, skin = "#5aa86a", "#a8d86a"
    c.add(at(g([
        ellipse(-24, 12, 10, 5, skin, dk(skin, 0.35), 1.6, extra='transform="rotate(30 -24 12)"'),
        ellipse(20, 12, 10, 5, skin, dk(skin, 0.35), 1.6, extra='transform="rotate(-30 20 12)"'),
        ellipse(-22, -10, 12, 5, skin, dk(skin, 0.35), 1.6, extra='transform="rotate(-30 -22 -10)"'),
        ellipse(20, -10, 12, 5, skin, dk(skin, 0.35), 1.6, extra='transform="rotate(30 20 -10)"'),
        ellipse(-30, 0, 10, 8, skin, dk(skin, 0.35), 1.8),
        ellipse(2, 0, 24, 17, shell, dk(shell, 0.35), 2),
        path("M-8,-12 L4,-10 L12,0 L4,10 L-8,12 L-14,0 Z", lt(shell, 0.2), dk(shell, 0.3), 1.4),
        circle(-33, -2, 1.6, INK), smile(-33, 3, 4, 1.1),
    ]), 42, 40, 1.0, rot=-10))


def angelfish(c):
    c.add(at(g([
        path("M-20,0 Q-6,-34 10,-30 Q4,-16 14,0 Q4,16 10,30 Q-6,34 -20,0 Z", "#ffe066", dk("#ffe066", 0.35), 2),
        path("M12,0 L28,-12 L26,12 Z", "#ffe066", dk("#ffe066", 0.35), 1.8),
        path("M-6,-24 Q-2,0 -6,24", None, "#3a3550", 4), path("M4,-22 Q8,0 4,22", None, "#3a3550", 3),
        circle(-12, -3, 3, "#ffffff", INK, 1), circle(-12.5, -3, 1.5, INK),
    ]), 42, 40, 1.1))


def octopus(c):
    col = "#c77dff"
    legs = [path(f"M{x},-14 Q{x + dx},-2 {x + dx * 2},4 Q{x + dx * 2.6},8 {x + dx * 2.2},10", None, col, 5)
            for x, dx in ((-12, -6), (-6, -2), (0, 0), (6, 2), (12, 6))]
    c.add(at(g([shadow(24, 4)] + legs + [
        path("M-18,-12 Q-22,-46 0,-46 Q22,-46 18,-12 Z", col, dk(col, 0.35), 2),
        circle(-6, -30, 4, "#ffffff", INK, 1), circle(6, -30, 4, "#ffffff", INK, 1),
        circle(-6, -30, 1.8, INK), circle(6, -30, 1.8, INK), smile(0, -22, 8),
        circle(-10, -40, 2.5, lt(col, 0.4)), circle(10, -38, 2, lt(col, 0.4))]), 40, 66, 1.05))


def seahorse(c):
    col = "#ff922b"
    c.add(at(g([
        path("M2,-34 Q16,-36 14,-24 Q12,-16 4,-12 Q16,-4 10,12 Q6,24 -6,26 Q-14,26 -12,18 Q-4,20 -2,12 "
             "Q2,2 -6,-6 Q-12,-14 -8,-26 Q-6,-34 2,-34 Z", col, dk(col, 0.35), 2),
        path("M12,-28 L26,-26 L26,-22 L12,-22 Z", col, dk(col, 0.35), 1.6),
        path("M-8,-22 L-16,-18 L-8,-12 M-6,-4 L-14,0 L-6,4", None, dk(col, 0.35), 1.4),
        path("M0,-34 l-3,-6 l5,2 l2,-6 l3,6 z", col, dk(col, 0.35), 1.2),
        circle(4, -26, 2.6, "#ffffff", INK, 1), circle(4.5, -26, 1.2, INK),
        path("M4,-8 q6,4 4,10 M2,2 q6,2 6,8", None, lt(col, 0.4), 1.5),
    ]), 38, 42, 1.1))


def clam(c):
    shell = "#f7c8d9"
    c.add(at(g([
        shadow(30, 4),
        path("M-30,-6 Q-28,-40 0,-44 Q28,-40 30,-6 Z", shell, dk(shell, 0.35), 2),
        path("M-22,-8 L-16,-36 M-8,-8 L-5,-42 M8,-8 L5,-42 M22,-8 L16,-36", None, dk(shell, 0.2), 1.5),
        path("M-30,-6 Q0,6 30,-6 Q28,4 0,6 Q-28,4 -30,-6 Z", "#e9a8c0", dk(shell, 0.35), 2),
        path("M-26,-6 Q0,2 26,-6 Q0,-14 -26,-6 Z", "#c06c8c"),
        circle(0, -7, 6, "#ffffff", "#b8b8c8", 1.5), circle(-2, -9, 2, "#ffffff"),
    ]), 40, 62, 1.1))


def fish_school(c):
    for x, y, s in ((20, 20, 0.55), (46, 34, 0.5), (70, 18, 0.5), (92, 40, 0.45)):
        c.add(at(fish(s, "#9bd7ff", "#4dabf7", stripe="#ffffff"), x, y))


def chest(c):
    wood = "#a0703f"
    c.add(at(g([
        shadow(40, 5),
        rect(-34, -30, 68, 30, wood, rx=2, stroke=dk(wood, 0.35), sw=2),
        path("M-34,-30 L-30,-50 L30,-50 L34,-30 Z", lt(wood, 0.1), dk(wood, 0.35), 2),
        path("M-26,-50 L-22,-56 L26,-56 L30,-50 Z", "#ffd23f"),
        circle(-12, -52, 3, "#ffe066", "#d1a54a", 1), circle(8, -54, 3, "#ffe066", "#d1a54a", 1),
        rect(-36, -32, 72, 5, "#d1a54a"), rect(-5, -36, 10, 12, "#ffd23f", rx=2, stroke="#b08a3a", sw=1.2),
        rect(-26, -30, 5, 30, "#d1a54a"), rect(21, -30, 5, 30, "#d1a54a"),
    ]), 45, 70))


def weed_tall(c):
    c.add(at(g([seaweed(100, "#3fae5a", 10), at(seaweed(70, "#5cc46a", 6), 14, 0)]), 24, 108))


def coral_tall(c):
    c.add(at(g([coral(2.0, "#ff7a7a"), at(coral(1.2, "#ffa94d"), 10, 0)]), 28, 108))


MAINS = [jellyfish, clam, turtle, octopus, seahorse, angelfish]
OTHERS = [fish_school, chest, weed_tall, coral_tall]


ART = changes.spot_arts(MAINS, MAIN_SPOTS)


CHANGES = [
    changes.colour("jellyfish", ART[0]),
    changes.missing("clam", ART[1]),
    changes.flip("turtle", ART[2]),
    changes.swap("octopus", ART[3], parts.fish(1.3, "#ffa94d", "#ff6b6b")),
    changes.size("seahorse", ART[4], factor=0.6),
    changes.pattern("angelfish", ART[5], changes.stripes(60, 60, "#1a1030", step=8, width=3.5)),
]
CLUTTER = [
    (clutter.bubble, (0, 0, 460, 530)), (clutter.shell, (0, 400, 460, 530)),
    (clutter.weed, (0, 400, 460, 530)), (clutter.pebble, (0, 410, 460, 530)),
    (clutter.tiny_fish, (0, 60, 460, 380)),
]
BUSY = (3, 19)
