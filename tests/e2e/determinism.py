#!/usr/bin/env python3
"""The runner's promises: the same script with the same seed gives byte-identical
dumps and screenshots, a malformed script runs nothing and exits 2, and the dump
carries every documented field."""
import json
import os
import subprocess
import sys
import tempfile

from e2elib import check

spotdiff = sys.argv[1]
SCRIPT = """# a little of everything
wait 3
tap 512 384
wait 1.5
down 300 300
move 310 310
up 310 310
key back
wait 0.5
screenshot shot.png
dump dump.json
"""


def run(folder, script_text, extra=()):
    path = os.path.join(folder, "s.script")
    with open(path, "w") as f:
        f.write(script_text)
    return subprocess.run([spotdiff, "--headless", "--script", path, "--seed", "42",
                           "--language", "en", "--writable", os.path.join(folder, "w"), *extra],
                          cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
    for d in (a, b):
        r = run(d, SCRIPT)
        if r.returncode != 0:
            print(r.stderr[-3000:])
        check(r.returncode == 0, f"runner exited {r.returncode}")
    for name in ("shot.png", "dump.json"):
        with open(os.path.join(a, name), "rb") as fa, open(os.path.join(b, name), "rb") as fb:
            check(fa.read() == fb.read(), f"{name} differs between two runs of the same script")
    with open(os.path.join(a, "dump.json")) as f:
        dump = json.load(f)
    for field in ("frame", "time", "window", "globals", "store", "audio", "host", "log", "scene"):
        check(field in dump, f"dump lacks '{field}'")
    check(dump["window"] == {"width": 1024, "height": 768}, f"window is {dump['window']}")
    for field in ("music", "effectsVolume", "effects", "events"):
        check(field in dump["audio"], f"dump's audio lacks '{field}'")
    node_fields = ("type", "class", "tag", "z", "x", "y", "anchorX", "anchorY", "scaleX", "scaleY",
                   "rotation", "width", "height", "opacity", "visible", "bbox", "actions",
                   "paused", "children", "state")
    scene = dump["scene"]
    for field in node_fields:
        check(field in scene, f"scene node lacks '{field}'")

    # A bad line anywhere stops the run before anything happens.
    with tempfile.TemporaryDirectory() as c:
        r = run(c, "wait 1\ndump early.json\ntap 1\n")
        check(r.returncode == 2, f"malformed script exited {r.returncode}, not 2")
        check(":3:" in r.stderr, f"message does not name line 3: {r.stderr!r}")
        check(not os.path.exists(os.path.join(c, "early.json")),
              "a command ran before the malformed line was refused")
    # `dump -` prints one line on standard output.
    with tempfile.TemporaryDirectory() as c:
        r = run(c, "wait 0.1\ndump -\n")
        lines = [l for l in r.stdout.splitlines() if l.startswith("{")]
        check(r.returncode == 0 and len(lines) == 1, "dump - did not print one JSON line")
        json.loads(lines[0])
print("ok")
