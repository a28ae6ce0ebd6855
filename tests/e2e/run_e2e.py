#!/usr/bin/env python3
"""Plays one end-to-end script with the headless runner and checks the result.

The script runs with its output folder as the working directory, so its
`dump` and `screenshot` lines write there; the writable folder is `writable/`
inside it, made fresh for every run. Options for the runner can be given in the
script's first lines as `#! --language fr --seed 7`. A script may also carry
`#! run-twice`: it is then played a second time with the same writable folder
(a restart) into `second/`. When NAME.check.py exists beside the script, it is
run with the output folder as its argument and must exit 0.
"""
import argparse
import os
import shutil
import subprocess
import sys


def options_of(script_path):
    opts, twice = [], False
    with open(script_path, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#!"):
                continue
            words = line[2:].split()
            if words == ["run-twice"]:
                twice = True
            else:
                opts += words
    return opts, twice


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
    opts, twice = options_of(script)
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
