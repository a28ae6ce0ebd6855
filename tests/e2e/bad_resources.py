#!/usr/bin/env python3
"""Bad resources: the game plays on with any one file of its pack missing or damaged.

For a file of the pack (licence texts aside), the headless runner plays one
short session in a copy of the pack where that file is missing, and one where
it is damaged: cut to half its length or overwritten with garbage of the same
length (alternating from file to file). The session goes through the title,
its language popup and settings panel, level selection, a level (a wrong tap,
the Magnet power, a find, pause with both switches turned off and on, resume,
the other finds), the completed popup, the next level lost by wrong taps, the
failed popup and back to level selection. The copy of the pack is a folder of
symbolic links to the real files with only the damaged one replaced, so a run
copies nothing.

Each run must exit 0 and leave no sanitizer report on standard error, and its
log must name the bad file at least once and at most MAX_NAMED times: the
engine tells a failure once, never every frame, every node or every read. The
game's own notes about level data ("dictionary must be not nill" for a level
file that cannot be loaded, "animated has no Object" for the optional
"AnimatedObject.plist", which stands for naming that file) are written each
time it builds a level and are not counted as repeats. A sound cut in half may
go unnamed: MP3 is a stream of frames, and its first half still plays.

The buttons of the level popups are read from a dump first (playflow.calibrate),
so the session follows their layout. The session is then played with the
intact pack for every configuration used (the baselines): it must reach every
screen it expects, and the baseline log's own mentions of a file are not held
against it. A file is played in the level, device language and seed that make
the game ask for it: a level's pictures in that level, a title picture and a
fallback font in their language, and a sound the game picks at random under a
seed whose baseline asks for it.

What runs: by default every data file (plists, fonts, the fallback list), every
sound, every interface picture, and every fourth of the 240 per-level pictures
(level backgrounds, objects and thumbnails), each missing and damaged once.
SPOTDIFF_FULL_MATRIX=1 runs every file missing, cut and garbage. The runs go
in parallel (--jobs, default the number of CPUs). The test prints the matrix,
one line per file, and a summary line.

usage: bad_resources.py SPOTDIFF [--resources DIR] [--jobs N] [--keep DIR] [--only REGEX]
"""
import argparse
import concurrent.futures
import os
import random
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import playflow  # noqa: E402

MAX_NAMED = 3          # lines of one run's log that may name the bad file
RUN_TIMEOUT = 300      # seconds; a hang is a failure, not a stuck test
SEED_SEARCH = 64       # seeds tried to find one under which a random sound is asked for
DEFAULT_LEVEL = 3
LEVEL_PICTURE_STRIDE = 4
# The game's own notes about level data, written each time it builds a level.
GAME_NOTES = ("dictionary must be not nill", "animated has no Object")
# Lines that stand for a file the game treats as optional.
ALIASES = {"AnimatedObject.plist": "animated has no Object"}

# The device language whose session asks for a file: title pictures and fallback fonts.
LANGUAGE_OF = {
    "Start_Chinese(Simplified).png": "zh", "Start_French.png": "fr", "Start_German.png": "de",
    "Start_Spanish.png": "es", "Start_Dutch.png": "nl", "Start_Russian.png": "ru",
    "Start_Korean.png": "ko", "Start_Japanese.png": "ja", "Start_Arabic.png": "ar",
    "Start_Hindi.png": "hi",
    "NotoSans-Bold-Subset.ttf": "ru", "NotoSansArabic-Bold-Subset.ttf": "ar",
    "NotoSansDevanagari-Bold-Subset.ttf": "hi", "NotoSansCJKsc-Bold-Subset.otf": "zh",
}
LEVEL_PICTURE = re.compile(r"^(?:PlayArea(\d+)_BG|View(\d+)_\w+|Level_(\d+))\.png$")
# A language's own recordings of the prompts, asked for in a session in that language.
VOICE = re.compile(r"^voices/([a-z]{2})/")
# The recordings are made alike for every language, so the default matrix takes every other
# one of a single language.
VOICE_SAMPLE_LANGUAGE = "fr"
VOICE_STRIDE = 2
RANDOM_SOUND = re.compile(r"^(Appreciation\d+|WrongVocal\d+|HOW MANY .*|LET'?S .*)\.mp3$")
# What the baseline's checkpoints must show.
CHECKPOINTS = ["LanguageSelection", "Settings", "Level_Selection", "PlayArea", "LevelPause",
               "LevelCompleted", "LevelFailed", "Level_Selection"]


