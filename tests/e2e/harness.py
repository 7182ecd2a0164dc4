"""Runs the built program in a real terminal (a detached tmux session) or with
piped input, and reads back what the user would see.

Python 3 standard library only. The program's path comes from the QUORVANT
environment variable; a test file's arguments are those of unittest (a test
name to run one test, for example).
"""

import contextlib
import fcntl
import os
import re
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

SKIP = 77  # ctest's SKIP_RETURN_CODE for a machine without tmux

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLES = os.path.join(REPO, "examples")
FIXTURES = os.path.join(REPO, "tests", "fixtures", "e2e")

# Waits scale with the machine: QUORVANT_E2E_SLOW=3 gives three times as long.
SLOW = float(os.environ.get("QUORVANT_E2E_SLOW", "1"))
WAIT = 5.0 * SLOW

TERM = "tmux-256color"
LOCALE = "C.UTF-8"


def program():
    path = os.environ.get("QUORVANT")
    if not path:
        raise RuntimeError("set QUORVANT to the path of the built program")
    return os.path.abspath(path)


def example(name):
    return os.path.join(EXAMPLES, name)


def program_env(extra=None):
    env = {k: v for k, v in os.environ.items() if not k.startswith("TMUX")}
    env.update(LANG=LOCALE, LC_ALL=LOCALE, TERM=TERM)
    if extra:
        env.update(extra)
    return env


# --- colours ---------------------------------------------------------------

# The PC's colour numbers count blue=1, green=2, red=4; the terminal's ANSI
# numbers count red=1, green=2, blue=4. Bright (8) is the same bit in both.
def ansi_to_pc(ansi):
    if ansi is None:
        return None
    swapped = (ansi & 2) | ((ansi & 1) << 2) | ((ansi & 4) >> 2)
    return (ansi & 8) | swapped


_SGR = re.compile(r"\x1b\[([0-9;:]*)m")
_OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;:?]*[A-Za-z]|\][^\x07\x1b]*(\x07|\x1b\\)|.)")


class _Pen:
    def __init__(self):
        self.reset()

    def reset(self):
        self.fg = None  # ANSI 0-255, or None for the terminal's default
        self.bold = False

    def apply(self, params):
        codes = [int(p) if p.isdigit() else 0 for p in re.split("[;:]", params)] if params else [0]
        i = 0
        while i < len(codes):
            c = codes[i]
            if c == 0:
                self.reset()
            elif c == 1:
                self.bold = True
            elif c == 22:
                self.bold = False
            elif 30 <= c <= 37:
                self.fg = c - 30
            elif 90 <= c <= 97:
                self.fg = c - 90 + 8
            elif c == 39:
                self.fg = None
            elif c in (38, 48):
                if i + 1 < len(codes) and codes[i + 1] == 5:
                    if c == 38 and i + 2 < len(codes):
                        self.fg = codes[i + 2]
                    i += 2
                elif i + 1 < len(codes) and codes[i + 1] == 2:
                    i += 4
            i += 1

    def pc_colour(self):
        """The PC colour of the pen; None for the default foreground."""
        fg = self.fg
        if fg is not None and fg < 8 and self.bold:
            fg += 8  # bold on a base colour is its bright twin
        if fg is not None and fg > 15:
            return ("ansi", fg)
        return ansi_to_pc(fg)


def parse_cells(text):
    """capture-pane -p -e output as rows of (character, PC colour) cells.

    tmux carries the pen from one row to the next, so the state does too."""
    pen = _Pen()
    rows = []
    for line in text.split("\n"):
        cells = []
        pos = 0
        while pos < len(line):
            ch = line[pos]
            if ch == "\x1b":
                m = _SGR.match(line, pos)
                if m:
                    pen.apply(m.group(1))
                    pos = m.end()
                    continue
                m = _OTHER_ESCAPE.match(line, pos)
                pos = m.end() if m else pos + 1
                continue
            cells.append((ch, pen.pc_colour()))
            pos += 1
        rows.append(cells)
    return rows


def is_normal_white(colour):
    """PC colour 7: light grey, or the terminal's default foreground."""
    return colour in (7, None)


# --- tmux session -----------------------------------------------------------


class TimeoutFailure(AssertionError):
    pass


