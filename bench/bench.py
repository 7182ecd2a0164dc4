#!/usr/bin/env python3
"""QUORVANT's benchmarks, each measured side by side with its yardstick in
the same run, so that the figures that count are ratios.

    bench.py --quorvant PATH --minimal PATH --fsync-shim PATH
             [--runs N] [--fsync-runs N] [--dir FOLDER]
    bench.py --quorvant PATH --minimal PATH --only startup [--runs N]

- start-up: from starting the program on a terminal (a pty) to the first
  help page on it, against a minimal ncurses program that draws one screen;
- one editor pass: the bytes written to the terminal from the Enter after the
  last entry to the next quit question, against the bytes of the screen cells
  that changed and against a full repaint (tmux shows the screen; a relay in
  between counts the bytes), under xterm-256color and tmux-256color, on the
  25-row and the 43-row screen;
- peak memory (maximum resident set size) of that whole terminal session;
- a whole scripted session, piped keys from the start to the written file,
  against the minimal program's start-up;
- a run on a 1 GiB file without line ends (sparse, made and deleted in a
  temporary folder) against the same run on a small file;
- the piped session with its two fsync calls against the same session with
  fsync made a no-op by a preloaded shim: median and tail of each.

Every measure and its yardstick are taken in pairs, in turns, the order
swapped every other pair; each ratio is reported as the min, median and max
of the pairs' ratios. Prints the tables that the README shows. Python 3
standard library only; needs tmux and /usr/bin/time.
"""

import argparse
import fcntl
import math
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(REPO, "scripts"))
from screen_to_svg import parse_capture  # noqa: E402

EXAMPLE = os.path.join(REPO, "examples", "two-record.txt")
MARKER = b"Press any key to continue"
TERM = "xterm-256color"
ENV = {
    "PATH": "/usr/bin:/bin",
    "TERM": TERM,
    "LANG": "C.UTF-8",
    "LC_ALL": "C.UTF-8",
    "HOME": os.environ.get("HOME", "/"),
}
TIME = "/usr/bin/time"
# The editor pass under the terminal types most users have, in both screen
# heights; the first is the headline session, which also gives the memory.
PASS_SHAPES = [("xterm-256color", 25), ("tmux-256color", 25), ("xterm-256color", 43), ("tmux-256color", 43)]
WAIT = 10.0

# One whole session with one editor pass: the help pages, 25 rows, ShortFirst
# kept, an empty quit reply, NAME start 12, four values kept, RESPONSES2
# length 60, quit, make sample.ini, a description.
ENTRIES = ["12", "", "", "", ""]
LAST_ENTRY = "60"
SESSION_KEYS = (b"xxny\r" + b"".join(e.encode() + b"\r" for e in ENTRIES) + LAST_ENTRY.encode() + b"\r"
                + b"y\ry\rsample\rBench\r")


class Failure(Exception):
    pass


# --- a program on a pty of its own -------------------------------------------


def start_on_pty(argv, cwd, rows=25, cols=80):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
    # No controlling terminal is set up: that would take Python code between
    # fork and exec, time that is no part of either program's start-up.
    process = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=slave, cwd=cwd, env=ENV,
                               start_new_session=True)
    os.close(slave)
    return process, master


def read_until(master, marker, deadline):
    seen = b""
    while marker not in seen:
        left = deadline - time.monotonic()
        ready, _, _ = select.select([master], [], [], max(left, 0))
        if not ready:
            raise Failure(f"no {marker!r} on the terminal; it showed {seen[-200:]!r}")
        try:
            seen += os.read(master, 65536)
        except OSError:
            raise Failure(f"the program ended before {marker!r}; it showed {seen[-200:]!r}") from None
    return seen


def startup_seconds(argv, cwd):
    """From the start of the process to the first page on its terminal."""
    started = time.perf_counter()
    process, master = start_on_pty(argv, cwd)
    try:
        read_until(master, MARKER, time.monotonic() + WAIT)
        return time.perf_counter() - started
    finally:
        process.kill()
        process.wait()
        os.close(master)


def minimal_peak_kib(minimal, work):
    """The minimal program's peak memory: its screen, one key, its end."""
    report = os.path.join(work, "minimal.time")
    process, master = start_on_pty([TIME, "-v", "-o", report, minimal], work)
    try:
        read_until(master, MARKER, time.monotonic() + WAIT)
        os.write(master, b"x")
        process.wait(timeout=WAIT)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        os.close(master)
    return max_rss_kib(report)


