#!/usr/bin/python3
"""The tracker as a process, the way a desktop starts and ends it.

Each case starts its own X server (Xvfb picks a free display), a copy of the example data, a
profile and a lock folder of its own, so the cases run beside each other and beside a tracker
the user has open.

    window_process_test.py PELIK EXAMPLES CASE

CASE is one of: signals, close, scale, identity, startup, snapshot_box, unusable_sat.
"""

import ctypes
import fcntl
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PELIK, EXAMPLES, CASE = sys.argv[1], sys.argv[2], sys.argv[3]

# A close, by a signal or by the window manager, must end the process within this (seconds).
CLOSE_LIMIT = 1.0
# How long a start may take before its window shows (seconds): a loaded machine is slow.
START_LIMIT = 20.0
PROFILE = "[PELIK]\nSatDefault=OSPREY-2;LARK-7;HERON-3;\n"
SIMULATION_START = "2026-12-20T12:00:00Z"

failures = []


def settles(condition, limit=START_LIMIT):
    """Whether `condition` holds within `limit` seconds: a loaded machine takes its time to
    show what a key asked for, and a fixed pause would fail there."""
    deadline = time.monotonic() + limit
    while True:
        if condition():
            return True
        if time.monotonic() >= deadline:
            return False
        time.sleep(0.05)


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)


class XServer:
    def __init__(self, screen="1280x1024x24", extra=()):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp",
             *extra],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.helpers = []

    def run(self, *command, **options):
        env = dict(os.environ, DISPLAY=self.display)
        return subprocess.run(command, env=env, capture_output=True, text=True, timeout=30,
                              **options)

    def start_window_manager(self):
        env = dict(os.environ, DISPLAY=self.display)
        self.helpers.append(subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                             stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL))
        deadline = time.monotonic() + START_LIMIT
        while time.monotonic() < deadline:
            if "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run("xprop", "-root").stdout:
                return
            time.sleep(0.05)
        raise RuntimeError("openbox did not start")

    def stop(self):
        for helper in self.helpers + [self.process]:
            helper.terminate()
            helper.wait()


class WorkFolder:
    """A copy of the example data, a profile and a lock folder of its own."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="pelik-window-")
        for name in ("pelik.sat", "pelik.mod", "pelik.qth"):
            shutil.copy(os.path.join(EXAMPLES, name), self.path)
        self.profile = os.path.join(self.path, "pelik.ini")
        with open(self.profile, "w") as out:
            out.write(PROFILE)
        self.lock_folder = os.path.join(self.path, "run")
        os.mkdir(self.lock_folder, 0o700)
        self.lock_path = os.path.join(self.lock_folder, "pelik-%d.lock" % os.getuid())

    def environment(self, display=None, extra=None):
        environment = dict(os.environ, PELIK_PROFILE=self.profile,
                           XDG_RUNTIME_DIR=self.lock_folder)
        environment.pop("GDK_SCALE", None)
        environment.pop("DISPLAY", None)
        if display:
            environment["DISPLAY"] = display
        environment.update(extra or {})
        return environment

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


class Tracker:
    def __init__(self, x, args=(), env=None, prepare=None):
        self.folder = WorkFolder()
        if prepare:
            prepare(self.folder.path)
        self.profile = self.folder.profile
        self.process = subprocess.Popen([PELIK, *args], cwd=self.folder.path,
                                        env=self.folder.environment(x.display, env),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True)
        self.x = x
        self.window = None

    def wait_for_window(self):
        deadline = time.monotonic() + START_LIMIT
        while time.monotonic() < deadline and self.process.poll() is None:
            found = self.x.run("xdotool", "search", "--onlyvisible", "--pid",
                               str(self.process.pid)).stdout.split()
            if found:
                self.window = found[0]
                # The first picture is on the screen once the title is.
                if "PELIK" in self.x.run("xdotool", "getwindowname", self.window).stdout:
                    return self.window
            time.sleep(0.05)
        raise RuntimeError("the tracker's window did not show")

    def keys(self, *keys):
        self.x.run("xdotool", "windowfocus", "--sync", self.window)
        self.x.run("xdotool", "key", "--delay", "50", *keys)

    def geometry(self):
        lines = self.x.run("xdotool", "getwindowgeometry", "--shell", self.window).stdout
        values = dict(line.split("=", 1) for line in lines.split())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def picture(self, crop):
        return subprocess.run(["import", "-window", "root", "-crop", crop, "rgb:-"],
                              env=dict(os.environ, DISPLAY=self.x.display),
                              capture_output=True, timeout=30).stdout

    def ended_within(self, limit):
        try:
            self.process.wait(timeout=limit)
            return True
        except subprocess.TimeoutExpired:
            return False

    def finish(self):
        if self.process.poll() is None:
            self.process.kill()
        out, err = self.process.communicate()
        self.folder.remove()
        return out, err

    def lock_is_free(self):
        with open(self.folder.lock_path, "a") as lock:
            try:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return True
            except OSError:
                return False

    def profile_text(self):
        with open(self.profile) as text:
            return text.read()


def send_delete_window(display, window):
    """What a window manager's close button sends: WM_PROTOCOLS with WM_DELETE_WINDOW."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]

    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(Event)]
    connection = xlib.XOpenDisplay(display.encode())
    event = Event()
    event.client.type = 33  # ClientMessage
    event.client.window = int(window)
    event.client.message_type = xlib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = xlib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    xlib.XSendEvent(connection, int(window), 0, 0, ctypes.byref(event))
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XFlush(connection)
    xlib.XCloseDisplay(connection)


