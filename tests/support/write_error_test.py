#!/usr/bin/python3
"""A program whose standard output cannot be written says so and exits with 1.

    write_error_test.py NAME PROGRAM DIR [ARG...]

Runs PROGRAM with the ARGs in DIR four times: with a working output (it must print something
and exit 0), with standard output closed, on /dev/full, and on a pipe whose reader has gone
while SIGPIPE is ignored. Each broken run must exit with 1 and say
"NAME: write error: REASON" on standard error.
"""

import os
import signal
import subprocess
import sys
import tempfile

NAME, PROGRAM, DIR, ARGS = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
TIMEOUT = 120  # seconds; a run that takes longer hangs

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)


def environment(lock_folder):
    # A lock folder of the test's own: a tracker the user has open is not disturbed.
    env = dict(os.environ, XDG_RUNTIME_DIR=lock_folder)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return env


def run(stdout, lock_folder, preexec=None):
    return subprocess.run([PROGRAM, *ARGS], cwd=DIR, env=environment(lock_folder),
                          stdin=subprocess.DEVNULL, stdout=stdout, stderr=subprocess.PIPE,
                          preexec_fn=preexec, restore_signals=False, timeout=TIMEOUT)


def close_standard_output():
    os.close(1)


def ignore_broken_pipes():
    signal.signal(signal.SIGPIPE, signal.SIG_IGN)


def main():
    what = "%s %s" % (NAME, " ".join(ARGS))
    with tempfile.TemporaryDirectory(prefix="pelik-write-error-") as lock_folder:
        os.chmod(lock_folder, 0o700)
        good = run(subprocess.PIPE, lock_folder)
        check(good.returncode == 0 and good.stdout,
              "%s: a working output gets lines and status 0 (%d, %r)"
              % (what, good.returncode, good.stderr.decode(errors="replace")))

        cases = []
        cases.append(("standard output closed", "Bad file descriptor",
                      run(None, lock_folder, close_standard_output)))
        with open("/dev/full", "w") as full:
            cases.append(("/dev/full", "No space left on device", run(full, lock_folder)))
        reader, writer = os.pipe()
        os.close(reader)
        try:
            cases.append(("a pipe without reader, SIGPIPE ignored", "Broken pipe",
                          run(writer, lock_folder, ignore_broken_pipes)))
        finally:
            os.close(writer)

        for case, reason, result in cases:
            err = result.stderr.decode(errors="replace")
            check(result.returncode == 1,
                  "%s on %s: exit status 1, not %d" % (what, case, result.returncode))
            expected = "%s: write error: %s" % (NAME, reason)
            check(expected in err, "%s on %s: says %r, not %r" % (what, case, expected, err))
        # Standard output closed: nothing of the output may land in a file the program opened.
        for entry in os.listdir(lock_folder):
            with open(os.path.join(lock_folder, entry), "rb") as lock:
                check(lock.read() == b"", "%s: the lock file %s stays empty" % (what, entry))

    if failures:
        print("%d of the write-error checks failed" % len(failures))
        return 1
    print("%s: every broken output reported" % what)
    return 0


if __name__ == "__main__":
    sys.exit(main())
