#!/usr/bin/env python3
"""The game's web page in headless chromium, set beside the headless runner.

Each scenario is played twice: by the page (tests/web/play.mjs: real touch events on the canvas,
frames of exactly 1/60 s stepped by the page's manual mode, pictures read from the WebGL
canvas) and by the headless runner (the software renderer). Every screenshot of the page must
match the runner's of the same moment within the tolerance the GL ES renderer's own tests use
(a mean difference of at most 1 level per premultiplied channel).

Scenarios: the attract run (title, level selection, level 2 won by tapping its differences, the
completed popup; the page's sound starts on the first tap); a level sent to the background by a
hidden page and brought back; a language chosen, the page reloaded (saves on IndexedDB), and the
title in that language again; a lost WebGL context mid-level. Page-only steps (`web-*` lines in
a .web script) are left out of the runner's copy.

Served on 127.0.0.1 only. Exits 0 when every scenario passes; skips (exit 0, says why) when
chromium or playwright-core is missing.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "host", "web"))
import serve  # noqa: E402  the page's own server
TOLERANCE = 1.0


def premultiplied(path):
    a = np.asarray(Image.open(path).convert("RGBA"), dtype=np.int32)
    rgb = a[..., :3] * a[..., 3:4] // 255
    return np.concatenate([rgb, a[..., 3:4]], axis=-1)


def difference(a_path, b_path):
    a, b = premultiplied(a_path), premultiplied(b_path)
    if a.shape != b.shape:
        return 255.0
    return float(np.abs(a - b).mean())


def run_page(base, query, script, out, node_modules):
    env = dict(os.environ, SPOTDIFF_WEB_NODE_MODULES=node_modules)
    res = subprocess.run(["node", os.path.join(HERE, "play.mjs"), base + "/index.html?" + query,
                          script, out], env=env, capture_output=True, text=True, timeout=600)
    if res.returncode != 0:
        sys.stderr.write(res.stdout[-3000:] + res.stderr[-3000:])
        raise SystemExit(f"FAIL: the page could not play {script}")
    with open(os.path.join(out, "results.json"), encoding="utf-8") as f:
        return json.load(f)


def run_runner(spotdiff, script, out, writable, options):
    os.makedirs(out, exist_ok=True)
    res = subprocess.run([spotdiff, "--headless", "--script", script, "--writable", writable]
                         + options, cwd=out, capture_output=True, text=True, timeout=600)
    if res.returncode != 0:
        sys.stderr.write(res.stderr[-3000:])
        raise SystemExit(f"FAIL: the runner could not play {script}")


def runner_parts(script, folder):
    """The runner's copies of a page script: the page-only `web-*` lines left out (a lost context
    is the one frame the page steps without it), split where the page reloads (a restart)."""
    parts, lines = [], []
    with open(script, encoding="utf-8") as f:
        for line in f:
            word = line.split("#")[0].strip().split(" ")[0]
            if word == "web-reload":
                parts.append(lines)
                lines = []
            elif word == "web-lose-context":
                lines.append("frames 1\n")
            elif not word.startswith("web-"):
                lines.append(line)
    parts.append(lines)
    paths = []
    for i, part in enumerate(parts):
        path = os.path.join(folder, f"runner-part{i + 1}.script")
        os.makedirs(folder, exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.writelines(part)
        paths.append(path)
    return paths


def compare(name, page_dir, runner_dir, shots):
    failed = []
    for shot in shots:
        d = difference(os.path.join(page_dir, shot), os.path.join(runner_dir, shot))
        verdict = "ok" if d <= TOLERANCE else "FAIL"
        print(f"{name}: {shot}: mean difference {d:.3f} levels ({verdict})")
        if d > TOLERANCE:
            failed.append(shot)
    return failed


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--web", required=True, help="the built page's folder (build/web/web)")
    ap.add_argument("--spotdiff", required=True, help="the desktop program (headless runner)")
    ap.add_argument("--node-modules", required=True, help="where playwright-core is installed")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    chromium = os.environ.get("SPOTDIFF_CHROMIUM", "/usr/bin/chromium")
    if not os.path.exists(chromium) or not os.path.isdir(os.path.join(a.node_modules, "playwright-core")):
        print(f"SKIP: no chromium at {chromium} or no playwright-core in {a.node_modules}")
        return 0
    out = os.path.abspath(a.out)
    a.spotdiff = os.path.abspath(a.spotdiff)  # the runner plays in its output folder
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    server = serve.start(os.path.abspath(a.web))
    base = f"http://127.0.0.1:{server.server_address[1]}"
    failed = []

    def scenario(name, script, query, options):
        """Plays `script` in the page and in the runner; returns the page's results."""
        page_dir, runner_dir = os.path.join(out, name, "page"), os.path.join(out, name, "runner")
        page = run_page(base, "manual=1&seed=1&language=en" + query, script, page_dir, a.node_modules)
        writable = os.path.join(out, name, "writable")
        for i, part in enumerate(runner_parts(script, os.path.join(out, name))):
            # Each part after a reload is a restart on the same writable folder.
            run_runner(a.spotdiff, part, runner_dir, writable, ["--seed", "1", "--language", "en"] + options)
        failed.extend(compare(name, page_dir, runner_dir, page["screenshots"]))
        return page

    # The attract run, and the page's sound, which waits for the first tap.
    page = scenario("attract", os.path.join(ROOT, "scripts", "attract.script"), "", [])
    sound = (page.get("audioAtStart"), page.get("audioAfterFirstTap"))
    print(f"attract: the page's sound before and after the first tap: {sound[0]}, {sound[1]}")
    if sound != ("suspended", "running"):
        failed.append("sound on the first tap")

    # A hidden page pauses the level; a shown one goes on.
    scenario("background", os.path.join(HERE, "background.script"), "&level=2", ["--level", "2"])

    # The chosen language outlives a reload: the save folder comes back from IndexedDB.
    page = scenario("reload", os.path.join(HERE, "reload.web"), "", [])
    before, after = page["stores"].get("before"), page["stores"].get("after")
    if not before or before != after:
        print("reload: FAIL: the save file after the reload is not the one before it")
        print(f"  before: {before!r:.300}\n  after: {after!r:.300}")
        failed.append("reload store")
    else:
        print(f"reload: the save file ({len(before)} bytes) came back from IndexedDB unchanged")

    # A lost WebGL context mid-level: the level, its finds and its clock go on, drawn again.
    page = scenario("context", os.path.join(HERE, "context.web"), "&level=2", ["--level", "2"])
    events = page.get("contextEvents", [])
    print(f"context: the page said: {'; '.join(events)}")
    if len(events) != 2:
        failed.append("context lost and restored")

    server.shutdown()
    if failed:
        print(f"FAIL: {len(failed)} check(s): {', '.join(failed)}")
        return 1
    print("web: every page picture matches the runner's")
    return 0


if __name__ == "__main__":
    sys.exit(main())
