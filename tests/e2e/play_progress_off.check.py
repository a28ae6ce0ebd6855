"""Without "RecordProgress" a win stores nothing and no screen shows stars."""
from e2elib import check, load, one, walk

KEPT_PICTURES = {"Progress_StarFull.png", "Progress_StarEmpty.png", "Progress_BestPill.png",
                 "Progress_NewBest.png"}

for name in ("completed.json", "selection.json"):
    dump = load(name)
    check(not [k for k in dump["store"] if k.startswith("LevelStars") or
               k.startswith("LevelBestClock")], f"{name}: nothing kept")
    check(not [n for n in walk(dump["scene"]) if n.get("file") in KEPT_PICTURES],
          f"{name}: no stars or pills")
check(one(load("completed.json"), "LevelCompleted"), "the level was won")
check(one(load("selection.json"), "Level_Selection"), "level selection reached")
print("ok")
