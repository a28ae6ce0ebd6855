#!/usr/bin/env python3
"""The writable folder as someone else left it: the game starts, plays a level,
saves its settings and shares a picture, and nothing outside the folder changes.

Each case plants one thing where the key-value store ("UserDefault.xml") or the
shared picture ("Image_Save.png") goes: a pipe, a link to /dev/zero, a folder, a
link at the old fixed temporary name pointing at a file outside the folder, a
folder at that name; or the writable folder itself is a plain file. The session
(level 3, pause, share, quit) must exit 0 with no sanitizer report, every file
outside the folder must keep its bytes (compared by hash), and the log must say
what was wrong once: each case expects a fixed number of lines naming the
folder, and no line twice.

The runner's own bad cases run here too, as a person would meet them: waits and
frame counts past a simulated day (or past what a number holds) exit 2 before
anything runs, and a screenshot onto a pipe, a folder or a device node exits 1
and leaves it as it was; none with a sanitizer report.

usage: writable_folder.py SPOTDIFF --resources DIR
"""
import argparse
import hashlib
import json
import os
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import playflow  # noqa: E402

STORE = "UserDefault.xml"
PICTURE = "Image_Save.png"
SCRIPT = """wait 2.3
tap 950 725
wait 0.4
tap 346 380
wait 0.2
dump {dump}
quit
"""


def plant_pipe(folder, name, outside):
    os.mkfifo(os.path.join(folder, name))


def plant_zero(folder, name, outside):
    os.symlink("/dev/zero", os.path.join(folder, name))


def plant_folder(folder, name, outside):
    os.makedirs(os.path.join(folder, name, "inside"))


def plant_temp_link(folder, name, outside):
    os.symlink(outside, os.path.join(folder, name + ".tmp"))


def plant_temp_folder(folder, name, outside):
    os.makedirs(os.path.join(folder, name + ".tmp", "inside"))


# (case, plant, file it is planted for, lines of the log naming the folder, whether the
# picture is saved and shared; a picture that cannot be saved is not handed over).
CASES = [
    ("store is a pipe", plant_pipe, STORE, 1, True),
    ("store links to /dev/zero", plant_zero, STORE, 1, True),
    ("store is a folder", plant_folder, STORE, 1, True),
    ("link at the store's temporary name", plant_temp_link, STORE, 1, True),
    ("folder at the store's temporary name", plant_temp_folder, STORE, 1, True),
    ("picture is a pipe", plant_pipe, PICTURE, 1, False),
    ("picture links to /dev/zero", plant_zero, PICTURE, 0, True),  # the link is replaced
    ("picture is a folder", plant_folder, PICTURE, 1, False),
    ("link at the picture's temporary name", plant_temp_link, PICTURE, 0, True),
    ("folder at the picture's temporary name", plant_temp_folder, PICTURE, 0, True),
    # The folder cannot be made, the store cannot be saved, the picture cannot be written.
    ("the writable folder is a file", None, None, 3, False),
]


def hashes(root):
    out = {}
    for base, _, files in os.walk(root):
        for f in files:
            path = os.path.join(base, f)
            with open(path, "rb") as fh:
                out[path] = hashlib.sha256(fh.read()).hexdigest()
    return out


