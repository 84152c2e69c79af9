#!/usr/bin/python3
"""Checks what a blind player heard in the rounds that play_rounds.py played.

Usage: check_speech.py <translation file> <rounds.json> <screen reader log or ->

Each round must say, through the focus, what the player needs: a named control after every
step, each step of the dealer's turn once (the revealed card, each card taken, elvarun), and the
outcome once, the money first, as the group that the focus enters on its way to the banner's
button. No name may be sent again unchanged. When a screen reader's log is given (Orca's debug
file), every dealer step and outcome must be in its speech output exactly as often as the game
showed it. Each H press in a player's turn must bring the focus to a move with its chance
("Draw card, 27.1% to win."), the move's button or its stand-in when the button has the focus
already, without moving the focus anywhere else, and the screen reader must say it once for each
press. Numbers are read as the game says them: digits in English, words in Hebrew.
"""

import collections
import json
import os
import re
import sys

from spoken_numbers import amount, amounts_in, number as spoken_number

with open(sys.argv[1], encoding="utf-8") as translations:
    TEXTS = json.load(translations)
with open(sys.argv[2], encoding="utf-8") as played:
    PLAYED = json.load(played)
LOG = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] != "-" else None

LANGUAGE = os.environ.get("GAME_LANGUAGE") or ("he" if "\u05d0" <= TEXTS["bank"][0] <= "\u05ea" else "en")


def pattern_of(key, *values):
    """A sentence of the translation file with its placeholders matching `values` (regexes)."""
    text = re.escape(TEXTS[key])
    for index, value in enumerate(values, 1):
        text = text.replace(f"%{index}", value)
    return text


# The card the dealer turns over is named as the dealer's; each card it takes is its bare value.
DEALER_CARD = re.compile("^(?:" + pattern_of("spoken_dealer_card", ".+") + r"|\d+\.|[\u05d0-\u05ea ]+\.)$")
MOVES = "|".join(re.escape(TEXTS[key]) for key in ("draw_card", "stop", "elvarun"))
ADVICE = re.compile("^" + pattern_of("spoken_advice", "(" + MOVES + ")", ".+?"))
NEW_CARD = re.compile(pattern_of("spoken_new_card", ".+?", ".+?"))

BET = 10  # play_rounds.py bets one chip of 10 a round


def sentence(key, value):
    return TEXTS[key].replace("%1", value)


def bet_said(value):
    return sentence("spoken_bet", amount(LANGUAGE, value))


MONEY = re.compile("^(" + re.escape(sentence("spoken_you_win_amount", amount(LANGUAGE, BET))) + "|"
                   + re.escape(sentence("spoken_you_lose_amount", amount(LANGUAGE, BET))) + ") "
                   + pattern_of("spoken_bank", ".+?") + " ")

STATUS = re.compile("^" + pattern_of("spoken_bank", ".+?") + " ")

failures = []


def fail(message):
    failures.append(message)


