#!/usr/bin/python3
"""Which utterances a player heard whole and which were cut off, from the speech server's log.

Usage: cut_speech.py [--rounds <rounds.json>] <translation file> <speech-dispatcher log> [Orca's debug log]

Prints every utterance Orca sent to speech-dispatcher, in order: whether it was spoken to its end,
cut off while it was being spoken (with the words heard before), dropped from the queue before it
began, or still waiting when the run ended; how long it waited for the ones before it; and, for a
cut, what Orca was handling when it stopped the speech (from its debug log, when given) and what
it said next. Fails when an utterance that carries money (a dollar amount, in Hebrew in words) or
a round's outcome (an outcome sentence of the translation file) was not heard whole, or when no
such utterance was spoken at all. With the rounds that play_rounds.py played, it also fails when a
round's outcome was not heard whole, or when the bank it says, read back as a number, is not the
bank the table showed after that round.
"""

import datetime
import json
import re
import sys

import speech_log
from spoken_numbers import amounts_in

OUTCOME_KEYS = ("instant_win", "you_win", "dealer_busted", "bust", "dealer_wins")
AMOUNT_KEYS = ("spoken_you_win_amount", "spoken_you_lose_amount", "spoken_bank")


def language_of(translations):
    return "he" if "\u05d0" <= translations["bank"][0] <= "\u05ea" else "en"


def matters_in(translations):
    """A test for what must be heard whole: money, and the outcome of a round."""
    language = language_of(translations)
    sentences = [text for key, text in translations.items()
                 if key in OUTCOME_KEYS or key.startswith("outcome_")]
    amounts = [re.compile(re.escape(translations[key]).replace("%1", r".+?"))
               for key in AMOUNT_KEYS if key in translations]

    def matters(text):
        return (bool(amounts_in(language, text)) or any(sentence in text for sentence in sentences)
                or any(amount.search(text) for amount in amounts))
    return matters


def check_rounds(rounds, utterances, language):
    """Each round's outcome heard whole, and the bank it says equal to the bank shown after it."""
    problems = []
    whole = [u.text for u in utterances if u.ended is not None]
    for record in rounds:
        outcome = (record.get("outcome") or "").rstrip(".")
        if not outcome:
            problems.append(f"round {record['round']}: no outcome was shown to be heard")
            continue
        heard = next((text for text in whole if outcome in text), None)
        if heard is None:
            problems.append(f"round {record['round']}: the outcome was not heard whole: {outcome!r}")
            continue
        said = amounts_in(language, heard)
        if len(said) < 2:
            problems.append(f"round {record['round']}: the outcome was heard without its amount and bank: {heard!r}")
        elif record.get("bank") is not None and said[1] != record["bank"]:
            problems.append(f"round {record['round']}: the bank heard, read back, is {said[1]}; "
                            f"the table shows {record['bank']}: {heard!r}")
    return problems


def check_key_stops_speech(rounds, utterances):
    """The sentence a round pressed a key over was cut off, not said to its end."""
    problems = []
    for record in rounds:
        said = record.get("key_stops_speech")
        if not said:
            continue
        first = next((u for u in utterances if said in u.text), None)
        if first is None or first.begun is None:
            problems.append(f"round {record['round']}: {said!r} was never said, so no key could stop it")
        elif first.ended is not None:
            problems.append(f"round {record['round']}: a key pressed while {said!r} was said did not stop it")
    return problems


ORCA_TIME = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - ")
ORCA_BLOCK = re.compile(r"^vvvvv PROCESS (.*?) vvvvv$")
ORCA_OBJECT = re.compile(r"\[([^]|]+) \| ([^]]*)\]")


def orca_interruptions(path):
    """(seconds since midnight, what Orca was handling) for each time Orca stopped the speech."""
    found, block, subject = [], "", ""
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            header = ORCA_BLOCK.match(line.strip())
            if header:
                block, subject = header.group(1), ""
                continue
            if not subject and "LOCATION:" not in line and "EVENT MANAGER:" in line:
                thing = ORCA_OBJECT.search(line)
                subject = f"{thing.group(1)} {thing.group(2)!r}" if thing else ""
            if "DEFAULT: Interrupting presentation" in line:
                stamp = ORCA_TIME.match(line)
                if stamp:
                    hours, minutes, seconds = stamp.groups()
                    found.append((int(hours) * 3600 + int(minutes) * 60 + float(seconds),
                                  describe(block, subject)))
    return found