# --- the plan -------------------------------------------------------------------------------

def pack_files(resources):
    out = []
    for root, _, files in os.walk(resources):
        for name in files:
            if not name.upper().startswith("LICENSE"):
                out.append(os.path.relpath(os.path.join(root, name), resources))
    return sorted(out)


def sample(files, full):
    if full:
        return files
    level_pictures = [f for f in files if LEVEL_PICTURE.match(os.path.basename(f))]
    voices = [f for f in files if VOICE.match(f)]
    keep = set(level_pictures[::LEVEL_PICTURE_STRIDE])
    keep |= set([f for f in voices if VOICE.match(f).group(1) == VOICE_SAMPLE_LANGUAGE]
                [::VOICE_STRIDE])
    return [f for f in files if f in keep or (f not in level_pictures and f not in voices)]


def damages(index, full):
    if full:
        return ["missing", "cut", "garbage"]
    return ["missing", "cut" if index % 2 == 0 else "garbage"]


def config_for(rel):
    """(level, language) of the session that asks for this file."""
    name = os.path.basename(rel)
    m = LEVEL_PICTURE.match(name)
    level = DEFAULT_LEVEL
    if m and (m.group(1) or m.group(2)):
        level = int(m.group(1) or m.group(2))
    voice = VOICE.match(rel)
    return level, voice.group(1) if voice else LANGUAGE_OF.get(name, "en")


def session_script(level, differences, buttons, checkpoints):
    """The session; with checkpoints, a dump at each screen, else only at the end."""
    s = playflow.Script(buttons)

    def checkpoint():
        if checkpoints:
            s.dump()

    s.wait(playflow.TITLE_READY)
    s.tap(playflow.LANGUAGE_BUTTON)
    s.wait(0.7)
    checkpoint()
    s.tap(playflow.LANGUAGE_CLOSE)
    s.wait(playflow.LANGUAGE_TAP_LOCK)
    s.tap(playflow.SETTINGS_BUTTON)
    s.wait(1.1)
    checkpoint()
    s.tap(playflow.SETTINGS_BUTTON)
    s.wait(1.1)
    s.tap(playflow.PLAY_BUTTON)
    s.wait(playflow.PLAY_TO_SELECTION)
    checkpoint()
    s.choose_level(level)
    checkpoint()
    s.tap(playflow.WRONG_SPOT)
    s.tap(playflow.MAGNET_POWER)
    s.wait(0.3)
    s.find(differences[:1])
    s.pause()
    checkpoint()
    for switch in ("sound", "vocal") * 2:  # each off, then on again
        s.tap(buttons.at("LevelPause", switch))
    s.wait(0.3)
    s.resume()
    s.find(differences[1:])
    s.wait(playflow.WIN_TO_POPUP)
    checkpoint()
    # Level 20 has no next level; its replay is lost instead.
    s.tap(buttons.at("LevelCompleted", "next" if level < 20 else "replay"))
    s.wait(playflow.LEVEL_READY)
    s.lose_by_wrong_taps()
    checkpoint()
    s.tap(buttons.at("LevelFailed", "menu"))
    s.wait(1.1)
    s.dump()
    return s.text()


# --- one run --------------------------------------------------------------------------------

