"""Wrong taps: -100 ticks each, a red mark that fades and leaves, a rebuke each time."""
from e2elib import check, find_class, load, walk


def clock(dump):
    return find_class(dump, "HUDLayer")[0]["state"]["clock"]


def ticks(dump):
    """Clock ticks run so far: one per 0.1 s of game time."""
    return int(dump["time"] * 10 + 1e-6)


def marks(dump):
    # Directly on the play layer, or in its view nodes where the pack zooms.
    return [n for n in walk(find_class(dump, "PlayArea")[0]) if n.get("file") == "Wrong_Tap.png"]


two = load("two.json")
check(clock(two) == 1000 - ticks(two) - 200, f"two wrong taps cost 200 ticks (clock {clock(two)})")
check(len(marks(two)) == 2, "two red marks on screen")

ignored = load("ignored.json")
check(clock(ignored) == 1000 - ticks(ignored) - 200, "panel and time-bar taps cost nothing")

three = load("three.json")
check(clock(three) == 1000 - ticks(three) - 300, "a third wrong tap costs another 100")
check(len(marks(three)) == 0, "faded marks leave the play layer")
events = [e for e in three["audio"]["events"] if e.get("op") == "playEffect"]
rebukes = [e for e in events if e.get("file", "").startswith("WrongVocal")]
buzz = [e for e in events if e.get("file") == "wrong tap.mp3"]
check(len(rebukes) == 3 and len(buzz) == 3, "a rebuke and a buzz per wrong tap")
check(find_class(three, "PlayArea")[0]["state"]["foundCount"] == 0, "nothing found")
print("ok")
