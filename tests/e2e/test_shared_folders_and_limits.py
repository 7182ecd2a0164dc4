"""Attacks from the system around the program: a link planted in a shared
folder, an output file written in place on a full disk, under a file-size
limit or with little memory, standard output on a full device, and layout
files saved by other editors. Each keeps the old file whole, or ends with a
message and status 2.

The planted link needs a second user: the tests that plant one run as root
(as CI does) and give the link to nobody (65534); elsewhere they skip."""

import os
import shlex
import subprocess
import unittest

import harness
from harness import NOBODY, sanitized

SESSION_INI = os.path.join(harness.FIXTURES, "typical-run", "expected.ini")
EXPORTS = os.path.join(harness.FIXTURES, "export")
OLD = b"the old rows\r\n" * 700  # about 10 KiB


def run(args, cwd, limits=""):
    """The program with `args` after the shell's `limits` (ulimit ...);
    (status, standard output, standard error)."""
    command = limits + " exec " + " ".join(shlex.quote(a) for a in [harness.program()] + list(args))
    result = subprocess.run(["sh", "-c", command], cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                            env=harness.program_env(), timeout=60 * harness.SLOW)
    return result.returncode, result.stdout, result.stderr


def sheets(count):
    """The example's first sheet, then its later sheets in turn, `count` in
    all: sheets of the example's shape (records of 145 and 76 characters),
    all clean. (One sheet over and over would give the columns a single
    answer each, where the check reads the file's answer marks.)"""
    lines = harness.read_bytes(harness.example("two-record.txt")).split(b"\r\n")
    first = b"\r\n".join(lines[0:2]) + b"\r\n"
    later = [b"\r\n".join(lines[i:i + 2]) + b"\r\n" for i in range(2, 16, 2)]
    return first + b"".join(later[i % len(later)] for i in range(count - 1))


def needs_root(test):
    if os.geteuid() != 0:
        test.skipTest("planting another user's link needs root (CI runs as root)")


def shared_folder(work):
    """A folder like /tmp: everyone may write, the sticky bit set."""
    shared = os.path.join(work, "shared")
    os.mkdir(shared)
    os.chmod(shared, 0o1777)
    return shared


def plant(link, target, owner=NOBODY):
    os.symlink(target, link)
    os.lchown(link, owner, owner)


class PlantedLinks(unittest.TestCase):
    def test_another_users_link_in_a_shared_folder_is_not_followed(self):
        needs_root(self)
        with harness.workdir() as work:
            harness.copy_example("two-record.txt", work)
            shared = shared_folder(work)
            precious = harness.write_bytes(os.path.join(work, "precious.txt"), b"precious\n")
            locked = os.path.join(work, "locked")
            os.mkdir(locked, 0o700)
            plant(os.path.join(shared, "out.csv"), precious)
            plant(os.path.join(shared, "dangling.csv"), os.path.join(locked, "new.csv"))
            for link in ("out.csv", "dangling.csv"):
                with self.subTest(link=link):
                    status, out, err = run(["--export", "two-record.txt", SESSION_INI, "-o", f"shared/{link}"],
                                           work)
                    self.assertEqual((status, out), (2, b""))
                    self.assertEqual(err, f"quorvant: shared/{link}: Permission denied\n".encode())
            self.assertEqual(harness.read_bytes(precious), b"precious\n")
            self.assertEqual(os.listdir(locked), [])
            self.assertEqual(sorted(os.listdir(shared)), ["dangling.csv", "out.csv"])
            # The user's own link there is followed, as the kernel follows it.
            os.unlink(os.path.join(shared, "out.csv"))
            plant(os.path.join(shared, "out.csv"), precious, owner=0)
            status, _, _ = run(["--export", "two-record.txt", SESSION_INI, "-o", "shared/out.csv"], work)
            self.assertEqual(status, 0)
            self.assertEqual(harness.read_bytes(precious),
                             harness.read_bytes(os.path.join(EXPORTS, "two-record.csv")))

    def test_the_dialogue_asks_for_another_name(self):
        needs_root(self)
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            shared = shared_folder(work)
            locked = os.path.join(work, "locked")
            os.mkdir(locked, 0o700)
            plant(os.path.join(shared, "planted.ini"), os.path.join(locked, "planted.ini"))
            keys = b"xxnone-record.txt\nyy\ny\nshared/planted\nmine\ndescribed\n"
            status, output, _ = harness.run_piped([], keys, work)
            self.assertEqual(status, 0)
            text = output.decode()
            self.assertIn("Permission denied; try again.\n", text)
            self.assertIn("Initialization parameters written to mine.ini\n", text)
            self.assertEqual(os.listdir(locked), [])
            self.assertTrue(os.path.exists(os.path.join(work, "mine.ini")))


