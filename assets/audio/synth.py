"""Tiny deterministic synthesiser: instruments, drums and the three music loops.

Everything is numpy at 44.1 kHz; noise comes from seeded generators, so the same code always
gives the same samples.
"""

import numpy as np

RATE = 44100


def midi_hz(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def env_adsr(n, a=0.005, d=0.08, s=0.6, r=0.08, length=None):
    """Attack-decay-sustain-release envelope over n samples (release inside n)."""
    t = np.arange(n) / RATE
    dur = n / RATE
    e = np.where(t < a, t / max(a, 1e-6), 1.0)
    e = np.where((t >= a) & (t < a + d), 1 - (1 - s) * (t - a) / max(d, 1e-6), e)
    e = np.where(t >= a + d, s, e)
    rel_start = max(0.0, dur - r)
    e = np.where(t > rel_start, e * np.clip((dur - t) / max(r, 1e-6), 0, 1), e)
    return e


def tone(freq, dur, harmonics=((1, 1.0),), decay=None, vibrato=0.0, env=None):
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    ph = 2 * np.pi * freq * t
    if vibrato:
        ph = ph + vibrato * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.2, 0, 1)
    out = np.zeros(n)
    for k, amp in harmonics:
        out += amp * np.sin(k * ph)
    if decay:
        out *= np.exp(-t / decay)
    out *= env if env is not None else env_adsr(n)
    return out


def pluck(freq, dur):
    """Bright bell-pluck for melodies."""
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    ph = 2 * np.pi * freq * t
    out = (np.sin(ph) + 0.45 * np.sin(2 * ph) * np.exp(-t / 0.15) + 0.2 * np.sin(3 * ph)
           * np.exp(-t / 0.08) + 0.1 * np.sin(4.01 * ph) * np.exp(-t / 0.05))
    return out * np.exp(-t / 0.45) * env_adsr(n, a=0.004, d=0.05, s=0.9, r=0.05)


def marimba(freq, dur):
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    ph = 2 * np.pi * freq * t
    out = np.sin(ph) + 0.25 * np.sin(4 * ph) * np.exp(-t / 0.03)
    return out * np.exp(-t / 0.25) * env_adsr(n, a=0.002, d=0.02, s=1.0, r=0.03)


def bass(freq, dur):
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    ph = 2 * np.pi * freq * t
    out = np.sin(ph) + 0.3 * np.sin(2 * ph) + 0.12 * np.sin(3 * ph)
    return out * env_adsr(n, a=0.006, d=0.1, s=0.7, r=0.06)


def kick(rng):
    n = int(0.22 * RATE)
    t = np.arange(n) / RATE
    f = 45 + 110 * np.exp(-t / 0.035)
    ph = 2 * np.pi * np.cumsum(f) / RATE
    return np.sin(ph) * np.exp(-t / 0.09)


def snare(rng):
    n = int(0.2 * RATE)
    t = np.arange(n) / RATE
    noise = rng.standard_normal(n)
    noise = np.diff(noise, prepend=0.0)          # brighter
    body = np.sin(2 * np.pi * 190 * t) * np.exp(-t / 0.04)
    return (0.55 * noise * np.exp(-t / 0.06) + 0.6 * body) * 0.8


def hat(rng):
    n = int(0.06 * RATE)
    t = np.arange(n) / RATE
    noise = np.diff(rng.standard_normal(n + 1), n=1)
    return noise * np.exp(-t / 0.015) * 0.35


def place(buf, sig, start, gain=1.0, pan=0.0):
    """Adds sig into the stereo buffer at sample start, wrapping around the end (loops)."""
    n = len(buf)
    if len(sig) > n:  # it would wrap onto itself, and the += below would drop the overlap
        raise ValueError(f"place: sound of {len(sig)} samples is longer than the {n}-sample loop")
    idx = (np.arange(len(sig)) + start) % n  # no index twice, so a plain += adds every sample
    left = gain * np.cos((pan + 1) * np.pi / 4) * np.sqrt(2) / 2 * 1.414
    right = gain * np.sin((pan + 1) * np.pi / 4) * np.sqrt(2) / 2 * 1.414
    buf[idx, 0] += sig * left
    buf[idx, 1] += sig * right


# Chord roots as scale degrees: I - V - vi - IV.
PROGRESSION = [(0, "maj"), (7, "maj"), (9, "min"), (5, "maj")]
TRIADS = {"maj": (0, 4, 7), "min": (0, 3, 7)}
MAJOR = [0, 2, 4, 5, 7, 9, 11]

RHYTHMS = [  # beats per note in one 4-beat bar
    [1, 1, 1, 1], [1, 0.5, 0.5, 1, 1], [0.5, 0.5, 1, 0.5, 0.5, 1], [1.5, 0.5, 1, 1],
    [1, 1, 2], [0.5, 0.5, 0.5, 0.5, 1, 1],
]


