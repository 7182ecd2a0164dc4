"""The initialization file step in a real terminal: an existing file that
survives the program being killed while it writes. (Scripted cases: a typical
run with the file's bytes is typical-run; an existing file and the overwrite
question ini-overwrite; the return from 43 to 25 rows ini-after-43-rows and
no-ini-after-43-rows.)"""

import os
import signal
import unittest

import harness
from harness import QUIT_PROMPT, Terminal

OFFER = "Make a FILENAME.ini file [No]? "
DESCRIPTION_PROMPT = "     ' "
OLD_CONTENT = b"F1Default = 0\r\n     ' the old file, kept byte for byte\r\n\x1a"


def quit_editor(term, prompt_row=24):
    term.wait_text(QUIT_PROMPT.rstrip(), row=prompt_row)
    term.line("y")
    term.wait_text(OFFER.rstrip(), row=prompt_row)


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
