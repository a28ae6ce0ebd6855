"""A lost level shows every difference not found, one after another, in both views, with a
short sound each, before the failed popup; the popup opens over them and they stay."""
from e2elib import check, find_class, load, one, walk

MISSED = "Missed_Round.png"
# Level 7's difference points; the first two were found.
POINTS = [(109, 507), (373, 161), (373, 538), (426, 318), (320, 318), (56, 412)]


def rings(dump):
    return [n for n in walk(one(dump, "PlayArea")) if n.get("file") == MISSED]


zero = load("zero.json")
check(one(zero, "HUDLayer")["state"]["clock"] == 0, "ten wrong taps ran the clock out")
check(one(zero, "PlayArea")["state"]["foundCount"] == 2, "two found")
check(not rings(zero), "nothing shown before the clock has stopped")

counts = [len(rings(load(f"rings{i}.json"))) for i in range(1, 5)]
check(counts == [2, 4, 6, 8], f"one missed difference after another, both views: {counts}")
last = load("rings4.json")
where = sorted((round(r["x"]), round(r["y"])) for r in rings(last))
expected = sorted([p for p in POINTS[2:]] + [(x + 540, y) for x, y in POINTS[2:]])
check(where == expected, f"the rings sit on the four missed differences in both views: {where}")
sounds = [e for e in last["audio"]["events"] if e["op"] == "playEffect"
          and e.get("file") == "sparkleshort.mp3"]
check(len(sounds) == 4, f"a short sound with each ({len(sounds)})")
check(not find_class(last, "LevelFailed"), "no popup while they are shown")

waiting = load("waiting.json")
check(not find_class(waiting, "LevelFailed"), "the last one is seen for a moment")
failed = load("failed.json")
popup = one(failed, "LevelFailed")
check(one(failed, "PlayArea")["paused"], "then the failed step freezes the scene")
behind = rings(failed)
check(len(behind) == 8 and all(r["visible"] for r in behind), "the rings stay behind the popup")
check(all(r["z"] < popup["z"] for r in behind), "under the popup")
print("ok")