def melody(rng, key, bars):
    """(start beat, midi note, beats) list: chord tones on strong beats, steps in between."""
    notes = []
    scale = [key + 72 + d + 12 * o for o in (-1, 0, 1) for d in MAJOR]
    prev = key + 76
    for bar in range(bars):
        root, kind = PROGRESSION[bar % 4]
        chord = {(key + root + i) % 12 for i in TRIADS[kind]}
        end_of_phrase = bar % 4 == 3
        rhythm = [2, 2] if end_of_phrase and bar % 8 == 7 else RHYTHMS[rng.integers(len(RHYTHMS))]
        beat = 0.0
        for j, length in enumerate(rhythm):
            strong = beat in (0.0, 2.0)
            near = [n for n in scale if abs(n - prev) <= 5 and n <= key + 86 and n >= key + 67]
            pool = [n for n in near if n % 12 in chord] if strong else near
            if not pool:
                pool = near
            if end_of_phrase and j == len(rhythm) - 1:
                pool = [n for n in near if n % 12 in chord] or pool
            n = pool[rng.integers(len(pool))]
            notes.append((bar * 4 + beat, n, length))
            prev = n
            beat += length
    return notes


def song(seed, key, bpm, bars, swing=0.0, drums=True, lead="pluck"):
    """A seamless stereo loop (float array, shape (samples, 2))."""
    rng = np.random.default_rng(seed)
    beat = 60.0 / bpm
    total = int(round(bars * 4 * beat * RATE))
    buf = np.zeros((total, 2))

    def at(b):
        return int(round(b * beat * RATE))

    mel = melody(rng, key, bars)
    voice = pluck if lead == "pluck" else marimba
    for start, n, length in mel:
        place(buf, voice(midi_hz(n), length * beat + 0.35), at(start), 0.34, pan=0.1)
        # A soft echo an octave up gives sparkle.
        place(buf, voice(midi_hz(n + 12), length * beat * 0.5 + 0.2), at(start + 0.75), 0.06,
              pan=-0.4)
    for bar in range(bars):
        root, kind = PROGRESSION[bar % 4]
        tri = TRIADS[kind]
        base = key + 48 + root
        for k in range(8):  # bouncy bass: root, octave, fifth
            step = [0, 12, 7, 12, 0, 12, 7, 12][k]
            place(buf, bass(midi_hz(base - 12 + step), beat * 0.45), at(bar * 4 + k * 0.5), 0.32)
        for k in range(8):  # arpeggio through the chord
            n = key + 60 + root + tri[[0, 1, 2, 1][k % 4]] + (12 if k >= 4 else 0)
            off = swing if k % 2 else 0.0
            place(buf, marimba(midi_hz(n), beat * 0.6), at(bar * 4 + k * 0.5 + off), 0.12,
                  pan=-0.5 if k % 2 else 0.5)
        # Sustained pad under each bar.
        for i in tri:
            place(buf, tone(midi_hz(key + 60 + root + i), 4 * beat,
                            harmonics=((1, 1), (2, 0.2)), env=env_adsr(at(4), a=0.3, d=0.5,
                                                                        s=0.8, r=0.4)),
                  at(bar * 4), 0.035)
        if drums:
            for b in range(4):
                if b in (0, 2):
                    place(buf, kick(rng), at(bar * 4 + b), 0.55)
                else:
                    place(buf, snare(rng), at(bar * 4 + b), 0.22)
                for h in (0.0, 0.5):
                    place(buf, hat(rng), at(bar * 4 + b + h + (swing if h else 0)), 0.25,
                          pan=0.3)
            if bar % 4 == 3:  # little fill
                place(buf, snare(rng), at(bar * 4 + 3.5), 0.15)
                place(buf, snare(rng), at(bar * 4 + 3.75), 0.18)
    return buf


def fade(sig, fin=0.005, fout=0.02):
    n = len(sig)
    e = np.ones(n)
    a = min(n, int(fin * RATE))
    b = min(n, int(fout * RATE))
    if a:
        e[:a] = np.linspace(0, 1, a)
    if b:
        e[n - b:] = np.minimum(e[n - b:], np.linspace(1, 0, b))
    return sig * e


def sweep(f0, f1, dur, shape=np.sin):
    n = int(dur * RATE)
    f = np.geomspace(f0, f1, n)
    return shape(2 * np.pi * np.cumsum(f) / RATE)


def chime_run(notes, gap, each, gain_step=1.0):
    """Notes one after another (gap seconds apart), each ringing for `each` seconds."""
    total = int((gap * len(notes) + each) * RATE)
    out = np.zeros(total)
    g = 1.0
    for i, n in enumerate(notes):
        s = int(i * gap * RATE)
        sig = pluck(midi_hz(n), each)
        out[s:s + len(sig)] += sig * g
        g *= gain_step
    return out
