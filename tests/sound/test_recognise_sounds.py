#!/usr/bin/env python3
"""The recogniser on recordings made here from the shipped files, where the truth is known:
sounds apart, overlapping, starting in the same instant, at another level, cut at the start as
the sound server may cut them, missing, foreign, late, repeated, and recordings that are empty.

    test_recognise_sounds.py SOUNDS_FOLDER
"""

import array
import math
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import recognise_sounds as rs  # noqa: E402

SOUNDS = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else HERE.parent.parent / "assets" / "sounds"
RATE = rs.RATE


def files_of(cue):
    return sorted(p for p in SOUNDS.glob("*.wav") if rs.cue_of(p.stem) == cue)


def clip(cue, variant=0):
    return rs.read_wav(files_of(cue)[variant])


def mix(seconds, *placed):
    """A recording of `seconds` with each (samples, start in seconds, level) added in."""
    out = [0.0] * int(seconds * RATE)
    for samples, start, level in placed:
        first = int(round(start * RATE))
        for i, x in enumerate(samples):
            if 0 <= first + i < len(out):
                out[first + i] += level * x
    if max(map(abs, out), default=0) > 32767:
        raise AssertionError("the mix would clip")
    return array.array("h", (int(round(x)) for x in out))


def templates():
    return [rs.Template(p.stem, rs.read_wav(p)) for p in sorted(SOUNDS.glob("*.wav"))]


