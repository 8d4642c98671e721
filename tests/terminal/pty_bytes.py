#!/usr/bin/env python3
"""Runs the grade book on a pseudo-terminal of 80x25 and counts the bytes it
sends after single keys, for the screen-reader mode: a key that changes
nothing sends no more than a cursor move, and a move sends only what
changed, never the whole screen again.
Usage: pty_bytes.py path/to/gradebook (run in a scratch directory)"""
import os
import pty
import re
import select
import signal
import struct
import sys
import termios
import fcntl
import time

LEFT, RIGHT, DOWN = b"\x1b[D", b"\x1b[C", b"\x1b[B"
# A cursor move alone: CUP (row;col H), or a column or row move.
CURSOR_MOVE = re.compile(rb"(\x1b\[[0-9;]*[HfdGABCD]|\r|\x08)*")


def spawn(binary):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.update(TERM="xterm-256color", LANG="C.UTF-8")
        os.environ.pop("NO_COLOR", None)
        os.execv(binary, [binary, "--screen-reader"])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, fd


def read_until_quiet(fd, quiet=0.4, most=10.0):
    """What the program sends until it has been quiet for a while."""
    sent, last, start = b"", time.time(), time.time()
    while time.time() - last < quiet and time.time() - start < most:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            sent += chunk
            last = time.time()
    return sent


def key(fd, data):
    os.write(fd, data)
    return read_until_quiet(fd)


def main():
    binary = sys.argv[1]
    pid, fd = spawn(binary)
    failures = []
    try:
        read_until_quiet(fd, quiet=1.0)  # the title screen
        key(fd, b" ")                    # the main menu
        shown = key(fd, b"v")            # the empty gradesheet, on the name column
        if b"New student, row 1. Type a name." not in shown:
            failures.append("no spoken line on the empty gradesheet: %r" % shown[-300:])
        for what, data in (("Left on the name column", LEFT), ("Left again", LEFT),
                           ("an unknown key sequence", b"\x1b[1;9C")):
            sent = key(fd, data)
            if not CURSOR_MOVE.fullmatch(sent) or len(sent) > 16:
                failures.append("%s sent more than a cursor move: %r" % (what, sent))
        sent = key(fd, RIGHT)  # "New student, row 1. Total.": the changed letters only
        if b"otal." not in sent or len(sent) > 200 or b"\x1b[2J" in sent:
            failures.append("Right sent more than what changed (%d bytes): %r" % (len(sent), sent))
        sent = key(fd, DOWN)  # Down from the new-student line: the statistics line
        if b"missing grades" not in sent or len(sent) > 200:
            failures.append("Down sent more than what changed (%d bytes): %r" % (len(sent), sent))
    finally:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
