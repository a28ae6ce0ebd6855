#!/usr/bin/env python3
"""The dump is one valid JSON object whatever text reaches it: host arguments (and so the log
lines that quote them) with bytes that are not UTF-8 and with control characters.

usage: dump_json.py SPOTDIFF"""
import json
import os
import subprocess
import sys
import tempfile

from e2elib import check

spotdiff = sys.argv[1]
SCRIPT = (b"wait 0.1\n"
          b"host getMountFilePath /tmp/\xff\xfe" b"abc\x01\x1b[31m\x7f\xc0\xaf\xed\xa0\x80\n"
          b"host ScaleMyView 8\x009\n"
          b"host getMountFilePath /tmp/cut\xe2\x82\n"
          b"dump dump.json\n"
          b"dump -\n")

with tempfile.TemporaryDirectory() as d:
    path = os.path.join(d, "s.script")
    with open(path, "wb") as f:
        f.write(SCRIPT)
    r = subprocess.run([spotdiff, "--headless", "--script", path, "--language", "en",
                        "--writable", os.path.join(d, "w")],
                       cwd=d, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    check(r.returncode == 0, f"runner exited {r.returncode}: {r.stderr[-2000:]!r}")
    with open(os.path.join(d, "dump.json"), "rb") as f:
        raw = f.read()
    lines = [l for l in r.stdout.splitlines() if l.startswith(b"{")]
    check(len(lines) == 1 and lines[0] == raw.rstrip(b"\n"), "dump - differs from the dump file")
    try:
        dump = json.loads(raw.decode("utf-8"))  # strict: no stray bytes, no raw controls
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        check(False, f"the dump is not JSON: {e}")
    mounted = [l for l in dump["log"] if l.startswith("getMountFilePath : ")]
    check(len(mounted) == 2, f"expected two mount lines, got {mounted!r}")
    # However the log shows what it could not print, the text around it comes through.
    check(mounted[0].startswith("getMountFilePath : /tmp/") and "abc" in mounted[0]
          and "[31m" in mounted[0] and mounted[0].endswith("/QEL"),
          f"first mount line: {mounted[0]!r}")
    check(mounted[1].startswith("getMountFilePath : /tmp/cut") and mounted[1].endswith("/QEL"),
          f"second: {mounted[1]!r}")
print("ok")
