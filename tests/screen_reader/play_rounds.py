#!/usr/bin/python3
"""Plays rounds of the running game from the keyboard, as a blind player would, while it listens
on the accessibility bus. It writes what it heard as JSON for check_speech.py.

Run by heard_rounds.sh inside a session that has a display, a window manager, the accessibility
bus and a screen reader. Usage: play_rounds.py <translation file> <rounds> <out.json>

What a screen reader speaks from a Qt 6.4 program is the object that gets the focus (with the
groups the focus enters), a new description of the focused object, and a notification that
appears. So the player learns what happens through the focus: this script records every focus
change with the name of the focused object and of its named ancestors, every description change
of the focused object, every notification that appears, and every name change (to find names
that were sent again unchanged). In each player's turn it presses H twice, to hear the best move
with its chance both times: the second press finds the focus on the move already.

Some rounds take a path of their own: in the first the bet is confirmed with the focus on the
clear button, then Backspace is pressed on Draw card; in the second, H is pressed a third time
(the focus is then on the button's stand-in) and a card is drawn; in the last, F1 opens the rules
guide in the middle of the player's turn, Tab goes on to the next rule, and Escape comes back.
In the first round M is pressed twice after I: the sound goes off and on, and each press says so.
Not with real speech (SPEECH=real): Tab and Escape are keys the screen reader sees, and each one
empties its queue of what is still to be said, which that run is there to hear to the end. With
real speech the player waits for the speech to end before each key (and half a second more), as
a patient blind player would, since every key the game takes now stops the speech; and once, in
the first round, it presses R twice in a row, the second while the first is being said, to hear
that a key stops old speech.
"""

import json
import os
import subprocess
import sys
import threading
import time

import pyatspi

from gi.repository import GLib

import speech_log

from spoken_numbers import number as spoken_number

APP_NAME = "dovrinel"
# The texts the script looks for, as the game's translation file for the language gives them.
with open(sys.argv[1], encoding="utf-8") as translations:
    TEXTS = json.load(translations)
ROUNDS, OUT = int(sys.argv[2]), sys.argv[3]
LANGUAGE = os.environ.get("GAME_LANGUAGE", "en")
# The first chip as a screen reader hears it: "+1", "פלוס אחד".
FIRST_CHIP = TEXTS["spoken_chip"].replace("%1", spoken_number(LANGUAGE, 1) if LANGUAGE != "he" else "אחד")
LISTEN = 0.8  # seconds between hearing a step and pressing the next key
HARDER_PATHS = os.environ.get("SPEECH", "off") != "real"
REAL_SPEECH = not HARDER_PATHS
SPEECH_LOG = os.path.join(os.environ.get("WORK", "."), "speech", "speech-dispatcher.log")
AFTER_SPEECH = 0.5  # seconds between the end of the speech and the next key, with real speech
# BENCH=1 plays standard rounds only (one chip, confirm, draw once, stop), timing each key, for
# bench/round_by_ear.sh. A sighted player presses each key 0.5 s after the screen changed.
BENCH = os.environ.get("BENCH") == "1"
if BENCH:
    LISTEN = 0.5

lock = threading.Lock()
events = []          # what was heard, in order
name_resends = []    # name changes that changed nothing
known_names = {}     # object path -> (last name seen, when, first seen)
RESEND_GAP = 0.15    # seconds; the events of one change come together
# A screen that has just been built is announced to the bus as it first shows, which Qt 6.4 does
# by sending its names again: a second name within this time of the first is not a refresh.
SETTLING = 1.0
game_seen = []       # set once the game's window is on the bus
last_focus = {}      # the path of the object that holds the focus


def path_of(obj):
    try:
        return obj.path
    except Exception:
        return str(hash(obj))


def in_game(obj):
    try:
        app = obj.getApplication()
        return app is not None and app.name.lower() == APP_NAME
    except Exception:
        return False


def named_ancestors(obj):
    names = []
    try:
        parent = obj.parent
        while parent is not None and parent.getRole() not in (pyatspi.ROLE_FRAME, pyatspi.ROLE_APPLICATION):
            role = parent.getRoleName()
            if parent.name and role in ("panel", "list", "alert", "notification"):
                names.append(parent.name)
            parent = parent.parent
    except Exception:
        pass
    return names