def max_rss_kib(report):
    with open(report) as f:
        for line in f:
            if "Maximum resident set size" in line:
                return int(line.rsplit(":", 1)[1])
    raise Failure(f"no maximum resident set size in {report}")


# --- the terminal session in tmux, through the counting relay -----------------


class Tmux:
    def __init__(self, work, cols=80, rows=25):
        self.work = work
        self.socket = os.path.join(work, "tmux.sock")
        self.cols, self.rows = cols, rows
        self.conf = os.path.join(work, "tmux.conf")
        with open(self.conf, "w") as f:
            f.write("set -g status off\nset -g remain-on-exit on\nset -sg escape-time 10\n"
                    "set -g history-limit 0\n")

    def run(self, *args):
        result = subprocess.run(["tmux", "-u", "-S", self.socket, *args], capture_output=True,
                                stdin=subprocess.DEVNULL, env=dict(os.environ, **ENV))
        if result.returncode != 0:
            raise Failure(f"tmux {args[0]}: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode("utf-8", errors="replace")

    def start(self, argv):
        self.run("-f", self.conf, "new-session", "-d", "-x", str(self.cols), "-y", str(self.rows),
                 "-s", "b", "-c", self.work, *argv)

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], capture_output=True)

    def type(self, text):
        if text:
            self.run("send-keys", "-t", "b", "-l", text)

    def enter(self):
        self.run("send-keys", "-t", "b", "Enter")

    def screen(self):
        return [r.rstrip() for r in self.run("capture-pane", "-p", "-t", "b").split("\n")[: self.rows]]

    def cells(self):
        return parse_capture(self.run("capture-pane", "-p", "-e", "-t", "b"), self.cols, self.rows)

    def dead(self):
        return self.run("display-message", "-p", "-t", "b", "#{pane_dead}").strip() == "1"

    def wait(self, predicate, what):
        deadline = time.monotonic() + WAIT
        while True:
            rows = self.screen()
            if predicate(rows):
                return rows
            if time.monotonic() > deadline:
                raise Failure(f"timed out waiting for {what}; the screen:\n" + "\n".join(rows))
            time.sleep(0.02)

    def wait_row(self, row, text):
        return self.wait(lambda rows: len(rows) >= row and text in rows[row - 1], f"{text!r} on row {row}")


def settled_size(path, quiet=0.3):
    """The size of a growing file once it has not grown for `quiet` seconds."""
    deadline = time.monotonic() + WAIT
    size, since = os.path.getsize(path), time.monotonic()
    while time.monotonic() - since < quiet:
        if time.monotonic() > deadline:
            raise Failure(f"{path} keeps growing")
        time.sleep(0.02)
        now = os.path.getsize(path)
        if now != size:
            size, since = now, time.monotonic()
    return size


def children(pid):
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    stat = f.read()
            except OSError:
                continue
            if int(stat[stat.rindex(")") + 2:].split()[1]) == pid:
                found.append(int(entry))
    return found


ESCAPE_KINDS = [
    ("colour", re.compile(rb"\x1b\[[0-9;]*m|\x1b\([0-9A-Z]")),
    ("cursor", re.compile(rb"\x1b\[[0-9;]*[HfdGABCDE]|[\r\n\x08]")),
    ("erase", re.compile(rb"\x1b\[[0-9;]*[KJXP@LM]")),
    ("other", re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]|\x1b.")),
]


def byte_kinds(data):
    """How many of the bytes are text, and how many each kind of sequence."""
    counts = {kind: 0 for kind, _ in ESCAPE_KINDS}
    counts["text"] = 0
    pos = 0
    while pos < len(data):
        for kind, pattern in ESCAPE_KINDS:
            match = pattern.match(data, pos)
            if match:
                counts[kind] += match.end() - pos
                pos = match.end()
                break
        else:
            counts["text"] += 1
            pos += 1
    return counts


def visible(cells):
    """The cells as they look: a blank shows no foreground colour."""
    return [[(ch, None if ch == " " else colour) for ch, colour in row] for row in cells]


def changed_cells(before, after):
    """The cells that differ in character or colour, as they are after."""
    before, after = visible(before), visible(after)
    return [after[y][x] for y in range(len(after)) for x in range(len(after[y])) if before[y][x] != after[y][x]]


