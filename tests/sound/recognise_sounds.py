#!/usr/bin/env python3
"""Finds the game's sounds in a recording of the sound server's output.

    recognise_sounds.py RECORDING SOUNDS_FOLDER [--expect LIST] [--timeline FILE] [--no-repeats]

RECORDING is raw signed 16-bit little-endian mono at 44100 Hz (what with_null_sink.sh records);
SOUNDS_FOLDER holds the game's <name>.wav files, a cue with variants as <name>_<n>.wav. Prints one
line for each sound found, in order: its start in seconds, its cue, the file it was played from,
its level against the file and how well it matched.

--expect a,b,c        exits 1 unless exactly these cues were heard in this order (an empty
                      list: nothing at all, in a recording that is not empty).
--expect a@3+200,...  also checks when: the cue starts within 300 ms of 200 ms after the time on
                      the third line of --timeline FILE. The timeline's lines are
                      "<seconds since the epoch> <label>"; RECORDING.start holds the recording's
                      own start on the same clock (with_null_sink.sh writes it).
--no-repeats          exits 1 if two plays of a cue in a row came from the same file.

How: the sound server mixes the sounds by plain addition at the same rate, so each appears in the
recording as its own samples, times a level; the server may drop the first few milliseconds of a
sound that starts while others play. Scanning from the start, the first sample louder than the
onset threshold marks a sound. A short window there is compared with every stretch near the start
of every file, and the closest few places of each file with the quarter second that follows; the
best is taken if it correlates well enough at a level the server could have played it at. Its level is then fitted together with the sounds it overlaps (least
squares) and all of them are taken out of the recording, so one that overlaps the next, even one
starting in the same instant, does not hide it.
"""

import argparse
import array
import heapq
import math
import operator
import re
import sys
import wave
from pathlib import Path

RATE = 44100
ONSET = 300                  # about -40 dBFS
WINDOW = 96                  # samples compared at every offset
SKIP = RATE // 20            # how far into a file the recording may begin
PER_FILE = 3                 # places in each file looked at closely
SCORED = RATE // 4           # the part of each sound that decides the match
# A match correlates with its file at least this well (another sound started with it, and
# louder, lowers the correlation), at a level the server could have played it at.
ACCEPT = 0.3
LEVELS = (0.15, 4.0)
TIME_TOLERANCE = 0.3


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


def cue_of(stem):
    return re.sub(r"_\d+$", "", stem)


def dot(a, b):
    return math.fsum(map(operator.mul, a, b))


class Template:
    def __init__(self, name, samples):
        self.name = name
        self.samples = samples
        self.floats = array.array("d", samples)
        squares = [0.0]
        for x in samples:
            squares.append(squares[-1] + float(x) * x)
        self.squares = squares
        first = next((i for i, x in enumerate(samples) if abs(x) > 30), 0)
        self.offsets = range(0, max(0, min(len(samples) - WINDOW, first + SKIP)))

    def energy(self, start, length):
        end = min(len(self.samples), start + length)
        return self.squares[end] - self.squares[start]


class Found:
    def __init__(self, template, offset, onset, gain, score):
        self.template = template
        self.offset = offset      # where in the file the recording picks it up
        self.onset = onset        # where in the recording that is
        self.gain = gain
        self.score = score

    @property
    def start(self):
        return self.onset - self.offset

    @property
    def end(self):
        return self.onset + len(self.template.samples) - self.offset

    def piece(self, begin, end):
        """The sound's samples (at level 1) over recording samples begin..end."""
        out = array.array("d", bytes(8 * (end - begin)))
        lo = max(begin, self.onset)
        hi = min(end, self.end)
        for i in range(lo, hi):
            out[i - begin] = self.template.floats[i - self.start]
        return out


def solve(matrix, vector):
    """Gaussian elimination with partial pivoting; small systems only."""
    n = len(vector)
    a = [row[:] + [vector[i]] for i, row in enumerate(matrix)]
    for col in range(n):
        pivot = max(range(col, n), key=lambda r: abs(a[r][col]))
        if abs(a[pivot][col]) < 1e-12:
            return None
        a[col], a[pivot] = a[pivot], a[col]
        for r in range(n):
            if r != col:
                factor = a[r][col] / a[col][col]
                for c in range(col, n + 1):
                    a[r][c] -= factor * a[col][c]
    return [a[i][n] / a[i][i] for i in range(n)]


def refit(recording, residual, found, newest):
    """Fits the levels of `newest` and the sounds it overlaps together, and takes them all out
    of the residual again."""
    group = [f for f in found if f.end > newest.onset and f.onset < newest.end]
    group.append(newest)
    begin = min(f.onset for f in group)
    end = min(len(recording), max(f.end for f in group))
    # The recording over the span, less every other sound found there.
    target = array.array("d", recording[begin:end])
    for other in found:
        if other not in group and other.end > begin and other.onset < end:
            piece = other.piece(begin, end)
            for i in range(end - begin):
                target[i] -= other.gain * piece[i]
    pieces = [f.piece(begin, end) for f in group]
    gram = [[dot(p, q) for q in pieces] for p in pieces]
    gains = solve(gram, [dot(p, target) for p in pieces])
    if gains is None:
        return False
    for f, gain in zip(group, gains):
        f.gain = gain
    for i in range(end - begin):
        residual[begin + i] = target[i] - math.fsum(f.gain * p[i] for f, p in zip(group, pieces))
    return True


