#!/usr/bin/env python3
"""Soak: one long headless session of hundreds of levels, checked for leaks.

The session starts on the title, goes to level selection and then plays
ROUNDS rounds, each from level selection back to it, two or three levels a
round, turning through four patterns: won with a pause and resume, then the
next level lost; lost, replayed and won; won, replayed and left from the pause
popup; won, then the next level paused, resumed and won. The first eleven
rounds, and then every tenth, first pick another language on level
selection's language popup, which leads back through a new title screen.
Levels go round all twenty.

Each time level selection is shown again the session dumps its state. Checked:
- every step landed where it should (the dump shows the screen expected next,
  and the level played is the one chosen), the process exits 0 and standard
  error holds no sanitizer report;
- the engine's live nodes are the same at every level selection (less the stars that
  kept results put on the levels won so far), and so are
  the live and cached textures once every level and language was played (a
  level's pictures and a language's title stay in the texture cache, so they
  grow in the first rounds);
- the memory after round FLAT_FROM (50 levels) grows by less than FLAT_MB to
  the end: the heap in use (the dump's heapKB) always, and the resident size
  (rssKB) in a build without sanitizers, where it is not swamped by their
  quarantine; both are asked for with SPOTDIFF_DUMP_MEMORY=1. The engine's
  records for the dump (audio effects and events, host calls, log lines) are
  bounded, so they cannot make it grow.

It prints one line per tenth round (levels played, live counts, memory, the
length of those records) and a summary.

usage: soak.py SPOTDIFF [--resources DIR] [--rounds N]
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import playflow  # noqa: E402
from e2elib import walk  # noqa: E402

KEPT_STARS = {"Progress_StarFull.png", "Progress_StarEmpty.png"}

ROUNDS = 100
FLAT_FROM = 25         # rounds (50 levels) to settle before memory must stay flat
FLAT_MB = 4
LANGUAGE_EVERY = 10
LEVELS = 20
# Languages picked in turn, by the popup's buttons (playflow.LANGUAGE_PICKS), English (10) last.
LANGUAGE_ORDER = [6, 0, 3, 9, 1, 4, 7, 2, 5, 8, 10]


class Session:
    """Writes the soak's script and remembers what each checkpoint must show."""

    def __init__(self, buttons, differences):
        self.s = playflow.Script(buttons)
        self.b = buttons
        self.differences = differences
        self.expected = []      # per dump: (screen, level or language id or None, round or None)
        self.page = 0           # level selection opens on the page of the last level played
        self.levels = 0
        self.seen = set()       # levels played so far
        self.changes = 0        # language changes so far
        # The first round at whose end every level and every language was played.
        self.all_seen_round = None

    def checkpoint(self, screen, level=None, round_=None):
        self.s.dump()
        self.expected.append((screen, level, round_))

    def played(self, level):
        self.level = level
        self.page = (level - 1) // playflow.LEVELS_PER_PAGE
        self.levels += 1
        self.seen.add(level)
        self.checkpoint("PlayArea", level)

    def open_level(self, level):
        self.s.choose_level(level, self.page)
        self.played(level)

    def win(self, with_pause=False):
        s = self.s
        differences = self.differences[self.level]  # each level hides its own
        s.tap(playflow.WRONG_SPOT)
        s.find(differences[:1])
        if with_pause:
            s.pause()
            s.resume()
        s.find(differences[1:])
        s.wait(playflow.WIN_TO_POPUP)

    def lose(self):
        self.s.lose_by_wrong_taps()

    def popup(self, popup, button, next_level=None):
        """Taps a popup's button; a play scene follows for replay or next, else level selection."""
        s = self.s
        s.tap(self.b.at(popup, button))
        if next_level is None:
            s.wait(playflow.MENU_TO_SELECTION)
        else:
            s.wait(playflow.LEVEL_READY)
            self.played(next_level)

    def change_language(self, button):
        s = self.s
        s.tap(self.b.at("Level_Selection", "language"))
        s.wait(0.7)
        s.tap(self.b.at(playflow.SELECTION_LANGUAGE, f"pick{button}"))
        s.wait(playflow.LANGUAGE_PICKED)
        self.checkpoint("Main_Screen", playflow.LANGUAGE_IDS[button])
        s.tap(playflow.PLAY_BUTTON)
        s.wait(playflow.PLAY_TO_SELECTION)

    def round(self, r):
        level = (r * 7) % (LEVELS - 1) + 1  # 1..19, so that every level has a next one
        # Every language once in the first rounds (each brings its title picture and fonts),
        # then one change every LANGUAGE_EVERY rounds.
        if r < len(LANGUAGE_ORDER) or r % LANGUAGE_EVERY == LANGUAGE_EVERY - 1:
            self.change_language(LANGUAGE_ORDER[self.changes % len(LANGUAGE_ORDER)])
            self.changes += 1
        self.open_level(level)
        kind = r % 4
        if kind == 0:
            self.win(with_pause=True)
            self.popup("LevelCompleted", "next", level + 1)
            self.lose()
            self.popup("LevelFailed", "menu")
        elif kind == 1:
            self.lose()
            self.popup("LevelFailed", "replay", level)
            self.win()
            self.popup("LevelCompleted", "menu")
        elif kind == 2:
            self.win()
            self.popup("LevelCompleted", "replay", level)
            self.s.pause()
            self.popup("LevelPause", "menu")
        else:
            self.win()
            self.popup("LevelCompleted", "next", level + 1)
            self.win(with_pause=True)
            self.popup("LevelCompleted", "menu")
        self.checkpoint("Level_Selection", None, r + 1)
        if self.all_seen_round is None and len(self.seen) == LEVELS and \
                self.changes >= len(LANGUAGE_ORDER):
            self.all_seen_round = r + 1


