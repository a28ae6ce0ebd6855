"""Sessions for the headless runner: where to tap, how long to wait, how to play.

Shared by the long-running end-to-end checks (bad_resources.py, soak.py), which
write their scripts instead of keeping hundreds of near-identical files. Every
position is in design points (origin bottom left); every wait leaves the screen
time to switch its taps on, so each step lands on a screen that listens.

The buttons of the level popups, and of level selection's language button and
popup, are not written down here: `calibrate` plays up to each of them once
with the intact pack and reads the buttons' boxes from the dump, so the
sessions follow those screens wherever their layout puts them.
"""
import json
import os
import plistlib
import subprocess
import tempfile

from e2elib import walk  # the drivers reach it as playflow.walk

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# A line with one of these in a session's standard error is a sanitizer's report.
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "LeakSanitizer",
                   "ERROR: UndefinedBehaviorSanitizer", "WARNING: ThreadSanitizer")

# Title screen (its layer is squeezed to 0.8 about the window centre).
TITLE_READY = 2.8          # taps are switched on 2.7 s after the title appears
PLAY_BUTTON = (496, 168)
LANGUAGE_BUTTON = (678, 176)
SETTINGS_BUTTON = (78, 670)
# Language popup: it cancels the title's squeeze; buttons by language index 0..10.
LANGUAGE_CLOSE = (900, 681)
LANGUAGE_PICKS = [(269, 594), (440, 594), (605, 594), (765, 594),
                  (269, 393), (440, 393), (605, 393), (765, 393),
                  (269, 201), (440, 201), (605, 201)]
# The language id each of those buttons picks: zh fr de es / ru ko ja nl / ar hi en.
LANGUAGE_IDS = [54, 19, 10, 15, 41, 29, 26, 34, 2, 21, 13]
LANGUAGE_TAP_LOCK = 1.6    # a language tap switches the screen's taps off for 1.5 s
LANGUAGE_PICKED = 4.3      # the pick closes the popup after 0.5 s, then the title is rebuilt

# Level selection: four levels a page, the page buttons.
LEVELS_PER_PAGE = 4
LEVEL_SLOTS = [(341, 490), (670, 490), (341, 230), (670, 230)]
NEXT_PAGE = (923, 350)
PREVIOUS_PAGE = (88, 350)
PAGE_LOCK = 1.6            # paging switches taps off for 1.5 s
PLAY_TO_SELECTION = 4.1    # play-tap delay 1 s, fade 1 s, taps on 2 s later
SELECTION_TO_PLAY = 4.1    # press 0.8 s, fade 1 s, the level's taps on after 2.2 s
MENU_TO_SELECTION = 3.1    # from a popup: fade, then taps on 2 s later

# Play scene.
PAUSE_BUTTON = (950, 725)
MAGNET_POWER = (429, 44)
# Inside the left picture's top right corner, over 50 points on an axis from every difference of
# every level (no level hides one there), so a tap there is wrong in any level.
WRONG_SPOT = (467, 640)
RIGHT_VIEW_OFFSET = 540
WIN_TO_POPUP = 2.5         # the completed popup opens 2.0 s after the last find; buttons slide 0.3 s
POPUP_READY = 0.5          # the pause popup's buttons slide for 0.3 s
# The failed popup opens 2.0 s after the clock stops, or (showing the missed differences) up to
# 3.3 s; its buttons slide 0.3 s.
LOSE_TO_POPUP = 3.7
LEVEL_READY = 2.3          # a new play scene (no fade) switches taps on after 2.2 s

# The buttons whose boxes `calibrate` reads: per screen, each button's picture.
SELECTION_LANGUAGE = "LanguageSelection on Level_Selection"
CALIBRATED = {
    "Level_Selection": {"language": "Start_Multi.png"},
    SELECTION_LANGUAGE: {f"pick{i}": f"Language_{i}.png" for i in range(11)},
    "LevelPause": {"resume": "LevelComplete_Resume.png", "replay": "LevelComplete_Reply.png",
                   "menu": "LevelComplete_Menu.png", "sound": "LevelComplete_SoundOn.png",
                   "vocal": "LevelComplete_Vocal-on.png"},
    "LevelCompleted": {"next": "NextBtn_next (2).png", "replay": "LevelComplete_Reply.png",
                       "menu": "LevelComplete_Menu.png"},
    "LevelFailed": {"replay": "LevelComplete_Reply.png", "menu": "LevelComplete_Menu.png"},
}


def difference_points(resources, level):
    """The difference centres of the left view of `level`, read as the game reads them: its own
    "Level%d" entry when "Config.plist" sets "PerLevelLayout", else (or without that entry)
    "Level1"."""
    with open(os.path.join(resources, "Config.plist"), "rb") as f:
        per_level = bool(plistlib.load(f).get("PerLevelLayout", False))
    with open(os.path.join(resources, "DifferencePoint.plist"), "rb") as f:
        entries = plistlib.load(f)
    level = entries.get(f"Level{level}" if per_level else "Level1", entries["Level1"])
    keys = sorted(level, key=lambda k: int(k.replace("DifferencePoint", "")))
    return [(round(level[k]["PositionX"]), round(level[k]["PositionY"])) for k in keys]


