#!/usr/bin/python3
"""Plays one whole game from the keyboard, as a blind player would, for a transcript of what the
screen reader says: a starting bank of 30 typed in the setup screen, five rounds of $1, a visit to
the settings (every Tab stop), the rules guide (F1 and Tab through every rule) and the statistics
(every Tab stop), then rounds of the whole bank until the game is over, and Play again.

Run by heard_rounds.sh --whole-game. Usage: whole_game.py <translation file> <unused> <out.json>
"""

import time

import play_rounds as bus
from play_rounds import key, mark, text, wait_for_focus, focus_is

SMALL_ROUNDS = 5


def tab_through(stops):
    for _ in range(stops):
        key("Tab")


def play_round(chip_keys, problems, number):
    at = mark()
    for chip in chip_keys:
        key(chip)
    key("d")
    turn = wait_for_focus(lambda e: e["name"] in (text("draw_card"), text("next_round"), text("play_again")), 10, at)
    if not turn:
        problems.append(f"round {number}: after the bet the focus went nowhere")
        return None
    if turn["name"] == text("draw_card"):
        at = mark()
        key("s")
        turn = wait_for_focus(lambda e: e["name"] in (text("next_round"), text("play_again")), 30, at)
        if not turn:
            problems.append(f"round {number}: the dealer's turn never ended")
            return None
    time.sleep(1.0)
    return turn["name"]


def play_game():
    problems = []
    if not bus.wait_for_game(30):
        return [], ["the game never showed up on the accessibility bus"]
    bus.subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", bus.APP_NAME, "windowactivate",
                        "--sync"], check=False, timeout=20)
    key("ctrl+a")
    for digit in "30":
        key(digit)
    at = mark()
    for _ in range(4):
        key("Tab")
        if wait_for_focus(focus_is(text("start_game")), 3, at):
            break
    at = mark()
    key("Return")
    if not wait_for_focus(focus_is(bus.FIRST_CHIP), 10, at):
        return [], ["the game did not start"]
    rounds = 0
    ended = None
    while ended != text("play_again") and rounds < 40:
        rounds += 1
        # Five small rounds, then the whole bank: 25, 5 and 1 as often as the bank allows.
        chips = ["1"] if rounds <= SMALL_ROUNDS else ["4"] * 2 + ["2"] * 4 + ["1"] * 4
        ended = play_round(chips, problems, rounds)
        if ended is None:
            break
        if rounds == SMALL_ROUNDS:
            visit_settings()
        if ended == text("next_round"):
            at = mark()
            key("n")
            wait_for_focus(focus_is(bus.FIRST_CHIP), 10, at)
    if ended == text("play_again"):
        at = mark()
        key("p")
        wait_for_focus(focus_is(text("start_game")), 10, at) or wait_for_focus(lambda e: True, 5, at)
        time.sleep(1.5)
    else:
        problems.append("the game did not reach its end")
    return [{"rounds": rounds}], problems


def visit_settings():
    """From the banner: the settings and their Tab stops, the guide from F1, the statistics."""
    key("ctrl+comma")
    time.sleep(1.0)
    tab_through(12)
    key("F1")
    tab_through(9)
    key("Escape")
    time.sleep(1.0)
    key("ctrl+comma")
    at = mark()
    for _ in range(30):
        key("Tab")
        if wait_for_focus(focus_is(text("open_statistics")), 0.5, at):
            break
    key("Return")
    time.sleep(1.0)
    tab_through(10)
    key("Escape")
    time.sleep(0.5)
    key("Escape")
    time.sleep(1.0)


if __name__ == "__main__":
    bus.main(play_game)
