#!/usr/bin/python3
"""Numbers as the game says them to a screen reader: digits in English, words in Hebrew.

amount(language, n) and number(language, n) give what the game says; read_number(text) reads a
number back from Hebrew words ("תשע מאות ותשעים" -> 990), and amounts_in(language, text) finds
the amounts of money in a sentence, so a check can compare what was heard with the game's bank.
"""

import re

UNITS_M = ["", "אחד", "שניים", "שלושה", "ארבעה", "חמישה", "שישה", "שבעה", "שמונה", "תשעה"]
UNITS_F = ["", "אחת", "שתיים", "שלוש", "ארבע", "חמש", "שש", "שבע", "שמונה", "תשע"]
TEENS_M = ["עשרה", "אחד עשר", "שנים עשר", "שלושה עשר", "ארבעה עשר", "חמישה עשר", "שישה עשר",
           "שבעה עשר", "שמונה עשר", "תשעה עשר"]
TEENS_F = ["עשר", "אחת עשרה", "שתים עשרה", "שלוש עשרה", "ארבע עשרה", "חמש עשרה", "שש עשרה",
           "שבע עשרה", "שמונה עשרה", "תשע עשרה"]
TENS = ["", "", "עשרים", "שלושים", "ארבעים", "חמישים", "שישים", "שבעים", "שמונים", "תשעים"]
HUNDREDS = ["", "מאה", "מאתיים", "שלוש מאות", "ארבע מאות", "חמש מאות", "שש מאות", "שבע מאות",
            "שמונה מאות", "תשע מאות"]
THOUSANDS = {1: "אלף", 2: "אלפיים", 3: "שלושת אלפים", 4: "ארבעת אלפים", 5: "חמשת אלפים",
             6: "ששת אלפים", 7: "שבעת אלפים", 8: "שמונת אלפים", 9: "תשעת אלפים", 10: "עשרת אלפים"}
SCALES = [(10**18, "טריליון"), (10**15, "ביליארד"), (10**12, "ביליון"), (10**9, "מיליארד"), (10**6, "מיליון")]


def _small(number, feminine):
    parts = []
    if number >= 100:
        parts.append(HUNDREDS[number // 100])
    rest = number % 100
    if rest >= 20:
        parts.append(TENS[rest // 10])
        if rest % 10:
            parts.append((UNITS_F if feminine else UNITS_M)[rest % 10])
    elif rest >= 10:
        parts.append((TEENS_F if feminine else TEENS_M)[rest - 10])
    elif rest:
        parts.append((UNITS_F if feminine else UNITS_M)[rest])
    return parts


def _joined(parts):
    return " ".join(("ו" + part if i and i == len(parts) - 1 else part) for i, part in enumerate(parts))


def hebrew(number, feminine=True):
    if number == 0:
        return "אפס"
    if number < 0:
        return "מינוס " + hebrew(-number, feminine)
    parts = []
    for size, name in SCALES:
        count = number // size % 1000
        if count == 1:
            parts.append(name)
        elif count == 2:
            parts.append("שני " + name)
        elif count:
            parts.append(_joined(_small(count, False)) + " " + name)
    thousands = number // 1000 % 1000
    if thousands:
        parts.append(THOUSANDS.get(thousands) or _joined(_small(thousands, False)) + " אלף")
    parts += _small(number % 1000, feminine)
    return _joined(parts)


def amount(language, value):
    if language != "he":
        return f"${value}"
    if value == 1:
        return "דולר אחד"
    if value == 2:
        return "שני דולר"
    return hebrew(value, feminine=False) + " דולר"


def number(language, value):
    return str(value) if language != "he" else hebrew(value)


# Reading back: every word's value, with the "and" prefix taken off.
_WORDS = {"אפס": 0}
for _i in range(1, 10):
    _WORDS[UNITS_M[_i]] = _i
    _WORDS[UNITS_F[_i]] = _i
for _i in range(2, 10):
    _WORDS[TENS[_i]] = _i * 10
_TEEN_WORDS = {**{w: 10 + i for i, w in enumerate(TEENS_M)}, **{w: 10 + i for i, w in enumerate(TEENS_F)}}
_HUNDRED_WORDS = {w: 100 * i for i, w in enumerate(HUNDREDS) if w}
_CONSTRUCT = {"שני": 2, "שלושת": 3, "ארבעת": 4, "חמשת": 5, "ששת": 6, "שבעת": 7, "שמונת": 8, "תשעת": 9,
              "עשרת": 10}
_SCALE_WORDS = {name: size for size, name in SCALES}
_SCALE_WORDS.update({"אלף": 1000, "אלפים": 1000})


def _phrases(words):
    """The words joined into the units the speller uses: "שלוש מאות", "אחד עשר"."""
    out, i = [], 0
    while i < len(words):
        pair = " ".join(words[i:i + 2])
        bare = pair[1:] if pair.startswith("ו") and pair[1:] in (_TEEN_WORDS.keys() | _HUNDRED_WORDS.keys()) else pair
        if bare in _TEEN_WORDS or bare in _HUNDRED_WORDS:
            out.append(bare)
            i += 2
        else:
            out.append(words[i])
            i += 1
    return out


def read_number(text):
    """The number that Hebrew words say, or None when a word is not a number word."""
    words = text.split()
    negative = bool(words) and words[0] == "מינוס"
    words = words[1:] if negative else words
    total, group = 0, 0
    if not words:
        return None
    for phrase in _phrases(words):
        word = phrase
        for candidate in (phrase, phrase[1:] if phrase.startswith("ו") else None):
            if candidate and (candidate in _WORDS or candidate in _TEEN_WORDS or candidate in _HUNDRED_WORDS
                              or candidate in _CONSTRUCT or candidate in _SCALE_WORDS or candidate == "אלפיים"):
                word = candidate
                break
        else:
            return None
        if word == "אלפיים":
            total += 2000
        elif word in _SCALE_WORDS:
            total += (group or 1) * _SCALE_WORDS[word]
            group = 0
        elif word in _CONSTRUCT:
            group += _CONSTRUCT[word]
        else:
            group += _WORDS.get(word, 0) + _TEEN_WORDS.get(word, 0) + _HUNDRED_WORDS.get(word, 0)
    value = total + group
    return -value if negative else value


def amounts_in(language, text):
    """The amounts of money in a sentence, in the order they come."""
    if language != "he":
        return [int(found) for found in re.findall(r"\$(\d+)", text)]
    found = []
    for words in re.findall(r"((?:[\u05d0-\u05ea]+ )*?)דולר( אחד)?", text):
        said = words[0].strip()
        if words[1]:
            found.append(1)
            continue
        # The longest tail of the words before "דולר" that reads as a number.
        tokens = said.split()
        for start in range(len(tokens)):
            value = read_number(" ".join(tokens[start:]))
            if value is not None:
                found.append(value)
                break
    return found

