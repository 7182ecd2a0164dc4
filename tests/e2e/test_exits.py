"""Every way the program ends, at several points of the dialogue: the break
key, signals from outside (interrupt, end requests, crash signals), a signal
from the system itself while the initialization file is written, and running
out of memory. Each gives the terminal back with the modes it had and leaves
no temporary file. Also the job-control stop and continue, which redraw
the screen and keep the reply being typed (resizing the window at every
prompt is the scripted case resize-at-every-prompt).

Elsewhere: the normal end, the fatal report, SIGTERM and SIGHUP at the name
prompt, Ctrl+C on page 1 and at the name prompt (test_terminal); SIGKILL,
SIGTERM and SIGHUP at the description prompt (test_inifile). std::terminate
needs an exception that nothing catches; with memory running out reported as
error 14, nothing from outside raises one reliably, so the exit handlers' unit test
covers it."""

import contextlib
import os
import resource
import shlex
import shutil
import signal
import unittest

import harness
from harness import HIT_ANY_KEY, NAME_PROMPT, PRESS_ANY_KEY, QUIT_PROMPT, SHORTFIRST_QUESTION, Terminal, sanitized

OFFER = "Make a FILENAME.ini file [No]?"
INI_PROMPT = "Enter FILENAME (.ini will be added): "
OVERWRITE = "keep.ini already exists; overwrite? [No]"
DESCRIPTION_PROMPT = "     ' "
OLD_CONTENT = b"F1Default = 0\r\n     ' the old file, kept byte for byte\r\n"
TEMP_MARK = ".quorvant-"


class Session(Terminal):
    """The wrapped program with shell limits of its own: never a core file
    in the folder, and whatever else a test asks for."""

    def __init__(self, args=(), limits="", **kw):
        super().__init__(args, **kw)
        self.limits = limits

    def command(self):
        prog = " ".join(shlex.quote(a) for a in [harness.program()] + self.args)
        d = shlex.quote(self.dir)
        return (
            f"trap : INT; stty -g > {d}/stty.before; (ulimit -c 0; {self.limits} exec {prog}); s=$?; "
            f"stty -g > {d}/stty.after; echo $s > {d}/status; exit $s"
        )


def prepare(work):
    harness.copy_example("one-record.txt", work)
    harness.write_bytes(os.path.join(work, "keep.ini"), OLD_CONTENT)


# Points of the dialogue: each brings the program there and returns the text
# that must stand on the screen at the moment it is ended.


def at_help_page(term, stack):
    term.wait_text(PRESS_ANY_KEY)
    return "SCORBEX'S FORMAT FINDER"


def at_name_reply(term, stack):
    harness.pass_help_pages(term)
    term.type("n")
    term.wait_text(NAME_PROMPT.rstrip(), row=24)
    term.type("one-rec")
    return term.wait_text(NAME_PROMPT + "one-rec", row=24)[23]


def at_editor_entry(term, stack):
    harness.start_to_editor(term, name="one-record.txt")
    term.line("")
    term.wait_text("Name: Start", row=24)
    term.type("12")
    return term.wait_text("Name: Start 12", row=24)[23]


def at_description(term, stack):
    at_editor_entry(term, stack)
    term.keys("BSpace", "BSpace", "Enter")
    for _ in range(5):
        term.line("")
    term.wait_text(QUIT_PROMPT.rstrip(), row=24)
    term.line("y")
    term.wait_text(OFFER, row=24)
    term.line("y")
    term.wait_text(INI_PROMPT.rstrip(), row=24)
    term.line("keep")
    term.wait_text(OVERWRITE, row=23)
    term.type("y")
    term.wait_text(DESCRIPTION_PROMPT.rstrip(), row=24)
    term.type("half a descrip")
    return term.wait_text(DESCRIPTION_PROMPT + "half a descrip", row=24)[23]


def at_pipe_wait(term, stack):
    """Reading a pipe whose writer sent one line and then stays silent."""
    pipe = os.path.join(term.dir, "pipe")
    os.mkfifo(pipe)
    writer = os.open(pipe, os.O_RDWR | os.O_NONBLOCK)
    stack.callback(os.close, writer)
    os.write(writer, b"the first line\r\n")
    harness.pass_help_pages(term)
    term.type("n")
    term.wait_text(NAME_PROMPT.rstrip(), row=24)
    term.line(pipe)
    term.settle()
    return NAME_PROMPT + pipe


