#!/usr/bin/env python3
"""The whole-file modes (--check, --export) against the tools a user would
otherwise reach for, side by side in one run, on generated files of
two-record sheets of 10 MiB, 100 MiB and 1 GiB: the headline rows with
records of the example's size (145 and 76 characters, as in
examples/two-record.txt), then rows with long records (1290 and 855), a
shape that flatters a program with a cost per record.

    whole_file.py --quorvant PATH [--runs N] [--sizes 10,100,1024]

- wc -l on the same file: the cost of reading it at all;
- mawk, and gawk where it is installed, making the same cuts with substr and
  printing the same rows as --export;
- pandas' read_fwf, where Debian's python3-pandas is installed for
  /usr/bin/python3, making the same cuts (fewer runs: it takes seconds).

A last row measures the cost of a record that is all problems: a file of
empty records checked with --max 0 (every problem counted, none listed),
per record, against a clean record of the example's size.

Every round runs each program once on the file, in an order that turns from
round to round; the ratios are taken within a round and reported as min /
median / max over the rounds. Output goes to /dev/null. The files are made in
a temporary folder (TMPDIR, else /tmp) and removed at the end; the 1 GiB file
needs that much free space. Peak memory is measured with /usr/bin/time on the
largest file. Python 3 standard library only.
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
MIB = 1 << 20
TIME = "/usr/bin/time"
SYSTEM_PYTHON = "/usr/bin/python3"
ENV = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}

# The shapes of the generated sheets: a student number, NAME, the responses
# of RESPONSES1 and a tail of other marks in the first record; "*", 75
# responses and a tail in the second. The file's very first record lacks its
# first two characters, as in examples/two-record.txt.
class Shape:
    def __init__(self, name, first, second, responses1):
        self.name, self.first, self.second, self.responses1 = name, first, second, responses1

    def layout(self):
        return {
            "Format1Length1": self.first - 2, "Format1Length2": self.second,
            "Format1NameStart": 11, "Format1NameLength": 21,
            "Format1ResponseStart": 32, "Format1ResponseLength": self.responses1, "Format1ShortFirst": 2,
            "Format1Response2Start": 2, "Format1Response2Length": 75,
        }


EXAMPLE = Shape("example-sized", 145, 76, 114)
LONG = Shape("long records", 1290, 855, 125)
NAMES = ["ABERNATHY MARIA L", "BOOKER JAMES T", "CHEN WEI", "DELACROIX ANNETTE", "EKWUEME CHIDI O",
         "FITZGERALD SEAN P", "GARCIA LUIS A", "HOLLOWAY KAREN", "IVANOVA OLGA", "JOHANSSON ERIK"]

# The same rows as --export, header included, with the same cuts.
AWK_CUTS = r'''
BEGIN { RS = "\r\n"; ORS = "\r\n"; print "sheet,line,name,responses1,responses2" }
NR % 2 == 1 {
  shift = NR == 1 ? 2 : 0
  name = substr($0, 11 - shift, 21); sub(/ +$/, "", name)
  responses = substr($0, 32 - shift, RESPONSES1)
  next
}
{ print (NR / 2) "," (NR - 1) "," name "," responses "," substr($0, 2, 75) }
'''


def awk_cuts(shape):
    return AWK_CUTS.replace("RESPONSES1", str(shape.responses1))

PANDAS_CUTS = r"""
import sys
import pandas as pd
responses1_end = 31 + int(sys.argv[2])
frame = pd.read_fwf(sys.argv[1], colspecs=[(10, 31), (31, responses1_end), (1, 76)], header=None, dtype=str,
                    names=["name", "responses1", "responses2"], keep_default_na=False)
sheets = pd.DataFrame({"name": frame["name"].iloc[0::2].values,
                       "responses1": frame["responses1"].iloc[0::2].values,
                       "responses2": frame["responses2"].iloc[1::2].values})
