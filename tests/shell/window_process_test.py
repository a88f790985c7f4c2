#!/usr/bin/python3
"""The tracker as a process, the way a desktop starts and ends it.

Each case starts its own X server (Xvfb picks a free display), a copy of the example data, a
profile and a lock folder of its own, so the cases run beside each other and beside a tracker
the user has open.

    window_process_test.py PELIK EXAMPLES CASE

CASE is one of the names of CASES at the end of this file.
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
PROFILE = "[PELIK]\nSatDefault=OSPREY-2;LARK-7;HERON-3;\nNight=0\n"
SIMULATION_START = "2026-12-20T12:00:00Z"
# The local element source of the update tests.
SOURCE_SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "update",
                             "SourceServer.py")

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


# X servers that start at the same moment race for a display number: one can take a number
# whose lock file another is still checking, and then remove that server's lock and socket, so
# that a client of the first server can no longer connect. The cases start their servers one at
# a time, holding this file's lock until the server answers a client.
XSERVER_START_LOCK = os.path.join(tempfile.gettempdir(), "pelik-window-tests-xvfb.lock")


class XServer:
    def __init__(self, screen="1280x1024x24", extra=()):
        with open(XSERVER_START_LOCK, "a") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            self.start(screen, extra)

    def start(self, screen, extra):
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
        deadline = time.monotonic() + START_LIMIT
        while self.run("xdpyinfo").returncode != 0:
            if time.monotonic() > deadline:
                raise RuntimeError("Xvfb on %s does not answer" % self.display)
            time.sleep(0.02)

    def run(self, *command, **options):
        env = dict(os.environ, DISPLAY=self.display)
        return subprocess.run(command, env=env, capture_output=True, text=True, timeout=30,
                              **options)

    def start_window_manager(self):
        env = dict(os.environ, DISPLAY=self.display)
        # openbox ends at once when it cannot reach the server: as a tracker that loses the
        # display's socket to another X server starting on the machine, it is started again.
        for attempt in range(3):
            openbox = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.helpers.append(openbox)
            deadline = time.monotonic() + START_LIMIT
            while time.monotonic() < deadline and openbox.poll() is None:
                if "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run("xprop", "-root").stdout:
                    return
                time.sleep(0.05)
            if openbox.poll() is None or self.run("xdpyinfo").returncode != 0:
                break
            print("note: openbox could not reach %s, which answers now; started again"
                  % self.display, file=sys.stderr)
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
        self.command = [PELIK, *args]
        self.environment = self.folder.environment(x.display, env)
        self.x = x
        self.window = None
        self.start()

    def start(self):
        self.process = subprocess.Popen(self.command, cwd=self.folder.path, env=self.environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True)

    def display_was_lost(self):
        """Whether the tracker ended because it could not reach an X server that answers
        now: another X server starting on the machine at that moment can take the display's
        socket for a while. That is the machine's fault, not the tracker's."""
        if self.process.poll() is None:
            return False
        _, err = self.process.communicate()
        if "cannot open a window on the display" not in err:
            sys.stderr.write(err)
            return False
        if self.x.run("xdpyinfo").returncode != 0:
            return False
        print("note: the tracker could not reach %s, which answers now; started again"
              % self.x.display, file=sys.stderr)
        return True

    def wait_for_window(self):
        for attempt in range(3):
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
            if attempt == 2 or not self.display_was_lost():
                break
            self.start()
        raise RuntimeError("the tracker's window did not show")

    def keys(self, *keys):
        self.x.run("xdotool", "windowfocus", "--sync", self.window)
        self.x.run("xdotool", "key", "--delay", "50", *keys)

    def type(self, text):
        self.x.run("xdotool", "windowfocus", "--sync", self.window)
        self.x.run("xdotool", "type", "--delay", "20", text)

    def whole(self):
        """The window's picture on the screen."""
        width, height = self.geometry()
        x, y = window_origin(self)
        return self.picture("%dx%d+%d+%d" % (width, height, x, y))

    def settled(self):
        """The window's picture once it stays the same for a moment: what a key asked for
        has been drawn."""
        last = self.whole()
        deadline = time.monotonic() + START_LIMIT
        while time.monotonic() < deadline:
            time.sleep(0.3)
            now = self.whole()
            if now == last:
                return now
            last = now
        return last

    def changed_from(self, previous):
        """The window's picture once it differs from `previous` and has settled; `previous`
        itself when nothing changed within the start limit. A loaded machine may take a while
        to draw what a key asked for."""
        if not settles(lambda: self.whole() != previous):
            return previous
        return self.settled()

    def nothing_open(self):
        """Whether no dialog or box is open: Escape then changes nothing on the screen."""
        before = self.settled()
        self.keys("Escape")
        return self.settled() == before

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


