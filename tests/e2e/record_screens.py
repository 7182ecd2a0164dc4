"""Records the screens of the scripted session that test_screens.py checks,
under every terminal type and window size, through both emulators, as the
build named by QUORVANT draws them:

  QUORVANT=build/quorvant python3 tests/e2e/record_screens.py [TERM...]

Run it when a screen is meant to change, and look at the difference.
"""

import sys

import screen_sessions as sessions


def main(types):
    for term in types or sessions.TERMINAL_TYPES:
        for rows in sessions.WINDOW_ROWS:
            for emulator in sessions.EMULATORS:
                path = sessions.fixture_path(emulator, term, rows)
                sessions.save(path, sessions.run_session(emulator, term, rows))
                print("recorded", path, flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])