print(len(sheets))
"""


class Failure(Exception):
    pass


def sheet_block(count, rng, shape):
    """`count` sheets of `shape`, each 2 * 2 bytes of CR LF longer than its records."""
    sheets = []
    for i in range(count):
        responses = "".join(rng.choice("12345") if rng.random() > 0.02 else " " for _ in range(200))
        first = f"{402117300 + i:09d} {NAMES[i % len(NAMES)]:21}{responses[:shape.responses1]}"
        first += "".join(rng.choice("0123456789") for _ in range(shape.first - len(first)))
        second = "*" + responses[shape.responses1:shape.responses1 + 75]
        second += " " * (shape.second - len(second))
        sheets.append(f"{first}\r\n{second}\r\n")
    return "".join(sheets).encode("ascii")


def make_file(path, mib, block, sheet_bytes):
    sheets = mib * MIB // sheet_bytes
    per_block = len(block) // sheet_bytes
    with open(path, "wb") as f:
        f.write(block[2:])  # the short first record
        written = per_block
        while written + per_block <= sheets:
            f.write(block)
            written += per_block
        f.write(block[:(sheets - written) * sheet_bytes])
    return sheets


def seconds(argv, cwd, statuses=(0,)):
    started = time.perf_counter()
    result = subprocess.run(argv, cwd=cwd, env=ENV, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    took = time.perf_counter() - started
    if result.returncode not in statuses:
        raise Failure(f"{' '.join(argv)} ended with status {result.returncode}")
    return took


def peak_kib(argv, cwd):
    report = os.path.join(cwd, "time.txt")
    subprocess.run([TIME, "-f", "%M", "-o", report] + argv, cwd=cwd, env=ENV, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(report) as f:
        return int(f.read().split()[-1])


def has_pandas():
    return os.access(SYSTEM_PYTHON, os.X_OK) and subprocess.run(
        [SYSTEM_PYTHON, "-c", "import pandas"], capture_output=True).returncode == 0


def spread(values, digits=2):
    return f"{min(values):.{digits}f} / {statistics.median(values):.{digits}f} / {max(values):.{digits}f}"


def check_outputs(quorvant, data, layout, shape, work):
    """The programs compared must do the same work: the same rows."""
    check = subprocess.run([quorvant, "--check", data, layout], cwd=work, capture_output=True)
    if check.returncode != 0 or b"every sheet clean" not in check.stdout:
        raise Failure(f"--check did not find every sheet clean: {check.stdout[-300:]!r}")
    export = subprocess.run([quorvant, "--export", data, layout], cwd=work, capture_output=True).stdout
    for awk in ("mawk", "gawk"):
        if shutil.which(awk):
            rows = subprocess.run([awk, awk_cuts(shape), data], cwd=work, capture_output=True, env=ENV).stdout
            if rows != export:
                raise Failure(f"{awk} does not write the rows --export writes")


def timed_rounds(programs, work, runs, statuses=(0,)):
    """Each program once a round, in an order that turns from round to
    round, after a run of each that warms the page cache; the times by name.
    A program may end with any of `statuses`."""
    names = list(programs)
    for name in names:
        seconds(programs[name], work, statuses)
    times = {name: [] for name in names}
    for round_ in range(runs):
        turn = round_ % len(names)
        for name in names[turn:] + names[:turn]:
            times[name].append(seconds(programs[name], work, statuses))
    return times


def measure_size(quorvant, data, layout, shape, work, runs, awks, pandas_runs):
    programs = {
        "wc -l": ["wc", "-l", data],
        "--check": [quorvant, "--check", data, layout],
        "--export": [quorvant, "--export", data, layout],
    }
    for awk in awks:
        programs[awk] = [awk, awk_cuts(shape), data]
    times = timed_rounds(programs, work, runs)
    if pandas_runs:
        times["pandas"], times["--check, with pandas"] = [], []
        pandas = [SYSTEM_PYTHON, "-c", PANDAS_CUTS, data, str(shape.responses1)]
        for round_ in range(pandas_runs):
            pair = [("pandas", pandas), ("--check, with pandas", programs["--check"])]
            for name, argv in (pair if round_ % 2 == 0 else pair[::-1]):
                times[name].append(seconds(argv, work))
    return times


def measure_empty_records(quorvant, work, runs, mib):
    """ns a record: a clean file of the example's shape, and a file of as
    many empty records checked with --max 0, side by side in each round."""
    layout = "example.ini"
    block = sheet_block(1000, random.Random(15), EXAMPLE)
    sheets = make_file(os.path.join(work, "clean.txt"), mib, block, EXAMPLE.first + EXAMPLE.second + 4)
    records = 2 * sheets
    with open(os.path.join(work, "empty.txt"), "wb") as f:
        f.write(b"\r\n" * records)
    programs = {
        "clean": [quorvant, "--check", "--max", "0", "clean.txt", layout],
        "empty": [quorvant, "--check", "--max", "0", "empty.txt", layout],
    }
    times = timed_rounds(programs, work, runs, statuses=(0, 1))
    for name in ("clean.txt", "empty.txt"):
        os.unlink(os.path.join(work, name))
    return records, times


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--quorvant", required=True)
    parser.add_argument("--runs", type=int, default=11, help="interleaved rounds on each file")
    parser.add_argument("--sizes", default="10,100,1024", help="file sizes in MiB")
    parser.add_argument("--pandas-runs", type=int, default=3)
    # run.sh hands every benchmark the same options: those of the others
    # (--fsync-runs, say) are left to them.
    args, _ = parser.parse_known_args()
    quorvant = os.path.abspath(args.quorvant)
    sizes = [int(s) for s in args.sizes.split(",")]
    if shutil.which("mawk") is None:
        sys.exit("whole_file: mawk is missing")
    if not os.access(TIME, os.X_OK):
        sys.exit(f"whole_file: {TIME} is missing")
    awks = [a for a in ("mawk", "gawk") if shutil.which(a)]
    pandas_runs = args.pandas_runs if has_pandas() else 0

    work = tempfile.mkdtemp(prefix="quorvant-bench-whole-")
    results = []
    try:
        for shape in (EXAMPLE, LONG):
            layout = "example.ini" if shape is EXAMPLE else "long.ini"
            with open(os.path.join(work, layout), "w") as f:
                f.writelines(f"{key} = {value}\n" for key, value in shape.layout().items())
            block = sheet_block(1000, random.Random(15), shape)
            for mib in sizes:
                data = f"sheets-{mib}.txt"
                print(f"whole_file: {shape.name}, {mib} MiB, {args.runs} rounds ...", file=sys.stderr)
                sheets = make_file(os.path.join(work, data), mib, block, shape.first + shape.second + 4)
                check_outputs(quorvant, data, layout, shape, work)
                times = measure_size(quorvant, data, layout, shape, work, args.runs, awks, pandas_runs)
                peaks = {}
                if mib == max(sizes) and shape is EXAMPLE:
                    for mode in ("--check", "--export"):
                        peaks[mode] = peak_kib([quorvant, mode, data, layout], work)
                    if pandas_runs:
                        peaks["pandas"] = peak_kib([SYSTEM_PYTHON, "-c", PANDAS_CUTS, data, "114"], work)
                results.append((shape, mib, sheets, os.path.getsize(os.path.join(work, data)), times, peaks))
                os.unlink(os.path.join(work, data))
        print(f"whole_file: empty records, {min(sizes)} MiB ...", file=sys.stderr)
        empty = measure_empty_records(quorvant, work, args.runs, min(sizes))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    report(results, empty, args.runs, awks, pandas_runs)


def size_text(mib):
    return f"{mib // 1024} GiB" if mib % 1024 == 0 else f"{mib} MiB"


# The targets at the median of the ratios, headline rows (example-sized).
CHECK_TARGET, EXPORT_TARGET, EMPTY_TARGET = 1.3, 1.6, 1.5


def report(results, empty, runs, awks, pandas_runs):
    print(f"Medians of {runs} rounds (pandas: {pandas_runs}); output to /dev/null.")
    print()
    columns = ["wc -l", "--check", "--export"] + awks + (["pandas"] if pandas_runs else [])
    print("| Records | File | Sheets | " + " | ".join(columns) + " | --check per MiB |")
    print("|---|---|---:|" + "---:|" * len(columns) + "---:|")
    for shape, mib, sheets, size, times, _ in results:
        cells = [f"{statistics.median(times[c]) * 1000:.0f} ms" for c in columns]
        per_mib = statistics.median(times["--check"]) * 1000 / (size / MIB)
        print(f"| {shape.first}/{shape.second} | {size_text(mib)} | {sheets:,} | " + " | ".join(cells) +
              f" | {per_mib:.2f} ms |")
    print()
    print("Ratios within each round, min / median / max:")
    print()
    pairs = [("--check", "wc -l", f"≤ {CHECK_TARGET}"), ("--export", "wc -l", f"≤ {EXPORT_TARGET}")]
    for awk in awks:
        pairs += [(awk, "--check", ""), (awk, "--export", "")]
    pairs.append(("mawk", "wc -l", ""))  # how far ahead of awk any reader of the whole file can be
    if pandas_runs:
        pairs.append(("pandas", "--check, with pandas", ""))
    print("| Records | File | " + " | ".join(f"{a} ÷ {b.split(',')[0]}" for a, b, _ in pairs) + " |")
    print("|---|---|" + "---|" * len(pairs))
    for shape, mib, _, _, times, _ in results:
        print(f"| {shape.first}/{shape.second} | {size_text(mib)} | " +
              " | ".join(spread(ratios(times, a, b)) for a, b, _ in pairs) + " |")
    headline = [r for r in results if r[0] is EXAMPLE]
    print(f"| Target (median, 145/76, {size_text(headline[-1][1])}) | | " + " | ".join(t for _, _, t in pairs) + " |")
    # The speed targets are set for the largest headline file; on smaller
    # ones the program's start and its statistics pass weigh more, and their
    # medians are told beside the verdict.
    largest = headline[-1]
    met = []
    for a, b, target in pairs[:2]:
        limit = CHECK_TARGET if a == "--check" else EXPORT_TARGET
        median = statistics.median(ratios(largest[4], a, b))
        others = ", ".join(f"{size_text(mib)} {statistics.median(ratios(times, a, b)):.2f}"
                           for _, mib, _, _, times, _ in headline[:-1])
        met.append(f"{a} ÷ {b} ≤ {limit} on {size_text(largest[1])}: {'met' if median <= limit else '**missed**'} "
                   f"({median:.2f}" + (f"; {others}" if others else "") + ")")
    records, times = empty
    per_record = {name: [t * 1e9 / records for t in times[name]] for name in times}
    empty_ratio = [e / c for e, c in zip(per_record["empty"], per_record["clean"])]
    print()
    print(f"Empty records with --max 0, ns a record (min / median / max): {spread(per_record['empty'], 1)}; "
          f"a clean 145/76 record: {spread(per_record['clean'], 1)}; ratio {spread(empty_ratio)} "
          f"(target ≤ {EMPTY_TARGET}).")
    met.append(f"empty ÷ clean ≤ {EMPTY_TARGET}: "
               f"{'met' if statistics.median(empty_ratio) <= EMPTY_TARGET else '**missed**'}")
    print()
    print("Targets at the median, 145/76 records: " + "; ".join(met) + ".")
    peaks = headline[-1][5]
    print()
    print(f"Peak memory on the {size_text(headline[-1][1])} 145/76 file: " +
          ", ".join(f"{mode} {kib / 1024:.2f} MiB" for mode, kib in peaks.items()) +
          " (target for the modes: < 8 MiB).")


def ratios(times, a, b):
    return [x / y for x, y in zip(times[a], times[b])]


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        sys.exit(f"whole_file: {failure}")
