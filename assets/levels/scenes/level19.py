"""Level 19: a valley of friendly dinosaurs."""

from parts import INK, cloud, eyes, rock, shadow, smile, tuft
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Dinosaur valley"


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


def pterodactyl(c):
    col = "#ff8f6b"
    c.add(at(g([
        path("M-2,0 L-38,-18 L-30,-4 L-20,-6 L-14,4 Z", col, dk(col, 0.35), 1.8),
        path("M2,0 L38,-18 L30,-4 L20,-6 L14,4 Z", col, dk(col, 0.35), 1.8),
        ellipse(0, 2, 8, 10, col, dk(col, 0.35), 2),
        circle(-4, -10, 7, col, dk(col, 0.35), 1.8), poly([(-6, -16), (8, -22), (0, -12)], col, dk(col, 0.35), 1.4),
        poly([(-10, -10), (-26, -6), (-10, -6)], "#ffd6a0", dk(col, 0.35), 1.2), circle(-5, -12, 1.5, INK),
    ]), 40, 44, 1.05))


def dragonfly(c):
    c.add(at(g([
        ellipse(-10, -8, 14, 5, "#d0f4ff", "#74c0fc", 1.2, extra='transform="rotate(-20 -10 -8)"'),
        ellipse(10, -8, 14, 5, "#d0f4ff", "#74c0fc", 1.2, extra='transform="rotate(20 10 -8)"'),
        ellipse(-10, 2, 12, 4, "#d0f4ff", "#74c0fc", 1.2, extra='transform="rotate(15 -10 2)"'),
        ellipse(10, 2, 12, 4, "#d0f4ff", "#74c0fc", 1.2, extra='transform="rotate(-15 10 2)"'),
        path("M0,-4 L0,30", None, "#3a9a6a", 4), circle(0, -8, 5, "#3a9a6a", dk("#3a9a6a", 0.35), 1.5),
        circle(-2.5, -9, 1.6, INK), circle(2.5, -9, 1.6, INK),
    ]), 40, 38, 1.1, rot=20))


def brachio(c):
    col = "#74c0fc"
    c.add(at(g([
        shadow(26, 4),
        line([(-12, -10), (-12, 0)], col, 7), line([(12, -10), (12, 0)], col, 7),
        path("M-22,-10 Q-24,-30 0,-30 Q20,-30 26,-14 Q30,-8 36,-6 Q24,-4 16,-10 Z", col, dk(col, 0.35), 2),
        path("M-12,-26 Q-20,-50 -14,-64 L-6,-64 Q-8,-46 -2,-28 Z", col, dk(col, 0.35), 2),
        ellipse(-16, -66, 10, 6, col, dk(col, 0.35), 2), circle(-20, -68, 1.6, INK), smile(-20, -64, 4, 1.1),
        circle(-2, -20, 3, lt(col, 0.35)), circle(8, -22, 2.5, lt(col, 0.35)),
    ]), 44, 74))


def triceratops(c):
    col = "#b197fc"
    c.add(at(g([
        shadow(28, 4),
        line([(-6, -8), (-6, 0)], col, 7), line([(16, -8), (16, 0)], col, 7),
        path("M-10,-8 Q-12,-32 10,-32 Q28,-30 30,-12 Q36,-10 38,-6 Q28,-4 24,-8 Z", col, dk(col, 0.35), 2),
        path("M-8,-34 Q-26,-44 -28,-24 Q-24,-12 -8,-14 Z", "#ffd6a0", dk(col, 0.35), 1.8),
        ellipse(-18, -18, 12, 9, col, dk(col, 0.35), 2),
        poly([(-22, -24), (-36, -34), (-24, -20)], "#fff6e6", "#b9a88a", 1.2),
        poly([(-14, -26), (-22, -38), (-12, -24)], "#fff6e6", "#b9a88a", 1.2),
        poly([(-28, -16), (-36, -14), (-28, -12)], "#fff6e6", "#b9a88a", 1),
        circle(-18, -20, 1.6, INK), smile(-22, -13, 4, 1.1),
    ]), 44, 64, 1.05))


def eggs_nest(c):
    c.add(at(g([
        shadow(30, 4),
        ellipse(-10, -20, 10, 13, "#fff6e6", "#c9b99a", 1.8), ellipse(8, -22, 10, 14, "#e6f7ff", "#9ab8c9", 1.8),
        circle(-12, -24, 2, "#ff8f6b"), circle(-6, -16, 1.6, "#ff8f6b"), circle(10, -28, 2, "#74c0fc"),
        path("M-30,-12 Q-30,2 0,2 Q30,2 30,-12 Q20,-8 0,-8 Q-20,-8 -30,-12 Z", "#c9a26a", dk("#c9a26a", 0.35), 2),
        path("M-26,-8 l8,4 M-12,-6 l8,4 M4,-6 l8,4 M18,-8 l6,4", None, dk("#c9a26a", 0.3), 1.5),
    ]), 40, 66, 1.05))


def stego(c):
    col = "#69db7c"
    plates = [poly([(x - 6, -24 + abs(x) * 0.1), (x, -38 + abs(x) * 0.25), (x + 6, -24 + abs(x) * 0.1)], "#ffa94d",
                   dk("#ffa94d", 0.35), 1.4) for x in (-14, -4, 6, 16)]
    c.add(at(g([shadow(30, 4)] + plates + [
        line([(-10, -8), (-10, 0)], col, 7), line([(12, -8), (12, 0)], col, 7),
        path("M-24,-12 Q-20,-28 2,-28 Q22,-28 28,-14 L40,-10 L28,-6 Q10,-4 -10,-6 Z", col, dk(col, 0.35), 2),
        poly([(36, -12), (42, -18), (40, -10)], "#fff6e6"),
        ellipse(-28, -12, 9, 6, col, dk(col, 0.35), 2), circle(-31, -14, 1.5, INK), smile(-31, -10, 4, 1.1),
    ]), 40, 62, 1.05))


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


MAINS = [pterodactyl, stego, dragonfly, triceratops, eggs_nest, brachio]
OTHERS = [sun_o, fern_rocks, cycad, horsetail]
