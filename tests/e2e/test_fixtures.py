"""Scripted sessions from tests/fixtures/e2e/<case>/script: keystrokes typed
into the program in tmux, with the screens and files it must produce. Each
script opens with a comment that says what its session checks.

Script commands, one a line ("#" starts a comment; an argument in quotes is
read as a Python string literal, so it can hold trailing blanks or quotes):

  size 80x25              window size (before start)
  resize 70x20            resizes the window once the program runs. Smaller
                          than the size the program started with: waits
                          until the cursor's row shows what it showed before
                          the first resize, cut to the width, with the cursor
                          in the same column. That size or larger: waits
                          until the screen and the cursor are exactly as they
                          were before the first resize (blank rows below);
                          back at that size, the next resize starts afresh
  copy SOURCE [NAME]      copies a file (from the case folder, else from the
                          repository root) into the working folder
  start [ARGS...]         starts the program in the working folder
  wait TEXT               waits until TEXT is on the screen
  wait-row N TEXT         waits until TEXT is on row N
  row N [TEXT]            waits until row N is TEXT (trailing blanks aside)
  not TEXT                once the program waits for a key or has ended,
                          TEXT is nowhere on the screen
  type TEXT               types TEXT
  line [TEXT]             types TEXT and Enter
  key NAME...             presses keys by tmux name (Enter, Escape, F1, ...)
  screen FILE             waits until the screen equals FILE's rows (a path
                          relative to the case folder; rows below it blank)
  cursor ROW COLUMN       waits until the cursor stands there
  colour ROW TEXT PC      waits until the non-blank characters of the first
                          TEXT on row ROW have PC colour PC (0-15; 7 takes
                          the terminal's default)
  exit STATUS             waits for the program's end, checks its status and
                          that the terminal modes are those it started with
  file NAME EXPECTED      file NAME in the working folder has EXPECTED's bytes
  no-file NAME            file NAME does not exist in the working folder
  files NAME...           the working folder holds these files and no others
"""

import ast
import os
import shlex
import shutil
import time
import unittest

import harness


def _text(rest):
    rest = rest.strip()
    if rest[:1] in ("'", '"') and rest[-1:] == rest[:1] and len(rest) > 1:
        return ast.literal_eval(rest)
    return rest


