"""The layout editor in a real terminal: refused replies on the prompt row,
which scroll the screen until the next pass draws it whole again. (A full
session with changed values is the scripted case typical-run, the ShortFirst
entry shortfirst-entry, an entry that overflows and is asked again
overflow-entry.)"""

import unittest

import harness
from harness import QUIT_PROMPT, Terminal

REDO = "Redo from start"


class RefusedReplies(unittest.TestCase):
    def test_comma_reply_scrolls_the_screen_and_asks_again(self):
        for rows, prompt_row in ((25, 24), (43, 42)):
            with self.subTest(rows=rows), harness.workdir() as work:
                harness.copy_example("two-record.txt", work)
                with Terminal(["two-record.txt"], rows=rows, cwd=work) as term:
                    before = harness.start_to_editor(term, tall=rows == 43)
                    self.assertIn("Record Lengths", before[0])
                    term.line("a,b")
                    screen = term.wait_text(REDO, row=prompt_row - 1)
                    # Two line ends on the window's bottom row: everything above
                    # moved up two rows; the last row is outside the window.
                    self.assertEqual(screen[: prompt_row - 3], before[2 : prompt_row - 1])
                    self.assertEqual(screen[prompt_row - 3], QUIT_PROMPT + "a,b")
                    self.assertEqual(screen[prompt_row - 1], QUIT_PROMPT.rstrip())
                    self.assertEqual(screen[prompt_row:], [""] * (rows - prompt_row))
                    self.assertEqual(term.cursor(), (prompt_row, len(QUIT_PROMPT) + 1))

                    # A quoted reply keeps its comma and is an answer: not y, so the entries follow.
                    term.line('"n,o"')
                    term.wait_text("Name: Start", row=prompt_row)
                    self.assertEqual(term.cursor(), (prompt_row, 13))
                    # Refused at an entry too; the values stay as they were.
                    term.line("1,2")
                    term.wait_rows(prompt_row - 1, [REDO, "Start"])
                    for reply in ("", "", "", "", "", ""):
                        term.line(reply)
                    screen = term.wait_text(QUIT_PROMPT.rstrip(), row=prompt_row)
                    # Two refusals scrolled four rows: the next pass draws the
                    # header panel again and starts from a whole screen, with
                    # no stale values row behind.
                    self.assertEqual(screen[: prompt_row - 1], before[: prompt_row - 1])
                    self.assertEqual(screen[prompt_row - 1], QUIT_PROMPT.rstrip())


if __name__ == "__main__":
    harness.main()
