#!/usr/bin/env python3
"""The game's performance figures on this machine, run by hand.

Runs the benchmarks (bench_screens_bench, bench_play_bench, bench_store_bench) and a few
whole-process timings of the headless runner, writes every figure to
bench/results/<host>.json and draws docs/performance.png.

    cmake --preset release && cmake --build --preset release
    python3 bench/measure.py [--build build/release] [--quick]

Figures:
  screens      per-frame software render of each screen (draw list built and drawn on
               1024 x 768): median, p90, p99 drawn whole, and the steady frames as the game
               draws them (drawFrame: only what changed); cairo on the same draw lists;
               frame-copy floor
  gles         the play screen and the completed popup through the GL ES 2 renderer
               (bench_gles_bench, llvmpipe), when that benchmark is built
  play_scene   the play scene built with a cold and a warm texture cache (bench_play_bench)
  launch       exec of `spotdiff --headless` to the end of its first frame (SPOTDIFF_TIMING=1)
  memory       peak resident memory of bench/session.script (title, language popup, level
               selection, a level paused and won, the completed popup, a level lost, the failed
               popup, level selection again), from /usr/bin/time -v
  store        the key-value store's cost per frame under the HUD's power top-up, against
               SQLite committing the same six values (default journal, and WAL with
               synchronous=NORMAL, the fair peer), on stores of 10 to 100,000 keys; file writes
               per second while values change, the store threads' wake-ups per second once
               idle, and what a kill loses without and with another process loading the disk
  runner       simulated seconds the headless runner plays per second of wall time (level 1
               for 95 s, launch and exit left out); and in process (the run's own time) on
               a played level (bench/played.script: a wrong tap, powers, the finds, the win),
               pinned to one core, with what each thread ran there (the texture warmer's and
               the store's threads share that core with the engine)
  window       bench/session.script in window mode under xvfb-run (Mesa's llvmpipe), once per
               renderer at 1024 x 768 (our surface renderer, SDL's renderer on GL, GL ES,
               SDL's software renderer, side by side) and ours at 1920 x 1080 and 3840 x 2160
               (each alone): frame times on the frame thread, the process's CPU time per frame,
               peak resident memory; they play in real time, 7 minutes (--no-window skips them)
  session      bench/session.script with every frame drawn in software (SPOTDIFF_TIMING=frames):
               the slowest frames on the frame thread, first visits included, and the time
               of each screenshot
"""

import argparse
import datetime
import json
import os
import platform
import re
import socket
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Targets on the reference machine (README, "Performance").
TARGETS = {
    "play_scene_warm_ms": 50.0,
    "launch_ms": 300.0,
    "peak_memory_mb": 150.0,
}
# The software frame's goals, as ratios measured in one run: to the frame-copy floor (one
# memcpy of a 1024 x 768 frame) and to cairo drawing the same lists.
SCREEN_GOALS = {
    "play_steady_p50_over_copy": 2.0,  # play, steady frames (drawFrame), p50 <= 2 x floor
    "play_steady_p99_over_copy": 7.0,  # and p99 <= 7 x floor
    "play_full_p50_over_copy": 10.0,  # play drawn whole, p50 <= 10 x floor
    "full_over_cairo_p50": 0.7,  # every screen drawn whole, p50 <= 0.7 x cairo's
}
SCREENS = ["title", "language", "level_selection", "play", "pause", "completed", "failed"]
SCREEN_LABELS = {
    "title": "title",
    "language": "language popup",
    "level_selection": "level selection",
    "play": "play",
    "pause": "pause popup",
    "completed": "completed popup",
    "failed": "failed popup",
}


def die(message):
    sys.stderr.write("measure.py: %s\n" % message)
    sys.exit(1)


def run_benchmark(binary, args=(), env=None):
    """Google Benchmark's JSON report of `binary` (run with `env`, default ours)."""
    if not os.path.exists(binary):
        die("%s is missing; build it first (cmake --build <dir> --target %s)"
            % (binary, os.path.basename(binary)))
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    try:
        subprocess.run([binary, "--benchmark_out=" + path, "--benchmark_out_format=json"]
                       + list(args), check=True, stdout=subprocess.DEVNULL, env=env, cwd=ROOT)
        with open(path) as f:
            return json.load(f)
    finally:
        os.unlink(path)


# Seconds in each of Google Benchmark's time units.
SECONDS_PER_UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def real_time(b, unit):
    """A benchmark's real time in `unit` ("ns", "us", "ms" or "s")."""
    return b["real_time"] * SECONDS_PER_UNIT[b["time_unit"]] / SECONDS_PER_UNIT[unit]


