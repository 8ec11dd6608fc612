#!/usr/bin/env python3
"""take_check.py MAKE OUT.raw | CHECK FILE.wav

MAKE writes the recorder's input: 1 s of silence, 1 s of a 1000 Hz tone at
-30 dBFS peak, then 12 s of silence (longer than any clip's limit), as raw
16-bit mono at 44100 Hz. CHECK reads a clip the recorder wrote and prints
its format, tone frequency, RMS and peak in dBFS, and the silence at each
end in ms, one "name value" a line."""
import math
import struct
import sys

RATE = 44100


def make(path):
    amplitude = 32768 * 10 ** (-30 / 20)
    tone = [round(amplitude * math.sin(2 * math.pi * 1000 * i / RATE)) for i in range(RATE)]
    samples = [0] * RATE + tone + [0] * (12 * RATE)
    with open(path, "wb") as f:
        f.write(struct.pack("<%dh" % len(samples), *samples))


def chunks(data):
    pos = 12
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        yield tag, data[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)


def check(path):
    data = open(path, "rb").read()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE", "no RIFF WAVE"
    found = dict(chunks(data))
    tag, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", found[b"fmt "])
    print("format %d %d %d %d" % (tag, channels, rate, bits))
    samples = struct.unpack("<%dh" % (len(found[b"data"]) // 2), found[b"data"])
    n = len(samples)
    rms = math.sqrt(sum(s * s for s in samples) / n)
    peak = max(abs(s) for s in samples)
    # Silence at an end: how long before the first sample above -50 dBFS.
    floor = 32768 * 10 ** (-50 / 20)
    lead = next(i for i, s in enumerate(samples) if abs(s) > floor)
    tail = next(i for i, s in enumerate(reversed(samples)) if abs(s) > floor)
    # The tone's frequency from its zero crossings, between the silent ends.
    tone = samples[lead:n - tail]
    crossings = sum(1 for a, b in zip(tone, tone[1:]) if (a < 0) != (b < 0))
    print("frequency %.0f" % (crossings / 2 / (len(tone) / rate)))
    print("rms %.1f" % (20 * math.log10(rms / 32768)))
    print("peak %.1f" % (20 * math.log10(peak / 32768)))
    print("lead %.0f" % (lead * 1000 / rate))
    print("tail %.0f" % (tail * 1000 / rate))


if __name__ == "__main__":
    {"MAKE": make, "CHECK": check}[sys.argv[1]](sys.argv[2])