def menu_bar(tracker):
    width, _ = tracker.geometry()
    x, y = window_origin(tracker)
    return tracker.picture("%dx%d+%d+%d" % (width, 24, x, y))


def window_origin(tracker):
    lines = tracker.x.run("xdotool", "getwindowgeometry", "--shell", tracker.window).stdout
    values = dict(line.split("=", 1) for line in lines.split())
    return int(values["X"]), int(values["Y"])


def check_closed(tracker, what):
    """Checks that the tracker ended within CLOSE_LIMIT, with status 0 and its lock released.
    Returns whether it ended."""
    ended = tracker.ended_within(CLOSE_LIMIT)
    check(ended, what + ": ended within %.1f s" % CLOSE_LIMIT)
    if ended:
        check(tracker.process.returncode == 0, what + ": status %d" % tracker.process.returncode)
        check(tracker.lock_is_free(), what + ": the lock released")
    return ended


def case_signals():
    x = XServer()
    try:
        for name in ("SIGTERM", "SIGINT", "SIGHUP"):
            for state in ("idle", "stepping"):
                what = "%s while %s" % (name, state)
                args = ["--time", SIMULATION_START] if state == "stepping" else []
                tracker = Tracker(x, args)
                tracker.wait_for_window()
                if state == "stepping":
                    before = menu_bar(tracker)
                    tracker.keys("alt+e")
                    check(settles(lambda: menu_bar(tracker) != before),
                          what + ": Step! started the stepping")
                else:
                    time.sleep(0.3)
                tracker.process.send_signal(getattr(signal, name))
                if check_closed(tracker, what):
                    check(tracker.profile_text() == PROFILE, what + ": the profile unchanged")
                tracker.finish()
    finally:
        x.stop()


def case_close():
    for manager in (True, False):
        x = XServer()
        try:
            if manager:
                x.start_window_manager()
            for dialog in (False, True):
                what = "%s, %s" % ("close button under openbox" if manager else
                                   "WM_DELETE_WINDOW without a window manager",
                                   "the step dialog open" if dialog else "idle")
                tracker = Tracker(x)
                tracker.wait_for_window()
                if dialog:
                    before = tracker.picture("400x300+300+250")
                    tracker.keys("ctrl+s")
                    check(settles(lambda: tracker.picture("400x300+300+250") != before),
                          what + ": the dialog showed")
                if manager:
                    x.run("wmctrl", "-i", "-c", tracker.window)
                else:
                    send_delete_window(x.display, tracker.window)
                check_closed(tracker, what)
                tracker.finish()
        finally:
            x.stop()


