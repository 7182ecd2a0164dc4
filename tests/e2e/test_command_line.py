"""The command line in a real terminal: help words, too many names, switches,
and keys typed ahead across the help pages. (Both file names given is the
scripted case command-line.)"""

import os
import unittest

import harness
from harness import NAME_PROMPT, PRESS_ANY_KEY, SCREEN_QUESTION, SHORTFIRST_QUESTION, Terminal

HELP = os.path.join(harness.FIXTURES, "help")


def page(n):
    with open(os.path.join(HELP, f"page{n}.txt"), encoding="utf-8") as f:
        return f.read().rstrip("\n").split("\n")


class HelpRequest(unittest.TestCase):
    def test_help_words_show_three_pages_and_end(self):
        for args in (["help"], ["HeLp"], ["/?"], ["?"], ["HELP", "ME"]):
            with self.subTest(args=args), Terminal(args) as term:
                term.wait_screen(page(1))
                term.type("x")
                term.wait_screen(page(2))
                term.type("x")
                self.assertEqual(term.wait_exit(), 0)
                # Page 3 stays readable, the cursor on the row below it.
                self.assertEqual(term.screen()[:23], page(3))
                self.assertEqual(term.cursor(), (24, 1))
                before, after = term.stty()
                self.assertEqual(before, after, "terminal modes restored")

    def test_near_help_words_are_file_names(self):
        # Only the exact help words count; these are taken as the input file.
        for args in (["?X"], ["data.txt", "?"]):
            with self.subTest(args=args), Terminal(args) as term:
                harness.pass_help_pages(term)
                term.type("n")
                # The name came from the command line: no prompt, the open fails.
                term.wait_text("File not found (or bad file name); try again.", row=23)
                self.assertEqual(term.row(24), NAME_PROMPT.rstrip())


class EarlyEnds(unittest.TestCase):
    """A usage error: the message on the screen and on standard error, status 2."""

    def test_messages_at_row_1_and_status_2(self):
        cases = [
            (["a", "b", "c"], "WARNING:  Too Many Parameters on command line.", "a third name: c"),
            (["-?"], "Unrecognized switch on command line.", "unknown option -?"),
            (["/HELP"], "Unrecognized switch on command line.", "unknown option /HELP"),
            (["a", "b", "/x"], "Unrecognized switch on command line.", "unknown option /x"),
            (["/x", "a", "b", "c"], "Unrecognized switch on command line.", "unknown option /x"),
        ]
        for args, message, detail in cases:
            with self.subTest(args=args), Terminal(args) as term:
                self.assertEqual(term.wait_exit(), 2)
                # The last screen, then standard error once the terminal is
                # given back: what was refused and where to look; nothing
                # else shown, no help pages.
                term.wait_screen([message, "quorvant: " + detail, "Try 'quorvant --help'."])
                before, after = term.stty()
                self.assertEqual(before, after, "terminal modes restored")


class TypedAhead(unittest.TestCase):
    def test_keys_typed_on_page_1_do_not_turn_page_2(self):
        # Window of 43 rows, so that the answer to the screen-height question
        # shows: y would switch (prompt on row 2), n keeps 25 (row 24).
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            with Terminal(["one-record.txt"], rows=43, cwd=work) as term:
                term.wait_text(PRESS_ANY_KEY)
                term.type("xy")  # x turns page 1; y waits in the buffer
                term.wait_text("THE SCREEN", row=1)
                rows = term.wait_stable()
                self.assertEqual(rows[:18], page(2), "page 2 waits for a fresh key")
                term.type("n")  # ends the wait; the oldest key, y, is read and dropped
                term.wait_text(SHORTFIRST_QUESTION, row=24)
                self.assertEqual(term.row(23), SCREEN_QUESTION.rstrip(), "answered n: 25 rows")


if __name__ == "__main__":
    harness.main()
