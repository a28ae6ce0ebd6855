#!/usr/bin/env python3
"""Window mode under Xvfb: the program opens its window, a script takes a
screenshot read back from that window into a folder that is not there yet (made
as headless mode makes it), and the program quits cleanly.

window_smoke.py SPOTDIFF [COPY.png] [--renderer NAME]"""
import os
import subprocess
import sys
import tempfile

args = sys.argv[1:]
renderer = []
if "--renderer" in args:
    at = args.index("--renderer")
    renderer = args[at:at + 2]
    del args[at:at + 2]
spotdiff = args[0]
with tempfile.TemporaryDirectory() as tmp:
    script = os.path.join(tmp, "smoke.script")
    shot = os.path.join(tmp, "out", "window.png")
    with open(script, "w") as f:
        f.write("wait 3\nscreenshot out/window.png\nquit\n")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", spotdiff, "--script", script,
           "--writable", os.path.join(tmp, "w")] + renderer
    res = subprocess.run(cmd, env=env, cwd=tmp, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                         timeout=120)
    if res.returncode != 0:
        print(res.stderr[-3000:])
        print("FAIL: window mode exited", res.returncode)
        sys.exit(1)
    if not os.path.exists(shot) or os.path.getsize(shot) < 1000:
        print("FAIL: no screenshot from the window")
        sys.exit(1)
    if len(args) > 1:
        import shutil
        shutil.copy(shot, args[1])
print("ok")