class Terminal:
    """One program in its own tmux server, in a window of cols x rows.

    With wrap=True (the default) the program runs inside a small shell that
    records `stty -g` before and after it and the program's exit status, and
    shields itself from Ctrl+C so that it always outlives the program."""

    def __init__(self, args=(), rows=25, cols=80, cwd=None, wrap=True):
        self.dir = tempfile.mkdtemp(prefix="quorvant-e2e-")
        self.cwd = cwd or self.dir
        self.rows = rows
        self.cols = cols
        self.sock = os.path.join(self.dir, "sock")
        self.args = list(args)
        self.wrap = wrap
        self.started = False
        self.pid = None

    # lifecycle

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _conf(self):
        conf = os.path.join(self.dir, "tmux.conf")
        with open(conf, "w") as f:
            f.write(
                "set -g status off\n"
                "set -g remain-on-exit on\n"
                "set -g remain-on-exit-format ''\n"  # no extra line that scrolls the pane
                "set -sg escape-time 10\n"
                f"set -g default-terminal {TERM}\n"
                "set -g history-limit 0\n"
            )
        return conf

    def command(self):
        prog = " ".join(shlex.quote(a) for a in [program()] + self.args)
        if not self.wrap:
            return prog
        d = shlex.quote(self.dir)
        return (
            f"trap : INT; stty -g > {d}/stty.before; {prog}; s=$?; "
            f"stty -g > {d}/stty.after; echo $s > {d}/status; exit $s"
        )

    def start(self):
        conf = self._conf()
        shell = shutil.which("sh") or "/bin/sh"
        self.tmux(
            "-f", conf, "new-session", "-d", "-x", str(self.cols), "-y", str(self.rows),
            "-s", "t", "-c", self.cwd, shell, "-c", self.command(),
        )
        self.started = True
        return self

    def close(self):
        if self.started:
            subprocess.run(
                ["tmux", "-S", self.sock, "kill-server"],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            )
            self.started = False
        shutil.rmtree(self.dir, ignore_errors=True)

    def tmux(self, *args):
        result = subprocess.run(
            ["tmux", "-u", "-S", self.sock] + list(args),
            stdin=subprocess.DEVNULL, capture_output=True, env=program_env(), cwd=self.cwd,
        )
        if result.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(args)}: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode("utf-8", errors="replace")

    def display(self, fmt):
        return self.tmux("display-message", "-p", "-t", "t", fmt).rstrip("\n")

    # keyboard

    def type(self, text):
        """Types literal text (a leading "-" included)."""
        if text:
            self.settle()
            self.tmux("send-keys", "-t", "t", "-l", "--", text)

    def keys(self, *names):
        """Presses keys by tmux name: Enter, Escape, C-c, Up, F1, Space, BSpace."""
        self.settle()
        self.tmux("send-keys", "-t", "t", *names)

    def settle(self):
        """Waits until the program sits in a wait for input.

        A screen that asks for a key is shown a moment before the program
        starts waiting for it; a key sent in that moment counts as typed
        ahead, which is not what a test that presses a key means."""
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            state = input_wait_state(self.program_pid())
            if state is None:
                time.sleep(0.05)  # this system does not tell: a user's pause
                return
            if state:
                return
            time.sleep(0.005)

    def line(self, text=""):
        """Types a reply and Enter."""
        self.type(text)
        self.keys("Enter")

    # screen

    def screen(self):
        """The visible rows, trailing blanks removed, exactly `rows` of them."""
        out = self.tmux("capture-pane", "-p", "-t", "t").split("\n")
        rows = [r.rstrip(" ") for r in out[: self.rows]]
        return rows + [""] * (self.rows - len(rows))

    def cells(self):
        out = self.tmux("capture-pane", "-p", "-e", "-t", "t")
        return parse_cells(out)[: self.rows]

    def row(self, n):
        """Row n, counting from 1."""
        return self.screen()[n - 1]

    def text(self):
        return "\n".join(self.screen())

    def cursor(self):
        """(row, column), counting from 1."""
        x, y = self.display("#{cursor_x} #{cursor_y}").split()
        return int(y) + 1, int(x) + 1

    def title(self):
        return self.display("#{pane_title}")

    def bell(self):
        return self.display("#{window_bell_flag}") == "1"

    def pty_size(self):
        """(cols, rows) of the terminal the program runs on."""
        fd = os.open(self.display("#{pane_tty}"), os.O_RDONLY | os.O_NOCTTY)
        try:
            rows, cols = struct.unpack("hhhh", fcntl.ioctl(fd, termios.TIOCGWINSZ, bytes(8)))[:2]
        finally:
            os.close(fd)
        return cols, rows

    def resize(self, cols, rows):
        """Resizes the window and waits until the program has been told: tmux
        resizes its own screen at once, the terminal a moment later."""
        self.tmux("resize-window", "-t", "t", "-x", str(cols), "-y", str(rows))
        self.cols, self.rows = cols, rows
        self.wait_for(lambda _: self.pty_size() == (cols, rows), f"the terminal at {cols}x{rows}")
        self.settle()

    # waiting

    def wait_for(self, predicate, what, timeout=None):
        """Polls the screen until predicate(rows) holds; returns the rows."""
        deadline = time.monotonic() + (timeout or WAIT)
        delay = 0.01
        while True:
            rows = self.screen()
            if predicate(rows):
                return rows
            if time.monotonic() > deadline:
                raise TimeoutFailure(f"timed out waiting for {what}; screen:\n{show(rows)}")
            time.sleep(delay)
            delay = min(delay * 1.5, 0.1)

    def wait_text(self, text, row=None, timeout=None):
        """Waits until `text` is on the screen (on row `row` if given)."""
        if row is None:
            return self.wait_for(lambda rows: any(text in r for r in rows), repr(text), timeout)
        return self.wait_for(
            lambda rows: len(rows) >= row and text in rows[row - 1], f"{text!r} on row {row}", timeout
        )

    def wait_rows(self, first, expected, timeout=None):
        """Waits until the rows from row `first` on equal `expected`."""
        want = [r.rstrip(" ") for r in expected]
        return self.wait_for(
            lambda rows: rows[first - 1:first - 1 + len(want)] == want, f"rows {first}.. to be {want!r}", timeout
        )

    def wait_screen(self, expected, timeout=None):
        """Waits until the screen equals `expected` rows (blank rows below)."""
        want = [r.rstrip(" ") for r in expected]

        def same(rows):
            return rows[: len(want)] == want and all(r == "" for r in rows[len(want):])

        try:
            return self.wait_for(same, "the expected screen", timeout)
        except TimeoutFailure:
            raise TimeoutFailure(screen_diff(want, self.screen())) from None

    def wait_stable(self, quiet=0.3):
        """Waits until the screen has not changed for `quiet` seconds.

        Only for checks that something does NOT happen."""
        last, since = self.screen(), time.monotonic()
        deadline = since + WAIT
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = self.screen()
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet * SLOW:
                return now
        return last

    # the process

    def dead(self):
        return self.display("#{pane_dead}") == "1"

    def wait_exit(self, timeout=None):
        """Waits for the program to end; returns its exit status."""
        deadline = time.monotonic() + (timeout or WAIT)
        while not self.dead():
            if time.monotonic() > deadline:
                raise TimeoutFailure(f"program did not end; screen:\n{show(self.screen())}")
            time.sleep(0.02)
        self._settle_after_exit(deadline)
        if self.wrap:
            # The wrapper's record: 128 + n after signal n. (tmux 3.3 does not
            # always come to know the status of a dead pane.)
            with open(os.path.join(self.dir, "status")) as f:
                return int(f.read())
        while True:
            status, sig = self.display("#{pane_dead_status} #{pane_dead_signal}").partition(" ")[::2]
            if status:
                return int(status)
            if sig:
                return 128 + int(sig)
            if time.monotonic() > deadline:
                raise TimeoutFailure("tmux does not know the exit status")
            time.sleep(0.01)

    def _settle_after_exit(self, deadline):
        """Waits until tmux has drawn the last of the dead program's output: a
        pane can be marked dead before its final bytes reach the screen."""
        last, still = None, 0
        while still < 3 and time.monotonic() < deadline:
            rows = self.screen()
            still = still + 1 if rows == last else 0
            last = rows
            time.sleep(0.04)

    def press_until_exit(self, key="q", timeout=None):
        """Presses a key every so often until the program ends; for the final
        key wait, which drops keys typed during its short pause."""
        deadline = time.monotonic() + (timeout or WAIT)
        while not self.dead():
            if time.monotonic() > deadline:
                raise TimeoutFailure(f"program did not end on a key; screen:\n{show(self.screen())}")
            self.type(key)
            for _ in range(10):
                if self.dead():
                    break
                time.sleep(0.02)
        return self.wait_exit()

    def pane_pid(self):
        return int(self.display("#{pane_pid}"))

    def program_pid(self, timeout=None):
        """The program's process id (the wrapper's child when wrapped)."""
        if self.pid is None:
            shell = self.pane_pid()
            if not self.wrap:
                self.pid = shell
                return shell
            deadline = time.monotonic() + (timeout or WAIT)
            while not self.pid:
                for pid in children(shell):
                    self.pid = pid
                if time.monotonic() > deadline:
                    raise TimeoutFailure("no program process under the wrapper")
                time.sleep(0.01)
        return self.pid

    def signal(self, sig):
        os.kill(self.program_pid(), sig)

    def stty(self):
        """The terminal modes (stty -g) before and after the program."""
        with open(os.path.join(self.dir, "stty.before")) as b, open(os.path.join(self.dir, "stty.after")) as a:
            return b.read().strip(), a.read().strip()


