"""The error trap seen in a real terminal: errors that cannot be repaired end
with the fatal report, which waits for a key. (Bad input file names asked for
again are the scripted case name-recovery.)"""

import os
import re
import unittest

import harness
from harness import Terminal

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


class FatalReport(unittest.TestCase):
    def test_unrepairable_input_files_end_with_the_report(self):
        cases = [
            # name, file content, number, message
            ("empty.txt", b"", 62, "Input past end of file"),
            ("eof-first.txt", b"\x1arest of the file\r\n", 62, "Input past end of file"),
        ]
        for name, content, number, message in cases:
            with self.subTest(name=name), harness.workdir() as work:
                harness.write_bytes(os.path.join(work, name), content)
                with Terminal([name], cwd=work) as term:
                    harness.pass_help_pages(term)
                    # Keys typed before the report are dropped, not taken as
                    # the key it waits for.
                    term.type("nzzz")
                    rows = term.wait_text(HIT_ANY_KEY)
                    assert_fatal_report(self, rows, number, message)
                    term.wait_stable(quiet=0.8)
                    self.assertFalse(term.dead(), "the report waits for a fresh key")
                    self.assertEqual(term.press_until_exit(), number, "the error number is the exit status")
                    before, after = term.stty()
                    self.assertEqual(before, after, "terminal modes restored")
                    # The report is still readable after the end.
                    assert_fatal_report(self, term.screen(), number, message)


if __name__ == "__main__":
    harness.main()
