#!/usr/bin/env python3
"""The .deb that cpack makes: unpacked with `dpkg-deb -x` into a temporary root it holds the
install under /usr, its desktop entry passes desktop-file-validate, its Depends name the runtime
packages of SDL2 and SDL2_mixer, lintian (where installed) reports nothing beyond the tags listed
in KNOWN, and the unpacked program starts and shows the title screen.

Usage: install_deb.py BUILD_DIR SOURCE_DIR
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

import installlib

NEEDED = ("libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libpixman-1-0", "libfreetype6",
          "libharfbuzz0b", "libxml2", "libpng16-16")

# What lintian still says, and why it stays: the contact is a placeholder address (no real one
# to give), the package is filed under games with its program in /usr/bin (where the README and
# the prefix install put it).
KNOWN = {"bogus-mail-host", "bogus-mail-host-in-debian-changelog",
         "package-section-games-but-contains-no-game"}


def lintian_problems(deb):
    if not shutil.which("lintian"):
        print("lintian is not installed: policy checks skipped")
        return []
    res = subprocess.run(["lintian", "--tag-display-limit", "0", deb], stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)
    problems = []
    for line in res.stdout.splitlines():
        parts = line.split()
        # "E: spotdiff: tag-name details": errors and warnings count; notes do not
        if len(parts) >= 3 and parts[0] in ("E:", "W:"):
            print(line)
            if parts[2] not in KNOWN:
                problems.append(f"lintian: {line}")
    return problems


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
        problems += lintian_problems(debs[0])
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