def terminal_session(quorvant, work, term_type=TERM, rows=25):
    """One whole session in tmux under `term_type`, in a window of 80 x
    `rows` (43 rows: the 43-row screen); the bytes of one editor pass and of
    a full repaint, the cells the pass changed, and the session's peak
    memory."""
    prompt = rows - 1 if rows == 43 else 24
    shutil.copy(EXAMPLE, work)
    log = os.path.join(work, "terminal.log")
    pid_file = os.path.join(work, "relay.pid")
    report = os.path.join(work, "session.time")
    open(log, "wb").close()
    term = Tmux(work, rows=rows)
    term.start(["env", f"TERM={term_type}", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", sys.executable,
                os.path.join(HERE, "pty_relay.py"), log, pid_file, "--",
                TIME, "-v", "-o", report, quorvant, "two-record.txt"])
    try:
        term.wait_row(17, MARKER.decode())
        term.type("x")
        term.wait_row(1, "THE SCREEN")
        term.wait_row(18, MARKER.decode())
        term.type("x")
        term.wait(lambda rows: any("Use 43 lines per screen [Yes]?" in r for r in rows), "the height question")
        term.type("y" if rows == 43 else "n")
        term.wait(lambda rows: any("ShortFirst be determined automatically" in r for r in rows),
                  "the ShortFirst question")
        term.type("y")
        term.wait_row(prompt, "Quit [No]?")
        term.enter()
        term.wait_row(prompt, "Name: Start")
        for entry in ENTRIES:
            term.type(entry)
            term.enter()
        term.type(LAST_ENTRY)
        term.wait(lambda rows: rows[prompt - 1].endswith("Length " + LAST_ENTRY), "the last entry typed")
        before_size = settled_size(log)
        before = term.cells()

        term.enter()
        term.wait(lambda rows: rows[prompt - 1].startswith("Quit [No]?"), "the next quit question")
        after_size = settled_size(log)
        after = term.cells()

        with open(pid_file) as f:
            time_pid = int(f.read())
        program = children(time_pid)
        if len(program) != 1:
            raise Failure(f"expected one program under {TIME}, found {program}")
        os.kill(program[0], signal.SIGWINCH)
        deadline = time.monotonic() + WAIT
        while os.path.getsize(log) == after_size:
            if time.monotonic() > deadline:
                raise Failure("no repaint after SIGWINCH")
            time.sleep(0.01)
        repaint_size = settled_size(log)
        if visible(term.cells()) != visible(after):
            raise Failure("the repaint shows another screen")

        term.type("y")
        term.enter()
        term.wait(lambda rows: any("Make a FILENAME.ini file [No]?" in r for r in rows), "the offer")
        term.type("y")
        term.enter()
        term.wait(lambda rows: any("Enter FILENAME" in r for r in rows), "the name prompt")
        term.type("sample")
        term.enter()
        term.wait(lambda rows: any("Enter a one-line description" in r for r in rows), "the description prompt")
        term.type("Bench")
        term.enter()
        deadline = time.monotonic() + WAIT
        while not term.dead():
            if time.monotonic() > deadline:
                raise Failure("the terminal session did not end")
            time.sleep(0.02)
    finally:
        term.close()
    check_ini(os.path.join(work, "sample.ini"))
    changed = changed_cells(before, after)
    with open(log, "rb") as f:
        written = f.read()
    return {
        "pass_kinds": byte_kinds(written[before_size:after_size]),
        "pass_bytes": after_size - before_size,
        "changed_cells": len(changed),
        "changed_bytes": sum(len(ch.encode("utf-8")) for ch, _ in changed),
        "repaint_bytes": repaint_size - after_size,
        "peak_kib": max_rss_kib(report),
    }


def check_ini(path):
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    if len(lines) != 28 or lines[-1] != b"" or b"Format1Response2Length = 60 " not in lines:
        raise Failure(f"{path} is not the expected file")
    os.unlink(path)


# --- piped runs ----------------------------------------------------------------


def piped_seconds(argv, keys, cwd, env=None, status=0):
    with open(os.path.join(cwd, "transcript.txt"), "wb") as out:
        started = time.perf_counter()
        result = subprocess.run(argv, input=keys, stdout=out, stderr=subprocess.STDOUT, cwd=cwd, env=env or ENV,
                                timeout=WAIT)
        took = time.perf_counter() - started
    if result.returncode != status:
        raise Failure(f"{argv[-1]}: exit status {result.returncode}, not {status}")
    with open(os.path.join(cwd, "transcript.txt"), "rb") as f:
        return took, f.read()


