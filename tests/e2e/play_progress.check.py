"""A win keeps the level's result; a worse replay keeps the better one; level selection shows
the stars on the level's picture and the total, after a restart too."""
import os

from e2elib import check, find_class, load, one, out_dir, walk

FULL, EMPTY = "Progress_StarFull.png", "Progress_StarEmpty.png"


def stars_under(node):
    files = [n.get("file") for n in walk(node)]
    return files.count(FULL), files.count(EMPTY)


def card(dump, level):
    layer = one(dump, "Level_Selection")
    return [n for n in layer["children"] if n.get("file") == f"Level_{level}.png"][0]


def total(dump):
    layer = one(dump, "Level_Selection")
    labels = [n for n in layer["children"] if n.get("type") == "Label"]
    check(len(labels) == 1, "one label: the stars' total")
    return labels[0]["text"]


def labels(dump):
    return [n["text"] for n in walk(one(dump, "LevelCompleted")) if n.get("type") == "Label"]


def store(dump):
    return dump["store"]


for run, kept_before in (("", False), ("second", True)):
    folder = os.path.join(out_dir(), run)
    def get(name):
        return load(os.path.join(run, name) if run else name)

    before = get("selection_before.json")
    if kept_before:
        check(stars_under(card(before, 3)) == (3, 0), "after a restart: level 3 keeps 3 stars")
        check(total(before) == "3 / 60", f"total after a restart: {total(before)}")
    else:
        check(stars_under(card(before, 3)) == (0, 0), "no stars on a level not won yet")
        check(total(before) == "0 / 60", f"total before any win: {total(before)}")
        check(not [k for k in store(before) if k.startswith("Level")], "nothing kept yet")
    check(all(stars_under(card(before, lv)) == (0, 0) for lv in (1, 2, 4)), "others not won")

    best = get("completed_best.json")
    s = store(best)
    check(s["LevelStars3"] == 3, f"three stars kept: {s.get('LevelStars3')}")
    clock = one(best, "HUDLayer")["state"]["clock"]
    check(s["LevelBestClock3"] == clock, "the clock left at the win is kept")
    popup = one(best, "LevelCompleted")
    check(stars_under(popup) == (3, 0), "the popup shows this win's three stars")
    text = labels(best)
    check(f"Best Time: {clock // 10}.{clock % 10} s" in text, f"best time shown: {text}")
    check(("New Best!" in text) == (not kept_before),
          "a new best on the first win only (a restart's equal win is none)")

    worse = get("completed_worse.json")
    s = store(worse)
    worse_clock = one(worse, "HUDLayer")["state"]["clock"]
    check(worse_clock < clock, f"the replay left less on the clock ({worse_clock} < {clock})")
    check(s["LevelStars3"] == 3 and s["LevelBestClock3"] == clock, "the worse replay kept the better")
    check(stars_under(one(worse, "LevelCompleted")) == (1, 2), "this win's one star is shown")
    text = labels(worse)
    check("New Best!" not in text, "no new best")
    check(f"Best Time: {clock // 10}.{clock % 10} s" in text, "the best time is still the kept one")

    after = get("selection_after.json")
    check(stars_under(card(after, 3)) == (3, 0), "level selection shows the kept stars")
    check(total(after) == "3 / 60", f"total: {total(after)}")
print("ok")