def screens(build, quick):
    env = dict(os.environ)
    if quick:
        env["SPOTDIFF_BENCH_FRAMES"] = "120"
    report = run_benchmark(os.path.join(build, "bench", "bench_screens_bench"), env=env)
    found = {}
    copy = None
    for b in report["benchmarks"]:
        if b.get("error_occurred"):
            die("%s: %s" % (b["name"], b.get("error_message")))
        parts = b["name"].split("/")
        if parts[0] == "BM_FrameCopy":
            copy = {k: b[k] for k in ("p50_ms", "p90_ms", "p99_ms")}
        elif parts[0] == "BM_ScreenFrame":
            found[parts[1]] = b
    result = {}
    for screen in SCREENS:
        b = found[screen]
        pick = lambda prefix: {k: b[prefix + k] for k in ("p50_ms", "p90_ms", "p99_ms",
                                                          "mean_ms")}
        sw, ca, st = pick(""), pick("cairo_"), pick("steady_")
        result[screen] = {
            "quads": b["quads"],
            "software": sw,
            "cairo": ca,
            "steady": st,
            "steady_thread_cpu": pick("steady_cpu_"),
            "steady_repainted_share": b["steady_repainted"],
            # The same frame copy timed in place, in turn with this screen's frames.
            "copy_in_place": pick("copy_"),
            "steady_over_copy_p50": st["p50_ms"] / copy["p50_ms"],
            "steady_over_copy_p99": st["p99_ms"] / copy["p50_ms"],
            "software_thread_cpu": pick("cpu_"),
            "cairo_thread_cpu": pick("cairo_cpu_"),
            "draw_list": pick("list_"),
            "software_over_cairo_p50": sw["p50_ms"] / ca["p50_ms"],
            "software_over_cairo_p99": sw["p99_ms"] / ca["p99_ms"],
            "software_over_copy_p50": sw["p50_ms"] / copy["p50_ms"],
            "cairo_over_copy_p50": ca["p50_ms"] / copy["p50_ms"],
        }
        inplace = result[screen]["copy_in_place"]["p50_ms"]
        result[screen]["steady_over_copy_in_place_p50"] = st["p50_ms"] / inplace
        result[screen]["steady_over_copy_in_place_p99"] = st["p99_ms"] / inplace
        result[screen]["software_over_copy_in_place_p50"] = sw["p50_ms"] / inplace
    return result, copy


def gles(build, quick):
    """GL ES 2 figures of bench_gles_bench, or None when it is not built or finds no EGL."""
    binary = os.path.join(build, "bench", "bench_gles_bench")
    if not os.path.exists(binary):
        return None
    env = dict(os.environ)
    if quick:
        env["SPOTDIFF_BENCH_FRAMES"] = "120"
    report = run_benchmark(binary, env=env)
    out = {}
    for b in report["benchmarks"]:
        if b.get("error_occurred") or "gles_p50_ms" not in b:
            continue
        out[b["name"].split("/")[1]] = {k: b["gles_" + k] for k in ("p50_ms", "p90_ms", "p99_ms")}
    return out or None


def screen_targets(r):
    """The software frame's goals (SCREEN_GOALS), each a ratio from this one run."""
    play = r["screens"]["play"]
    out = {}
    for name, key in (("play_steady_p50_over_copy", "steady_over_copy_p50"),
                      ("play_steady_p99_over_copy", "steady_over_copy_p99")):
        value = play[key]
        out[name] = {"value": value, "target": SCREEN_GOALS[name],
                     "met": value <= SCREEN_GOALS[name]}
    value = play["software_over_copy_p50"]
    out["play_full_p50_over_copy"] = {"value": value,
                                      "target": SCREEN_GOALS["play_full_p50_over_copy"],
                                      "met": value <= SCREEN_GOALS["play_full_p50_over_copy"]}
    for screen in SCREENS:
        value = r["screens"][screen]["software_over_cairo_p50"]
        goal = SCREEN_GOALS["full_over_cairo_p50"]
        out["%s_full_over_cairo_p50" % screen] = {"value": value, "target": goal,
                                                  "met": value <= goal}
    return out


def play_scene(build, quick):
    reps = "3" if quick else "7"
    report = run_benchmark(os.path.join(build, "bench", "bench_play_bench"),
                           ["--benchmark_filter=BM_PlayScene",
                            "--benchmark_repetitions=" + reps,
                            "--benchmark_report_aggregates_only=true"])
    medians = {b["run_name"]: b for b in report["benchmarks"]
               if b.get("aggregate_name") == "median"}
    return {"cold_ms": real_time(medians["BM_PlaySceneColdCache"], "ms"),
            "warm_ms": real_time(medians["BM_PlaySceneWarmCache"], "ms")}


def store(build):
    report = run_benchmark(os.path.join(build, "bench", "bench_store_bench"))
    out = {}
    for b in report["benchmarks"]:
        parts = b["name"].split("/")
        # BM_Store_Keys_60fps/<keys>/...: one entry per store size
        name = "/".join(parts[:2]) if parts[0] == "BM_Store_Keys_60fps" else parts[0]
        if parts[0] in ("BM_Sqlite_60fps", "BM_Store_KillLoss"):
            name = "/".join(parts[:2])
        out[name] = {"us_per_frame": real_time(b, "us"),
                     "disk_writes_per_frame": b.get("disk_writes_per_frame")}
        for counter in ("p50_us", "p99_us", "disk_writes_per_s", "idle_wakeups_per_s",
                        "busy_wakeups_per_s",
                        "worst_loss_ms", "p50_loss_ms", "worst_lost_frames", "kills",
                        "bound_ms", "over_bound"):
            if counter in b:
                out[name][counter] = b[counter]
    return out


