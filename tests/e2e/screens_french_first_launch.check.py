"""The French device's first launch shows the French title and stores no language."""
import e2elib as e

for name in ("dropping.json", "title_fr.json"):
    d = e.load(name)
    e.check(d["globals"]["LanguageID"] == 19, f"{name}: LanguageID {d['globals']['LanguageID']}")
    e.check("IsLocalAppLanguage" not in d["store"], f"{name}: a language was stored on a first launch")
    screens = e.find_class(d, "Main_Screen")
    e.check(len(screens) == 1, f"{name}: {len(screens)} title screens")
    files = [n.get("file") for n in e.walk(screens[0])]
    e.check("Start_French.png" in files, f"{name}: no French title")
    e.check("Start_title.png" not in files, f"{name}: the English title is shown too")

# The logo waits 1.5 s before it drops; at 3 s it rests at (502, 574) in the title layer.
def title(d):
    return next(n for n in e.walk(d["scene"]) if n.get("file") == "Start_French.png")

e.check(title(e.load("dropping.json"))["y"] == 1500, "the French title moved before 1.5 s")
rest = title(e.load("title_fr.json"))
e.check((rest["x"], rest["y"]) == (502, 574), f"French title at {rest['x']}, {rest['y']}")
d = e.load("title_fr.json")
e.check(d["audio"]["music"]["file"] == "Main Screen.mp3", "title music not playing")
state = e.find_class(d, "Main_Screen")[0]["state"]
e.check(state == {"tapSwitch": True, "keySwitch": True, "panelOpen": 0}, f"state {state}")
