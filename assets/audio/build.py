#!/usr/bin/python3
"""Builds every sound of the pack into Resources/ as MP3: three music loops, the button click,
the effects and jingles, and the spoken prompts.

Speech is espeak-ng (a bright female variant, pitched up a little) cleaned up with sox (high
pass, a touch of reverb); music and effects are synthesised in synth.py and finished with sox.
Every sound is brought to a common loudness (RMS target per kind, peaks limited) before LAME
encodes it: speech and effects 64 kbps mono, music 112 kbps joint stereo.

Usage: assets/audio/build.py [--out DIR] [--only music,effects,speech]
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import synth  # noqa: E402
from synth import RATE  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))

VOICE = ["-v", "en-us+f3", "-p", "62", "-s", "150", "-a", "160"]

# File name -> what the voice says. The names are the game's, blanks and spellings included.
SPEECH = {
    "Vantorra.mp3": "Spot the Difference!",
    "HOW MANY DIFFERENCES CAN YOU FIND IN BOTH THE PICTURES.mp3":
        "How many differences can you find in both the pictures?",
    "LET'S FIND OUT THE DIFFERENCE IN THE PICTURE.mp3":
        "Let's find out the difference in the picture!",
    "LETS FINDOUT HOW MANY DIFFERENCES YOU CAN SPOT.mp3":
        "Let's find out how many differences you can spot!",
    "Appreciation1.mp3": "Great!",
    "Appreciation2.mp3": "Well done!",
    "Appreciation3.mp3": "Awesome!",
    "Appreciation4.mp3": "Super!",
    "Appreciation5.mp3": "Fantastic!",
    "Appreciation6.mp3": "You found it!",
    "Appreciation7.mp3": "Excellent!",
    "Appreciation8.mp3": "Nice one!",
    "Appreciation9.mp3": "Brilliant!",
    "Appreciation10.mp3": "Amazing!",
    "WrongVocal1.mp3": "Oops! Try again.",
    "WrongVocal2.mp3": "Not there!",
    "WrongVocal3.mp3": "Hmm, look closer.",
    "WrongVocal4.mp3": "Nope! Keep looking.",
}

# Music loops: (seed, key as a MIDI pitch class offset, tempo, bars, swing in beats, lead).
MUSIC = {
    "Screen 1.mp3": (11, 2, 112, 8, 0.0, "marimba"),         # launch: gentle, about 17 s
    "Main Screen.mp3": (23, 0, 140, 16, 0.08, "pluck"),      # title: bouncy, about 27 s
    "level  screen.mp3": (37, 5, 120, 12, 0.0, "pluck"),     # levels and play: about 24 s
}

# RMS targets (dBFS) so that the pack plays at one loudness.
TARGET = {"speech": -17.0, "effect": -18.0, "music": -21.0}


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def read_wav(path):
    with wave.open(path, "rb") as w:
        n, ch, width, rate = w.getnframes(), w.getnchannels(), w.getsampwidth(), w.getframerate()
        data = np.frombuffer(w.readframes(n), dtype=np.int16).astype(np.float64) / 32768.0
    return data.reshape(-1, ch), rate


def write_wav(path, sig, rate=RATE):
    sig = np.asarray(sig, dtype=np.float64)
    if sig.ndim == 1:
        sig = sig[:, None]
    pcm = np.clip(np.round(sig * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(sig.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def level(sig, kind):
    """Scales sig to the kind's RMS target and limits peaks softly below full scale."""
    rms = np.sqrt(np.mean(sig ** 2)) + 1e-12
    sig = sig * (10 ** (TARGET[kind] / 20) / rms)
    limit = 0.97
    over = np.abs(sig) > 0.7
    soft = np.sign(sig) * (0.7 + (limit - 0.7) * np.tanh((np.abs(sig) - 0.7) / (limit - 0.7)))
    return np.where(over, soft, sig)


def encode(sig, rate, out_path, kind, work):
    wav = os.path.join(work, "enc.wav")
    write_wav(wav, level(sig, kind), rate)
    if kind == "music":
        opts = ["-m", "j", "-b", "112"]
    else:
        opts = ["-m", "m", "-b", "64"]
    run(["lame", "--quiet", "--noreplaygain", *opts, wav, out_path])


def sox(in_path, out_path, *effects):
    run(["sox", "-R", in_path, out_path, *effects])  # -R: fixed dither seed, same bytes every run


