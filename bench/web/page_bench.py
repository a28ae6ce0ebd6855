#!/usr/bin/env python3
"""The web page's sizes and times, a benchmark (no test asserts them).

    python3 bench/web/page_bench.py [--web build/web/web] [--out bench/results/web-<host>.json]
                                    [--shots docs/screenshots]

Sizes: spotdiff.wasm, .js and .data as served, and gzipped (level 9, what a static host's
compression gives at most). Times from bench/web/page_bench.mjs in headless chromium on
127.0.0.1: the first frame after navigation and the play scene's frame. Also saves the page in
a phone's viewport, landscape and portrait.
"""
import argparse
import gzip
import json
import os
import socket
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "host", "web"))
import serve  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--web", default=os.path.join(ROOT, "build", "web", "web"))
    ap.add_argument("--out", default=os.path.join(ROOT, "bench", "results", f"web-{socket.gethostname()}.json"))
    ap.add_argument("--shots", default=os.path.join(ROOT, "docs", "screenshots"))
    ap.add_argument("--node-modules", default=None)
    a = ap.parse_args()
    node_modules = a.node_modules or subprocess.run([os.path.join(ROOT, "scripts", "web-deps"), "node"],
                                                    capture_output=True, text=True, check=True).stdout.strip()
    figures = {"sizes": {}}
    for name in ("spotdiff.wasm", "spotdiff.js", "spotdiff.data"):
        data = open(os.path.join(a.web, name), "rb").read()
        figures["sizes"][name] = {"bytes": len(data), "gzipped": len(gzip.compress(data, 9, mtime=0))}
    server = serve.start(os.path.abspath(a.web))
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    tmp = a.out + ".page.json"
    env = dict(os.environ, SPOTDIFF_WEB_NODE_MODULES=node_modules)
    subprocess.run(["node", os.path.join(HERE, "page_bench.mjs"), url, tmp, a.shots], env=env, check=True)
    server.shutdown()
    figures.update(json.load(open(tmp)))
    os.remove(tmp)
    os.makedirs(os.path.dirname(a.out), exist_ok=True)
    with open(a.out, "w") as f:
        json.dump(figures, f, indent=1)
    for name, s in figures["sizes"].items():
        print(f"{name}: {s['bytes'] / 1e6:.2f} MB, gzipped {s['gzipped'] / 1e6:.2f} MB")
    total = sum(s["gzipped"] for s in figures["sizes"].values())
    print(f"all three gzipped: {total / 1e6:.2f} MB")
    print(f"first frame after navigation (median of {len(figures['firstFrameRunsMs'])}): {figures['firstFrameMs']:.0f} ms")
    p = figures["playFrameMs"]
    print(f"play frame (step + draw + a pixel read back, SwiftShader): p50 {p['p50']:.2f} / p90 {p['p90']:.2f} / p99 {p['p99']:.2f} ms")
    r = figures["readBackAloneMs"]
    print(f"  of which the read-back alone: p50 {r['p50']:.2f} / p99 {r['p99']:.2f} ms")
    print(f"figures in {a.out}; phone screenshots in {a.shots}")


if __name__ == "__main__":
    main()
