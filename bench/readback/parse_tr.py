"""The time or the date a Turkish transcript of the clock's speech tells.

Reads both ways the clock says the time: the announcer's ("Saat, on dört,
yirmi.", the hour and the minute as two numbers of a 24-hour day) and the
everyday one ("Akşam saat yediyi on geçiyor.", "Saat üçe çeyrek var.",
"Saat iki buçuk.", "Saat yarım.", "Saat tam iki.", "Gece yarısı."), where
the hour is one of twelve and a word for the part of the day before "saat"
tells which half of the day it is; and the date ("Bugün otuz bir Aralık iki
bin yirmi altı, Perşembe.").

It takes what a speech recogniser writes: numbers in digits ("Saat 14.20",
"14:20", "2'yi 5 geçiyor"), any punctuation and case, Turkish letters with
or without their marks (ı and i, ş and s, ...), number words run together
("ondört"). Words that are no Turkish number stay unread: a voice whose
"sıfır" is heard as "söfür" does not read back.

    parse(text) -> Time | Date | None
"""

from __future__ import annotations

import datetime
import re
from dataclasses import dataclass
from typing import Optional, Union


@dataclass(frozen=True)
class Time:
    hour: int  # 0 to 23; with twelve_hour, 0 to 11 (twelve o'clock is 0)
    minute: int
    # Said on a 12-hour clock with no word for the part of the day that
    # tells which half it is: 14:20 and 02:20 read alike.
    twelve_hour: bool = False

    def __str__(self) -> str:
        return f"{self.hour:02d}:{self.minute:02d}" + (" (12 h)" if self.twelve_hour else "")


@dataclass(frozen=True)
class Date:
    year: Optional[int]
    month: int
    day: int
    weekday: Optional[int]  # 0 Monday to 6 Sunday, as said; None when not said

    def __str__(self) -> str:
        day = "" if self.weekday is None else " " + WEEKDAYS[self.weekday]
        year = "?" if self.year is None else str(self.year)
        return f"{year}-{self.month:02d}-{self.day:02d}{day}"


MONTHS = ["ocak", "subat", "mart", "nisan", "mayis", "haziran", "temmuz", "agustos", "eylul",
          "ekim", "kasim", "aralik"]
WEEKDAYS = ["pazartesi", "sali", "carsamba", "persembe", "cuma", "cumartesi", "pazar"]

UNITS = {"bir": 1, "iki": 2, "uc": 3, "dort": 4, "bes": 5, "alti": 6, "yedi": 7, "sekiz": 8,
         "dokuz": 9}
TENS = {"on": 10, "yirmi": 20, "otuz": 30, "kirk": 40, "elli": 50}
MULTIPLIERS = {"yuz": 100, "bin": 1000}
# The hour as the everyday style inflects it: "ikiyi beş geçiyor", "üçe çeyrek var".
ACCUSATIVE = {"biri": 1, "ikiyi": 2, "ucu": 3, "dordu": 4, "besi": 5, "altiyi": 6, "yediyi": 7,
              "sekizi": 8, "dokuzu": 9, "onu": 10}
DATIVE = {"bire": 1, "ikiye": 2, "uce": 3, "dorde": 4, "bese": 5, "altiya": 6, "yediye": 7,
          "sekize": 8, "dokuza": 9, "ona": 10}

PAST = {"geciyor", "geciyo", "gecti", "gecmis"}  # "geçe" folds into "gece": told by its place
TO = {"var", "kala", "kaldi"}
# The parts of the day, each with the minutes of the day it covers.
PARTS = {
    "gece": ((0, 5 * 60), (22 * 60, 24 * 60)),
    "sabah": ((5 * 60, 12 * 60),),
    "oglen": ((12 * 60, 13 * 60),),
    "ogle": ((12 * 60, 13 * 60),),
    "ogleden": ((13 * 60, 17 * 60),),  # "öğleden sonra"
    "aksam": ((17 * 60, 22 * 60),),
}

_FOLD = str.maketrans({"ı": "i", "ş": "s", "ğ": "g", "ü": "u", "ö": "o", "ç": "c", "â": "a",
                       "î": "i", "û": "u", "\u0307": None})
_APOSTROPHES = "'’‘`´"
_TOKEN = re.compile(r"\d+(?:[" + _APOSTROPHES + r"]?[a-z]+)?|[a-z]+|[.!?…;]+")
_END = "."  # of a sentence


def fold(text: str) -> str:
    """Lower case in Turkish, then without the letters' marks."""
    text = text.replace("I", "ı").replace("İ", "i")
    return text.lower().translate(_FOLD)


@dataclass
class _Atom:
    """One number word or numeral."""
    value: int
    rank: str  # "zero", "unit", "tens", "mult", "numeral"
    case: Optional[str] = None  # "acc", "dat"