def whole_session_seconds(quorvant, work, env=None):
    took, transcript = piped_seconds([quorvant, "two-record.txt"], SESSION_KEYS, work, env)
    if b"Initialization parameters written to sample.ini" not in transcript:
        raise Failure(f"the piped session did not write its file: {transcript[-300:]!r}")
    check_ini(os.path.join(work, "sample.ini"))
    return took


def reading_seconds(quorvant, work, name, expected, status):
    # Keys for the help pages and the screen height only: the big file ends
    # the run with error 5 while it is read, the small one with error 62 at
    # the ShortFirst question, where the keys have run out. The error number
    # is the exit status.
    took, transcript = piped_seconds([quorvant, name], b"xxn", work, status=status)
    if expected.encode() not in transcript:
        raise Failure(f"the run on {name} did not end with {expected!r}: {transcript[-300:]!r}")
    return took


def peak_piped_kib(quorvant, work, name, keys):
    report = os.path.join(work, "piped.time")
    subprocess.run([TIME, "-v", "-o", report, quorvant, name], input=keys, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, cwd=work, env=ENV, timeout=WAIT)
    if os.path.exists(os.path.join(work, "sample.ini")):
        os.unlink(os.path.join(work, "sample.ini"))
    return max_rss_kib(report)


# --- pairs and their spread -----------------------------------------------------


def interleaved(runs, measure, yardstick):
    """`runs` pairs (measure, yardstick), taken back to back, the yardstick
    first in every other pair, so that neither always runs on the other's
    heels."""
    pairs = []
    for i in range(runs):
        if i % 2:
            base = yardstick()
            value = measure()
        else:
            value = measure()
            base = yardstick()
        pairs.append((value, base))
    return pairs


def rank(values, q):
    """The q-quantile by nearest rank: the smallest value that at least a
    fraction q of the values do not exceed."""
    ordered = sorted(values)
    return ordered[max(math.ceil(q * len(ordered)), 1) - 1]


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


class Spread:
    """Pairs of a measure and its yardstick: the median of each, and the min,
    median and max of the pairs' ratios."""

    def __init__(self, pairs):
        self.values = [v for v, _ in pairs]
        self.bases = [b for _, b in pairs]
        self.ratios = [v / b for v, b in pairs]
        self.value = median(self.values)
        self.base = median(self.bases)
        self.ratio = median(self.ratios)

    def ratio_text(self):
        return f"{min(self.ratios):.2f} / {self.ratio:.2f} / {max(self.ratios):.2f}"


def filesystem(folder):
    """The file system the folder lies on, as the mount table names it, with
    what `stat -f` calls it."""
    mounted, point = "?", ""
    real = os.path.realpath(folder)
    with open("/proc/self/mounts") as f:
        for line in f:
            source, where, kind = line.split()[:3]
            where = where.replace("\\040", " ")
            inside = real == where or real.startswith(where.rstrip("/") + "/")
            if inside and len(where) >= len(point):
                mounted, point = f"{kind} on {source}", where
    stat = subprocess.run(["stat", "-f", "-c", "%T", folder], capture_output=True, text=True)
    return f"{mounted} (`stat -f`: {stat.stdout.strip() or '?'})"


def verdict(ok):
    return "yes" if ok else "**no**"


def ms(seconds):
    return f"{seconds * 1000:.2f} ms"


def mib(kib):
    return f"{kib / 1024:.2f} MiB"


def check_shim(quorvant, shim, work):
    """A session with the shim logging: both fsync calls must pass through it,
    or the comparison would time nothing."""
    log = os.path.join(work, "fsync.log")
    env = dict(ENV, LD_PRELOAD=shim, FSYNC_SHIM_SKIP="1", FSYNC_SHIM_LOG=log)
    whole_session_seconds(quorvant, work, env)
    with open(log) as f:
        calls = f.read().split()
    os.unlink(log)
    if calls.count("fsync") + calls.count("fdatasync") != 2:
        raise Failure(f"expected the two fsync calls to pass through the shim, saw {calls}")


