"""The program on this system: Unix text files, paths on the command line,
exit statuses, help without a keyboard, names in other scripts, and windows
of the usual sizes."""

import os
import re
import shlex
import subprocess
import unittest

import harness
from harness import NAME_PROMPT, PRESS_ANY_KEY, QUIT_PROMPT, SCREEN_QUESTION, SHORTFIRST_QUESTION, Terminal

HELP = os.path.join(harness.FIXTURES, "help")
STARTUP = os.path.join(harness.FIXTURES, "startup")
OFFER = "Make a FILENAME.ini file [No]?"
TOO_FEW_ROWS = "The window has fewer than 43 rows: 25 lines per screen."
SWITCH = "Unrecognized switch on command line."
TOO_MANY = "WARNING:  Too Many Parameters on command line."
HINT = "Try 'quorvant --help'.\n"


def rows_of(folder, name):
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        return f.read().rstrip("\n").split("\n")


def run(args, keys=b"", cwd=None, stdin=None):
    """The program with redirected streams; returns (status, stdout, stderr)."""
    result = subprocess.run(
        [harness.program()] + list(args), input=None if stdin else keys, stdin=stdin,
        capture_output=True, cwd=cwd, env=harness.program_env(), timeout=harness.WAIT,
    )
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def to_offer_and_write(term, description):
    """From the editor's quit question to the written file and the end."""
    term.line("y")
    term.wait_text(OFFER, row=24)
    term.line("y")
    term.wait_text("Enter a one-line description of the input data file.")
    term.line(description)
    return term.wait_exit()


class UnixTextFiles(unittest.TestCase):
    def test_unix_copy_of_each_example_gives_the_same_screen_and_file(self):
        for example in ("one-record.txt", "two-record.txt"):
            original = harness.read_bytes(harness.example(example))
            unix = original.replace(b"\r\n", b"\n")
            self.assertNotIn(b"\r", unix)
            seen = []
            for data in (original, unix):
                with self.subTest(example=example, unix=data is unix), harness.workdir() as work:
                    harness.write_bytes(os.path.join(work, "data.txt"), data)
                    with Terminal(["data.txt", "out.ini"], cwd=work) as term:
                        screen = harness.start_to_editor(term)
                        self.assertEqual(to_offer_and_write(term, "same"), 0)
                    seen.append((screen, harness.read_bytes(os.path.join(work, "out.ini"))))
            self.assertEqual(seen[1][0], seen[0][0], f"{example}: the editor screens differ")
            self.assertEqual(seen[1][1], seen[0][1], f"{example}: the files differ")


class Paths(unittest.TestCase):
    def test_the_readme_start_command_from_the_project_root(self):
        with Terminal(["examples/two-record.txt"], cwd=harness.REPO) as term:
            rows = harness.start_to_editor(term)
            self.assertEqual(rows[1][:34].strip(), "examples/two-record.txt")
            self.assertEqual(rows[1][34:39], "3rd =")
            term.line("y")
            term.wait_text(OFFER, row=24)
            term.line("n")
            self.assertEqual(term.wait_exit(), 0)

    def test_folders_blanks_absolute_paths_and_names_after_the_end_of_options(self):
        with harness.workdir() as work:
            os.mkdir(os.path.join(work, "my exams"))
            data = harness.copy_example("one-record.txt", os.path.join(work, "my exams"), as_name="score data.txt")
            harness.copy_example("one-record.txt", work, as_name="-dash.txt")
            cases = [
                # arguments, the name in the header, the file written
                (["my exams/score data.txt", "my exams/out put.ini"], "my exams/score data.txt", "my exams/out put.ini"),
                (["./my exams/score data.txt"], "./my exams/score data.txt", None),
                ([data, os.path.join(work, "abs.ini")], "..." + data[-31:], "abs.ini"),
                (["--", "-dash.txt"], "-dash.txt", None),
            ]
            for args, shown, written in cases:
                with self.subTest(args=args), Terminal(args, cwd=work) as term:
                    rows = harness.start_to_editor(term)
                    self.assertEqual(rows[1][:34].strip(), shown)
                    self.assertEqual(rows[1][34:39], "3rd =", "the header's columns stay put")
                    self.assertTrue(rows[2].startswith(" ├Junk1┼"), rows[2])
                    if written:
                        self.assertEqual(to_offer_and_write(term, "paths"), 0)
                        self.assertTrue(os.path.isfile(os.path.join(work, written)), written)
                    else:
                        term.line("y")
                        term.wait_text(OFFER, row=24)
                        term.line("n")
                        self.assertEqual(term.wait_exit(), 0)


