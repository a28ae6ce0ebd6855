"""Without "PinchZoom" the play scene has no view nodes, no zoom, and ignores the zoom input."""
from e2elib import check, load, one, walk

for name in ("before.json", "after.json"):
    dump = load(name)
    play = one(dump, "PlayArea")
    check(not [n for n in walk(play) if n["type"] == "ClipNode"], f"{name}: no view nodes")
    check("zoom" not in play["state"], f"{name}: no zoom state")
after = one(load("after.json"), "PlayArea")
check(after["state"]["keySwitch"], "the zoom keys did not leave the level")
pictures = [n for n in after["children"] if n.get("file") == "PlayArea17_BG.png"]
check(len(pictures) == 2 and all(p["scaleX"] == 1 and p["scaleY"] == 1 for p in pictures),
      "both pictures as they were")
print("ok")
