"""The modes that work on a whole data file without the dialogue: --check,
--export, --estimate and --infer --print, run as a script runs them (no terminal, standard
input closed), with their output, their messages and their exit status. The
dialogue started from a saved layout (--from) is the scripted case
from-saved-layout."""

import os
import signal
import stat
import subprocess
import time
import unittest

import harness
from harness import sanitized

SESSION_INI = os.path.join(harness.FIXTURES, "typical-run", "expected.ini")  # the README's session file
ONE_RECORD_INI = os.path.join(harness.FIXTURES, "command-line", "one-record.ini")
EXPORTS = os.path.join(harness.FIXTURES, "export")
MIB = 1 << 20
FOUND = "  response set: 12345, blank and * (found in the response fields)\n"  # the examples' marks
TIME = "/usr/bin/time"


def run(args, cwd, env=None, program=True):
    """The program with `args` (or the command `args`); (status, standard
    output, standard error). Standard input is closed, as in a script."""
    command = [harness.program()] + list(args) if program else list(args)
    result = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                            env=env or harness.program_env(), timeout=30 * harness.SLOW)
    return result.returncode, result.stdout, result.stderr


def records(path):
    with open(path, "rb") as f:
        return f.read().split(b"\r\n")


def write_records(path, lines):
    harness.write_bytes(path, b"\r\n".join(lines))


class Check(unittest.TestCase):
    def test_the_readme_session_file_finds_every_sheet_clean(self):
        with harness.workdir() as work:
            status, out, err = run(["--check", harness.example("two-record.txt"), SESSION_INI], work)
            self.assertEqual((status, err), (0, b""))
            name = harness.example("two-record.txt").encode()
            self.assertEqual(out, name + b": 8 sheets in 16 records, every sheet clean\n" + FOUND.encode())

    def test_a_damaged_sheet_in_the_middle_is_named(self):
        with harness.workdir() as work:
            lines = records(harness.example("two-record.txt"))
            # Sheet 4 is lines 7 and 8: a digit typed into the name, a letter
            # among the responses, and its second record cut short.
            lines[6] = lines[6].replace(b"DELACROIX", b"DELACR0IX").replace(b"3535512", b"353X512")
            lines[7] = lines[7][:40]
            write_records(os.path.join(work, "damaged.txt"), lines)
            status, out, err = run(["--check", "damaged.txt", SESSION_INI], work)
            self.assertEqual((status, err), (1, b""))
            self.assertEqual(out.decode(), (
                'damaged.txt:7: sheet 4: NAME holds digits: "DELACR0IX ANNETTE    "\n'
                'damaged.txt:7: sheet 4: RESPONSES1 holds a character outside the response set: "X" in column 37'
                ' (response 6)\n'
                "damaged.txt:8: sheet 4: record of 40 characters too short for RESPONSES2 (columns 2 to 76)\n"
                "damaged.txt: 8 sheets in 16 records, 1 sheet with problems\n"
                "  records too short for their fields: 1\n"
                "  NAMEs holding digits: 1\n"
                "  response fields holding characters outside the response set: 1\n" + FOUND))
            # --max limits the lines listed, never the checking.
            status, out, _ = run(["--check", "--max", "1", "damaged.txt", SESSION_INI], work)
            self.assertEqual(status, 1)
            self.assertEqual(out.decode().count(": sheet "), 1)
            self.assertIn("  records too short for their fields: 1\n  NAMEs holding digits: 1\n", out.decode())
            self.assertIn("  2 lines not listed (--max 1)\n", out.decode())
            # Another response set: the letter is one.
            status, out, _ = run(["--check", "--responses", "12345X ", "damaged.txt", SESSION_INI], work)
            self.assertNotIn("RESPONSES1", out.decode())

    def test_both_line_end_conventions(self):
        # A Unix copy (LF) of each example checks and exports as the PC file
        # (CR LF) does; in the PC file a lone LF stays inside its record.
        for data, layout in (("two-record.txt", SESSION_INI), ("one-record.txt", ONE_RECORD_INI)):
            with self.subTest(data=data), harness.workdir() as work:
                original = harness.read_bytes(harness.example(data))
                harness.write_bytes(os.path.join(work, data), original)
                harness.write_bytes(os.path.join(work, "unix.txt"), original.replace(b"\r\n", b"\n"))
                checked = [run(["--check", name, layout], work) for name in (data, "unix.txt")]
                self.assertEqual(checked[0][0], 0)
                self.assertEqual(checked[1][0], 0)
                self.assertEqual(checked[1][1], checked[0][1].replace(data.encode(), b"unix.txt"))
                exported = [run(["--export", name, layout], work)[1] for name in (data, "unix.txt")]
                self.assertEqual(exported[0], exported[1])
        with harness.workdir() as work:
            lines = records(harness.example("two-record.txt"))
            lines[6] = lines[6][:40] + b"\n" + lines[6][40:]  # a lone LF inside sheet 4's first record
            write_records(os.path.join(work, "pc.txt"), lines)
            status, out, _ = run(["--check", "pc.txt", SESSION_INI], work)
            self.assertEqual(status, 1)
            self.assertIn(b"pc.txt: 8 sheets in 16 records, 1 sheet with problems\n", out)
            self.assertIn(b"pc.txt:7: sheet 4: RESPONSES1 holds a character outside the response set: "
                          b"\"\\x0A\" in column 41", out)

    def test_data_bytes_reach_no_terminal_as_controls(self):
        with harness.workdir() as work:
            lines = records(harness.example("two-record.txt"))
            lines[2] = lines[2].replace(b"BOOKER", b"BO\x1b[2J\x9b")
            write_records(os.path.join(work, "controls.txt"), lines)
            status, out, _ = run(["--check", "controls.txt", SESSION_INI], work)
            self.assertEqual(status, 1)
            self.assertIn('NAME holds control characters: "BO\\x1B[2J¢ JAMES T      "'.encode(), out)
            self.assertNotIn(b"\x1b", out)
            status, _, err = run(["--check", "controls.txt", "no\x1b[31mfile.ini"], work)
            self.assertEqual((status, err), (2, b"quorvant: no\\x1B[31mfile.ini: No such file or directory\n"))
            status, _, err = run(["--check", b"no\x1b[31m\xff.txt", SESSION_INI], work)
            self.assertEqual(status, 2)
            self.assertIn(b"no\\x1B[31m\\xFF.txt", err)