def frame_bottom(tracker):
    """The display row below the window's frame: its client area's bottom and the frame's
    lower border, as the window manager reports them."""
    _, y, _, height = client_box(tracker)
    extents = tracker.x.run("xprop", "-id", tracker.window, "_NET_FRAME_EXTENTS").stdout
    numbers = [int(n) for n in extents.split("=")[-1].split(",")] if "=" in extents else [0] * 4
    return y + height + numbers[3]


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
        check((width, height) == (1280, 1024),
              "--scale 2 on a 1280x1024 display is kept, the screen made 640x512: %dx%d" %
              (width, height))
        width, height = window_size(x, ["--size", "2000x1500"])
        check(width <= 1280 and height <= 1024,
              "a --size larger than the display is cut to it: %dx%d" % (width, height))
        width, height = window_size(x, ["--size", "400x300"], {"GDK_SCALE": "2"})
        check((width, height) == (800, 2 * (300 + menu)),
              "GDK_SCALE=2 doubles the window: %dx%d" % (width, height))
    finally:
        x.stop()
    # Under a window manager the screen made smaller leaves room for the frame as well.
    x = XServer()
    try:
        x.start_window_manager()
        tracker = Tracker(x, ["--scale", "2"])
        try:
            tracker.wait_for_window()
            framed = lambda: frame_bottom(tracker) <= 1024 and tracker.geometry()[0] <= 1280
            check(settles(framed), "--scale 2 under openbox: the window and its frame fit the "
                                   "display: %dx%d, frame to %d" %
                  (*tracker.geometry(), frame_bottom(tracker)))
            width, height = tracker.geometry()
            check(width % 2 == 0 and height % 2 == 0 and width > 1024,
                  "--scale 2 under openbox is kept: %dx%d" % (width, height))
        finally:
            tracker.process.terminate()
            tracker.ended_within(START_LIMIT)
            tracker.finish()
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
    """A second copy, a display without a server, and a snapshot beside a tracker that is
    open (the test holds the lock as an open tracker would); no display."""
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

    # A display that is named but has no server: the tracker says so and ends, rather than
    # running in a window that nobody sees.
    fcntl.flock(lock, fcntl.LOCK_UN)
    unreachable = subprocess.run([PELIK], cwd=folder.path, capture_output=True, text=True,
                                 timeout=60, env=folder.environment(":65000"))
    check(unreachable.returncode == 1,
          "no X server on :65000: status 1, not %d" % unreachable.returncode)
    check("cannot open a window on the display :65000" in unreachable.stderr,
          "no X server on :65000: said on standard error: " + unreachable.stderr)
    fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)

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


# The most satellites a load takes from one file.
SATELLITE_LIMIT = 200000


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
    for count in (SATELLITE_LIMIT, SATELLITE_LIMIT + 1):
        write_satellites(os.path.join(folder.path, "pelik.sat"), count)
        picture = os.path.join(folder.path, "%d.png" % count)
        result = subprocess.run([PELIK, *options, picture], cwd=folder.path,
                                env=folder.environment(), capture_output=True, text=True,
                                timeout=60)
        check(result.returncode == 0, "%d satellites: status %d, %s" % (
            count, result.returncode, result.stderr.strip()))
        boxed = "1 left out" in result.stderr
        check(boxed == (count > SATELLITE_LIMIT), "%d satellites, the box on standard error: %r" % (
            count, result.stderr.strip()))
        with open(picture, "rb") as png:
            pictures[count] = png.read()
    check(pictures[SATELLITE_LIMIT] == pictures[SATELLITE_LIMIT + 1],
          "the snapshot after the box carries every option")
    folder.remove()


