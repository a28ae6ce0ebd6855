#!/usr/bin/env python3
"""Every label fits the picture it sits on, in all eleven languages, on every screen.

For each language the runner visits the title screen, the open settings panel, the language
popup and level selection, then plays all twenty levels (each won with Skip Level, through the
completed popup's next button, which shows the kept result), pauses the last one, lets it run
out of time and goes back to level selection, where every level shows its stars. In every dump
each label that is seen must lie, within 2 points, inside the part of the picture under it
where text belongs: the picture in the label's own layer that holds the label's centre (the
smallest, when several do), narrowed by FACES for pictures whose art leaves room for text in
one part only.

Usage: label_fit.py SPOTDIFF [OUT]   (OUT keeps the dumps; a temporary folder otherwise)
"""
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

LANGUAGES = ["zh", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi", "en"]
TOLERANCE = 2.0

# Where text goes inside a picture, as fractions of it (left, top, right, bottom; y down),
# from the drawings in assets/ui. A power button is a pill with the icon's disc at its left
# end (disc centre 30, 40, radius 26 and a 5-point rim; pill 16..158 x 10..72 of 160 x 80).
# A popup board carries its title on a banner 26 points in from either side, from 50 above to
# 46 below the title's centre at H / 1.45 above the bottom.
POWER_FACE = (61 / 160, 10 / 80, 158 / 160, 72 / 80)


def _banner(h):
    centre = h - h / 1.45  # from the top
    return (26 / 620, (centre - 50) / h, 594 / 620, (centre + 46) / h)


FACES = {"Power_Circle_Big.png": POWER_FACE,
         "LevelComplete_Popup.png": _banner(470),
         "LevelComplete_popup_levelpause.png": _banner(540)}
for _p in range(1, 7):  # each icon is a transparent picture as big as its button
    FACES[f"Power_{_p}.png"] = POWER_FACE

# Pause and completed popups add themselves squeezed to 0.82 about their left edge and moved
# 100 points right; a popup point x is tapped at 0.82 x + 100.
FRONT = """
wait 3
dump title.json
# the settings button: (-30, 670) of the title layer, which is squeezed to 0.8 about x 512
tap 78 670
wait 1.2
dump settings.json
tap 78 670
wait 1.2
tap 678 176
wait 1
dump language.json
wait 0.6
key back
wait 0.2
tap 496 168
wait 4
dump levels.json
"""


def play_script():
    lines = []
    for level in range(1, 21):
        lines += ["wait 2.4", f"dump play_{level:02}.json", "tap 930 40", "wait 2.5",
                  f"dump completed_{level:02}.json"]
        if level < 20:
            lines += ["tap 520 400", "wait 0.1"]
    # Replay level 20, pause it, resume, and let the clock run out.
    lines += ["tap 387 330", "wait 2.4", "tap 950 725", "wait 0.5", "dump pause.json",
              "tap 520 250", "wait 103", "dump failed.json",
              # Level selection with every level won: each card's stars and the total (kept
              # results), through the failed popup's level-menu button.
              "wait 0.5", "tap 602 350", "wait 2.5", "dump levels_won.json"]
    return "\n".join(lines) + "\n"


def run(spotdiff, folder, name, text, options):
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".script")
    with open(path, "w") as f:
        f.write(text)
    res = subprocess.run([spotdiff, "--headless", "--script", path, "--writable",
                          os.path.join(folder, "writable-" + name)] + options,
                         cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if res.returncode != 0:
        return [f"{folder}: {name} exited {res.returncode}: {res.stderr[-2000:]}"]
    return []


def seen_nodes(node, visible=True, layer=None):
    """(node, its nearest game layer) for every node that is drawn; None layer at the top."""
    if node is None:
        return
    visible = visible and node.get("visible", True) and node.get("opacity", 255) > 0
    if node.get("class"):
        layer = id(node)
    if visible:
        yield node, layer
    for key in ("outgoing", "incoming"):
        yield from seen_nodes(node.get(key), visible, layer)
    for child in node.get("children", []):
        yield from seen_nodes(child, visible, layer)


def area(box):
    return box[2] * box[3]


def contains(box, x, y):
    return box[0] <= x <= box[0] + box[2] and box[1] <= y <= box[1] + box[3]


def face_of(picture):
    """The text's room in window points (x0, y0, x1, y1; y up)."""
    x, y, w, h = picture["bbox"]
    left, top, right, bottom = FACES.get(os.path.basename(picture["file"]), (0, 0, 1, 1))
    return (x + left * w, y + (1 - bottom) * h, x + right * w, y + (1 - top) * h)


def misfits(dump):
    nodes = list(seen_nodes(dump["scene"]))
    pictures = [(n, layer) for n, layer in nodes if n.get("file") and area(n["bbox"]) > 0]
    out = []
    for label, layer in nodes:
        if label["type"] != "Label" or area(label["bbox"]) <= 0:
            continue
        x, y, w, h = label["bbox"]
        cx, cy = x + w / 2, y + h / 2
        under = [p for p, pl in pictures if pl == layer and contains(p["bbox"], cx, cy)]
        if not under:
            out.append(f"{label['text']!r} at {label['bbox']} sits on no picture")
            continue
        picture = min(under, key=lambda p: area(p["bbox"]))
        fx0, fy0, fx1, fy1 = face_of(picture)
        over = max(fx0 - x, fy0 - y, x + w - fx1, y + h - fy1)
        if over > TOLERANCE:
            out.append(f"{label['text']!r} (size {label['fontSize']:g}) box x {x:.1f}..{x + w:.1f}"
                       f" y {y:.1f}..{y + h:.1f} leaves {picture['file']} room x {fx0:.1f}.."
                       f"{fx1:.1f} y {fy0:.1f}..{fy1:.1f} by {over:.1f} pt")
    return out


def check_language(spotdiff, out, lang):
    folder = os.path.join(out, lang)
    errors = run(spotdiff, folder, "front", FRONT, ["--language", lang])
    errors += run(spotdiff, folder, "play", play_script(), ["--language", lang, "--level", "1"])
    if errors:
        return errors, 0
    labels = 0
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            dump = json.load(f)
        labels += sum(1 for n, _ in seen_nodes(dump["scene"]) if n["type"] == "Label")
        errors += [f"{lang} {name}: {m}" for m in misfits(dump)]
    return errors, labels


def main():
    spotdiff = os.path.abspath(sys.argv[1])
    keep = sys.argv[2] if len(sys.argv) > 2 else None
    with tempfile.TemporaryDirectory() as tmp:
        out = keep or tmp
        with ThreadPoolExecutor(max_workers=4) as pool:
            results = list(pool.map(lambda lang: check_language(spotdiff, out, lang), LANGUAGES))
    errors = [e for errs, _ in results for e in errs]
    for (_, labels), lang in zip(results, LANGUAGES):
        print(f"{lang}: {labels} labels seen")
    for e in errors:
        print("FAIL:", e)
    if errors:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
