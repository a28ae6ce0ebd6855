#!/usr/bin/env python3
"""Checks the phone build's libspotdiff_jni.so (argument: its path).

- It exports JNI_OnLoad and the native of every `native` method that the host classes declare
  (host/jvm/src/com/spotdiff/game/*.java), and nothing else: no other Java_ native (the desktop
  launcher's, Launcher, stays out of a phone's library), no symbol of the engine or the game.
- GL ES 2 may be needed, but not desktop GL or EGL (the phone's GL view makes the context).
- Nothing of SDL, SDL_mixer, X11, the desktop host or its headless runner is defined in it,
  left for the loader to find, or named as a needed library.
Uses nm -D and readelf -d (binutils). Exit status 0 when all holds; every problem is printed.
"""
import os
import re
import subprocess
import sys

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
JAVA = os.path.join(REPO, "host", "jvm", "src", "com", "spotdiff", "game")
DESKTOP_ONLY_CLASSES = {"Launcher"}  # the desktop JVM's launcher

# Symbols (demangled) and needed libraries a phone's library must not have.
FORBIDDEN_SYMBOLS = re.compile(
    r"^(SDL_|Mix_|X[A-Z]\w+$|xcb_|_XGet|glX)|spotdiff::|runHeadlessMain|HeadlessRunner|"
    r"WindowHost|SdlRenderer|SdlAudioBackend|Java_com_spotdiff_game_Launcher_")
# GL ES 2 is the phone's own (libGLESv2); desktop GL and EGL are not: the GL view makes the context.
FORBIDDEN_LIBRARIES = re.compile(r"SDL|libX|xcb|libjvm|libasound|libpulse|libGL\.|libGLX|libOpenGL|libEGL")


def declared_natives():
    natives = set()
    for name in sorted(os.listdir(JAVA)):
        if not name.endswith(".java") or name[:-5] in DESKTOP_ONLY_CLASSES:
            continue
        with open(os.path.join(JAVA, name), encoding="utf-8") as f:
            text = f.read()
        for method in re.findall(r"\bnative\s+[\w.<>\[\]]+\s+(\w+)\s*\(", text):
            natives.add(f"Java_com_spotdiff_game_{name[:-5]}_{method}")
    return natives


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def main():
    if len(sys.argv) != 2:
        print("usage: check_library.py LIBRARY", file=sys.stderr)
        return 2
    library = sys.argv[1]
    problems = []
    expected = declared_natives()
    if len(expected) < 9:
        problems.append(f"only {len(expected)} natives found in {JAVA}: {sorted(expected)}")

    defined = set(run("nm", "-D", "--defined-only", "--format=posix", library).split("\n"))
    defined = {line.split()[0] for line in defined if line.strip()}
    for symbol in sorted(expected | {"JNI_OnLoad"}):
        if symbol not in defined:
            problems.append(f"not exported: {symbol}")
    for symbol in sorted(s for s in defined if s.startswith("Java_") and s not in expected):
        problems.append(f"exported but no host class declares it: {symbol}")
    # The engine and the game stay inside (jni/phone-exports.map).
    for symbol in sorted(s for s in defined if not s.startswith("Java_") and s != "JNI_OnLoad"):
        problems.append(f"exported beyond JNI_OnLoad and the natives: {symbol}")

    # Defined and undefined alike: a name left for the loader would pull SDL in just the same.
    # POSIX format is "NAME TYPE [VALUE [SIZE]]", and a demangled name may hold blanks.
    for line in run("nm", "-D", "-C", "--format=posix", library).splitlines():
        m = re.match(r"^(.*) [A-Za-z](?: [0-9a-f]*){0,2}$", line)
        name = m.group(1) if m else line
        if FORBIDDEN_SYMBOLS.search(name):
            problems.append(f"desktop symbol: {name}")

    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", run("readelf", "-d", library))
    for lib in needed:
        if FORBIDDEN_LIBRARIES.search(lib):
            problems.append(f"needs a desktop library: {lib}")

    for p in problems:
        print("FAIL:", p)
    print(f"{library}: {len(expected)} natives and JNI_OnLoad checked, {len(needed)} needed "
          f"libraries ({', '.join(needed)}): {'ok' if not problems else f'{len(problems)} problems'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