def check_round(record):
    number = record["round"]
    for step in record["steps"]:
        if not step["name"]:
            fail(f"round {number}: the focus went to an object without a name ({step['role']})")
    chip = record["steps"][0]
    if not re.match("^" + pattern_of("spoken_your_card", ".+"), chip["description"] or ""):
        fail(f"round {number}: the first chip does not say the player's card: {chip['description']!r}")

    # The money: the draw button says the confirmed bet, I the bank and the bet, and the outcome
    # the amount won or lost and the new bank.
    status = [note for note in record.get("notes", []) if STATUS.match(note)]
    if len(status) != 1 or bet_said(BET) not in status[0] \
            or sentence("spoken_round", spoken_number(LANGUAGE, number)) not in status[0]:
        fail(f"round {number}: I did not say the bank, the bet of {BET} and the round once "
             f"(notes: {record.get('notes')})")
    if record.get("sound_toggled"):
        # The round in which M was pressed twice: off, then on, each said once.
        said = [note for note in record.get("notes", []) if note in (TEXTS["sound_turned_off"], TEXTS["sound_turned_on"])]
        if said != [TEXTS["sound_turned_off"], TEXTS["sound_turned_on"]]:
            fail(f"round {number}: M pressed twice did not say the sound went off, then on (notes: {record.get('notes')})")
    turn = record["steps"][1]
    if turn["name"] == TEXTS["draw_card"] and not (turn["description"] or "").startswith(bet_said(BET)):
        fail(f"round {number}: the confirmed bet was not said with the cards: {turn['description']!r}")
    # The money first: the amount won or lost, then the new bank, read back as numbers.
    if not MONEY.search(record["outcome"]):
        fail(f"round {number}: the banner's button is not inside a group named by the outcome, the money "
             f"first: {record['outcome']!r} (groups: {record['steps'][-1]['groups']})")
    elif record.get("bank") is not None and amounts_in(LANGUAGE, record["outcome"])[1:2] != [record["bank"]]:
        fail(f"round {number}: the outcome says the bank is {amounts_in(LANGUAGE, record['outcome'])[1:2]}, "
             f"the table shows {record['bank']}")

    asked = record.get("best_move", [])
    if record["dealer"] and len(asked) != 2:
        fail(f"round {number}: H was not pressed twice in the player's turn")
    for press, told in enumerate(asked, 1):
        advice = ADVICE.match(told["told"]["description"] or "")
        if not advice or advice.group(1) != told["told"]["name"]:
            fail(f"round {number}: H press {press} told {told['told']['name']!r} with "
                 f"{told['told']['description']!r}, not that move with its chance")
        if told["told"]["kind"] != "focus":
            fail(f"round {number}: H press {press} left the focus where it was, and a screen reader "
                 f"says nothing then")
        if told["other_focus"]:
            fail(f"round {number}: H press {press} also moved the focus to "
                 f"{[(e['name'], e['role']) for e in told['other_focus']]}")
    if len(asked) == 2 and asked[0]["told"]["description"] != asked[1]["told"]["description"]:
        fail(f"round {number}: H told two things on one position: "
             f"{asked[0]['told']['description']!r}, {asked[1]['told']['description']!r}")

    # Confirmed from the clear button, the focus goes straight to Draw card (or the banner).
    after_bet = record.get("focus_after_bet", [])
    if record.get("from_clear_button") and after_bet[:1] not in ([TEXTS["draw_card"]], [TEXTS["next_round"]]):
        fail(f"round {number}: confirmed from the clear button, the focus went to {after_bet}")
    if record.get("backspace_focus"):
        fail(f"round {number}: Backspace on Draw card moved the focus to {record['backspace_focus']}")
    check_guide(record)
    check_odd_h_draw(record)

    steps = [event["name"] for event in record["dealer"]]
    if record.get("stopped") and not steps:
        fail(f"round {number}: the player stopped and no step of the dealer's turn was heard")
    if not steps:
        return
    cards = 0
    elvarun_said = False
    for said in steps:
        if said == TEXTS["spoken_dealer_elvarun"]:
            if elvarun_said:
                fail(f"round {number}: the dealer's elvarun was said twice")
            elvarun_said = True
            continue
        if not DEALER_CARD.match(said):
            fail(f"round {number}: the focus during the dealer's turn says {said!r}, not a step of the turn")
            continue
        cards += 1
    if cards < 2:
        fail(f"round {number}: the dealer's turn was not followed to its second card: {steps}")


def check_guide(record):
    guide = record.get("guide")
    if guide is None:
        return
    number = record["round"]
    first, second = guide["first"], guide["second"]
    if not first:
        fail(f"round {number}: F1 did not bring the focus to the guide's first rule")
    else:
        if TEXTS["rules_title"] not in first["groups"]:
            fail(f"round {number}: the first rule is not heard inside the guide (groups {first['groups']})")
        if TEXTS["rules_goal_body"] not in (first["description"] or ""):
            fail(f"round {number}: the first rule is not read whole: {first['description']!r}")
    if not second or TEXTS["rules_cards_body"] not in (second["description"] or ""):
        fail(f"round {number}: Tab did not reach and read the next rule")
    if not guide["back"]:
        fail(f"round {number}: back from the guide, the focus did not return to Draw card")
    if guide["notes_after"]:
        fail(f"round {number}: back from the guide, old notes were shown again: {guide['notes_after']}")


