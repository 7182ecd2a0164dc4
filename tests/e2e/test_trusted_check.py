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


def many_sheets(copies):
    """The example's 8 sheets, then `copies` more of them, each first record
    as long as the later ones: 8 * (copies + 1) sheets."""
    lines = example_records()[:16]
    return lines + ([b"51" + lines[0]] + lines[1:]) * copies


def letter_answers(lines):
    """The example with its answers 1 to 5 written A to E."""
    letters = bytes.maketrans(b"12345", b"ABCDE")
    written = []
    for i, line in enumerate(lines):
        if i % 2 == 1:
            written.append(line[:1] + line[1:].translate(letters))
        else:
            cut = len(line) - 114  # RESPONSES1 is the last 114 columns
            written.append(line[:cut] + line[cut:].translate(letters))
    return written


def layout_with(**values):
    """The session file with some Format1 values changed."""
    text = harness.read_bytes(SESSION_INI)
    for key, value in values.items():
        start = text.index(f"Format1{key} = ".encode())
        end = text.index(b"\r\n", start)
        text = text[:start] + f"Format1{key} = {value} ".encode() + text[end:]
    return text


class SheetsInStep(unittest.TestCase):
    def test_a_lost_or_an_extra_record_is_told_once(self):
        lines = many_sheets(4)  # 40 sheets
        second_of_38 = 2 * 37 + 1
        cases = [
            ("missing.txt", lines[:second_of_38] + lines[second_of_38 + 1:],
             ["missing.txt:76: sheet 38: the second record is missing; the sheets go on from line 76"],
             b"missing.txt: 40 sheets in 79 records, 1 sheet with problems\n"),
            ("extra.txt", lines[:second_of_38 + 1] + [lines[second_of_38]] + lines[second_of_38 + 1:],
             ["extra.txt:77: sheet 38: an extra record after the sheet; the sheets go on from line 78"],
             b"extra.txt: 40 sheets in 81 records, 1 sheet with problems\n"),
        ]
        with harness.workdir() as work:
            write_records(work, "clean.txt", lines + [b""])
            for name, records, problems, summary in cases:
                with self.subTest(name=name):
                    write_records(work, name, records + [b""])
                    status, out, _ = run(["--check", name, SESSION_INI], work)
                    self.assertEqual(status, 1)
                    self.assertEqual(problem_lines(out), problems)
                    self.assertIn(summary, out)
                    # The export keeps one row for each sheet, in step.
                    names = [[row.split(b",")[2] for row in csv.split(b"\r\n")[1:-1]]
                             for csv in (run(["--export", data, SESSION_INI], work)[1]
                                         for data in (name, "clean.txt"))]
                    self.assertEqual(names[0], names[1])


    def test_a_record_lost_among_the_first_says_the_fit_may_be_its_doing(self):
        # The columns are counted by the records' places: lost early, the
        # sheets' second records stand where first records are counted.
        lines = many_sheets(4)
        with harness.workdir() as work:
            write_records(work, "early.txt", lines[:9] + lines[10:] + [b""])
            status, out, _ = run(["--check", "early.txt", SESSION_INI], work)
            self.assertEqual(status, 1)
            self.assertEqual(problem_lines(out),
                             ["early.txt:10: sheet 5: the second record is missing; the sheets go on from line 10"])
            self.assertIn(b"  a record lost or added among the first records can make a layout look so: check "
                          b"again once the records are mended\n", out)


class FromTheColumns(unittest.TestCase):
    def test_letter_answers_are_clean_without_options(self):
        with harness.workdir() as work:
            data = write_records(work, "letters.txt", letter_answers(many_sheets(1)) + [b""])
            status, out, _ = run(["--check", data, SESSION_INI], work)
            self.assertEqual((status, out.decode()), (0, (
                "letters.txt: 16 sheets in 32 records, every sheet clean\n"
                "  response set: ABCDE, blank and * (found in the response fields)\n")))
            # --responses still decides.
            status, out, _ = run(["--check", "--responses", "12345 *", "--max", "0", data, SESSION_INI], work)
            self.assertEqual(status, 1)
            self.assertIn(b'  response set: "12345 *" (--responses)\n', out)

    def test_a_layout_a_column_off_does_not_fit(self):
        cases = [
            ({"NameLength": 22, "ResponseStart": 33, "ResponseLength": 113},
             "NAME (columns 11 to 32): its last column holds answer marks (ABCDE) in 100% of the sheets"),
            ({"NameLength": 20, "ResponseStart": 31, "ResponseLength": 115},
             "RESPONSES1 (columns 31 to 145): its first column holds answer marks (ABCDE) in only 0% of the sheets"),
            ({"Response2Start": 1, "Response2Length": 76},
             "RESPONSES2 (columns 1 to 76): its first column holds answer marks (ABCDE) in only 0% of the sheets"),
        ]
        with harness.workdir() as work:
            data = write_records(work, "letters.txt", letter_answers(many_sheets(1)) + [b""])
            for values, misfit in cases:
                with self.subTest(values=values):
                    harness.write_bytes(os.path.join(work, "off.ini"), layout_with(**values))
                    status, out, _ = run(["--check", data, "off.ini"], work)
                    self.assertEqual(status, 1)
                    self.assertEqual(out.decode().splitlines()[:3], [
                        "letters.txt: 16 sheets in 32 records; the layout does not fit the file's columns",
                        "  " + misfit,
                        "  quorvant --infer letters.txt finds a layout in the file's columns"])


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
            for args in (["--check", "DATA", SESSION_INI], ["--export", "DATA", SESSION_INI], ["--estimate", "DATA"],
                         ["--infer", "--print", "DATA"]):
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

    def test_a_pipe_longer_than_the_prefix_kept_for_the_statistics(self):
        with harness.workdir() as work:
            lines = many_sheets(1200)  # over 2 MiB: the kept prefix, then the rest from the pipe
            lines[2 * 9000] = lines[2 * 9000].replace(b"ABERNATHY", b"ABERN4THY")
            data = write_records(work, "big.txt", lines + [b""])
            named = run(["--check", data, SESSION_INI], work)
            piped = run(["--check", "-", SESSION_INI], work, data=harness.read_bytes(os.path.join(work, data)))
            self.assertEqual(named[0], 1)
            self.assertIn(b"big.txt:18001: sheet 9001: NAME holds digits", named[1])
            self.assertEqual(piped, (named[0], named[1].replace(b"big.txt", b"(standard input)"), named[2]))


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
            self.assertTrue(out.startswith(b"/dev/zero: stopped after 0 sheets in 0 records; the rest of the file was "
                                           b"not read\n"), out)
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
