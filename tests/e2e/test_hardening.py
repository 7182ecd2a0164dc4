"""Hardening against what arrives from outside, end to end: keys by the
megabyte (memory bounded, beeps counted), every signal that ends a process
(terminal modes, the temporary file and the last screen), the keyboard named
as the sample file, a terminal's answers (CSI, OSC, DCS, APC) typed into a
reply, a TERM holding control bytes, and NO_COLOR.

Most tests run the program on a pseudo terminal of its own rather than in
tmux: they need every byte it writes (to count bells, to see the modes and
the screen given back) and a table of a hundred runs has to stay quick."""

import os
import re
import signal
import subprocess
import termios
import threading
import time
import unittest

import harness
from harness import PRESS_ANY_KEY, SHORTFIRST_QUESTION, WAIT, sanitized

MIB = 1 << 20
TERM = "xterm-256color"
TEMP_MARK = ".quorvant-"
_ESCAPE = re.compile(rb"\x1b(\[[0-9;?>=!\"#$ ]*[@-~]|[()][0-9A-Za-z]|.)")


def visible_text(data):
    """What was written, escape sequences and other controls taken out."""
    text = _ESCAPE.sub(b"", data).decode("utf-8", errors="replace")
    return re.sub(r"[\x00-\x1f]", "", text)


class PtyProgram:
    """The program on a pseudo terminal that is its controlling terminal.
    A thread keeps reading what it writes; the test keeps the terminal's own
    end open, so that its modes can be read once the program has ended."""

    def __init__(self, args, cwd, env=None, rows=25, cols=80):
        self.master, self.slave = os.openpty()
        termios.tcsetwinsize(self.slave, (rows, cols))
        self.modes_before = termios.tcgetattr(self.slave)
        self.output = bytearray()
        self.lock = threading.Lock()
        environment = harness.program_env({"TERM": TERM})
        environment.update(env or {})
        self.process = subprocess.Popen(
            [harness.program()] + list(args), stdin=self.slave, stdout=self.slave, stderr=self.slave,
            cwd=cwd, env=environment, start_new_session=True, preexec_fn=self._take_terminal,
        )
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    @staticmethod
    def _take_terminal():
        import fcntl
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    def _read(self):
        while True:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.output += data

    def written(self):
        with self.lock:
            return bytes(self.output)

    def wait_for(self, text, since=0, timeout=None):
        """Waits until `text` shows in what was written after byte `since`."""
        deadline = time.monotonic() + (timeout or WAIT)
        while text not in visible_text(self.written()[since:]):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise harness.TimeoutFailure(f"no {text!r}; the terminal showed "
                                             f"{visible_text(self.written())[-300:]!r}")
            time.sleep(0.005)

    def settle(self):
        """Waits until the program sits in a wait for input (a key sent then is
        pressed now, not typed ahead)."""
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            state = harness.input_wait_state(self.process.pid)
            if state is None:
                time.sleep(0.05)
                return
            if state:
                return
            time.sleep(0.002)

    def press(self, keys):
        self.settle()
        os.write(self.master, keys)

    def wait_exit(self, timeout=None):
        """The exit status, once the last bytes written have been read too."""
        status = self.process.wait(timeout=timeout or WAIT)
        deadline = time.monotonic() + WAIT
        seen, since = len(self.written()), time.monotonic()
        while time.monotonic() - since < 0.05 and time.monotonic() < deadline:
            time.sleep(0.01)
            if len(self.written()) != seen:
                seen, since = len(self.written()), time.monotonic()
        return status

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.slave)
        os.close(self.master)
        self.reader.join(timeout=WAIT)


def to_editor(program):
    program.wait_for(PRESS_ANY_KEY)
    program.press(b"x")
    program.wait_for("THE SCREEN")
    # The press that turns page 2, then the screen height and ShortFirst typed ahead.
    program.press(b"xny")
    program.wait_for("Quit [No]? ")


def to_description(program):
    to_editor(program)
    mark = len(program.written())
    program.press(b"y\ry\rkeep\rhalf-a-descrip")
    program.wait_for("half-a-descrip", since=mark)


def to_name_prompt(program):
    """Through the help pages to the name prompt; how much was written by then."""
    program.wait_for(PRESS_ANY_KEY)
    program.press(b"x")
    program.wait_for("THE SCREEN")
    program.press(b"xn")
    program.wait_for("Name of Input File:")
    return len(program.written())


