"""The one way a Python script of the tests or the tools signals a process, as kill-own.sh is a
shell script's: `kill_own(process, signal)` signals a process (a subprocess.Popen, or an id) only
while it is the script's own, started by it or by its children, and `is_own(pid)` asks whether one
still runs as such. One that has ended has freed its id, which any program on the machine may have
been given since, such as the services or the game of a test running beside this one.
tools/scripts/own-kills refuses any other signal sent from Python.

A script that was handed the ids of its caller's processes (the lost answers' proxy kills the
services and the game that the journey started) names that caller as their `owner`, as it was
when the script began.
"""

import os
import signal


def is_own(pid, owner=None):
    """Whether the process `pid` runs, and descends from `owner` (this process unless named)."""
    owner = os.getpid() if owner is None else owner
    at = pid
    while at > 1:
        try:
            with open(f"/proc/{at}/stat") as file:
                stat = file.read()
        except OSError:
            return False
        # The fields after the program's name, which may hold spaces: its state, then its parent.
        # One that has ended and is not waited for yet is a zombie, and runs no more.
        state, parent = stat.rpartition(")")[2].split()[:2]
        if at == pid and state == "Z":
            return False
        if int(parent) == owner:
            return True
        at = int(parent)
    return False


def kill_own(process, sent=signal.SIGTERM, owner=None):
    """Sends `sent` to `process` if it is still the script's own (see is_own), and to no other
    process. Says whether it was sent."""
    if hasattr(process, "poll"):
        if process.poll() is not None:
            return False  # waited for: its id may be another's now
        process = process.pid
    # A handle on the process itself, taken before it is asked after, cannot come to mean another
    # one that is given the id later.
    try:
        handle = os.pidfd_open(process)
    except ProcessLookupError:
        return False
    except OSError:
        handle = None  # a system without such handles: asked, then signalled by its id
    try:
        if not is_own(process, owner):
            return False
        if handle is None:
            os.kill(process, sent)
        else:
            signal.pidfd_send_signal(handle, sent)
        return True
    except ProcessLookupError:
        return False
    finally:
        if handle is not None:
            os.close(handle)
