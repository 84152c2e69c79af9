#!/usr/bin/env python3
"""Measures the game's sounds as a sound designer checks them:

    measure_sounds.py SOUNDS_FOLDER [--mix NAME=file@ms+file@ms...]

For each file: its length, peak, loudness (K-weighted as for LUFS, with 100 ms blocks, 75 %
overlap, and the absolute and relative gates of integrated loudness: short sounds need short
blocks), the time of its loudest 5 ms (a card's or chip's landing, a melody's attack), the share of
its energy below 250 Hz (what small speakers lose), in 2-5 kHz, and in its three strongest
spectral peaks (how tonal it is), and those peaks as notes. --mix sums files placed at the
given times and reports the mix's loudest 400 ms against the loudest lone file's.
"""

import argparse
import array
import cmath
import math
import sys
import wave
from pathlib import Path

RATE = 44100
NOTES = ["C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"]


def read(path):
    with wave.open(str(path), "rb") as w:
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return [x / 32768.0 for x in data]


def biquad(x, b, a):
    y = []
    x1 = x2 = y1 = y2 = 0.0
    for s in x:
        out = b[0] * s + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
        x2, x1, y2, y1 = x1, s, y1, out
        y.append(out)
    return y


def k_weighted(x):
    # The two stages of the loudness standard's filter, at 44.1 kHz.
    f0, g, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / RATE)
    vh = 10 ** (g / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / RATE)
    a0 = 1 + k / q + k * k
    high = ([1, -2, 1], [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    return biquad(biquad(x, *shelf), *high)


def block_powers(y, block, step):
    powers = []
    for start in range(0, max(1, len(y) - block + 1), step):
        seg = y[start : start + block]
        powers.append(sum(s * s for s in seg) / block)
    return powers


def lufs(powers):
    def loud(p):
        return -0.691 + 10 * math.log10(p) if p > 0 else -200

    kept = [p for p in powers if loud(p) > -70]
    if not kept:
        return -200
    relative = loud(sum(kept) / len(kept)) - 10
    kept = [p for p in kept if loud(p) > relative]
    return loud(sum(kept) / len(kept))


def loudness(x, block_ms=100):
    y = k_weighted(x)
    block = RATE * block_ms // 1000
    if len(y) < block:
        y = y + [0.0] * (block - len(y))
    return lufs(block_powers(y, block, block // 4))


def loudest_400ms(x):
    y = k_weighted(x)
    block = RATE * 2 // 5
    y = y + [0.0] * max(0, block - len(y))
    return max(-0.691 + 10 * math.log10(p) for p in block_powers(y, block, RATE // 100) if p > 0)


def landing(x):
    block = RATE // 200
    powers = block_powers(x, block, block // 2)
    best = max(range(len(powers)), key=powers.__getitem__)
    return (best * (block // 2) + block / 2) / RATE


def fft(a):
    n = len(a)
    if n == 1:
        return a
    even, odd = fft(a[0::2]), fft(a[1::2])
    out = [0] * n
    for k in range(n // 2):
        t = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k], out[k + n // 2] = even[k] + t, even[k] - t
    return out


def spectrum(x, size=8192):
    total = [0.0] * (size // 2)
    for start in range(0, max(1, len(x) - size // 2), size // 2):
        seg = x[start : start + size] + [0.0] * max(0, size - len(x[start : start + size]))
        win = [s * (0.5 - 0.5 * math.cos(2 * math.pi * i / size)) for i, s in enumerate(seg)]
        for i, v in enumerate(fft(win)[: size // 2]):
            total[i] += abs(v) ** 2
    return total


def note(hz):
    n = 12 * math.log2(hz / 440.0) + 57
    r = round(n)
    return f"{NOTES[r % 12]}{r // 12}{'' if abs(n - r) < 0.15 else ('+' if n > r else '-')}"


def describe(x):
    power = spectrum(x)
    size = 2 * len(power)
    hz = [i * RATE / size for i in range(len(power))]
    whole = sum(power) or 1
    low = sum(p for p, f in zip(power, hz) if f < 250) / whole
    mid = sum(p for p, f in zip(power, hz) if 2000 <= f < 5000) / whole
    peaks = []
    for i in range(2, len(power) - 2):
        if power[i] == max(power[i - 2 : i + 3]) and hz[i] > 60:
            peaks.append((power[i - 1] + power[i] + power[i + 1], hz[i]))
    peaks.sort(reverse=True)
    tonal = sum(p for p, _ in peaks[:3]) / whole
    return low, mid, tonal, peaks[:4]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("sounds")
    parser.add_argument("--mix", action="append", default=[])
    args = parser.parse_args()
    folder = Path(args.sounds)
    loudest = -200
    print("| sound | length | peak | loudness | landing / attack | below 250 Hz | 2-5 kHz | 3 peaks | strongest peaks |")
    print("|---|---|---|---|---|---|---|---|---|")
    for path in sorted(folder.glob("*.wav")):
        x = read(path)
        peak = 20 * math.log10(max(abs(s) for s in x))
        lu = loudness(x)
        loudest = max(loudest, loudest_400ms(x))
        low, mid, tonal, peaks = describe(x)
        names = " ".join(f"{note(f)} ({f:.0f})" for _, f in peaks)
        print(f"| {path.stem} | {len(x) / RATE:.3f} s | {peak:.1f} dBFS | {lu:.1f} LUFS | {landing(x) * 1000:.0f} ms "
              f"| {low * 100:.0f} % | {mid * 100:.0f} % | {tonal * 100:.0f} % | {names} |")
    for wanted in args.mix:
        name, parts = wanted.split("=", 1)
        placed = []
        for part in parts.split("+"):
            file, ms = part.split("@")
            placed.append((read(folder / f"{file}.wav" if not file.endswith(".wav") else file), int(ms)))
        length = max(len(x) + ms * RATE // 1000 for x, ms in placed)
        mix = [0.0] * length
        for x, ms in placed:
            first = ms * RATE // 1000
            for i, s in enumerate(x):
                mix[first + i] += s
        peak = 20 * math.log10(max(abs(s) for s in mix))
        print(f"mix {name}: loudest 400 ms {loudest_400ms(mix):.1f} LUFS, peak {peak:.1f} dBFS "
              f"(the loudest lone sound: {loudest:.1f} LUFS)")


if __name__ == "__main__":
    main()
