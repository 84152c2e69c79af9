#!/usr/bin/python3
"""cut_speech.py on speech-dispatcher logs of real runs, cut down to the entries it reads:
a round heard whole (with the key echoes the setup screen's keys cut off), an outcome cut off by a
key while it was spoken, and the same log ending before the cut, the outcome still speaking.

Usage: test_cut_speech.py <translations folder>
"""

import pathlib
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
FIXTURES = HERE / "fixtures"
TRANSLATIONS = pathlib.Path(sys.argv.pop(1)) if len(sys.argv) > 1 else HERE.parents[1] / "assets/translations"
OUTCOME = "Dealer wins. Your cards: 6, 3. Sum: 9."


def run(speech_log, orca_log=None):
    command = [sys.executable, str(HERE / "cut_speech.py"), str(TRANSLATIONS / "en.json"), str(speech_log)]
    if orca_log:
        command.append(str(orca_log))
    result = subprocess.run(command, capture_output=True, text=True, check=False)
    return result.returncode, result.stdout


class CutSpeech(unittest.TestCase):
    def test_a_round_heard_whole_passes_and_the_setup_keys_cuts_are_listed(self):
        status, report = run(FIXTURES / "speech_round_whole.log")
        self.assertEqual(status, 0, report)
        self.assertIn("29 utterances: 21 whole, 8 cut off or dropped, 0 still waiting", report)
        self.assertRegex(report, r"\* whole .*\"Dealer wins\. .*You lose \$10\. Bank \$990\. panel\.\"")
        self.assertRegex(report, r"DROPPED .*'1000\.'")

    def test_an_outcome_cut_off_fails_and_says_by_what_and_how_far_it_got(self):
        status, report = run(FIXTURES / "speech_outcome_cut.log", FIXTURES / "orca_outcome_cut.log")
        self.assertEqual(status, 1, report)
        self.assertIn(f"FAIL: cut by the key Tab: \"{OUTCOME}", report)
        self.assertIn("by the key Tab, after 'Dealer'; then said: 'tab'", report)
        self.assertRegex(report, r"DROPPED .*'Next round push button\.'")

    def test_an_outcome_still_being_spoken_when_the_log_ends_fails(self):
        lines = (FIXTURES / "speech_outcome_cut.log").read_text(encoding="utf-8").splitlines(keepends=True)
        before_the_cut = next(index for index, line in enumerate(lines) if "DATA:|CANCEL" in line)
        with tempfile.NamedTemporaryFile("w", suffix=".log", encoding="utf-8") as cut_short:
            cut_short.writelines(lines[:before_the_cut])
            cut_short.flush()
            status, report = run(cut_short.name)
        self.assertEqual(status, 1, report)
        self.assertIn(f"FAIL: unfinished when the run ended: \"{OUTCOME}", report)


class HeardNumbers(unittest.TestCase):
    """The amounts a check reads back from what was said: Hebrew words, as the game spells them."""

    def test_hebrew_words_read_back_as_the_numbers_they_spell(self):
        sys.path.insert(0, str(HERE))
        import spoken_numbers
        for number in (0, 1, 2, 10, 11, 19, 20, 21, 99, 100, 101, 200, 999, 1000, 2000, 3000, 11000, 21000,
                       100000, 1000000, 2**63 - 1):
            for feminine in (True, False):
                said = spoken_numbers.hebrew(number, feminine)
                self.assertEqual(spoken_numbers.read_number(said), number, said)
        self.assertEqual(spoken_numbers.amounts_in("he", "הפסדת עשרה דולר. בקופה תשע מאות ותשעים דולר. לדילר עשרים."),
                         [10, 990])
        self.assertEqual(spoken_numbers.amounts_in("he", "הרווחת דולר אחד. בקופה שני דולר."), [1, 2])
        self.assertEqual(spoken_numbers.amounts_in("en", "You lose $10. Bank $990."), [10, 990])


if __name__ == "__main__":
    unittest.main()