def session_frames(build):
    """bench/session.script drawing every frame: the slowest frames and the screenshots."""
    binary = spotdiff(build)
    with tempfile.TemporaryDirectory() as tmp:
        p = subprocess.run([binary, "--headless", "--script",
                            os.path.join(ROOT, "bench", "session.script"), "--writable",
                            os.path.join(tmp, "w")],
                           capture_output=True, text=True, cwd=tmp,
                           env=dict(os.environ, SPOTDIFF_TIMING="frames"))
    if p.returncode != 0:
        die("the session script failed: %s" % p.stderr[-2000:])
    shots, summary = {}, None
    for line in p.stderr.splitlines():
        if line.startswith("screenshot ") and line.endswith(" ms"):
            name, ms = line[len("screenshot "):-len(" ms")].rsplit(": ", 1)
            shots[name] = float(ms)
        elif line.startswith("frames "):
            summary = line
    if not summary or not shots:
        die("no frame or screenshot timing; is HeadlessMain's SPOTDIFF_TIMING=frames built?")
    return parse_frames_line(summary) | {"screenshots_ms": shots,
            "screenshot_max_ms": max(shots.values()),
            "screenshot_median_ms": statistics.median(shots.values())}


# Played side by side in each group: the four renderers at 1024 x 768 together (their CPU per
# frame and memory are what is compared), each larger size on its own (its worst frame is).
WINDOW_GROUPS = [[("surface", "1024x768"), ("sdl", "1024x768"), ("gles", "1024x768"),
                  ("software", "1024x768")], [("surface", "1920x1080")], [("surface", "3840x2160")]]
WINDOW_RUNS = [run for group in WINDOW_GROUPS for run in group]


def parse_frames_line(line):
    """'[window ]frames N: worst X ms (frame K), X2 (frame K2), ...; p99 P ms, median M ms'"""
    head, tail = line.split(": ", 1)
    worst_part, stats = tail.split("; ")
    worst = []
    for item in worst_part.replace("worst ", "").split(", "):
        ms, frame = item.replace(" ms", "").split(" (frame ")
        worst.append({"ms": float(ms), "frame": int(frame.rstrip(")"))})
    p99, median = [float(x.split()[1]) for x in stats.split(", ")]
    return {"frames": int(head.split()[-1]), "worst_ms": worst[0]["ms"], "worst": worst,
            "p99_ms": p99, "median_ms": median}


def window_sessions(build):
    """bench/session.script in a real window under Xvfb (Mesa, llvmpipe), per renderer and size
    (each its own X server; WINDOW_GROUPS side by side): frame times, CPU per frame, peak RSS."""
    if not os.path.exists("/usr/bin/xvfb-run"):
        die("/usr/bin/xvfb-run is missing (apt-get install xvfb), or pass --no-window")
    binary = spotdiff(build)
    out, errs, codes = {}, {}, {}
    with tempfile.TemporaryDirectory() as tmp:
        for group in WINDOW_GROUPS:
            procs = {}
            for renderer, size in group:
                name = "%s %s" % (renderer, size)
                folder = os.path.join(tmp, name.replace(" ", "_"))
                os.makedirs(folder)
                procs[name] = subprocess.Popen(
                    ["/usr/bin/xvfb-run", "-a", "-s", "-screen 0 3840x2160x24", "/usr/bin/time",
                     "-v", binary, "--script", os.path.join(ROOT, "bench", "session.script"),
                     "--writable", os.path.join(folder, "w"), "--renderer", renderer,
                     "--size", size],
                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, cwd=folder,
                    env=dict(os.environ, SPOTDIFF_TIMING="frames", SDL_AUDIODRIVER="dummy"))
                time.sleep(2)  # xvfb-run -a picks its display number by looking: one at a time
            errs.update({name: p.communicate()[1] for name, p in procs.items()})
            codes.update({name: p.returncode for name, p in procs.items()})
    for name, err in errs.items():
        if codes[name] != 0:
            die("the window session (%s) failed: %s" % (name, err[-2000:]))
        lines = err.splitlines()
        frames = [l for l in lines if l.startswith("window frames ")]
        cpu = [l for l in lines if l.startswith("window cpu ")]
        rss = [l for l in lines if "Maximum resident set size" in l]
        if not frames or not cpu:
            die("no window timing from %s; is WindowHost's SPOTDIFF_TIMING built?" % name)
        f = parse_frames_line(frames[0][len("window "):])
        f["cpu_ms_per_frame"] = float(cpu[0].split()[2])
        f["peak_rss_mb"] = int(rss[0].split(":")[1]) / 1024.0
        # "window presented X % per frame, nothing in Y % of frames"
        shown = [re.findall(r"[0-9.]+", l) for l in lines if l.startswith("window presented ")]
        if shown:
            f["presented_share"] = float(shown[0][0]) / 100
            f["nothing_presented_share"] = float(shown[0][1]) / 100
        out[name] = f
    return out


