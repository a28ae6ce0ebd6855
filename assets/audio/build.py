#!/usr/bin/python3
"""Builds every sound of the pack into Resources/ as MP3: three music loops, the button click,
the effects, and the spoken prompts and end-of-level jingles in every language (speech.py).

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

import speech  # noqa: E402  (what each language's voice says, and how it speaks)

# Music loops: (seed, key as a MIDI pitch class offset, tempo, bars, swing in beats, lead).
MUSIC = {
    "Screen 1.mp3": (11, 2, 112, 8, 0.0, "marimba"),         # launch: gentle, about 17 s
    "Main Screen.mp3": (23, 0, 140, 16, 0.08, "pluck"),      # title: bouncy, about 27 s
    "level  screen.mp3": (37, 5, 120, 12, 0.0, "pluck"),     # levels and play: about 24 s
}

# RMS targets (dBFS) so that the pack plays at one loudness.
TARGET = {"speech": -17.0, "effect": -18.0, "music": -21.0}
# Where the soft limiter starts and the peak it never passes. Speech stops lower: MP3 decoding
# rings up to 1.5 dB past the limited peak on a voice's sharp onsets, and reached full scale in
# the Russian and Arabic voices with the 0.97 the others keep.
KNEE = {"speech": (0.6, 0.8), "effect": (0.7, 0.97), "music": (0.7, 0.97)}
MAX_DECODED_PEAK = 10 ** (-0.5 / 20)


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


def level(sig, kind, ceiling=0.0):
    """Scales sig to the kind's RMS target and limits peaks softly, `ceiling` dB below the
    kind's limit."""
    rms = np.sqrt(np.mean(sig ** 2)) + 1e-12
    sig = sig * (10 ** (TARGET[kind] / 20) / rms)
    knee, limit = KNEE[kind]
    limit *= 10 ** (ceiling / 20)
    knee = min(knee, limit * 0.75)
    over = np.abs(sig) > knee
    soft = np.sign(sig) * (knee + (limit - knee) * np.tanh((np.abs(sig) - knee) / (limit - knee)))
    return np.where(over, soft, sig)


def decoded_peak(mp3):
    """Largest sample magnitude of the decoded file, of full scale 1."""
    raw = subprocess.run(["mpg123", "-q", "-s", "-m", mp3], check=True, capture_output=True).stdout
    return float(np.abs(np.frombuffer(raw, dtype="<i2").astype(np.float64)).max()) / 32768.0


def encode(sig, rate, out_path, kind, work):
    """Levels and encodes sig. MP3 rings past the limited peak on sharp onsets (one Arabic
    compliment decoded at full scale), so the decoded file is checked and the ceiling lowered
    a decibel at a time until its peak stays below MAX_DECODED_PEAK."""
    wav = os.path.join(work, "enc.wav")
    opts = ["-m", "j", "-b", "112"] if kind == "music" else ["-m", "m", "-b", "64"]
    for ceiling in (0.0, -1.0, -2.0, -3.0, -4.0, -5.0):
        write_wav(wav, level(sig, kind, ceiling), rate)
        run(["lame", "--quiet", "--noreplaygain", *opts, wav, out_path])
        if decoded_peak(out_path) < MAX_DECODED_PEAK:
            return
    sys.exit(f"audio: {out_path} still decodes to full scale 5 dB under its limit")


def sox(in_path, out_path, *effects):
    run(["sox", "-R", in_path, out_path, *effects])  # -R: fixed dither seed, same bytes every run


# ---- speech ----------------------------------------------------------------------------------

def speak(text, work, code="en"):
    voice, pitch, wpm = speech.VOICES[code]
    raw = os.path.join(work, "say.wav")
    clean = os.path.join(work, "say-clean.wav")
    run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(wpm), "-a", "160", "-w", raw, text])
    # Down 6 dB before the reverb: its tail adds to the loudest vowels and clipped them at the
    # voice's own level; norm brings the level back afterwards.
    sox(raw, clean, "rate", "-v", "44100", "highpass", "100", "treble", "+2",
        "pitch", "120", "gain", "-6", "reverb", "18", "50", "35", "norm", "-3", "pad", "0.03", "0.12",
        "silence", "1", "0.01", "0.2%", "reverse", "silence", "1", "0.01", "0.2%", "reverse",
        "pad", "0.02", "0.1")
    sig, rate = read_wav(clean)
    return sig[:, 0], rate


def jingle_with_words(win, words, work, code):
    """The end-of-level jingle with the voice's words over its last half second."""
    music = fx_jingle(win)
    voice, _ = speak(words, work, code)
    gap = int(0.15 * RATE)
    sig = np.zeros(len(music) + gap + len(voice))
    sig[: len(music)] += music * 0.5
    start = len(music) - int(0.5 * RATE) + gap
    sig[start:start + len(voice)] += voice * 1.1
    return sig[: start + len(voice)]


def build_prompt(code, name, out_path, work):
    """One spoken file of one language; returns its length in seconds."""
    text = speech.TEXTS[code][speech.FILES.index(name)]
    if name in speech.JINGLES:
        sig, rate = jingle_with_words(speech.JINGLES[name], text, work, code), RATE
    else:
        sig, rate = speak(text, work, code)
    encode(sig, rate, out_path, "speech", work)
    return len(sig) / rate


def build_speech(out, work, log):
    """Every spoken file in every language: English at the root of the pack, the others in
    their language folders under the same names."""
    for code in speech.VOICES:
        folder = os.path.join(out, speech.folder(code))
        os.makedirs(folder, exist_ok=True)
        total = sum(build_prompt(code, name, os.path.join(folder, name), work)
                    for name in speech.FILES)
        log(f"{code}: {len(speech.FILES)} files in {speech.folder(code) or 'the pack root'}, "
            f"{total:.1f} s of speech")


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
