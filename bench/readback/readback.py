#!/usr/bin/env python3
"""The read-back bench: does a listener hear the time the clock says?

Renders what the clock says (bench/readback/render.cpp, on the simulated
desktop) for every 7th minute of the day in each style, and for 31 dates
across a year, in each voice side by side; an open speech recogniser
(Whisper, by name from the model hub; Turkish, transcribe, no prompt) writes
down what it hears; parse_tr.py reads that back into a time or a date. Prints
the share read back exactly per voice and style, and every miss with what was
heard. A transcript that tells no time is a miss.

    bench/readback/readback.py [--model openai/whisper-small] [--style Resmi]...
                               [--pack DIR]... [--no-builtin] [--every 7]

Styles: Resmi (the announcer's), Gunluk (the everyday wording, with the part
of the day), Gunluk12 (the everyday wording without it, read on a 12-hour
clock). The recogniser runs in a virtual environment of its own outside the
repository (~/.cache/belmora-readback-venv, or $BELMORA_READBACK_VENV), made
with torch and transformers from PyPI on first use (about 6 GB).
"""

from __future__ import annotations

import argparse
import concurrent.futures
import datetime
import os
import shlex
import subprocess
import sys
import tempfile
import time
import wave
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

from parse_tr import Date, Time, parse  # noqa: E402

VENV = os.environ.get("BELMORA_READBACK_VENV",
                      os.path.expanduser("~/.cache/belmora-readback-venv"))
VENV_PYTHON = os.path.join(VENV, "bin", "python")
VENV_READY = os.path.join(VENV, ".belmora-ready")
RATE = 16000  # the recogniser's own rate: nothing to resample on its side

# The INI text of each style.
STYLES = {
    "Resmi": "[Ses]\r\nBicim=Resmi\r\n",
    "Gunluk": "[Ses]\r\nBicim=Gunluk\r\nGunBolumu=1\r\n",
    "Gunluk12": "[Ses]\r\nBicim=Gunluk\r\nGunBolumu=0\r\n",
}
TWELVE_HOUR = {"Gunluk12"}


def ensure_venv() -> None:
    """Runs this script again inside the recogniser's environment, made first if missing."""
    if os.path.realpath(sys.prefix) == os.path.realpath(VENV):
        return
    if not os.path.exists(VENV_READY):
        started = time.time()
        print(f"making {VENV} (torch, transformers from PyPI) ...", file=sys.stderr)
        subprocess.run([sys.executable, "-m", "venv", VENV], check=True)
        subprocess.run([VENV_PYTHON, "-m", "pip", "install", "--quiet", "torch", "transformers"],
                       check=True)
        with open(VENV_READY, "w") as f:
            f.write(f"made in {time.time() - started:.0f} s\n")
    os.execv(VENV_PYTHON, [VENV_PYTHON, os.path.abspath(__file__)] + sys.argv[1:])


@dataclass
class Case:
    voice: str  # "built-in" or the pack's folder name
    group: str  # the style, or "dates"
    expected: object  # minute of the day, or a datetime.date
    wav: str = ""
    clips: str = ""  # what the renderer played, "ms clip" a line
    heard: str = ""
    read: object = None

    def label(self) -> str:
        if isinstance(self.expected, int):
            return f"{self.expected // 60:02d}:{self.expected % 60:02d}"
        return self.expected.isoformat()


def exact(case: Case) -> bool:
    if isinstance(case.expected, datetime.date):
        d = case.expected
        return case.read == Date(d.year, d.month, d.day, d.weekday())
    if not isinstance(case.read, Time):
        return False
    h, m = divmod(case.expected, 60)
    if case.read.twelve_hour:
        return case.group in TWELVE_HOUR and (case.read.hour, case.read.minute) == (h % 12, m)
    return (case.read.hour, case.read.minute) == (h, m)


def dates() -> list[datetime.date]:
    """31 days spread over 2026, its first and its last among them."""
    first = datetime.date(2026, 1, 1)
    return [first + datetime.timedelta(days=round(k * 364 / 30)) for k in range(31)]


class NotSupported(Exception):
    pass


