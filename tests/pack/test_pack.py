#!/usr/bin/python3
"""Checks the interface part of the committed resource pack against what the game loads:
every picture, sound, particle definition, text and font file exists and decodes, the texts
exist in every language the game offers, and the fonts draw all of them.

Usage: test_pack.py [RESOURCES_DIR]   (default: the repository's Resources/)
The level pictures and level data are checked by test_levels.py.
"""

import os
import plistlib
import sys
import unittest

from PIL import Image

RES = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                      os.path.join(os.path.dirname(__file__), "..", "..", "Resources"))

PICTURES = [
    "PlayArea_BG.png", "HUD_progressBar.png", "Progress_Bg.png", "Progress_Green.png",
    "Progress_Yellow.png", "Progress_Red.png", "BottomPanel.png", "TopPanel.png", "Timer_Bg.png",
    "CustomerNo_Bg.png", "Power_Circle_Big.png", "Power_Circle_Small.png", "Pause_Button.png",
    "Diffence_Round.png", "TouchHiddenPoint.png", "Wrong_Tap.png",
    "Complete_PopupBg.png", "LevelComplete_Popup.png", "LevelComplete_popup_levelpause.png",
    "LevelComplete_Reply.png", "LevelComplete_Resume.png", "LevelComplete_Menu.png",
    "LevelComplete_Share.png", "LevelComplete_SoundOn.png", "LevelComplete_SoundOff.png",
    "LevelComplete_Vocal-on.png", "LevelComplete_Vocal-off.png", "NextBtn_next (2).png",
    "Start_ipad.png", "Start_title.png", "Title_Board.png", "Start_Multi.png", "Start_Play.png",
    "setting.png", "Start_Chinese(Simplified).png", "Start_French.png", "Start_German.png",
    "Start_Spanish.png", "Start_Dutch.png", "Start_Russian.png", "Start_Korean.png",
    "Start_Japanese.png", "Start_Arabic.png", "Start_Hindi.png",
    "Next.png", "Previous.png", "Level_back.png", "PopUp_Box.png", "PopUp_Close.png",
    "RoundFade_Mask.png",
] + [f"Power_{p}.png" for p in range(1, 7)] + [f"Language_{i}.png" for i in range(11)]

SOUNDS = [
    "Screen 1.mp3", "Main Screen.mp3", "level  screen.mp3", "Other button.mp3", "Vantorra.mp3",
    "HOW MANY DIFFERENCES CAN YOU FIND IN BOTH THE PICTURES.mp3",
    "LET'S FIND OUT THE DIFFERENCE IN THE PICTURE.mp3",
    "LETS FINDOUT HOW MANY DIFFERENCES YOU CAN SPOT.mp3",
    "wrong tap.mp3", "object tap sparkle.mp3", "sparkleshort.mp3", "Complestion Particle.mp3",
    "particle 2.mp3", "LEVEL COMPLETED.mp3", "LEVEL FAILED .mp3",
] + [f"Appreciation{i}.mp3" for i in range(1, 11)] + [f"WrongVocal{i}.mp3" for i in range(1, 5)]

PARTICLES = ["TapParticle.plist", "PhaseCompleteParticle.plist", "OnTimerParticle.plist",
             "RoundParticleWhenPowerApply.plist", "Tap_on_number_particale.plist"]

KEYS = ["Level", "Counter", "More", "Timer", "Reveal", "One", "Magnet", "Magic", "Wand", "Zap",
        "Time", "Skip", "Level Completed", "Level Failed", "Level Paused"]

ENGLISH = 13
LANGUAGES = {54: "zh", 19: "fr", 10: "de", 15: "es", 41: "ru", 29: "ko", 26: "ja", 34: "nl",
             2: "ar", 21: "hi"}
# Words these languages write exactly as English does on a game screen.
SAME_AS_ENGLISH = {("Level", 10), ("Level", 34), ("Magnet", 10)} | {
    ("Decimal Point", lang) for lang in (29, 26, 2, 21, 54)}  # they write tenths after a point
