"""Writes the four level data property lists from each level's spots (layout.py, scenes/)."""

import plistlib
from pathlib import Path

import layout


def _obj(x, y, z):
    return {"PositionX": float(x), "PositionY": float(y), "ZOrder": int(z)}


def _view(level, dx, offsets):
    # A main object's sprite sits so that its drawing centres on the difference point.
    mains = {f"Object{i + 1}": _obj(s.x - ox + dx, s.y - oy, layout.MAIN_Z[i])
             for i, (s, (ox, oy)) in enumerate(zip(layout.mains(level), offsets[level]))}
    others = {f"Object{j + 1}": _obj(s.x + dx, s.y, layout.OTHER_Z[j])
              for j, s in enumerate(layout.others(level))}
    return {"MainObject": mains, "OtherObject": others}


def documents(offsets):
    """File name -> root dictionary of every level data file. offsets: {level: [(dx, dy)]}, where
    each main object's drawing centres from its sprite's centre (design points); a level built
    alone (build.py --levels) keeps the others' positions from the files already written."""
    levels = range(1, layout.LEVEL_COUNT + 1)
    return {
        # "PerLevelLayout": the game reads each level's own "Level%d" entries, not "Level1" for all.
        # "ShowMissedDifferences": a lost level shows where the differences not found were.
        # "RecordProgress": each level's best result is kept and shown (docs/data.md).
        # "PinchZoom": the play scene's two views zoom and pan together (docs/data.md).
        # "LanguageVoices": a prompt plays from "voices/<code>/" in the player's language where
        # the pack has it (the sound pipeline makes every prompt in every offered language).
        "Config.plist": {"Default_Power_Details": {
            f"Power{n + 1}": amount for n, amount in enumerate(layout.POWER_AMOUNTS)},
            "PerLevelLayout": True, "RecordProgress": True, "ShowMissedDifferences": True,
            "LanguageVoices": True, "PinchZoom": True},
        # The right view mirrors the left one shifted by the gap between the views; the game
        # derives the right copies from the left positions, the right entries are for tools.
        "AllObjectPosition.plist": {f"Level{lv}": {"Left": _view(lv, 0.0, offsets),
                                                   "Right": _view(lv, layout.RIGHT_OFFSET, offsets)}
                                    for lv in levels},
        "DifferencePoint.plist": {f"Level{lv}": {
            f"DifferencePoint{i + 1}": {"PositionX": float(s.x), "PositionY": float(s.y)}
            for i, s in enumerate(layout.mains(lv))} for lv in levels},
        "AnimatedObject.plist": {f"Level{lv}": {} for lv in levels},
    }


def written_offsets(out_dir: Path):
    """The offsets of the level data already in out_dir (an empty dict without it)."""
    try:
        with open(out_dir / "AllObjectPosition.plist", "rb") as f:
            objects = plistlib.load(f)
    except (OSError, plistlib.InvalidFileException):
        return {}
    out = {}
    for lv in range(1, layout.LEVEL_COUNT + 1):
        mains = objects.get(f"Level{lv}", {}).get("Left", {}).get("MainObject", {})
        spots = layout.mains(lv)
        if len(mains) == len(spots):
            # Half points stay: a cut-out main object centres on a half point when its size is odd.
            out[lv] = [(s.x - mains[f"Object{i}"]["PositionX"], s.y - mains[f"Object{i}"]["PositionY"])
                       for i, s in enumerate(spots, start=1)]
    return out


def write(out_dir: Path, offsets):
    all_offsets = written_offsets(out_dir)
    all_offsets.update(offsets)
    for lv in range(1, layout.LEVEL_COUNT + 1):
        all_offsets.setdefault(lv, [(0, 0)] * len(layout.mains(lv)))
    for name, root in documents(all_offsets).items():
        data = plistlib.dumps(root, fmt=plistlib.FMT_XML, sort_keys=True)
        (out_dir / name).write_bytes(data)