def describe(block, subject):
    key = re.match(r"ATSPI_KEY_PRESSED_EVENT: '([^']*)'", block)
    if key:
        return f"the key {key.group(1)}"
    return f"{block.replace('OBJECT EVENT ', 'the event ')} {subject}".strip()


def of_day(when):
    moment = datetime.datetime.fromtimestamp(when)
    return moment.hour * 3600 + moment.minute * 60 + moment.second + moment.microsecond / 1e6


def cause_of(interruption, causes):
    """What Orca was handling when it sent this CANCEL: the interruption it logged just before."""
    at = of_day(interruption.time)
    before = [(at - moment) % 86400 for moment, _ in causes]
    near = [(gap, what) for gap, (_, what) in zip(before, causes) if gap < 0.5]
    return min(near)[1] if near else f"a {interruption.command} from the screen reader"


def fate_of(utterance):
    if utterance.ended is not None:
        return "whole"
    if utterance.cancelled is not None:
        return "CUT" if utterance.begun is not None else "DROPPED"
    return "UNFINISHED" if utterance.begun is not None else "UNSPOKEN"


def stopped_by(utterance, utterances, interruptions, causes):
    """What stopped a cut or dropped utterance: the last CANCEL or STOP before it went, with what
    Orca was handling then, and what was said next."""
    stop = max((i for i in interruptions if i.time <= utterance.cancelled + 0.001),
               key=lambda i: i.time, default=None)
    if stop is None:
        return "the server", None
    following = next((u.text for u in utterances if u.queued >= stop.time), None)
    return cause_of(stop, causes), following


def report(utterances, interruptions, causes, matters):
    """Prints a line for each utterance; returns what failed."""
    start = utterances[0].queued if utterances else 0.0
    problems = []
    for utterance in utterances:
        fate = fate_of(utterance)
        timing = f"{utterance.queued - start:6.1f}s"
        if utterance.begun is not None:
            timing += f" waited {utterance.begun - utterance.queued:4.1f}s"
        print(f"  {'*' if matters(utterance.text) else ' '} {fate:10} {timing:19}  {utterance.text!r}")
        if fate in ("CUT", "DROPPED"):
            by, following = stopped_by(utterance, utterances, interruptions, causes)
            heard = f", after {utterance.heard!r}" if fate == "CUT" and utterance.heard else ""
            print(f"{'':25}by {by}{heard}; then said: {following!r}")
            if matters(utterance.text):
                problems.append(f"{fate.lower()} by {by}: {utterance.text!r}")
        elif fate in ("UNFINISHED", "UNSPOKEN") and matters(utterance.text):
            problems.append(f"{fate.lower()} when the run ended: {utterance.text!r}")
    return problems


def main():
    arguments = sys.argv[1:]
    rounds = None
    if arguments[:1] == ["--rounds"] and len(arguments) > 1:
        with open(arguments[1], encoding="utf-8") as file:
            rounds = json.load(file).get("rounds", [])
        arguments = arguments[2:]
    if len(arguments) not in (2, 3):
        sys.exit(__doc__)
    with open(arguments[0], encoding="utf-8") as file:
        translations = json.load(file)
    matters = matters_in(translations)
    utterances, interruptions = speech_log.read(arguments[1])
    causes = orca_interruptions(arguments[2]) if len(arguments) == 3 else []

    print("What speech-dispatcher said (* money or an outcome; seconds from the first utterance; "
          "waited = time in the queue before it began):")
    problems = report(utterances, interruptions, causes, matters)
    spoken = [u for u in utterances if u.ended is not None]
    cut = [u for u in utterances if u.cancelled is not None]
    print(f"{len(utterances)} utterances: {len(spoken)} whole, {len(cut)} cut off or dropped, "
          f"{len(utterances) - len(spoken) - len(cut)} still waiting at the end")
    waited = [u for u in spoken if u.begun is not None]
    if waited:
        longest = max(waited, key=lambda u: u.begun - u.queued)
        print(f"longest wait before speaking: {longest.begun - longest.queued:.1f}s, {longest.text!r}")
    if not any(matters(u.text) for u in spoken):
        problems.append("no utterance with money or an outcome was spoken whole")
    if rounds is not None:
        if not rounds:
            problems.append("no round was played")
        problems += check_rounds(rounds, utterances, language_of(translations))
        problems += check_key_stops_speech(rounds, utterances)
    for problem in problems:
        print("FAIL:", problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
