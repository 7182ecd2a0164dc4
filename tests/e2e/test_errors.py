"""The error trap seen in a real terminal: errors that cannot be repaired end
with the fatal report, which waits for a key. (Bad input file names asked for
again are the scripted case name-recovery.)"""

import os
import unittest

import harness
from harness import HIT_ANY_KEY, Terminal, assert_fatal_report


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