class Export(unittest.TestCase):
    def test_each_example_gives_the_expected_csv(self):
        for data, layout in (("two-record.txt", SESSION_INI), ("one-record.txt", ONE_RECORD_INI)):
            with self.subTest(data=data), harness.workdir() as work:
                status, out, err = run(["--export", harness.example(data), layout], work)
                self.assertEqual(status, 0)
                self.assertEqual(out, harness.read_bytes(os.path.join(EXPORTS, data.replace(".txt", ".csv"))))
                self.assertIn(b"every sheet clean", err)

    def test_problems_go_to_standard_error_and_the_rows_are_still_written(self):
        with harness.workdir() as work:
            lines = records(harness.example("two-record.txt"))
            write_records(os.path.join(work, "half.txt"), lines[:15])  # the last sheet is half a sheet
            status, out, err = run(["--export", "half.txt", SESSION_INI], work)
            self.assertEqual(status, 1)
            rows = out.split(b"\r\n")
            self.assertEqual(len(rows), 10)  # header, 8 rows, nothing after the last CR LF
            self.assertTrue(rows[8].startswith(b"8,15,HOLLOWAY KAREN,") and rows[8].endswith(b","))
            self.assertEqual(err.decode(), (
                "half.txt:15: sheet 8: the file ends after the sheet's first record\n"
                "half.txt: 8 sheets in 15 records, 1 sheet with problems\n"
                "  half sheets at the end of the file: 1\n" + FOUND))

    def test_the_output_file_is_replaced_whole_or_not_at_all(self):
        with harness.workdir() as work:
            harness.copy_example("two-record.txt", work)
            out_csv = harness.write_bytes(os.path.join(work, "out.csv"), b"the old rows\r\n")
            os.chmod(out_csv, 0o640)
            status, out, err = run(["--export", "two-record.txt", SESSION_INI, "-o", "out.csv"], work)
            self.assertEqual((status, out), (0, b""))
            self.assertEqual(harness.read_bytes(out_csv), harness.read_bytes(os.path.join(EXPORTS, "two-record.csv")))
            self.assertEqual(stat.S_IMODE(os.stat(out_csv).st_mode), 0o640)
            self.assertEqual(sorted(os.listdir(work)), ["out.csv", "two-record.txt"])
            # A data file that fails half-way leaves the old file as it was.
            harness.write_bytes(out_csv, b"the old rows\r\n")
            lines = records(harness.example("two-record.txt"))
            write_records(os.path.join(work, "long.txt"), lines[:6] + [b"1" * 40000] + lines[7:])
            status, _, err = run(["--export", "long.txt", SESSION_INI, "-o", "out.csv"], work)
            self.assertEqual(status, 2)
            self.assertIn(b"quorvant: long.txt:7: a record of more than 32767 characters", err)
            self.assertEqual(harness.read_bytes(out_csv), b"the old rows\r\n")
            self.assertEqual(sorted(os.listdir(work)), ["long.txt", "out.csv", "two-record.txt"])
            # Never over an input file.
            status, _, err = run(["--export", "two-record.txt", SESSION_INI, "-o", "two-record.txt"], work)
            self.assertEqual(status, 2)
            self.assertIn(b"would write over the input file two-record.txt", err)
            self.assertEqual(harness.read_bytes(os.path.join(work, "two-record.txt")),
                             harness.read_bytes(harness.example("two-record.txt")))

    def test_a_signal_leaves_no_temporary_file(self):
        with harness.workdir() as work:
            out_csv = harness.write_bytes(os.path.join(work, "out.csv"), b"the old rows\r\n")
            # The data comes from a pipe that stays open: the export waits.
            proc = subprocess.Popen([harness.program(), "--export", "/dev/stdin", SESSION_INI, "-o", "out.csv"],
                                    cwd=work, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, env=harness.program_env())
            try:
                proc.stdin.write(harness.read_bytes(harness.example("two-record.txt"))[:900])
                proc.stdin.flush()
                deadline = time.monotonic() + harness.WAIT
                while len(os.listdir(work)) < 2 and time.monotonic() < deadline:
                    time.sleep(0.01)
                self.assertEqual(len(os.listdir(work)), 2, "the temporary file was not made")
                proc.send_signal(signal.SIGINT)
                self.assertEqual(proc.wait(timeout=harness.WAIT), -signal.SIGINT)
            finally:
                proc.kill()
                proc.stdin.close()
            self.assertEqual(os.listdir(work), ["out.csv"])
            self.assertEqual(harness.read_bytes(out_csv), b"the old rows\r\n")


