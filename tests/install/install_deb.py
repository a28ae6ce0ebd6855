#!/usr/bin/env python3
"""The .deb that cpack makes: unpacked with `dpkg-deb -x` into a temporary root it holds the
install under /usr, its desktop entry passes desktop-file-validate, its Depends name the runtime
packages of SDL2 and SDL2_mixer, and the unpacked program starts and shows the title screen.

Usage: install_deb.py BUILD_DIR SOURCE_DIR
"""
import glob
import os
import subprocess
import sys
import tempfile

import installlib

NEEDED = ("libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libpixman-1-0", "libfreetype6",
          "libharfbuzz0b", "libxml2", "libpng16-16")


def main():
    build, source = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="spotdiff-deb-") as tmp:
        subprocess.run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"),
                        "-B", os.path.join(tmp, "package")], check=True,
                       stdout=subprocess.DEVNULL)
        debs = glob.glob(os.path.join(tmp, "package", "spotdiff_*.deb"))
        if len(debs) != 1:
            return installlib.report([f"cpack made {debs}, not one spotdiff_*.deb"])
        root = os.path.join(tmp, "root")
        subprocess.run(["dpkg-deb", "-x", debs[0], root], check=True)
        problems = installlib.layout_problems(source, os.path.join(root, "usr"))
        entry = os.path.join(root, "usr/share/applications/spotdiff.desktop")
        validate = subprocess.run(["desktop-file-validate", entry], stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, text=True)
        if validate.returncode != 0 or validate.stdout.strip():
            problems.append(f"desktop-file-validate: {validate.stdout.strip()}")
        depends = subprocess.run(["dpkg-deb", "-f", debs[0], "Depends"], check=True,
                                 stdout=subprocess.PIPE, text=True).stdout
        names = {d.strip().split(" ")[0] for d in depends.split(",")}
        problems += [f"Depends lacks {n}: {depends.strip()}" for n in NEEDED if n not in names]
        run = os.path.join(tmp, "run")
        os.makedirs(run)
        script = os.path.join(run, "title.script")
        with open(script, "w") as f:
            f.write("wait 3\nscreenshot title.png\n")
        problems += installlib.play(os.path.join(root, "usr/bin/spotdiff"), script, run)
        if not os.path.isfile(os.path.join(run, "title.png")):
            problems.append("the unpacked program left no title.png")
        print(f"{os.path.basename(debs[0])}: Depends: {depends.strip()}")
        return installlib.report(problems)


if __name__ == "__main__":
    sys.exit(main())