def runner_in_process(build, runs):
    """bench/played.script (level 1 played: a wrong tap, powers, the finds, the win) timed in
    process, pinned to one core; the median run, and what each thread ran during it."""
    binary = spotdiff(build)
    cpus = sorted(os.sched_getaffinity(0))
    core = cpus[-1]
    results = []
    with tempfile.TemporaryDirectory() as tmp:
        for i in range(runs):
            p = subprocess.run(["taskset", "-c", str(core), binary, "--headless", "--level", "1",
                                "--script", os.path.join(ROOT, "bench", "played.script"),
                                "--writable", os.path.join(tmp, "w%d" % i)],
                               capture_output=True, text=True, cwd=tmp,
                               env=dict(os.environ, SPOTDIFF_TIMING="1"))
            if p.returncode != 0:
                die("the played level failed: %s" % p.stderr[-2000:])
            run = [l for l in p.stderr.splitlines() if l.startswith("run ")]
            if not run:
                die("no run timing; is HeadlessMain's SPOTDIFF_TIMING report built?")
            words = run[0].split()
            threads = {"engine": 0.0, "store": 0.0, "warmer": 0.0}
            for l in p.stderr.splitlines():
                if not l.startswith("thread "):
                    continue
                name, ms = l[len("thread "):].rsplit(": ", 1)
                # The store names its threads; the texture warmer's are the unnamed others.
                kind = ("engine" if name == "engine" else
                        "store" if name.startswith("store") else "warmer")
                threads[kind] += float(ms.split()[0])
            with open(os.path.join(tmp, "played.json")) as f:
                won = "LevelCompleted" in f.read()
            results.append({"frames": int(words[1]), "wall_ms": float(words[4]),
                            "threads_ms": threads, "won": won})
    results.sort(key=lambda x: x["wall_ms"])
    mid = results[len(results) // 2]
    simulated = mid["frames"] / 60.0
    return {"core": core, "runs": runs, "frames": mid["frames"], "simulated_s": simulated,
            "wall_ms": mid["wall_ms"], "simulated_per_wall_s": simulated / (mid["wall_ms"] / 1e3),
            "threads_ms": mid["threads_ms"], "won": all(x["won"] for x in results),
            "engine_only_per_wall_s": simulated / (mid["threads_ms"]["engine"] / 1e3)}


def perf_targets(r):
    """The goals of the runner, store, session and screenshot figures, as ratios where the
    goal is one."""
    st = r["store"]
    frame_us = lambda name: st[name].get("p50_us", st[name]["us_per_frame"])
    ours = frame_us("BM_Store_BackgroundWrites_60fps")
    sqlite_ratio = frame_us("BM_Sqlite_60fps/0") / ours
    wal_ratio = frame_us("BM_Sqlite_60fps/1") / ours
    writes_per_s = st["BM_Store_BackgroundWrites_60fps"]["disk_writes_per_s"]
    idle_wakeups = st["BM_Store_BackgroundWrites_60fps"]["idle_wakeups_per_s"]
    kill_loaded = st["BM_Store_KillLoss/1"]["worst_loss_ms"]
    bound = st["BM_Store_KillLoss/1"]["bound_ms"]
    keys_ratio = frame_us("BM_Store_Keys_60fps/10000") / frame_us("BM_Store_Keys_60fps/10")
    worst = r["session"]["worst_ms"]
    shot = r["session"]["screenshot_max_ms"]
    return {
        "store_cheaper_than_sqlite": {"value": sqlite_ratio, "target": 100.0,
                                      "met": sqlite_ratio >= 100.0},
        "store_cheaper_than_sqlite_wal": {"value": wal_ratio, "target": 10.0,
                                          "met": wal_ratio >= 10.0},
        "store_disk_writes_per_s": {"value": writes_per_s, "target": 5.0,
                                    "met": writes_per_s <= 5.0},
        "store_idle_wakeups_per_s": {"value": idle_wakeups, "target": 0.0,
                                     "met": idle_wakeups == 0.0},
        "store_kill_loss_under_load_ms": {"value": kill_loaded, "target": bound,
                                          "met": kill_loaded <= bound},
        "store_10000_keys_over_10": {"value": keys_ratio, "target": 2.0,
                                     "met": keys_ratio <= 2.0},
        "session_worst_frame_ms": {"value": worst, "target": 16.7, "met": worst <= 16.7},
        "screenshot_max_ms": {"value": shot, "target": 20.0, "met": shot <= 20.0},
    } | (window_targets(r["window"]) if "window" in r else {}) | {
        "runner_in_process_one_core": {"value": r["runner_in_process"]["simulated_per_wall_s"],
                                       "target": 2000.0,
                                       "met": r["runner_in_process"]["simulated_per_wall_s"]
                                       >= 2000.0}}


def window_targets(w):
    ours, sdl = w["surface 1024x768"], w["sdl 1024x768"]
    cpu = ours["cpu_ms_per_frame"] / sdl["cpu_ms_per_frame"]
    hd = w["surface 1920x1080"]["worst_ms"]
    gl = w["gles 1024x768"]["peak_rss_mb"]
    return {
        "window_cpu_per_frame_over_sdl": {"value": cpu, "target": 0.1, "met": cpu <= 0.1},
        "window_1080p_worst_frame_ms": {"value": hd, "target": 16.7, "met": hd <= 16.7},
        "window_peak_memory_mb": {"value": ours["peak_rss_mb"], "target": 100.0,
                                  "met": ours["peak_rss_mb"] <= 100.0},
        "window_gles_peak_memory_mb": {"value": gl, "target": 150.0, "met": gl <= 150.0},
    }


def spotdiff(build):
    binary = os.path.join(build, "spotdiff")
    if not os.path.exists(binary):
        die("%s is missing; build the spotdiff target" % binary)
    return binary


def launch(build, runs):
    """Exec to the end of the first frame, fresh writable folder each time (first launch)."""
    binary = spotdiff(build)
    exec_to_frame, in_process = [], []
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "one-frame.script")
        with open(script, "w") as f:
            f.write("frames 1\n")
        for i in range(runs):
            writable = os.path.join(tmp, "w%d" % i)
            env = dict(os.environ, SPOTDIFF_TIMING="1")
            start = time.monotonic()
            p = subprocess.run([binary, "--headless", "--script", script, "--writable", writable],
                               capture_output=True, text=True, env=env, cwd=tmp)
            if p.returncode != 0:
                die("spotdiff failed: %s" % p.stderr)
            line = [l for l in p.stderr.splitlines() if l.startswith("first frame after")]
            if not line:
                die("no timing line; is host/desktop/Session.cpp's SPOTDIFF_TIMING hook built?")
            words = line[0].split()
            in_process.append(float(words[3]))
            exec_to_frame.append((float(words[6]) - start) * 1e3)
    exec_to_frame.sort()
    return {"runs": runs,
            "median_ms": statistics.median(exec_to_frame),
            "max_ms": exec_to_frame[-1],
            "in_process_median_ms": statistics.median(in_process)}


