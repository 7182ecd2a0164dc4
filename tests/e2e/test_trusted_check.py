"""A whole-file check a user can trust, and the modes as a Unix tool: sheets
whose fields have moved, lost or extra records, names a spreadsheet would
run, standard input as "-", unknown options, and system failures in the
system's words. Each case is a small file made from the two-record example."""

import os
import subprocess
import unittest

import harness

SESSION_INI = os.path.join(harness.FIXTURES, "typical-run", "expected.ini")  # the README's session file
HINT = b"Try 'quorvant --help'.\n"


def run(args, cwd, stdin=subprocess.DEVNULL, data=None):
    """The program with `args`: (status, standard output, standard error)."""
    result = subprocess.run([harness.program()] + list(args), cwd=cwd, stdin=None if data is not None else stdin,
                            input=data, capture_output=True, env=harness.program_env(),
                            timeout=30 * harness.SLOW)
    return result.returncode, result.stdout, result.stderr


def example_records():
    return harness.read_bytes(harness.example("two-record.txt")).split(b"\r\n")


def write_records(work, name, lines):
    harness.write_bytes(os.path.join(work, name), b"\r\n".join(lines))
    return name


def problem_lines(report):
    return [line for line in report.decode("utf-8").splitlines() if ": sheet " in line]


class MovedFields(unittest.TestCase):
    def test_a_name_typed_in_utf8_is_a_problem_not_a_notice(self):
        with harness.workdir() as work:
            lines = example_records()
            lines[2] = lines[2].replace(b"BOOKER", "MÜLLER".encode("utf-8"))  # one byte more: all moves right
            data = write_records(work, "utf8.txt", lines)
            status, out, _ = run(["--check", data, SESSION_INI], work)
            self.assertEqual(status, 1)
            self.assertEqual(problem_lines(out), [
                "utf8.txt:3: sheet 2: record of 146 characters where the layout expects 145: characters were "
                "pushed in, and the fields after them may have moved"])
            self.assertIn(b"utf8.txt: 8 sheets in 16 records, 1 sheet with problems\n", out)


class SheetsInStep(unittest.TestCase):
    def test_a_lost_or_an_extra_record_is_told_once(self):
        lines = example_records()[:16]
        cases = [
            ("missing.txt", lines[:9] + lines[10:],  # sheet 5 loses its second record
             ["missing.txt:10: sheet 5: the second record is missing; the sheets go on from line 10"],
             b"missing.txt: 8 sheets in 15 records, 1 sheet with problems\n"),
            ("extra.txt", lines[:10] + [lines[9]] + lines[10:],  # sheet 5's second record twice
             ["extra.txt:11: sheet 5: an extra record after the sheet; the sheets go on from line 12"],
             b"extra.txt: 8 sheets in 17 records, 1 sheet with problems\n"),
        ]
        for name, records, problems, summary in cases:
            with self.subTest(name=name), harness.workdir() as work:
                write_records(work, name, records + [b""])
                status, out, _ = run(["--check", name, SESSION_INI], work)
                self.assertEqual(status, 1)
                self.assertEqual(problem_lines(out), problems)
                self.assertIn(summary, out)
                # The export keeps one row for each sheet, in step.
                names = [[row.split(b",")[2] for row in csv.split(b"\r\n")[1:-1]]
                         for csv in (run(["--export", data, SESSION_INI], work)[1]
                                     for data in (name, harness.example("two-record.txt")))]
                self.assertEqual(names[0], names[1])


class FormulaNames(unittest.TestCase):
    def test_a_name_a_spreadsheet_would_run_is_a_problem_and_exported_as_it_is(self):
        with harness.workdir() as work:
            lines = example_records()
            lines[2] = lines[2].replace(b"BOOKER", b"=A+B  ")
            data = write_records(work, "formula.txt", lines)
            status, out, _ = run(["--check", data, SESSION_INI], work)
            self.assertEqual(status, 1)
            self.assertEqual(problem_lines(out), [
                'formula.txt:3: sheet 2: NAME begins with "=", which a spreadsheet opening the export runs as a '
                'formula: "' + lines[2][10:31].decode() + '"'])
            status, csv, _ = run(["--export", data, SESSION_INI], work)
            self.assertEqual(status, 1)
            self.assertIn(b"\r\n2,3,=A+B   JAMES T,", csv)


