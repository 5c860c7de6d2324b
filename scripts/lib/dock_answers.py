#!/usr/bin/python3
"""Waits until the running Dock takes links: the scripts' way to know that a Dock they started listens
and answers before they hand it the first link.

It hands the Dock an empty message, which changes nothing, on the socket in $XDG_RUNTIME_DIR, and waits
for the Dock's "ok", trying again until the time is up.

  python3 scripts/lib/dock_answers.py [SECONDS]     # status 0 once the Dock answered, 1 when it did not
"""

import os
import socket
import sys
import time


def answers(path, timeout=5):
    """Whether the Dock listening at `path` answers an empty message within `timeout` seconds."""
    try:
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
            connection.settimeout(timeout)
            connection.connect(path)
            connection.sendall(b"\n")
            answer = b""
            while not answer.endswith(b"\n"):
                chunk = connection.recv(16)
                if not chunk:
                    break
                answer += chunk
            return answer == b"ok\n"
    except OSError:
        return False


def wait_until_it_answers(runtime, timeout, still_there=lambda: True):
    """Waits at most `timeout` seconds, while `still_there()`, for the Dock of the runtime folder
    `runtime` to answer; whether it did."""
    path = os.path.join(runtime, "pelvane.socket")
    end = time.monotonic() + timeout
    while time.monotonic() < end and still_there():
        if os.path.exists(path) and answers(path, max(0.1, min(5, end - time.monotonic()))):
            return True
        time.sleep(0.05)
    return False


if __name__ == "__main__":
    if not os.environ.get("XDG_RUNTIME_DIR"):
        print("dock_answers.py: XDG_RUNTIME_DIR is not set", file=sys.stderr)
        sys.exit(2)
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 60
    sys.exit(0 if wait_until_it_answers(os.environ["XDG_RUNTIME_DIR"], seconds) else 1)