def render(renderer: str, case: Case, ini: str, pack: str | None, folder: str) -> None:
    name = f"{case.voice}-{case.group}-{case.label().replace(':', '')}"
    case.wav = os.path.join(folder, name + ".wav")
    ini_path = os.path.join(folder, name + ".ini")
    with open(ini_path, "w", newline="") as f:
        f.write(ini)
    what = ["--date" if isinstance(case.expected, datetime.date) else "--time", case.label()]
    command = [renderer, *what, "--out", case.wav, "--rate", str(RATE), "--ini", ini_path]
    if pack:
        command += ["--pack", pack]
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode == 2 and "not supported yet" in done.stderr:
        raise NotSupported(done.stderr.strip())
    if done.returncode != 0:
        raise RuntimeError(f"{shlex.join(command)}: {done.stderr.strip()}")
    case.clips = done.stdout


class Listener:
    def __init__(self, model: str, threads: int):
        import torch
        from transformers import WhisperForConditionalGeneration, WhisperProcessor
        from transformers.utils import logging

        logging.set_verbosity_error()
        torch.set_num_threads(threads)
        self.torch = torch
        self.processor = WhisperProcessor.from_pretrained(model)
        self.model = WhisperForConditionalGeneration.from_pretrained(model).eval()

    def transcribe(self, paths: list[str]) -> list[str]:
        import numpy as np

        audio = []
        for path in paths:
            with wave.open(path) as w:
                assert w.getframerate() == RATE and w.getnchannels() == 1
                samples = np.frombuffer(w.readframes(w.getnframes()), dtype=np.int16)
                audio.append(samples.astype(np.float32) / 32768)
        features = self.processor(audio, sampling_rate=RATE, return_tensors="pt").input_features
        with self.torch.inference_mode():
            ids = self.model.generate(features, language="turkish", task="transcribe")
        return [t.strip() for t in self.processor.batch_decode(ids, skip_special_tokens=True)]


def git(*args: str) -> str:
    done = subprocess.run(["git", "-C", ROOT, *args], capture_output=True, text=True)
    return done.stdout.strip()


def render_all(args, voices, styles, folder) -> tuple[list[Case], list[str]]:
    cases: list[Case] = []
    notes: list[str] = []
    with concurrent.futures.ThreadPoolExecutor(args.threads) as pool:
        for voice, pack in voices:
            jobs = []
            for style in styles:
                for minute in range(0, 1440, args.every):
                    case = Case(voice, style, minute)
                    jobs.append(pool.submit(render, args.renderer, case, STYLES[style], pack, folder))
                    cases.append(case)
            for job in jobs:
                job.result()
            if not args.no_dates:
                probe = Case(voice, "dates", dates()[0])
                try:
                    render(args.renderer, probe, "", pack, folder)
                except NotSupported as e:
                    notes.append(f"dates, {voice}: not rendered ({e})")
                else:
                    more = [Case(voice, "dates", d) for d in dates()[1:]]
                    for job in [pool.submit(render, args.renderer, c, "", pack, folder)
                                for c in more]:
                        job.result()
                    cases += [probe] + more
            # A style the clock does not know yet is spoken as the default one.
            said = {s: [c.clips for c in cases if c.voice == voice and c.group == s]
                    for s in styles}
            for k, s in enumerate(styles):
                same = [o for o in styles[:k] if said[o] == said[s]]
                if same:
                    notes.append(f"{voice}, {s}: the very clips of {same[0]} at every minute: "
                                 "the clock does not take this style's INI keys")
    return cases, notes


def listen(args, cases: list[Case], folder: str) -> None:
    listener = Listener(args.model, args.threads)
    for i in range(0, len(cases), args.batch):
        batch = cases[i:i + args.batch]
        for case, text in zip(batch, listener.transcribe([c.wav for c in batch])):
            case.heard = text
        print(f"\r{i + len(batch)}/{len(cases)} heard", end="", file=sys.stderr, flush=True)
    print(file=sys.stderr)
    with open(os.path.join(folder, "transcripts.tsv"), "w") as f:
        for c in cases:
            f.write(f"{c.voice}\t{c.group}\t{c.label()}\t{' '.join(c.heard.split())}\n")