def on_event(event):
    source = event.source
    if not in_game(source):
        return
    try:
        name, role, description = source.name, source.getRoleName(), source.description
    except Exception:
        return
    with lock:
        if event.type.startswith("object:state-changed:focused"):
            # Qt may report one focus change twice; a screen reader speaks it once.
            if event.detail1 and path_of(source) != last_focus.get("path"):
                last_focus["path"] = path_of(source)
                events.append({"kind": "focus", "name": name, "role": role, "description": description,
                               "groups": named_ancestors(source), "time": time.time()})
            elif not event.detail1 and path_of(source) == last_focus.get("path"):
                last_focus.clear()
        elif event.type.startswith("object:state-changed:showing"):
            if event.detail1 and role == "notification":
                events.append({"kind": "notification", "name": name, "time": time.time()})
        elif event.type.startswith("object:property-change:accessible-description"):
            # A screen reader says a new description of the control that has the focus.
            if path_of(source) == last_focus.get("path"):
                events.append({"kind": "description", "name": name, "role": role, "description": description,
                               "time": time.time()})
        elif event.type.startswith("object:property-change:accessible-name"):
            # The event carries no text, so the name is read as it is now. Qt sends two events
            # for one change when a control's text and its accessible name change together;
            # the same name sent again later, by a refresh that changed nothing, is the fault.
            key, now = path_of(source), time.time()
            last = known_names.get(key)
            if last and last[0] == name and now - last[1] > RESEND_GAP and now - last[2] > SETTLING:
                name_resends.append({"name": name, "role": role})
            known_names[key] = (name, now, last[2] if last else now)


def key(keys, listen=True):
    # A player listens to what the last step said before pressing the next key.
    if listen and REAL_SPEECH:
        time.sleep(0.3)  # what the last key set off reaches the speech server
        speech_log.wait_until_quiet(SPEECH_LOG, 90, calm=AFTER_SPEECH)
    elif listen:
        time.sleep(LISTEN)
    pressed = time.time()
    subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=True)
    return pressed


def stop_speech_with_a_key(record):
    """R, then R again as soon as the speech server begins to say the first: the key must stop it."""
    key("r")
    said = TEXTS["spoken_no_outcome_yet"].rstrip(".")
    end = time.time() + 20
    while time.time() < end:
        utterances, _ = speech_log.read(SPEECH_LOG)
        if any(said in u.text and u.begun is not None for u in utterances):
            break
        time.sleep(0.05)
    time.sleep(0.3)
    key("r", listen=False)
    record["key_stops_speech"] = said


def focused():
    """The last focus event heard, or None."""
    with lock:
        for event in reversed(events):
            if event["kind"] == "focus":
                return event
    return None


def wait_for_focus(predicate, timeout, since):
    """Waits until a focus event after index `since` satisfies `predicate`; returns it or None."""
    end = time.time() + timeout
    while time.time() < end:
        with lock:
            for event in events[since:]:
                if event["kind"] == "focus" and predicate(event):
                    return event
        time.sleep(0.05)
    return None


def wait_for_game(timeout):
    end = time.time() + timeout
    while time.time() < end:
        with lock:
            if game_seen:
                return True
        time.sleep(0.1)
    return False


STARTING_BANK = 1000  # the setup screen's own, which the player starts with
BET = 10  # one chip of 10 a round


def bank_after(record, before):
    """The bank after a round: the one the table shows, else the bank before it with the bet won
    or lost, as the outcome's first words say."""
    shown = shown_bank()
    if shown is not None:
        return shown
    won = record["outcome"].startswith(TEXTS["spoken_you_win_amount"].split("%1")[0])
    return before + BET if won else before - BET


