#!/usr/bin/env python3
"""The game's performance figures on this machine, run by hand.

Runs the benchmarks (bench_screens_bench, bench_play_bench, bench_store_bench) and a few
whole-process timings of the headless runner, writes every figure to
bench/results/<host>.json and draws docs/performance.png.

    cmake --preset release && cmake --build --preset release
    python3 bench/measure.py [--build build/release] [--quick]

Figures:
  screens      per-frame software render of each screen (draw list built and drawn on
               1024 x 768): median, p90, p99; cairo on the same draw lists; frame-copy floor
  play_scene   the play scene built with a cold and a warm texture cache (bench_play_bench)
  launch       exec of `spotdiff --headless` to the end of its first frame (SPOTDIFF_TIMING=1)
  memory       peak resident memory of bench/session.script (title, language popup, level
               selection, a level paused and won, the completed popup, a level lost, the failed
               popup, level selection again), from /usr/bin/time -v
  store        the key-value store's cost per frame under the HUD's power top-up, against
               SQLite committing the same six values, and on stores of 10 to 10,000 keys
  runner       simulated seconds the headless runner plays per second of wall time (level 1
               for 95 s, launch and exit left out)
  session      bench/session.script with every frame drawn in software (SPOTDIFF_TIMING=frames):
               the slowest frames on the frame thread, first visits included, and the time
               of each screenshot
"""

