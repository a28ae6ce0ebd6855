#!/usr/bin/python3
"""Listens to the English prompts with a speech recogniser and says which ones it understood.

Usage: assets/audio/transcribe.py [RESOURCES_DIR]

pocketsphinx (its US English model) hears each prompt with a grammar of all twenty English
phrases, so it answers which phrase it heard; a prompt is understood when that is its own.
It is a check of the voice by ear, not a test: the recogniser is trained on ordinary adult
speech and often mishears a pitched-up synthetic voice. Debian ships models for English only,
so the other languages are checked by their measures (tests/pack/test_voices.py).
"""

import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import speech  # noqa: E402


def words(text):
    return re.sub(r"[^a-z ]", "", text.lower().replace("'", "")).split()


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "Resources")
    phrases = [" ".join(words(t)) for t in speech.TEXTS["en"]]
    understood = 0
    with tempfile.TemporaryDirectory(prefix="spotdiff-listen-") as work:
        gram = os.path.join(work, "prompts.gram")
        with open(gram, "w") as f:
            f.write("#JSGF V1.0;\ngrammar prompts;\npublic <p> = " + " | ".join(phrases) + ";\n")
        for name, phrase in zip(speech.FILES, phrases):
            wav = os.path.join(work, "p.wav")
            subprocess.run(["sox", os.path.join(res, name), "-r", "16000", "-c", "1", "-b", "16",
                            wav], check=True, stderr=subprocess.DEVNULL)
            heard = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-jsgf", gram],
                                   capture_output=True, text=True).stdout.strip()
            ok = heard == phrase
            understood += ok
            print(f"{'ok  ' if ok else 'miss'} {name}: heard \"{heard}\"")
    print(f"understood {understood} of {len(phrases)} English prompts")


if __name__ == "__main__":
    main()
