#!/usr/bin/env python3
"""Numbers mean the same under any process locale: one script, played under the C locale and
under a German one (a ',' before the fraction), gives byte-identical dumps with each program
given (spotdiff, and spotdiff-jvm, whose VM sets the process locale from the environment).
The German locale is made with localedef into a temporary folder; without it the test skips.

usage: locale_numbers.py PROGRAM [PROGRAM...]"""
import os
import subprocess
import sys
import tempfile

from e2elib import check

SKIP = 77  # CTest's SKIP_RETURN_CODE for this test

# Fractions everywhere a number is read (wait, host arguments) or written (the log's "%f",
# the dump's reals); the level plays a wrong tap, a find with its sparkles and the host's
# view scaling.
SCRIPT = """wait 0.5
host ScaleMyView 89
wait 2.25
tap 160 260
tap 118 548
wait 0.75
frames 3
dump dump.json
"""
OPTIONS = ["--level", "3", "--seed", "5", "--language", "en"]


def make_locale(folder):
    name = "de_DE.UTF-8"
    r = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(folder, name)],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0 and not os.path.isdir(os.path.join(folder, name)):
        return None
    return name


def play(program, folder, env):
    os.makedirs(folder)
    script = os.path.join(folder, "numbers.script")
    with open(script, "w") as f:
        f.write(SCRIPT)
    r = subprocess.run([program, "--headless", "--script", script,
                        "--writable", os.path.join(folder, "w"), *OPTIONS],
                       cwd=folder, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       text=True)
    if r.returncode != 0:
        print(r.stderr[-3000:])
    check(r.returncode == 0, f"{program} exited {r.returncode} with {env.get('LC_ALL')}")
    with open(os.path.join(folder, "dump.json"), "rb") as f:
        return f.read()


def main():
    programs = sys.argv[1:]
    with tempfile.TemporaryDirectory() as tmp:
        locales = os.path.join(tmp, "locales")
        os.makedirs(locales)
        german = make_locale(locales)
        if german is None:
            print("SKIP: localedef could not make de_DE.UTF-8")
            sys.exit(SKIP)
        base = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
        for i, program in enumerate(programs):
            dumps = {}
            for loc in ("C", german):
                env = dict(base, LC_ALL=loc, LOCPATH=locales)
                dumps[loc] = play(program, os.path.join(tmp, f"{i}-{loc}"), env)
            check(b"Scale : 0.900000" in dumps["C"], "the view scaling's log line is missing")
            check(dumps["C"] == dumps[german],
                  f"{os.path.basename(program)}: the dump under {german} differs from the C one")
    print("ok")


main()