import argparse
import datetime
import json
import os
import platform
import socket
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Targets on the reference machine (README, "Performance").
TARGETS = {
    "play_p99_ms": 4.0,
    "play_scene_warm_ms": 50.0,
    "launch_ms": 300.0,
    "peak_memory_mb": 150.0,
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
        sw, ca = pick(""), pick("cairo_")
        result[screen] = {
            "quads": b["quads"],
            "software": sw,
            "cairo": ca,
            "software_thread_cpu": pick("cpu_"),
            "cairo_thread_cpu": pick("cairo_cpu_"),
            "draw_list": pick("list_"),
            "software_over_cairo_p50": sw["p50_ms"] / ca["p50_ms"],
            "software_over_cairo_p99": sw["p99_ms"] / ca["p99_ms"],
            "software_over_copy_p50": sw["p50_ms"] / copy["p50_ms"],
            "cairo_over_copy_p50": ca["p50_ms"] / copy["p50_ms"],
        }
    return result, copy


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
        out[name] = {"us_per_frame": real_time(b, "us"),
                     "disk_writes_per_frame": b.get("disk_writes_per_frame")}
        if "p50_us" in b:
            out[name]["p50_us"] = b["p50_us"]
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
    # "frames N: worst X ms (frame K), X2 (frame K2), ...; p99 P ms, median M ms"
    head, tail = summary.split(": ", 1)
    worst_part, stats = tail.split("; ")
    worst = []
    for item in worst_part.replace("worst ", "").split(", "):
        ms, frame = item.replace(" ms", "").split(" (frame ")
        worst.append({"ms": float(ms), "frame": int(frame.rstrip(")"))})
    p99, median = [float(x.split()[1]) for x in stats.split(", ")]
    return {"frames": int(head.split()[1]), "worst_ms": worst[0]["ms"], "worst": worst,
            "p99_ms": p99, "median_ms": median, "screenshots_ms": shots,
            "screenshot_max_ms": max(shots.values()),
            "screenshot_median_ms": statistics.median(shots.values())}


def perf_targets(r):
    """The goals of the runner, store, session and screenshot figures, as ratios where the
    goal is one."""
    st = r["store"]
    frame_us = lambda name: st[name].get("p50_us", st[name]["us_per_frame"])
    sqlite_ratio = st["BM_Sqlite_TransactionPerFrame"]["us_per_frame"] / frame_us(
        "BM_Store_BackgroundWrites_60fps")
    keys_ratio = frame_us("BM_Store_Keys_60fps/10000") / frame_us("BM_Store_Keys_60fps/10")
    runner = r["runner"]["simulated_per_wall_s"]
    worst = r["session"]["worst_ms"]
    shot = r["session"]["screenshot_max_ms"]
    return {
        "runner_times_real_time": {"value": runner, "target": 1000.0, "met": runner >= 1000.0},
        "store_cheaper_than_sqlite": {"value": sqlite_ratio, "target": 100.0,
                                      "met": sqlite_ratio >= 100.0},
        "store_10000_keys_over_10": {"value": keys_ratio, "target": 2.0,
                                     "met": keys_ratio <= 2.0},
        "session_worst_frame_ms": {"value": worst, "target": 16.7, "met": worst <= 16.7},
        "screenshot_max_ms": {"value": shot, "target": 20.0, "met": shot <= 20.0},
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
    lines = ["| screen | quads | software p50 / p90 / p99 (ms) | cairo p50 / p99 (ms) "
             "| software ÷ cairo (p50, p99) | software ÷ frame copy (p50) |",
             "|---|---:|---|---|---|---:|"]
    for s in SCREENS:
        f = r["screens"][s]
        sw, ca = f["software"], f["cairo"]
        lines.append("| %s | %.0f | %.2f / %.2f / %.2f | %.2f / %.2f | %.2f, %.2f | %.0f× |" % (
            SCREEN_LABELS[s], f["quads"], sw["p50_ms"], sw["p90_ms"], sw["p99_ms"],
            ca["p50_ms"], ca["p99_ms"], f["software_over_cairo_p50"],
            f["software_over_cairo_p99"], f["software_over_copy_p50"]))
    lines.append("")
    store_60 = r["store"]["BM_Store_BackgroundWrites_60fps"]
    lines += [
        "| figure | this machine | target |",
        "|---|---:|---:|",
        "| frame copy floor (memcpy of one 1024 × 768 ARGB frame), p50 | %.3f ms | |"
        % r["frame_copy"]["p50_ms"],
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
        "| headless runner playing a level, simulated seconds per wall second | %.0f | ≥ 1000 |"
        % r["runner"]["simulated_per_wall_s"],
    ]
    st, t = r["store"], r["targets"]
    lines += [
        "| store, median frame at 60 fps on stores of 10 / 1,000 / 10,000 keys "
        "| %.1f / %.1f / %.1f µs | 10,000 ≤ 2 × 10 (%.2f) |"
        % tuple([st["BM_Store_Keys_60fps/%d" % n].get("p50_us", 0) for n in (10, 1000, 10000)]
                + [t["store_10000_keys_over_10"]["value"]]),
        "| SQLite, a transaction per frame, ÷ our store's median frame | %.0f× | ≥ 100× |"
        % t["store_cheaper_than_sqlite"]["value"],
        "| session with every frame drawn (%d frames): worst / p99 / median frame "
        "| %.1f / %.1f / %.2f ms | worst ≤ 16.7 ms |"
        % (r["session"]["frames"], r["session"]["worst_ms"], r["session"]["p99_ms"],
           r["session"]["median_ms"]),
        "| screenshot (software frame and PNG file), slowest / median of %d "
        "| %.1f / %.1f ms | ≤ 20 ms |"
        % (len(r["session"]["screenshots_ms"]), r["session"]["screenshot_max_ms"],
           r["session"]["screenshot_median_ms"]),
    ]
    return "\n".join(lines)


def plot(r, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, (left, right) = plt.subplots(1, 2, figsize=(12, 4.6),
                                      gridspec_kw={"width_ratios": [2.2, 1]})
    xs = range(len(SCREENS))
    w = 0.2
    sw = [r["screens"][s]["software"] for s in SCREENS]
    ca = [r["screens"][s]["cairo"] for s in SCREENS]
    left.bar([x - 1.5 * w for x in xs], [f["p50_ms"] for f in sw], w, label="software p50",
             color="#3b6fb6")
    left.bar([x - 0.5 * w for x in xs], [f["p99_ms"] for f in sw], w, label="software p99",
             color="#9dbbe3")
    left.bar([x + 0.5 * w for x in xs], [f["p50_ms"] for f in ca], w, label="cairo p50",
             color="#c2573a")
    left.bar([x + 1.5 * w for x in xs], [f["p99_ms"] for f in ca], w, label="cairo p99",
             color="#eeb19f")
    left.axhline(r["frame_copy"]["p50_ms"], color="black", lw=1, ls=":",
                 label="frame copy (%.2f ms)" % r["frame_copy"]["p50_ms"])
    left.axhline(TARGETS["play_p99_ms"], color="#2a9d3c", lw=1, ls="--",
                 label="play p99 target (4 ms)")
    left.set_xticks(list(xs))
    left.set_xticklabels([SCREEN_LABELS[s].replace(" ", "\n") for s in SCREENS], fontsize=9)
    left.set_ylabel("ms per frame (1024 × 768, draw list built and drawn)")
    left.set_title("Software frame time per screen")
    left.legend(fontsize=8, ncol=2)

    names = ["launch to\nfirst frame", "play scene\nwarm", "peak memory\nof a session"]
    values = [r["launch"]["median_ms"] / TARGETS["launch_ms"],
              r["play_scene"]["warm_ms"] / TARGETS["play_scene_warm_ms"],
              r["memory"]["peak_rss_mb"] / TARGETS["peak_memory_mb"]]
    labels = ["%.0f ms" % r["launch"]["median_ms"], "%.1f ms" % r["play_scene"]["warm_ms"],
              "%.0f MB" % r["memory"]["peak_rss_mb"]]
    bars = right.bar(names, [v * 100 for v in values], color="#3b6fb6")
    for b, text in zip(bars, labels):
        right.text(b.get_x() + b.get_width() / 2, b.get_height() + 2, text, ha="center",
                   fontsize=9)
    right.axhline(100, color="#2a9d3c", lw=1, ls="--", label="target")
    right.set_ylim(0, 115)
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
    ap.add_argument("--out", help="results file (default bench/results/<host>.json)")
    ap.add_argument("--plot", default=os.path.join(ROOT, "docs", "performance.png"))
    args = ap.parse_args()
    build = os.path.abspath(args.build)

    r = {"machine": machine()}
    print("screens ...", flush=True)
    r["screens"], r["frame_copy"] = screens(build, args.quick)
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
    print("session, every frame drawn ...", flush=True)
    r["session"] = session_frames(build)
    play = r["screens"]["play"]
    r["targets"] = {
        "play_p99_ms": {"value": play["software"]["p99_ms"], "target": TARGETS["play_p99_ms"],
                        "met": play["software"]["p99_ms"] <= TARGETS["play_p99_ms"]},
        "play_p99_at_or_below_cairo": {"value": play["software_over_cairo_p99"],
                                       "met": play["software_over_cairo_p99"] <= 1.0},
        "play_scene_warm_ms": {"value": r["play_scene"]["warm_ms"],
                               "target": TARGETS["play_scene_warm_ms"],
                               "met": r["play_scene"]["warm_ms"]
                               <= TARGETS["play_scene_warm_ms"]},
        "launch_ms": {"value": r["launch"]["median_ms"], "target": TARGETS["launch_ms"],
                      "met": r["launch"]["median_ms"] <= TARGETS["launch_ms"]},
        "peak_memory_mb": {"value": r["memory"]["peak_rss_mb"],
                           "target": TARGETS["peak_memory_mb"],
                           "met": r["memory"]["peak_rss_mb"] <= TARGETS["peak_memory_mb"]},
    }
    r["targets"].update(perf_targets(r))

    out = args.out or os.path.join(ROOT, "bench", "results", "%s.json" % r["machine"]["host"])
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        json.dump(r, f, indent=2)
        f.write("\n")
    plot(r, args.plot)
    print(table(r))
    print("\nwrote %s and %s" % (os.path.relpath(out, ROOT), os.path.relpath(args.plot, ROOT)))
    for name, t in r["targets"].items():
        if not t["met"]:
            print("target missed: %s = %.2f" % (name, t["value"]))


if __name__ == "__main__":
    main()