# ---- speech ----------------------------------------------------------------------------------

def speak(text, work):
    raw = os.path.join(work, "say.wav")
    clean = os.path.join(work, "say-clean.wav")
    run(["espeak-ng", *VOICE, "-w", raw, text])
    sox(raw, clean, "rate", "-v", "44100", "highpass", "100", "treble", "+2",
        "pitch", "120", "reverb", "18", "50", "35", "norm", "-3", "pad", "0.03", "0.12",
        "silence", "1", "0.01", "0.2%", "reverse", "silence", "1", "0.01", "0.2%", "reverse",
        "pad", "0.02", "0.1")
    sig, rate = read_wav(clean)
    return sig[:, 0], rate


def build_speech(out, work, log):
    for name, text in SPEECH.items():
        sig, rate = speak(text, work)
        encode(sig, rate, os.path.join(out, name), "speech", work)
        log(f'{name}: "{text}" ({len(sig) / rate:.1f} s)')


# ---- music -----------------------------------------------------------------------------------

def build_music(out, work, log):
    for name, (seed, key, bpm, bars, swing, lead) in MUSIC.items():
        loop = synth.song(seed, key, bpm, bars, swing=swing, lead=lead)
        n = len(loop)
        # Reverb on three copies; the middle one already carries the tail of the one before,
        # so it loops without a seam.
        tri = np.concatenate([loop, loop, loop]) * 0.5
        a = os.path.join(work, "m-dry.wav")
        b = os.path.join(work, "m-wet.wav")
        write_wav(a, np.clip(tri, -1, 1))
        sox(a, b, "reverb", "30", "50", "70", "20", "0", "-4")
        wet, _ = read_wav(b)
        mid = wet[n:2 * n]
        encode(mid, RATE, os.path.join(out, name), "music", work)
        log(f"{name}: {bpm} bpm, {bars} bars, {n / RATE:.1f} s loop")


# ---- effects ---------------------------------------------------------------------------------

def fx_click():
    s = synth.sweep(1400, 500, 0.07) * np.exp(-np.arange(int(0.07 * RATE)) / RATE / 0.02)
    pop = synth.tone(880, 0.05, harmonics=((1, 1), (2, 0.3)), decay=0.015)
    out = np.zeros(int(0.1 * RATE))
    out[:len(s)] += s * 0.8
    out[:len(pop)] += pop * 0.5
    return synth.fade(out, 0.001, 0.01)


def fx_wrong():
    out = np.zeros(int(0.42 * RATE))
    for i, f in enumerate((220, 165)):
        t = synth.tone(f, 0.18, harmonics=((1, 1), (3, 0.33), (5, 0.2), (7, 0.14)),
                       env=synth.env_adsr(int(0.18 * RATE), a=0.005, d=0.05, s=0.8, r=0.05))
        s = int(i * 0.2 * RATE)
        out[s:s + len(t)] += t
    return synth.fade(out)


def fx_sparkle(notes, gap, each):
    rng = np.random.default_rng(5)
    out = synth.chime_run(notes, gap, each, gain_step=0.9)
    shimmer = rng.standard_normal(len(out))
    shimmer = np.diff(shimmer, prepend=0) * np.exp(-np.arange(len(out)) / RATE / 0.12) * 0.05
    return synth.fade(out + shimmer)


def fx_completion():
    """Whoosh up into a bright chord burst: the confetti of a finished picture."""
    rng = np.random.default_rng(9)
    n = int(1.6 * RATE)
    t = np.arange(n) / RATE
    noise = rng.standard_normal(n)
    whoosh = np.convolve(noise, np.ones(20) / 20, mode="same") * np.sin(np.pi * np.clip(t / 0.5, 0, 1)) ** 2
    whoosh[int(0.5 * RATE):] *= np.exp(-(t[int(0.5 * RATE):] - 0.5) / 0.1)
    out = whoosh * 0.5
    burst = synth.chime_run([84, 88, 91, 96, 91, 96, 100], 0.05, 0.9, gain_step=0.95)
    s = int(0.42 * RATE)
    out[s:s + len(burst)] += burst[: n - s] * 0.8
    return synth.fade(out)


