#!/usr/bin/python3
"""Reads what speech-dispatcher spoke from its own log (written at level 5).

At that level the server logs every message a client queues ("Queueing message |...|"), the
message number it gives back (reply 225), every command (CANCEL, STOP) and every event it sends
the client about a message: 700 an index mark reached, 701 begun, 702 spoken to its end,
703 cancelled, 704 paused. Orca turns all those events on, and puts a mark before each word, so
the marks a message reached say how far it was heard before it was cut off.

Usage as a program: speech_log.py --wait-until-quiet <seconds> <log>
waits until everything queued has been spoken or cancelled and nothing new came for a moment.
"""

import dataclasses
import datetime
import html
import re
import sys
import time

ENTRY = re.compile(r"^\[\w{3} (\w{3} +\d+ [\d:]+ \d{4}) : (\d+)\] speechd: ?(.*)$")
QUEUED = re.compile(r"^\s*Queueing message \|(.*)\| with priority \d+\s*$", re.S)
REPLY = re.compile(r"^\s*\d+:REPLY:\|(\d{3})-(.*)", re.S)
COMMAND = re.compile(r"^\s*\d+:DATA:\|(CANCEL|STOP)\b", re.I)
MARK = re.compile(r'<mark name="([^"]*)"/>')
EVENTS = {"701": "begun", "702": "ended", "703": "cancelled", "704": "paused"}


@dataclasses.dataclass
class Utterance:
    number: int = 0
    pieces: list = dataclasses.field(default_factory=list)  # (mark or None, text after it)
    queued: float = 0.0
    begun: float | None = None
    ended: float | None = None
    cancelled: float | None = None
    marks: list = dataclasses.field(default_factory=list)   # the marks reached, in order
    mark_times: list = dataclasses.field(default_factory=list)  # when each of them was reached

    @property
    def text(self):
        return "".join(text for _, text in self.pieces).strip()

    def said_by(self, words):
        """When the first `words` words had been said: the time the mark after them was reached,
        or the end; None when it never got that far."""
        count = 0
        for index, (mark, text) in enumerate(self.pieces):
            if mark is not None and count >= words:
                if mark in self.marks:
                    return self.mark_times[self.marks.index(mark)]
                return self.ended
            count += len(text.split())
        return self.ended

    @property
    def heard(self):
        """The words before the first mark that was never reached (all of them when it ended)."""
        if self.ended is not None:
            return self.text
        if self.begun is None:
            return ""
        heard = []
        for mark, text in self.pieces:
            if mark is not None and mark not in self.marks:
                break
            heard.append(text)
        # The word at the last mark reached was being said: it counts as begun, not heard.
        if heard and self.marks and self.pieces[len(heard) - 1][0] == self.marks[-1]:
            heard.pop()
        return "".join(heard).strip()


@dataclasses.dataclass
class Interruption:
    """A CANCEL or STOP the client sent."""
    time: float
    command: str


def pieces_of(message):
    """Splits an SSML message at its marks into (mark, text) pairs, the first mark None."""
    body = re.sub(r"</?speak>", "", message)
    parts = MARK.split(body)
    pieces = [(None, html.unescape(re.sub(r"<[^>]*>", "", parts[0])))]
    for mark, text in zip(parts[1::2], parts[2::2]):
        pieces.append((mark, html.unescape(re.sub(r"<[^>]*>", "", text))))
    return pieces


def entries(path):
    """(time in seconds since the epoch, text) for each entry, continuation lines joined."""
    current = None
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            line = line.rstrip("\r\n")
            found = ENTRY.match(line)
            if found:
                if current:
                    yield current
                stamp = datetime.datetime.strptime(found.group(1), "%b %d %H:%M:%S %Y").timestamp()
                current = (stamp + int(found.group(2)) / 1e6, found.group(3))
            elif current:
                current = (current[0], current[1] + "\n" + line)
    if current:
        yield current


def read(path):
    """The utterances in the order they were queued, and the interruptions the client sent.

    The server numbers messages in the order it queues them, but may log a message's first
    events before the reply that tells its number, so numbers and events are joined at the end."""
    queued, numbers, events, interruptions = [], [], [], []
    for when, text in entries(path):
        message = QUEUED.match(text)
        if message:
            queued.append(Utterance(pieces=pieces_of(message.group(1)), queued=when))
            continue
        command = COMMAND.match(text)
        if command:
            interruptions.append(Interruption(when, command.group(1).upper()))
            continue
        reply = REPLY.match(text)
        if not reply:
            continue
        code, rest = reply.groups()
        lines = [line.rstrip("\r") for line in rest.split("\n")]
        if not lines[0].isdigit():
            continue
        if code == "225":
            numbers.append(int(lines[0]))
        elif code == "700" and len(lines) > 2:
            # 700-<message>, 700-<client>, 700-<mark>, 700 INDEX MARK; the server's own marks
            # (__spd_...) are not in the client's text.
            mark = lines[2].removeprefix("700-")
            if not mark.startswith("__spd_"):
                events.append((int(lines[0]), "mark", when, mark))
        elif code in EVENTS:
            events.append((int(lines[0]), EVENTS[code], when, None))

    by_number = {}
    for utterance, number in zip(queued, numbers):
        utterance.number = number
        by_number[number] = utterance
    for number, kind, when, mark in events:
        utterance = by_number.get(number)
        if utterance is None:
            continue
        if kind == "mark":
            utterance.marks.append(mark)
            utterance.mark_times.append(when)
        elif kind != "paused" and getattr(utterance, kind) is None:
            setattr(utterance, kind, when)
    return list(by_number.values()), interruptions


def quiet(path, calm):
    """True when every utterance has ended or been cancelled, the last at least `calm` seconds ago."""
    utterances, _ = read(path)
    if any(u.ended is None and u.cancelled is None for u in utterances):
        return False
    last = max((u.ended or u.cancelled for u in utterances), default=0.0)
    return time.time() - last >= calm


def wait_until_quiet(path, timeout, calm=1.5):
    end = time.time() + timeout
    while time.time() < end:
        if quiet(path, calm):
            return True
        time.sleep(0.5)
    return False


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] != "--wait-until-quiet":
        sys.exit(__doc__)
    sys.exit(0 if wait_until_quiet(sys.argv[3], float(sys.argv[2])) else 1)
