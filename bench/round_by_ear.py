#!/usr/bin/python3
"""The figures of a round by ear against a round by eye, from two runs of the same scripted
player (tests/screen_reader/play_rounds.py with BENCH=1): one with the screen reader's speech off,
timed from the screen (a sighted player, each key 0.5 s after the screen changed), and one with
real speech, timed from the speech server's log (a blind player, each key 0.5 s after the speech
ended).

Usage: round_by_ear.py <translation file> <run by eye> <run by ear>   (the runs' work folders)

Prints, for each round, and as medians over the standard rounds (those that came to the stop:
a round won at once or lost on the draw ends sooner): the sighted time (chip key to the outcome shown), the
blind time (chip key to the end of the outcome's speech), their ratio, the time from the banner
to the money heard (the amount and the bank said), and the words spoken from the chip key to the
end of the outcome; then the first round as it was spoken, each utterance with its duration, and
in Hebrew espeak-ng's phonemes of the outcome.
"""

import json
import os
import pathlib
import statistics
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "screen_reader"))
import speech_log  # noqa: E402

RATIO_TARGET = 3.0
MONEY_TARGET = 3.0


def rounds_of(work):
    with open(os.path.join(work, "rounds.json"), encoding="utf-8") as file:
        return json.load(file).get("rounds", [])


def words(text):
    return len(text.split())


def outcome_utterance(utterances, record):
    outcome = record["outcome"].rstrip(".")
    return next((u for u in utterances if u.queued >= record["chip_key"] - 0.5 and outcome and outcome in u.text),
                None)


def money_words(texts, outcome):
    """The words of the outcome up to the end of its bank sentence: its first two sentences."""
    sentences = outcome.split(". ")
    return words(". ".join(sentences[:2]))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as file:
        texts = json.load(file)
    language = "he" if "\u05d0" <= texts["bank"][0] <= "\u05ea" else "en"
    by_eye = rounds_of(sys.argv[2])
    by_ear = rounds_of(sys.argv[3])
    utterances, _ = speech_log.read(os.path.join(sys.argv[3], "speech", "speech-dispatcher.log"))

    def standard(record):
        return "stop_key" in record and "banner_shown" in record

    sighted = [r["banner_shown"] - r["chip_key"] for r in by_eye if standard(r)]
    blind, money, spoken_words, missed = [], [], [], []
    for record in by_ear:
        if not standard(record):
            continue
        said = outcome_utterance(utterances, record)
        if said is None or said.ended is None:
            missed.append(f"round {record['round']}: the outcome was not heard whole: {record.get('outcome')!r}")
            continue
        blind.append(said.ended - record["chip_key"])
        before = words(said.text[: said.text.find(record["outcome"].rstrip("."))])
        heard_money = said.said_by(before + money_words(texts, record["outcome"]))
        if heard_money is not None:
            money.append(heard_money - record["banner_shown"])
        spoken = [u for u in utterances if record["chip_key"] <= u.queued <= said.ended]
        spoken_words.append(sum(words(u.heard) for u in spoken))

    print(f"== {language}: {len(by_eye)} rounds by eye ({len(sighted)} standard), "
          f"{len(by_ear)} by ear ({sum(1 for r in by_ear if standard(r))} standard)")
    print(f"  by eye, standard rounds: {', '.join(f'{t:.1f}' for t in sighted)} s")
    print(f"  by ear, standard rounds: {', '.join(f'{t:.1f}' for t in blind)} s")
    for record in by_ear:
        print(f"  round {record['round']}{'' if standard(record) else ' (not standard)'}: {record.get('outcome')!r}")
    for line in missed:
        print("  MISSED:", line)
    if not sighted or not blind:
        print("  no figures: a run played no round")
        return 1
    eye, ear = statistics.median(sighted), statistics.median(blind)
    ratio = ear / eye
    print(f"  median by eye (chip key to the outcome shown): {eye:.1f} s")
    print(f"  median by ear (chip key to the end of the outcome's speech): {ear:.1f} s")
    print(f"  ratio: {ratio:.1f} (target at most {RATIO_TARGET:.0f}x): {'met' if ratio <= RATIO_TARGET else 'missed'}")
    if money:
        heard = statistics.median(money)
        print(f"  banner to the money heard (median): {heard:.1f} s (target at most {MONEY_TARGET:.0f} s): "
              f"{'met' if heard <= MONEY_TARGET else 'missed'}")
    print(f"  words spoken per round, chip key to the end of the outcome (median): "
          f"{statistics.median(spoken_words):.0f}")

    first = next(r for r in by_ear if standard(r))
    said = outcome_utterance(utterances, first)
    end = said.ended if said and said.ended else first["chip_key"] + 120
    print(f"  round {first['round']} as it was spoken (seconds from the chip key; duration; waited in the queue):")
    for utterance in utterances:
        if not first["chip_key"] - 0.5 <= utterance.queued <= end:
            continue
        if utterance.begun is None:
            print(f"    {utterance.queued - first['chip_key']:5.1f}  dropped      {utterance.text!r}")
            continue
        stop = utterance.ended or utterance.cancelled or utterance.begun
        fate = "" if utterance.ended else f" cut after {utterance.heard!r}"
        print(f"    {utterance.begun - first['chip_key']:5.1f}  {stop - utterance.begun:4.1f} s  "
              f"(waited {utterance.begun - utterance.queued:3.1f})  {utterance.text!r}{fate}")
    if language == "he" and said:
        phonemes = subprocess.run(["espeak-ng", "-v", "he", "-x", "-q", "--", first["outcome"]],
                                  capture_output=True, text=True, check=False).stdout.strip()
        print(f"  espeak-ng -v he -x of the outcome: {phonemes}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