def play(spotdiff, script_text, resources, language="en", seed=1, timeout=600, env=None):
    """Runs one headless session; returns (exit status, dumps printed by `dump -`, stderr)."""
    with tempfile.TemporaryDirectory(prefix="playflow-") as work:
        path = os.path.join(work, "session.script")
        with open(path, "w") as f:
            f.write(script_text)
        os.mkdir(os.path.join(work, "writable"))
        cmd = [spotdiff, "--headless", "--script", path, "--resources", resources,
               "--writable", os.path.join(work, "writable"), "--language", language,
               "--seed", str(seed)]
        res = subprocess.run(cmd, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             timeout=timeout, env=env)
    dumps = []
    for line in res.stdout.decode("utf-8", "replace").splitlines():
        if line.startswith("{"):
            try:
                dumps.append(json.loads(line))
            except ValueError:  # cut short by a crash
                pass
    return res.returncode, dumps, res.stderr.decode("utf-8", "replace")


class Buttons:
    """Tap points of the level popups' buttons: buttons.at("LevelPause", "resume")."""

    def __init__(self, points):
        self.points = points

    def at(self, popup, button):
        return self.points[popup][button]


def button_centres(dump, layer_class, files):
    """Centres of the buttons (menu items or sprites) of the first `layer_class` layer that
    show these pictures, by name."""
    for layer in walk(dump.get("scene")):
        if layer.get("class") != layer_class:
            continue
        found = {}
        for n in walk(layer):  # a menu item comes before the sprites it shows
            if n.get("file") in files.values() and n.get("visible", True):
                x, y, w, h = n["bbox"]
                found.setdefault(n["file"], (round(x + w / 2), round(y + h / 2)))
        return {name: found[f] for name, f in files.items() if f in found}
    return {}


def calibrate(spotdiff, resources, level=3):
    """Plays with the intact pack up to each screen of CALIBRATED and reads its buttons."""
    differences = difference_points(resources, level)
    points = {}

    def stage(build, screen):
        s = Script(Buttons(points))
        build(s)
        s.dump()
        rc, dumps, err = play(spotdiff, s.text(), resources)
        if rc != 0 or not dumps:
            raise RuntimeError(f"calibration up to {screen}: exit {rc}\n{err[-2000:]}")
        found = button_centres(dumps[-1], screen.split(" on ")[0], CALIBRATED[screen])
        missing = set(CALIBRATED[screen]) - set(found)
        if missing:
            raise RuntimeError(f"calibration: {screen} has no {sorted(missing)}")
        points[screen] = found

    def to_selection(s):
        s.wait(TITLE_READY)
        s.tap(PLAY_BUTTON)
        s.wait(PLAY_TO_SELECTION)

    def to_selection_language(s):
        to_selection(s)
        s.tap(s.buttons.at("Level_Selection", "language"))
        s.wait(0.7)

    def to_pause(s):
        s.start_level(level)
        s.tap(differences[0])
        s.pause()

    def to_completed(s):
        to_pause(s)
        s.resume()
        s.find(differences[1:])
        s.wait(WIN_TO_POPUP)

    def to_failed(s):
        to_completed(s)
        s.tap(s.buttons.at("LevelCompleted", "replay"))
        s.wait(LEVEL_READY)
        s.lose_by_wrong_taps()

    stage(to_selection, "Level_Selection")
    stage(to_selection_language, SELECTION_LANGUAGE)
    stage(to_pause, "LevelPause")
    stage(to_completed, "LevelCompleted")
    stage(to_failed, "LevelFailed")
    return Buttons(points)


class Script:
    """Collects script lines; the steps below each end on a screen that takes taps."""

    def __init__(self, buttons=None):
        self.lines = []
        self.buttons = buttons

    def wait(self, seconds):
        self.lines.append(f"wait {seconds:g}")

    def tap(self, point):
        self.lines.append(f"tap {point[0]:g} {point[1]:g}")

    def dump(self, target="-"):
        self.lines.append(f"dump {target}")

    def raw(self, line):
        self.lines.append(line)

    def text(self):
        return "\n".join(self.lines + ["quit"]) + "\n"

    def start_level(self, level):
        """From the launch: title, level selection (page 0), then `level`'s play scene."""
        self.wait(TITLE_READY)
        self.tap(PLAY_BUTTON)
        self.wait(PLAY_TO_SELECTION)
        self.choose_level(level)

    def choose_level(self, level, shown_page=0):
        """On level selection showing `shown_page`: page there and tap `level`; ends in its
        play scene with taps on."""
        page, slot = divmod(level - 1, LEVELS_PER_PAGE)
        for _ in range(abs(page - shown_page)):
            self.tap(NEXT_PAGE if page > shown_page else PREVIOUS_PAGE)
            self.wait(PAGE_LOCK)
        self.tap(LEVEL_SLOTS[slot])
        self.wait(SELECTION_TO_PLAY)

    def find(self, points, alternate_views=True):
        """Taps these differences, every other one in the right view (a find counts in either)."""
        for i, p in enumerate(points):
            right = alternate_views and i % 2 == 1
            self.tap((p[0] + RIGHT_VIEW_OFFSET, p[1]) if right else p)

    def pause(self):
        self.tap(PAUSE_BUTTON)
        self.wait(POPUP_READY)

    def resume(self):
        self.tap(self.buttons.at("LevelPause", "resume"))
        self.wait(0.3)

    def lose_by_wrong_taps(self):
        """Each wrong tap costs 10 s of the 100 s clock; ends on the failed popup."""
        for _ in range(11):
            self.tap(WRONG_SPOT)
        self.wait(LOSE_TO_POPUP)
