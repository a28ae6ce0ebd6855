"""Where everything of a level sits, in design points (1024 x 768, y grows upwards).

The numbers shared by every level live here; each level's own places live in its scene module
(scenes/levelNN.py: MAIN_SPOTS and OTHER_SPOTS), which composes its picture around them. This
module imports nothing of the level folder, so the interface pipeline can load it on its own.
"""

import importlib
from typing import NamedTuple, Optional, Tuple

# The two views of a level. The left picture is centred at LEFT_CENTRE, the right one 540 to the
# right of it; both show the same 460 x 530 picture.
PICTURE_W, PICTURE_H = 460, 530
LEFT_CENTRE = (241.0, 381.0)
RIGHT_OFFSET = 540.0
LEFT_BOX = (LEFT_CENTRE[0] - PICTURE_W / 2, LEFT_CENTRE[1] - PICTURE_H / 2,
            LEFT_CENTRE[0] + PICTURE_W / 2, LEFT_CENTRE[1] + PICTURE_H / 2)  # 11,116 .. 471,646

# Marker ring and touch probe drawn by the interface pipeline. A tap counts when the probe's box
# touches the ring's box: within 45 + 5 = 50 points of a difference's centre on each axis.
MARKER_SIZE = (90, 90)
PROBE_SIZE = (10, 10)

# Per-level marker shapes the game applies: {level: {difference: (x factor, y factor)}}.
MARKER_SHAPES = {5: {5: (1.0, 1.3)}, 16: {2: (3.5, 1.0)}}

class Spot(NamedTuple):
    """One object of a level: its centre in design points, its sprite size in pixels (= design
    points), and the size its drawing is made for when that differs (the sprite then shows the
    drawing scaled to fit: small objects reuse whole-object art)."""
    x: float
    y: float
    w: int
    h: int
    art: Optional[Tuple[int, int]] = None

    @property
    def view(self):
        return self.art or (self.w, self.h)


# Each level's own places: scenes/levelNN.py gives MAIN_SPOTS (the six differences, drawn in the
# left view only; the difference point is the spot's centre) and OTHER_SPOTS (decorations shown in
# both views). The game reads them under "Level%d" because "Config.plist" sets "PerLevelLayout".
# Markers are 90 x 90 boxes around the difference points that never touch each other (not even the
# stretched ones of levels 5 and 16) and stay inside the picture.

# A spot where no level hides a difference (more than 50 points from every difference point on an
# axis): the end-to-end sessions tap it to make a wrong tap in any level.
WRONG_SPOT = (430.0, 200.0)

# Drawing orders within a view. Kept at 4 or below: level 1 adds 10 to the right view's objects and
# they must stay under the wrong-tap mark (15) and the markers (30).
MAIN_Z = [3, 3, 3, 3, 3, 4]
OTHER_Z = [1, 1, 2, 2]

# The game's starting amounts for the six powers (More Timer, Reveal One, Magnet, Magic Wand,
# Zap Time, Skip Level).
POWER_AMOUNTS = [5, 3, 3, 2, 3, 1]

LEVEL_COUNT = 20


def scene(level):
    """The scene module of `level` (needs assets/levels on the import path)."""
    return importlib.import_module(f"scenes.level{level:02d}")


def mains(level):
    """The six difference spots of `level`."""
    return scene(level).MAIN_SPOTS


def others(level):
    """The decoration spots of `level`."""
    return scene(level).OTHER_SPOTS


def to_picture(x, y):
    """Design point inside the left view -> pixel of the level picture (origin top left)."""
    return (x - LEFT_BOX[0], LEFT_BOX[3] - y)
