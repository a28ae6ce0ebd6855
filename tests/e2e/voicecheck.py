"""What the two language sessions must have heard: every spoken prompt from the language's
folder, and the language's recordings of them present in the pack."""
import os

from e2elib import check, load, one

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SPOKEN = ("HOW MANY", "LET'S FIND", "LETS FINDOUT", "Appreciation", "WrongVocal", "LEVEL ")


def check_voices(code, rebukes):
    won = load("won.json")
    check(one(won, "PlayArea")["state"]["foundCount"] == 6, "level 3 won")
    files = [e["file"] for e in won["audio"]["events"] if e.get("op") == "playEffect"]
    spoken = [f for f in files if os.path.basename(f).startswith(SPOKEN)]
    folder = f"voices/{code}/"
    check(all(f.startswith(folder) for f in spoken), f"every prompt from {folder}: {spoken}")
    names = [f[len(folder):] for f in spoken]
    check(any(n.startswith(("HOW MANY", "LET")) for n in names), "the level's prompt")
    check(sum(n.startswith("Appreciation") for n in names) == 6, "a compliment per find")
    check(sum(n.startswith("WrongVocal") for n in names) == rebukes, "a rebuke per wrong tap")
    check(names[-1] == "LEVEL COMPLETED.mp3", "the completed jingle last")
    check(all(os.path.isfile(os.path.join(REPO, "Resources", f)) for f in spoken),
          "the pack has each of them")
    print("ok")
