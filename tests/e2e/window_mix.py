#!/usr/bin/env python3
"""The mixed sound of a whole level never reaches full scale. Window mode plays level 3 (a
wrong tap, finds with their prompts and sparkles, two powers, the win and its jingle over the
music) with SDL's disk audio driver, which writes the device's 16-bit stereo to a file; no
sample of it may be at full scale. Skips (exit 77) where the driver or a display is missing.

usage: window_mix.py SPOTDIFF [COPY_OF_THE_RAW_FILE]"""
import array
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
# Taps on level 3 with seed 5: a wrong tap, a find, Reveal One, two finds, the Magnet, and the
# last three finds close together, so that prompts, sparkles and the completion sound overlap.
SCRIPT = """wait 2.5
tap 600 650
wait 0.2
tap 700 300
wait 0.6
tap 118 548
wait 0.8
tap 262 40
wait 1.6
tap 776 196
wait 0.2
tap 372 574
wait 0.8
tap 429 44
wait 1.6
tap 96 350
tap 924 366
wait 0.4
tap 246 452
wait 5
dump end.json
quit
"""


def main():
    spotdiff = os.path.abspath(sys.argv[1])
    display = []
    if not os.environ.get("DISPLAY"):
        if not shutil.which("xvfb-run"):
            print("SKIP: no display and no xvfb-run")
            sys.exit(SKIP)
        display = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"]
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "level.script")
        raw = os.path.join(tmp, "mix.raw")
        with open(script, "w") as f:
            f.write(SCRIPT)
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
        cmd = display + [spotdiff, "--script", script, "--level", "3", "--seed", "5",
                         "--language", "en", "--writable", os.path.join(tmp, "w")]
        res = subprocess.run(cmd, cwd=tmp, env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, timeout=150)
        if res.returncode != 0:
            print(res.stderr[-3000:])
            print("FAIL: window mode exited", res.returncode)
            sys.exit(1)
        if "no audio device" in res.stderr or not os.path.exists(raw):
            print("SKIP: SDL has no disk audio driver here")
            sys.exit(SKIP)
        samples = array.array("h")
        with open(raw, "rb") as f:
            samples.frombytes(f.read())
        if sys.byteorder != "little":
            samples.byteswap()
        seconds = len(samples) / 2 / 44100
        if seconds < 5:  # the window may run faster than real time; the device does not
            print(f"FAIL: only {seconds:.1f} s of sound were mixed")
            sys.exit(1)
        if not any(samples):
            print("FAIL: the mix is silent")
            sys.exit(1)
        full = sum(1 for s in samples if s >= 32767 or s <= -32767)
        peak = max(max(samples), -min(samples))
        if len(sys.argv) > 2:
            shutil.copy(raw, sys.argv[2])
        print(f"{seconds:.1f} s mixed, peak {peak}, {full} samples at full scale")
        for line in res.stderr.splitlines():
            if "limiter" in line:
                print(line)
        if full:
            print("FAIL: the mix reaches full scale")
            sys.exit(1)
    print("ok")


main()