def shown_bank():
    """The bank the table shows, read from the top bar's label as drawn (its text, not what a
    screen reader is told), or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is None or app.name.lower() != APP_NAME:
                continue
            found = pyatspi.findDescendant(
                app, lambda o: o.getRoleName() == "label" and (o.name or "").startswith(TEXTS["bank"] + " "))
            if found is None:
                return None
            shown = found.queryText().getText(0, -1)
            digits = "".join(c for c in shown if c.isdigit())
            return int(digits) if digits else None
        except Exception:
            return None
    return None


def mark():
    with lock:
        return len(events)


def focus_is(text):
    return lambda event: event["name"] == text


def text(key_name):
    return TEXTS[key_name]


def ask_best_move(number):
    """Presses H twice on the same position of the player's turn. Returns, for each press, what
    it told: the focus it brought to a move with its chance (or, wrongly, only a new description
    of the move that had the focus already); and a problem or None."""
    moves = (text("draw_card"), text("stop"), text("elvarun"))
    asked = []
    for press in (1, 2):
        at = mark()
        key("h")
        end = time.time() + 5
        told = None
        while told is None and time.time() < end:
            time.sleep(0.05)
            with lock:
                telling = [e for e in events[at:] if e["kind"] in ("focus", "description")
                           and e["name"] in moves and text("odds_to_win") in (e["description"] or "")]
            # A focus that arrives is what is said; a mere new description only when nothing arrives.
            told = next((e for e in telling if e["kind"] == "focus"), None)
            if told is None and telling and time.time() > end - 4:
                told = telling[0]
        if not told:
            return asked, f"round {number}: H press {press} told no move with its chance"
        time.sleep(0.2)  # anything else it set off has arrived
        with lock:
            others = [e for e in events[at:] if e["kind"] == "focus" and e is not told]
        asked.append({"told": told, "other_focus": others})
    return asked, None


def events_since(at, kind=None):
    with lock:
        return [e for e in events[at:] if kind is None or e["kind"] == kind]


def bet_from_clear_button(number):
    """Tabs from the first chip to the clear button and confirms the bet from there. Returns a
    problem or None."""
    for _ in range(8):
        at = mark()
        key("Tab")
        if wait_for_focus(focus_is(text("clear_bet")), 2, at):
            return None
    return f"round {number}: Tab never reached the clear button"


def read_guide(record):
    """F1 in the middle of the player's turn, Tab to the next rule, Escape back to the table."""
    at = mark()
    key("F1")
    first = wait_for_focus(focus_is(text("rules_goal_title")), 10, at)
    at = mark()
    key("Tab")
    second = wait_for_focus(focus_is(text("rules_cards_title")), 5, at)
    at = mark()
    key("Escape")
    back = wait_for_focus(lambda e: e["name"] == text("draw_card"), 10, at)
    time.sleep(2.5)  # longer than a note is shown: one re-shown now would be heard
    record["guide"] = {"first": first, "second": second, "back": back,
                       "notes_after": [e["name"] for e in events_since(at, "notification")]}


def draw_after_odd_h(record):
    """H once more (the focus goes to the button's stand-in), then D: returns where the focus
    went, or None."""
    at = mark()
    key("h")
    record["third_h"] = wait_for_focus(lambda e: text("odds_to_win") in (e["description"] or ""), 3, at)
    # A screen reader that is behind skips a focus that a newer one replaces: the player hears
    # the advice out before drawing.
    time.sleep(1.5)
    at = mark()
    key("d")
    time.sleep(1.5)
    seen = events_since(at)
    record["odd_h_draw"] = [{k: e.get(k) for k in ("kind", "name", "description")} for e in seen]
    return wait_for_focus(lambda e: e["name"] in (text("next_round"), text("play_again")), 0.1, at)


def play_standard_round(record, at):
    """One chip, confirm, one card drawn, stop; each key's time kept. Returns a problem or None."""
    number = record["round"]
    if not wait_for_focus(focus_is(FIRST_CHIP), 10, at):
        return f"round {number}: the focus did not come to the first chip"
    record["chip_key"] = key("3")
    at = mark()
    record["confirm_key"] = key("d")
    turn = wait_for_focus(lambda e: e["name"] in (text("draw_card"), text("next_round")), 10, at)
    if not turn:
        return f"round {number}: after the bet the focus went nowhere"
    end = turn if turn["name"] == text("next_round") else None
    if end is None:
        at = mark()
        record["draw_key"] = key("d")
        end = wait_for_focus(lambda e: e["name"] in (text("next_round"), text("play_again")), 1.5, at)
        if end is None:
            time.sleep(0.2)  # the drawn card shown
            at = mark()
            record["stop_key"] = key("s")
            end = wait_for_focus(lambda e: e["name"] in (text("next_round"), text("play_again")), 30, at)
    if not end:
        return f"round {number}: the round never came to its banner"
    record["banner_shown"] = end["time"]
    record["outcome"] = end["groups"][0] if end["groups"] else ""
    return None


def play_bench():
    rounds, problems = [], []
    if not wait_for_game(30):
        return rounds, ["the game never showed up on the accessibility bus"]
    subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", APP_NAME, "windowactivate", "--sync"],
                   check=False, timeout=20)
    start = mark()
    for _ in range(4):
        key("Tab")
        if wait_for_focus(focus_is(text("start_game")), 3, start):
            break
    at = mark()
    key("Return")
    for number in range(1, ROUNDS + 1):
        record = {"round": number, "steps": [], "dealer": []}
        problem = play_standard_round(record, at)
        if problem:
            problems.append(problem)
            break
        record["bank"] = bank_after(record, rounds[-1]["bank"] if rounds else STARTING_BANK)
        rounds.append(record)
        at = mark()
        if number < ROUNDS:
            key("n")
    if REAL_SPEECH:
        speech_log.wait_until_quiet(SPEECH_LOG, 90, calm=AFTER_SPEECH)
    return rounds, problems