def window_size(x, args=(), env=None, before=None):
    if before:
        before(x)
    tracker = Tracker(x, args, env)
    try:
        tracker.wait_for_window()
        return tracker.geometry()
    finally:
        tracker.process.terminate()
        tracker.ended_within(START_LIMIT)
        tracker.finish()


def case_scale():
    big = "2400x1800x24"
    menu = None
    x = XServer()
    try:
        width, height = window_size(x, ["--size", "560x420"])
        check(width == 560, "--size 560x420 gives a window 560 wide, not %d" % width)
        menu = height - 420
        check(0 < menu < 40, "--size 560x420 gives a window 420 high below the menu bar, "
                             "not %d in all" % height)
        width, height = window_size(x, ["--scale", "2"])
        check((width, height) == (1024, 768),
              "--scale 2 on a 1280x1024 display falls back to scale 1: %dx%d" % (width, height))
        width, height = window_size(x, ["--size", "2000x1500"])
        check(width <= 1280 and height <= 1024,
              "a --size larger than the display is cut to it: %dx%d" % (width, height))
        width, height = window_size(x, ["--size", "400x300"], {"GDK_SCALE": "2"})
        check((width, height) == (800, 2 * (300 + menu)),
              "GDK_SCALE=2 doubles the window: %dx%d" % (width, height))
    finally:
        x.stop()
    x = XServer(big, ["-dpi", "192"])
    try:
        width, height = window_size(x)
        check((width, height) == (2048, 1536),
              "a 192 dpi screen gives scale 2: %dx%d" % (width, height))
    finally:
        x.stop()
    # Without -noreset the server forgets the resources when xrdb's connection closes.
    x = XServer(big, ["-noreset"])
    try:
        x.run("xrdb", "-nocpp", "-merge", input="Xft.dpi:\t192\n")
        width, height = window_size(x)
        check((width, height) == (2048, 1536),
              "Xft.dpi 192 on a 96 dpi screen gives scale 2: %dx%d" % (width, height))
        width, height = window_size(x, env={"GDK_SCALE": "1"})
        check((width, height) == (1024, 768),
              "GDK_SCALE=1 comes before Xft.dpi: %dx%d" % (width, height))
    finally:
        x.stop()


def case_identity():
    x = XServer()
    try:
        tracker = Tracker(x)
        window = tracker.wait_for_window()
        classes = x.run("xprop", "-id", window, "WM_CLASS").stdout
        check('"pelik"' in classes, "the window class is pelik: " + classes.strip())
        icon = x.run("xprop", "-id", window, "_NET_WM_ICON").stdout
        check("Icon (32 x 32)" in icon, "the window carries the program's 32x32 icon")
        tracker.process.terminate()
        tracker.ended_within(START_LIMIT)
        tracker.finish()
    finally:
        x.stop()


