"""Every frame of a round-fade under a host view scale shows both scenes at that scale."""
import glob
import os
import e2elib as e

SCALE = 0.9


def near(value):
    return abs(value - SCALE) < 1e-4


title = e.load("00_title.json")["scene"]
e.check(title["type"] == "Scene" and near(title["scaleY"]), f"title at {title['scaleY']}")

names = sorted(os.path.basename(p) for p in glob.glob(os.path.join(e.out_dir(), "fade_*.json")))
fades, halves, after = 0, set(), 0
for name in names:
    scene = e.load(name)["scene"]
    if scene["type"] == "RoundFadeTransition":
        fades += 1
        for key in ("outgoing", "incoming"):
            e.check(near(scene[key]["scaleY"]), f"{name}: {key} at {scene[key]['scaleY']}")
        halves.add("second" if scene["incoming"]["visible"] else "first")
    elif fades:
        after += 1
        e.check(near(scene["scaleY"]), f"{name}: level selection at {scene['scaleY']} after the fade")
        layers = [c.get("class") for c in scene["children"]]
        e.check("Level_Selection" in layers, f"{name}: {layers} after the fade")
# 1.5 s of fade at 60 frames a second, seen from both sides, and some frames after it.
e.check(fades >= 85, f"only {fades} frames of the fade were dumped")
e.check(halves == {"first", "second"}, f"only the {halves} half of the fade was dumped")
e.check(after > 0, "no frame after the fade was dumped")
print(f"fade_view_scale: {fades} frames of the fade, {after} after it, all at {SCALE}")