def sanitized(spotdiff):
    """Whether the program was built with AddressSanitizer."""
    with open(spotdiff, "rb") as f:
        return b"__asan_init" in f.read()


def screen_of(dump):
    classes = {n.get("class") for n in playflow.walk(dump.get("scene"))}
    for name in ("LevelFailed", "LevelCompleted", "LevelPause", "LanguageSelection", "PlayArea",
                 "Level_Selection", "Main_Screen"):
        if name in classes:
            return name
    return "?"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("spotdiff")
    ap.add_argument("--resources", default=os.path.join(playflow.REPO, "Resources"))
    ap.add_argument("--rounds", type=int, default=ROUNDS)
    a = ap.parse_args()
    spotdiff, pack = os.path.abspath(a.spotdiff), os.path.abspath(a.resources)
    started = time.monotonic()

    buttons = playflow.calibrate(spotdiff, pack)
    session = Session(buttons, {lv: playflow.difference_points(pack, lv) for lv in range(1, LEVELS + 1)})
    session.s.wait(playflow.TITLE_READY)
    session.s.tap(playflow.PLAY_BUTTON)
    session.s.wait(playflow.PLAY_TO_SELECTION)
    session.checkpoint("Level_Selection", None, 0)
    for r in range(a.rounds):
        session.round(r)

    env = dict(os.environ, SPOTDIFF_DUMP_MEMORY="1")
    rc, dumps, err = playflow.play(spotdiff, session.s.text(), pack, "en", 1, timeout=3000,
                                   env=env)
    failures = []
    if rc != 0:
        failures.append(f"exit {rc}")
    mark = next((m for m in playflow.SANITIZER_MARKS if m in err), None)
    if mark:
        failures.append(f"sanitizer report: {mark}")
    if rc != 0 or mark:
        sys.stderr.write(err[-6000:])

    rounds = {}  # round -> (liveNodes, liveTextures, cachedTextures, rssKB, records)
    levels_at = {}  # round -> levels played by its end
    played = 0
    for i, (dump, (screen, level, round_)) in enumerate(zip(dumps, session.expected)):
        got = screen_of(dump)
        # A play scene must be the level chosen, a title after a pick in the language picked.
        key = "LanguageID" if screen == "Main_Screen" else "whichLevel"
        if got != screen or (level is not None and dump["globals"].get(key) != level):
            failures.append(f"checkpoint {i}: expected {screen} ({key} {level}), got {got} "
                            f"({key} {dump['globals'].get(key)}) at frame {dump['frame']}")
            break
        played += screen == "PlayArea"
        if round_ is not None:
            e, audio = dump["engine"], dump["audio"]
            records = (len(audio["events"]), len(audio["effects"]), len(dump["host"]),
                       len(dump["log"]))
            # Kept results add three stars to a level's picture once it is won: those nodes
            # grow with the levels won, not with time, and are left out of the count.
            stars = sum(1 for n in walk(dump["scene"]) if n.get("file") in KEPT_STARS)
            rounds[round_] = (e["liveNodes"] - stars, e["liveTextures"], e["cachedTextures"],
                              dump.get("rssKB", -1), records, dump.get("heapKB", -1))
            levels_at[round_] = played
    if len(dumps) < len(session.expected) and not failures:
        failures.append(f"only {len(dumps)} of {len(session.expected)} checkpoints were dumped")

    print("round  levels  liveNodes  liveTextures  cachedTextures   heapKB    rssKB  "
          "records (audio events, audio effects, host calls, log lines)")
    last = max(rounds, default=0)
    for r in sorted(rounds):
        if r % 10 == 0 or r == last:
            n, t, c, rss, rec, heap = rounds[r]
            print(f"{r:5d}  {levels_at[r]:6d}  {n:9d}  {t:12d}  {c:14d}  {heap:7d}  {rss:7d}  "
                  f"{rec}")

    if rounds and not failures:
        # Nodes: the same level selection every time. Textures: a level's pictures stay in
        # the cache after it, so they may only grow until every level was played once.
        if len({rounds[r][0] for r in rounds}) > 1:
            failures.append(f"live nodes at level selection vary: "
                            f"{sorted({rounds[r][0] for r in rounds})}")
        since = session.all_seen_round
        settled = {rounds[r][1:3] for r in rounds if since is not None and r >= since}
        if since is None or since > last:
            failures.append("the session never played every level in every language")
        elif len(settled) > 1:
            failures.append(f"live and cached textures at level selection vary after round "
                            f"{since}, when every level and language was played: "
                            f"{sorted(settled)}")
        if FLAT_FROM in rounds and last > FLAT_FROM:
            # The heap in use always; the resident size only without a sanitizer, whose
            # quarantine and shadow memory make it swing by a hundred MB either way.
            checked = [("heap", 5)] + ([] if sanitized(spotdiff) else [("resident", 3)])
            for name, field in [("heap", 5), ("resident", 3)]:
                before, after = rounds[FLAT_FROM][field] / 1024, rounds[last][field] / 1024
                print(f"{name} memory: {before:.1f} MB after {levels_at[FLAT_FROM]} levels, "
                      f"{after:.1f} MB after {levels_at[last]} levels ({after - before:+.1f} MB)"
                      f"{'' if (name, field) in checked else ' (not checked: sanitizer build)'}")
                if (name, field) in checked and (before <= 0 or after - before >= FLAT_MB):
                    failures.append(f"{name} memory grew {after - before:.1f} MB from round "
                                    f"{FLAT_FROM} to {last}")

    print(f"soak: {session.levels} levels in {a.rounds} rounds, "
          f"{dumps[-1]['time'] if dumps else 0:.0f} s of game time, "
          f"{time.monotonic() - started:.0f} s wall; {len(failures)} failures")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
