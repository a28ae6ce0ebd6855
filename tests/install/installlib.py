"""What the two install tests share: the installed layout, and one headless run of an installed
program that must find its pack by itself."""
import os
import subprocess

ICON_SIZES = (32, 48, 64, 128, 256)


def expected_files(source):
    """Every file an install holds, relative to its prefix."""
    files = {"bin/spotdiff", "share/applications/spotdiff.desktop",
             "share/doc/spotdiff/copyright", "share/doc/spotdiff/changelog.gz",
             "share/man/man6/spotdiff.6.gz"}
    files |= {f"share/icons/hicolor/{s}x{s}/apps/spotdiff.png" for s in ICON_SIZES}
    pack = os.path.join(source, "Resources")
    for folder, _, names in os.walk(pack):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), pack)
            files.add(os.path.join("share/spotdiff", rel))
    return files


def installed_files(prefix):
    found = set()
    for folder, _, names in os.walk(prefix):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), prefix))
    return found


def layout_problems(source, prefix):
    expected, found = expected_files(source), installed_files(prefix)
    problems = [f"missing: {f}" for f in sorted(expected - found)]
    problems += [f"unexpected: {f}" for f in sorted(found - expected)]
    return problems


def play(program, script, folder):
    """Plays `script` headless in `folder` with no --resources and no --writable: the pack must
    come from the install, the save from the XDG data folder under `folder`. Returns problems."""
    home = os.path.join(folder, "home")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"))
    res = subprocess.run([program, "--headless", "--script", script], cwd=folder, env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=240)
    problems = []
    if res.returncode != 0:
        problems.append(f"{program} exited {res.returncode}: {res.stderr[-2000:]}")
    for line in (res.stdout + res.stderr).splitlines():
        if "cannot" in line.lower() or "missing" in line.lower():
            problems.append(f"the run said: {line}")
    store = os.path.join(home, "data", "spotdiff", "UserDefault.xml")
    if not os.path.isfile(store):
        problems.append(f"no save at {store}")
    return problems


def report(problems):
    for p in problems:
        print("FAIL:", p)
    if not problems:
        print("ok")
    return 1 if problems else 0
