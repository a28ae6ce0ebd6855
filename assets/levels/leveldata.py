"""Writes the four level data property lists from layout.py."""

import plistlib
from pathlib import Path

import layout


def _obj(x, y, z):
    return {"PositionX": float(x), "PositionY": float(y), "ZOrder": int(z)}


def _view(dx):
    mains = {f"Object{i + 1}": _obj(x + dx, y, layout.MAIN_Z[i])
             for i, (x, y) in enumerate(layout.DIFFERENCES)}
    others = {f"Object{j + 1}": _obj(pos[0] + dx, pos[1], layout.OTHER_Z[j])
              for j, (pos, _size) in enumerate(layout.OTHERS)}
    return {"MainObject": mains, "OtherObject": others}


def documents():
    """File name -> root dictionary of every level data file."""
    return {
        "Config.plist": {"Default_Power_Details": {
            f"Power{n + 1}": amount for n, amount in enumerate(layout.POWER_AMOUNTS)}},
        # The right view mirrors the left one shifted by the gap between the views; the game
        # derives the right copies from the left positions, the right entries are for tools.
        "AllObjectPosition.plist": {"Level1": {"Left": _view(0.0),
                                               "Right": _view(layout.RIGHT_OFFSET)}},
        "DifferencePoint.plist": {"Level1": {
            f"DifferencePoint{i + 1}": {"PositionX": float(x), "PositionY": float(y)}
            for i, (x, y) in enumerate(layout.DIFFERENCES)}},
        "AnimatedObject.plist": {"Level1": {}},
    }


def write(out_dir: Path):
    for name, root in documents().items():
        data = plistlib.dumps(root, fmt=plistlib.FMT_XML, sort_keys=True)
        (out_dir / name).write_bytes(data)