def temp_files(folder):
    return [name for name in os.listdir(folder) if TEMP_MARK in name]


def signals_that_end_the_program():
    """Every signal whose default action ends a process, by the system's
    table, but SIGINT (the break, which asks for a key first: test_exits),
    the two that cannot be caught, and those the C library keeps for itself
    between SIGSYS and SIGRTMIN, which a program cannot catch either."""
    others = {signal.SIGKILL, signal.SIGSTOP, signal.SIGCHLD, signal.SIGCONT, signal.SIGTSTP,
              signal.SIGTTIN, signal.SIGTTOU, signal.SIGURG, signal.SIGWINCH, signal.SIGINT}
    return [s for s in range(1, signal.SIGRTMAX + 1)
            if s not in others and not signal.SIGSYS < s < signal.SIGRTMIN]


class EverySignal(unittest.TestCase):
    def test_every_signal_that_ends_the_program_restores_the_terminal_and_leaves_no_file(self):
        shown = {to_editor: "Quit [No]?", to_description: "half-a-descrip"}
        signals = signals_that_end_the_program()
        self.assertGreaterEqual(len(signals), 50)
        for point in (to_editor, to_description):
            for number in signals:
                with self.subTest(point=point.__name__, signal=number), harness.workdir() as work:
                    harness.copy_example("two-record.txt", work)
                    with PtyProgram(["two-record.txt"], work) as program:
                        point(program)
                        if point is to_description:
                            self.assertEqual(len(temp_files(work)), 1, "the file is being written")
                        os.kill(program.process.pid, number)
                        self.assertEqual(program.wait_exit(), -number, "ended by the signal")
                        self.assertEqual(termios.tcgetattr(program.slave), program.modes_before, "modes")
                        written = program.written()
                        normal = written.rfind(b"\x1b[?1049l")
                        self.assertGreater(normal, written.rfind(b"\x1b[?1049h"), "the normal screen is back")
                        # Sent by another process, every one of them lets the
                        # program print its last screen there.
                        self.assertIn(shown[point], visible_text(written[normal:]), "the last screen")
                    self.assertEqual(temp_files(work), [], "no temporary file left")
                    self.assertFalse(os.path.exists(os.path.join(work, "keep.ini")))


