#!/usr/bin/python3
"""The spoken prompts in every language the language popup offers, measured as a player hears
them: each file decoded (mpg123) and checked for length, loudness against the English recording
of the same prompt, and clipping.

Usage: test_voices.py RESOURCES_DIR

English is the pack's shared set; every other offered language has the same file names in
"voices/<code>/", which the game plays first when "Config.plist" sets "LanguageVoices". The
checks return lists of faults, so they also run on broken copies of the measures.
"""

import copy
import os
import subprocess
import sys
import tempfile
import unittest
from dataclasses import dataclass, replace

import numpy as np

RES = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else
                      os.path.join(os.path.dirname(__file__), "..", "..", "Resources"))

# The game's spoken files: the title, the three level prompts, ten compliments, four rebukes,
# and the two end-of-level jingles that end in words.
PROMPTS = [
    "Vantorra.mp3",
    "HOW MANY DIFFERENCES CAN YOU FIND IN BOTH THE PICTURES.mp3",
    "LET'S FIND OUT THE DIFFERENCE IN THE PICTURE.mp3",
    "LETS FINDOUT HOW MANY DIFFERENCES YOU CAN SPOT.mp3",
] + [f"Appreciation{i}.mp3" for i in range(1, 11)] + [f"WrongVocal{i}.mp3" for i in range(1, 5)] + [
    "LEVEL COMPLETED.mp3", "LEVEL FAILED .mp3"]
LANGUAGES = ["zh", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi"]  # besides English

MAX_LOUDNESS_GAP = 1.0        # dB of RMS between a language's prompt and the English one
# A prompt says its phrase: not cut to a syllable nor run on. Languages take their own time
# (the Chinese "Brilliant!" is 2.4 times the English one), so the bounds are loose.
LENGTH_RATIO = (0.4, 3.0)
FULL_SCALE = 32767


@dataclass
class Sound:
    seconds: float
    rms_db: float
    peak: int           # largest sample magnitude, of 32768
    clipped: int        # samples at full scale
    digest: bytes


def decode(path):
    raw = subprocess.run(["mpg123", "-q", "-s", "-m", path], check=True,
                         capture_output=True).stdout
    return np.frombuffer(raw, dtype="<i2"), raw


def measure_samples(samples, raw=b""):
    x = samples.astype(np.float64)
    rms = float(np.sqrt(np.mean((x / 32768.0) ** 2))) if len(x) else 0.0
    mags = np.abs(x)
    return Sound(seconds=len(x) / 44100.0, rms_db=20 * np.log10(rms) if rms > 0 else -200.0,
                 peak=int(mags.max()) if len(x) else 0,
                 clipped=int((mags >= FULL_SCALE).sum()), digest=bytes(raw[:4096]))


def measure(res):
    """{code: {prompt: Sound or None}} with "en" for the shared files; None for a missing one."""
    out = {}
    for code in ["en"] + LANGUAGES:
        folder = res if code == "en" else os.path.join(res, "voices", code)
        out[code] = {}
        for name in PROMPTS:
            path = os.path.join(folder, name)
            out[code][name] = measure_samples(*decode(path)) if os.path.isfile(path) else None
    return out


def faults(found):
    out = []
    english = found["en"]
    for code, sounds in found.items():
        for name, s in sounds.items():
            where = name if code == "en" else f"voices/{code}/{name}"
            if s is None:
                out.append(f"{where}: missing")
                continue
            if s.clipped:
                out.append(f"{where}: {s.clipped} samples at full scale")
            en = english.get(name)
            if code == "en" or en is None:
                continue
            if abs(s.rms_db - en.rms_db) > MAX_LOUDNESS_GAP:
                out.append(f"{where}: {s.rms_db:.1f} dBFS RMS, English {en.rms_db:.1f}")
            ratio = s.seconds / en.seconds
            if not LENGTH_RATIO[0] <= ratio <= LENGTH_RATIO[1]:
                out.append(f"{where}: {s.seconds:.2f} s against English {en.seconds:.2f} s")
            if s.digest == en.digest:
                out.append(f"{where}: the English recording")
    return out


class Voices(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.found = measure(RES)

    def test_the_pack_turns_language_voices_on(self):
        import plistlib
        with open(os.path.join(RES, "Config.plist"), "rb") as f:
            self.assertIs(plistlib.load(f).get("LanguageVoices"), True)

    def test_every_prompt_in_every_language_is_there_as_loud_as_english_and_unclipped(self):
        self.assertEqual(faults(self.found), [])

    def test_no_stray_files_in_the_language_folders(self):
        # The game asks for the shared names only; anything else there is a typo.
        for code in LANGUAGES:
            with self.subTest(language=code):
                self.assertEqual(sorted(os.listdir(os.path.join(RES, "voices", code))),
                                 sorted(PROMPTS))


class Rebuilt(unittest.TestCase):
    def test_a_rebuilt_prompt_has_the_packs_bytes(self):
        # The pipeline must give the same file on every machine that runs it: a jingle with its
        # words and two prompts, made afresh with the tools and code that made the pack.
        sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                        "assets", "audio"))
        import build  # noqa: E402  (assets/audio/build.py)
        with tempfile.TemporaryDirectory(prefix="spotdiff-voices-") as work:
            for code, name in (("en", "LEVEL COMPLETED.mp3"), ("fr", "Appreciation3.mp3"),
                               ("ar", "WrongVocal2.mp3")):
                with self.subTest(language=code, prompt=name):
                    out = os.path.join(work, "out.mp3")
                    build.build_prompt(code, name, out, work)
                    packed = os.path.join(RES, "" if code == "en" else f"voices/{code}", name)
                    with open(out, "rb") as a, open(packed, "rb") as b:
                        self.assertTrue(a.read() == b.read(), f"{packed} rebuilt differs")


class BrokenCopies(unittest.TestCase):
    """The check fails on measures of a pack broken the way a build could break it."""

    @classmethod
    def setUpClass(cls):
        cls.found = measure(RES)

    def broken(self, code, name, change):
        found = copy.deepcopy(self.found)
        found[code][name] = change(found[code][name])
        return faults(found)

    def test_a_louder_and_a_clipped_and_a_missing_prompt(self):
        path = os.path.join(RES, "voices", "ar", "Appreciation2.mp3")
        samples, _ = decode(path)
        cases = {
            # 1.5 dB up, as a language left out of the loudness step would be.
            "louder": (lambda s: measure_samples(np.clip(samples * 1.19, -32768, 32767)
                                                 .astype("<i2"), b"x"), "dBFS RMS"),
            "clipped": (lambda s: measure_samples(np.clip(samples.astype(np.int32) * 3,
                                                          -32768, 32767).astype("<i2"), b"x"),
                        "samples at full scale"),
            "missing": (lambda s: None, "missing"),
            "cut to a syllable": (lambda s: replace(s, seconds=s.seconds * 0.2), " s against"),
            "English copied in": (lambda s: self.found["en"]["Appreciation2.mp3"],
                                  "the English recording"),
        }
        for label, (change, words) in cases.items():
            with self.subTest(label):
                got = self.broken("ar", "Appreciation2.mp3", change)
                self.assertTrue(any(f.startswith("voices/ar/Appreciation2.mp3: ") and words in f
                                    for f in got), got)


if __name__ == "__main__":
    unittest.main(verbosity=1)