def fx_particle2():
    """Magic pop for a tapped button: rising sweep and two twinkles."""
    n = int(0.7 * RATE)
    t = np.arange(n) / RATE
    rise = synth.sweep(400, 1800, 0.25) * np.sin(np.pi * np.arange(int(0.25 * RATE)) / (0.25 * RATE))
    out = np.zeros(n)
    out[:len(rise)] += rise * 0.4
    tw = synth.chime_run([91, 96], 0.08, 0.45)
    s = int(0.18 * RATE)
    out[s:s + len(tw)] += tw[: n - s] * 0.7
    return synth.fade(out * np.clip(1.2 - t, 0, 1))


def fx_jingle(win):
    """Level completed fanfare or a gentle level failed phrase, ending with the spoken words."""
    beat = 0.16
    if win:
        notes = [(0, 72, 1), (1, 76, 1), (2, 79, 1), (3, 84, 3), (6, 79, 1), (7, 84, 5)]
        chord = [60, 64, 67, 72]
    else:
        notes = [(0, 67, 2), (2, 66, 2), (4, 65, 2), (6, 64, 6)]
        chord = [48, 55, 60, 63]
    total = int((14 * beat + 1.0) * RATE)
    out = np.zeros(total)
    for start, n, length in notes:
        sig = synth.pluck(synth.midi_hz(n), length * beat + 0.5)
        s = int(start * beat * RATE)
        out[s:s + len(sig)] += sig[: total - s] * 0.6
    for n in chord:
        sig = synth.tone(synth.midi_hz(n), 1.4, harmonics=((1, 1), (2, 0.3)),
                         env=synth.env_adsr(int(1.4 * RATE), a=0.02, d=0.3, s=0.5, r=0.6))
        s = int((7 if win else 6) * beat * RATE)
        out[s:s + len(sig)] += sig[: total - s] * 0.16
    if win:
        for i in range(14):
            rng = np.random.default_rng(i)
            t = synth.pluck(synth.midi_hz(96 + int(rng.integers(0, 8))), 0.3) * 0.08
            s = int((7 * beat + i * 0.06) * RATE)
            out[s:s + len(t)] += t[: total - s]
    return synth.fade(out)


def build_effects(out, work, log):
    effects = {
        "Other button.mp3": fx_click(),
        "wrong tap.mp3": fx_wrong(),
        # Also loops for the five seconds of Zap Time, so it ends as softly as it starts.
        "object tap sparkle.mp3": fx_sparkle([88, 91, 95, 100], 0.06, 0.4),
        "sparkleshort.mp3": fx_sparkle([96, 100], 0.05, 0.25),
        "Complestion Particle.mp3": fx_completion(),
        "particle 2.mp3": fx_particle2(),
    }
    for name, sig in effects.items():
        encode(sig, RATE, os.path.join(out, name), "effect", work)
        log(f"{name} ({len(sig) / RATE:.2f} s)")
    for name, win, words in (("LEVEL COMPLETED.mp3", True, "Level completed!"),
                             ("LEVEL FAILED .mp3", False, "Level failed. Try again!")):
        music = fx_jingle(win)
        voice, _ = speak(words, work)
        gap = int(0.15 * RATE)
        sig = np.zeros(len(music) + gap + len(voice))
        sig[: len(music)] += music * 0.5
        start = len(music) - int(0.5 * RATE) + gap
        sig[start:start + len(voice)] += voice * 1.1
        sig = sig[: start + len(voice)]
        encode(sig, RATE, os.path.join(out, name), "speech", work)
        log(f'{name}: jingle and "{words}" ({len(sig) / RATE:.1f} s)')


STEPS = [("music", build_music), ("effects", build_effects), ("speech", build_speech)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(REPO, "Resources"))
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    only = [s for s in args.only.split(",") if s]
    bad = [s for s in only if s not in dict(STEPS)]
    if bad:
        sys.exit(f"audio: unknown step(s) {', '.join(bad)}")
    os.makedirs(args.out, exist_ok=True)
    steps = [(n, f) for n, f in STEPS if not only or n in only]
    start = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="spotdiff-audio-") as work:
        for i, (name, fn) in enumerate(steps, 1):
            t0 = time.monotonic()
            print(f"[audio {i}/{len(steps)}] {name}", flush=True)
            fn(args.out, work, lambda m, s=name: print(f"  [audio/{s}] {m}", flush=True))
            print(f"[audio {i}/{len(steps)}] {name} done in {time.monotonic() - t0:.1f} s",
                  flush=True)
    print(f"[audio] finished in {time.monotonic() - start:.1f} s", flush=True)


if __name__ == "__main__":
    main()