class Screen:
    """A picture of the whole display, pixel by pixel."""

    def __init__(self, x):
        self.width, self.height = 1280, 1024
        self.data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                                   env=dict(os.environ, DISPLAY=x.display),
                                   capture_output=True, timeout=30).stdout

    def dark(self, px, py):
        at = 3 * (py * self.width + px)
        return sum(self.data[at:at + 3]) < 3 * 64


class SelectionList:
    """The selection dialog's list as the screen shows it. Its left border is a dark line
    150 to 260 pixels long in the tracker's window, with light dialog to its left and, just
    inside it, the dark rows of the first items, which are selected when the dialog opens
    (`first_selected` of them), the caret's frame on the first. `find` gives None while no
    such list shows."""

    @staticmethod
    def find(screen, window, rows, first_selected):
        left, top, width, height = window
        for px in range(max(left, 1), min(left + width, screen.width) - 3):
            y = top
            while y < min(top + height, screen.height):
                if not screen.dark(px, y):
                    y += 1
                    continue
                start = y
                while y < screen.height and screen.dark(px, y):
                    y += 1
                length = y - start
                if not 150 <= length <= 260 or screen.dark(px - 1, start + length // 2):
                    continue
                inner = px + 2
                if not screen.dark(inner, start + 1):
                    continue
                # The caret's dotted frame may run down the first row: a one-pixel gap is
                # no end of the dark rows.
                end = start + 1
                while end < y and (screen.dark(inner, end) or screen.dark(inner, end + 1)):
                    end += 1
                row = (end - start - 1) // first_selected
                if 8 <= row <= 40:
                    return SelectionList(px, start, row, rows)
        return None

    def __init__(self, left, top, row, rows):
        self.left, self.top, self.row, self.rows = left, top, row, rows

    def point(self, item):
        return self.left + 40, self.top + 1 + item * self.row + self.row // 2

    def selected(self, screen):
        return {item for item in range(self.rows) if screen.dark(self.left + 2,
                                                                 self.point(item)[1])}


def case_selection_list():
    """The selection dialog in the real window: Ctrl+click and Shift+click toggle one
    satellite and keep the others, a letter moves the caret without touching the selection,
    Space toggles the caret's satellite, and OK shows what was chosen."""
    x = XServer()
    tracker = Tracker(x)
    try:
        tracker.wait_for_window()
        window = window_origin(tracker) + tracker.geometry()
        # The example satellites sorted; the profile shows OSPREY-2, LARK-7 and HERON-3.
        names = ["HERON-3", "LARK-7", "OSPREY-2", "PETREL-1", "TERN-9", "WREN-5"]
        found = {}

        def showing():
            found["list"] = SelectionList.find(Screen(x), window, len(names), 3)
            return found["list"] is not None

        # A window just shown may not take keys yet on a loaded machine: Ctrl+Z again until
        # the dialog shows (in the dialog it does nothing).
        opened = settles(lambda: tracker.keys("ctrl+z") or settles(showing, 2))
        check(opened, "Ctrl+Z opened the dialog")
        if not found["list"]:
            return
        time.sleep(0.3)
        listed = found["list"]
        opened = Screen(x)
        check(listed.selected(opened) == {0, 1, 2},
              "the shown satellites are selected: %s" % sorted(listed.selected(opened)))

        def settle_after(action):
            before = Screen(x).data
            action()
            settles(lambda: Screen(x).data != before, 5)
            # Past the double-click time, so that the next click is a click of its own.
            time.sleep(0.6)

        def click(item, modifier):
            px, py = listed.point(item)
            command = ["xdotool", "mousemove", "--sync", str(px), str(py)]
            command += ["keydown", modifier, "click", "1", "keyup", modifier]
            settle_after(lambda: x.run(*command))

        def press(*keys):
            settle_after(lambda: x.run("xdotool", "key", "--delay", "80", *keys))

        steps = [
            (lambda: click(4, "ctrl"), {0, 1, 2, 4}, "Ctrl+click on TERN-9 adds it"),
            (lambda: click(1, "shift"), {0, 2, 4}, "Shift+click on LARK-7 takes it away"),
            (lambda: press("w"), {0, 2, 4}, "W moves the caret and keeps the selection"),
            (lambda: press("space"), {0, 2, 4, 5}, "Space toggles WREN-5, at the caret"),
            (lambda: click(0, "ctrl"), {2, 4, 5}, "Ctrl+click on HERON-3 takes it away"),
        ]
        for action, expected, what in steps:
            action()
            now = listed.selected(Screen(x))
            check(now == expected, "%s: %s, not %s" % (what, sorted(expected), sorted(now)))
        tracker.keys("Return")
        check(settles(lambda: not showing(), 10), "OK closed the dialog")
        time.sleep(0.3)
        tracker.keys("ctrl+z")
        check(settles(lambda: Screen(x).dark(listed.left, listed.top + 20), 10),
              "Ctrl+Z opened the dialog again")
        time.sleep(0.5)
        chosen = listed.selected(Screen(x))
        check(chosen == {2, 4, 5}, "OK showed OSPREY-2, TERN-9 and WREN-5: the dialog opens "
                                   "again on %s" % [names[i] for i in sorted(chosen)])
        tracker.keys("Escape")
    finally:
        tracker.finish()
        x.stop()


def client_box(tracker):
    """The window's place and size on the display, as the X server has it: under a window
    manager xdotool's position counts the frame twice."""
    info = tracker.x.run("xwininfo", "-id", tracker.window).stdout
    values = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return tuple(int(values[name]) for name in ("Absolute upper-left X",
                                                "Absolute upper-left Y", "Width", "Height"))


def changed(first, second):
    """The share of the pixels that differ between two pictures of the same place."""
    pixels = min(len(first), len(second)) // 3
    if pixels == 0:
        return 1.0
    differ = sum(1 for i in range(0, pixels * 3, 3) if first[i:i + 3] != second[i:i + 3])
    return differ / pixels


def case_running_keys():
    """The keys that only change the view act while the clock runs, and from the modeless
    dialogs; those that change the clock wait for Stop!."""
    x = XServer()
    try:
        x.start_window_manager()
        tracker = Tracker(x, ["--time", SIMULATION_START])
        try:
            tracker.wait_for_window()
            ox, oy, width, height = client_box(tracker)
            whole = "%dx%d+%d+%d" % (width, height, ox, oy)
            bar = "%dx%d+%d+%d" % (width, 24, ox, oy)
            shot = lambda: tracker.picture(whole)
            menu = lambda: tracker.picture(bar)
            before = menu()
            tracker.keys("alt+e")
            check(settles(lambda: menu() != before), "Step! started the stepping")

            # The icons and the clock change some ten pixels a step; another map changes
            # a thousand times as many, a dialog as many.
            before = shot()
            tracker.keys("ctrl+e")
            check(settles(lambda: changed(before, shot()) > 0.005),
                  "Ctrl+E while stepping shows Europe")
            before = shot()
            tracker.keys("ctrl+s")
            time.sleep(1.0)
            check(changed(before, shot()) < 0.002,
                  "Ctrl+S while stepping opens no step dialog: %.4f changed" %
                  changed(before, shot()))
            before = shot()
            tracker.keys("ctrl+p")
            check(settles(lambda: changed(before, shot()) > 0.005),
                  "Ctrl+P while stepping opens the Passes window")
            time.sleep(1.0)
            before = shot()
            tracker.keys("ctrl+w")
            check(settles(lambda: changed(before, shot()) > 0.005),
                  "Ctrl+W from the Passes window shows the world again")
            tracker.keys("Escape")
            time.sleep(0.5)
            before = shot()
            tracker.keys("ctrl+k")
            check(settles(lambda: changed(before, shot()) > 0.005),
                  "Ctrl+K while stepping opens the sky view")
            tracker.keys("ctrl+k")
            check(settles(lambda: changed(before, shot()) < 0.002),
                  "Ctrl+K again closes it")

            before = menu()
            tracker.keys("alt+p")
            check(settles(lambda: menu() != before), "Stop! stopped the stepping")
            before = shot()
            tracker.keys("ctrl+s")
            check(settles(lambda: changed(before, shot()) > 0.005),
                  "after Stop! Ctrl+S opens the step dialog")
            tracker.keys("Escape")

            # Following on and off from the tracking dialog, with the clock stopped so that
            # only the dialog changes the picture.
            tracker.keys("Tab", "alt+t")
            time.sleep(1.0)
            manual = shot()
            tracker.keys("ctrl+t")
            check(settles(lambda: shot() != manual), "Ctrl+T in the tracking dialog follows")
            time.sleep(0.5)
            following = shot()
            tracker.keys("ctrl+t")
            check(settles(lambda: shot() != following),
                  "Ctrl+T in the tracking dialog again stops following")
            tracker.keys("ctrl+q")
            check_closed(tracker, "Ctrl+Q")
        finally:
            tracker.finish()
    finally:
        x.stop()


# Alpha-5 catalogue numbers: a letter for the ten-thousands from 10 on, I and O left out.
ALPHA5_LETTERS = "ABCDEFGHJKLMNPQRSTUVWXYZ"


def write_two_line_catalogue(path, count):
    """`count` low satellites as two-line sets, named BIRD-00000 and on, numbered from
    10000 (Alpha-5 past 99999), each with its check digits."""

    def number(n):
        return "%05d" % n if n < 100000 else ALPHA5_LETTERS[n // 10000 - 10] + "%04d" % (n % 10000)

    def with_check(line):
        total = sum(int(c) if c.isdigit() else c == "-" for c in line)
        return line + str(total % 10)

    with open(path, "w") as out:
        for i in range(count):
            cat = number(10000 + i)
            line1 = "1 %sU 24101A   26350.41666667  .00012345  00000-0  21850-3 0  412" % cat
            line2 = "2 %s %8.4f %8.4f 0004821  85.3021 %8.4f 15.52012345 1134" % (
                cat, 30 + (i * 7) % 68, (i * 3.7) % 360, (i * 13.1) % 360)
            out.write("BIRD-%05d\n%s\n%s\n" % (i, with_check(line1), with_check(line2)))


def case_whole_catalogue():
    """A two-line file of 100,000 satellites loads in the real window; in the selection
    dialog a typed part of a name narrows the list, Select all and OK show the 1,000 it
    lists, and the clock steps with them while the window answers its keys."""
    x = XServer()
    prepare = lambda path: write_two_line_catalogue(os.path.join(path, "pelik.sat"), 100000)
    tracker = Tracker(x, ["--time", SIMULATION_START], prepare=prepare)
    try:
        tracker.wait_for_window()
        start = tracker.settled()
        tracker.keys("ctrl+z")
        opened = tracker.changed_from(start)
        check(opened != start, "Ctrl+Z opened the selection dialog")
        # The list has the focus; the filter follows it in the tab order.
        tracker.keys("Tab")
        typed_at = time.monotonic()
        tracker.type("bird-01")
        filtered = tracker.changed_from(opened)
        print("note: typed and filtered in %.2f s" % (time.monotonic() - typed_at))
        check(filtered != opened, "the typed name filters the list")
        # Tab to Select all, Space; back to OK, Space.
        tracker.keys("Tab", "Tab", "Tab", "space")
        chosen = tracker.changed_from(filtered)
        tracker.keys("shift+Tab", "shift+Tab", "space")
        shown = tracker.changed_from(chosen)
        check(shown != chosen, "OK closed the dialog onto the map")
        # What is shown, as the default set writes it: the 1,000 names that hold "bird-01".
        tracker.keys("alt+s", "a")
        wanted = ["BIRD-01%03d" % i for i in range(1000)]
        saved = lambda: ("SatDefault=" + ";".join(wanted) + ";\n") in tracker.profile_text()
        check(settles(saved, 10), "the 1,000 names the filter listed are shown")

        ox, oy, width, height = client_box(tracker)
        bar = lambda: tracker.picture("%dx%d+%d+%d" % (width, 24, ox, oy))
        whole = lambda: tracker.picture("%dx%d+%d+%d" % (width, height, ox, oy))
        before = bar()
        tracker.keys("alt+e")
        check(settles(lambda: bar() != before), "Step! started the stepping")
        time.sleep(2.0)
        # While it steps with 1,000 icons the window follows a key.
        before = whole()
        asked = time.monotonic()
        tracker.keys("ctrl+e")
        check(settles(lambda: changed(before, whole()) > 0.05),
              "Ctrl+E while stepping shows Europe")
        print("note: Europe shown %.2f s after the key" % (time.monotonic() - asked))
        tracker.keys("ctrl+q")
        check_closed(tracker, "Ctrl+Q")
    finally:
        tracker.finish()
        x.stop()


def case_unusable_sat():
    """A pelik.sat over the size limit: the box names it once the main window is painted with
    the start options (--time), the reason goes to standard error too, and after the box the
    tracker runs on without satellites until it is closed."""
    x = XServer()
    x.start_window_manager()
    try:
        def too_large(folder):
            os.truncate(os.path.join(folder, "pelik.sat"), 133 * 1024 * 1024)  # sparse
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


def files_below(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, _, names in os.walk(folder) for name in names)


def case_file_dialog():
    """File, "Load satellites": a name that is not there says so and makes no file; a whole
    path far longer than the 43 characters the edit once took loads that file."""
    x = XServer()
    try:
        x.start_window_manager()
        tracker = Tracker(x, ["--size", "760x520", "--time", SIMULATION_START])
        tracker.wait_for_window()
        folder = tracker.folder.path
        far = os.path.join(folder, "inst", "share", "pelik", "examples",
                           "a_folder_whose_name_is_longer_than_the_edit_once_took")
        os.makedirs(far)
        # One of the shown satellites: after the load, the other two are gone from the map.
        with open(os.path.join(EXAMPLES, "pelik.sat")) as source:
            blocks = source.read().split("\n\n")
        kept = [block for block in blocks if "OSPREY-2" in block]
        check(len(kept) == 1, "the example set holds OSPREY-2")
        with open(os.path.join(far, "far.sat"), "w") as out:
            out.write(kept[0].strip("\n") + "\n\n")
        files = files_below(folder)
        start = tracker.settled()

        tracker.keys("alt+f", "l")
        dialog = tracker.changed_from(start)
        check(dialog != start, "Load satellites opened the file dialog")
        tracker.type("nothere")
        typed = tracker.changed_from(dialog)
        tracker.keys("Return")
        boxed = tracker.changed_from(typed)
        check(boxed != typed, "a name that is not there shows a box")
        tracker.keys("Return")
        again = tracker.changed_from(boxed)
        check(again != boxed and again != start, "the box closes onto the file dialog")
        check(files_below(folder) == files, "no file was made: %s" % files_below(folder))

        path = os.path.join(far, "far.sat")
        check(len(path) > 100, "the path is long: %d characters" % len(path))
        tracker.type(path)
        typed = tracker.changed_from(again)
        tracker.keys("Return")
        loaded = tracker.changed_from(typed)
        check(loaded != again and loaded != start, "the whole path loaded another set")
        check(tracker.nothing_open(), "no box and no dialog is left open after the load")
        check(files_below(folder) == files, "still no file made: %s" % files_below(folder))
        tracker.process.terminate()
        tracker.ended_within(START_LIMIT)
        tracker.finish()
    finally:
        x.stop()


def case_refusals():
    """The step dialog names a date that does not exist and stays open on its field; Escape
    closes the receive-frequency dialog."""
    x = XServer()
    try:
        x.start_window_manager()
        tracker = Tracker(x, ["--size", "760x520", "--time", SIMULATION_START])
        tracker.wait_for_window()
        start = tracker.settled()
        _, height = tracker.geometry()
        origin = window_origin(tracker)
        width, _ = tracker.geometry()

        def strip():
            # The info strip's date and time: the window's lowest lines.
            return tracker.picture("%dx%d+%d+%d" % (width, 60, origin[0],
                                                    origin[1] + height - 60))

        before = strip()
        tracker.keys("ctrl+s")
        dialog = tracker.changed_from(start)
        check(dialog != start, "Ctrl+S opened the step dialog")
        # Day, month and year after the two step fields: 30 February 2027.
        tracker.keys("Tab", "Tab")
        tracker.type("30")
        tracker.keys("Tab")
        tracker.type("2")
        tracker.keys("Tab")
        tracker.type("2027")
        typed = tracker.changed_from(dialog)
        tracker.keys("Return")
        boxed = tracker.changed_from(typed)
        check(boxed != typed, "30 February shows a box")
        tracker.keys("Return")
        back = tracker.changed_from(boxed)
        check(back != boxed and back != start, "the box closes onto the step dialog")
        # The day field has the focus with its text selected: typing replaces it.
        tracker.type("28")
        retyped = tracker.changed_from(back)
        tracker.keys("Return")
        taken = tracker.changed_from(retyped)
        check(taken != back, "28 February is taken and the dialog closes")
        check(tracker.nothing_open(), "nothing is left open after the step dialog")
        check(strip() != before, "the info strip shows the date taken")

        shown = tracker.settled()
        tracker.keys("ctrl+f")
        frequency = tracker.changed_from(shown)
        check(frequency != shown, "Ctrl+F opened the receive-frequency dialog")
        tracker.keys("Escape")
        check(settles(lambda: tracker.whole() == shown), "Escape closes it")
        tracker.process.terminate()
        tracker.ended_within(START_LIMIT)
        tracker.finish()
    finally:
        x.stop()


def case_first_start():
    """Started where there is no pelik.sat, with an empty home: the examples are copied into
    the user's data folder, and the station dialog is open over the example satellites before
    anything else; Escape closes it."""
    x = XServer()
    home = tempfile.mkdtemp(prefix="pelik-home-")
    try:
        x.start_window_manager()

        def empty_start(path):
            for name in ("pelik.sat", "pelik.mod", "pelik.qth"):
                os.remove(os.path.join(path, name))
            with open(os.path.join(path, "pelik.ini"), "w") as out:
                out.write("[PELIK]\nNight=0\n")  # no default set yet

        environment = {"HOME": home, "XDG_DATA_HOME": os.path.join(home, ".local", "share")}
        tracker = Tracker(x, ["--size", "760x520", "--time", SIMULATION_START],
                          env=environment, prepare=empty_start)
        tracker.wait_for_window()
        data = os.path.join(home, ".local", "share", "pelik")
        check(settles(lambda: os.path.exists(os.path.join(data, "pelik.sat"))),
              "the examples are copied into " + data)
        check(all(os.path.exists(os.path.join(data, name)) for name in ("pelik.mod", "pelik.qth")),
              "the example modes and station are copied too")
        opened = tracker.settled()
        check(not tracker.nothing_open(), "the station dialog is open at the first start")
        closed = tracker.settled()
        check(closed != opened, "Escape closes it")
        check(tracker.nothing_open(), "nothing else is open")
        with open(tracker.profile) as profile:
            check("SatDefault=OSPREY-2;LARK-7;HERON-3;WREN-5;TERN-9;PETREL-1;" in profile.read(),
                  "the example satellites shown are kept as the default set for the next start")
        tracker.process.terminate()
        tracker.ended_within(START_LIMIT)
        tracker.finish()
    finally:
        x.stop()
        shutil.rmtree(home, ignore_errors=True)

def case_update_elements():
    """File, "Update elements" against a local source that answers after five seconds: the
    clock steps and the map moves while the source is fetched, and the window then says what
    the source gave."""
    x = XServer()
    work = tempfile.mkdtemp(prefix="pelik-sources-")
    server = None
    try:
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-keyout", os.path.join(work, "key.pem"),
                        "-out", os.path.join(work, "cert.pem")], check=True,
                       capture_output=True)
        server = subprocess.Popen([sys.executable, SOURCE_SERVER, os.path.join(work, "cert.pem"),
                                   os.path.join(work, "key.pem")], stdout=subprocess.PIPE,
                                  text=True)
        http_port = int(server.stdout.readline().split()[0])
        x.start_window_manager()

        def with_sources(path):
            with open(os.path.join(path, "pelik.ini"), "a") as out:
                out.write("Sources=http://127.0.0.1:%d/slow\n" % http_port)

        tracker = Tracker(x, ["--size", "760x520", "--time", SIMULATION_START],
                          prepare=with_sources)
        tracker.wait_for_window()
        start = tracker.settled()
        tracker.keys("alt+f", "u")
        opened = tracker.changed_from(start)
        check(opened != start, "File, Update elements opened its window")
        # Step! (the update's window leaves the keyboard to the main window): the clock runs
        # while the source is fetched.
        tracker.keys("alt+e")
        pictures = []
        for _ in range(6):
            time.sleep(0.4)
            pictures.append(tracker.whole())
        check(len(set(pictures)) > 2, "the map and the clock moved during the fetch")
        # The working folder's pelik.sat is a copy of the examples: the update replaces it.
        def updated():
            with open(os.path.join(tracker.folder.path, "pelik.sat")) as elements:
                return elements.read().startswith("OBJECT_NAME,")
        check(settles(updated), "the fetched elements replaced the example pelik.sat")
        tracker.process.terminate()
        tracker.ended_within(START_LIMIT)
        tracker.finish()
    finally:
        if server is not None:
            server.terminate()
            server.wait()
        x.stop()
        shutil.rmtree(work, ignore_errors=True)

