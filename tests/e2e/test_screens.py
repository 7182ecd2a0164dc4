"""The screens of one scripted session under xterm-256color, tmux-256color,
screen, linux and vt100, in windows of 80x25, 80x43 and 80x24, must equal
the stored ones cell by cell, colours included, as two independent
emulators read them: tmux, and pyte fed the program's own bytes. The stored
screens are recorded by record_screens.py."""

import os
import sys
import unittest

import harness
import screen_sessions as sessions


class StoredScreens(unittest.TestCase):
    def check(self, emulator):
        for term in sessions.TERMINAL_TYPES:
            for rows in sessions.WINDOW_ROWS:
                with self.subTest(emulator=emulator, term=term, rows=rows):
                    want = sessions.load(sessions.fixture_path(emulator, term, rows))
                    seen = sessions.run_session(emulator, term, rows)
                    diff = sessions.differences(want, seen)
                    self.assertEqual(diff, [], f"{len(diff)} differences:\n" + "\n".join(diff[:20]))

    def test_tmux(self):
        self.check("tmux")

    def test_pyte(self):
        try:
            import pyte  # noqa: F401
        except ImportError:
            self.skipTest("python3-pyte is not installed (scripts/install-deps.sh test)")
        self.check("pyte")


if __name__ == "__main__":
    if not harness.shutil.which("tmux"):
        sys.exit(harness.SKIP)
    unittest.main()