# A character range each non-Latin language's texts must use.
SCRIPTS = {54: (0x4E00, 0x9FFF), 26: (0x3040, 0x9FFF), 29: (0xAC00, 0xD7AF),
           41: (0x0400, 0x04FF), 2: (0x0600, 0x06FF), 21: (0x0900, 0x097F)}

PARTICLE_KEYS = {
    "duration", "maxParticles", "emissionRate", "life", "lifeVariance", "angle", "angleVariance",
    "speed", "speedVariance", "gravityX", "gravityY", "radialAcceleration",
    "radialAccelerationVariance", "tangentialAcceleration", "tangentialAccelerationVariance",
    "sourcePositionVarianceX", "sourcePositionVarianceY", "sourceRadius", "sourceRadiusVariance",
    "startSize", "startSizeVariance", "endSize", "endSizeVariance", "startSpin",
    "startSpinVariance", "endSpin", "endSpinVariance", "textureFileName", "blendAdditive",
} | {f"{p}{c}" for p in ("startColor", "startColorVariance", "endColor", "endColorVariance")
     for c in ("Red", "Green", "Blue", "Alpha")}

# MPEG audio frame header tables (MPEG-1 / MPEG-2 / 2.5, layer III).
BITRATES = {1: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
            2: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]}
RATES = {3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000]}


def path(name):
    return os.path.join(RES, name)


def mp3_frames(data):
    """Number of consecutive valid layer III frames from the first one; 0 if none is found."""
    pos = 0
    if data[:3] == b"ID3":
        size = ((data[6] & 0x7F) << 21) | ((data[7] & 0x7F) << 14) | ((data[8] & 0x7F) << 7) \
            | (data[9] & 0x7F)
        pos = 10 + size
    frames = 0
    while pos + 4 <= len(data):
        b1, b2, b3 = data[pos + 1], data[pos + 2], data[pos + 3]
        version = (b1 >> 3) & 3
        if data[pos] != 0xFF or (b1 & 0xE0) != 0xE0 or version == 1 or ((b1 >> 1) & 3) != 1:
            break
        br_index, sr_index = b2 >> 4, (b2 >> 2) & 3
        if br_index in (0, 15) or sr_index == 3:
            break
        bitrate = BITRATES[1 if version == 3 else 2][br_index] * 1000
        rate = RATES[version][sr_index]
        length = (144 if version == 3 else 72) * bitrate // rate + ((b2 >> 1) & 1)
        pos += length
        frames += 1
    return frames


class Files(unittest.TestCase):
    def test_pictures_decode(self):
        for name in PICTURES:
            with self.subTest(picture=name):
                self.assertTrue(os.path.isfile(path(name)), f'"{name}" is missing')
                with Image.open(path(name)) as im:
                    self.assertEqual(im.format, "PNG")
                    im.load()
                    self.assertGreater(im.width * im.height, 0)

    def test_sounds_are_mp3(self):
        for name in SOUNDS:
            with self.subTest(sound=name):
                self.assertTrue(os.path.isfile(path(name)), f'"{name}" is missing')
                with open(path(name), "rb") as f:
                    data = f.read()
                # At least 0.1 s of audio frames (1152 samples a frame at 44.1 kHz).
                self.assertGreaterEqual(mp3_frames(data), 4, f'"{name}" is not an MP3 stream')

    def test_particles_parse_and_find_their_textures(self):
        for name in PARTICLES:
            with self.subTest(particle=name):
                with open(path(name), "rb") as f:
                    d = plistlib.load(f)
                self.assertIsInstance(d, dict)
                self.assertFalse(set(d) - PARTICLE_KEYS, "keys the engine does not know")
                tex = d.get("textureFileName", "")
                self.assertTrue(tex)
                with Image.open(path(tex)) as im:
                    im.load()


