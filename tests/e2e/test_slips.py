"""Slips that no longer end a session, where a script cannot set the scene:
files that cannot be read or written asked for again (as an ordinary user),
a FIFO as the initialization file, a file that appears at the target's name
while the description is typed, and piped keys that run out after the
end-of-file character. (The header after a refused reply is in test_editor;
an overflowing entry and short samples are the scripted cases
overflow-entry, two-sheet-sample, one-sheet-of-two-records and
one-record-sample.)"""

import os
import subprocess
import threading
import time
import unittest

import harness
from harness import NAME_PROMPT, QUIT_PROMPT, SHORTFIRST_QUESTION, AsUser, Terminal, run_as_nobody_prefix, to_name_prompt

OFFER = "Make a FILENAME.ini file [No]?"
INI_PROMPT = "Enter FILENAME (.ini will be added): "
RECOVERY_PROMPT = "Name of .ini File:  "
DESCRIBE = "Enter a one-line description of the input data file."
DESCRIPTION_PROMPT = "     ' "
EOF_MESSAGE = "End of File Character Detected; quiting"


def example_lines(name, count):
    """The first `count` records of an example file, CR LF each."""
    lines = harness.read_bytes(harness.example(name)).split(b"\r\n")
    return b"".join(line + b"\r\n" for line in lines[:count])


def quit_to_offer(term):
    term.wait_text(QUIT_PROMPT.rstrip(), row=24)
    term.line("y")
    term.wait_text(OFFER, row=24)


class UnusableFiles(unittest.TestCase):
    def test_device_word_unreadable_sample_folder_and_protected_folder_then_good_names(self):
        prefix = run_as_nobody_prefix()
        if prefix is None:
            self.skipTest("running as root without a way to run the program as an ordinary user")
        with harness.workdir() as work:
            os.chmod(work, 0o777)
            harness.copy_example("one-record.txt", work)
            secret = harness.copy_example("one-record.txt", work, "secret.txt")
            os.chmod(secret, 0)
            os.mkdir(os.path.join(work, "folder"))
            locked = os.path.join(work, "locked")
            os.mkdir(locked, 0o555)
            with AsUser(prefix=prefix, cwd=work) as term:
                to_name_prompt(term)
                term.line("LPT1:x")
                term.wait_text("Device unavailable; try again.", row=23)
                term.line("secret.txt")
                term.wait_text("Permission denied; try again.", row=23)
                term.line("folder")
                term.wait_text("Path/File access error; try again.", row=23)
                term.line("one-record.txt")
                rows = term.wait_text(SHORTFIRST_QUESTION, row=24)
                self.assertEqual(
                    rows[16:24],
                    [
                        NAME_PROMPT + "LPT1:x",
                        "Device unavailable; try again.",
                        NAME_PROMPT + "secret.txt",
                        "Permission denied; try again.",
                        NAME_PROMPT + "folder",
                        "Path/File access error; try again.",
                        NAME_PROMPT + "one-record.txt",
                        SHORTFIRST_QUESTION,
                    ],
                )
                term.type("y")
                quit_to_offer(term)
                term.line("y")
                term.wait_text(INI_PROMPT.rstrip(), row=24)
                term.line("locked/layout")
                term.wait_text("Permission denied; try again.", row=23)
                term.line("good")
                term.wait_text(DESCRIPTION_PROMPT.rstrip(), row=24)
                term.line("after two tries")
                rows = term.wait_text("Initialization parameters written to good.ini", row=23)
                self.assertEqual(
                    rows[16:21],
                    [
                        INI_PROMPT + "locked/layout",
                        "Permission denied; try again.",
                        RECOVERY_PROMPT + "good",
                        DESCRIBE,
                        DESCRIPTION_PROMPT + "after two tries",
                    ],
                )
                self.assertEqual(term.wait_exit(), 0)
            self.assertIn(b"     ' after two tries\r\n", harness.read_bytes(os.path.join(work, "good.ini")))
            self.assertEqual(os.listdir(locked), [])


