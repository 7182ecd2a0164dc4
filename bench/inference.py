#!/usr/bin/env python3
"""The layout inference (--infer --print) against wc -l on the part of the
file it reads, side by side in one run, on generated files of 100 MiB.

    inference.py --quorvant PATH [--runs N] [--mib 100]

The headline file is shaped like users' data: sheets of two records of 145
and 76 characters, CR LF ended, the file's first record two characters
shorter (as in examples/two-record.txt). The inference reads its first
20,000 records; the yardstick is wc -l on exactly those records (a copy of
that prefix), and the extra rows show wc -l on the whole file (a flattering
comparison: the inference does not read the rest) and a file of wide
records (1290 and 855 characters), where the prefix is larger.

Every round runs each program once, in an order that turns from round to
round; the ratios are taken within a round and reported as min / median /
max. Output goes to /dev/null. Peak memory is measured with /usr/bin/time.
The files are made in a temporary folder (TMPDIR, else /tmp) and removed at
the end. Python 3 standard library only.
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
# The timing and memory of the whole-file modes' benchmark, the same here.
from whole_file import MIB, TIME, Failure, peak_kib, timed_rounds  # noqa: E402

PREFIX_RECORDS = 20000
NAMES = ["ABERNATHY MARIA L", "BOOKER JAMES T", "CHEN WEI", "DELACROIX ANNETTE", "EKWUEME CHIDI O",
         "FITZGERALD SEAN P", "GARCIA LUIS A", "HOLLOWAY KAREN", "IVANOVA OLGA", "JOHANSSON ERIK"]
# The layout every file is made with, as --infer --print must print it.
EXPECTED = {"Format1NameStart": 11, "Format1ResponseStart": 32, "Format1ResponseLength": 114,
            "Format1ShortFirst": 2, "Format1Response2Start": 2, "Format1Response2Length": 75}


def sheet_block(count, rng, first_length, second_length):
    """`count` sheets: a student number, NAME and 114 responses in the
    first record, "*" and 75 responses in the second, each padded to its
    length with blanks."""
    sheets = []
    for i in range(count):
        responses = "".join(rng.choice("12345") if rng.random() > 0.02 else " " for _ in range(189))
        first = f"{402117300 + i:09d} {NAMES[i % len(NAMES)]:21}{responses[:114]}"
        first = first.ljust(first_length)
        second = ("*" + responses[114:]).ljust(second_length)
        sheets.append(f"{first}\r\n{second}\r\n")
    return "".join(sheets).encode("ascii")


def make_file(path, mib, block):
    with open(path, "wb") as f:
        f.write(block[2:])  # the short first record
        written = len(block) - 2
        while written + len(block) <= mib * MIB:
            f.write(block)
            written += len(block)


def make_prefix(path, prefix_path):
    """The records the inference reads, as a file of their own."""
    with open(path, "rb") as f, open(prefix_path, "wb") as out:
        for _ in range(PREFIX_RECORDS):
            line = f.readline()
            if not line:
                break
            out.write(line)


def check_inferred(quorvant, data, work):
    out = subprocess.run([quorvant, "--infer", "--print", data], cwd=work, capture_output=True, check=True).stdout
    values = dict(line.replace(" ", "").split("=") for line in out.decode().splitlines())
    for key, value in EXPECTED.items():
        if int(values[key]) != value:
            raise Failure(f"{data}: {key} inferred as {values[key]}, not {value}")


def spread(values):
    return f"{min(values):.2f} / {statistics.median(values):.2f} / {max(values):.2f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--quorvant", required=True)
    parser.add_argument("--runs", type=int, default=21, help="interleaved rounds")
    parser.add_argument("--mib", type=int, default=100, help="file size in MiB")
    args, _ = parser.parse_known_args()
    quorvant = os.path.abspath(args.quorvant)
    if not os.access(TIME, os.X_OK):
        sys.exit(f"inference: {TIME} is missing")
    work = tempfile.mkdtemp(prefix="quorvant-bench-infer-")
    rows = []
    try:
        for label, lengths in (("145 + 76 (headline)", (145, 76)), ("1290 + 855", (1290, 855))):
            data = os.path.join(work, "sheets.txt")
            prefix = os.path.join(work, "prefix.txt")
            make_file(data, args.mib, sheet_block(1000, random.Random(20), *lengths))
            make_prefix(data, prefix)
            check_inferred(quorvant, data, work)
            print(f"inference: {label}, {args.runs} rounds ...", file=sys.stderr)
            times = timed_rounds({"infer": [quorvant, "--infer", "--print", data], "wc prefix": ["wc", "-l", prefix],
                             "wc whole": ["wc", "-l", data]}, work, args.runs)
            peak = peak_kib([quorvant, "--infer", "--print", data], work)
            rows.append((label, os.path.getsize(prefix), times, peak))
            os.unlink(data)
            os.unlink(prefix)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    report(rows, args.runs, args.mib)


def report(rows, runs, mib):
    print(f"--infer --print on {mib} MiB files, medians of {runs} rounds; output to /dev/null.")
    print()
    print("| Records | Prefix read | --infer --print | wc -l prefix | wc -l whole | "
          "infer ÷ wc prefix (min / median / max) | infer ÷ wc whole | Peak RSS |")
    print("|---|---:|---:|---:|---:|---|---|---:|")
    for label, prefix_size, times, peak in rows:
        medians = [statistics.median(times[n]) * 1000 for n in ("infer", "wc prefix", "wc whole")]
        to_prefix = [a / b for a, b in zip(times["infer"], times["wc prefix"])]
        to_whole = [a / b for a, b in zip(times["infer"], times["wc whole"])]
        print(f"| {label} | {prefix_size / MIB:.1f} MiB | {medians[0]:.1f} ms | {medians[1]:.1f} ms | "
              f"{medians[2]:.1f} ms | {spread(to_prefix)} | {spread(to_whole)} | {peak / 1024:.2f} MiB |")
    print()
    print("Targets: infer ÷ wc -l on the prefix ≤ 1.5 at the median; peak RSS < 8 MiB.")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        sys.exit(f"inference: {failure}")
