#!/usr/bin/python3
"""The one-instance lock lives where only its user can write, and no other user can hold it.

    instance_lock_test.py PELIK EXAMPLES

The tracker runs as a second user (nobody, uid 65534, by setpriv) while this test, root,
plays the other user: it creates and holds lock files where the tracker of that user would
look. Each run gives a --time outside the clock's range, so that a tracker that gets past
the lock ends by itself with status 2 ("outside the clock's range"), and one that is refused
ends with status 1 ("Only one PELIK can be run at a time"). Exits 77 (skipped) where there is
no second user to run as.
"""

import fcntl
import os
import shutil
import stat
import subprocess
import sys
import tempfile

PELIK, EXAMPLES = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
UID = GID = 65534
SKIPPED = 77
TIMEOUT = 60  # seconds for one run; a tracker that is still running then hangs
BEYOND_THE_CLOCK = "99999999999"
PASSED_THE_LOCK = "outside the clock's range"
REFUSED = "Only one PELIK can be run at a time"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)


def skip(why):
    print("SKIPPED:", why)
    sys.exit(SKIPPED)


def own(path, mode):
    os.chown(path, UID, GID)
    os.chmod(path, mode)


class Case:
    """A home and a work folder of the second user's, and the lock files that root holds."""

    def __init__(self, top, name):
        self.top = os.path.join(top, name)
        os.mkdir(self.top)
        os.chmod(self.top, 0o755)
        self.home = os.path.join(self.top, "home")
        os.mkdir(self.home)
        own(self.home, 0o700)
        self.work = os.path.join(self.top, "work")
        os.mkdir(self.work)
        for name in ("pelik.sat", "pelik.mod", "pelik.qth"):
            shutil.copy(os.path.join(EXAMPLES, name), self.work)
        own(self.work, 0o755)
        self.held = []

    def hold(self, path, mode=0o666, owner=None):
        """Creates `path` (root's, or `owner`'s) and holds its flock, as a running tracker
        or another user would."""
        lock = open(path, "a")
        os.chmod(path, mode)
        if owner is not None:
            os.chown(path, owner, owner)
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        self.held.append(lock)

    def release(self):
        for lock in self.held:
            lock.close()
        self.held = []

    def run(self, **environment):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home,
               "PELIK_PROFILE": os.path.join(self.work, "pelik.ini")}
        env.update({k: v for k, v in environment.items() if v is not None})
        return subprocess.run(
            ["setpriv", "--reuid=%d" % UID, "--regid=%d" % GID, "--clear-groups", PELIK,
             "--backend", "headless", "--time", BEYOND_THE_CLOCK],
            cwd=self.work, env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True,
            timeout=TIMEOUT)


def expect_passed(run, what):
    check(run.returncode == 2 and PASSED_THE_LOCK in run.stderr,
          "%s: the tracker gets past the lock (status %d, %r)" % (what, run.returncode,
                                                                  run.stderr))


def expect_refused(run, what):
    check(run.returncode == 1 and REFUSED in run.stderr,
          "%s: the second copy is refused (status %d, %r)" % (what, run.returncode,
                                                             run.stderr))


def expect_private_lock(folder, what):
    info = os.lstat(folder) if os.path.lexists(folder) else None
    check(info is not None and stat.S_ISDIR(info.st_mode) and info.st_uid == UID
          and stat.S_IMODE(info.st_mode) == 0o700,
          "%s: the lock folder %s is the user's, 0700 (%s)" % (what, folder, info))
    lock = os.path.join(folder, "pelik-%d.lock" % UID)
    info = os.lstat(lock) if os.path.lexists(lock) else None
    check(info is not None and stat.S_ISREG(info.st_mode) and info.st_uid == UID,
          "%s: the lock file %s is the user's (%s)" % (what, lock, info))
    return lock