def peak_memory(build):
    if not os.path.exists("/usr/bin/time"):
        die("/usr/bin/time is missing (apt-get install time)")
    binary = spotdiff(build)
    with tempfile.TemporaryDirectory() as tmp:
        p = subprocess.run(["/usr/bin/time", "-v", binary, "--headless", "--script",
                            os.path.join(ROOT, "bench", "session.script"), "--writable",
                            os.path.join(tmp, "w")],
                           capture_output=True, text=True, cwd=tmp)
        if p.returncode != 0:
            die("the session script failed: %s" % p.stderr[-2000:])
        rss = [l for l in p.stderr.splitlines() if "Maximum resident set size" in l]
        kb = int(rss[0].split(":")[1])
        shots = sorted(f for f in os.listdir(tmp) if f.endswith(".png"))
    return {"peak_rss_mb": kb / 1024.0, "screenshots": len(shots)}


def runner_speed(build, seconds, runs):
    """Level 1 played for `seconds` (its clock lasts 100 s, so the level stays in play), less
    the wall time of a one-frame run (launch and exit); the median of `runs` runs."""
    binary = spotdiff(build)
    walls = {}
    with tempfile.TemporaryDirectory() as tmp:
        for name, text in (("one", "frames 1\n"), ("long", "wait %g\n" % seconds)):
            script = os.path.join(tmp, name + ".script")
            with open(script, "w") as f:
                f.write(text)
            times = []
            for i in range(runs):
                start = time.monotonic()
                subprocess.run([binary, "--headless", "--level", "1", "--script", script,
                                "--writable", os.path.join(tmp, "w%s%d" % (name, i))],
                               check=True, capture_output=True, cwd=tmp)
                times.append(time.monotonic() - start)
            walls[name] = statistics.median(times)
    playing = walls["long"] - walls["one"]
    return {"simulated_s": seconds, "wall_s": walls["long"], "launch_and_exit_s": walls["one"],
            "simulated_per_wall_s": seconds / playing,
            "frames_per_wall_s": seconds * 60 / playing}


def machine():
    model = platform.processor()
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    # SPOTDIFF_COMMIT names the commit when the tree measured is an export without git.
    commit = os.environ.get("SPOTDIFF_COMMIT") or subprocess.run(
        ["git", "rev-parse", "--short", "HEAD"], capture_output=True, text=True,
        cwd=ROOT).stdout.strip()
    return {"host": socket.gethostname(), "cpu": model, "cores": os.cpu_count(),
            "load_average": os.getloadavg()[0],
            "date": datetime.datetime.now(datetime.timezone.utc).isoformat(timespec="seconds"),
            "commit": commit}