def png_size(path):
    with open(path, "rb") as picture:
        header = picture.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def case_startup():
    """A second copy, and a snapshot beside a tracker that is open (the test holds the lock
    as an open tracker would); no display."""
    folder = WorkFolder()
    lock = open(folder.lock_path, "a")
    fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)

    def run(*args):
        return subprocess.run([PELIK, *args], cwd=folder.path, env=folder.environment(),
                              capture_output=True, text=True, timeout=60)

    second = run("--backend", "headless")
    check(second.returncode == 1, "the second copy exits with 1, not %d" % second.returncode)
    check("Only one PELIK can be run at a time" in second.stderr,
          "the second copy says why on standard error: " + second.stderr)

    picture = os.path.join(folder.path, "beside.png")
    snapshot = run("--size", "1600x1200", "--time", SIMULATION_START, "--snapshot", picture)
    check(snapshot.returncode == 0,
          "a snapshot beside an open tracker: status %d, %s" % (snapshot.returncode,
                                                               snapshot.stderr))
    size = png_size(picture) if os.path.exists(picture) else None
    check(size == (1600, 1200), "a 1600x1200 snapshot without --screen: %s" % (size,))

    # The refusal's box stands alone in the host's window, which carries its caption.
    x = XServer()
    try:
        refused = subprocess.Popen([PELIK], cwd=folder.path, env=folder.environment(x.display),
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        found = []
        settles(lambda: found.extend(x.run("xdotool", "search", "--onlyvisible", "--pid",
                                           str(refused.pid)).stdout.split()) or found)
        # The host's window opens before the box is made: its title and size follow the box.
        def name():
            return x.run("xdotool", "getwindowname", found[0]).stdout if found else ""
        settles(lambda: "PELIK" in name())
        check("PELIK" in name(), "the refusal's window is titled: %r" % name().strip())

        # It is the box's size, centred on the 1280 x 1024 screen: no empty main window
        # around the box.
        def place():
            lines = x.run("xdotool", "getwindowgeometry", "--shell", found[0]).stdout
            values = dict(line.split("=", 1) for line in lines.split())
            width, height = int(values["WIDTH"]), int(values["HEIGHT"])
            return width, height, (int(values["X"]) + width // 2, int(values["Y"]) + height // 2)

        def boxed():
            width, height, middle = place()
            return (width < 640 and height < 300 and abs(middle[0] - 640) <= 8 and
                    abs(middle[1] - 512) <= 8)
        if found:
            settles(boxed)
            width, height, middle = place()
            check(width < 640 and height < 300,
                  "the refusal's window is the box alone: %dx%d" % (width, height))
            check(abs(middle[0] - 640) <= 8 and abs(middle[1] - 512) <= 8,
                  "the box is centred on the screen: its middle at %s" % (middle,))
        # A loaded machine may show the window before its box takes keys: Return is pressed
        # again until the copy has gone.
        deadline = time.monotonic() + START_LIMIT
        while found and refused.poll() is None and time.monotonic() < deadline:
            x.run("xdotool", "windowfocus", "--sync", found[0])
            x.run("xdotool", "key", "Return")
            try:
                refused.wait(timeout=1.0)
            except subprocess.TimeoutExpired:
                pass
        if refused.poll() is None:
            refused.kill()
        _, refusal = refused.communicate()
        check(refused.returncode == 1, "the refused copy exits with 1: %s" % refused.returncode)
        check("Only one PELIK can be run at a time" in refusal,
              "the refused copy with a screen says why on standard error too: %r" % refusal)
    finally:
        x.stop()

    unwritable = os.path.join(folder.path, "no-such-folder", "x.png")
    failed = run("--snapshot", unwritable)
    check(failed.returncode != 0 and unwritable in failed.stderr,
          "a picture that cannot be written: status %d, %s" % (failed.returncode,
                                                              failed.stderr))
    lock.close()
    help_text = run("--help").stdout
    for option in ("--size", "--scale", "--backend", "--screen", "--snapshot"):
        check(option in help_text, "--help names " + option)
    check("default" in help_text, "--help gives the defaults")

    # --version and --help answer before any window opens: a display that cannot be opened
    # does not matter to them.
    nowhere = folder.environment("unix:65535", {"SDL_VIDEODRIVER": "x11"})
    for option in ("--version", "--help"):
        answer = subprocess.run([PELIK, "--backend", "sdl", option], cwd=folder.path,
                                env=nowhere, capture_output=True, text=True, timeout=60)
        check(answer.returncode == 0 and answer.stdout.startswith(("pelik ", "usage:")),
              "%s without a display: status %d, %s" % (option, answer.returncode,
                                                       answer.stderr.strip()))
    folder.remove()


def write_satellites(path, count):
    with open(path, "w") as out:
        for i in range(count):
            out.write("Satellite:      S-%03d\nEpoch time:     26350.00000000\n"
                      "Inclination:    51.6 deg\nRA of node:     %.1f deg\n"
                      "Eccentricity:   0.001\nArg of perigee: 90.0 deg\n"
                      "Mean anomaly:   %.1f deg\nMean motion:    15.5 rev/day\n"
                      "Epoch rev:      1000\n\n" % (i, i * 0.7 % 360, i * 13.0 % 360))


def case_snapshot_box():
    """A box at start-up (a satellite file longer than the set holds) is answered on standard
    error in a snapshot, and every option still takes effect: the picture is the one of the
    same options without the box."""
    folder = WorkFolder()
    options = ["--size", "760x420", "--time", SIMULATION_START, "--select", "S-001",
               "--range-circle", "--orbit", "--snapshot"]
    pictures = {}
    for count in (500, 501):
        write_satellites(os.path.join(folder.path, "pelik.sat"), count)
        picture = os.path.join(folder.path, "%d.png" % count)
        result = subprocess.run([PELIK, *options, picture], cwd=folder.path,
                                env=folder.environment(), capture_output=True, text=True,
                                timeout=60)
        check(result.returncode == 0, "%d satellites: status %d, %s" % (
            count, result.returncode, result.stderr.strip()))
        boxed = "1 left out" in result.stderr
        check(boxed == (count == 501), "%d satellites, the box on standard error: %r" % (
            count, result.stderr.strip()))
        with open(picture, "rb") as png:
            pictures[count] = png.read()
    check(pictures[500] == pictures[501], "the snapshot after the box carries every option")
    folder.remove()


def case_unusable_sat():
    """A pelik.sat over the size limit: the box names it once the main window is painted with
    the start options (--time), the reason goes to standard error too, and after the box the
    tracker runs on without satellites until it is closed."""
    x = XServer()
    x.start_window_manager()
    try:
        def too_large(folder):
            os.truncate(os.path.join(folder, "pelik.sat"), 69 * 1024 * 1024)  # sparse
        tracker = Tracker(x, ["--time", SIMULATION_START], prepare=too_large)
        tracker.wait_for_window()
        width, height = tracker.geometry()
        left, top = window_origin(tracker)
        crop = "%dx%d+%d+%d" % (width, height, left, top)
        # The box is up over the map: the picture settles with both on the screen.
        settled = []
        check(settles(lambda: settled.append(tracker.picture(crop)) or
                      (len(settled) > 2 and settled[-1] == settled[-2])),
              "the start-up picture settles")
        with_box = settled[-1]
        deadline = time.monotonic() + START_LIMIT
        after = with_box
        while after == with_box and time.monotonic() < deadline:
            tracker.keys("Return")
            time.sleep(0.3)
            after = tracker.picture(crop)
        check(after != with_box, "Return answers the box")
        changed = sum(1 for a, b in zip(with_box[0::3], after[0::3]) if a != b)
        check(0 < changed < width * height // 2,
              "only the box goes, the painted map stays under it (%d of %d pixels)" %
              (changed, width * height))
        check(tracker.process.poll() is None, "the tracker runs on without satellites")
        tracker.process.send_signal(signal.SIGTERM)
        check(tracker.ended_within(START_LIMIT), "the tracker ends on SIGTERM")
        _, err = tracker.finish()
        check("pelik.sat is too large" in err, "the reason on standard error: %r" % err)
    finally:
        x.stop()


CASES = {"signals": case_signals, "close": case_close, "scale": case_scale,
         "identity": case_identity, "startup": case_startup,
         "snapshot_box": case_snapshot_box, "unusable_sat": case_unusable_sat}

CASES[CASE]()
if failures:
    sys.exit(1)
print("ok:", CASE)