class Recognition(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.templates = templates()

    def heard(self, recording):
        return [(round(at, 3), cue, name, gain) for at, cue, name, gain, _ in rs.recognise(recording, self.templates)]

    def assertHeard(self, recording, expected):
        heard = self.heard(recording)
        self.assertEqual([cue for _, cue, _, _ in heard], [cue for cue, _, _ in expected], heard)
        for (at, _, _, gain), (cue, start, level) in zip(heard, expected):
            self.assertAlmostEqual(at, start, delta=0.002, msg=f"{cue} in {heard}")
            self.assertAlmostEqual(gain, level, delta=0.02, msg=f"{cue} in {heard}")

    def test_sounds_apart_are_found_in_order_at_their_times(self):
        recording = mix(3.0, (clip("chip_placed"), 0.2, 1), (clip("dealer_wins"), 0.9, 1), (clip("elvarun"), 2.0, 1))
        self.assertHeard(recording, [("chip_placed", 0.2, 1), ("dealer_wins", 0.9, 1), ("elvarun", 2.0, 1)])

    def test_overlapping_sounds_are_each_found(self):
        recording = mix(2.0, (clip("card_turned"), 0.1, 1), (clip("card_dealt"), 0.18, 1),
                        (clip("player_wins"), 0.45, 1))
        self.assertHeard(recording, [("card_turned", 0.1, 1), ("card_dealt", 0.18, 1), ("player_wins", 0.45, 1)])

    def test_two_sounds_started_in_the_same_instant_are_both_found(self):
        recording = mix(1.5, (clip("card_dealt"), 0.3, 1), (clip("card_turned"), 0.3, 1))
        heard = self.heard(recording)
        self.assertEqual(sorted(cue for _, cue, _, _ in heard), ["card_dealt", "card_turned"], heard)
        for at, _, _, gain in heard:
            self.assertAlmostEqual(at, 0.3, delta=0.002, msg=heard)
            self.assertAlmostEqual(gain, 1, delta=0.02, msg=heard)

    def test_sounds_at_another_level_are_found_with_it(self):
        recording = mix(2.5, (clip("new_game"), 0.1, 0.5), (clip("chip_placed"), 1.3, 0.25),
                        (clip("player_bust"), 1.6, 0.7))
        self.assertHeard(recording, [("new_game", 0.1, 0.5), ("chip_placed", 1.3, 0.25), ("player_bust", 1.6, 0.7)])

    def test_a_sound_cut_at_its_start_is_found_where_it_began(self):
        whole = clip("game_over")
        cut = array.array("h", whole)
        for i in range(int(0.008 * RATE)):
            cut[i] = 0
        self.assertHeard(mix(2.0, (cut, 0.4, 1)), [("game_over", 0.4, 1)])

    def test_the_variants_of_a_cue_are_told_apart(self):
        variants = files_of("card_dealt")
        self.assertGreater(len(variants), 1)
        placed = [(rs.read_wav(path), 0.1 + 0.4 * i, 1) for i, path in enumerate(variants)]
        heard = self.heard(mix(0.4 * len(variants) + 0.5, *placed))
        self.assertEqual([name for _, _, name, _ in heard], [path.stem for path in variants], heard)

    def test_a_sound_that_is_not_the_games_is_unknown(self):
        tone = array.array("h", (int(8000 * math.sin(2 * math.pi * 440 * i / RATE) * (1 - i / 8820)) for i in range(8820)))
        heard = self.heard(mix(1.5, (clip("chip_placed"), 0.1, 1), (tone, 0.8, 1)))
        self.assertEqual([cue for _, cue, _, _ in heard], ["chip_placed", "unknown"], heard)

    def test_silence_is_nothing(self):
        self.assertEqual(self.heard(mix(1.0)), [])


class Verdicts(unittest.TestCase):
    """The command line's pass and fail, as the sound tests use it."""

    def run_on(self, recording, *arguments, timeline=None, origin=1000.0):
        with tempfile.TemporaryDirectory() as folder:
            raw = Path(folder) / "heard.raw"
            raw.write_bytes(recording.tobytes())
            Path(str(raw) + ".start").write_text(f"{origin}\n")
            extra = []
            if timeline is not None:
                (Path(folder) / "timeline").write_text("".join(f"{t} step\n" for t in timeline))
                extra = ["--timeline", str(Path(folder) / "timeline")]
            result = subprocess.run([sys.executable, str(HERE / "recognise_sounds.py"), str(raw), str(SOUNDS),
                                     *arguments, *extra], capture_output=True, text=True)
            return result.returncode, result.stdout + result.stderr

    def test_the_expected_sounds_pass_and_a_missing_one_fails(self):
        recording = mix(2.0, (clip("chip_placed"), 0.2, 1), (clip("bet_cleared"), 0.8, 1))
        self.assertEqual(self.run_on(recording, "--expect", "chip_placed,bet_cleared")[0], 0)
        status, said = self.run_on(recording, "--expect", "chip_placed,chip_placed,bet_cleared")
        self.assertEqual(status, 1, said)
        self.assertEqual(self.run_on(recording, "--expect", "bet_cleared,chip_placed")[0], 1)

    def test_nothing_expected_passes_on_silence_only(self):
        self.assertEqual(self.run_on(mix(2.0), "--expect", "")[0], 0)
        self.assertEqual(self.run_on(mix(2.0, (clip("chip_placed"), 0.5, 1)), "--expect", "")[0], 1)
        # An empty or all but empty recording is a recorder that did not record, not silence.
        self.assertEqual(self.run_on(array.array("h"), "--expect", "")[0], 1)
        self.assertEqual(self.run_on(array.array("h", [0] * 50), "--expect", "")[0], 1)

    def test_a_sound_late_against_its_step_fails(self):
        recording = mix(3.0, (clip("card_dealt"), 0.5, 1), (clip("player_wins"), 1.4, 1))
        steps = [1000.5, 1001.2]
        on_time = "card_dealt@1,player_wins@2+200"
        self.assertEqual(self.run_on(recording, "--expect", on_time, timeline=steps)[0], 0)
        status, said = self.run_on(recording, "--expect", "card_dealt@1,player_wins@2", timeline=[1000.5, 1000.9])
        self.assertEqual(status, 1, said)
        self.assertIn("OUT OF STEP", said)
        # A whole recording a second late.
        self.assertEqual(self.run_on(recording, "--expect", on_time, timeline=steps, origin=999.0)[0], 1)

    def test_the_same_variant_twice_in_a_row_fails(self):
        first, second = files_of("chip_placed")[:2]
        a, b = rs.read_wav(first), rs.read_wav(second)
        self.assertEqual(self.run_on(mix(1.5, (a, 0.1, 1), (b, 0.5, 1), (a, 0.9, 1)), "--no-repeats")[0], 0)
        self.assertEqual(self.run_on(mix(1.5, (a, 0.1, 1), (a, 0.5, 1), (b, 0.9, 1)), "--no-repeats")[0], 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
