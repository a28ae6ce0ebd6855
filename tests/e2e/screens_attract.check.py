"""scripts/attract.script (linked here) still wins its level and leaves its screenshots."""
import os
import e2elib as e

for png in ("title.png", "transition.png", "levels.png", "play.png", "found.png", "completed.png"):
    path = os.path.join(e.out_dir(), "out", png)
    e.check(os.path.exists(path) and os.path.getsize(path) > 10000, f"out/{png} missing or empty")

d = e.load(os.path.join("out", "completed.json"))
play = e.find_class(d, "PlayArea")
e.check(len(play) == 1, "the run did not end in the play scene")
e.check(play[0]["state"]["foundCount"] == 6, f"found {play[0]['state']['foundCount']} of 6")
e.check(d["globals"]["whichLevel"] == 2, f"played level {d['globals']['whichLevel']}")
e.check(len(e.find_class(d, "LevelCompleted")) == 1, "no level completed popup")