_INPUT_WAITS = ("poll", "select", "ep_poll", "wait_woken", "n_tty_read", "pipe_read")


def input_wait_state(pid):
    """True when process `pid` sleeps in a wait for input (or is gone), False
    while it runs, None when the system does not say."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
        with open(f"/proc/{pid}/wchan") as f:
            wchan = f.read().strip()
    except FileNotFoundError:
        return True
    except OSError:
        return None
    state = stat[stat.rindex(")") + 2:].split()[0]
    if state in ("Z", "X"):
        return True
    if wchan in ("", "0"):
        return None
    return state == "S" and any(w in wchan for w in _INPUT_WAITS)


def children(pid):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        fields = stat[stat.rindex(")") + 2:].split()
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


# --- help pages and start-up dialogue -------------------------------------

PRESS_ANY_KEY = "Press any key to continue"
SCREEN_QUESTION = "Use 43 lines per screen [Yes]? "
NAME_PROMPT = "Name of Input File:  "
SHORTFIRST_QUESTION = "Let the parameter ShortFirst be determined automatically [Yes]?"
QUIT_PROMPT = "Quit [No]? "


def pass_help_pages(term):
    """Turns help pages 1 and 2 and waits for the screen-height question."""
    term.wait_text("SCORBEX'S FORMAT FINDER", row=1)
    term.wait_text(PRESS_ANY_KEY)
    term.type("x")
    term.wait_text("THE SCREEN", row=1)
    term.wait_text(PRESS_ANY_KEY)
    term.type("x")
    term.wait_text("STRATEGY", row=1)
    return term.wait_text(SCREEN_QUESTION.rstrip())


def to_name_prompt(term):
    """From the start to the input file's name prompt on 25 rows."""
    pass_help_pages(term)
    term.type("n")
    term.wait_text(NAME_PROMPT.rstrip(), row=24)