class WrittenInPlace(unittest.TestCase):
    """An output file with a second hard link is written over in place: a
    new file would leave the other name on the old rows."""

    def linked_target(self, folder):
        target = harness.write_bytes(os.path.join(folder, "out.csv"), OLD)
        os.link(target, os.path.join(folder, "other-name.csv"))
        return target

    def test_a_file_size_limit_keeps_the_old_file(self):
        with harness.workdir() as work:
            harness.write_bytes(os.path.join(work, "data.txt"), sheets(3000))  # a CSV of about 900 KiB
            target = self.linked_target(work)
            status, _, err = run(["--export", "data.txt", SESSION_INI, "-o", "out.csv"], work, "ulimit -f 200;")
            self.assertEqual(status, 2)
            self.assertEqual(err, b"quorvant: out.csv: File too large\n")
            self.assertEqual(harness.read_bytes(target), OLD)
            self.assertEqual(sorted(os.listdir(work)), ["data.txt", "other-name.csv", "out.csv"])

    def test_a_full_disk_keeps_the_old_file(self):
        needs_root(self)
        with harness.workdir() as work:
            disk = os.path.join(work, "disk")
            os.mkdir(disk)
            if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", disk],
                              capture_output=True).returncode != 0:
                self.skipTest("no tmpfs can be mounted here")
            try:
                harness.write_bytes(os.path.join(work, "data.txt"), sheets(1000))  # a CSV of about 300 KiB
                for linked in (True, False):
                    with self.subTest(in_place=linked):
                        target = os.path.join(disk, "out.csv")
                        if linked:
                            self.linked_target(disk)
                        else:
                            harness.write_bytes(target, OLD)
                        status, _, err = run(["--export", "data.txt", SESSION_INI, "-o", target], work)
                        self.assertEqual(status, 2)
                        self.assertEqual(err, f"quorvant: {target}: No space left on device\n".encode())
                        self.assertEqual(harness.read_bytes(target), OLD)
                        for name in os.listdir(disk):
                            os.unlink(os.path.join(disk, name))
            finally:
                subprocess.run(["umount", disk])

    def test_memory_stays_bounded_whatever_the_size(self):
        if sanitized(harness.program()):
            self.skipTest("a sanitizer's allocator reserves its memory up front, out of the cap's reach")
        with harness.workdir() as work:
            harness.write_bytes(os.path.join(work, "data.txt"), sheets(180000))  # 40 MB
            target = self.linked_target(work)
            status, out, err = run(["--export", "data.txt", SESSION_INI, "-o", "out.csv"], work,
                                   "ulimit -v 60000;")
            self.assertEqual((status, out), (0, b""), err[-500:])
            csv = harness.read_bytes(target)
            self.assertEqual(csv.count(b"\r\n"), 180001)
            self.assertEqual(harness.read_bytes(os.path.join(work, "other-name.csv")), csv)


class OutOfMemory(unittest.TestCase):
    def test_an_allocation_that_fails_is_told_with_status_2(self):
        # The address space is capped ever higher, from where the program
        # cannot even be loaded to where the export succeeds; on the way,
        # allocations fail at every point of the run. None may abort.
        if sanitized(harness.program()):
            self.skipTest("a sanitizer's allocator reserves its memory up front, out of the cap's reach")
        with harness.workdir() as work:
            # A record that must be gathered across blocks, a megabyte with its NULs.
            harness.write_bytes(os.path.join(work, "data.txt"), sheets(2) + b"A" * 32000 + b"\0" * 1000000 + b"\r\n")
            target = harness.write_bytes(os.path.join(work, "out.csv"), OLD)
            told = 0
            for kib in range(1000, 64000, 100):
                # Not even started: the loader reports the cap, or (a few
                # kilobytes lower, for a larger binary) fails without a word.
                if run(["--version"], work, f"ulimit -v {kib};")[0] != 0:
                    continue
                status, out, err = run(["--export", "data.txt", SESSION_INI, "-o", "out.csv"], work,
                                       f"ulimit -v {kib};")
                if b"error while loading shared libraries" in err:
                    continue
                with self.subTest(kib=kib):
                    self.assertIn(status, (1, 2), err[-300:])
                    if status == 2:
                        self.assertEqual(err, b"quorvant: out of memory\n")
                        self.assertEqual(harness.read_bytes(target), OLD)
                        self.assertEqual(sorted(os.listdir(work)), ["data.txt", "out.csv"])
                        told += 1
                if status == 1:
                    break
            self.assertGreater(told, 0, "no cap made an allocation fail")


class StandardOutput(unittest.TestCase):
    def test_a_full_device_is_told_with_status_2(self):
        for option in ("--help", "--version"):
            with self.subTest(option=option), harness.workdir() as work, open("/dev/full", "wb") as full:
                result = subprocess.run([harness.program(), option], cwd=work, stdin=subprocess.DEVNULL,
                                        stdout=full, stderr=subprocess.PIPE, env=harness.program_env())
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stderr, b"quorvant: standard output: No space left on device\n")


class LayoutsFromOtherEditors(unittest.TestCase):
    def test_a_byte_order_mark_and_cr_line_ends_are_read(self):
        layout = harness.read_bytes(SESSION_INI).replace(b"\r\n", b"\n")
        variants = {"bom.ini": b"\xef\xbb\xbf" + layout.replace(b"\n", b"\r\n"),
                    "cr.ini": layout.replace(b"\n", b"\r")}
        with harness.workdir() as work:
            harness.copy_example("two-record.txt", work)
            for name, text in variants.items():
                with self.subTest(layout=name):
                    harness.write_bytes(os.path.join(work, name), text)
                    status, out, err = run(["--check", "two-record.txt", name], work)
                    self.assertEqual((status, err), (0, b""))
                    self.assertEqual(out, b"two-record.txt: 8 sheets in 16 records, every sheet clean\n"
                                          b"  response set: 12345, blank and * (found in the response fields)\n")

    def test_a_long_value_is_quoted_shortened(self):
        text = harness.read_bytes(SESSION_INI).replace(b"Format1NameStart = 11", b"Format1NameStart = " + b"7" * 100000)
        with harness.workdir() as work:
            harness.copy_example("two-record.txt", work)
            harness.write_bytes(os.path.join(work, "long.ini"), text)
            status, _, err = run(["--check", "two-record.txt", "long.ini"], work)
            self.assertEqual(status, 2)
            self.assertIn(b"Format1NameStart: " + b"7" * 40 + "\u2026 lies outside".encode(), err)
            self.assertLess(len(err), 300)


if __name__ == "__main__":
    harness.main(needs_tmux=False)