class FifoTarget(unittest.TestCase):
    def run_to_overwrite_question(self, term):
        harness.start_to_editor(term)
        quit_to_offer(term)
        term.line("y")
        # The existence test does not wait for a writer.
        term.wait_text("pipe.ini already exists; overwrite? [No]", row=23)
        term.type("y")

    def test_fifo_without_a_reader_is_asked_again(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            os.mkfifo(os.path.join(work, "pipe.ini"))
            with Terminal(["one-record.txt", "pipe.ini"], cwd=work) as term:
                self.run_to_overwrite_question(term)
                term.wait_text("Path/File access error; try again.", row=23)
                term.line("plain")
                term.wait_text(DESCRIPTION_PROMPT.rstrip(), row=24)
                term.line("not to the pipe")
                term.wait_text("Initialization parameters written to plain.ini", row=23)
                self.assertEqual(term.wait_exit(), 0)
            self.assertIn(b"     ' not to the pipe\r\n", harness.read_bytes(os.path.join(work, "plain.ini")))
            self.assertEqual(sorted(os.listdir(work)), ["one-record.txt", "pipe.ini", "plain.ini"])

    def test_fifo_with_a_reader_receives_the_file(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            fifo = os.path.join(work, "pipe.ini")
            os.mkfifo(fifo)
            received = []

            def read_all():
                with open(fifo, "rb") as f:
                    received.append(f.read())

            reader = threading.Thread(target=read_all, daemon=True)
            reader.start()
            with Terminal(["one-record.txt", "pipe.ini"], cwd=work) as term:
                self.run_to_overwrite_question(term)
                term.wait_text(DESCRIPTION_PROMPT.rstrip(), row=24)
                term.line("through the pipe")
                term.wait_text("Initialization parameters written to pipe.ini", row=23)
                self.assertEqual(term.wait_exit(), 0)
            reader.join(harness.WAIT)
            self.assertEqual(len(received), 1, "the reader got the end of the file")
            lines = received[0].split(b"\r\n")
            self.assertEqual(len(lines), 28)
            self.assertEqual(lines[17], b"     ' through the pipe")
            self.assertEqual(sorted(os.listdir(work)), ["one-record.txt", "pipe.ini"])


class PipedSessions(unittest.TestCase):
    """Keys fed through a FIFO, so that the test can act between them."""

    def start(self, work, args=()):
        keys = os.path.join(work, "keys")
        os.mkfifo(keys)
        reader = os.open(keys, os.O_RDONLY | os.O_NONBLOCK)
        self.keys = os.open(keys, os.O_WRONLY)
        os.set_blocking(reader, True)
        self.out = os.path.join(work, "out.txt")
        with open(self.out, "wb") as out:
            self.proc = subprocess.Popen(
                [harness.program()] + list(args), stdin=reader, stdout=out, stderr=subprocess.DEVNULL,
                cwd=work, env=harness.program_env(), start_new_session=True,
            )
        os.close(reader)
        self.addCleanup(self.stop)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.keys is not None:
            os.close(self.keys)

    def send(self, data):
        os.write(self.keys, data)

    def output(self):
        return harness.read_bytes(self.out).decode("utf-8", errors="replace")

    def wait_output(self, text):
        deadline = time.monotonic() + harness.WAIT
        while text not in self.output():
            if time.monotonic() > deadline or self.proc.poll() is not None:
                self.fail(f"no {text!r} in the transcript:\n{self.output()}")
            time.sleep(0.02)

    def finish(self):
        """Ends the keys; returns the program's exit status."""
        os.close(self.keys)
        self.keys = None
        return self.proc.wait(timeout=harness.WAIT)

    def test_a_file_that_appears_during_the_description_is_kept_unless_y(self):
        for answer, kept in ((b"n", True), (b"\r", True), (b"y", False)):
            with self.subTest(answer=answer), harness.workdir() as work:
                harness.copy_example("one-record.txt", work)
                self.start(work)
                self.send(b"xxnone-record.txt\nyy\ny\nrace\n")
                self.wait_output(DESCRIBE)
                race = harness.write_bytes(os.path.join(work, "race.ini"), b"appeared\r\n")
                self.send(b"described\n")
                self.wait_output("race.ini already exists; overwrite? [No]")
                self.assertEqual(harness.read_bytes(race), b"appeared\r\n")
                self.send(answer)
                if kept:
                    self.wait_output(INI_PROMPT.rstrip())
                    self.send(b"other\n")
                self.assertEqual(self.finish(), 0)
                written = os.path.join(work, "other.ini" if kept else "race.ini")
                self.assertIn(b"     ' described\r\n", harness.read_bytes(written))
                if kept:
                    self.assertEqual(harness.read_bytes(race), b"appeared\r\n")
                expected = ["one-record.txt", "out.txt", "keys", "race.ini"] + (["other.ini"] if kept else [])
                self.assertEqual(sorted(os.listdir(work)), sorted(expected), "no temporary file left")

    def quit_at_end_of_file_character(self, keys):
        """Runs on a pipe whose second record holds a 26; returns the exit
        status and the transcript."""
        with harness.workdir() as work:
            fifo = os.path.join(work, "pipe")
            os.mkfifo(fifo)
            # Open for both, so the data waits in the pipe with a writer on it.
            writer = os.open(fifo, os.O_RDWR | os.O_NONBLOCK)
            try:
                os.write(writer, example_lines("one-record.txt", 1) + b"402117317 BOOKER\x1a JAMES\r\n")
                self.start(work)
                self.send(keys)
                status = self.finish()
            finally:
                os.close(writer)
            return status, self.output()

    def test_keys_that_run_out_after_the_end_of_file_character(self):
        status, text = self.quit_at_end_of_file_character(b"xxnpipe\n")
        self.assertIn(EOF_MESSAGE + "\n", text)
        self.assertNotIn("Unrecoverable", text)
        self.assertNotIn("Input past end of file", text)
        # The same end, and the same status, as when a key is there to press.
        pressed, _ = self.quit_at_end_of_file_character(b"xxnpipe\nk")
        self.assertEqual(status, pressed)


if __name__ == "__main__":
    harness.main()