def check_odd_h_draw(record):
    """After a third H press, a drawn card is heard once: with the focus that comes back to Draw
    card, or in a note, not both."""
    seen = record.get("odd_h_draw")
    if seen is None:
        return
    if not record.get("third_h"):
        fail(f"round {record['round']}: a third H press told no move with its chance")
    hands = [e for e in seen if NEW_CARD.search((e["description"] or "") + (e["name"] or ""))
             and (e["kind"] == "notification" or (e["kind"] == "focus" and e["name"] == TEXTS["draw_card"]))]
    ended = any(e["kind"] == "focus" and e["name"] in (TEXTS["next_round"], TEXTS["play_again"]) for e in seen)
    if not ended and len(hands) != 1:
        fail(f"round {record['round']}: the card drawn after a third H was told {len(hands)} times: {seen}")


def spoken_lines(path):
    """The screen reader's speech output, each line as the player heard it, without the role
    names it adds after an object's name."""
    lines = []
    pattern = re.compile(r"SPEECH OUTPUT: ['\"](.*?)['\"](?:\{.*\})?\s*$")
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            found = pattern.search(line)
            if not found:
                continue
            text = found.group(1).strip()
            if text.startswith("notification "):
                text = text[len("notification "):]
            for role in (" panel.", " push button."):
                if text.endswith(role):
                    text = text[: -len(role)]
                    break
            lines.append(text[:-1] if text.endswith(".") else text)
    return lines


def check_heard(rounds, path):
    expected = collections.Counter()
    steps = collections.Counter()
    for record in rounds:
        for event in record["dealer"]:
            steps[event["name"]] += 1
        if record["outcome"]:
            expected[record["outcome"]] += 1
        for note in record.get("notes", []):
            expected[note] += 1
    lines = spoken_lines(path)
    heard = collections.Counter(lines)
    # The bank field is read whole as the game starts, not without its last digit.
    if "1000" not in heard:
        fail(f"the starting bank was not read as 1000: {[line for line in lines if line.startswith('100')]}")
    for text, count in expected.items():
        # spoken_lines drops the full stop at the end of what it read.
        text = text[:-1] if text.endswith(".") else text
        if heard[text] != count:
            fail(f"the screen reader said {text!r} {heard[text]} times, the game showed it {count} times")
    # A step of the dealer's turn is never said twice; one that a screen reader has fallen behind
    # on may be passed over for the next focus (Orca drops a focus that a newer one replaces before
    # it spoke it), which is why the outcome says the whole round. But some step of every dealer's
    # turn is heard.
    for text, count in steps.items():
        text = text.rstrip(".")
        if heard[text] > count:
            fail(f"the screen reader said {text!r} {heard[text]} times, the game showed it {count} times")
    for record in rounds:
        if record["dealer"] and not any(heard[event["name"].rstrip(".")] for event in record["dealer"]):
            fail(f"round {record['round']}: no step of the dealer's turn was heard")
    # Each H press: the move and its chance, said once as the focus arrives.
    pressed = collections.Counter()
    for record in rounds:
        told_events = [told["told"] for told in record.get("best_move", [])]
        if record.get("third_h"):
            told_events.append(record["third_h"])
        # Back from the guide, the focus returns to the button H sent it to, which says it again.
        back = (record.get("guide") or {}).get("back")
        if back:
            told_events.append(back)
        for told in told_events:
            advice = ADVICE.match(told["description"] or "")
            if advice:
                # spoken_lines drops the full stop at the end of what it read.
                pressed[advice.group(0).rstrip(".")] += 1
    for advice, count in pressed.items():
        said = sum(1 for line in lines if line.startswith(advice))
        if said != count:
            fail(f"the screen reader said {advice!r} {said} times, H was pressed for it {count} times")
    return heard


def main():
    for problem in PLAYED.get("problems", []):
        fail(problem)
    rounds = PLAYED.get("rounds", [])
    if not rounds:
        fail("no round was played")
    for record in rounds:
        check_round(record)
    for resend in PLAYED.get("name_resends", []):
        fail(f"the name {resend['name']!r} of a {resend['role']} was sent again unchanged")
    if LOG:
        check_heard(rounds, LOG)

    dealer_rounds = sum(1 for record in rounds if record["dealer"])
    print(f"{len(rounds)} rounds played, {dealer_rounds} with a dealer's turn")
    for record in rounds:
        said = [step["name"] for step in record["steps"][:2]]
        said += [told["told"]["description"] for told in record.get("best_move", [])]
        said += [e["name"] for e in record["dealer"]]
        print(f"  round {record['round']}: {' | '.join(said)} | {record['outcome']}")
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


main()
