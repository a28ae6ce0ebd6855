"""Level 20: the circus ring."""

from parts import INK, balloon, eyes, shadow, smile, star
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Circus"


def background(c):
    # inside the big top: stripes fanning out from the centre pole
    c.add(rect(0, 0, 460, 530, "#ffe9d0"))
    for k in range(12):
        x0 = -120 + k * 60
        c.add(poly([(230, -40), (x0, 330), (x0 + 30, 330)], "#ff6b6b"))
    c.add(circle(230, -40, 60, "#ffd23f"))
    # bunting
    for row, y0 in ((0, 20), (1, 60)):
        c.add(path(f"M-10,{y0} Q230,{y0 + 60} 470,{y0}", None, "#8a6a4a", 1.5))
        for k in range(14):
            x = -4 + k * 34 + row * 17
            t = (x + 10) / 480
            y = y0 + 120 * t * (1 - t)
            col = ("#4dabf7", "#ffd23f", "#51cf66", "#b197fc")[(k + row) % 4]
            c.add(poly([(x - 7, y), (x + 7, y), (x, y + 14)], col, dk(col, 0.3), 1))
    # spotlight beams
    c.add(path("M20,0 L90,330 L170,330 L40,0 Z", "#fff6c8", opacity=0.25), path("M440,0 L290,330 L370,330 L420,0 Z", "#fff6c8",
                                                                                     opacity=0.25))
    # trapeze ropes (the acrobat is a difference)
    c.add(line([(330, 0), (330, 40)], "#8a6a4a", 1.5), line([(392, 0), (392, 40)], "#8a6a4a", 1.5))
    # audience stands and the ring
    c.add(rect(0, 186, 460, 80, "#5a4a8a"))
    for k in range(3):
        y = 198 + k * 22
        for x in range(10 + (k % 2) * 14, 460, 28):
            col = ("#ffd6a0", "#f6c7a0", "#c98a6a", "#ffe0c0")[(x // 28 + k) % 4]
            c.add(circle(x, y, 7, col), rect(x - 8, y + 6, 16, 10, ("#ff8fab", "#74c0fc", "#ffd23f", "#8ce99a")[(x // 28) % 4], rx=4))
    c.add(rect(0, 258, 460, 280, c.lin([(0, "#b97a48"), (1, "#d99a62")])))
    c.add(ellipse(230, 430, 250, 120, "#ffd23f", "#e0a020", 3), ellipse(230, 430, 226, 104, "#ff6b6b"),
          ellipse(230, 430, 208, 92, "#f6e3c4"))
    # the seal's pedestal in the middle
    c.add(rect(208, 226, 54, 40, "#4dabf7", stroke=dk("#4dabf7", 0.35), sw=2),
          path("M208,236 L262,236 M208,256 L262,256", None, "#ffd23f", 4))
    for k in range(14):
        import math
        a = k * math.pi * 2 / 14
        c.add(at(star(5, "#ffffff", outline=False), 230 + math.cos(a) * 238, 430 + math.sin(a) * 112))


def balloons(c):
    c.add(at(balloon(0.7, "#ff5d73"), 30, 28), at(balloon(0.7, "#4dabf7"), 50, 22), at(balloon(0.7, "#ffd23f"), 40, 36))


def popcorn(c):
    out = [shadow(20, 3)]
    for x, y in ((-12, -44), (-2, -50), (10, -45), (-6, -40), (6, -40), (16, -40), (-16, -38), (0, -56)):
        out.append(circle(x, y, 7, "#fffbe6", "#e0c890", 1.3))
    out.append(path("M-18,-38 L18,-38 L14,0 L-14,0 Z", "#ffffff", "#c9b0b0", 2))
    for x in (-11, 0, 11):
        out.append(path(f"M{x - 3},-38 L{x + 3},-38 L{x + 2.4},0 L{x - 2.4},0 Z", "#e03e3e"))
    c.add(at(g(out), 40, 72, 1.05))


def acrobat(c):
    c.add(at(g([
        line([(-30, -40), (-30, -6)], "#8a6a4a", 1.5), line([(30, -40), (30, -6)], "#8a6a4a", 1.5),
        rect(-32, -8, 64, 5, "#d1a54a", rx=2),
        line([(-6, -4), (-10, 16)], "#f3c7a0", 3), line([(6, -4), (10, 16)], "#f3c7a0", 3),
        path("M-8,14 L8,14 L10,30 L-10,30 Z", "#b197fc", dk("#b197fc", 0.35), 1.5),
        line([(-6, 30), (-12, 40)], "#b197fc", 4), line([(6, 30), (12, 40)], "#b197fc", 4),
        circle(0, 8, 6, "#f3c7a0", dk("#f3c7a0", 0.35), 1.2), path("M-6,6 Q0,-2 6,6 Z", "#8d5b3a"),
        at(star(3, "#ffd23f", outline=False), 0, 20),
    ]), 40, 38, 1.05))


def lion(c):
    mane = "#e8862e"
    fur = "#ffc15e"
    c.add(at(g([
        shadow(26, 4),
        path("M22,-14 Q34,-20 30,-32", None, fur, 3), circle(30, -33, 3.5, mane),
        ellipse(8, -14, 18, 10, fur, dk(fur, 0.35), 2),
        line([(-2, -6), (-2, 0)], fur, 6), line([(18, -6), (18, 0)], fur, 6),
        circle(-14, -28, 15, mane, dk(mane, 0.35), 2),
        circle(-14, -28, 10, fur, dk(fur, 0.35), 1.5),
        circle(-18, -30, 1.6, INK), circle(-10, -30, 1.6, INK), poly([(-16, -26), (-12, -26), (-14, -23)], INK),
        smile(-14, -22, 5, 1.2),
    ]), 42, 64, 1.1))


def unicycle(c):
    spokes = [at(line([(0, -12), (0, 12)], "#c9ced6", 1.5), 0, 0, 1.0, rot=k * 45) for k in range(4)]
    c.add(at(g([
        shadow(18, 3),
        circle(0, -16, 16, "#ffffff", "#3a3f4a", 5), g(spokes, "translate(0 -16)"),
        circle(0, -16, 3, "#ffd23f", "#3a3f4a", 1),
        path("M-3,-16 L-4,-50 L4,-50 L3,-16 Z", "#4dabf7", dk("#4dabf7", 0.35), 1.5),
        path("M-13,-52 Q0,-60 13,-52 Q12,-46 0,-47 Q-12,-46 -13,-52 Z", "#e03e3e", dk("#e03e3e", 0.3), 1.5),
        rect(-16, -10, 7, 4, "#3a3f4a", rx=1), rect(9, -25, 7, 4, "#3a3f4a", rx=1),
        line([(0, -16), (-12, -8)], "#8a93a0", 2), line([(0, -16), (12, -23)], "#8a93a0", 2),
        at(star(5, "#ffd23f"), 0, -34),
    ]), 40, 72, 1.1))


def seal(c):
    col = "#6c7a8a"
    c.add(at(g([
        shadow(26, 4, 0.15),
        rect(-24, -10, 48, 10, "#4dabf7", rx=2, stroke=dk("#4dabf7", 0.35), sw=1.5),
        path("M-16,-10 Q-18,-30 -4,-40 Q6,-44 8,-34 Q6,-20 16,-10 Z", col, dk(col, 0.35), 2),
        path("M14,-10 Q22,-16 26,-10 Z", col, dk(col, 0.35), 1.5),
        circle(2, -38, 1.6, INK), ellipse(8, -34, 3, 2, INK),
        circle(4, -52, 8, "#ff6b6b", dk("#ff6b6b", 0.35), 1.6), path("M-4,-52 Q4,-46 12,-52", None, "#ffffff", 2),
    ]), 40, 72))


def pennant(c):
    c.add(path("M4,6 L106,6 L96,30 L106,54 L4,54 Z", "#4dabf7", dk("#4dabf7", 0.35), 2),
          at(star(10, "#ffd23f"), 26, 30), at(star(10, "#ffffff"), 52, 30), at(star(10, "#ffd23f"), 78, 30))


def drum(c):
    col = "#e03e3e"
    c.add(at(g([shadow(36, 5), rect(-34, -44, 68, 44, col, rx=3, stroke=dk(col, 0.35), sw=2),
                ellipse(0, -44, 34, 8, "#fff6e6", dk(col, 0.35), 2),
                path("M-34,-36 L-17,-8 L0,-36 L17,-8 L34,-36", None, "#ffd23f", 3),
                rect(-34, -6, 68, 6, "#ffd23f", stroke=dk("#ffd23f", 0.35), sw=1.2)]), 45, 68))


def pole_flag(c):
    c.add(at(g([shadow(10, 3), rect(-3, -100, 6, 100, "#ffffff", stroke="#c9b0b0", sw=1.2)] +
               [rect(-3, -96 + k * 16, 6, 6, "#e03e3e") for k in range(6)] +
               [poly([(3, -100), (26, -92), (3, -84)], "#51cf66", dk("#51cf66", 0.35), 1.2), circle(0, -102, 3.5, "#ffd23f")]),
             24, 106))


def spotlight(c):
    c.add(at(g([shadow(14, 3), line([(0, 0), (-10, -56)], "#3a3f4a", 3), line([(0, 0), (10, -56)], "#3a3f4a", 3),
                line([(0, 0), (0, -56)], "#3a3f4a", 3),
                at(g([rect(-14, -12, 28, 24, "#55617a", rx=4, stroke="#2d323b", sw=2), ellipse(-14, 0, 4, 11, "#fff6c8")]), 0, -66,
                   1.0, rot=-30)]), 30, 106))


MAINS = [balloons, popcorn, acrobat, lion, unicycle, seal]
OTHERS = [pennant, drum, pole_flag, spotlight]
