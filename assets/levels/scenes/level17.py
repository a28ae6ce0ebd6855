"""Level 17: candy land."""

from parts import INK, balloon, cloud, eyes, smile, shadow, star
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Candy land"


def lolly(r, cols=("#ff5d9e", "#ffffff"), stick=60):
    out = [rect(-2.5, 0, 5, stick, "#ffffff", stroke="#d8c8d8", sw=1), circle(0, 0, r, cols[1], dk(cols[0], 0.3), 2)]
    for k in range(4):
        out.append(path(f"M0,0 m{-r * (0.9 - k * 0.2)},0 a{r * (0.9 - k * 0.2)},{r * (0.9 - k * 0.2)} 0 0 1 "
                        f"{r * (1.8 - k * 0.4)},0", None, cols[0], r * 0.16))
    return g(out)


def background(c):
    c.add(rect(0, 0, 460, 300, c.lin([(0, "#ffc8e6"), (1, "#fff0f8")])))
    # candy clouds and a far rainbow
    for k, col in enumerate(("#ff8fab", "#ffd166", "#8ce99a", "#74c0fc", "#b197fc")):
        r = 200 - k * 12
        c.add(path(f"M{230 - r},300 A{r},{r} 0 0 1 {230 + r},300", None, col, 11, opacity=0.45))
    c.add(at(cloud(90, "#ffffff", "#ffe3f1"), 70, 200), at(cloud(70, "#ffffff", "#ffe3f1"), 400, 190))
    # chocolate hills with icing
    c.add(path("M-10,260 Q60,210 130,250 Q200,214 270,254 Q340,220 470,250 L470,540 L-10,540 Z", "#a0673f"))
    c.add(path("M-10,260 Q60,210 130,250 Q200,214 270,254 Q340,220 470,250 L470,266 Q440,262 430,272 Q420,262 400,268 "
               "Q380,256 360,266 Q340,256 320,268 Q300,260 280,268 Q250,256 230,268 Q200,258 180,268 Q150,258 130,266 "
               "Q100,250 80,262 Q50,250 30,264 Q10,256 -10,266 Z", "#ffffff"))
    c.add(path("M-10,300 Q120,280 240,296 Q360,312 470,290 L470,540 L-10,540 Z", c.lin([(0, "#ffb3d1"), (1, "#ff8fc0")])))
    # a candy path of striped tiles
    for k in range(7):
        y = 520 - k * 34
        x = 230 + (k % 2) * 14 - k * 2
        c.add(ellipse(x, y, 30 - k * 2.5, 10 - k * 0.8, "#ffffff", "#e6a8c8", 1.5),
              ellipse(x, y, 18 - k * 1.5, 6 - k * 0.5, "#8ce99a" if k % 2 else "#74c0fc"))
    # sprinkles
    cols = ("#ffd23f", "#4dabf7", "#51cf66", "#ffffff", "#b197fc")
    for k in range(60):
        x = (k * 71.3) % 460
        y = 310 + (k * 37.7) % 220
        c.add(at(rect(-4, -1.5, 8, 3, cols[k % 5], rx=1.5), x, y, 1.0, rot=(k * 47) % 180))
    c.add(at(lolly(16, ("#74c0fc", "#ffffff"), 50), 160, 250), at(lolly(14, ("#8ce99a", "#ffffff"), 44), 320, 250))
    for x, y, col in ((120, 330, "#ff6b6b"), (350, 340, "#ffd23f"), (60, 480, "#51cf66"), (400, 500, "#b197fc")):
        c.add(path(f"M{x - 10},{y} Q{x - 10},{y - 16} {x},{y - 16} Q{x + 10},{y - 16} {x + 10},{y} Z", col, dk(col, 0.3), 1.5))


def candy_balloon(c):
    c.add(at(g([balloon(1.0, "#b197fc"), path("M-12,-8 Q0,-20 12,-8", None, "#ffffff", 2.5, opacity=0.8)]), 40, 28))


def gingerbread_man(c):
    col = "#c98a4a"
    c.add(at(g([
        shadow(22, 4),
        path("M-6,-30 L-22,-26 Q-28,-22 -22,-18 L-8,-20 L-16,-4 Q-18,2 -12,2 L0,-10 L12,2 Q18,2 16,-4 L8,-20 L22,-18 "
             "Q28,-22 22,-26 L6,-30 Z", col, dk(col, 0.35), 2),
        circle(0, -40, 12, col, dk(col, 0.35), 2),
        circle(-4, -42, 1.8, INK), circle(4, -42, 1.8, INK), smile(0, -37, 7, 1.6),
        circle(0, -24, 2, "#ff5d73"), circle(0, -16, 2, "#51cf66"),
        path("M-22,-22 l4,0 M18,-22 l4,0 M-14,-2 l3,-2 M11,-4 l3,2", None, "#ffffff", 1.6),
    ]), 40, 70, 1.05))


