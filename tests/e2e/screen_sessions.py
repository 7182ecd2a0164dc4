"""One scripted session, run under a terminal type and a window size, with
its screens read back cell by cell, colours included, by two independent
emulators: tmux, and pyte fed the program's bytes from a pty of its own.

record_screens.py stores the screens a build draws; test_screens.py checks
the built program against them. Python 3 standard library, and pyte
(Debian's python3-pyte) for the second emulator.
"""

import copy
import fcntl
import json
import os
import re
import select
import shutil
import struct
import subprocess
import termios
import time

import harness

TERMINAL_TYPES = ["xterm-256color", "tmux-256color", "screen", "linux", "vt100"]
WINDOW_ROWS = [25, 43, 24]
FOLDER = os.path.join(harness.REPO, "tests", "fixtures", "screens")
QUIET = 0.3 * harness.SLOW

# The session: the help pages, a yes to 43 rows, two editor passes (the
# second shortens the NAME and so shifts the preview's rows), an entry out
# of range (its message on the screen's last row), the file written, and
# the screen left behind at the end. ("wait", text) waits for the text,
# ("settle", None) for the program's next wait for a key, ("shot", name)
# records the screen once it is still.
SESSION = [
    ("wait", "Press any key to continue"), ("shot", "help-1"), ("type", "x"),
    ("wait", "THE SCREEN"), ("type", "x"),
    ("wait", "Use 43 lines per screen"), ("shot", "height"), ("type", "y"),
    ("wait", "ShortFirst be determined"), ("type", "y"),
    ("wait", "Quit [No]?"), ("shot", "editor-1"),
    ("line", ""), ("line", "12"), ("line", ""), ("line", ""), ("line", ""), ("line", ""), ("line", "60"),
    ("wait", "Quit [No]?"), ("shot", "editor-2"),
    ("line", "n"), ("line", "11"), ("line", ""), ("line", "32"), ("line", "200"), ("line", ""), ("line", "300"),
    ("wait", "Quit [No]?"), ("shot", "editor-3"),
    ("line", "n"), ("line", "99999"), ("settle", None), ("shot", "overflow"),
    ("line", ""), ("line", ""), ("line", ""), ("line", ""), ("line", ""), ("line", ""),
    ("wait", "Quit [No]?"), ("line", "y"),
    ("wait", "Make a FILENAME.ini file"), ("line", "y"),
    ("wait", "Enter FILENAME"), ("line", "sample"),
    ("wait", "one-line description"), ("shot", "description"), ("line", "Biology"),
    ("end", None), ("shot", "after-end"),
]


def fixture_path(emulator, term, rows):
    return os.path.join(FOLDER, emulator, f"{term}-80x{rows}.json")


# --- cells ------------------------------------------------------------------

# A cell as it looks: its character, and the colours and attributes that
# show. The foreground and bold of a blank are not seen, so they are left out.
def look(char, fg, bg, bold, reverse):
    if char == " " and not reverse:
        return [" ", None, bg, False, False]
    return [char, fg, bg, bool(bold), bool(reverse)]


_SGR = re.compile(r"\x1b\[([0-9;:]*)m")
_OTHER = re.compile(r"\x1b(\[[0-9;:?]*[A-Za-z]|\][^\x07\x1b]*(\x07|\x1b\\)|.)")


def _apply_sgr(pen, params):
    codes = [int(p) if p.isdigit() else 0 for p in re.split("[;:]", params)] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            pen.update(fg=None, bg=None, bold=False, reverse=False)
        elif c == 1:
            pen["bold"] = True
        elif c == 22:
            pen["bold"] = False
        elif c == 7:
            pen["reverse"] = True
        elif c == 27:
            pen["reverse"] = False
        elif 30 <= c <= 37 or 90 <= c <= 97:
            pen["fg"] = c - 30 if c < 90 else c - 82
        elif 40 <= c <= 47 or 100 <= c <= 107:
            pen["bg"] = c - 40 if c < 100 else c - 92
        elif c == 39:
            pen["fg"] = None
        elif c == 49:
            pen["bg"] = None
        elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
            pen["fg" if c == 38 else "bg"] = codes[i + 2]
            i += 2
        i += 1


def tmux_cells(text, rows, cols):
    """capture-pane -p -e output as rows of looks, cols cells each."""
    pen = dict(fg=None, bg=None, bold=False, reverse=False)
    grid = []
    for line in text.split("\n")[:rows]:
        cells, pos = [], 0
        while pos < len(line):
            if line[pos] == "\x1b":
                m = _SGR.match(line, pos)
                if m:
                    _apply_sgr(pen, m.group(1))
                    pos = m.end()
                    continue
                m = _OTHER.match(line, pos)
                pos = m.end() if m else pos + 1
                continue
            cells.append(look(line[pos], pen["fg"], pen["bg"], pen["bold"], pen["reverse"]))
            pos += 1
        grid.append(cells)
    grid += [[] for _ in range(rows - len(grid))]
    return [without_trailing_blanks(row[:cols], cols) for row in grid]


