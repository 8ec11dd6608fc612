#!/usr/bin/env python3
"""When each clip began to play, as far as the sound system tells: the
clips of sound_check.py, each with the moment (ns since 1970) at which the
opening of the device that holds it began, from the capture file's name.

    clip_times.py EXE CAPTURE_DIR   one line per clip heard: "NS NUMBER", with
                                    " cut" as in sound_check.py; sound no clip
                                    explains is "NS ?"

Each clip opens the device anew, so that moment is its onset; the capture
is faster than real time, so a later clip of the same opening (should the
device ever stay open) has no onset of its own and is left out.
"""
import os
import sys

import sound_check


def clip_times(exe, capture_dir):
    """[(ns, number, cut)] in the order played; number is "?" for unknown sound."""
    catalogue = sound_check.clips(exe)
    out = []
    for name in sorted(os.listdir(capture_dir)):
        match = sound_check.NAME.match(name)
        if not match:
            continue
        with open(os.path.join(capture_dir, name), "rb") as f:
            capture = f.read()
        fmt = tuple(int(g) for g in match.groups())
        found, leftover = sound_check.heard(capture, fmt, catalogue)
        ns = int(name.split("-", 1)[0])
        if found:
            out.append((ns, found[0][0], found[0][1]))
        elif leftover is not None:
            out.append((ns, "?", False))
    return out


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for ns, number, cut in clip_times(argv[1], argv[2]):
        print(ns, number + (" cut" if cut else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
