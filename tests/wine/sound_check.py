#!/usr/bin/env python3
"""Tells which voice clips of an exe were played, in order, from what the
sound system wrote: one raw file per opening of the device, named
<time>-<rate>-<channels>-<bits>.raw (see drive.sh), each matched sample for
sample against the exe's own WAVE resources.

    sound_check.py EXE CAPTURE_DIR [PACK_DIR]
                                     one line per clip heard: its number, with
                                     " cut" when only its beginning was heard,
                                     or "? FILE OFFSET" for sound no clip explains;
                                     a clip of the voice pack in PACK_DIR (its
                                     N.wav files) as "pack N"
    sound_check.py --list EXE        the exe's clips: number rate channels bits bytes
"""
import os
import re
import struct
import sys


def resources(pe, type_name):
    """{name: bytes} of the resources of one named type in a PE file."""
    (e_lfanew,) = struct.unpack_from("<I", pe, 0x3C)
    if pe[e_lfanew:e_lfanew + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    sections_count, optional_size = struct.unpack_from("<H12xH", pe, e_lfanew + 6)
    optional = e_lfanew + 24
    magic = struct.unpack_from("<H", pe, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    resource_rva = struct.unpack_from("<I", pe, directories + 2 * 8)[0]
    sections = []
    for i in range(sections_count):
        base = optional + optional_size + 40 * i
        size, rva, raw_size, raw = struct.unpack_from("<IIII", pe, base + 8)
        sections.append((rva, max(size, raw_size), raw))

    def offset(rva):
        for start, size, raw in sections:
            if start <= rva < start + size:
                return rva - start + raw
        raise ValueError("RVA outside every section")

    root = offset(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", pe, root + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", pe, root + directory + 16 + 8 * i)
            if name & 0x80000000:
                at = root + (name & 0x7FFFFFFF)
                (length,) = struct.unpack_from("<H", pe, at)
                name = pe[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            yield name, target

    def first_leaf(target):
        while target & 0x80000000:
            target = next(entries(target & 0x7FFFFFFF))[1]
        rva, size = struct.unpack_from("<II", pe, root + target)
        return pe[offset(rva):offset(rva) + size]

    found = {}
    for name, target in entries(0):
        if name == type_name:
            for clip, language_dir in entries(target & 0x7FFFFFFF):
                found[clip] = first_leaf(language_dir)
    return found


def wave_pcm(wave):
    """((rate, channels, bits), samples) of a PCM WAVE file."""
    if wave[:4] != b"RIFF" or wave[8:12] != b"WAVE":
        raise ValueError("not a WAVE file")
    at, fmt, data = 12, None, None
    while at + 8 <= len(wave):
        chunk, size = struct.unpack_from("<4sI", wave, at)
        body = wave[at + 8:at + 8 + size]
        if chunk == b"fmt ":
            _, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", body)
            fmt = (rate, channels, bits)
        elif chunk == b"data":
            data = body
        at += 8 + size + (size & 1)
    return fmt, data


def clips(exe):
    with open(exe, "rb") as f:
        pe = f.read()
    return {str(n): wave_pcm(w) for n, w in resources(pe, "WAVE").items()}


def pack_clips(folder):
    """The voice pack's files that are whole WAVE files, as "pack N"."""
    found = {}
    for name in os.listdir(folder):
        match = re.match(r"^(\d+)\.wav$", name)
        if not match:
            continue
        with open(os.path.join(folder, name), "rb") as f:
            try:
                fmt, data = wave_pcm(f.read())
            except (ValueError, struct.error):
                continue
        if fmt and data:
            found["pack " + match.group(1)] = (fmt, data)
    return found


def all_zero(data):
    return not data.strip(b"\0")


def heard(capture, fmt, catalogue):
    """The clips in one capture, in order: [(number, cut)] and any leftover offset."""
    candidates = [(n, pcm) for n, (f, pcm) in catalogue.items() if f == fmt and pcm]
    frame = fmt[1] * fmt[2] // 8
    out, pos = [], 0
    while not all_zero(capture[pos:]):
        # The earliest clip that starts here, or after nothing but silence.
        best = None
        for number, pcm in candidates:
            at = capture.find(pcm, pos)
            while at >= 0 and (at - pos) % frame:
                at = capture.find(pcm, at + 1)
            if at >= 0 and all_zero(capture[pos:at]):
                if best is None or (at, -len(pcm)) < (best[1], -len(best[2])):
                    best = (number, at, pcm)
        if best:
            out.append((best[0], False))
            pos = best[1] + len(best[2])
            continue
        # A clip stopped by the next request: only its beginning is there.
        rest = capture[pos:].strip(b"\0")
        cut = [n for n, pcm in candidates if pcm.find(rest) >= 0]
        if cut:
            out.append((cut[0], True))
            return out, None
        return out, pos
    return out, None


NAME = re.compile(r"^\d+-(\d+)-(\d+)-(\d+)\.raw$")


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        for number, ((rate, channels, bits), pcm) in sorted(
                clips(argv[2]).items(), key=lambda item: int(item[0])):
            print(number, rate, channels, bits, len(pcm))
        return 0
    if len(argv) not in (3, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    catalogue = clips(argv[1])
    if not catalogue:
        print("no WAVE resources in", argv[1], file=sys.stderr)
        return 1
    if len(argv) == 4:
        catalogue.update(pack_clips(argv[3]))
    for name in sorted(os.listdir(argv[2])):
        match = NAME.match(name)
        if not match:
            continue
        with open(os.path.join(argv[2], name), "rb") as f:
            capture = f.read()
        fmt = tuple(int(g) for g in match.groups())
        found, leftover = heard(capture, fmt, catalogue)
        for number, cut in found:
            print(number + (" cut" if cut else ""))
        if leftover is not None:
            print("?", name, leftover)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
