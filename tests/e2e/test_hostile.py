"""Hostile input files, end to end: files that never end a line, endless
devices, a pipe without a writer, every byte value in the data and escape
sequences in file names. Each ends with its documented message or recovery
within seconds, reads a bounded amount however large the file, and gives the
terminal back as it found it. (An empty file is in test_errors, a missing
file in the scripted case name-recovery; a file that cannot be read, a
directory, a device word and a one-record file in test_slips.)"""

import os
import shutil
import subprocess
import time
import unittest

import harness
from harness import GLYPH_SAMPLE_NAME as NAME
from harness import (
    HIT_ANY_KEY,
    NAME_PROMPT,
    NOT_FOUND,
    PATH_NOT_FOUND,
    PRESS_ANY_KEY,
    SHORTFIRST_QUESTION,
    Terminal,
    assert_fatal_report,
    expected_preview,
    to_name_prompt,
)

MIB = 1 << 20


def bytes_read(pid):
    """What the process has read so far (rchar), or None when not told."""
    try:
        with open(f"/proc/{pid}/io") as f:
            return next(int(line.split()[1]) for line in f if line.startswith("rchar:"))
    except (OSError, StopIteration, ValueError):
        return None


class FatalInputs(unittest.TestCase):
    def fatal_case(self, name, number, message, term):
        """Types `name` at the prompt; the report must come within seconds.
        Returns the bytes the program had read by then."""
        to_name_prompt(term)
        term.type(name)
        term.wait_text(NAME_PROMPT + name[:59], row=24)
        started = time.monotonic()
        term.keys("Enter")
        rows = term.wait_text(HIT_ANY_KEY)
        took = time.monotonic() - started
        read = bytes_read(term.program_pid())
        assert_fatal_report(self, rows, number, message)
        self.assertLess(took, harness.WAIT, "the report came late")
        self.assertEqual(term.press_until_exit(), number, "the error number is the exit status")
        before, after = term.stty()
        self.assertEqual(before, after, "terminal modes restored")
        return read

    def test_files_and_devices_that_cannot_be_sampled(self):
        def nuls(path, size):
            with open(path, "wb") as f:
                f.write(bytes(size))

        def no_line_end(path):
            with open(path, "wb") as f:
                f.write(b"A" * (4 * MIB))

        cases = [
            # name, how to make it in the folder, number, message
            ("nuls-2mib", lambda p: nuls(p, 2 * MIB), 5, "Illegal function call"),
            ("one-line-4mib", no_line_end, 5, "Illegal function call"),
            ("/dev/zero", None, 5, "Illegal function call"),
            ("fifo-no-writer", os.mkfifo, 62, "Input past end of file"),
        ]
        read = {}
        for name, make, number, message in cases:
            with self.subTest(name=name), harness.workdir() as work:
                if make:
                    make(os.path.join(work, name))
                with Terminal(cwd=work) as term:
                    read[name] = self.fatal_case(name, number, message, term)
        # Endless or huge input is cut off after a bounded number of bytes.
        for name in ("nuls-2mib", "one-line-4mib", "/dev/zero"):
            if read.get(name) is not None:
                self.assertLess(read[name], 2 * MIB, f"{name}: bytes read")

    def test_sparse_gigabyte_costs_no_more_than_two_megabytes(self):
        # Made here, never shipped: a 1 GiB hole without a line end, read as NULs.
        if not shutil.which("truncate"):
            self.skipTest("truncate is not installed")
        with harness.workdir() as work:
            small = os.path.join(work, "small")
            with open(small, "wb") as f:
                f.write(bytes(2 * MIB))
            huge = os.path.join(work, "huge")
            subprocess.run(["truncate", "-s", "1G", huge], check=True)
            try:
                read = {}
                for name in ("small", "huge"):
                    with Terminal(cwd=work) as term:
                        read[name] = self.fatal_case(name, 5, "Illegal function call", term)
            finally:
                os.unlink(huge)
            if read["small"] is None or read["huge"] is None:
                return  # no I/O accounting here: the time bound above still held
            self.assertLess(read["huge"], 2 * MIB)
            self.assertLess(abs(read["huge"] - read["small"]), 64 * 1024, read)



