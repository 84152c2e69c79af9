#!/usr/bin/env python3
"""Finds the game's sounds in a recording of the sound server's output.

    recognise_sounds.py RECORDING SOUNDS_FOLDER [--expect a,b,c]

RECORDING is raw signed 16-bit little-endian mono at 44100 Hz (what with_null_sink.sh records);
SOUNDS_FOLDER holds the game's <name>.wav files. Prints one line for each sound found, in order:
its start in seconds, its name and how well it matched. With --expect, exits 1 unless exactly
that sequence was heard (an empty list: nothing at all).

How: the sound server copies the samples through unchanged (full volume, same rate, one
channel, mixed by plain addition), so each sound appears in the recording as its own samples,
except that the server may drop the first few milliseconds of a sound that starts while it is
already playing others (it rewinds and renders again). Scanning from the start, the first sample
louder than the onset threshold marks a sound; the sixteen samples from there are looked up,
exactly, in every known sound, which finds the sound and how far into it the recording begins.
That sound is then subtracted from the recording, so one that overlaps the next does not hide it.
The match is confirmed by normalised cross-correlation over the following quarter second.
"""

import argparse
import array
import math
import operator
import sys
import wave
from pathlib import Path

RATE = 44100
ONSET = 300          # about -40 dBFS
SCORED = RATE // 4   # the part of each sound that is compared
MATCHED = 16         # samples looked up exactly
ACCEPT = 0.9


def read_wav(path):
    with wave.open(str(path), "rb") as wav:
        if wav.getnchannels() != 1 or wav.getsampwidth() != 2 or wav.getframerate() != RATE:
            raise SystemExit(f"{path}: not mono 16-bit {RATE} Hz")
        samples = array.array("h", wav.readframes(wav.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    return samples


def read_raw(path):
    data = Path(path).read_bytes()
    samples = array.array("h", data[: len(data) // 2 * 2])
    if sys.byteorder == "big":
        samples.byteswap()
    return samples


def first_loud(samples, start=0):
    for i in range(start, len(samples)):
        if abs(samples[i]) > ONSET:
            return i
    return None


def offsets_of(needle, template):
    """Every sample offset at which `needle` lies in `template`, exactly."""
    haystack = template.tobytes()
    key = needle.tobytes()
    found = []
    at = haystack.find(key)
    while at >= 0:
        if at % 2 == 0:
            found.append(at // 2)
        at = haystack.find(key, at + 1)
    return found


def correlation(a, b):
    dot = math.fsum(map(operator.mul, a, b))
    energy = math.fsum(x * x for x in a) * math.fsum(x * x for x in b)
    return dot / math.sqrt(energy) if energy > 0 else 0.0


def recognise(recording, sounds):
    residual = array.array("i", recording)
    found = []
    position = 0
    while True:
        onset = first_loud(residual, position)
        if onset is None:
            return found
        window = residual[onset : onset + MATCHED]
        best = None
        if len(window) == MATCHED and all(-32768 <= x <= 32767 for x in window):
            needle = array.array("h", window)
            for name, template in sounds.items():
                for offset in offsets_of(needle, template):
                    length = min(SCORED, len(template) - offset, len(residual) - onset)
                    score = correlation(residual[onset : onset + length], template[offset : offset + length])
                    if best is None or score > best[0]:
                        best = (score, name, offset)
        if best is None or best[0] < ACCEPT:
            found.append((onset / RATE, "unknown", best[0] if best else 0.0))
            # Past this stretch of sound that matches nothing.
            position = onset + RATE // 20
            continue
        score, name, offset = best
        template = sounds[name]
        for i in range(offset, min(len(template), len(residual) - onset + offset)):
            residual[onset - offset + i] -= template[i]
        found.append(((onset - offset) / RATE, name, score))
        position = onset + 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("recording")
    parser.add_argument("sounds")
    parser.add_argument("--expect")
    args = parser.parse_args()
    sounds = {path.stem: read_wav(path) for path in sorted(Path(args.sounds).glob("*.wav"))}
    found = recognise(read_raw(args.recording), sounds)
    for seconds, name, score in found:
        print(f"{seconds:8.3f} s  {name:<12} {score:.3f}")
    if args.expect is None:
        return 0
    expected = [name for name in args.expect.split(",") if name]
    heard = [name for _, name, _ in found]
    if heard != expected:
        print(f"expected: {' '.join(expected) or 'nothing'}", file=sys.stderr)
        print(f"heard:    {' '.join(heard) or 'nothing'}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