class Case:
    def __init__(self, test, folder):
        self.test = test
        self.folder = folder
        self.work = None
        self.term = None
        self.rows, self.cols = 25, 80
        self.before_shrinking = None  # the screen and cursor a resize must give back

    def source(self, name):
        local = os.path.join(self.folder, name)
        return local if os.path.exists(local) else os.path.join(harness.REPO, name)

    def expected_rows(self, name):
        with open(os.path.join(self.folder, name), encoding="utf-8") as f:
            return f.read().rstrip("\n").split("\n")

    def run(self):
        with harness.workdir() as work:
            self.work = work
            try:
                with open(os.path.join(self.folder, "script"), encoding="utf-8") as f:
                    for number, raw in enumerate(f, 1):
                        line = raw.rstrip("\n")
                        if not line.strip() or line.lstrip().startswith("#"):
                            continue
                        command, _, rest = line.strip().partition(" ")
                        try:
                            getattr(self, "do_" + command.replace("-", "_"))(rest)
                        except AssertionError as e:
                            raise AssertionError(f"script line {number}: {line}\n{e}") from None
            finally:
                if self.term:
                    self.term.close()

    def do_size(self, rest):
        self.cols, self.rows = (int(v) for v in rest.split("x"))

    def do_resize(self, rest):
        cols, rows = (int(v) for v in rest.split("x"))
        if self.before_shrinking is None:
            screen, cursor = self.steady_view()
            self.before_shrinking = screen[: self.rows], cursor
        screen, cursor = self.before_shrinking
        self.term.resize(cols, rows)
        if cols >= self.cols and rows >= self.rows:
            self.term.wait_screen(screen)
            self.settled(self.term.cursor, cursor, "cursor position after the resize")
            if (cols, rows) == (self.cols, self.rows):
                self.before_shrinking = None  # back at the start: the next resize starts afresh
            return
        cursor_row_text = screen[cursor[0] - 1][:cols].rstrip()
        self.settled(lambda: self.term.cursor()[1], cursor[1], "the cursor's column in the smaller window")
        self.settled(lambda: self.term.row(self.term.cursor()[0]).rstrip(), cursor_row_text, "the cursor's row")

    def steady_view(self):
        """The screen and the cursor once the program waits for a key and the
        terminal has shown all it wrote (the cursor moves a moment after the
        text is drawn)."""
        self.term.settle()
        view = self.term.screen(), self.term.cursor()
        deadline = time.monotonic() + harness.WAIT
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = self.term.screen(), self.term.cursor()
            if now == view:
                break
            view = now
        return view

    def do_copy(self, rest):
        args = shlex.split(rest)
        shutil.copyfile(self.source(args[0]), os.path.join(self.work, args[-1] if len(args) > 1 else os.path.basename(args[0])))

    def do_start(self, rest):
        self.term = harness.Terminal(shlex.split(rest), rows=self.rows, cols=self.cols, cwd=self.work).start()

    def do_wait(self, rest):
        self.term.wait_text(_text(rest))

    def do_wait_row(self, rest):
        row, _, text = rest.strip().partition(" ")
        self.term.wait_text(_text(text), row=int(row))

    def do_row(self, rest):
        row, _, text = rest.strip().partition(" ")
        self.term.wait_rows(int(row), [_text(text)])

    def do_not(self, rest):
        text = _text(rest)
        if not self.term.dead():
            self.term.settle()
        self.test.assertNotIn(text, "\n".join(self.term.screen()), "text that must not be shown")

    def do_type(self, rest):
        self.term.type(_text(rest))

    def do_line(self, rest):
        self.term.line(_text(rest))

    def do_key(self, rest):
        self.term.keys(*rest.split())

    def do_screen(self, rest):
        self.term.wait_screen(self.expected_rows(rest.strip()))

    def settled(self, value, want, what):
        """Waits a while for value() to be want (the terminal draws the text
        a moment before it moves the cursor or sets the colours)."""
        try:
            self.term.wait_for(lambda _: value() == want, what)
        except harness.TimeoutFailure:
            self.test.assertEqual(value(), want, what)

    def do_cursor(self, rest):
        want = tuple(int(v) for v in rest.split())
        self.settled(self.term.cursor, want, "cursor position")

    def do_colour(self, rest):
        row_text, _, pc = rest.strip().rpartition(" ")
        row, _, text = row_text.partition(" ")
        text = _text(text)

        def colours():
            cells = self.term.cells()[int(row) - 1]
            at = "".join(ch for ch, _ in cells).find(text)
            return at >= 0 and {7 if c is None else c for ch, c in cells[at:at + len(text)] if ch != " "}

        self.settled(colours, {int(pc)}, f"colours of {text!r} on row {row}")

    def do_exit(self, rest):
        self.test.assertEqual(self.term.wait_exit(), int(rest), "exit status")
        before, after = self.term.stty()
        self.test.assertEqual(before, after, "terminal modes restored")

    def do_file(self, rest):
        name, expected = shlex.split(rest)
        path = os.path.join(self.work, name)
        self.test.assertTrue(os.path.exists(path), f"{name} was not written; files: {os.listdir(self.work)}")
        want = harness.read_bytes(os.path.join(self.folder, expected))
        got = harness.read_bytes(path)
        if got != want:
            w, g = want.split(b"\r\n"), got.split(b"\r\n")
            diff = [f"line {i + 1}: want {a!r}\n        got  {b!r}" for i, (a, b) in enumerate(zip(w, g)) if a != b]
            self.test.fail(f"{name} differs from {expected} ({len(g)} vs {len(w)} pieces):\n" + "\n".join(diff[:10]))

    def do_no_file(self, rest):
        name = rest.strip()
        self.test.assertFalse(os.path.exists(os.path.join(self.work, name)), f"{name} should not exist")

    def do_files(self, rest):
        self.test.assertEqual(sorted(os.listdir(self.work)), sorted(shlex.split(rest)), "files in the working folder")


def cases():
    return sorted(
        d for d in os.listdir(harness.FIXTURES) if os.path.exists(os.path.join(harness.FIXTURES, d, "script"))
    )


class ScriptedSessions(unittest.TestCase):
    def test_cases(self):
        found = cases()
        self.assertTrue(found, "no scripted cases found")
        for name in found:
            with self.subTest(case=name):
                Case(self, os.path.join(harness.FIXTURES, name)).run()


if __name__ == "__main__":
    harness.main()