@dataclass
class _Number:
    value: int
    case: Optional[str]


_PIECES = sorted(
    [(w, _Atom(v, "unit")) for w, v in UNITS.items()]
    + [(w, _Atom(v, "tens")) for w, v in TENS.items()]
    + [(w, _Atom(v, "mult")) for w, v in MULTIPLIERS.items()]
    + [("sifir", _Atom(0, "zero"))]
    + [(w, _Atom(v, "unit" if v < 10 else "tens", "acc")) for w, v in ACCUSATIVE.items()]
    + [(w, _Atom(v, "unit" if v < 10 else "tens", "dat")) for w, v in DATIVE.items()],
    key=lambda p: -len(p[0]))


def _split(word: str) -> Optional[list[_Atom]]:
    """The number words a token is made of ("ondort": on, dört); an inflected
    one only last. None for a token that is not all number words."""
    if not word:
        return []
    for piece, atom in _PIECES:
        if word.startswith(piece):
            rest = word[len(piece):]
            if atom.case and rest:
                continue
            tail = _split(rest)
            if tail is not None:
                return [_Atom(atom.value, atom.rank, atom.case)] + tail
    return None


def _suffix_case(suffix: str) -> Optional[str]:
    """The case of the ending after a numeral: "2'yi" accusative, "3'e" dative."""
    suffix = suffix.lstrip(_APOSTROPHES)
    if suffix.startswith("y"):
        suffix = suffix[1:]
    if suffix in ("i", "u"):
        return "acc"
    if suffix in ("e", "a"):
        return "dat"
    return None


def _items(text: str) -> list:
    """The transcript as words (str), number atoms and sentence ends."""
    items: list = []
    for token in _TOKEN.findall(fold(text)):
        if not token[0].isalnum():
            items.append(_END)
            continue
        if token[0].isdigit():
            digits = re.match(r"\d+", token).group()
            case = _suffix_case(token[len(digits):])
            value = int(digits)
            rank = "unit" if len(digits) == 1 and value > 0 else "numeral"
            items.append(_Atom(value, rank, case))
            continue
        # A case ending written apart from its number ("iki ye", "bir e")
        # belongs to it; "sat" is how the recogniser writes a short "saat".
        last = items[-1] if items else None
        if isinstance(last, _Atom) and last.case is None and last.rank != "numeral":
            case = _suffix_case(token) if len(token) <= 2 else None
            if case:
                last.case = case
                continue
        atoms = _split(token)
        items.extend(atoms if atoms else ["saat" if token == "sat" else token])
    return items


def _extends(group: list[_Atom], atom: _Atom) -> bool:
    """Whether the atom goes on with the number in `group` (Turkish numbers
    fall from thousands to units; a new number starts where they do not)."""
    last = group[-1]
    if last.case or atom.rank in ("numeral", "zero") or last.rank == "numeral":
        return False
    if last.rank == "zero":
        return len(group) == 1 and atom.rank == "unit"  # "sıfır beş": 05
    if atom.rank == "mult":
        return all(a.rank != "mult" or a.value < atom.value for a in group)
    if atom.rank == "tens":
        return last.rank == "mult"
    return last.rank in ("tens", "mult")  # a unit


def _value(group: list[_Atom]) -> int:
    total = current = 0
    for a in group:
        if a.rank == "mult" and a.value == 1000:
            total += (current or 1) * 1000
            current = 0
        elif a.rank == "mult":
            current = (current or 1) * a.value
        else:
            current += a.value
    return total + current


def _numbers(items: list) -> list:
    """Runs of number atoms made into numbers; the words stay as they are."""
    out: list = []
    group: list[_Atom] = []
    for item in items + [None]:
        if isinstance(item, _Atom) and (not group or _extends(group, item)):
            group.append(item)
            continue
        if group:
            out.append(_Number(_value(group), group[-1].case))
            group = []
        if isinstance(item, _Atom):
            group = [item]
        elif item is not None:
            out.append(item)
    return out


_CORE_WORDS = PAST | TO | {"tam", "bucuk", "ceyrek", "yarim", "gece"}


def _part_of_day(words: list) -> Optional[str]:
    return next((w for w in words if isinstance(w, str) and w in PARTS), None)


def _in_part(part: str, minute_of_day: int) -> bool:
    return any(lo <= minute_of_day < hi for lo, hi in PARTS[part])


def _twelve(h12: int, minute: int, part: Optional[str]) -> Optional[Time]:
    if not 1 <= h12 <= 12 or not 0 <= minute <= 59:
        return None
    hour = h12 % 12
    if part:
        fits = [h for h in (hour, hour + 12) if _in_part(part, h * 60 + minute)]
        if len(fits) == 1:
            return Time(fits[0], minute)
    return Time(hour, minute, twelve_hour=True)


