#!/usr/bin/env python3
"""Window mode under every renderer and video driver, several runs each: level 3 won by its
six differences, then a dump. Each run must end with status 0 (no signal) and a dump of the
won level. A crash that shows in some runs only (SDL's software geometry read outside its
pictures in 3 of 5 runs) cannot pass by luck in five. Runs under X (xvfb-run, started once)
and with SDL's dummy driver, where there is no X server at all.

usage: window_renderers.py SPOTDIFF [--inner]"""
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

RUNS = 5
SCRIPT = """wait 2.3
tap 162 601
tap 966 255
tap 267 538
tap 109 318
tap 807 287
tap 373 475
wait 0.3
dump end.json
quit
"""
UNDER_X = ["surface", "sdl", "software", "gles"]
# SDL's dummy driver has no GL: "sdl" falls back to SDL's software renderer there.
DUMMY = ["surface", "sdl", "software"]


def play(spotdiff, renderer, env, tmp, n):
    folder = os.path.join(tmp, f"{renderer}-{env.get('SDL_VIDEODRIVER', 'x11')}-{n}")
    os.makedirs(folder)
    script = os.path.join(folder, "win.script")
    with open(script, "w") as f:
        f.write(SCRIPT)
    cmd = [spotdiff, "--script", script, "--level", "3", "--seed", "11", "--language", "en",
           "--writable", os.path.join(folder, "w"), "--renderer", renderer]
    res = subprocess.run(cmd, cwd=folder, env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True, timeout=120)
    where = f"{renderer} ({env.get('SDL_VIDEODRIVER', 'X')}) run {n + 1}"
    if res.returncode != 0:
        return f"{where}: exit status {res.returncode}\n{res.stderr[-1500:]}"
    try:
        with open(os.path.join(folder, "end.json")) as f:
            dump = json.load(f)
    except (OSError, ValueError) as e:
        return f"{where}: no dump ({e})"
    text = json.dumps(dump)
    if '"foundCount": 6' not in text:
        return f"{where}: the level was not won"
    return None


def run_all(spotdiff, renderers, env):
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        # Two at a time: a 2-core machine stays usable, and the runs still take turns with
        # the X server as a player's would not, which is when timing faults show.
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            jobs = [pool.submit(play, spotdiff, r, env, tmp, n)
                    for r in renderers for n in range(RUNS)]
            failures = [j.result() for j in jobs if j.result()]
    return failures


def main():
    args = sys.argv[1:]
    spotdiff = os.path.abspath(args[0])
    base = dict(os.environ, SDL_AUDIODRIVER="dummy")
    base.pop("SDL_RENDER_DRIVER", None)
    if "--inner" in args:  # under xvfb-run
        failures = run_all(spotdiff, UNDER_X, base)
    else:
        failures = run_all(spotdiff, DUMMY, dict(base, SDL_VIDEODRIVER="dummy"))
        if shutil.which("xvfb-run"):
            res = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24",
                                  sys.executable, os.path.abspath(__file__), spotdiff,
                                  "--inner"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                 text=True, timeout=600)
            if res.returncode != 0:
                failures.append("under X:\n" + res.stdout[-4000:])
        else:
            print("no xvfb-run: the X runs are left out")
    for f in failures:
        print("FAIL:", f)
    if failures:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