def best_match(residual, onset, templates):
    """The file and the place in it that best explain the sound starting at `onset`: for each
    file, the places whose start looks most like the window there; then, of those, the one that
    correlates best with the quarter second that follows, with the level that fits it."""
    window = residual[onset : onset + WINDOW]
    if len(window) < WINDOW:
        return None
    window_energy = dot(window, window)
    if window_energy <= 0:
        return None
    shortlist = []
    for template in templates:
        samples = template.samples
        mine = []
        for offset in template.offsets:
            energy = template.energy(offset, WINDOW)
            if energy <= 0:
                continue
            score = dot(window, samples[offset : offset + WINDOW]) / math.sqrt(energy * window_energy)
            if len(mine) < PER_FILE:
                heapq.heappush(mine, (score, offset))
            elif score > mine[0][0]:
                heapq.heapreplace(mine, (score, offset))
        shortlist += [(offset, template) for _, offset in mine]
    best = None
    for offset, template in shortlist:
        length = min(SCORED, len(template.samples) - offset, len(residual) - onset)
        heard = residual[onset : onset + length]
        played = template.samples[offset : offset + length]
        played_energy = template.energy(offset, length)
        energy = dot(heard, heard) * played_energy
        if energy <= 0:
            continue
        together = dot(heard, played)
        score = together / math.sqrt(energy)
        gain = together / played_energy
        if best is None or score > best[0]:
            best = (score, template, offset, gain)
    return best


def first_loud(samples, start):
    for i in range(start, len(samples)):
        if abs(samples[i]) > ONSET:
            return i
    return None


def recognise(recording, templates):
    residual = array.array("d", recording)
    found = []
    position = 0
    unknown = []
    while True:
        onset = first_loud(residual, position)
        if onset is None:
            break
        match = best_match(residual, onset, templates)
        if match is None or match[0] < ACCEPT or not LEVELS[0] <= match[3] <= LEVELS[1]:
            # One stretch of sound that matches nothing counts once.
            if not unknown or onset - unknown[-1][2] > RATE // 10:
                unknown.append([onset, match[0] if match else 0.0, onset])
            unknown[-1][2] = onset
            position = onset + RATE // 20
            continue
        score, template, offset, _ = match
        newest = Found(template, offset, onset, 1.0, score)
        if not refit(recording, residual, found, newest):
            unknown.append([onset, score, onset])
            position = onset + RATE // 20
            continue
        found.append(newest)
        # Another sound may start in the same instant.
        position = onset
    heard = [(f.start / RATE, cue_of(f.template.name), f.template.name, f.gain, f.score) for f in found]
    heard += [(at / RATE, "unknown", "-", 0.0, score) for at, score, _ in unknown]
    return sorted(heard)


def parse_expected(text):
    """'a,b@3+200' -> [(a, None, 0), (b, 3, 0.2)]"""
    expected = []
    for item in filter(None, text.split(",")):
        m = re.fullmatch(r"([a-z_]+)(?:@(\d+)(?:\+(\d+))?)?", item)
        if not m:
            raise SystemExit(f"cannot read the expected sound {item!r}")
        name, line, delay = m.groups()
        expected.append((name, int(line) if line else None, int(delay or 0) / 1000.0))
    return expected


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("recording")
    parser.add_argument("sounds")
    parser.add_argument("--expect")
    parser.add_argument("--timeline")
    parser.add_argument("--no-repeats", action="store_true")
    args = parser.parse_args()
    templates = [Template(path.stem, read_wav(path)) for path in sorted(Path(args.sounds).glob("*.wav"))]
    recording = read_raw(args.recording)
    heard = recognise(recording, templates)
    for seconds, cue, name, gain, score in heard:
        print(f"{seconds:8.3f} s  {cue:<12} {name:<14} level {gain:5.2f}  match {score:.3f}")
    failed = False
    if len(recording) < RATE // 10:
        print(f"the recording holds only {len(recording)} samples", file=sys.stderr)
        failed = True
    if args.no_repeats:
        last = {}
        for _, cue, name, _, _ in heard:
            if last.get(cue) == name:
                print(f"{cue} played from {name} twice in a row", file=sys.stderr)
                failed = True
            last[cue] = name
    if args.expect is not None:
        expected = parse_expected(args.expect)
        names = [cue for _, cue, _, _, _ in heard]
        if names != [name for name, _, _ in expected]:
            print(f"expected: {' '.join(name for name, _, _ in expected) or 'nothing'}", file=sys.stderr)
            print(f"heard:    {' '.join(names) or 'nothing'}", file=sys.stderr)
            failed = True
        elif any(line is not None for _, line, _ in expected):
            failed |= not times_hold(args, heard, expected)
    return 1 if failed else 0


def times_hold(args, heard, expected):
    if not args.timeline:
        raise SystemExit("--expect with times needs --timeline")
    origin = float(Path(args.recording + ".start").read_text())
    times = [float(line.split()[0]) for line in Path(args.timeline).read_text().splitlines() if line.strip()]
    ok = True
    for (seconds, cue, _, _, _), (_, line, delay) in zip(heard, expected):
        if line is None:
            continue
        due = times[line - 1] + delay - origin
        late = seconds - due
        verdict = "ok" if abs(late) <= TIME_TOLERANCE else "OUT OF STEP"
        print(f"{cue:<12} due {due:8.3f} s, started {seconds:8.3f} s: {late * 1000:+6.0f} ms  {verdict}")
        ok &= abs(late) <= TIME_TOLERANCE
    return ok


if __name__ == "__main__":
    sys.exit(main())