def without_trailing_blanks(row, cols):
    """capture-pane leaves out a row's blanks after the last cell written,
    whatever their background; so a blank end of a row, written or erased,
    is one look here. (pyte sees their backgrounds.)"""
    row = list(row)
    while row and row[-1][0] == " " and not row[-1][4]:
        row.pop()
    return row + [look(" ", None, None, False, False)] * (cols - len(row))


def pyte_cells(screen):
    grid = []
    for y in range(screen.lines):
        line = screen.buffer[y]
        grid.append([look(c.data or " ", c.fg, c.bg, c.bold, c.reverse)
                     for c in (line[x] for x in range(screen.columns))])
    return grid


# --- the two emulators ------------------------------------------------------


class TmuxRun:
    def __init__(self, term, rows, cwd):
        self.term = harness.Terminal(["two-record.txt"], rows=rows, cols=80, cwd=cwd)
        self.type_name = term

    def __enter__(self):
        env_term = self.type_name
        command = self.term.command
        self.term.command = lambda: f"TERM={env_term}; export TERM; " + command()
        self.term.start()
        return self

    def __exit__(self, *exc):
        self.term.close()

    def wait(self, text):
        self.term.wait_text(text)

    def settle(self, _):
        self.term.settle()

    def type(self, text):
        self.term.type(text)

    def line(self, text):
        self.term.line(text)

    def end(self):
        return self.term.wait_exit()

    def shot(self):
        self.term.wait_stable(QUIET)
        out = self.term.tmux("capture-pane", "-p", "-e", "-t", "t")
        return {"cells": tmux_cells(out, self.term.rows, 80), "cursor": list(self.term.cursor())}


def _pyte_with_repeat():
    """pyte's screen and stream, taught what terminfo entries offer and pyte
    0.8 does not know: REP (ESC [ n b, the last character n times more) and
    SU and SD (ESC [ n S and ESC [ n T, the scrolling region moved n rows);
    the alternate screen (private mode 1049: the screen and the cursor kept
    on entering, given back on leaving); and ED made to erase every cell of
    its rows, not only those written before (which keeps the background of
    the others). pyte erases lines
    and characters in the background set (as with bce); the blanks that
    inserting, deleting and scrolling bring in get it too, as in xterm and
    tmux, rather than pyte's own default."""
    import pyte  # Debian's python3-pyte

    class Screen(pyte.Screen):
        last = " "

        def draw(self, data):
            super().draw(data)
            if data:
                self.last = data[-1]

        saved = None

        def set_mode(self, *modes, **kwargs):
            if kwargs.get("private") and 1049 in modes and self.saved is None:
                lines = {y: dict(line) for y, line in self.buffer.items()}
                self.saved = (lines, copy.copy(self.cursor))
                self.erase_in_display(2)
            super().set_mode(*modes, **kwargs)

        def reset_mode(self, *modes, **kwargs):
            if kwargs.get("private") and 1049 in modes and self.saved is not None:
                lines, self.cursor = self.saved
                self.saved = None
                self.buffer.clear()
                for y, line in lines.items():
                    self.buffer[y].update(line)
            super().reset_mode(*modes, **kwargs)

        def erase_in_display(self, how=0, *args, **kwargs):
            for y in range(self.lines):
                line = self.buffer[y]
                for x in range(self.columns):
                    line[x] = line[x]  # every cell written, so that ED reaches it
            super().erase_in_display(how, *args, **kwargs)

        def _blank(self, y, columns):
            line = self.buffer[y]
            for x in columns:
                line[x] = self.cursor.attrs

        def _blank_rows(self, rows):
            for y in rows:
                self._blank(y, range(self.columns))

        def insert_characters(self, count=None):
            super().insert_characters(count)
            x = self.cursor.x
            self._blank(self.cursor.y, range(x, min(x + (count or 1), self.columns)))

        def delete_characters(self, count=None):
            super().delete_characters(count)
            first = max(self.cursor.x, self.columns - (count or 1))
            self._blank(self.cursor.y, range(first, self.columns))

        def _region(self):
            return self.margins or (0, self.lines - 1)

        def insert_lines(self, count=None):
            top, bottom = self._region()
            y = self.cursor.y
            super().insert_lines(count)
            if top <= y <= bottom:
                self._blank_rows(range(y, min(y + (count or 1), bottom + 1)))

        def delete_lines(self, count=None):
            top, bottom = self._region()
            y = self.cursor.y
            super().delete_lines(count)
            if top <= y <= bottom:
                self._blank_rows(range(max(y, bottom + 1 - (count or 1)), bottom + 1))

        def index(self):
            top, bottom = self._region()
            at_bottom = self.cursor.y == bottom
            super().index()
            if at_bottom:
                self._blank_rows([bottom])

        def reverse_index(self):
            top, bottom = self._region()
            at_top = self.cursor.y == top
            super().reverse_index()
            if at_top:
                self._blank_rows([top])

        def repeat_last(self, count=1, *args, **kwargs):
            self.draw(self.last * max(count, 1))

        def _scrolled(self, count, row, step):
            x, y = self.cursor.x, self.cursor.y
            top, bottom = self.margins or (0, self.lines - 1)
            self.cursor.y = bottom if row == "bottom" else top
            for _ in range(max(count, 1)):
                step()
            self.cursor.x, self.cursor.y = x, y

        def scroll_up(self, count=1, *args, **kwargs):
            self._scrolled(count, "bottom", self.index)

        def scroll_down(self, count=1, *args, **kwargs):
            self._scrolled(count, "top", self.reverse_index)

    class Stream(pyte.ByteStream):
        csi = dict(pyte.ByteStream.csi, b="repeat_last", S="scroll_up", T="scroll_down")

    return Screen, Stream


