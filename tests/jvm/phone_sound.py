#!/usr/bin/env python3
"""The phone library's sound in the phone shell: the attract run (tests/jvm PhoneAttractTest)
played again with the library's OpenAL backend on (SPOTDIFF_SHELL_SOUND=openal) and OpenAL
Soft's wave driver writing the mix to a file instead of a device. The file must last the run,
hold sound in most of its seconds (the title's music, the level's prompts and finds) and never
reach full scale. A library that plays nothing writes no file at all.

    phone_sound.py OUT_DIR JAVA_COMMAND...
"""
import os
import struct
import subprocess
import sys

import numpy as np


def read_wav(path):
    """(rate, samples as int16-scaled ints, one row a frame): OpenAL Soft writes the extensible
    form of the header, which Python's wave module does not read."""
    data = open(path, "rb").read()
    at, rate, channels, bits, fmt = 12, 0, 0, 0, None
    pcm = b""
    while at + 8 <= len(data):
        tag, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        body = data[at + 8:at + 8 + size]
        if tag == b"fmt ":
            fmt, channels, rate = struct.unpack("<HHI", body[:8])
            bits = struct.unpack("<H", body[14:16])[0]
            if fmt == 0xFFFE:  # extensible: the sub-format's first two bytes are the real tag
                fmt = struct.unpack("<H", body[24:26])[0]
        elif tag == b"data":
            pcm = body  # a writer still running may leave the size short or zero
            if size == 0 or size == 0xFFFFFFFF:
                pcm = data[at + 8:]
        at += 8 + size + (size & 1)
    if fmt == 3 and bits == 32:
        samples = (np.frombuffer(pcm[:len(pcm) // 4 * 4], dtype="<f4") * 32768).astype(np.int32)
    elif fmt == 1 and bits == 16:
        samples = np.frombuffer(pcm[:len(pcm) // 2 * 2], dtype="<i2").astype(np.int32)
    else:
        raise SystemExit(f"FAIL: the mix is in a form this test does not read ({fmt}, {bits} bits)")
    return rate, samples[: len(samples) // channels * channels].reshape(-1, channels)


def main():
    out, command = os.path.abspath(sys.argv[1]), sys.argv[2:]
    os.makedirs(out, exist_ok=True)
    capture = os.path.join(out, "shell-mix.wav")
    if os.path.exists(capture):
        os.remove(capture)
    conf = os.path.join(out, "alsoft.conf")
    with open(conf, "w") as f:
        f.write(f"[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\n"
                f"sample-type = int16\n[wave]\nfile = {capture}\n")
    home = os.path.join(out, "home")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ, SPOTDIFF_SHELL_SOUND="openal", ALSOFT_CONF=conf, HOME=home,
               XDG_CONFIG_HOME=home, XDG_CONFIG_DIRS="/nonexistent", ALSOFT_DRIVERS="wave")
    res = subprocess.run(command, env=env, capture_output=True, text=True, timeout=300)
    sys.stdout.write(res.stdout[-2000:])
    if res.returncode == 77:
        print("SKIP: the phone shell has no GL ES context here")
        return 77
    if res.returncode != 0:
        sys.stderr.write(res.stderr[-3000:])
        print(f"FAIL: the phone shell's attract run exited {res.returncode}")
        return 1
    if not os.path.exists(capture):
        print("FAIL: OpenAL wrote no mix: the library played no sound")
        return 1
    rate, samples = read_wav(capture)
    seconds = len(samples) / rate
    level = np.abs(samples).max(axis=1)
    windows = [level[i:i + rate] for i in range(0, len(level) - rate + 1, rate)]
    loud = [w for w in windows if np.sqrt((w.astype(np.float64) ** 2).mean()) > 32768 * 10 ** (-50 / 20)]
    peak = int(level.max()) if len(level) else 0
    print(f"phone shell's mix: {seconds:.1f} s at {rate} Hz, {len(loud)} of {len(windows)} seconds "
          f"with sound (RMS above -50 dBFS), peak {20 * np.log10(max(peak, 1) / 32768):.1f} dBFS")
    failed = []
    if seconds < 10:
        failed.append(f"the mix lasts {seconds:.1f} s, not the run's length")
    if len(loud) < 0.5 * len(windows):
        failed.append("most of the run is silent")
    if peak >= 32767:
        failed.append("a sample reached full scale")
    for why in failed:
        print("FAIL: " + why)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
