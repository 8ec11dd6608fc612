#!/usr/bin/env python3
"""The figures of bench/punctuality_wine.sh, from what its run left:

    punctuality_wine.py EXE RUN_DIR FIRST LAST

FIRST and LAST are the first and the last minute measured (s since 1970);
RUN_DIR holds sound/ (the clock's capture), floor/sound/ (the probe's),
floor.log and ticks.log (the probe's lines) and balloons.txt ("MINUTE
LINE", the shell's balloon as wine_driver tooltips printed it).
"""
import math
import os
import re
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "wine"))
import clip_times  # noqa: E402

MS = 1000000  # ns
IDLE = {"506", "507"}
TENS = {"1000": 0, "10": 1, "20": 2, "30": 3, "40": 4, "50": 5}
UNITS = {str(d): d for d in range(1, 10)}


def lines(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8", errors="replace") as f:
        return [line.rstrip("\r\n") for line in f if line.strip()]


def spoken(run):
    """HH:MM that a run's clips after the introduction say, or None when they
    are not two numbers of a tens clip and an optional units clip each."""
    numbers, at = [], 0
    for _ in range(2):
        if at >= len(run) or run[at] not in TENS:
            return None
        value = TENS[run[at]] * 10
        at += 1
        if at < len(run) and run[at] in UNITS:
            value += UNITS[run[at]]
            at += 1
        numbers.append(value)
    if run[at:at + 1] != ["501"]:
        return None
    return "%02d:%02d" % tuple(numbers)


def row(name, values):
    """median, 99th percentile (nearest rank), worst, in ms, and the samples."""
    if not values:
        return "%-46s %8s %8s %8s %8d" % (name, "-", "-", "-", 0)
    ordered = sorted(values)
    p99 = ordered[math.ceil(0.99 * len(ordered)) - 1]
    return "%-46s %8.1f %8.1f %8.1f %8d" % (
        name, statistics.median(ordered), p99, ordered[-1], len(ordered))


def main(argv):
    if len(argv) != 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    exe, run_dir, first, last = argv[1], argv[2], int(argv[3]), int(argv[4])
    minutes = list(range(first, last + 60, 60))
    heard = clip_times.clip_times(exe, os.path.join(run_dir, "sound"))

    # The introduction of each minute: the first clip 100 that began in it.
    intro, after_idle, said = {}, set(), {}
    for i, (ns, number, _) in enumerate(heard):
        minute = ns // (1000 * MS) // 60 * 60
        if number != "100" or minute in intro or minute not in minutes:
            continue
        intro[minute] = (ns - minute * 1000 * MS) / MS
        if i and heard[i - 1][1] in IDLE:
            after_idle.add(minute)
        run = []
        for _, clip, _ in heard[i + 1:]:
            if clip == "100":
                break
            run.append(clip)
            if clip == "501":
                break
        said[minute] = spoken(run)

    ticks = {}
    for line in lines(os.path.join(run_dir, "ticks.log")):
        fields = line.split()
        if len(fields) >= 3 and fields[0] == "tick" and fields[2] != "none":
            ticks[int(fields[1])] = (int(fields[2]) - int(fields[1]) * 1000 * MS) / MS

    # Each call of the probe with the one opening of the device that followed
    # it before the next call.
    calls = []
    for line in lines(os.path.join(run_dir, "floor.log")):
        what, _, ns = line.partition(" ")
        if what in ("warm-up", "call"):
            calls.append((what, int(ns)))
    floor_dir = os.path.join(run_dir, "floor", "sound")
    openings = sorted(int(n.split("-", 1)[0]) for n in os.listdir(floor_dir)
                      if re.match(r"^\d+-.*\.raw$", n)) if os.path.isdir(floor_dir) else []
    floor, unanswered = [], 0
    for k, (what, ns) in enumerate(calls):
        until = calls[k + 1][1] if k + 1 < len(calls) else math.inf
        opened = [o for o in openings if ns <= o < until]
        if not opened:
            unanswered += what == "call"
        elif what == "call":
            floor.append((opened[0] - ns) / MS)

    balloons = {}
    for line in lines(os.path.join(run_dir, "balloons.txt")):
        minute, _, text = line.partition(" ")
        shown = re.search(r"<<(\d\d:\d\d):\d\d>>", text)
        if shown:
            balloons[int(minute)] = shown.group(1)

    span = "%s to %s" % (time.strftime("%H:%M", time.localtime(first)),
                         time.strftime("%H:%M", time.localtime(last)))
    print("Torvi_Saat.exe under Wine, every-minute schedule, %d minutes, %s" % (len(minutes), span))
    print("%-46s %8s %8s %8s %8s" % ("ms after second 00", "median", "p99", "worst", "samples"))
    if ticks:
        print(row("tick at second 00 (its edit box, read back)", list(ticks.values())))
    else:
        print("tick at second 00: not observable from outside (the edit box was not read)")
    print(row("introduction clip onset", list(intro.values())))
    print(row("  ... in a run that followed an idle clip", [intro[m] for m in after_idle]))
    print(row("  ... in the other runs", [v for m, v in intro.items() if m not in after_idle]))
    print(row("floor: PlaySound call to the device opening", floor))
    if unanswered:
        print("  (%d calls of the floor opened no device)" % unanswered)
    print("runs that followed an idle clip: %d of %d" % (len(after_idle), len(intro)))
    print("announcements due and missed: %d due, %d missed" % (
        len(minutes), len([m for m in minutes if m not in intro])))
    compared = [m for m in intro if m in balloons and said[m]]
    other = [m for m in compared if said[m] != balloons[m]]
    print("spoken with another minute than its balloon: %d of %d compared "
          "(%d balloons read, %d runs spoken to their closing clip)" % (
              len(other), len(compared), len(balloons), len([m for m in intro if said[m]])))
    for m in other:
        print("  %s: balloon %s, spoken %s" % (
            time.strftime("%H:%M", time.localtime(m)), balloons[m], said[m]))
    if intro and floor:
        print("introduction clip median minus floor median: %.1f ms" % (
            statistics.median(intro.values()) - statistics.median(floor)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
