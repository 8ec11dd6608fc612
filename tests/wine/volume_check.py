#!/usr/bin/env python3
"""Tells which voice clips of an exe were played at a level, in order, from
what the sound system wrote (the capture files of drive.sh): a clip counts as
heard at LEVEL percent when every one of its samples was heard within
rounding of the exe's own sample times LEVEL / 100.

    volume_check.py EXE CAPTURE_DIR LEVEL   one line per clip heard: its number,
                                            or "? FILE OFFSET" for sound no clip
                                            at that level explains
"""
import array
import os
import sys

from sound_check import NAME, clips


def samples(pcm):
    values = array.array("h")
    values.frombytes(pcm[: len(pcm) // 2 * 2])
    if sys.byteorder != "little":
        values.byteswap()
    return values


def fits(heard, at, clip, factor):
    """Whether the clip, scaled, lies at `at` in what was heard."""
    if at < 0 or at + len(clip) > len(heard):
        return False
    for k in (0, len(clip) // 3, len(clip) // 2, len(clip) - 1):  # a quick look first
        if abs(heard[at + k] - clip[k] * factor) > 0.5 + 1e-9:
            return False
    return all(abs(h - c * factor) <= 0.5 + 1e-9 for h, c in zip(heard[at:at + len(clip)], clip))


def heard_at(capture, fmt, catalogue, factor):
    """[clip numbers] found one after another, and any leftover sample index."""
    frame = fmt[1]
    heard = samples(capture)
    found, pos = [], 0
    while True:
        while pos < len(heard) and heard[pos] == 0:
            pos += 1
        if pos >= len(heard):
            return found, None
        match = None
        for number, clip in catalogue:
            # Leading samples too quiet to survive the scaling are heard as silence.
            quiet = 0
            while quiet < len(clip) and abs(clip[quiet] * factor) < 1:
                quiet += 1
            for lead in range(quiet + 1):
                start = pos - lead
                if start % frame == 0 and fits(heard, start, clip, factor):
                    match = (number, start + len(clip))
                    break
            if match:
                break
        if not match:
            return found, pos
        found.append(match[0])
        pos = match[1]


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    factor = int(argv[3]) / 100
    catalogue = clips(argv[1])
    for name in sorted(os.listdir(argv[2])):
        match = NAME.match(name)
        if not match:
            continue
        fmt = tuple(int(g) for g in match.groups())
        candidates = [(n, samples(pcm)) for n, (f, pcm) in catalogue.items() if f == fmt and pcm]
        with open(os.path.join(argv[2], name), "rb") as f:
            capture = f.read()
        found, leftover = heard_at(capture, fmt, candidates, factor)
        for number in found:
            print(number)
        if leftover is not None:
            print("?", name, leftover * 2)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
