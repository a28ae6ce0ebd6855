"""Where everything of a level sits, in design points (1024 x 768, y grows upwards).

This is the one source of truth for the level data plists, the level art (each scene is composed
around these places), the previews and the pack test. The game reads the "Level1" entry for every
level, so these places are shared by all twenty levels.
"""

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

# Differences 1..6: centre in design points. Markers are 90 x 90 boxes that never touch each other
# (not even the stretched ones of levels 5 and 16) and stay inside the picture.
DIFFERENCES = [
    (118.0, 548.0),  # 1 upper left
    (236.0, 196.0),  # 2 lower middle: drawn wide in level 16
    (372.0, 574.0),  # 3 upper right
    (96.0, 350.0),   # 4 middle left
    (384.0, 366.0),  # 5 middle right: drawn tall in level 5
    (246.0, 452.0),  # 6 centre, above the middle
]

# Main object sprite size (pixels = design points) for each difference; the art fills it.
MAIN_SIZE = (80, 80)
MAIN_SIZE_SPECIAL = {5: {5: (76, 112)}, 16: {2: (300, 78)}}

# Other objects (decorations shown in both views): centre and the largest sprite that fits there
# without covering a difference.
OTHERS = [
    ((250.0, 604.0), (110, 64)),   # 1 top middle
    ((236.0, 318.0), (90, 76)),    # 2 centre
    ((436.0, 226.0), (60, 110)),   # 3 lower right corner
    ((46.0, 236.0), (60, 110)),    # 4 lower left corner
]

# Drawing orders within a view. Kept at 4 or below: level 1 adds 10 to the right view's objects and
# they must stay under the wrong-tap mark (15) and the markers (30).
MAIN_Z = [3, 3, 3, 3, 3, 4]
OTHER_Z = [1, 1, 2, 2]

# The game's starting amounts for the six powers (More Timer, Reveal One, Magnet, Magic Wand,
# Zap Time, Skip Level).
POWER_AMOUNTS = [5, 3, 3, 2, 3, 1]

LEVEL_COUNT = 20


def main_size(level, diff):
    """Sprite size of main object `diff` (1-based) of `level`."""
    return MAIN_SIZE_SPECIAL.get(level, {}).get(diff, MAIN_SIZE)


def to_picture(x, y):
    """Design point inside the left view -> pixel of the level picture (origin top left)."""
    return (x - LEFT_BOX[0], LEFT_BOX[3] - y)