def load_heard(path: str) -> list[Case]:
    """The transcripts of an earlier run, to judge again (after a change of the parser)."""
    cases = []
    with open(path) as f:
        for line in f:
            voice, group, label, heard = line.rstrip("\n").split("\t")
            expected = (datetime.date.fromisoformat(label) if group == "dates"
                        else int(label[:2]) * 60 + int(label[3:]))
            cases.append(Case(voice, group, expected, heard=heard))
    return cases


def report(cases: list[Case], notes: list[str]) -> None:
    for case in cases:
        case.read = parse(case.heard)
    groups: dict[str, dict[str, list[Case]]] = {}
    for case in cases:
        groups.setdefault(case.group, {}).setdefault(case.voice, []).append(case)
    names = list(dict.fromkeys(c.voice for c in cases))
    print("\n| read back exactly | " + " | ".join(names) + " |")
    print("|---|" + "---|" * len(names))
    for group, by_voice in groups.items():
        cells = []
        for voice in names:
            members = by_voice.get(voice, [])
            hits = sum(exact(c) for c in members)
            cells.append(f"{hits} of {len(members)} ({100 * hits / len(members):.1f} %)"
                         if members else "-")
        print(f"| {group} | " + " | ".join(cells) + " |")
    for note in notes:
        print("\nnote:", note)
    print("\nmisses (said: heard -> read as):")
    for group, by_voice in groups.items():
        for voice in names:
            for c in by_voice.get(voice, []):
                if not exact(c):
                    # A recogniser caught in a loop repeats a word to its last token.
                    heard = c.heard if len(c.heard) <= 160 else c.heard[:160] + " …"
                    print(f"- {group}, {voice}, {c.label()}: \"{heard}\" -> {c.read or 'no time'}")


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--model", default="openai/whisper-small")
    ap.add_argument("--style", action="append", choices=sorted(STYLES),
                    help="the styles to render (default: Resmi and Gunluk)")
    ap.add_argument("--pack", action="append", default=[], help="a voice pack's folder")
    ap.add_argument("--no-builtin", action="store_true", help="leave the built-in voice out")
    ap.add_argument("--no-dates", action="store_true")
    ap.add_argument("--every", type=int, default=7, help="minutes between those rendered")
    ap.add_argument("--renderer", default=os.path.join(ROOT, "build", "native", "bench",
                                                        "readback_render"))
    ap.add_argument("--keep", help="a folder to keep the WAVE files and transcripts.tsv in")
    ap.add_argument("--heard", help="judge the transcripts.tsv of an earlier run again, "
                                    "without rendering or listening")
    ap.add_argument("--threads", type=int, default=8)
    ap.add_argument("--batch", type=int, default=8)
    args = ap.parse_args()
    if args.heard:
        report(load_heard(args.heard), [])
        return 0
    styles = args.style or ["Resmi", "Gunluk"]
    voices = ([] if args.no_builtin else [("built-in", None)]) + [
        (os.path.basename(os.path.normpath(p)), os.path.abspath(p)) for p in args.pack]
    if not voices:
        ap.error("no voice: give --pack or drop --no-builtin")
    if not os.access(args.renderer, os.X_OK):
        ap.error(f"no renderer at {args.renderer}: cmake --preset native && "
                 "cmake --build --preset native --target readback_render")
    ensure_venv()

    started = time.time()
    print("command:", shlex.join([os.path.relpath(sys.argv[0], ROOT)] + sys.argv[1:]))
    print("date:", datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"))
    dirty = git("status", "--porcelain", "--untracked-files=no")
    print("commit:", git("rev-parse", "--short", "HEAD") + (" (with changes)" if dirty else ""))
    print("model:", args.model)
    folder = args.keep or tempfile.mkdtemp(prefix="belmora-readback-")
    os.makedirs(folder, exist_ok=True)
    cases, notes = render_all(args, voices, styles, folder)
    rendered = time.time()
    listen(args, cases, folder)
    print(f"rendering {rendered - started:.0f} s, listening {time.time() - rendered:.0f} s "
          f"({args.threads} threads); files in {folder}")
    report(cases, notes)
    return 0


if __name__ == "__main__":
    sys.exit(main())