def temp_files(work):
    return [f for f in os.listdir(work) if TEMP_MARK in f]


BREAKS = ("Ctrl+C", signal.SIGINT)
CRASHES = (signal.SIGSEGV, signal.SIGBUS, signal.SIGABRT)


class EndsAtEveryPoint(unittest.TestCase):
    def end(self, term, how):
        if how == "Ctrl+C":
            term.keys("C-c")
        else:
            term.signal(how)

    def check_end(self, term, how, shown):
        if how in BREAKS:
            rows = term.wait_text(HIT_ANY_KEY)
            text = "\n".join(r.rstrip() for r in rows)
            self.assertIn("*Break*", text)
            if shown.startswith(DESCRIPTION_PROMPT):
                self.assertIn(shown + "*Break*", text, "the break follows the reply")
            self.assertEqual(term.press_until_exit(), 130, "the break's status")
        else:
            self.assertEqual(term.wait_exit(), 128 + how, "ended by the signal")
            if how not in CRASHES:
                # The last screen is printed on the normal screen.
                self.assertIn(shown, "\n".join(term.screen()))
        before, after = term.stty()
        self.assertEqual(before, after, "terminal modes restored")

    def test_ends(self):
        cases = [
            (at_help_page, (signal.SIGINT, signal.SIGTERM, signal.SIGQUIT, signal.SIGSEGV)),
            (at_name_reply, (signal.SIGINT, signal.SIGQUIT, signal.SIGBUS)),
            (at_editor_entry, ("Ctrl+C", signal.SIGHUP, signal.SIGABRT)),
            (at_description, ("Ctrl+C", signal.SIGINT, signal.SIGQUIT) + CRASHES),
            (at_pipe_wait, ("Ctrl+C", signal.SIGINT, signal.SIGTERM, signal.SIGHUP)),
        ]
        for point, hows in cases:
            for how in hows:
                name = how if isinstance(how, str) else how.name
                with self.subTest(point=point.__name__, end=name), harness.workdir() as work:
                    prepare(work)
                    with Session(cwd=work) as term, contextlib.ExitStack() as stack:
                        shown = point(term, stack)
                        if point is at_description:
                            self.assertEqual(len(temp_files(work)), 1, "the file is being written")
                        self.end(term, how)
                        self.check_end(term, how, shown)
                    self.assertEqual(sorted(os.listdir(work)), ["keep.ini", "one-record.txt"], "no file left behind")
                    self.assertEqual(harness.read_bytes(os.path.join(work, "keep.ini")), OLD_CONTENT)


class EndsFromTheSystem(unittest.TestCase):
    def test_file_size_limit_while_writing(self):
        # The first write to the file raises SIGXFSZ: a crash signal of the
        # system's own, with the temporary file on disk.
        with harness.workdir() as work:
            prepare(work)
            with Session(["one-record.txt", "keep.ini"], limits="ulimit -f 0;", cwd=work) as term:
                harness.start_to_editor(term)
                term.line("y")
                term.wait_text(OFFER, row=24)
                term.line("y")
                term.wait_text(OVERWRITE, row=23)
                term.type("y")
                self.assertEqual(term.wait_exit(), 128 + signal.SIGXFSZ)
                before, after = term.stty()
                self.assertEqual(before, after, "terminal modes restored")
            self.assertEqual(sorted(os.listdir(work)), ["keep.ini", "one-record.txt"], "no file left behind")
            self.assertEqual(harness.read_bytes(os.path.join(work, "keep.ini")), OLD_CONTENT)

    def test_out_of_memory_while_reading_the_sample(self):
        # Ten records of the longest length need far more memory than the
        # program has at the name prompt, where its address space is capped.
        if sanitized(harness.program()):
            self.skipTest("a sanitizer's allocator reserves its memory up front, out of the cap's reach")
        with harness.workdir() as work:
            harness.write_bytes(os.path.join(work, "long.txt"), (b"A" * 32767 + b"\r\n") * 10)
            with Session(cwd=work) as term:
                harness.pass_help_pages(term)
                term.type("n")
                term.wait_text(NAME_PROMPT.rstrip(), row=24)
                pid = term.program_pid()
                size = address_space(pid)
                resource.prlimit(pid, resource.RLIMIT_AS, (size, size))
                term.line("long.txt")
                rows = term.wait_text(HIT_ANY_KEY)
                text = "\n".join(r.rstrip() for r in rows)
                self.assertIn("Unrecoverable error-- 14", text)
                self.assertRegex(text, r"\nOut of string space in line 0 of module QUORVANT at address ")
                self.assertEqual(term.press_until_exit(), 14, "the error number is the exit status")
                before, after = term.stty()
                self.assertEqual(before, after, "terminal modes restored")