def main():
    if os.geteuid() != 0:
        skip("a second user needs root to run as (setpriv)")
    if shutil.which("setpriv") is None:
        skip("setpriv is not installed")
    probe = subprocess.run(["setpriv", "--reuid=%d" % UID, "--regid=%d" % GID,
                            "--clear-groups", PELIK, "--version"],
                           capture_output=True, text=True, timeout=TIMEOUT)
    if probe.returncode != 0:
        skip("uid %d cannot run %s: %s" % (UID, PELIK, probe.stderr.strip()))

    top = tempfile.mkdtemp(prefix="pelik-lock-")
    os.chmod(top, 0o755)
    shared_tmp = os.path.join(top, "tmp")
    os.mkdir(shared_tmp)
    os.chmod(shared_tmp, 0o1777)
    # The old places of the lock; what the test makes there it removes again.
    old_places = [os.path.join(folder, "pelik-%d.lock" % UID) for folder in ("/tmp", shared_tmp)]
    made = [path for path in old_places if not os.path.lexists(path)]
    try:
        # Another user holds the lock file of the old place in a folder everyone writes to:
        # /tmp itself, and TMPDIR.
        case = Case(top, "old-place")
        for path in old_places:
            if not os.path.lexists(path):
                case.hold(path)
        run = case.run(TMPDIR=shared_tmp)
        expect_passed(run, "another user holding /tmp/pelik-%d.lock" % UID)
        lock = expect_private_lock(os.path.join(case.home, ".local", "state", "pelik"),
                                   "no XDG_RUNTIME_DIR")
        case.release()

        # The lock in its new place is honoured: a tracker of the user's holds it.
        if os.path.exists(lock):
            with open(lock, "a") as held:
                fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
                expect_refused(case.run(), "the user's own tracker running")
        expect_passed(case.run(), "the lock free again")

        # XDG_STATE_HOME names the folder.
        case = Case(top, "state")
        state = os.path.join(case.home, "state")
        os.mkdir(state)
        own(state, 0o700)
        expect_passed(case.run(XDG_STATE_HOME=state), "XDG_STATE_HOME")
        expect_private_lock(os.path.join(state, "pelik"), "XDG_STATE_HOME")

        # A runtime folder of the user's with a lock file in it that is another user's (root
        # put it there, and holds it): not the user's lock, so no refusal.
        case = Case(top, "foreign")
        runtime = os.path.join(case.top, "run")
        os.mkdir(runtime)
        own(runtime, 0o700)
        case.hold(os.path.join(runtime, "pelik-%d.lock" % UID))
        run = case.run(XDG_RUNTIME_DIR=runtime)
        expect_passed(run, "a lock file of another user's in XDG_RUNTIME_DIR")
        check("not this user's own" in run.stderr,
              "the foreign lock file is named on standard error: %r" % run.stderr)
        case.release()

        # The user's runtime folder holds the lock, and the user's own lock there refuses.
        case = Case(top, "runtime")
        runtime = os.path.join(case.top, "run")
        os.mkdir(runtime)
        own(runtime, 0o700)
        expect_passed(case.run(XDG_RUNTIME_DIR=runtime), "XDG_RUNTIME_DIR")
        lock = os.path.join(runtime, "pelik-%d.lock" % UID)
        check(os.path.exists(lock) and os.stat(lock).st_uid == UID,
              "the lock file is made in XDG_RUNTIME_DIR")
        case.hold(lock, 0o600, UID)
        expect_refused(case.run(XDG_RUNTIME_DIR=runtime), "the user's lock in XDG_RUNTIME_DIR")
        case.release()

        # A runtime folder that everyone may write to is not used; the state folder is.
        case = Case(top, "shared-runtime")
        case.hold(os.path.join(shared_tmp, "pelik-%d.lock" % UID))
        expect_passed(case.run(XDG_RUNTIME_DIR=shared_tmp), "XDG_RUNTIME_DIR everyone writes to")
        expect_private_lock(os.path.join(case.home, ".local", "state", "pelik"),
                            "XDG_RUNTIME_DIR everyone writes to")
        case.release()
    finally:
        for path in made:
            if os.path.lexists(path):
                os.unlink(path)
        shutil.rmtree(top, ignore_errors=True)

    if failures:
        print("%d of the lock checks failed" % len(failures))
        return 1
    print("the one-instance lock is the user's own")
    return 0


if __name__ == "__main__":
    sys.exit(main())
