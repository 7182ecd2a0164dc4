#!/usr/bin/env python3
"""QUORVANT's benchmarks, each measured side by side with its yardstick in
the same run, so that the figures that count are ratios.

    bench.py --quorvant PATH --minimal PATH [--runs N]

- start-up: from starting the program on a terminal (a pty) to the first
  help page on it, against a minimal ncurses program that draws one screen;
- one editor pass: the bytes written to the terminal from the Enter after the
  last entry to the next quit question, against the bytes of the screen cells
  that changed and against a full repaint (tmux shows the screen; a relay in
  between counts the bytes);
- peak memory (maximum resident set size) of that whole terminal session;
- a whole scripted session, piped keys from the start to the written file,
  against the minimal program's start-up;
- a run on a 1 GiB file without line ends (sparse, made and deleted in a
  temporary folder) against the same run on a small file.

Prints the table that the README shows. Python 3 standard library only;
needs tmux and /usr/bin/time.
"""

import argparse
import fcntl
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


def changed_cells(before, after):
    """The cells that differ in character or colour, as they are after."""
    return [after[y][x] for y in range(len(after)) for x in range(len(after[y])) if before[y][x] != after[y][x]]


def terminal_session(quorvant, work):
    """One whole session in tmux; the bytes of one editor pass and of a full
    repaint, the cells the pass changed, and the session's peak memory."""
    shutil.copy(EXAMPLE, work)
    log = os.path.join(work, "terminal.log")
    pid_file = os.path.join(work, "relay.pid")
    report = os.path.join(work, "session.time")
    open(log, "wb").close()
    term = Tmux(work)
    term.start(["env", f"TERM={TERM}", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", sys.executable,
                os.path.join(HERE, "pty_relay.py"), log, pid_file, "--",
                TIME, "-v", "-o", report, quorvant, "two-record.txt"])
    try:
        term.wait_row(17, MARKER.decode())
        term.type("x")
        term.wait_row(1, "THE SCREEN")
        term.wait_row(18, MARKER.decode())
        term.type("x")
        term.wait_row(24, "Use 43 lines per screen [Yes]?")
        term.type("n")
        term.wait_row(24, "Let the parameter ShortFirst be determined automatically [Yes]?")
        term.type("y")
        term.wait_row(24, "Quit [No]?")
        term.enter()
        term.wait_row(24, "Name: Start")
        for entry in ENTRIES:
            term.type(entry)
            term.enter()
        term.type(LAST_ENTRY)
        term.wait(lambda rows: rows[23].endswith("Length " + LAST_ENTRY), "the last entry typed")
        before_size = settled_size(log)
        before = term.cells()

        term.enter()
        term.wait(lambda rows: rows[23].startswith("Quit [No]?"), "the next quit question")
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
        if term.cells() != after:
            raise Failure("the repaint shows another screen")

        term.type("y")
        term.enter()
        term.wait_row(24, "Make a FILENAME.ini file [No]?")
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


def piped_seconds(argv, keys, cwd, status=0):
    with open(os.path.join(cwd, "transcript.txt"), "wb") as out:
        started = time.perf_counter()
        result = subprocess.run(argv, input=keys, stdout=out, stderr=subprocess.STDOUT, cwd=cwd, env=ENV,
                                timeout=WAIT)
        took = time.perf_counter() - started
    if result.returncode != status:
        raise Failure(f"{argv[-1]}: exit status {result.returncode}, not {status}")
    with open(os.path.join(cwd, "transcript.txt"), "rb") as f:
        return took, f.read()


def whole_session_seconds(quorvant, work):
    took, transcript = piped_seconds([quorvant, "two-record.txt"], SESSION_KEYS, work)
    if b"Initialization parameters written to sample.ini" not in transcript:
        raise Failure(f"the piped session did not write its file: {transcript[-300:]!r}")
    check_ini(os.path.join(work, "sample.ini"))
    return took


def reading_seconds(quorvant, work, name, expected, status):
    # Keys for the help pages and the screen height only: the big file ends
    # the run with error 5 while it is read, the small one with error 62 at
    # the ShortFirst question, where the keys have run out. The error number
    # is the exit status.
    took, transcript = piped_seconds([quorvant, name], b"xxn", work, status)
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


# --- the table -----------------------------------------------------------------


class Paired:
    """Two measures taken back to back, `runs` times, in alternating order.
    The load of a busy machine only ever adds time, and adds it to both, which
    would squeeze their ratio towards 1: so each is taken at its best run, the
    one least disturbed."""

    def __init__(self, runs, measure, yardstick):
        values, bases = [], []
        for i in range(runs):
            if i % 2:
                bases.append(yardstick())
                values.append(measure())
            else:
                values.append(measure())
                bases.append(yardstick())
        self.value = min(values)
        self.base = min(bases)
        self.ratio = self.value / self.base

    def ratio_text(self):
        return f"{self.ratio:.2f}"


