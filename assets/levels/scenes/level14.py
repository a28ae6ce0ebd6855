"""Level 14: a starry night on a hill above a town."""

from parts import INK, eyes, shadow, smile, sparkle, star
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Night sky"


def background(c):
    c.add(rect(0, 0, 460, 530, c.lin([(0, "#0f1b4d"), (0.55, "#27407f"), (1, "#3f5fa0")])))
    for k in range(90):
        x = (k * 61.7) % 460
        y = (k * 37.3 + (k % 9) * 23) % 300
        c.add(circle(x, y, 0.7 + (k % 4) * 0.45, "#ffffff", opacity=0.45 + (k % 3) * 0.2))
    for x, y, r in ((60, 40, 5), (190, 90, 4), (300, 30, 6), (420, 140, 4), (150, 170, 3.5), (30, 200, 4)):
        c.add(at(sparkle(r * 1.6, "#fff6c8"), x, y))
    # a dipper-like constellation
    pts = [(300, 160), (320, 150), (345, 154), (365, 146), (372, 170), (398, 176), (394, 150)]
    c.add(line(pts, "#8fa8e8", 1, opacity=0.6))
    for x, y in pts:
        c.add(circle(x, y, 2.2, "#ffffff"))
    # far town with lit windows
    c.add(path("M-10,300 Q120,280 240,292 Q360,304 470,286 L470,540 L-10,540 Z", "#1f2f66"))
    for x, w, h in ((150, 24, 24), (176, 18, 34), (196, 30, 20), (230, 20, 40), (252, 26, 26), (280, 22, 30)):
        c.add(rect(x, 294 - h, w, h, "#2a3b78"))
        for k in range(h // 10):
            c.add(rect(x + 4, 294 - h + 4 + k * 10, 4, 4, "#ffe08a"), rect(x + w - 8, 294 - h + 4 + k * 10, 4, 4, "#ffe08a"))
    c.add(path("M248,254 l0,-14 l3,0 l0,14", "#2a3b78"))
    # the hill we stand on
    c.add(path("M-10,330 Q120,296 240,324 Q360,350 470,316 L470,540 L-10,540 Z", c.lin([(0, "#2f6b5a"), (1, "#1f4a40")])))
    # bare tree in the middle with the branch the owl sits on
    tr = "#1f2a3a"
    c.add(path("M226,330 Q230,270 236,232 L244,232 Q246,270 252,330 Z", tr),
          path("M238,236 Q220,226 198,222 L198,228 Q220,232 236,244 Z", tr),
          path("M240,234 Q260,222 284,222 L284,228 Q262,230 244,242 Z", tr),
          path("M238,236 Q236,210 228,196 L232,194 Q242,208 244,234 Z", tr))
    for x, y in ((60, 420), (380, 440), (150, 500), (320, 500), (200, 380)):
        c.add(circle(x, y, 2.5, "#fff3a0", opacity=0.8), circle(x, y, 6, "#fff3a0", opacity=0.2))
    c.add(path("M120,540 Q160,450 250,400", None, "#3f7a6a", 12, opacity=0.6))


def shooting_star(c):
    c.add(path("M60,24 Q30,40 2,70 Q22,38 54,14 Z", "#9fd8ff", opacity=0.6),
          path("M62,24 Q38,42 14,64 Q36,34 58,16 Z", "#ffffff", opacity=0.85),
          at(star(17, "#ffe066", inner=0.5), 58, 22), at(g([eyes(0, 0, 0.8, 8), smile(0, 5, 5, 1.1)]), 58, 22))


def bat(c):
    col = "#3a3050"
    c.add(at(g([
        path("M-4,-2 Q-12,-16 -34,-12 Q-28,-6 -30,0 Q-22,-4 -18,2 Q-12,-2 -4,6 Z", col, "#1a1428", 1.5),
        path("M4,-2 Q12,-16 34,-12 Q28,-6 30,0 Q22,-4 18,2 Q12,-2 4,6 Z", col, "#1a1428", 1.5),
        ellipse(0, 0, 7, 9, col, "#1a1428", 1.5),
        poly([(-6, -6), (-5, -14), (-1, -8)], col), poly([(6, -6), (5, -14), (1, -8)], col),
        circle(-2.5, -3, 1.6, "#ffe066"), circle(2.5, -3, 1.6, "#ffe066"),
    ]), 40, 40, 1.05))


def owl(c):
    col = "#8a7aa8"
    c.add(at(g([
        path("M-16,22 Q-20,-4 -10,-18 L-12,-26 L-4,-20 Q0,-21 4,-20 L12,-26 L10,-18 Q20,-4 16,22 Z", col, dk(col, 0.4), 2),
        ellipse(0, 10, 9, 10, "#c9bfe0"),
        circle(-6, -8, 6, "#ffe066", dk(col, 0.4), 1.4), circle(6, -8, 6, "#ffe066", dk(col, 0.4), 1.4),
        circle(-6, -8, 2.6, INK), circle(6, -8, 2.6, INK), poly([(-2, -3), (2, -3), (0, 1)], "#ff922b"),
        line([(-4, 22), (-4, 26)], "#ff922b", 2), line([(4, 22), (4, 26)], "#ff922b", 2),
    ]), 40, 40))


def tent_glow(c):
    col = "#4dabf7"
    c.add(at(g([
        ellipse(0, -14, 40, 26, "#ffe08a", opacity=0.25),
        poly([(-32, 0), (0, -46), (32, 0)], col, dk(col, 0.4), 2),
        poly([(0, -46), (32, 0), (12, 0)], dk(col, 0.15)),
        poly([(-10, 0), (0, -28), (10, 0)], "#ffe08a"),
        line([(0, -46), (0, -52)], "#c9ced6", 2),
    ]), 40, 72))


def telescope(c):
    c.add(at(g([
        line([(0, -24), (-14, 0)], "#c9ced6", 2.5), line([(0, -24), (14, 0)], "#c9ced6", 2.5), line([(0, -24), (2, 0)], "#c9ced6", 2.5),
        at(g([rect(-24, -6, 44, 12, "#ff6b6b", rx=2, stroke=dk("#ff6b6b", 0.35), sw=2),
              rect(18, -8, 8, 16, "#ffd23f", rx=2, stroke=dk("#ffd23f", 0.35), sw=1.5),
              rect(-30, -4, 7, 8, "#c9ced6", rx=1)]), 0, -30, 1.0, rot=-32),
        circle(0, -24, 3, "#c9ced6"),
    ]), 38, 70))


def firefly_jar(c):
    c.add(at(g([
        path("M-16,0 Q-20,-20 -14,-36 L14,-36 Q20,-20 16,0 Z", "#bfe3ff", "#8ab4cc", 2, opacity=0.85),
        circle(-5, -12, 3, "#fff3a0"), circle(6, -20, 3, "#fff3a0"), circle(-2, -26, 2.5, "#fff3a0"), circle(7, -8, 2.5, "#fff3a0"),
        circle(0, -18, 14, "#fff3a0", opacity=0.25),
        rect(-15, -42, 30, 7, "#b5835a", rx=2, stroke=dk("#b5835a", 0.35), sw=1.5),
        path("M-14,-40 Q0,-56 14,-40", None, "#c9ced6", 1.6),
    ]), 40, 68, 1.05))


def moon(c):
    c.add(at(g([circle(0, 0, 26, "#fff3c4", opacity=0.25),
                circle(0, 0, 20, "#fff1a8", "#e8d27a", 1.5),
                circle(-7, 5, 4, "#f0dc8a"), circle(6, -7, 3, "#f0dc8a"), circle(8, 8, 2.2, "#f0dc8a")]), 55, 32))


def log_bench(c):
    wood = "#8d6e63"
    c.add(at(g([shadow(38, 4), rect(-36, -20, 72, 18, wood, rx=9, stroke=dk(wood, 0.4), sw=2),
                ellipse(32, -11, 6, 9, "#c9a88a", dk(wood, 0.4), 1.5), ellipse(32, -11, 3, 4.5, None, dk(wood, 0.3), 1),
                line([(-24, -14), (10, -14)], dk(wood, 0.2), 1.5)]), 45, 60))


def lamp_glow(c):
    c.add(at(g([circle(0, -92, 22, "#fff3a0", opacity=0.2), shadow(10, 3), rect(-4, -8, 8, 8, "#1f2a3a"),
                line([(0, -8), (0, -84)], "#1f2a3a", 4), path("M-9,-84 L9,-84 L6,-100 L-6,-100 Z", "#ffe08a", "#1f2a3a", 2),
                poly([(-9, -100), (0, -106), (9, -100)], "#1f2a3a")]), 30, 108))


def cypress(c):
    c.add(at(g([shadow(14, 3), path("M0,-108 Q18,-60 14,-10 Q8,0 0,0 Q-8,0 -14,-10 Q-18,-60 0,-108 Z", "#1f4a40", "#12302a", 2),
                path("M0,-96 Q8,-60 6,-20", None, "#2f6b5a", 2)]), 30, 108))


MAINS = [shooting_star, firefly_jar, bat, tent_glow, telescope, owl]
OTHERS = [moon, log_bench, lamp_glow, cypress]
