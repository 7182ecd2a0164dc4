"""The initialization file step in a real terminal: an existing file and the
overwrite question, the return from 43 to 25 rows, and an existing file that
survives the program being killed while it writes. (A typical run with the
file's bytes is the scripted case typical-run.)"""

import os
import signal
import unittest

import harness
from harness import QUIT_PROMPT, Terminal

OFFER = "Make a FILENAME.ini file [No]? "
NAME_PROMPT = "Enter FILENAME (.ini will be added): "
DESCRIBE = "Enter a one-line description of the input data file."
DESCRIPTION_PROMPT = "     ' "
OLD_CONTENT = b"F1Default = 0\r\n     ' the old file, kept byte for byte\r\n\x1a"


def quit_editor(term, prompt_row=24):
    term.wait_text(QUIT_PROMPT.rstrip(), row=prompt_row)
    term.line("y")
    term.wait_text(OFFER.rstrip(), row=prompt_row)


class Overwrite(unittest.TestCase):
    def test_existing_file_kept_after_n_and_overwritten_after_y(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            keep = harness.write_bytes(os.path.join(work, "keep.ini"), OLD_CONTENT)
            with Terminal(["one-record.txt"], cwd=work) as term:
                harness.start_to_editor(term)
                quit_editor(term)
                term.line("y")
                term.wait_text(NAME_PROMPT.rstrip(), row=24)
                term.line("keep")
                term.wait_text("keep.ini already exists; overwrite? [No]", row=23)
                term.type("n")
                # The name is asked again; the file is as it was.
                rows = term.wait_text(NAME_PROMPT.rstrip(), row=24)
                self.assertEqual(rows[21:23], [NAME_PROMPT + "keep", "keep.ini already exists; overwrite? [No]"])
                self.assertEqual(harness.read_bytes(keep), OLD_CONTENT)
                # The same name again: asked again; Enter is no as well.
                exists = "keep.ini already exists; overwrite? [No]"
                term.line("keep")
                term.wait_rows(20, [NAME_PROMPT + "keep", exists, NAME_PROMPT + "keep", exists, ""])
                term.keys("Enter")
                term.wait_rows(20, [NAME_PROMPT + "keep", exists, NAME_PROMPT + "keep", exists, NAME_PROMPT])
                term.line("keep.ini")  # holds ".ini": nothing added
                term.wait_rows(20, [NAME_PROMPT + "keep", exists, NAME_PROMPT + "keep.ini", exists, ""])
                term.type("Y")
                term.wait_text(DESCRIBE, row=23)
                self.assertEqual(harness.read_bytes(keep), OLD_CONTENT, "not touched before the description")
                term.line("overwritten")
                term.wait_text("Initialization parameters written to keep.ini", row=23)
                self.assertEqual(term.wait_exit(), 0)
            content = harness.read_bytes(keep)
            lines = content.split(b"\r\n")
            self.assertEqual(len(lines), 28, "27 lines, each ending in CR LF")
            self.assertEqual(lines[17], b"     ' overwritten")
            self.assertEqual(lines[-1], b"", "nothing of the old file after the last line end")
            self.assertEqual(sorted(os.listdir(work)), ["keep.ini", "one-record.txt"])


class TallScreen(unittest.TestCase):
    def test_43_rows_back_at_25_after_the_offer(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            with Terminal(["one-record.txt"], rows=43, cwd=work) as term:
                harness.start_to_editor(term, tall=True)
                quit_editor(term, prompt_row=42)
                term.line("y")
                # Back at 25 rows: cleared, the name asked on row 1.
                term.wait_screen([NAME_PROMPT])
                term.line("tall")
                term.wait_screen([NAME_PROMPT + "tall", DESCRIBE, DESCRIPTION_PROMPT])
                # Refused replies fill the window: each takes three rows (the
                # reply, the line end after Enter and the one before the
                # message, "Redo from start"). Eight need 27 rows: the window
                # scrolled three rows at row 24, and nothing is below it.
                for _ in range(8):
                    term.line("a,b")
                pattern = {0: DESCRIPTION_PROMPT + "a,b", 1: "", 2: "Redo from start"}
                term.wait_screen([pattern[row % 3] for row in range(1, 24)] + [DESCRIPTION_PROMPT])
                term.line("done")
                rows = term.wait_text("Initialization parameters written to tall.ini", row=23)
                self.assertEqual(rows[20:22], [DESCRIPTION_PROMPT + "done", ""])
                self.assertEqual(term.wait_exit(), 0)
            self.assertIn(b"     ' done\r\n", harness.read_bytes(os.path.join(work, "tall.ini")))

    def test_43_rows_back_at_25_after_no(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            with Terminal(["one-record.txt"], rows=43, cwd=work) as term:
                harness.start_to_editor(term, tall=True)
                quit_editor(term, prompt_row=42)
                term.line("")
                self.assertEqual(term.wait_exit(), 0)
                # The switch back cleared the screen.
                self.assertEqual(term.screen(), [""] * 43)
                before, after = term.stty()
                self.assertEqual(before, after)
            self.assertEqual(os.listdir(work), ["one-record.txt"], "no file made")


class EndedWhileWriting(unittest.TestCase):
    def test_existing_file_survives_an_end_at_the_description_prompt(self):
        for sig in (signal.SIGKILL, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=sig.name), harness.workdir() as work:
                harness.copy_example("one-record.txt", work)
                keep = harness.write_bytes(os.path.join(work, "keep.ini"), OLD_CONTENT)
                with Terminal(["one-record.txt", "keep.ini"], cwd=work) as term:
                    harness.start_to_editor(term)
                    quit_editor(term)
                    term.line("y")
                    term.wait_text("keep.ini already exists; overwrite? [No]", row=23)
                    term.type("y")
                    term.wait_text(DESCRIPTION_PROMPT.rstrip(), row=24)
                    term.type("half a descrip")
                    term.wait_text(DESCRIPTION_PROMPT + "half a descrip", row=24)
                    term.signal(sig)
                    self.assertEqual(term.wait_exit(), 128 + sig)
                    if sig != signal.SIGKILL:
                        before, after = term.stty()
                        self.assertEqual(before, after, "terminal modes restored")
                self.assertEqual(harness.read_bytes(keep), OLD_CONTENT)
                if sig != signal.SIGKILL:
                    self.assertEqual(sorted(os.listdir(work)), ["keep.ini", "one-record.txt"], "no file left behind")


if __name__ == "__main__":
    harness.main()
