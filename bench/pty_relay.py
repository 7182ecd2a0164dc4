#!/usr/bin/env python3
"""Runs a command on a terminal of its own and relays it to this one, keeping
a copy of every byte the command writes to its terminal.

    pty_relay.py LOG PIDFILE -- COMMAND [ARGUMENT...]

Run inside a terminal (a tmux pane): the command's terminal gets this
terminal's size, keys typed here reach the command, and what it writes is
shown here and appended to LOG as it arrives, so that another process can
count the bytes written between two moments. PIDFILE receives the command's
process id (it leads a process group of its own). Ends with the command's
exit status. Python 3 standard library only.
"""

import fcntl
import os
import select
import sys
import termios
import tty

WINSIZE = termios.TIOCGWINSZ


def spawn(argv, slave):
    pid = os.fork()
    if pid == 0:
        try:
            os.setsid()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
            for fd in (0, 1, 2):
                os.dup2(slave, fd)
            if slave > 2:
                os.close(slave)
            os.execvp(argv[0], argv)
        finally:
            os._exit(127)
    return pid


def relay(master, log):
    stdin = sys.stdin.fileno()
    stdout = sys.stdout.fileno()
    inputs = [master, stdin]
    while True:
        ready, _, _ = select.select(inputs, [], [])
        if master in ready:
            try:
                data = os.read(master, 65536)
            except OSError:  # EIO: the command's side is closed
                return
            if not data:
                return
            log.write(data)
            log.flush()
            os.write(stdout, data)
        if stdin in ready:
            data = os.read(stdin, 4096)
            if data:
                os.write(master, data)
            else:
                inputs.remove(stdin)


def main():
    args = sys.argv[1:]
    if len(args) < 4 or args[2] != "--":
        sys.exit(__doc__)
    log_path, pid_path, argv = args[0], args[1], args[3:]
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, fcntl.ioctl(sys.stdin.fileno(), WINSIZE, b"\0" * 8))
    pid = spawn(argv, slave)
    os.close(slave)
    with open(pid_path, "w") as f:
        f.write(f"{pid}\n")
    saved = termios.tcgetattr(sys.stdin.fileno())
    tty.setraw(sys.stdin.fileno())
    try:
        with open(log_path, "ab") as log:
            relay(master, log)
    finally:
        termios.tcsetattr(sys.stdin.fileno(), termios.TCSAFLUSH, saved)
    _, status = os.waitpid(pid, 0)
    sys.exit(os.waitstatus_to_exitcode(status) & 0xFF)


if __name__ == "__main__":
    main()
