"""Each screen is reached in turn, and every change runs through the round-fade."""
import os
import e2elib as e

MASK_TAG = 0xFADEFADE - (1 << 32)  # node tags are 32-bit ints


def screen_of(name):
    d = e.load(name)
    layers = [c for c in d["scene"].get("children", []) if c.get("class")]
    e.check(d["scene"]["type"] == "Scene", f"{name}: a {d['scene']['type']} runs, not a scene")
    e.check(bool(layers), f"{name}: no screen layer")
    return d, layers[0]


def fade_of(name, outgoing, incoming):
    d = e.load(name)
    t = d["scene"]
    e.check(t["type"] == "RoundFadeTransition", f"{name}: {t['type']} instead of the round-fade")
    masks = [c for c in t["children"] if c["tag"] == MASK_TAG]
    e.check(len(masks) == 1 and masks[0]["file"] == "RoundFade_Mask.png", f"{name}: mask {masks}")
    e.check(masks[0]["z"] == 2, f"{name}: mask at z {masks[0]['z']}")
    for key, cls in (("outgoing", outgoing), ("incoming", incoming)):
        layers = [c.get("class") for c in t[key]["children"]]
        e.check(cls in layers, f"{name}: {key} holds {layers}, not {cls}")
    return d, t


d, title = screen_of("01_title.json")
e.check(title["class"] == "Main_Screen", "01: not the title screen")
e.check(d["globals"]["isMainScreen"] is True, "01: isMainScreen off")

d, t = fade_of("01to02_fade.json", "Main_Screen", "Level_Selection")
# 0.4 s into the 1.5 s fade: the outgoing title is still what shows through the hole.
e.check(t["incoming"]["visible"] is False and t["outgoing"]["visible"] is True, "01to02: swapped early")
e.check(d["globals"]["isMainScreen"] is False, "01to02: isMainScreen still on")

d, levels = screen_of("02_levels.json")
e.check(levels["class"] == "Level_Selection", "02: not level selection")
e.check(levels["state"] == {"tapSwitch": True, "keySwitch": True, "currentPage": 0}, f"02: {levels['state']}")
e.check(d["audio"]["music"]["file"] == "level  screen.mp3", "02: level music not playing")

fade_of("02to03_fade.json", "Level_Selection", "PlayArea")
d, play = screen_of("03_play.json")
e.check(play["class"] == "PlayArea", "03: not the play scene")
e.check(d["globals"]["whichLevel"] == 1, f"03: whichLevel {d['globals']['whichLevel']}")

fade_of("03to04_fade.json", "PlayArea", "Level_Selection")
d, levels = screen_of("04_levels.json")
e.check(levels["class"] == "Level_Selection", "04: not level selection")
e.check(levels["state"]["currentPage"] == 0, "04: not the first page")

fade_of("04to05_fade.json", "Level_Selection", "Main_Screen")
d, title = screen_of("05_title.json")
e.check(title["class"] == "Main_Screen", "05: not the title screen")
e.check(d["globals"]["isMainScreen"] is True, "05: isMainScreen off")
# Nothing of the transitions is left behind.
e.check(all(n.get("tag") != MASK_TAG for n in e.walk(d["scene"])), "05: a mask is left")

for png in ("01_title.png", "01to02_fade.png", "02_levels.png", "02to03_fade.png",
            "03_play.png", "04_levels.png", "04to05_fade.png", "05_title.png"):
    e.check(os.path.getsize(os.path.join(e.out_dir(), png)) > 10000, f"{png} missing or empty")
