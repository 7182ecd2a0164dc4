"""Keystrokes piped into the program, standard output to a file: no terminal
at all. The whole dialogue runs to the end with status 0; input that ends
early ends the program quickly, with the status of error 62."""

import os
import subprocess
import time
import unittest

import harness

COMMAND_LINE = os.path.join(harness.FIXTURES, "command-line")

# Page 1, page 2, the screen-height answer, the name, the ShortFirst key, the
# quit reply, the offer, the file name and the description. A line feed is
# the Enter key.
WHOLE_RUN = b"xxnone-record.txt\nyy\ny\npiped\nnamed on the command line\n"
QUICK = 3.0 * harness.SLOW


class PipedKeystrokes(unittest.TestCase):
    def test_whole_dialogue_writes_the_file(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            status, output, _ = harness.run_piped([], WHOLE_RUN, work)
            self.assertEqual(status, 0)
            self.assertEqual(
                harness.read_bytes(os.path.join(work, "piped.ini")),
                harness.read_bytes(os.path.join(COMMAND_LINE, "one-record.ini")),
            )
            text = output.decode("utf-8")
            self.assertIn("Name of Input File:  one-record.txt\n", text)
            self.assertIn("Initialization parameters written to piped.ini\n", text)
            self.assertNotIn("Hit any key", text)
            # A plain transcript: no control sequences for a terminal.
            self.assertFalse(set(output) & (set(range(32)) - {10}), "control bytes in the output")

    def test_input_that_ends_early(self):
        cases = [
            ("nothing", b""),
            ("on page 2", b"x"),
            ("at the name prompt", b"xxn"),
            ("in the name", b"xxnone-rec"),
            ("at the quit question", b"xxnone-record.txt\ny"),
            ("at the entries", b"xxnone-record.txt\nyn\n12\n"),
            ("at the file name", b"xxnone-record.txt\nyy\ny\n"),
            ("at the description", b"xxnone-record.txt\nyy\ny\npiped\n"),
        ]
        for where, keys in cases:
            with self.subTest(where=where), harness.workdir() as work:
                harness.copy_example("one-record.txt", work)
                status, output, took = harness.run_piped([], keys, work)
                self.assertEqual(status, 62, "the error number is the exit status")
                self.assertLess(took, QUICK)
                text = output.decode("utf-8")
                self.assertRegex(text, r"Unrecoverable error-- 62 ?\n")
                self.assertRegex(
                    text, r"\nInput past end of file in line 0 of module QUORVANT at address [0-9A-F]{4}:[0-9A-F]{4}\n"
                )
                self.assertNotIn("Hit any key", text)
                # Nothing half-written is left behind.
                self.assertEqual(os.listdir(work), ["one-record.txt"])

    def test_closed_standard_input(self):
        with harness.workdir() as work:
            started = time.monotonic()
            try:
                result = subprocess.run(
                    ["sh", "-c", 'exec "$0" <&- >out.txt 2>err.txt', harness.program()],
                    cwd=work, env=harness.program_env(), timeout=QUICK * 2,
                )
            except subprocess.TimeoutExpired:
                self.fail("the program did not end with its standard input closed")
            self.assertEqual(result.returncode, 62, "input past its end: error 62")
            self.assertLess(time.monotonic() - started, QUICK)
            self.assertIn(b"SCORBEX'S FORMAT FINDER", harness.read_bytes(os.path.join(work, "out.txt")))


    def test_a_transcript_that_cannot_be_written_ends_with_status_2(self):
        # The keys still write the file; the lost transcript is told at the end.
        if not os.path.exists("/dev/full"):
            self.skipTest("no /dev/full")
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            with open("/dev/full", "wb") as full:
                result = subprocess.run([harness.program()], input=WHOLE_RUN, stdout=full, stderr=subprocess.PIPE,
                                        cwd=work, env=harness.program_env(), timeout=harness.WAIT)
            self.assertEqual(result.returncode, 2)
            self.assertIn(b"quorvant: standard output: No space left on device", result.stderr)
            self.assertEqual(
                harness.read_bytes(os.path.join(work, "piped.ini")),
                harness.read_bytes(os.path.join(COMMAND_LINE, "one-record.ini")),
            )

class LongScripts(unittest.TestCase):
    """Keys from a file or a pipe are read as the dialogue takes them: a
    script of any length runs to its end."""

    # The help pages, 25 rows, Enter at the ShortFirst question; then the
    # quit, the offer, the name and the description.
    START = b"abn\r"
    END = b"y\ry\rlong\ra long script\r"
    # An editor pass takes seven Enters: the quit question and six entries.
    PASSES = 750

    def run_script(self, keys, from_file):
        with harness.workdir() as work:
            harness.copy_example("two-record.txt", work)
            if not from_file:
                status, output, _ = harness.run_piped(["two-record.txt"], keys, work)
            else:
                script = os.path.join(work, "keys.txt")
                harness.write_bytes(script, keys)
                with open(script, "rb") as stdin, open(os.devnull, "wb") as devnull:
                    result = subprocess.run([harness.program(), "two-record.txt"], stdin=stdin, stdout=devnull,
                                            stderr=devnull, cwd=work, env=harness.program_env(),
                                            timeout=harness.WAIT)
                status = result.returncode
            ini = os.path.join(work, "long.ini")
            return status, harness.read_bytes(ini) if os.path.exists(ini) else None

    def test_a_script_of_over_5000_keys_writes_its_file(self):
        _, quick = self.run_script(self.START + self.END, from_file=False)
        self.assertIsNotNone(quick)
        keys = self.START + b"\r" * (7 * self.PASSES) + self.END
        self.assertGreater(len(keys), 5000)
        for from_file in (True, False):
            with self.subTest(source="file" if from_file else "pipe"):
                status, ini = self.run_script(keys, from_file)
                self.assertEqual(status, 0)
                self.assertEqual(ini, quick, "the passes of Enters change nothing")


if __name__ == "__main__":
    harness.main(needs_tmux=False)