class StandardInput(unittest.TestCase):
    def test_a_dash_reads_standard_input_from_a_file_or_a_pipe(self):
        with harness.workdir() as work:
            harness.copy_example("two-record.txt", work)
            data = harness.read_bytes(os.path.join(work, "two-record.txt"))
            for args in (["--check", "DATA", SESSION_INI], ["--export", "DATA", SESSION_INI], ["--estimate", "DATA"]):
                with self.subTest(mode=args[0]):
                    named = run([a.replace("DATA", "two-record.txt") for a in args], work)
                    with open(os.path.join(work, "two-record.txt"), "rb") as f:
                        from_file = run([a.replace("DATA", "-") for a in args], work, stdin=f)
                    from_pipe = run([a.replace("DATA", "-") for a in args], work, data=data)
                    self.assertEqual(named[0], 0)
                    for got in (from_file, from_pipe):
                        self.assertEqual(got[0], 0)
                        self.assertEqual(got[1] + got[2],
                                         (named[1] + named[2]).replace(b"two-record.txt", b"(standard input)"))


class UnixTool(unittest.TestCase):
    def test_an_unknown_option_is_named_with_a_hint(self):
        with harness.workdir() as work:
            cases = [
                (["--check", "a.txt", "b.ini", "--bogus"], b"quorvant: unknown option --bogus for --check\n"),
                (["--estimate", "-q", "a.txt"], b"quorvant: unknown option -q for --estimate\n"),
                (["--bogus"], b"quorvant: unknown option --bogus\n"),
                (["a.txt", "-x"], b"quorvant: unknown option -x\n"),
            ]
            for args, named in cases:
                with self.subTest(args=args):
                    status, _, err = run(args, work)
                    self.assertEqual(status, 2)
                    self.assertTrue(err.endswith(named + HINT), err)

    def test_system_failures_in_the_systems_words(self):
        with harness.workdir() as work:
            harness.copy_example("two-record.txt", work)
            os.mkdir(os.path.join(work, "folder"))
            locked = harness.write_bytes(os.path.join(work, "locked.ini"), b"")
            os.chmod(locked, 0)
            cases = [
                (["--check", "folder", SESSION_INI], b"quorvant: folder: Is a directory\n"),
                (["--check", "two-record.txt", "folder"], b"quorvant: folder: Is a directory\n"),
                (["--export", "two-record.txt", SESSION_INI, "-o", "folder"], b"quorvant: folder: Is a directory\n"),
                (["--estimate", "folder"], b"quorvant: folder: Is a directory\n"),
                (["--check", "missing.txt", SESSION_INI], b"quorvant: missing.txt: No such file or directory\n"),
            ]
            if os.geteuid() != 0:
                cases.append((["--check", "two-record.txt", "locked.ini"], b"quorvant: locked.ini: Permission denied\n"))
            for args, message in cases:
                with self.subTest(args=args):
                    self.assertEqual(run(args, work), (2, b"", message))

    def test_a_file_not_read_to_its_end_is_never_called_clean(self):
        with harness.workdir() as work:
            status, out, err = run(["--check", "/dev/zero", SESSION_INI], work)
            self.assertEqual(status, 2)
            self.assertNotIn(b"clean", out)
            self.assertEqual(out, b"/dev/zero: stopped after 0 sheets in 0 records; the rest of the file was not read\n")
            self.assertIn(b"quorvant: /dev/zero:1: a record of more than 32767 characters", err)

    def test_help_lists_the_modes_after_the_pages(self):
        with harness.workdir() as work:
            status, out, _ = run(["--help"], work)
            self.assertEqual(status, 0)
            text = out.decode("utf-8")
            self.assertIn("usage: quorvant --check DATA LAYOUT.ini", text)
            self.assertLess(text.index("THE SCREEN"), text.index("usage: quorvant --check"))

    def test_a_fatal_error_in_a_piped_dialogue_goes_to_standard_error_too(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            status, out, err = run([], work, data=b"x")  # the keys run out on page 2
            self.assertEqual(status, 62)
            self.assertIn(b"Input past end of file in line 0 of module QUORVANT", out)
            self.assertRegex(err.decode(), r"^quorvant: unrecoverable error 62: Input past end of file in line 0 of "
                                           r"module QUORVANT at address [0-9A-F]{4}:[0-9A-F]{4}\n$")


if __name__ == "__main__":
    harness.main(needs_tmux=False)
