#!/usr/bin/env python3
"""Plays one end-to-end script with the headless runner and checks the result.

The script runs with its output folder as the working directory, so its
`dump` and `screenshot` lines write there; the writable folder is `writable/`
inside it, made fresh for every run. Options for the runner can be given in the
script's first lines as `#! --language fr --seed 7`. A script may also carry
`#! run-twice`: it is then played a second time with the same writable folder
(a restart) into `second/`. `#! pack-without KEY...` plays it with a copy of the
pack (a folder of links to its files, in `pack/`) whose "Config.plist" lacks the
bool switches named, so a script can play the game as a pack without them does.
When NAME.check.py exists beside the script, it is run with the output folder as
its argument and must exit 0.
"""
import argparse
import os
import plistlib
import shutil
import subprocess
import sys


def options_of(script_path):
    opts, twice, without = [], False, []
    with open(script_path, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#!"):
                continue
            words = line[2:].split()
            if words == ["run-twice"]:
                twice = True
            elif words[:1] == ["pack-without"]:
                without += words[1:]
            else:
                opts += words
    return opts, twice, without


def pack_without(resources, keys, folder):
    """A copy of the pack in folder, every file a link to the real one except "Config.plist",
    which is written again without keys."""
    os.makedirs(folder)
    for name in os.listdir(resources):
        if name != "Config.plist":
            os.symlink(os.path.join(resources, name), os.path.join(folder, name))
    with open(os.path.join(resources, "Config.plist"), "rb") as f:
        config = plistlib.load(f)
    for key in keys:
        config.pop(key, None)
    with open(os.path.join(folder, "Config.plist"), "wb") as f:
        plistlib.dump(config, f)
    return folder


def play(spotdiff, script, out, writable, opts):
    os.makedirs(out, exist_ok=True)
    cmd = [spotdiff, "--headless", "--script", script, "--writable", writable] + opts
    res = subprocess.run(cmd, cwd=out, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    with open(os.path.join(out, "stdout.txt"), "w") as f:
        f.write(res.stdout)
    with open(os.path.join(out, "stderr.txt"), "w") as f:
        f.write(res.stderr)
    if res.returncode != 0:
        sys.stderr.write(res.stderr[-4000:])
        print(f"FAIL: {' '.join(cmd)} exited {res.returncode}")
        sys.exit(1)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--spotdiff", required=True)
    ap.add_argument("--script", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    script = os.path.abspath(a.script)
    out = os.path.abspath(a.out)
    shutil.rmtree(out, ignore_errors=True)
    writable = os.path.join(out, "writable")
    os.makedirs(writable)
    opts, twice, without = options_of(script)
    if without:
        resources = os.path.join(os.path.dirname(os.path.abspath(a.spotdiff)), "Resources")
        opts += ["--resources", pack_without(os.path.realpath(resources), without,
                                             os.path.join(out, "pack"))]
    play(a.spotdiff, script, out, writable, opts)
    if twice:
        play(a.spotdiff, script, os.path.join(out, "second"), writable, opts)
    checker = script[: -len(".script")] + ".check.py"
    if os.path.exists(checker):
        res = subprocess.run([sys.executable, checker, out])
        if res.returncode != 0:
            print(f"FAIL: {os.path.basename(checker)}")
            sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
