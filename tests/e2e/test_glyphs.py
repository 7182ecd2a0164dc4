"""Bytes from a sample file and from a file name reach the terminal as code
page 437 glyphs: escape sequences, bells, tabs and bytes 128-255 are shown,
never acted on."""

import os
import unittest

import harness
from harness import GLYPH_SAMPLE_NAME as NAME
from harness import Terminal, expected_preview


CONTENT = 100  # RESPONSES1 is columns 24..123: two preview lines of 67 and 33
NASTY = (
    b"\x1b[2J"  # clear screen
    b"\x1b]0;title\x07"  # set window title
    b"\x07\t"  # bell, tab
    b"\x1bc"  # full reset
    b"\x9b2J"  # clear screen, 8-bit form
    b"\x0e\x1b(0"  # shift out, line-drawing set
    b"\x1b[?1049h"  # alternate screen
    b"\x1b[5;5H"  # cursor to 5,5
)


def sample_records():
    """Five records of 123 bytes holding every byte value but 0, 13 and 26
    (which end or shorten lines) and a set of terminal control sequences. The
    line feed comes last, after the first record's CR LF: a lone line feed
    as the file's first line end would make it a Unix text file."""
    every = bytes(b for b in range(1, 256) if b not in (10, 13, 26)) + b"\n"
    stream = NASTY + every
    stream += b"." * (5 * CONTENT - len(stream))
    return [b"01" + NAME + stream[i * CONTENT:(i + 1) * CONTENT] for i in range(5)]


class Glyphs(unittest.TestCase):
    def test_sample_bytes_and_file_name_shown_as_glyphs(self):
        records = sample_records()
        name = "esc\x1b[2J.dat"
        with harness.workdir() as work:
            harness.write_bytes(os.path.join(work, name), b"".join(r + b"\r\n" for r in records))
            with Terminal([name], rows=43, cwd=work) as term:
                term.wait_text(harness.PRESS_ANY_KEY)
                title = term.title()
                screen = harness.start_to_editor(term, tall=True)
                self.assertEqual(screen[5:30], expected_preview(records))
                self.assertEqual(screen[0][:28], "     SCORBEX'S FORMAT FINDER", "nothing cleared or moved the header")
                self.assertTrue(screen[1].startswith(" " * 12 + "esc←[2J.dat" + " " * 11 + "3rd = 123"), screen[1])
                self.assertEqual(screen[3][:9], "Start:  3")
                self.assertEqual(term.cursor(), (42, len(harness.QUIT_PROMPT) + 1), "cursor where the program put it")
                self.assertEqual(term.title(), title, "window title unchanged")
                self.assertFalse(term.bell(), "no bell rang")
                # And still a working terminal afterwards: a pass redraws the same.
                term.line("")
                for _ in range(6):
                    term.line("")
                screen = term.wait_for(
                    lambda rows: rows[41].startswith(harness.QUIT_PROMPT) and "Rspns2" in rows[41], "the next pass"
                )
                self.assertEqual(screen[5:30], expected_preview(records))
                self.assertFalse(term.bell(), "no bell rang")


if __name__ == "__main__":
    harness.main()