def table(r):
    """The README's table, in Markdown."""
    gl = r.get("gles") or {}
    lines = ["| screen | quads | whole p50 / p90 / p99 (ms) | steady p50 / p99 (ms), painted "
             "| cairo p50 / p99 (ms) | whole ÷ cairo (p50, p99) "
             "| ÷ frame copy: whole p50, steady p50 / p99 |"
             + (" GL ES 2 (llvmpipe) p50 / p99 (ms) |" if gl else ""),
             "|---|---:|---|---|---|---|---|" + ("---|" if gl else "")]
    for s in SCREENS:
        f = r["screens"][s]
        sw, ca, st = f["software"], f["cairo"], f["steady"]
        line = ("| %s | %.0f | %.2f / %.2f / %.2f | %.3f / %.3f, %.1f %% | %.2f / %.2f "
                "| %.2f, %.2f | %.1f×, %.1f× / %.1f× |" % (
                    SCREEN_LABELS[s], f["quads"], sw["p50_ms"], sw["p90_ms"], sw["p99_ms"],
                    st["p50_ms"], st["p99_ms"], 100 * f["steady_repainted_share"],
                    ca["p50_ms"], ca["p99_ms"], f["software_over_cairo_p50"],
                    f["software_over_cairo_p99"], f["software_over_copy_p50"],
                    f["steady_over_copy_p50"], f["steady_over_copy_p99"]))
        if gl:
            line += (" %.2f / %.2f |" % (gl[s]["p50_ms"], gl[s]["p99_ms"]) if s in gl else " |")
        lines.append(line)
    lines.append("")
    t = r["targets"]
    lines += [
        "| goal (ratios from this run) | this machine | goal |",
        "|---|---:|---:|",
        "| play, steady frame p50 ÷ frame copy | %.1f× | ≤ 2× |"
        % t["play_steady_p50_over_copy"]["value"],
        "| play, steady frame p99 ÷ frame copy | %.1f× | ≤ 7× |"
        % t["play_steady_p99_over_copy"]["value"],
        "| play, whole frame p50 ÷ frame copy | %.1f× | ≤ 10× |"
        % t["play_full_p50_over_copy"]["value"],
        "| every screen, whole frame p50 ÷ cairo's (largest: %s) | %.2f | ≤ 0.7 |"
        % max(((SCREEN_LABELS[s], t["%s_full_over_cairo_p50" % s]["value"]) for s in SCREENS),
              key=lambda x: x[1]),
        "",
    ]
    store_60 = r["store"]["BM_Store_BackgroundWrites_60fps"]
    lines += [
        "| figure | this machine | target |",
        "|---|---:|---:|",
        "| frame copy floor (memcpy of one 1024 × 768 ARGB frame), p50: in a hot loop / in "
        "place among the play frames (p99) | %.3f / %.3f (%.3f) ms | |"
        % (r["frame_copy"]["p50_ms"], r["screens"]["play"]["copy_in_place"]["p50_ms"],
           r["screens"]["play"]["copy_in_place"]["p99_ms"]),
        "| play, ÷ the in-place copy: steady p50 / p99, whole p50 | %.1f× / %.1f×, %.1f× | |"
        % (r["screens"]["play"]["steady_over_copy_in_place_p50"],
           r["screens"]["play"]["steady_over_copy_in_place_p99"],
           r["screens"]["play"]["software_over_copy_in_place_p50"]),
        "| play scene built, cold texture cache | %.1f ms | |" % r["play_scene"]["cold_ms"],
        "| play scene built, warm texture cache | %.1f ms | ≤ %.0f ms |"
        % (r["play_scene"]["warm_ms"], TARGETS["play_scene_warm_ms"]),
        "| launch to first frame (exec → end of frame 1), median of %d | %.0f ms | ≤ %.0f ms |"
        % (r["launch"]["runs"], r["launch"]["median_ms"], TARGETS["launch_ms"]),
        "| peak memory of a full session (max RSS) | %.0f MB | ≤ %.0f MB |"
        % (r["memory"]["peak_rss_mb"], TARGETS["peak_memory_mb"]),
        "| store under the power top-up, per frame on the frame's thread (60 fps) | %.1f µs | |"
        % store_60["us_per_frame"],
        "| store, same load with inline disk writes | %.0f µs | |"
        % r["store"]["BM_Store_InlineWrites"]["us_per_frame"],
        "| headless runner, a played level (%.0f s) timed in process, pinned to one core: "
        "simulated ÷ wall "
        "(engine thread alone) | %.0f× (%.0f×) | ≥ 2000× |"
        % (r["runner_in_process"]["simulated_s"], r["runner_in_process"]["simulated_per_wall_s"],
           r["runner_in_process"]["engine_only_per_wall_s"]),
        "| there, CPU of the engine / texture warmer / store threads in a run of %.1f ms "
        "| %.1f / %.1f / %.1f ms | |"
        % ((r["runner_in_process"]["wall_ms"],)
           + tuple(r["runner_in_process"]["threads_ms"][k] for k in ("engine", "warmer", "store"))),
    ]
    st, t = r["store"], r["targets"]
    lines += [
        "| store, median frame at 60 fps on stores of 10 / 1,000 / 10,000 / 100,000 keys "
        "| %.1f / %.1f / %.1f / %.1f µs | 10,000 ≤ 2 × 10 (%.2f) |"
        % tuple([st["BM_Store_Keys_60fps/%d" % n].get("p50_us", 0)
                 for n in (10, 1000, 10000, 100000)]
                + [t["store_10000_keys_over_10"]["value"]]),
        "| SQLite, a transaction per frame at 60 fps, median frame: default journal / WAL "
        "with synchronous=NORMAL | %.0f / %.1f µs | |"
        % (st["BM_Sqlite_60fps/0"]["p50_us"], st["BM_Sqlite_60fps/1"]["p50_us"]),
        "| SQLite (default journal), median frame ÷ our store's | %.0f× | ≥ 100× |"
        % t["store_cheaper_than_sqlite"]["value"],
        "| SQLite (WAL, synchronous=NORMAL), median frame ÷ our store's | %.1f× | ≥ 10× |"
        % t["store_cheaper_than_sqlite_wal"]["value"],
        "| store file writes per second while values change every frame | %.1f | ≤ 5 |"
        % t["store_disk_writes_per_s"]["value"],
        "| store threads' wake-ups per second while idle | %.1f | 0 |"
        % t["store_idle_wakeups_per_s"]["value"],
        "| a kill loses, worst of %d (oldest change lost): idle disk / disk loaded "
        "(four 64 MB + fsync loops) | %.0f / %.0f ms | ≤ %.0f ms |"
        % (st["BM_Store_KillLoss/1"]["kills"], st["BM_Store_KillLoss/0"]["worst_loss_ms"],
           st["BM_Store_KillLoss/1"]["worst_loss_ms"], st["BM_Store_KillLoss/1"]["bound_ms"]),
        "| session with every frame drawn (%d frames): worst / p99 / median frame "
        "| %.1f / %.1f / %.2f ms | worst ≤ 16.7 ms |"
        % (r["session"]["frames"], r["session"]["worst_ms"], r["session"]["p99_ms"],
           r["session"]["median_ms"]),
        "| screenshot (software frame and PNG file), slowest / median of %d "
        "| %.1f / %.1f ms | ≤ 20 ms |"
        % (len(r["session"]["screenshots_ms"]), r["session"]["screenshot_max_ms"],
           r["session"]["screenshot_median_ms"]),
    ]
    if "window" in r:
        lines += ["", window_table(r)]
    return "\n".join(lines)