class BackgroundWriter:
    """Another process writing to the same file system, as a build or a copy
    would: dd writes a 16 MiB file in the folder again and again (at most 200
    times, without syncing), so that the kernel always has other data to
    write back. Stopped, with its dd, and removed on leaving."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "ballast")
        loop = 'i=0; while [ $i -lt 200 ]; do dd if=/dev/zero of="$1" bs=1M count=16 status=none; i=$((i+1)); done'
        self.process = subprocess.Popen(["sh", "-c", loop, "sh", self.path], start_new_session=True)

    def __enter__(self):
        time.sleep(0.5)  # under way before the first pair
        return self

    def __exit__(self, *exc):
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        if os.path.exists(self.path):
            os.unlink(self.path)


def print_startup_alone(startup, runs):
    print(f"Start-up, {runs} pairs in turns: QUORVANT {ms(startup.value)}, minimal ncurses screen"
          f" {ms(startup.base)} (medians); ratio min / median / max {startup.ratio_text()}; target ≤ 1.0:"
          f" {verdict(startup.ratio <= 1.0)}. Load average: {' '.join(f'{x:.2f}' for x in os.getloadavg())}.")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--quorvant", required=True)
    parser.add_argument("--minimal", required=True)
    parser.add_argument("--fsync-shim", help="the shared library built from fsync_shim.c (all but --only)")
    parser.add_argument("--runs", type=int, default=51, help="pairs of runs of each measure")
    parser.add_argument("--fsync-runs", type=int, default=101,
                        help="pairs of piped sessions with and without fsync")
    parser.add_argument("--dir", default=None, help="where the temporary working folder is made")
    parser.add_argument("--only", choices=["startup"], default=None,
                        help="take this one measure alone and print its row")
    args = parser.parse_args()
    if args.fsync_shim is None and args.only is None:
        parser.error("--fsync-shim is needed for the whole run")
    quorvant, minimal = os.path.abspath(args.quorvant), os.path.abspath(args.minimal)
    shim = os.path.abspath(args.fsync_shim or "")
    for tool in ("tmux", TIME):
        if shutil.which(tool) is None:
            sys.exit(f"bench: {tool} is missing")

    work = os.path.abspath(tempfile.mkdtemp(prefix="quorvant-bench-", dir=args.dir))
    try:
        where = filesystem(work)
        shutil.copy(EXAMPLE, work)
        big = os.path.join(work, "big.txt")
        with open(big, "wb") as f:
            f.truncate(1 << 30)  # sparse: no disk space taken

        minimal_startup = lambda: startup_seconds([minimal], work)  # noqa: E731
        print(f"bench: start-up, {args.runs} pairs ...", file=sys.stderr)
        startup = Spread(interleaved(args.runs, lambda: startup_seconds([quorvant, "two-record.txt"], work),
                                     minimal_startup))
        if args.only == "startup":
            print_startup_alone(startup, args.runs)
            return
        print(f"bench: terminal sessions in tmux, {args.runs} pairs ...", file=sys.stderr)
        sessions = interleaved(args.runs, lambda: terminal_session(quorvant, work),
                               lambda: minimal_peak_kib(minimal, work))
        against_cells = Spread([(t["pass_bytes"], t["changed_bytes"]) for t, _ in sessions])
        against_repaint = Spread([(t["pass_bytes"], t["repaint_bytes"]) for t, _ in sessions])
        memory = Spread([(t["peak_kib"], m) for t, m in sessions])
        cells = median([t["changed_cells"] for t, _ in sessions])
        kinds = {k: median([t["pass_kinds"][k] for t, _ in sessions]) for k in sessions[0][0]["pass_kinds"]}
        passes = {}
        for term_type, height in PASS_SHAPES[1:]:
            print(f"bench: editor passes under {term_type} at 80x{height}, {args.runs} runs ...", file=sys.stderr)
            runs = [terminal_session(quorvant, work, term_type, height) for _ in range(args.runs)]
            passes[(term_type, height)] = Spread([(t["pass_bytes"], t["changed_bytes"]) for t in runs])
        print(f"bench: piped sessions, {args.runs} pairs ...", file=sys.stderr)
        whole = Spread(interleaved(args.runs, lambda: whole_session_seconds(quorvant, work), minimal_startup))
        print(f"bench: reading, {args.runs} pairs ...", file=sys.stderr)
        reading = Spread(interleaved(
            args.runs,
            lambda: reading_seconds(quorvant, work, "big.txt", "Illegal function call", 5),
            lambda: reading_seconds(quorvant, work, "two-record.txt", "Input past end of file", 62),
        ))
        piped_kib = peak_piped_kib(quorvant, work, "two-record.txt", SESSION_KEYS)
        big_kib = peak_piped_kib(quorvant, work, "big.txt", b"xxn")
        print(f"bench: piped sessions with and without fsync, {args.fsync_runs} pairs ...", file=sys.stderr)
        check_shim(quorvant, shim, work)
        synced_env = dict(ENV, LD_PRELOAD=shim)
        skipped_env = dict(synced_env, FSYNC_SHIM_SKIP="1")
        def fsync_pairs():
            return Spread(interleaved(args.fsync_runs, lambda: whole_session_seconds(quorvant, work, synced_env),
                                      lambda: whole_session_seconds(quorvant, work, skipped_env)))
        fsync = fsync_pairs()
        print(f"bench: the same while another process writes, {args.fsync_runs} pairs ...", file=sys.stderr)
        with BackgroundWriter(work):
            fsync_busy = fsync_pairs()
    finally:
        shutil.rmtree(work, ignore_errors=True)

    rows = [
        ("Start-up to the first help page on a terminal", ms(startup.value),
         f"minimal ncurses screen: {ms(startup.base)}", startup, "≤ 1.0", startup.ratio <= 1.0),
        (f"Bytes to the terminal for one editor pass ({TERM}, 80x25)", f"{against_cells.value:.0f} B",
         f"cells changed: {against_cells.base:.0f} B ({cells:.0f} cells)", against_cells, "≤ 1.1",
         against_cells.ratio <= 1.1),
        *[(f"The same pass under {term_type}, 80x{height}", f"{spread.value:.0f} B",
           f"cells changed: {spread.base:.0f} B", spread, "≤ 1.1", spread.ratio <= 1.1)
          for (term_type, height), spread in passes.items()],
        ("The same pass against a full repaint", f"{against_repaint.value:.0f} B",
         f"full repaint: {against_repaint.base:.0f} B", against_repaint, "", None),
        ("Peak memory of a whole terminal session", mib(memory.value),
         f"minimal ncurses screen: {mib(memory.base)}", memory, "< 4 MiB", memory.value < 4096),
        ("Peak memory of a whole piped session", mib(piped_kib), "", None, "", None),
        ("Whole scripted session, piped keys to the written file", ms(whole.value),
         f"minimal start-up: {ms(whole.base)}", whole, "≤ 3", whole.ratio <= 3),
        ("A 1 GiB file without line ends (error 5 after 1 MiB)", ms(reading.value),
         f"small file: {ms(reading.base)}", reading, "≤ 2", reading.ratio <= 2),
        ("Peak memory on the 1 GiB file", mib(big_kib), "", None, "", None),
    ]
    print(f"Pairs of runs taken in turns ({args.runs} of each measure), the order swapped every other"
          f" pair; the first two columns are medians, the ratio is the min / median / max of the pairs'"
          f" ratios, and a target is met when the median meets it. Working folder on {where};"
          f" TERM={TERM}, 80x25.")
    print()
    print("| Measure | QUORVANT | Yardstick | Ratio min / median / max | Target | Met |")
    print("|---|---:|---|---:|---|---|")
    for name, value, yardstick, spread, target, ok in rows:
        ratio = spread.ratio_text() if spread else ""
        print(f"| {name} | {value} | {yardstick} | {ratio} | {target} | {'' if ok is None else verdict(ok)} |")
    missed = [row[0] for row in rows if row[5] is False]
    if missed:
        print()
        print("Missed: " + "; ".join(missed) + ".")
    print()
    print("The editor pass's bytes (medians): "
          + ", ".join(f"{kinds[k]:.0f} {k}" for k in ("text", "cursor", "colour", "erase", "other")) + ".")

    print()
    print(f"The whole piped session with and without its two fsync calls: {args.fsync_runs} pairs in turns,"
          f" fsync made a no-op by a preloaded shim in the second (both run with the shim), then as many"
          f" pairs while another process writes 16 MiB files into the same folder; working folder on"
          f" {where}. p90 is the nearest-rank 90th percentile.")
    print()
    print("| Whole piped session | min | median | p90 | max |")
    print("|---|---:|---:|---:|---:|")
    for when, spread in (("", fsync), (", another process writing", fsync_busy)):
        differences = [v - b for v, b in zip(spread.values, spread.bases)]
        for name, values in ((f"with the two fsync calls{when}", spread.values),
                             (f"without them{when}", spread.bases),
                             (f"difference within a pair{when}", differences)):
            print(f"| {name} | {ms(min(values))} | {ms(median(values))} | {ms(rank(values, 0.9))}"
                  f" | {ms(max(values))} |")

if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        sys.exit(f"bench: {failure}")