def _read_core(core: list, part: Optional[str], said_saat: bool) -> Optional[Time]:
    numbers = [x for x in core if isinstance(x, _Number)]
    words = [x for x in core if isinstance(x, str)]
    if "yarim" in words and not numbers:
        return _twelve(12, 30, part)
    minute_words = [x for x in core if isinstance(x, _Number) or x == "ceyrek"]
    past = any(w in PAST for w in words) or ("gece" in words and len(minute_words) >= 2)
    to = any(w in TO for w in words)
    if numbers and "bucuk" in words:
        return _twelve(numbers[0].value, 30, part)
    # More than an hour and a minute, or words that contradict each other,
    # are no time.
    if len(minute_words) > 2 or (past and to):
        return None
    if len(minute_words) == 2 and isinstance(minute_words[0], _Number):
        hour = minute_words[0]
        minute = 15 if minute_words[1] == "ceyrek" else minute_words[1].value
        if (hour.case == "acc" and to) or (hour.case == "dat" and past):
            return None
        if past or hour.case == "acc":
            return _twelve(hour.value, minute, part) if 1 <= minute <= 59 else None
        if to or hour.case == "dat":
            if not 1 <= minute <= 59 or not 1 <= hour.value <= 12:
                return None
            return _twelve((hour.value - 2) % 12 + 1, 60 - minute, part)
        if "tam" in words or hour.case:
            return None
        # The announcer's hour and minute.
        if hour.value <= 23 and minute <= 59:
            return Time(hour.value, minute)
        return None
    # A number alone is an hour only where "saat" or "tam" says so.
    if len(numbers) == 1 and not (past or to or numbers[0].case) and (said_saat or "tam" in words):
        n = numbers[0].value
        if 13 <= n <= 23:
            return Time(n, 0)
        return _twelve(n, 0, part)
    return None


def _is_time_word(item) -> bool:
    return isinstance(item, _Atom) or (isinstance(item, str) and item in _CORE_WORDS)


def parse_time(text: str) -> Optional[Time]:
    items = _items(text)
    words = [x for x in items if isinstance(x, str) and x != _END]
    if any(a == "gece" and b == "yarisi" for a, b in zip(words, words[1:])):
        return Time(0, 0)
    # The time follows "saat" at once; a recogniser that lost the word
    # leaves it at the start, after the part of the day.
    start = next((i + 1 for i, x in enumerate(items) if x == "saat"), 0)
    part = _part_of_day(items[:start])
    i = start
    while not start and i < len(items) and isinstance(items[i], str) and (
            items[i] in PARTS or items[i] == _END):
        if items[i] in PARTS:
            part = items[i]
        i += 1
    # Once begun, it goes on into the next sentence only where that one holds
    # nothing but words of a time: a recogniser ends a sentence after each number of
    # a voice that pauses between them ("Saat. On. Kırk. Beş."), and the
    # clock's closing sentence ("Bilginize sunarım", heard as "Bir gün ...")
    # is no part of it.
    core = []
    while i < len(items):
        if items[i] == _END:
            end = next((j for j in range(i + 1, len(items)) if items[j] == _END), len(items))
            if core and not all(_is_time_word(x) for x in items[i + 1:end]):
                break
        elif _is_time_word(items[i]):
            core.append(items[i])
        else:
            break
        i += 1
    return _read_core(_numbers(core), part, start > 0)


def parse_date(text: str) -> Optional[Date]:
    items = _numbers(_items(text))
    weekday = next((WEEKDAYS.index(x) for x in items if x in WEEKDAYS), None)
    month_at = next((i for i, x in enumerate(items) if x in MONTHS), None)
    if month_at is not None:
        before = [x for x in items[:month_at] if isinstance(x, _Number)]
        after = [x for x in items[month_at + 1:] if x != _END][:1]
        if not before:
            return None
        day, month = before[-1].value, MONTHS.index(items[month_at]) + 1
        year = after[0].value if after and isinstance(after[0], _Number) else None
    else:
        # Written in digits: "31.12.2026".
        numbers = [x.value for x in items if isinstance(x, _Number)]
        if len(numbers) < 3 or numbers[2] < 1900:
            return None
        day, month, year = numbers[:3]
    try:
        datetime.date(year if year is not None else 2000, month, day)  # 29 February: any leap year
    except ValueError:
        return None
    return Date(year, month, day, weekday)


def parse(text: str) -> Union[Time, Date, None]:
    """The date when the transcript names a month or says "bugün", else the time."""
    words = set(x for x in _items(text) if isinstance(x, str))
    if words & set(MONTHS) or "bugun" in words:
        return parse_date(text)
    return parse_time(text) or parse_date(text)