WINDOW_LABELS = {"surface": "ours, the window's surface (`surface`, default)",
                 "sdl": "SDL's renderer, GL on llvmpipe (`sdl`)",
                 "gles": "our GL ES 2 renderer (`gles`)",
                 "software": "SDL's software renderer (`software`)"}


def window_table(r):
    w, t = r["window"], r["targets"]
    lines = ["| window, bench/session.script (xvfb-run, Mesa llvmpipe) | size | frame p50 / p99 / "
             "worst (ms) | CPU per frame | peak RSS | presented per frame, frames with nothing |",
             "|---|---|---|---:|---:|---|"]
    for renderer, size in WINDOW_RUNS:
        f = w["%s %s" % (renderer, size)]
        shown = ("%.1f %%, %.0f %%" % (100 * f["presented_share"],
                                        100 * f["nothing_presented_share"])
                 if "presented_share" in f else "whole frames")
        lines.append("| %s | %s | %.2f / %.2f / %.1f | %.2f ms | %.0f MB | %s |" % (
            WINDOW_LABELS[renderer], size.replace("x", " × "), f["median_ms"], f["p99_ms"],
            f["worst_ms"], f["cpu_ms_per_frame"], f["peak_rss_mb"], shown))
    lines += ["", "| window goal (from this run) | this machine | goal |", "|---|---:|---:|",
              "| CPU per frame at 1024 × 768, ours ÷ SDL's renderer | %.3f | ≤ 0.1 |"
              % t["window_cpu_per_frame_over_sdl"]["value"],
              "| worst frame at 1920 × 1080 (first frames of screens and fades included) "
              "| %.1f ms | ≤ 16.7 ms |" % t["window_1080p_worst_frame_ms"]["value"],
              "| peak memory of the window session (ours) | %.0f MB | ≤ 100 MB |"
              % t["window_peak_memory_mb"]["value"],
              "| peak memory of the window session (GL ES) | %.0f MB | ≤ 150 MB |"
              % t["window_gles_peak_memory_mb"]["value"]]
    for size in ("1920x1080", "3840x2160"):
        f = w["surface %s" % size]
        lines.append("")
        lines.append("Slowest frames, ours at %s: %s." % (
            size.replace("x", " × "),
            ", ".join("%.1f ms (frame %d)" % (x["ms"], x["frame"]) for x in f["worst"])))
    return "\n".join(lines)