def start_to_editor(term, tall=False, name=None, shortfirst_key="y"):
    """From the start to the editor's first quit question."""
    pass_help_pages(term)
    term.type("y" if tall else "n")
    if name is not None:
        term.wait_text(NAME_PROMPT.rstrip())  # the screen capture drops trailing blanks
        term.line(name)
    term.wait_text(SHORTFIRST_QUESTION)
    term.type(shortfirst_key)
    return term.wait_text(QUIT_PROMPT.rstrip(), row=42 if tall else 24)


# --- errors and their report ----------------------------------------------

NOT_FOUND = "File not found (or bad file name); try again."
PATH_NOT_FOUND = "Path not found; try again."
HIT_ANY_KEY = "Hit any key to return to system"


def report_line(message):
    return re.compile(
        "^" + re.escape(message) + " in line 0 of module QUORVANT at address [0-9A-F]{4}:[0-9A-F]{4}$"
    )


def assert_fatal_report(test, rows, number, message):
    """The lines "Unrecoverable error--" with the number, the report line,
    then "Hit any key to return to system", in this order."""
    text = [r.rstrip() for r in rows]
    # The heading follows whatever stood on the cursor's row (a reply that
    # stays on its line, for one).
    heading = f"Unrecoverable error-- {number}"
    headings = [i for i, r in enumerate(text) if r.endswith(heading)]
    test.assertTrue(headings, f"no {heading!r}:\n" + "\n".join(text))
    first = headings[0]
    pattern = report_line(message)
    reports = [i for i, r in enumerate(text) if pattern.match(r)]
    test.assertTrue(reports, f"no report line for {message!r}:\n" + "\n".join(text))
    test.assertGreater(reports[0], first)
    test.assertLessEqual(reports[0] - first, 2, "the report follows the heading")
    if HIT_ANY_KEY in text:
        test.assertGreater(text.index(HIT_ANY_KEY), reports[0])


# --- the sample of every byte -------------------------------------------------