def play():
    if BENCH:
        return play_bench()
    rounds = []
    problems = []
    # The game starts with the focus in the bank field; Tab reaches the start button.
    if not wait_for_game(30):
        problems.append("the game never showed up on the accessibility bus")
        return rounds, problems
    # The window manager may not have given the new window the keyboard yet.
    subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", APP_NAME, "windowactivate", "--sync"],
                   check=False, timeout=20)
    # Word and line keys in the bank field: the screen reader asks the field for words and lines
    # at the caret, which must leave the game answering (Tab must still reach the start button).
    # Not with real speech: its first utterance may still be starting, and stopping it then was seen
    # to leave the speech server silent for the rest of the run.
    for keys in ("End", "ctrl+Left", "ctrl+Right", "Home", "End") if HARDER_PATHS else ():
        key(keys)
    start = mark()
    for _ in range(4):
        key("Tab")
        if wait_for_focus(focus_is(text("start_game")), 3, start):
            break
    else:
        problems.append("Tab never reached the start button")
        return rounds, problems
    at = mark()
    key("Return")
    for number in range(1, ROUNDS + 1):
        record = {"round": number, "steps": []}
        chip = wait_for_focus(focus_is(FIRST_CHIP), 10, at)
        if not chip:
            problems.append(f"round {number}: the focus did not come to the first chip once the round was dealt")
            break
        record["steps"].append(chip)
        if number == 1 and REAL_SPEECH:
            stop_speech_with_a_key(record)
        at = mark()
        key("3")  # a chip of 10
        key("i")  # where the game stands
        if number == 1 and HARDER_PATHS:
            record["sound_toggled"] = True
            key("m")  # the sound off, and said so
            key("m")  # and on again
        if number == 1 and HARDER_PATHS:
            record["from_clear_button"] = True
            problem = bet_from_clear_button(number)
            if problem:
                problems.append(problem)
                break
        confirmed = mark()
        key("d")  # confirm the bet: the second card
        turn = wait_for_focus(lambda e: e["name"] in (text("draw_card"), text("next_round")), 10, confirmed)
        if not turn:
            problems.append(f"round {number}: after the bet the focus went nowhere")
            break
        record["steps"].append(turn)
        record["focus_after_bet"] = [e["name"] for e in events_since(confirmed, "focus")]
        with lock:
            record["notes"] = [e["name"] for e in events[at:] if e["kind"] == "notification"]
        if turn["name"] == text("draw_card"):
            if number == 1 and HARDER_PATHS:
                at = mark()
                key("BackSpace")  # nothing to clear: the focus stays on Draw card
                time.sleep(0.5)
                record["backspace_focus"] = [e["name"] for e in events_since(at, "focus")]
            record["best_move"], problem = ask_best_move(number)
            if problem:
                problems.append(problem)
                break
            if number == ROUNDS and HARDER_PATHS:
                read_guide(record)
            end = draw_after_odd_h(record) if number == 2 and HARDER_PATHS else None
            at = mark()
            if end is None:
                record["stopped"] = True
                key("s")  # stop: the dealer plays
                end = wait_for_focus(lambda e: e["name"] in (text("next_round"), text("play_again")), 30, at)
            if not end:
                problems.append(f"round {number}: the dealer's turn never handed the focus to the banner")
                break
            with lock:
                record["dealer"] = [e for e in events[at:] if e["kind"] == "focus" and e is not end]
            record["steps"].append(end)
            record["outcome"] = end["groups"][0] if end["groups"] else ""
        else:
            record["dealer"] = []
            record["outcome"] = turn["groups"][0] if turn["groups"] else ""
        record["bank"] = bank_after(record, rounds[-1]["bank"] if rounds else STARTING_BANK)
        rounds.append(record)
        if number < ROUNDS:
            at = mark()
            key("n")
    return rounds, problems


def look_for_game():
    """Polled from the main loop until the game's window is on the bus."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.name.lower() == APP_NAME and app.childCount > 0:
                with lock:
                    game_seen.append(True)
                return False
        except Exception:
            pass
    return True


def main(player=play):
    """Listens on the bus while `player` plays, then writes what was heard."""
    registry = pyatspi.Registry
    GLib.timeout_add(200, look_for_game)
    registry.registerEventListener(on_event, "object:state-changed:focused", "object:state-changed:showing",
                                   "object:property-change:accessible-name",
                                   "object:property-change:accessible-description")
    result = {}

    def driver():
        try:
            rounds, problems = player()
            time.sleep(1.0)
            with lock:
                result.update({"rounds": rounds, "problems": problems, "events": list(events),
                               "name_resends": list(name_resends)})
        finally:
            GLib.idle_add(registry.stop)

    threading.Thread(target=driver, daemon=True).start()
    registry.start()
    with open(OUT, "w", encoding="utf-8") as out:
        json.dump(result, out, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main()
