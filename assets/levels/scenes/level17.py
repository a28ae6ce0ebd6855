"""Level 17: candy land."""

from parts import INK, balloon, cloud, eyes, smile, shadow, star
import changes
import clutter
import details
from layout import Spot, to_picture
from svg import at, circle, dk, ellipse, g, line, lt, path, poly, rect

THEME = "Candy land"

# Differences: details of things the picture keeps (their hosts are drawn in the background
# at the difference points); decorations; see layout.py.
DETAILS = [
    details.clown("#c8834a", "#ff5d9e", face="#c8834a", hair="#c8834a"),
    details.window("#c8834a", "#ff8fb8", "#e8b98a", frame="#f4d9c0"),
    details.mushroom_spot("#ff5d9e", "#ff9cc8"),
    details.row(details.gumdrop("#7bd389"), (32, 28), ks=(1, 2), step=(32, 0)),
    details.flower_bed("#b5835a", "#7bd389", ["#b197fc", "#7bd3ff", "#ff8fb8"]),
    details.balloon_bunch(["#b197fc", "#ff8fb8", "#7bd3ff"]),
]
PLACES = [(267, 224), (320, 381), (109, 381), (56, 224), (373, 224), (320, 570)]
MAIN_SPOTS = [Spot(x, y, *d.size) for (x, y), d in zip(PLACES, DETAILS)]
ROUND_WINDOW = g([circle(0, 0, 10.5, "#e8b98a", "#f4d9c0", 3)])
CHANGES = [
    changes.part("button", DETAILS[0].part, DETAILS[0].host),
    changes.shape("window", DETAILS[1].part, ROUND_WINDOW, DETAILS[1].host),
    changes.colour("mushroom spot", DETAILS[2].part, DETAILS[2].host, mapping={"#ff9cc8": "#ffd0e4"}),
    changes.count("gumdrop", DETAILS[3].part, DETAILS[3].host),
    changes.colour("flower", DETAILS[4].part, DETAILS[4].host, mapping={"#b197fc": "#ffd43b", dk("#b197fc", 0.3): dk("#ffd43b", 0.3)}),
    changes.size("balloon", DETAILS[5].part, DETAILS[5].host, 0.6),
]
CLUTTER = [
    (clutter.sprinkle, (0, 0, 460, 530)), (clutter.candy, (0, 280, 460, 530)),
    (clutter.little_star, (0, 0, 460, 250)), (clutter.confetti, (0, 280, 460, 530)),
]
OTHER_SPOTS = [
    Spot(202, 604, 110, 64),
    Spot(212, 480, 90, 76),
    Spot(436, 340, 60, 110),
    Spot(148, 236, 60, 110),
]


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
    c.add(clutter.scatter(17, [to_picture(x, y) for x, y in PLACES], CLUTTER, BUSY))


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


OTHERS = [rainbow, gumdrops, candy_cane, lollipop_tall]
BUSY = (30, 100)