class Recoveries(unittest.TestCase):
    def test_name_too_long_and_path_through_a_file_are_asked_again(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            with Terminal(["n" * 5000], cwd=work) as term:
                harness.pass_help_pages(term)
                term.type("n")
                term.wait_text(NOT_FOUND, row=23)
                term.line("one-record.txt/x")
                term.wait_text(PATH_NOT_FOUND, row=23)
                term.line("one-record.txt/")
                term.wait_text(PATH_NOT_FOUND, row=23)
                term.line("one-record.txt")
                rows = term.wait_text(SHORTFIRST_QUESTION, row=24)
                self.assertEqual(
                    rows[16:24],
                    [
                        harness.SCREEN_QUESTION.rstrip(),
                        NOT_FOUND,
                        NAME_PROMPT + "one-record.txt/x",
                        PATH_NOT_FOUND,
                        NAME_PROMPT + "one-record.txt/",
                        PATH_NOT_FOUND,
                        NAME_PROMPT + "one-record.txt",
                        SHORTFIRST_QUESTION,
                    ],
                )


# Sequences a terminal acts on, with a NUL hidden inside the first one.
SEQUENCES = (
    b"\x1b\x00[2J"  # clear screen, once the NUL is dropped
    b"\x1b]52;c;cHduZWQ=\x07"  # write the clipboard
    b"\x1bP+q544e\x1b\\"  # terminfo query (DCS)
    b"\x1b_apc\x1b\\"  # application command
    b"\x9d0;c1 title\x9c"  # C1 OSC
)


def every_byte_records():
    """Five records of 123 stored characters like the glyph test's, whose raw
    bytes hold all 256 values: NULs that vanish, a 13 right after a 10 that
    stays in the record, and a 26 that ends the data on a disk file. The 10
    comes after the first record's CR LF, which makes it a PC file. Returns
    the raw file and the records as read."""
    ordered = [b for b in range(1, 256) if b not in (10, 13, 26)] + [10, 13]
    stream = SEQUENCES + bytes(ordered)
    stored = stream.replace(b"\x00", b"")
    stored += b"." * (5 * 100 - len(stored))
    records = [b"01" + NAME + stored[i * 100:(i + 1) * 100] for i in range(5)]
    raw = b"".join(b"\x00" + r + b"\r\n" for r in records[:4])
    raw = raw.replace(b"\x1b[2J", b"\x1b\x00[2J", 1)
    raw += records[4] + b"\x1a\r\nNEVER READ\r\n" * 3
    return raw, records


class EveryByte(unittest.TestCase):
    def test_disk_file_every_byte_value_shown_as_glyphs(self):
        raw, records = every_byte_records()
        self.assertEqual(set(raw), set(range(256)))
        with harness.workdir() as work:
            harness.write_bytes(os.path.join(work, "bytes.dat"), raw)
            with Terminal(["bytes.dat"], rows=43, cwd=work) as term:
                term.wait_text(PRESS_ANY_KEY)
                title = term.title()
                screen = harness.start_to_editor(term, tall=True)
                self.assertEqual(screen[5:30], expected_preview(records))
                self.assertTrue(screen[0].startswith("     SCORBEX'S FORMAT FINDER      1st = 123"), screen[0])
                self.assertNotIn("NEVER", "\n".join(screen))
                self.assertNotIn("Junk1", screen[30], "reading stopped at the 26: five sheets")
                self.assertEqual(term.title(), title)
                self.assertFalse(term.bell())
                term.line("y")
                term.wait_text("Make a FILENAME.ini file [No]?", row=42)
                term.line("n")
                self.assertEqual(term.wait_exit(), 0)
                before, after = term.stty()
                self.assertEqual(before, after)

    def test_pipe_every_byte_value_and_26_as_data(self):
        # From a pipe, 26 is an ordinary character: it reaches the masking,
        # which ends the program with its message. The writer is slow: half
        # the data comes while the program waits for it.
        raw, _ = every_byte_records()
        half = len(raw) // 2
        with harness.workdir() as work:
            fifo = os.path.join(work, "pipe")
            os.mkfifo(fifo)
            # Open for both, so the data waits in the pipe with a writer on it.
            writer = os.open(fifo, os.O_RDWR | os.O_NONBLOCK)
            try:
                os.write(writer, raw[:half])
                with Terminal(cwd=work) as term:
                    to_name_prompt(term)
                    term.line("pipe")
                    term.wait_stable()
                    term.settle()
                    self.assertNotIn("End of File", term.text(), "waiting for the rest")
                    os.write(writer, raw[half:])
                    rows = term.wait_text("End of File Character Detected; quiting")
                    self.assertNotIn(HIT_ANY_KEY, "\n".join(rows))
                    self.assertEqual(term.press_until_exit(), 1, "the end-of-file character's status")
                    before, after = term.stty()
                    self.assertEqual(before, after)
            finally:
                os.close(writer)


class EscapesInNames(unittest.TestCase):
    def test_names_with_escape_sequences_shown_as_glyphs(self):
        data_name = "d\x1b]2;pwned\x07\x9b2J.dat"
        ini_name = "i\x1b]0;pwned\x1b\\\x1b[31m.ini"
        shown_data = "d←]2;pwned•?2J.dat"  # U+009B (the bytes C2 9B) has no glyph
        shown_ini = "i←]0;pwned←\\←[31m.ini"
        old = b"old\r\n"
        with harness.workdir() as work:
            data = os.path.join(work.encode(), os.fsencode(data_name))
            with open(data, "wb") as f:
                f.write(harness.read_bytes(harness.example("one-record.txt")))
            ini = harness.write_bytes(os.path.join(work, ini_name), old)
            with Terminal([data_name, ini_name], cwd=work) as term:
                term.wait_text(PRESS_ANY_KEY)
                title = term.title()
                harness.start_to_editor(term)
                self.assertIn(shown_data, term.row(2))
                term.line("y")
                term.wait_text("Make a FILENAME.ini file [No]?", row=24)
                term.line("y")
                term.wait_text(shown_ini + " already exists; overwrite? [No]", row=23)
                term.type("y")
                term.wait_text("     '", row=24)
                term.line("names")
                term.wait_text("Initialization parameters written to " + shown_ini, row=23)
                self.assertEqual(term.wait_exit(), 0)
                self.assertEqual(term.title(), title, "window title unchanged")
                self.assertFalse(term.bell(), "no bell rang")
                rows = term.screen()
                self.assertIn(shown_ini + " already exists; overwrite? [No]", "\n".join(rows))
                before, after = term.stty()
                self.assertEqual(before, after)
            self.assertIn(b"     ' names\r\n", harness.read_bytes(ini))
            self.assertEqual(len(os.listdir(work)), 2, "no file left behind")


if __name__ == "__main__":
    harness.main()
