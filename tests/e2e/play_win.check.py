"""Level 3 won: nothing found before the taps are on, six finds, clock stopped, scene frozen."""
from e2elib import check, find_class, load, one, walk


def play(dump):
    return one(dump, "PlayArea")


def hud(dump):
    return find_class(dump, "HUDLayer")[0]


def markers(layer):
    # Directly on the play layer, or in its view nodes where the pack zooms.
    return [n for n in walk(layer) if n.get("file") == "Diffence_Round.png"]


early = load("early.json")
check(play(early)["state"]["foundCount"] == 0, "a tap before 2.2 s finds nothing")
check(not play(early)["state"]["tapSwitch"], "taps are off during the first 2.2 s")
check(all(not m["visible"] for m in markers(play(early))), "markers hidden at first")

five = load("five.json")
check(play(five)["state"]["foundCount"] == 5, "five finds, two of them in the right view")
# Five finds of +150 within a few frames: the clock is capped at 1000, then ticks on.
check(990 <= hud(five)["state"]["clock"] <= 1000, "finds top the clock up to at most 1000")

won = load("won.json")
layer = play(won)
check(layer["state"]["foundCount"] == 6, "six differences found")
check(layer["state"]["differenceCount"] == 6, "level has six differences")
check(all(m["visible"] for m in markers(layer)), "all twelve markers shown")
check(len(markers(layer)) == 12, "two markers per difference")
check(not layer["state"]["tapSwitch"], "taps off after the last find")
check(hud(won)["paused"], "clock stopped by the win")
counter = [n for n in walk(won["scene"]) if n.get("type") == "Label" and "Counter" in n.get("text", "")]
check(counter and counter[0]["text"] == "Counter : 6/6", "counter reads 6/6")
files = [e.get("file") for e in won["audio"]["events"] if e.get("op") == "playEffect"]
check("Complestion Particle.mp3" in files, "completion sound played")
check(sum(1 for f in files if f and f.startswith("Appreciation")) == 6, "one compliment per find")

done = load("completed.json")
check(play(done)["paused"], "2 s later the play scene is frozen")
# Everything of the level is frozen; a popup added on top keeps its own input.
frozen = [c for c in play(done)["children"] if c.get("class") not in ("LevelCompleted",)]
check(all(c["paused"] for c in frozen), "every child of the play layer frozen")
check(not [n for n in walk(done["scene"]) if n.get("file") == "Missed_Round.png"],
      "a won level shows no missed difference")
print("ok")