class CursorImage(ctypes.Structure):
    """XFixesCursorImage: the server's own copy of the cursor on the screen."""
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


class CursorReader:
    """Reads the cursor over the screen of `display` as the server shows it: its serial,
    which the server counts up for every new cursor image, and its pixels."""

    def __init__(self, display):
        self.xlib = ctypes.CDLL("libX11.so.6")
        self.xfixes = ctypes.CDLL("libXfixes.so.3")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xlib.XFree.argtypes = [ctypes.c_void_p]
        self.xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
        self.xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        self.xfixes.XFixesQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                     ctypes.POINTER(ctypes.c_int)]
        self.connection = self.xlib.XOpenDisplay(display.encode())
        event, error = ctypes.c_int(), ctypes.c_int()
        if not self.connection or not self.xfixes.XFixesQueryExtension(
                self.connection, ctypes.byref(event), ctypes.byref(error)):
            raise RuntimeError("no XFixes on " + display)

    def read(self):
        image = self.xfixes.XFixesGetCursorImage(self.connection)
        if not image:
            raise RuntimeError("no cursor image")
        c = image.contents
        pixels = tuple(c.pixels[i] & 0xFFFFFFFF for i in range(c.width * c.height))
        found = (c.cursor_serial, (c.width, c.height, c.xhot, c.yhot, pixels))
        self.xlib.XFree(image)
        return found

    def close(self):
        self.xlib.XCloseDisplay(self.connection)