def make_overlay(pack, rel, mode, dest):
    """dest mirrors pack through symbolic links; only rel is missing or damaged."""
    parts = rel.split(os.sep)
    src, dst = pack, dest
    os.mkdir(dst)
    for depth, part in enumerate(parts):
        for entry in os.listdir(src):
            if entry != part:
                os.symlink(os.path.join(src, entry), os.path.join(dst, entry))
        if depth < len(parts) - 1:
            src, dst = os.path.join(src, part), os.path.join(dst, part)
            os.mkdir(dst)
    if mode == "missing":
        return
    with open(os.path.join(pack, rel), "rb") as f:
        data = f.read()
    if mode == "cut":
        data = data[: len(data) // 2]
    else:  # garbage, the same bytes in every run of this file
        data = random.Random(rel).randbytes(len(data))
    with open(os.path.join(dst, parts[-1]), "wb") as f:
        f.write(data)


def screen_of(dump):
    nodes = list(playflow.walk(dump.get("scene")))
    classes = {n.get("class") for n in nodes}
    for popup in ("LevelFailed", "LevelCompleted", "LevelPause", "LanguageSelection"):
        if popup in classes:
            return popup
    for screen in ("PlayArea", "Level_Selection"):
        if screen in classes:
            return screen
    for n in nodes:
        if n.get("class") == "Main_Screen":
            return "Settings" if n.get("state", {}).get("panelOpen") else "Main_Screen"
    return "?"


def run(spotdiff, pack, script, language, seed, rel=None, mode=None):
    """Plays one session; returns what the checks need."""
    with tempfile.TemporaryDirectory(prefix="badres-") as work:
        resources = pack
        if rel is not None:
            resources = os.path.join(work, "res")
            make_overlay(pack, rel, mode, resources)
        try:
            rc, dumps, err = playflow.play(spotdiff, script, resources, language, seed,
                                           timeout=RUN_TIMEOUT)
        except subprocess.TimeoutExpired as e:
            rc, dumps, err = "timeout", [], (e.stderr or b"").decode("utf-8", "replace")
    last = dumps[-1] if dumps else {}
    sounds = {e["file"] for e in last.get("audio", {}).get("events", []) if "file" in e}
    # Milestones of the session, read from the last dump: won (the completed jingle was
    # asked for), lost (the failed jingle), and back on level selection at the end.
    heard = {os.path.basename(f) for f in sounds}  # the shared file or a language's own
    milestones = ("W" if "LEVEL COMPLETED.mp3" in heard else "-") + \
                 ("L" if "LEVEL FAILED .mp3" in heard else "-") + \
                 ("M" if last and screen_of(last) == "Level_Selection" else "-")
    return {
        "rc": rc,
        "sanitizer": next((m for m in playflow.SANITIZER_MARKS if m in err), None),
        "stderr": err,
        "log": last.get("log", []),
        "screens": [screen_of(d) for d in dumps],
        "level": dumps[3]["globals"].get("whichLevel") if len(dumps) > 3 else None,
        "sounds": sounds,
        "milestones": milestones,
    }


def mentions(log, rel):
    """(lines naming the file, those of them that are not the game's per-level notes)."""
    name = os.path.basename(rel)
    pattern = re.compile(r"(?<![A-Za-z0-9_])" + re.escape(name) + r"(?![A-Za-z0-9_])")
    hits = [line for line in log
            if pattern.search(line) or (name in ALIASES and ALIASES[name] in line)]
    return len(hits), sum(1 for line in hits if not any(note in line for note in GAME_NOTES))


# --- the test -------------------------------------------------------------------------------

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("spotdiff")
    ap.add_argument("--resources", default=os.path.join(playflow.REPO, "Resources"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--keep", help="folder for the stderr and log of every failing run")
    ap.add_argument("--only", help="only files whose path matches this regular expression")
    a = ap.parse_args()
    spotdiff, pack = os.path.abspath(a.spotdiff), os.path.abspath(a.resources)
    full = os.environ.get("SPOTDIFF_FULL_MATRIX") == "1"
    started = time.monotonic()

    everything = pack_files(pack)
    index = {f: i for i, f in enumerate(everything)}  # damages alternate in pack order
    files = sample(everything, full)
    if a.only:
        files = [f for f in files if re.search(a.only, f)]
    buttons = playflow.calibrate(spotdiff, pack)
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs)
    failures, matrix, baselines, scripts = [], {}, {}, {}

    def script_for(level, checkpoints):
        if (level, checkpoints) not in scripts:
            scripts[level, checkpoints] = session_script(
                level, playflow.difference_points(pack, level), buttons, checkpoints)
        return scripts[level, checkpoints]

    def baseline(cfg):
        if cfg not in baselines:
            level, language, seed = cfg
            baselines[cfg] = pool.submit(run, spotdiff, pack, script_for(level, True), language,
                                         seed)
        return baselines[cfg]

    try:
        configs = {f: config_for(f) + (1,) for f in files}
        # Seeds for the sounds picked at random, searched a batch at a time in the language
        # whose recording it is.
        for language in sorted({configs[f][1] for f in files}):
            wanted = {f for f in files if RANDOM_SOUND.match(os.path.basename(f))
                      and configs[f][1] == language}
            seed = 0
            while wanted and seed < SEED_SEARCH:
                batch = range(seed + 1, min(seed + max(a.jobs, 4), SEED_SEARCH) + 1)
                for s in batch:
                    baseline((DEFAULT_LEVEL, language, s))
                for s in batch:
                    asked = baseline((DEFAULT_LEVEL, language, s)).result()["sounds"]
                    for f in sorted(wanted & asked):
                        configs[f] = (DEFAULT_LEVEL, language, s)
                        wanted.discard(f)
                seed = batch[-1]
            for f in sorted(wanted):
                failures.append(f"{f}: no seed up to {SEED_SEARCH} makes the game ask for it")
        for cfg in set(configs.values()):
            baseline(cfg)

        jobs = []
        for f in files:
            level, language, seed = configs[f]
            for mode in damages(index[f], full):
                jobs.append((f, mode, pool.submit(run, spotdiff, pack, script_for(level, False),
                                                  language, seed, f, mode)))

        for cfg, fut in sorted(baselines.items()):
            r = fut.result()
            if r["rc"] != 0 or r["sanitizer"] or r["screens"] != CHECKPOINTS or \
                    r["level"] != cfg[0]:
                failures.append(f"baseline {cfg}: exit {r['rc']}, {r['sanitizer'] or 'clean'}, "
                                f"screens {r['screens']}, level {r['level']}")
                sys.stderr.write(r["stderr"][-3000:])

        for f, mode, fut in jobs:
            r = fut.result()
            base_all, base_counted = mentions(baseline(configs[f]).result()["log"], f)
            got_all, got_counted = mentions(r["log"], f)
            named, counted = got_all - base_all, got_counted - base_counted
            may_be_quiet = (mode == "cut" and f.endswith(".mp3"))
            problems = []
            if r["rc"] != 0:
                problems.append(f"exit {r['rc']}")
            if r["sanitizer"]:
                problems.append(r["sanitizer"])
            if named < 1 and not may_be_quiet:
                problems.append("not named in the log")
            if counted > MAX_NAMED:
                problems.append(f"named {counted} times")
            matrix.setdefault(f, []).append(
                f"{mode}:{'ok' if not problems else 'FAIL'}({named}x,{r['milestones']})")
            if problems:
                failures.append(f"{f} {mode}: " + ", ".join(problems))
                if a.keep:
                    os.makedirs(a.keep, exist_ok=True)
                    stem = os.path.join(a.keep, re.sub(r"[^\w.-]", "_", f) + "." + mode)
                    with open(stem + ".stderr", "w") as out:
                        out.write(r["stderr"])
                    with open(stem + ".log", "w") as out:
                        out.write("\n".join(r["log"]) + "\n")
    finally:
        pool.shutdown(wait=True, cancel_futures=True)

    width = max((len(f) for f in matrix), default=10)
    print("file".ljust(width), " mode:result(lines naming it, W won L lost M back on the menu)")
    for f in sorted(matrix):
        print(f.ljust(width), " ".join(matrix[f]))
    runs = sum(len(v) for v in matrix.values())
    print(f"bad resources: {len(matrix)} files, {runs} damaged runs and {len(baselines)} "
          f"baselines ({'full' if full else 'default'} matrix, {a.jobs} jobs) in "
          f"{time.monotonic() - started:.0f} s; {len(failures)} failures")
    for line in failures:
        print("FAIL:", line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