def address_space(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmSize:"):
                return int(line.split()[1]) * 1024
    raise unittest.SkipTest("the system does not tell a process's size")


class JobShell(Terminal):
    """An interactive shell with job control; the program is started in it
    by typing its command line."""

    def command(self):
        return "PS1='$ ' exec dash -i"

    def program_pid(self, timeout=None):
        """The program while it runs in the foreground, else the shell: the
        one that reads the keys."""
        shell = self.pane_pid()
        for pid in harness.children(shell):
            if process_state(pid) not in ("T", "t", "Z", None):
                return pid
        return shell


def process_state(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return None
    return stat[stat.rindex(")") + 2:].split()[0]


class StopAndContinue(unittest.TestCase):
    def suspend_and_resume(self, term, work, step):
        screen, cursor = term.screen(), term.cursor()
        term.keys("C-z")
        term.wait_text("Stopped")
        # The shell has the terminal back as it was before the program.
        term.line(f"stty -g > stty.{step}")
        term.wait_for(lambda rows: os.path.exists(os.path.join(work, f"stty.{step}")), "stty's record")
        term.line("fg")
        term.wait_screen(screen)
        self.assertEqual(term.cursor(), cursor)
        with open(os.path.join(work, "stty.before")) as b, open(os.path.join(work, f"stty.{step}")) as m:
            self.assertEqual(b.read(), m.read(), f"modes while stopped at {step}")

    def test_ctrl_z_and_fg_redraw_the_screen_and_keep_the_reply(self):
        if not shutil.which("dash"):
            self.skipTest("no dash for an interactive shell with job control")
        with harness.workdir() as work:
            prepare(work)
            with JobShell(cwd=work, wrap=False) as term:
                term.wait_text("$", row=1)
                term.line("stty -g > stty.before")
                term.line(shlex.quote(harness.program()))
                term.wait_text(PRESS_ANY_KEY)
                self.suspend_and_resume(term, work, "page")
                term.type("x")
                term.wait_text("THE SCREEN", row=1)
                term.wait_text(PRESS_ANY_KEY)
                term.type("x")
                term.wait_text(harness.SCREEN_QUESTION.rstrip())
                term.type("n")
                term.wait_text(NAME_PROMPT.rstrip(), row=24)
                term.type("one-rec")
                term.wait_text(NAME_PROMPT + "one-rec", row=24)
                self.suspend_and_resume(term, work, "name")
                term.line("ord.txt")
                term.wait_text(SHORTFIRST_QUESTION, row=24)
                term.type("y")
                term.wait_text(QUIT_PROMPT.rstrip(), row=24)
                term.line("y")
                term.wait_text(OFFER, row=24)
                term.line("y")
                term.wait_text(INI_PROMPT.rstrip(), row=24)
                term.line("keep")
                term.wait_text(OVERWRITE, row=23)
                term.type("y")
                term.wait_text(DESCRIPTION_PROMPT.rstrip(), row=24)
                term.type("typed before")
                term.wait_text(DESCRIPTION_PROMPT + "typed before", row=24)
                self.suspend_and_resume(term, work, "description")
                self.assertEqual(len(temp_files(work)), 1, "the file being written survives the stop")
                term.line(" and after")
                term.wait_text("Initialization parameters written to keep.ini")
                term.line("stty -g > stty.after")
                term.wait_for(lambda rows: os.path.exists(os.path.join(work, "stty.after")), "stty's record")
            with open(os.path.join(work, "stty.before")) as b, open(os.path.join(work, "stty.after")) as a:
                self.assertEqual(b.read(), a.read(), "modes after the end")
            self.assertIn(b"\r\n     ' typed before and after\r\n", harness.read_bytes(os.path.join(work, "keep.ini")))
            self.assertEqual(temp_files(work), [])


if __name__ == "__main__":
    harness.main()