# The PC's glyphs of codes 0-31; 127 is ⌂ and 128-255 are Python's cp437 codec.
LOW_GLYPHS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"

GLYPH_SAMPLE_NAME = b"ABCDEFGHIJKLMNOPQRSTU"  # 21 letters from column 3: NAME is 3..23


def glyph(byte):
    """The glyph a byte of a record shows in the preview."""
    if byte in (9, 10, 13):
        byte = 8  # masked line ends and tabs
    if byte < 32:
        return LOW_GLYPHS[byte]
    if byte == 127:
        return "⌂"
    return bytes([byte]).decode("cp437")


def expected_preview(records):
    """The preview of records of 123 characters: "01", the NAME and 100
    characters of RESPONSES1 on two lines."""
    rows = []
    for record in records:
        content = "".join(glyph(b) for b in record[23:])
        rows += [
            "      Junk1┤01├",
            "       Name┤" + GLYPH_SAMPLE_NAME.decode() + "├",
            "  Response1┤" + content[:67] + "├",
            "  Response1┤" + content[67:] + "├",
            "",
        ]
    return rows


# --- runs under other conditions ----------------------------------------------

NOBODY = 65534


class AsUser(Terminal):
    """The program run through a command prefix (setpriv, to drop root)."""

    def __init__(self, args=(), prefix=(), **kw):
        super().__init__(args, **kw)
        self.prefix = list(prefix)

    def command(self):
        prog = " ".join(shlex.quote(a) for a in self.prefix + [program()] + self.args)
        d = shlex.quote(self.dir)
        return (
            f"trap : INT; stty -g > {d}/stty.before; {prog}; s=$?; "
            f"stty -g > {d}/stty.after; echo $s > {d}/status; exit $s"
        )


def run_as_nobody_prefix():
    """A prefix that runs the program as an ordinary user when the tests run
    as root (who may read any file); None when that cannot be done here."""
    if os.geteuid() != 0:
        return []
    setpriv = shutil.which("setpriv")
    if not setpriv:
        return None
    prefix = [setpriv, f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]
    probe = subprocess.run(prefix + ["test", "-x", program()], stdin=subprocess.DEVNULL)
    return prefix if probe.returncode == 0 else None


def sanitized(path):
    """Whether the program was built with AddressSanitizer."""
    with open(path, "rb") as f:
        return b"__asan_init" in f.read()


# --- reporting ---------------------------------------------------------------


def show(rows):
    return "\n".join(f"{i + 1:2}|{r}" for i, r in enumerate(rows))


def screen_diff(want, seen):
    lines = ["screen differs (row: expected / seen):"]
    for i in range(max(len(want), len(seen))):
        w = want[i] if i < len(want) else ""
        s = seen[i] if i < len(seen) else ""
        mark = "  " if w == s else "!!"
        lines.append(f"{mark}{i + 1:2} want|{w}")
        if w != s:
            lines.append(f"{mark}{i + 1:2} seen|{s}")
    return "\n".join(lines)


@contextlib.contextmanager
def workdir():
    d = tempfile.mkdtemp(prefix="quorvant-e2e-work-")
    try:
        yield d
    finally:
        shutil.rmtree(d, ignore_errors=True)


def copy_example(name, folder, as_name=None):
    target = os.path.join(folder, as_name or name)
    shutil.copyfile(example(name), target)
    return target


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)
    return path


# --- piped runs -------------------------------------------------------------


def run_piped(args, keystrokes, cwd, timeout=None):
    """Runs the program with keystrokes on a pipe and standard output to a
    file; returns (status, output bytes, seconds taken)."""
    out_path = os.path.join(cwd, ".quorvant-stdout")
    started = time.monotonic()
    with open(out_path, "wb") as out:
        proc = subprocess.Popen(
            [program()] + list(args), stdin=subprocess.PIPE, stdout=out, stderr=subprocess.PIPE,
            cwd=cwd, env=program_env(), start_new_session=True,
        )
        try:
            _, err = proc.communicate(keystrokes, timeout=timeout or WAIT)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()
            raise TimeoutFailure(f"program did not end on piped input; output:\n{read_bytes(out_path)!r}")
    took = time.monotonic() - started
    output = read_bytes(out_path)
    os.unlink(out_path)
    return proc.returncode, output, took


# --- entry point -------------------------------------------------------------


def main(needs_tmux=True):
    if needs_tmux and shutil.which("tmux") is None:
        print("tmux is not installed: skipping the terminal tests")
        sys.exit(SKIP)
    unittest.main(verbosity=2)