class Text(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(path("MultiLanguage.plist"), "rb") as f:
            cls.table = plistlib.load(f)

    def test_every_key_has_a_text_for_every_language_id(self):
        for key in KEYS:
            with self.subTest(key=key):
                row = self.table.get(key)
                self.assertIsInstance(row, list, f'"{key}" is missing')
                self.assertGreaterEqual(len(row), 55)
                self.assertTrue(all(isinstance(t, str) and t.strip() for t in row))

    def test_offered_languages_are_translated(self):
        for key in KEYS:
            row = self.table[key]
            for lang_id, code in LANGUAGES.items():
                with self.subTest(key=key, language=code):
                    if (key, lang_id) not in SAME_AS_ENGLISH:
                        self.assertNotEqual(row[lang_id], row[ENGLISH])
                    if lang_id in SCRIPTS:
                        lo, hi = SCRIPTS[lang_id]
                        self.assertTrue(any(lo <= ord(ch) <= hi for ch in row[lang_id]),
                                        f"{row[lang_id]!r} is not written in {code}'s script")


class Fonts(unittest.TestCase):
    def test_fonts_load_and_draw_every_text(self):
        from fontTools.ttLib import TTFont
        with open(path("fonts/fallbacks.txt"), encoding="utf-8") as f:
            fallbacks = [ln.strip() for ln in f if ln.strip() and not ln.lstrip().startswith("#")]
        self.assertTrue(fallbacks)
        cmaps = []
        for name in ["GROBOLD.ttf"] + fallbacks:
            with self.subTest(font=name):
                font = TTFont(path(name))
                cmaps.append(font.getBestCmap())
                self.assertTrue(cmaps[-1])
        with open(path("MultiLanguage.plist"), "rb") as f:
            table = plistlib.load(f)
        chars = {ch for row in table.values() for t in row for ch in t} - {"\n"}
        missing = sorted(ch for ch in chars if not any(ord(ch) in cm for cm in cmaps))
        self.assertEqual(missing, [], "characters no shipped font draws")

    def test_licences_ship_with_the_fonts(self):
        for name in ("fonts/LICENSE-GROBOLD.txt", "fonts/LICENSE-Noto.txt"):
            with open(path(name), encoding="utf-8") as f:
                self.assertIn("Open Font License", f.read())


class Geometry(unittest.TestCase):
    """Sizes the game's behaviour depends on."""

    def test_hit_tolerance_is_about_45_points(self):
        with Image.open(path("Diffence_Round.png")) as m, Image.open(path("TouchHiddenPoint.png")) as p:
            for axis in (0, 1):
                reach = (m.size[axis] + p.size[axis]) / 2
                self.assertTrue(40 <= reach <= 60, f"a tap counts {reach} points away")

    def test_frame_has_windows_over_the_pictures(self):
        with Image.open(path("PlayArea_BG.png")) as im:
            a = im.convert("RGBA").getchannel("A")
            self.assertEqual(im.size, (1024, 768))
            # Picture centres (241, 381) and (781, 381), y up; 460 x 530 each.
            for cx in (241, 781):
                for dx, dy in ((0, 0), (-225, -260), (225, 260), (-225, 260), (225, -260)):
                    self.assertEqual(a.getpixel((cx + dx, 768 - 381 + dy)), 0, (cx + dx, dy))
            for x, y in ((5, 384), (511, 384), (1019, 384)):
                self.assertEqual(a.getpixel((x, y)), 255, (x, y))

    def test_round_fade_mask_hole_covers_the_window_at_scale_17(self):
        with Image.open(path("RoundFade_Mask.png")) as im:
            a = im.convert("RGBA").getchannel("A")
            w, h = im.size
            self.assertEqual((w, h), (1024, 768))
            self.assertEqual(a.getpixel((w // 2, h // 2)), 0)
            for corner in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
                self.assertEqual(a.getpixel(corner), 255)
            # Hole radius along the middle row: at x17 it must reach the window's corners.
            r = 0
            while a.getpixel((w // 2 + r, h // 2)) < 128:
                r += 1
            self.assertGreaterEqual(r * 17, (512 ** 2 + 384 ** 2) ** 0.5)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=1)