class TypedAhead(unittest.TestCase):
    def test_ten_megabytes_of_piped_keys_keep_memory_within_16_mib(self):
        if sanitized(harness.program()):
            self.skipTest("a sanitizer's shadow memory and quarantine are no part of the program's own")
        with harness.workdir() as work:
            harness.copy_example("two-record.txt", work)
            read_end, write_end = os.pipe()
            with open(os.devnull, "wb") as devnull:
                process = subprocess.Popen([harness.program(), "two-record.txt"], stdin=read_end, stdout=devnull,
                                           stderr=devnull, cwd=work, env=harness.program_env())
            os.close(read_end)
            try:
                with open(write_end, "wb", closefd=False) as pipe:
                    for _ in range(10):
                        pipe.write(b"x" * MIB)  # returns once the program has read it
                # The pipe stays open: the program waits for more keys, and its
                # peak memory since it started can be read.
                deadline = time.monotonic() + WAIT
                while not harness.input_wait_state(process.pid) and time.monotonic() < deadline:
                    time.sleep(0.01)
                with open(f"/proc/{process.pid}/status") as f:
                    peak_kib = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
            finally:
                os.close(write_end)
            # The keys are read as the dialogue takes them: the quit reply
            # takes 255 of them and refuses the rest, and the keys run out there
            # ("Input past end of file").
            self.assertEqual(process.wait(timeout=WAIT), 62)
            self.assertLess(peak_kib * 1024, 16 * MIB, "peak memory")

    def test_a_five_megabyte_paste_into_a_reply_beeps_once(self):
        # Characters the console takes, some it refuses (not in code page 437,
        # or no UTF-8 at all), and no line end: one reply of 255 characters.
        piece = "ab€c中d".encode() + b"\xff"
        paste = piece * (5 * MIB // len(piece))
        with harness.workdir() as work:
            harness.copy_example("two-record.txt", work)
            with PtyProgram([], work) as program:
                program.wait_for(PRESS_ANY_KEY)
                program.press(b"x")
                program.wait_for("THE SCREEN")
                program.press(b"xn")
                program.wait_for("Name of Input File:")
                mark = len(program.written())
                program.settle()
                os.write(program.master, paste)  # blocks until the program has read it all
                program.press(b"\r")
                program.wait_for("File not found (or bad file name); try again.", since=mark)
                bells = program.written()[mark:].count(b"\x07")
                self.assertGreaterEqual(bells, 1)
                self.assertLessEqual(bells, 3)


class FromTheKeyboard(unittest.TestCase):
    def test_a_terminals_answers_typed_into_a_reply_are_dropped_whole(self):
        answers = {
            "device attributes (CSI)": (b"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", b""),
            "background colour (OSC) and a setting (DCS), ended by ST": (
                b"\x1b]11;rgb:0000/0000/0000\x1b\\", b"\x1bP1$r0m\x1b\\"),
            "a title (OSC) ended by BEL, a long APC": (
                b"\x1b]l" + b"t" * 5000 + b"\x07", b"\x1b_" + b"a" * 300 + b"\x1b\\"),
        }
        for what, (first, second) in answers.items():
            with self.subTest(answers=what), harness.workdir() as work:
                harness.copy_example("two-record.txt", work)
                with PtyProgram([], work) as program:
                    mark = to_name_prompt(program)
                    program.press(b"two-rec" + first + b"ord" + second + b".txt\r")
                    program.wait_for(SHORTFIRST_QUESTION, since=mark)
                    shown = visible_text(program.written()[mark:])
                    self.assertIn("two-record.txt", shown)
                    for leak in ("28c", "rgb", "\\", "r0m", "ttt", "aaa"):
                        self.assertNotIn(leak, shown)

    def test_the_keyboard_is_refused_as_the_sample_and_the_name_asked_again(self):
        for name in ("/dev/tty", "/dev/stdin"):
            with self.subTest(name=name), harness.workdir() as work:
                harness.copy_example("two-record.txt", work)
                with PtyProgram([], work) as program:
                    mark = to_name_prompt(program)
                    program.press(name.encode() + b"\r")
                    program.wait_for("; try again.", since=mark)
                    program.wait_for("Name of Input File:", since=mark)
                    program.press(b"two-record.txt\r")
                    program.wait_for(SHORTFIRST_QUESTION, since=mark)
                    self.assertNotIn("Unrecoverable", visible_text(program.written()[mark:]))


class TerminalType(unittest.TestCase):
    def test_an_unusable_term_is_shown_with_its_control_bytes_escaped(self):
        with harness.workdir() as work:
            # libtinfo keeps what it allocated for a terminal type it could not use.
            with PtyProgram([], work, env={"TERM": "vt\x1b]0;owned\x07\x1b[2J", "ASAN_OPTIONS": "detect_leaks=0"}) as program:
                self.assertEqual(program.wait_exit(), 1)
                deadline = time.monotonic() + WAIT
                while b"\n" not in program.written() and time.monotonic() < deadline:
                    time.sleep(0.01)
                written = program.written()
        self.assertIn(b'terminal type "vt\\x1b]0;owned\\x07\\x1b[2J"', written)
        self.assertNotIn(b"\x1b", written)
        self.assertNotIn(b"\x07", written)

    def test_a_terminal_type_without_cursor_addressing_is_refused_untouched(self):
        with harness.workdir() as work:
            with PtyProgram([], work, env={"TERM": "dumb", "ASAN_OPTIONS": "detect_leaks=0"}) as program:
                self.assertEqual(program.wait_exit(), 1)
                deadline = time.monotonic() + WAIT
                while b"\n" not in program.written() and time.monotonic() < deadline:
                    time.sleep(0.01)
                written = program.written()
        self.assertIn(b'the terminal type "dumb" cannot place the cursor', written)
        self.assertNotIn(b"\x1b", written)

    def test_no_color_shows_bright_as_bold_and_no_colour(self):
        colour = re.compile(rb"\x1b\[[0-9;]*\b(3[0-9]|4[0-9]|9[0-7]|10[0-7])[;m]")
        for env, coloured in (({}, True), ({"NO_COLOR": "1"}, False), ({"NO_COLOR": ""}, True)):
            with self.subTest(env=env), harness.workdir() as work:
                with PtyProgram([], work, env=env) as program:
                    program.wait_for(PRESS_ANY_KEY)
                    page = program.written()
                self.assertEqual(bool(colour.search(page)), coloured)
                if not coloured:
                    # "Press any key to continue" is in bright cyan.
                    self.assertRegex(page, rb"\x1b\[(0;)?1m[^\x1b]*Press any key to continue")


if __name__ == "__main__":
    harness.main(needs_tmux=False)