class Estimate(unittest.TestCase):
    def test_prints_what_the_editor_starts_from(self):
        # A piped session that quits the editor at once writes the values the
        # editor started from into lines 19 to 27.
        for data in ("two-record.txt", "one-record.txt"):
            with self.subTest(data=data), harness.workdir() as work:
                harness.copy_example(data, work)
                status, _, _ = harness.run_piped([data], b"xxnyy\ny\nstart\nd\n", work)
                self.assertEqual(status, 0)
                written = harness.read_bytes(os.path.join(work, "start.ini")).split(b"\r\n")[18:27]
                status, out, err = run(["--estimate", data], work)
                self.assertEqual((status, err), (0, b""))
                self.assertEqual(out, b"".join(line + b"\n" for line in written))

    def test_the_estimates_serve_as_a_layout(self):
        with harness.workdir() as work:
            harness.copy_example("two-record.txt", work)
            _, out, _ = run(["--estimate", "two-record.txt"], work)
            harness.write_bytes(os.path.join(work, "layout.ini"), out)
            status, out, _ = run(["--check", "two-record.txt", "layout.ini"], work)
            self.assertEqual((status, out), (0, b"two-record.txt: 8 sheets in 16 records, every sheet clean\n" + FOUND.encode()))


class Infer(unittest.TestCase):
    def test_the_inferred_layout_checks_the_file_it_came_from(self):
        # The workflow of the manual: --infer, save, --check.
        for data, summary in (("two-record.txt", b"8 sheets in 16 records"),
                              ("one-record.txt", b"12 sheets in 12 records")):
            with self.subTest(data=data), harness.workdir() as work:
                harness.copy_example(data, work)
                status, out, err = run(["--infer", "--print", data], work)
                self.assertEqual((status, err), (0, b""))
                self.assertEqual(len(out.split(b"\n")), 10)
                harness.write_bytes(os.path.join(work, "layout.ini"), out)
                status, out, _ = run(["--check", data, "layout.ini"], work)
                self.assertEqual((status, out),
                                 (0, data.encode() + b": " + summary + b", every sheet clean\n" + FOUND.encode()))

    def test_declines_with_the_reason_and_status_1(self):
        with harness.workdir() as work:
            harness.write_bytes(os.path.join(work, "short.txt"), b"SMITH JOHN 12345\r\n" * 3)
            status, out, err = run(["--infer", "--print", "short.txt"], work)
            self.assertEqual((status, out), (1, b""))
            self.assertEqual(err, b"quorvant: short.txt: no layout inferred: only 3 records: "
                                  b"at least 10 are needed to tell the layout\n")
            status, out, err = run(["--infer", "--print", "missing.txt"], work)
            self.assertEqual((status, out, err), (2, b"", b"quorvant: missing.txt: No such file or directory\n"))

    def test_the_editor_starts_from_the_inferred_layout(self):
        # No ShortFirst question: the keys are the help pages', the screen
        # height's, the quit, the offer, the name and the description.
        with harness.workdir() as work:
            harness.copy_example("two-record.txt", work)
            status, printed, _ = run(["--infer", "--print", "two-record.txt"], work)
            status, out, _ = harness.run_piped(["--infer", "two-record.txt"], b"xxny\ny\nfound\nd\n", work)
            self.assertEqual(status, 0)
            self.assertNotIn(b"ShortFirst be determined", out)
            written = harness.read_bytes(os.path.join(work, "found.ini")).split(b"\r\n")[18:27]
            self.assertEqual(printed, b"".join(line + b"\n" for line in written))

    def test_where_it_declines_the_editor_starts_from_the_estimates_and_says_why(self):
        with harness.workdir() as work:
            lines = [b"%02d SMITH JOHN           1234512345123451234512345" % i for i in range(1, 5)]
            harness.write_bytes(os.path.join(work, "few.txt"), b"\r\n".join(lines) + b"\r\n")
            status, out, _ = harness.run_piped(["--infer", "few.txt", "new.ini"], b"xxnyy\nn\n", work)
            self.assertEqual(status, 0)
            self.assertIn(b"ShortFirst be determined", out)
            self.assertIn(b"No layout inferred: only 4 records: at least 10 are needed", out)