def plot(r, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, (left, right) = plt.subplots(1, 2, figsize=(13, 5.4),
                                      gridspec_kw={"width_ratios": [2.0, 1.2]})
    xs = range(len(SCREENS))
    w = 0.14
    series = [("software", "p50_ms", "whole p50", "#3b6fb6"),
              ("software", "p99_ms", "whole p99", "#9dbbe3"),
              ("steady", "p50_ms", "steady p50", "#2a9d3c"),
              ("steady", "p99_ms", "steady p99", "#9fd8a8"),
              ("cairo", "p50_ms", "cairo p50", "#c2573a"),
              ("cairo", "p99_ms", "cairo p99", "#eeb19f")]
    for i, (kind, key, label, colour) in enumerate(series):
        left.bar([x + (i - 2.5) * w for x in xs], [r["screens"][s][kind][key] for s in SCREENS],
                 w, label=label, color=colour)
    copy = r["frame_copy"]["p50_ms"]
    left.axhline(copy, color="black", lw=1, ls=":", label="frame copy (%.3f ms)" % copy)
    left.axhline(SCREEN_GOALS["play_full_p50_over_copy"] * copy, color="#3b6fb6", lw=1,
                 ls="--", label="play whole p50 goal (10 × copy)")
    left.axhline(SCREEN_GOALS["play_steady_p99_over_copy"] * copy, color="#2a9d3c", lw=1,
                 ls="--", label="play steady p99 goal (7 × copy)")
    left.set_xticks(list(xs))
    left.set_xticklabels([SCREEN_LABELS[s].replace(" ", "\n") for s in SCREENS], fontsize=9)
    left.set_ylabel("ms per frame (1024 × 768, draw list built and drawn)")
    left.set_yscale("log")
    left.set_title("Software frame time per screen")
    left.legend(fontsize=7, ncol=3, loc="upper center", bbox_to_anchor=(0.5, -0.16))

    names = ["launch to\nfirst frame", "play scene\nwarm", "peak memory\nof a session"]
    values = [r["launch"]["median_ms"] / TARGETS["launch_ms"],
              r["play_scene"]["warm_ms"] / TARGETS["play_scene_warm_ms"],
              r["memory"]["peak_rss_mb"] / TARGETS["peak_memory_mb"]]
    labels = ["%.0f ms" % r["launch"]["median_ms"], "%.1f ms" % r["play_scene"]["warm_ms"],
              "%.0f MB" % r["memory"]["peak_rss_mb"]]
    if "window" in r:
        w = r["window"]
        names += ["window\nmemory", "window CPU\n÷ SDL's", "window 1080p\nworst frame"]
        values += [w["surface 1024x768"]["peak_rss_mb"] / 100.0,
                   r["targets"]["window_cpu_per_frame_over_sdl"]["value"] / 0.1,
                   w["surface 1920x1080"]["worst_ms"] / 16.7]
        labels += ["%.0f MB" % w["surface 1024x768"]["peak_rss_mb"],
                   "%.3f" % r["targets"]["window_cpu_per_frame_over_sdl"]["value"],
                   "%.1f ms" % w["surface 1920x1080"]["worst_ms"]]
    shown = [min(v, 1.5) * 100 for v in values]  # a bar far over its target is cut at 150 %
    bars = right.bar(names, shown, color=["#c2573a" if v > 1 else "#3b6fb6" for v in values])
    for b, text in zip(bars, labels):
        right.text(b.get_x() + b.get_width() / 2, b.get_height() + 2, text, ha="center",
                   fontsize=9)
    right.axhline(100, color="#2a9d3c", lw=1, ls="--", label="target")
    right.set_ylim(0, 165)
    right.tick_params(axis="x", labelsize=7)
    right.set_ylabel("% of target")
    right.set_title("Whole-process figures")
    right.legend(fontsize=8)
    m = r["machine"]
    fig.suptitle("%s, %d cores, load %.1f, commit %s" % (m["cpu"], m["cores"],
                                                         m["load_average"], m["commit"]),
                 fontsize=9)
    fig.tight_layout()
    fig.savefig(path, dpi=100)


def main():
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        # Debian's python3-matplotlib lives with the system interpreter.
        if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != \
                os.path.realpath("/usr/bin/python3"):
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        die("matplotlib is missing (scripts/install-deps installs python3-matplotlib)")
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "release"),
                    help="the build folder (default build/release)")
    ap.add_argument("--quick", action="store_true", help="fewer frames and runs")
    ap.add_argument("--no-window", action="store_true",
                    help="leave out the window sessions (they play in real time)")
    ap.add_argument("--out", help="results file (default bench/results/<host>.json)")
    ap.add_argument("--plot", default=os.path.join(ROOT, "docs", "performance.png"))
    args = ap.parse_args()
    build = os.path.abspath(args.build)

    r = {"machine": machine()}
    print("screens ...", flush=True)
    r["screens"], r["frame_copy"] = screens(build, args.quick)
    print("gles ...", flush=True)
    r["gles"] = gles(build, args.quick)
    print("play scene ...", flush=True)
    r["play_scene"] = play_scene(build, args.quick)
    print("store ...", flush=True)
    r["store"] = store(build)
    print("launch ...", flush=True)
    r["launch"] = launch(build, 5 if args.quick else 21)
    print("memory ...", flush=True)
    r["memory"] = peak_memory(build)
    print("runner ...", flush=True)
    r["runner"] = runner_speed(build, 95, 3 if args.quick else 7)
    print("runner in process, one core ...", flush=True)
    r["runner_in_process"] = runner_in_process(build, 3 if args.quick else 7)
    print("session, every frame drawn ...", flush=True)
    r["session"] = session_frames(build)
    if not args.no_window:
        print("window sessions (real time, side by side, a few minutes) ...", flush=True)
        r["window"] = window_sessions(build)
    r["targets"] = screen_targets(r)
    r["targets"].update({
        "play_scene_warm_ms": {"value": r["play_scene"]["warm_ms"],
                               "target": TARGETS["play_scene_warm_ms"],
                               "met": r["play_scene"]["warm_ms"]
                               <= TARGETS["play_scene_warm_ms"]},
        "launch_ms": {"value": r["launch"]["median_ms"], "target": TARGETS["launch_ms"],
                      "met": r["launch"]["median_ms"] <= TARGETS["launch_ms"]},
        "peak_memory_mb": {"value": r["memory"]["peak_rss_mb"],
                           "target": TARGETS["peak_memory_mb"],
                           "met": r["memory"]["peak_rss_mb"] <= TARGETS["peak_memory_mb"]},
    })
    r["targets"].update(perf_targets(r))

    out = args.out or os.path.join(ROOT, "bench", "results", "%s.json" % r["machine"]["host"])
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        json.dump(r, f, indent=2)
        f.write("\n")
    plot(r, args.plot)
    print(table(r))
    print("\nwrote %s and %s" % (os.path.relpath(out, ROOT), os.path.relpath(args.plot, ROOT)))
    missed = [(name, t) for name, t in r["targets"].items() if not t["met"]]
    for name, t in missed:
        print("target missed: %s = %.2f (goal %s)" % (name, t["value"], t.get("target", "")))
    if not missed:
        print("every target met")


if __name__ == "__main__":
    main()
