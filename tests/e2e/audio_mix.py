#!/usr/bin/env python3
"""A played level's sound, mixed headless by the OpenAL backend on OpenAL Soft's loopback device
(spotdiff --audio-capture): every effect the audio log names starts in the frame the log gives
it, no sample reaches full scale, the background is silent and the foreground brings the
sounds back. OpenAL Soft reads only this test's settings file (no dither, so silence is 0),
opens no device and writes nothing into its home folder.

usage: audio_mix.py SPOTDIFF RESOURCES"""
import json
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

from e2elib import check

spotdiff, resources = sys.argv[1], sys.argv[2]
RATE = 44100
FRAME = RATE // 60  # samples per frame
# OpenAL Soft's limiter looks 1 ms ahead: everything is heard that much after its frame starts.
LATENCY = RATE // 1000

SCRIPT = """wait 2.3
tap 162 601
tap 966 255
wait 0.4
tap 500 700
tap 267 538
wait 0.6
background
wait 1.0
foreground
tap 109 318
wait 14.0
dump end.json
"""


def decoded(name):
    """The file as the backend decodes it, frames by channels: mpg123 plays gapless, as
    libmpg123 does for the backend (the encoder's delay and padding left out)."""
    with tempfile.NamedTemporaryFile(suffix=".wav") as f:
        subprocess.run(["mpg123", "-q", "-w", f.name, os.path.join(resources, name)], check=True)
        w = wave.open(f.name)
        check(w.getframerate() == RATE and w.getsampwidth() == 2, f"{name}: not 44.1 kHz 16-bit")
        pcm = np.frombuffer(w.readframes(w.getnframes()), dtype=np.int16)
        return pcm.astype(np.float64).reshape(-1, w.getnchannels())


class Sound:
    def __init__(self, samples, loop):
        self.samples, self.loop = samples, loop
        self.at, self.paused, self.done = 0, False, False

    def add(self, out, begin, count, gain):
        """Adds `count` frames of this sound at `gain` into out[begin:], and moves on."""
        if self.done or self.paused:
            return
        n = len(self.samples)
        idx = self.at + np.arange(count)
        if self.loop:
            idx %= n
        else:
            idx = idx[idx < n]
        stereo = self.samples[idx] if self.samples.shape[1] == 2 else np.repeat(
            self.samples[idx], 2, axis=1)
        # Centred, at the backend's 6 dB of headroom: half of each sample on either side.
        out[begin:begin + len(idx)] += 0.5 * gain * stereo
        self.at += count
        if not self.loop and self.at >= n:
            self.done = True


def model(events, frames):
    """The mix the audio log describes, sample by sample, and where it cannot be exact: a gain
    that changes or a sound that stops is ramped by OpenAL over a few samples."""
    out = np.zeros((frames * FRAME + LATENCY, 2))
    unsure = np.zeros(len(out), dtype=bool)
    by_frame = {}
    for e in events:
        by_frame.setdefault(e["frame"], []).append(e)
    cache, effects, music = {}, {}, None
    music_volume, effects_volume = 1.0, 1.0
    for k in range(frames):
        begin = k * FRAME + LATENCY
        for e in by_frame.get(k, []):
            op = e["op"]
            if op in ("playEffect", "playBackgroundMusic"):
                if e["file"] not in cache:
                    cache[e["file"]] = decoded(e["file"])
            if op == "playBackgroundMusic":
                music = Sound(cache[e["file"]], True)
            elif op == "playEffect":
                effects[e["id"]] = Sound(cache[e["file"]], False)
            elif op == "stopEffect" and e.get("id") in effects:
                effects.pop(e["id"]).done = True
            elif op == "stopAllEffects":
                effects.clear()
            elif op in ("pauseAllEffects", "resumeAllEffects"):
                for sound in effects.values():
                    sound.paused = op == "pauseAllEffects"
            elif op in ("pauseBackgroundMusic", "resumeBackgroundMusic") and music:
                music.paused = op == "pauseBackgroundMusic"
            elif op == "setBackgroundMusicVolume":
                music_volume = e["value"]
            elif op == "setEffectsVolume":
                effects_volume = e["value"]
            if op not in ("playEffect", "playBackgroundMusic"):
                unsure[begin:begin + FRAME] = True
        if music:
            music.add(out, begin, FRAME, music_volume)
        for sound in effects.values():
            sound.add(out, begin, FRAME, effects_volume)
    return out, unsure