class ExitStatus(unittest.TestCase):
    def test_usage_errors_and_files_that_cannot_be_used(self):
        with harness.workdir() as work:
            harness.copy_example("two-record.txt", work)
            harness.write_bytes(os.path.join(work, "empty.txt"), b"")
            harness.write_bytes(os.path.join(work, "short.txt"), b"one record\r\n")
            twice = harness.read_bytes(SESSION_INI) + b"Format1NameStart = 12\r\n"
            harness.write_bytes(os.path.join(work, "twice.ini"), twice)
            cases = [
                (["--check"], "quorvant: --check needs two names: DATA and LAYOUT.ini\nTry 'quorvant --help'.\n"),
                (["--export", "two-record.txt", SESSION_INI, "-x"], "quorvant: unknown option -x for --export\n"),
                (["--check", "two-record.txt", SESSION_INI, "--max", "many"],
                 'quorvant: --max needs a number of lines, 0 or more, not "many"\n'),
                (["--check", "--responses", "€", "two-record.txt", SESSION_INI],
                 'quorvant: --responses needs one or more characters of code page 437, not "€"\n'),
                (["--estimate"], "quorvant: --estimate needs one name: DATA\n"),
                (["--check", "missing.txt", SESSION_INI], "quorvant: missing.txt: No such file or directory\n"),
                (["--check", "two-record.txt", "."], "quorvant: .: Is a directory\n"),
                (["--check", "two-record.txt", "twice.ini"],
                 "quorvant: twice.ini:28: Format1NameStart given twice (first on line 21)\n"),
                (["--check", "empty.txt", SESSION_INI], "quorvant: empty.txt: no record in the file\n"),
                (["--estimate", "empty.txt"], "quorvant: empty.txt: no record in the file\n"),
                (["--estimate", "short.txt"],
                 "quorvant: The sample file short.txt holds only one record; at least two are needed.\n"),
                (["--from", "missing.ini", "two-record.txt"], "quorvant: missing.ini: No such file or directory\n"),
            ]
            for args, message in cases:
                with self.subTest(args=args):
                    status, out, err = run(args, work)
                    self.assertEqual((status, out), (2, b""))
                    self.assertTrue(err.decode().startswith(message), err.decode())

    def test_help_on_standard_output(self):
        with harness.workdir() as work:
            for args in (["--check", "--help"], ["--export", "-h"], ["--from", "--help"]):
                status, out, err = run(args, work)
                self.assertEqual((status, err), (0, b""))
                self.assertTrue(out.startswith(b"usage: quorvant --check DATA LAYOUT.ini"))
                self.assertIn(b"quorvant --from OLD.ini [DATA [NEW.ini]]\n", out)

    def test_no_terminal_is_needed(self):
        with harness.workdir() as work:
            env = {k: v for k, v in harness.program_env().items() if k != "TERM"}
            status, out, err = run(["--check", harness.example("one-record.txt"), ONE_RECORD_INI], work, env=env)
            self.assertEqual((status, err), (0, b""))
            self.assertTrue(out.endswith(b"one-record.txt: 12 sheets in 12 records, every sheet clean\n" + FOUND.encode()))


