"""The terminal itself: keys typed ahead, a window smaller than the console,
and the terminal's modes after every kind of end. (A 43-row console in a
25-row window from the start is the scripted case tall-console-small-window.)"""

import os
import signal
import unittest

import harness
from harness import (
    HIT_ANY_KEY,
    NAME_PROMPT,
    PRESS_ANY_KEY,
    QUIT_PROMPT,
    SCREEN_QUESTION,
    SHORTFIRST_QUESTION,
    Terminal,
    to_name_prompt,
)


class TypedAhead(unittest.TestCase):
    def test_screen_height_answer_typed_before_the_question(self):
        # The key that turns page 2 and the answer arrive together, before
        # page 3 and the question are shown.
        for answer, prompt_row in (("n", 24), ("y", 2)):
            with self.subTest(answer=answer), Terminal(rows=43) as term:
                term.wait_text(PRESS_ANY_KEY)
                term.type("x")
                term.wait_text("THE SCREEN", row=1)
                term.wait_text(PRESS_ANY_KEY)
                term.type("x" + answer)
                term.wait_text(NAME_PROMPT.rstrip(), row=prompt_row)


class LineEntry(unittest.TestCase):
    def test_backspace_escape_and_the_255_character_limit(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            with Terminal(cwd=work) as term:
                to_name_prompt(term)
                term.type("a" * 255)
                # 21 + 255 characters: the echo wraps onto three more rows.
                term.wait_for(lambda rows: rows[23] == "a" * 36, "the whole echo")
                self.assertFalse(term.bell())
                term.type("b")  # one too many: refused with a beep
                term.wait_for(lambda rows: term.bell(), "a bell")
                term.keys("Escape")  # clears the line, wrapped rows included
                rows = term.wait_for(lambda rows: "a" * 10 not in "".join(rows), "the line cleared")
                prompt_row = rows.index(NAME_PROMPT.rstrip()) + 1
                self.assertEqual(term.cursor(), (prompt_row, len(NAME_PROMPT) + 1))
                term.type("one-recorX")
                term.keys("BSpace")
                term.type("d.txx")
                term.keys("BSpace")
                term.line("t")
                rows = term.wait_text(SHORTFIRST_QUESTION)
                self.assertEqual(rows[prompt_row - 1], NAME_PROMPT + "one-record.txt")
                term.type("y")
                term.wait_text(QUIT_PROMPT.rstrip(), row=24)
                self.assertEqual(term.row(2).split()[0], "one-record.txt")


class SmallWindow(unittest.TestCase):
    def test_60x20_window_follows_the_cursor_and_recovers_at_80x25(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            with Terminal(["one-record.txt"], rows=20, cols=60, cwd=work) as term:
                rows = term.wait_text(PRESS_ANY_KEY)
                self.assertIn("80x25", rows[19], "a notice on the last line")
                self.assertEqual(term.cursor(), (rows.index(PRESS_ANY_KEY) + 1, len(PRESS_ANY_KEY) + 1))
                term.type("x")
                term.wait_text("THE SCREEN")
                term.wait_text(PRESS_ANY_KEY)
                term.type("x")
                # Row 24 of the console, where the question is, is in view.
                rows = term.wait_text(SCREEN_QUESTION.rstrip())
                self.assertIn("80x25", rows[19])
                self.assertEqual(term.cursor()[0], rows.index(SCREEN_QUESTION.rstrip()) + 1)
                term.type("n")
                term.wait_text(SHORTFIRST_QUESTION[-30:])
                term.type("y")
                rows = term.wait_text(QUIT_PROMPT.rstrip())
                row = next(i for i, r in enumerate(rows) if r.startswith(QUIT_PROMPT.rstrip())) + 1
                self.assertEqual(term.cursor(), (row, len(QUIT_PROMPT) + 1))
                # The window grows: the whole console is shown again.
                term.resize(80, 25)
                with open(os.path.join(harness.FIXTURES, "startup", "editor-25.txt"), encoding="utf-8") as f:
                    term.wait_screen(f.read().rstrip("\n").split("\n"))
                term.line("y")
                term.wait_text("Make a FILENAME.ini file [No]?", row=24)
                term.line("n")
                self.assertEqual(term.wait_exit(), 0)
                before, after = term.stty()
                self.assertEqual(before, after)


class TerminalModesAfterEveryEnd(unittest.TestCase):
    def check_modes(self, term):
        before, after = term.stty()
        self.assertEqual(before, after, "stty -g before and after the program")

    def test_normal_end_leaves_the_last_screen(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            with Terminal(["one-record.txt"], cwd=work) as term:
                harness.start_to_editor(term)
                term.line("y")
                term.wait_text("Make a FILENAME.ini file [No]?", row=24)
                term.line("n")
                self.assertEqual(term.wait_exit(), 0)
                self.check_modes(term)
                rows = term.screen()
                self.assertTrue(rows[2].startswith("Start: 11  20         31     50"), rows[2])
                self.assertEqual(rows[22], "Make a FILENAME.ini file [No]? n")

    def test_fatal_report(self):
        with harness.workdir() as work:
            harness.write_bytes(os.path.join(work, "empty.txt"), b"")
            with Terminal(["empty.txt"], cwd=work) as term:
                harness.pass_help_pages(term)
                term.type("n")
                term.wait_text(HIT_ANY_KEY)
                self.assertEqual(term.press_until_exit(), 62, "the error number is the exit status")
                self.check_modes(term)

    def test_break_key(self):
        # Ctrl+C on a help page (a key wait) and in a line entry.
        for where in ("page 1", "name prompt"):
            with self.subTest(where=where), Terminal() as term:
                if where == "page 1":
                    term.wait_text(PRESS_ANY_KEY)
                else:
                    to_name_prompt(term)
                    term.type("half a na")
                term.keys("C-c")
                rows = term.wait_text(HIT_ANY_KEY)
                text = [r.rstrip() for r in rows]
                self.assertTrue(any(r.endswith("*Break*") for r in text), "\n".join(text))
                self.assertEqual(term.press_until_exit(), 130, "the break's status")
                self.check_modes(term)

    def test_termination_signals(self):
        for sig in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=sig.name), Terminal() as term:
                to_name_prompt(term)
                term.type("half a na")
                term.wait_text(NAME_PROMPT + "half a na", row=24)
                term.signal(sig)
                self.assertEqual(term.wait_exit(), 128 + sig, "ended by the signal")
                self.check_modes(term)


if __name__ == "__main__":
    harness.main()