def cotton_cloud(c):
    c.add(at(g([circle(-16, 0, 13, "#ffd1e8", "#f0a8cc", 1.5), circle(0, -8, 16, "#ffd1e8", "#f0a8cc", 1.5),
                circle(16, 0, 13, "#ffd1e8", "#f0a8cc", 1.5), ellipse(0, 4, 26, 9, "#ffd1e8"),
                eyes(0, -2, 0.9, 10), smile(0, 4, 7), line([(0, 12), (0, 34)], "#ffffff", 3)]), 40, 34, 1.05))


def lollipop(c):
    c.add(at(lolly(20, ("#ff5d9e", "#ffffff"), 34), 40, 38))


def cupcake(c):
    c.add(at(g([
        shadow(20, 3),
        path("M-18,-22 L18,-22 L13,0 L-13,0 Z", "#ffa94d", dk("#ffa94d", 0.35), 2),
        line([(-9, -22), (-6, 0)], dk("#ffa94d", 0.2), 1.5), line([(0, -22), (0, 0)], dk("#ffa94d", 0.2), 1.5),
        line([(9, -22), (6, 0)], dk("#ffa94d", 0.2), 1.5),
        path("M-21,-22 Q-24,-34 -12,-36 Q-10,-48 2,-46 Q14,-48 14,-38 Q24,-34 21,-22 Z", "#ffc8e6", dk("#ffc8e6", 0.35), 2),
        circle(2, -50, 5, "#e03e3e", dk("#e03e3e", 0.3), 1.2), path("M2,-55 q2,-4 5,-5", None, "#3f9a4a", 1.4),
        at(rect(-3, -1, 6, 2, "#4dabf7", rx=1), -10, -30, 1.0, rot=30), at(rect(-3, -1, 6, 2, "#ffd23f", rx=1), 8, -28, 1.0, rot=-20),
    ]), 40, 70, 1.1))


def gingerbread_house(c):
    col = "#c98a4a"
    c.add(at(g([
        shadow(30, 4),
        rect(-24, -30, 48, 30, col, stroke=dk(col, 0.35), sw=2),
        path("M-30,-28 L0,-54 L30,-28 Z", "#ffffff", "#e6a8c8", 2),
        path("M-24,-30 L0,-50 L24,-30", None, "#ff5d9e", 3),
        rect(-6, -16, 12, 16, "#7a4e2d", rx=5), rect(-20, -24, 10, 9, "#ffe066", stroke="#ffffff", sw=1.5),
        rect(10, -24, 10, 9, "#ffe066", stroke="#ffffff", sw=1.5),
        circle(-16, -4, 3, "#51cf66"), circle(16, -4, 3, "#ff5d73"),
        path("M-24,-30 q4,4 8,0 q4,4 8,0 q4,4 8,0 q4,4 8,0 q4,4 8,0 q4,4 8,0", None, "#ffffff", 2),
    ]), 40, 70))


def rainbow(c):
    for k, col in enumerate(("#ff6b6b", "#ffa94d", "#ffe066", "#69db7c", "#74c0fc")):
        r = 50 - k * 7
        c.add(path(f"M{55 - r},62 A{r},{r} 0 0 1 {55 + r},62", None, col, 7))
    c.add(at(cloud(34, "#ffffff", "#ffe3f1"), 10, 64), at(cloud(34, "#ffffff", "#ffe3f1"), 100, 64))


def gumdrops(c):
    out = [ellipse(0, 0, 40, 6, "#1a1030", opacity=0.15)]
    for x, col, h in ((-24, "#ff6b6b", 24), (0, "#51cf66", 30), (24, "#ffd23f", 24), (-12, "#b197fc", 16), (14, "#74c0fc", 18)):
        out.append(path(f"M{x - 12},0 Q{x - 12},{-h} {x},{-h} Q{x + 12},{-h} {x + 12},0 Z", col, dk(col, 0.3), 1.6))
        out.append(ellipse(x - 4, -h * 0.7, 3, 4, "#ffffff", opacity=0.6))
    c.add(at(g(out), 45, 66))


def candy_cane(c):
    d = "M0,0 L0,-80 Q0,-100 16,-100 Q32,-100 32,-84"
    c.add(at(g([path(d, None, dk("#e03e3e", 0.3), 13), path(d, None, "#ffffff", 10),
                path(d, None, "#e03e3e", 10, extra='stroke-dasharray="8 8"')]), 14, 104))


def lollipop_tall(c):
    c.add(at(lolly(22, ("#51cf66", "#ffffff"), 74), 30, 30))


MAINS = [candy_balloon, gingerbread_man, cotton_cloud, lollipop, cupcake, gingerbread_house]
OTHERS = [rainbow, gumdrops, candy_cane, lollipop_tall]