class BigFile(unittest.TestCase):
    def test_200_mib_checked_in_bounded_memory(self):
        if sanitized(harness.program()):
            self.skipTest("a sanitizer's shadow memory is no measure of the program's")
        if not os.access(TIME, os.X_OK):
            self.skipTest(f"{TIME} (Debian's time package) is missing")
        with harness.workdir() as work:
            # The example, then its 8 sheets again and again, each first
            # record as long as the later ones.
            lines = records(harness.example("two-record.txt"))[:16]
            block = b"\r\n".join([b"51" + lines[0]] + lines[1:]) + b"\r\n"
            copies = 200 * MIB // len(block)
            with open(os.path.join(work, "big.txt"), "wb") as f:
                f.write(b"\r\n".join(lines) + b"\r\n")
                for _ in range(copies // 1000):
                    f.write(block * 1000)
                f.write(block * (copies % 1000))
            sheets = 8 * (copies + 1)
            # GNU time measures the program alone: a child of this Python
            # process would inherit the interpreter's peak.
            report = os.path.join(work, "time.txt")
            status, out, _ = run([TIME, "-f", "%M", "-o", report, harness.program(), "--check", "big.txt",
                                  SESSION_INI], work, program=False)
            self.assertEqual(status, 0)
            self.assertEqual(out, f"big.txt: {sheets} sheets in {2 * sheets} records, every sheet clean\n{FOUND}".encode())
            with open(report) as f:
                peak_kib = int(f.read().split()[-1])
            self.assertLess(peak_kib, 8 * 1024, "peak resident memory in KiB")


if __name__ == "__main__":
    harness.main(needs_tmux=False)