def case_idle_cursor():
    """The cursor over the window once start-up is over: the arrow, and still the same image
    a second later (an hourglass left from the start would be redrawn by the server all the
    while the tracker is idle)."""

    def arrow(image):
        # An arrow points from its top left corner; the busy cursor's spot is its middle.
        width, height, xhot, yhot, _ = image
        return xhot < width / 3 and yhot < height / 3

    x = XServer()
    try:
        reader = CursorReader(x.display)
        tracker = Tracker(x, ["--size", "760x520", "--time", SIMULATION_START])
        tracker.wait_for_window()
        tracker.settled()
        width, height = tracker.geometry()
        left, top = window_origin(tracker)
        x.run("xdotool", "mousemove", str(left + width // 2), str(top + height // 2))
        check(settles(lambda: arrow(reader.read()[1])),
              "the arrow over the idle window, not the busy cursor")
        first, shown = reader.read()
        time.sleep(1.0)
        second, still = reader.read()
        check(first == second and shown == still,
              "the cursor's image stays over the idle window: serial %d, then %d"
              % (first, second))
        reader.close()
        tracker.finish()
    finally:
        x.stop()


CASES = {
    "signals": case_signals,
    "close": case_close,
    "scale": case_scale,
    "identity": case_identity,
    "startup": case_startup,
    "snapshot_box": case_snapshot_box,
    "selection_list": case_selection_list,
    "running_keys": case_running_keys,
    "file_dialog": case_file_dialog,
    "refusals": case_refusals,
    "unusable_sat": case_unusable_sat,
    "whole_catalogue": case_whole_catalogue,
    "first_start": case_first_start,
    "update_elements": case_update_elements,
    "idle_cursor": case_idle_cursor,
}

CASES[CASE]()
if failures:
    sys.exit(1)
print("ok:", CASE)