def verdict(ok):
    return "yes" if ok else "**no**"


def ms(seconds):
    return f"{seconds * 1000:.2f} ms"


def mib(kib):
    return f"{kib / 1024:.2f} MiB"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--quorvant", required=True)
    parser.add_argument("--minimal", required=True)
    parser.add_argument("--runs", type=int, default=51, help="pairs of runs of each timed measure")
    args = parser.parse_args()
    quorvant, minimal = os.path.abspath(args.quorvant), os.path.abspath(args.minimal)
    for tool in ("tmux", TIME):
        if shutil.which(tool) is None:
            sys.exit(f"bench: {tool} is missing")

    work = tempfile.mkdtemp(prefix="quorvant-bench-")
    try:
        shutil.copy(EXAMPLE, work)
        big = os.path.join(work, "big.txt")
        with open(big, "wb") as f:
            f.truncate(1 << 30)  # sparse: no disk space taken

        minimal_startup = lambda: startup_seconds([minimal], work)  # noqa: E731
        print(f"bench: start-up, {args.runs} pairs ...", file=sys.stderr)
        startup = Paired(args.runs, lambda: startup_seconds([quorvant, "two-record.txt"], work), minimal_startup)
        print("bench: a terminal session in tmux ...", file=sys.stderr)
        session = terminal_session(quorvant, work)
        minimal_kib = minimal_peak_kib(minimal, work)
        print(f"bench: piped sessions, {args.runs} pairs ...", file=sys.stderr)
        whole = Paired(args.runs, lambda: whole_session_seconds(quorvant, work), minimal_startup)
        print(f"bench: reading, {args.runs} pairs ...", file=sys.stderr)
        reading = Paired(
            args.runs,
            lambda: reading_seconds(quorvant, work, "big.txt", "Illegal function call", 5),
            lambda: reading_seconds(quorvant, work, "two-record.txt", "Input past end of file", 62),
        )
        piped_kib = peak_piped_kib(quorvant, work, "two-record.txt", SESSION_KEYS)
        big_kib = peak_piped_kib(quorvant, work, "big.txt", b"xxn")
    finally:
        shutil.rmtree(work, ignore_errors=True)

    pass_ratio = session["pass_bytes"] / session["changed_bytes"]
    rows = [
        ("Start-up to the first help page on a terminal", ms(startup.value),
         f"minimal ncurses screen: {ms(startup.base)}", startup.ratio_text(), "≤ 1.5", startup.ratio <= 1.5),
        ("Bytes to the terminal for one editor pass", f"{session['pass_bytes']} B",
         f"cells changed: {session['changed_bytes']} B ({session['changed_cells']} cells)",
         f"{pass_ratio:.2f}", "≤ 1.5", pass_ratio <= 1.5),
        ("The same pass against a full repaint", f"{session['pass_bytes']} B",
         f"full repaint: {session['repaint_bytes']} B",
         f"{session['pass_bytes'] / session['repaint_bytes']:.2f}", "", None),
        ("Peak memory of a whole terminal session", mib(session["peak_kib"]),
         f"minimal ncurses screen: {mib(minimal_kib)}", f"{session['peak_kib'] / minimal_kib:.2f}",
         "< 4 MiB", session["peak_kib"] < 4096),
        ("Peak memory of a whole piped session", mib(piped_kib), "", "", "", None),
        ("Whole scripted session, piped keys to the written file", ms(whole.value),
         f"minimal start-up: {ms(whole.base)}", whole.ratio_text(), "≤ 3", whole.ratio <= 3),
        ("A 1 GiB file without line ends (error 5 after 1 MiB)", ms(reading.value),
         f"small file: {ms(reading.base)}", reading.ratio_text(), "≤ 2", reading.ratio <= 2),
        ("Peak memory on the 1 GiB file", mib(big_kib), "", "", "", None),
    ]
    print(f"Times are the best of {args.runs} runs of each, taken in turns with the yardstick;"
          f" TERM={TERM}, 80x25.")
    print()
    print("| Measure | QUORVANT | Yardstick | Ratio | Target | Met |")
    print("|---|---:|---|---:|---|---|")
    for name, value, yardstick, ratio, target, ok in rows:
        print(f"| {name} | {value} | {yardstick} | {ratio} | {target} | {'' if ok is None else verdict(ok)} |")
    missed = [r[0] for r in rows if r[5] is False]
    if missed:
        print()
        print("Missed: " + "; ".join(missed) + ".")
    kinds = session["pass_kinds"]
    print()
    print("The editor pass's bytes: " + ", ".join(f"{kinds[k]} {k}" for k in ("text", "cursor", "colour", "erase", "other")) + ".")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        sys.exit(f"bench: {failure}")