class PyteRun:
    """The program on a pty of its own; every byte it writes goes to pyte."""

    def __init__(self, term, rows, cwd):
        screen, stream = _pyte_with_repeat()
        self.screen = screen(80, rows)
        self.stream = stream(self.screen)
        self.type_name, self.rows, self.cwd = term, rows, cwd

    def __enter__(self):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", self.rows, 80, 0, 0))
        env = harness.program_env({"TERM": self.type_name})
        self.process = subprocess.Popen(
            [harness.program(), "two-record.txt"], stdin=slave, stdout=slave, stderr=slave,
            cwd=self.cwd, env=env, start_new_session=True,
            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.master = master
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)

    def _read(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:
            data = b""
        if not data:
            time.sleep(timeout)
            return False
        self.stream.feed(data)
        return True

    def _text(self):
        return "\n".join(self.screen.display)

    def wait(self, text):
        deadline = time.monotonic() + harness.WAIT
        while text not in self._text():
            if time.monotonic() > deadline:
                raise harness.TimeoutFailure(f"timed out waiting for {text!r}:\n{self._text()}")
            self._read(0.05)

    def settle(self, _):
        self._settle()

    def _settle(self):
        deadline = time.monotonic() + harness.WAIT
        while time.monotonic() < deadline and self.process.poll() is None:
            if harness.input_wait_state(self.process.pid) in (None, True):
                break
            self._read(0.005)

    def type(self, text):
        self._settle()
        os.write(self.master, text.encode())

    def line(self, text):
        self.type(text)
        self._settle()
        os.write(self.master, b"\r")

    def end(self):
        deadline = time.monotonic() + harness.WAIT
        while self.process.poll() is None and time.monotonic() < deadline:
            self._read(0.02)
        return self.process.wait(timeout=1)

    def shot(self):
        while self._read(QUIET):
            pass
        return {"cells": pyte_cells(self.screen), "cursor": [self.screen.cursor.y + 1, self.screen.cursor.x + 1]}


EMULATORS = {"tmux": TmuxRun, "pyte": PyteRun}


def run_session(emulator, term, rows):
    """The session's screens by checkpoint name."""
    shots = {}
    with harness.workdir() as work:
        shutil.copy(harness.example("two-record.txt"), work)
        with EMULATORS[emulator](term, rows, work) as run:
            for action, argument in SESSION:
                if action == "shot":
                    shots[argument] = run.shot()
                elif action == "end":
                    status = run.end()
                    if status != 0:
                        raise AssertionError(f"exit status {status}")
                else:
                    getattr(run, action)(argument)
    return shots


def differences(want, seen):
    """A line for every cell that differs, and a cursor that stands elsewhere."""
    lines = []
    for name, shot in want.items():
        got = seen.get(name)
        if got is None:
            lines.append(f"{name}: not reached")
            continue
        for y, (row_want, row_got) in enumerate(zip(shot["cells"], got["cells"]), 1):
            for x, (a, b) in enumerate(zip(row_want, row_got), 1):
                if a != b:
                    lines.append(f"{name}: row {y} column {x}: want {a}, seen {b}")
        if shot["cursor"] != got["cursor"] and name != "after-end":
            lines.append(f"{name}: cursor at {got['cursor']}, want {shot['cursor']}")
    return lines


# Stored as the rows' text, and their looks as one letter a cell, named in
# the file's legend: small, and a changed screen shows in a diff.
LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"


def save(path, shots):
    legend = {}
    stored = {}
    for name, shot in shots.items():
        looks = []
        for row in shot["cells"]:
            letters = ""
            for cell in row:
                key = json.dumps(cell[1:])
                if key not in legend:
                    legend[key] = LETTERS[len(legend)]
                letters += legend[key]
            looks.append(letters)
        stored[name] = {"cursor": shot["cursor"], "text": ["".join(c[0] for c in row) for row in shot["cells"]],
                        "looks": looks}
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        letters = {letter: json.loads(key) for key, letter in legend.items()}
        f.write('{"legend": ' + json.dumps(letters) + ',\n"shots": ')
        json.dump(stored, f, ensure_ascii=False, indent=1)
        f.write("}\n")


def load(path):
    with open(path, encoding="utf-8") as f:
        stored = json.load(f)
    legend = stored["legend"]
    return {name: {"cursor": shot["cursor"],
                   "cells": [[[ch] + legend[letter] for ch, letter in zip(text, looks)]
                             for text, looks in zip(shot["text"], shot["looks"])]}
            for name, shot in stored["shots"].items()}
