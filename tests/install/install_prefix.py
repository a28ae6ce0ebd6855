#!/usr/bin/env python3
"""`cmake --install` into a temporary prefix holds the program, the pack, the menu entry and
the icons, and the installed program plays the attract run (scripts/attract.script) from there,
finding its pack in share/spotdiff and saving under $XDG_DATA_HOME.

Usage: install_prefix.py BUILD_DIR SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile

import installlib


def main():
    build, source = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="spotdiff-install-") as tmp:
        prefix = os.path.join(tmp, "prefix")
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        problems = installlib.layout_problems(source, prefix)
        run = os.path.join(tmp, "run")
        os.makedirs(run)
        problems += installlib.play(os.path.join(prefix, "bin", "spotdiff"),
                                    os.path.join(source, "scripts", "attract.script"), run)
        for shot in ("title", "levels", "play", "completed"):
            if not os.path.isfile(os.path.join(run, "out", shot + ".png")):
                problems.append(f"the attract run left no out/{shot}.png")
        return installlib.report(problems)


if __name__ == "__main__":
    sys.exit(main())