with tempfile.TemporaryDirectory() as d:
    home = os.path.join(d, "home")
    os.mkdir(home)
    conf = os.path.join(d, "alsoft.conf")
    with open(conf, "w") as f:
        f.write("[general]\ndither = false\n")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CONFIG_DIRS=os.path.join(d, "etc"), ALSOFT_CONF=conf, ALSOFT_DRIVERS="null")
    script = os.path.join(d, "level.script")
    with open(script, "w") as f:
        f.write(SCRIPT)
    wav = os.path.join(d, "mix.wav")
    r = subprocess.run([spotdiff, "--headless", "--script", script, "--level", "3", "--seed", "5",
                        "--language", "en", "--writable", os.path.join(d, "w"),
                        "--resources", resources, "--audio-capture", wav],
                       cwd=d, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    check(r.returncode == 0, f"runner exited {r.returncode}: {r.stderr[-2000:]!r}")
    check(os.listdir(home) == [], f"OpenAL Soft wrote into its home: {os.listdir(home)}")
    with wave.open(wav) as w:
        check(w.getframerate() == RATE and w.getnchannels() == 2 and w.getsampwidth() == 2,
              "the capture is not 44.1 kHz 16-bit stereo")
        pcm = np.frombuffer(w.readframes(w.getnframes()), dtype=np.int16).reshape(-1, 2)
    with open(os.path.join(d, "end.json")) as f:
        dump = json.load(f)

events = dump["audio"]["events"]
frames = len(pcm) // FRAME
music = decoded(events[0]["file"]) if events and events[0]["op"] == "playBackgroundMusic" else None
check(music is not None and frames * FRAME > len(music) + RATE,
      f"the capture ({frames} frames) does not outlast the music")

# No sample at full scale, and the level is heard at all.
peak = int(np.abs(pcm.astype(np.int32)).max())
check(peak < 32767, f"a sample at full scale ({peak})")
check(peak > 8000, f"the mix is nearly silent (peak {peak})")

# What was heard is what the log says, sample by sample: each effect from its frame on, the music
# looping without a seam (the run outlasts it), paused effects going on where they stopped.
played = [e for e in events if e["op"] == "playEffect"]
check(len(played) >= 8, f"only {len(played)} effects were played: {played}")
expected, unsure = model(events, frames)
expected = expected[:len(pcm)]
unsure = unsure[:len(pcm)]
error = np.abs(pcm - np.rint(expected)).max(axis=1)
sure = ~unsure
check(sure.mean() > 0.9, f"only {sure.mean():.0%} of the capture can be checked")
worst = int(error[sure].max())
if worst > 2:
    at = int(np.argmax(np.where(sure, error, 0)))
    check(False, f"the mix is not what the log says: {worst} apart at sample {at} "
                 f"(frame {(at - LATENCY) // FRAME}): heard {pcm[at]}, expected "
                 f"{np.rint(expected[at])}")

# The background (the game pauses the effects and turns both volumes to 0) is silent.
pause = [e["frame"] for e in events if e["op"] == "pauseAllEffects"]
resume = [e["frame"] for e in events if e["op"] == "resumeAllEffects"]
check(len(pause) == 1 and len(resume) == 1, f"background {pause}, foreground {resume}")
quiet = pcm[pause[0] * FRAME + LATENCY + FRAME:resume[0] * FRAME + LATENCY]
check(len(quiet) > 50 * FRAME, f"the background lasted {len(quiet)} samples")
check(int(np.abs(quiet.astype(np.int32)).max()) == 0, "sound while in the background")
check(dump["audio"]["music"] and dump["audio"]["music"]["state"] == "playing",
      "the music is not playing after the foreground")
print(f"ok: {frames} frames, {len(played)} effects and the music where the log says "
      f"(within {worst} of 32768 on {sure.mean():.0%} of the samples), peak {peak}, "
      f"background {len(quiet) / RATE:.2f} s silent")