class ExitStatus(unittest.TestCase):
    def test_each_way_of_ending(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            harness.write_bytes(os.path.join(work, "empty.txt"), b"")
            cases = [
                # arguments, keys, status, text on standard output, the start of
                # standard error (empty: nothing there)
                (["one-record.txt"], b"xxnyy\nn\n", 0, "Make a FILENAME.ini file [No]? n\n", ""),
                (["one-record.txt"], b"xxnyy\ny\nwritten\nok\n", 0, "written to written.ini", ""),
                (["--help"], b"", 0, "EXIT STATUS", ""),
                (["-V"], b"", 0, "quorvant ", ""),
                (["-q"], b"xx", 2, SWITCH, f"quorvant: unknown option -q\n{HINT}"),
                (["/h"], b"xx", 2, SWITCH, f"quorvant: unknown option /h\n{HINT}"),
                (["a", "b", "c"], b"xx", 2, TOO_MANY, f"quorvant: a third name: c\n{HINT}"),
                (["empty.txt"], b"xxn", 62, "Unrecoverable error-- 62",
                 "quorvant: unrecoverable error 62: Input past end of file in line 0"),
                (["/dev/zero"], b"xxn", 5, "Unrecoverable error-- 5",
                 "quorvant: unrecoverable error 5: Illegal function call in line 0"),
            ]
            for args, keys, status, out, err in cases:
                with self.subTest(args=args, keys=keys):
                    seen, stdout, stderr = run(args, keys, cwd=work)
                    self.assertEqual(seen, status)
                    self.assertIn(out, stdout)
                    self.assertEqual(stderr[:len(err)] if err else stderr, err)
            self.assertIn("written.ini", os.listdir(work))

    def test_the_end_of_file_character_from_a_pipe_ends_with_1(self):
        with harness.workdir() as work:
            fifo = os.path.join(work, "pipe")
            os.mkfifo(fifo)
            writer = os.open(fifo, os.O_RDWR | os.O_NONBLOCK)
            try:
                os.write(writer, b"first\r\nfif\x1ath\r\n")
                status, stdout, _ = run(["pipe"], b"xxnk", cwd=work)
            finally:
                os.close(writer)
            self.assertEqual(status, 1)
            self.assertIn("End of File Character Detected; quiting", stdout)

    def test_the_break_on_a_terminal(self):
        with Terminal() as term:
            term.wait_text(PRESS_ANY_KEY)
            term.keys("C-c")
            term.wait_text("Hit any key to return to system")
            self.assertEqual(term.press_until_exit(), 130)


class HelpWithoutKeyboard(unittest.TestCase):
    def expected_pages(self):
        page1, page2, page3 = (rows_of(HELP, f"page{n}.txt") for n in (1, 2, 3))
        self.assertEqual(page1[-2:], ["", PRESS_ANY_KEY])
        self.assertEqual(page2[-2:], ["", PRESS_ANY_KEY])
        return "\n".join(page1[:-2] + [""] + page2[:-2] + [""] + page3) + "\n"

    def test_help_to_a_file_or_pipe_prints_the_pages_as_text(self):
        pages = self.expected_pages()
        for args in (["--help"], ["-h"], ["--HELP"]):
            with self.subTest(args=args):
                status, stdout, stderr = run(args, stdin=subprocess.DEVNULL)
                self.assertEqual(status, 0)
                self.assertEqual(stderr, "")
                self.assertTrue(stdout.startswith(pages), stdout)
                rest = stdout[len(pages):]
                self.assertRegex(rest, r"\nEXIT STATUS\n")
                for code in ("0", "1", "2", "130"):
                    self.assertRegex(rest, rf"\n +{code} ")
                self.assertNotIn("Unrecoverable", stdout)
                self.assertIsNone(re.search(r"[\x00-\x09\x0b-\x1f]", stdout), "no control characters")

    def test_help_words_of_the_pc_still_wait_for_keys(self):
        status, stdout, _ = run(["?"], stdin=subprocess.DEVNULL)
        self.assertEqual(status, 62)
        self.assertIn(PRESS_ANY_KEY, stdout)

    def test_help_into_a_pager_leaves_the_terminal_alone(self):
        with Piped(["--help"]) as term:
            self.assertEqual(term.wait_exit(), 0)
            before, after = term.stty()
            self.assertEqual(before, after)
            with open(os.path.join(term.dir, "out"), encoding="utf-8") as f:
                self.assertTrue(f.read().startswith(self.expected_pages()))

    def test_on_a_terminal_the_pages_wait_for_keys(self):
        for args in (["--help"], ["-h"]):
            with self.subTest(args=args), Terminal(args) as term:
                term.wait_screen(rows_of(HELP, "page1.txt"))
                term.type("x")
                term.wait_screen(rows_of(HELP, "page2.txt"))
                term.type("x")
                self.assertEqual(term.wait_exit(), 0)
                # Page 3 stays on the normal screen, the usage of the modes
                # after it.
                term.wait_text("quorvant --from OLD.ini [DATA [NEW.ini]]")
                text = term.text()
                last_of_page3 = [r for r in rows_of(HELP, "page3.txt") if r.strip()][-1]
                self.assertLess(text.index(last_of_page3), text.index("usage: quorvant --check DATA LAYOUT.ini"))


class Piped(Terminal):
    """The program in a terminal with its output into a pipe, as to a pager."""

    def command(self):
        prog = " ".join(shlex.quote(a) for a in [harness.program()] + self.args)
        d = shlex.quote(self.dir)
        return (
            f"stty -g > {d}/stty.before; {prog} | cat > {d}/out; s=$?; "
            f"stty -g > {d}/stty.after; echo $s > {d}/status; exit $s"
        )


class NamesInOtherScripts(unittest.TestCase):
    def test_a_name_given_and_names_typed(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work, as_name="café.txt")
            with Terminal(["café.txt"], cwd=work) as term:
                rows = harness.start_to_editor(term)
                self.assertEqual(rows[1][:34].strip(), "café.txt")
                term.line("y")
                term.wait_text(OFFER, row=24)
                term.line("n")
                self.assertEqual(term.wait_exit(), 0)
            with Terminal(cwd=work) as term:
                harness.pass_help_pages(term)
                term.type("n")
                term.wait_text(NAME_PROMPT.rstrip(), row=24)
                term.line("café.txt")
                term.wait_text(SHORTFIRST_QUESTION, row=24)
                term.type("y")
                term.wait_text(QUIT_PROMPT.rstrip(), row=24)
                self.assertEqual(term.row(2)[:34].strip(), "café.txt")
                term.line("y")
                term.wait_text(OFFER, row=24)
                term.line("y")
                term.wait_text("Enter FILENAME (.ini will be added):")
                term.line("résumé")
                term.wait_text("Enter a one-line description of the input data file.")
                term.line("typed")
                term.wait_text("Initialization parameters written to résumé.ini", row=23)
                self.assertEqual(term.wait_exit(), 0)
            self.assertIn("résumé.ini".encode(), os.listdir(work.encode()))


class WindowSizes(unittest.TestCase):
    def test_80x24_shows_the_whole_screen_without_a_banner(self):
        page3 = rows_of(HELP, "page3.txt")
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            with Terminal(["one-record.txt"], rows=24, cwd=work) as term:
                term.wait_screen(rows_of(HELP, "page1.txt"))
                term.type("x")
                term.wait_screen(rows_of(HELP, "page2.txt"))
                term.type("x")
                term.wait_screen(page3 + [SCREEN_QUESTION])
                term.type("n")
                term.wait_screen(page3[1:] + [SCREEN_QUESTION, SHORTFIRST_QUESTION])
                term.type("y")
                editor = rows_of(STARTUP, "editor-25.txt")
                self.assertEqual(len(editor), 24, "row 25 of the editor screen is blank")
                term.wait_screen(editor)
                self.assertEqual(term.cursor(), (24, len(QUIT_PROMPT) + 1))

    def test_a_yes_to_43_rows_on_80x30_gives_25_rows_and_says_why(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            with Terminal(["one-record.txt"], rows=30, cwd=work) as term:
                harness.pass_help_pages(term)
                term.type("y")
                rows = term.wait_text(SHORTFIRST_QUESTION, row=24)
                self.assertEqual(rows[21:23], [SCREEN_QUESTION.rstrip(), TOO_FEW_ROWS])
                term.type("y")
                term.wait_screen(rows_of(STARTUP, "editor-25.txt"))
                self.assertNotIn(NAME_PROMPT.rstrip(), term.text())


if __name__ == "__main__":
    harness.main()