def run_case(spotdiff, resources, work, case):
    name, plant, target, expected, shares = case
    os.makedirs(work)
    outside = os.path.join(work, "outside")
    os.makedirs(outside)
    theirs = os.path.join(outside, "theirs.txt")
    with open(theirs, "w") as fh:
        fh.write("someone else's file\n")
    writable = os.path.join(work, "writable")
    if plant is None:
        with open(writable, "w") as fh:
            fh.write("a plain file where the folder goes\n")
    else:
        os.makedirs(writable)
        plant(writable, target, theirs)
    before = hashes(outside)
    dump = os.path.join(work, "state.json")
    script = os.path.join(work, "session.script")
    with open(script, "w") as fh:
        fh.write(SCRIPT.format(dump=dump))
    proc = subprocess.run([spotdiff, "--headless", "--resources", resources, "--writable", writable,
                           "--language", "en", "--level", "3", "--script", script],
                          capture_output=True, text=True, errors="replace", timeout=120)
    problems = []
    if proc.returncode != 0:
        problems.append("exit status %d" % proc.returncode)
    if any(mark in proc.stderr for mark in playflow.SANITIZER_MARKS):
        problems.append("a sanitizer report")
    if hashes(outside) != before:
        problems.append("a file outside the folder changed")
    if not stat.S_ISCHR(os.stat("/dev/zero").st_mode):
        problems.append("/dev/zero is no longer a device")
    if os.path.exists(dump):
        with open(dump) as fh:
            state = json.load(fh)
        # The desktop stand-in of the share sheet names the picture it is handed.
        named = [line for line in state["log"]
                 if writable in line and not line.startswith("Share sheet")]
        if len(named) != expected:
            problems.append("%d log lines name the folder, not %d: %s" % (len(named), expected, named))
        if len(set(named)) != len(named):
            problems.append("a line said twice")
        shared = any(line.startswith("Share sheet") for line in state["log"])
        if shared != shares:
            problems.append("the picture was %shanded over" % ("" if shared else "not "))
        picture = os.path.join(writable, PICTURE)
        if shares and not stat.S_ISREG(os.lstat(picture).st_mode):
            problems.append("the picture is not a regular file")
        store = os.path.join(writable, STORE)
        if plant is not None and not stat.S_ISREG(os.lstat(store).st_mode):
            problems.append("the store is not a regular file")
    else:
        problems.append("no dump: %s" % proc.stderr[-400:])
    return name, problems


def runner_cases(spotdiff, resources, work):
    os.makedirs(work)
    os.mkfifo(os.path.join(work, "pipe"))
    os.makedirs(os.path.join(work, "folder"))
    nodes = ["pipe", "folder"]
    try:  # the numbers of /dev/null; only root may make one, which is when it matters most
        os.mknod(os.path.join(work, "null"), 0o666 | stat.S_IFCHR, os.makedev(1, 3))
        nodes.append("null")
    except PermissionError:
        pass
    cases = [("wait " + n, "wait %s\n" % n, 2) for n in ("1e300", "86401", "inf")]
    cases += [("frames " + n, "frames %s\n" % n, 2) for n in ("5184001", "99999999999999999999")]
    cases += [("screenshot onto a " + n, "screenshot %s\n" % os.path.join(work, n), 1)
              for n in nodes]
    results = []
    for name, text, status in cases:
        kinds = {n: stat.S_IFMT(os.lstat(os.path.join(work, n)).st_mode) for n in nodes}
        proc = subprocess.run([spotdiff, "--headless", "--resources", resources, "--writable",
                               os.path.join(work, "writable"), "--script", "-"], input=text,
                              capture_output=True, text=True, errors="replace", timeout=120)
        problems = []
        if proc.returncode != status:
            problems.append("exit status %d, not %d" % (proc.returncode, status))
        if any(mark in proc.stderr for mark in playflow.SANITIZER_MARKS):
            problems.append("a sanitizer report")
        said = [line for line in proc.stderr.splitlines() if line.startswith("spotdiff:")]
        if len(said) != 1:
            problems.append("%d messages, not 1" % len(said))
        if kinds != {n: stat.S_IFMT(os.lstat(os.path.join(work, n)).st_mode) for n in nodes}:
            problems.append("a node was replaced")
        results.append((name, problems))
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("spotdiff")
    parser.add_argument("--resources", required=True)
    args = parser.parse_args()
    failed = 0
    with tempfile.TemporaryDirectory(prefix="spotdiff-writable-") as tmp:
        for i, case in enumerate(CASES):
            name, problems = run_case(args.spotdiff, args.resources, os.path.join(tmp, str(i)), case)
            print("%-45s %s" % (name, "ok" if not problems else "FAILED: " + "; ".join(problems)))
            failed += bool(problems)
        runner = runner_cases(args.spotdiff, args.resources, os.path.join(tmp, "runner"))
        for name, problems in runner:
            print("%-45s %s" % (name, "ok" if not problems else "FAILED: " + "; ".join(problems)))
            failed += bool(problems)
    print("%d of %d cases failed" % (failed, len(CASES) + len(runner)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
