#!/usr/bin/env python3
"""The staged program as a user meets it: started on the example project
"Arena" under an X server of its own with fresh settings in which the
licence agreement is accepted, walked through its pages with the window's
own keys sent from outside (xdotool), each page photographed (ImageMagick's
import), and closed the way Exit closes it (the window's close request).

It runs three times: by day, by night (switched with the window's Ctrl+B)
and at QT_SCALE_FACTOR=2. It fails on a crash or a non-zero exit, on a Qt
warning about a connection in the program's output or log, and on a page
that is empty (almost no distinct colours) or equal to the page before it
below the toolbar. After the walk the 3D plot page calculates the SPL map
and is photographed in its four view directions and in its quad and live
displays; each picture must differ from the one before, and an OpenGL
error that a scene logs fails the run.
The pictures stay in the output folder.

Where the look is the behaviour, a control image in --controls
(<run>/page-NN.png) holds the accepted picture of a page: the page's picture
may differ from it in colour by the fuzz and in at most a few pixels; on a
mismatch a difference picture is written beside the page's.

Usage: gui_smoke.py --program PATH --examples DIR --out DIR [--pages N]
                    [--controls DIR]
With --pages 0 the walk visits whatever pages the window offers (it stops
when the walk comes back to the first page); otherwise exactly N pages
must come round before the walk is back at the first.
"""

import argparse
import ctypes
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# The Qt warnings that name a broken connection.
CONNECTION_WARNINGS = ("QObject::connect", "No such signal", "No such slot", "No matching signal for on_")
# The 3D scenes log every OpenGL error of a frame with this text.
GL_ERROR = "OpenGL error"
# A page of the window shows its toolbar, its title and its content; one
# with fewer colours than this is as good as empty.
MINIMUM_COLOURS = 16
# Control images: a channel may differ by this much, and this share of the
# pixels may differ beyond it (anti-aliased text on another machine).
CONTROL_FUZZ = "8%"
CONTROL_PIXEL_SHARE = 0.002
# 2026-01-15 12:00 UTC, the example's own date.
PROJECT_FILE_TIME = 1768478400
# The share of the window's height that the menu bar and the toolbar take
# at most; below it a page shows its own content.
TOOLBAR_SHARE = 0.07
# The program's log line when its start-up is over.
STARTUP_DONE = "Start-up: done"
# The screen of the runs at scale factor 1.
SCREEN_WIDTH = 1600
SCREEN_HEIGHT = 1000
# Bounds of the waits; each waits for a state, these only stop a hung run.
START_SECONDS = 120
EXIT_SECONDS = 60
POLL_SECONDS = 0.25
# A new page shows within this time after the key that selects it.
PAGE_CHANGE_SECONDS = 20
# A page's picture is taken once two in a row are equal, or after this many.
SETTLE_CAPTURES = 12
# More steps than this and the walk does not come back to its start.
MAXIMUM_PAGES = 20
# The 3D plot page: its place in the page walk and the controls clicked
# there, at their window positions in logical pixels (the window fills
# the 1600 x 1000 screen), in the order they are used.
PLOT3D_PAGE = 4
PLOT3D_RECALCULATE = (1526, 651)
PLOT3D_VIEWS = (
    ("iso", (729, 955)),
    ("end", (629, 955)),
    ("side", (680, 955)),
    ("top", (579, 955)),
    ("quad", (645, 141)),
    ("live", (544, 142)),
)
# The map is refined pass by pass; it has settled when a picture stays the
# same this long, and is photographed as it is after the longer bound.
PLOT3D_STILL_SECONDS = 2
PLOT3D_MAP_SECONDS = 90

RUNS = (
    # name, extra environment, keys pressed after the project is shown
    ("day", {}, []),
    ("night", {}, ["ctrl+b"]),
    ("scale2", {"QT_SCALE_FACTOR": "2"}, []),
)


class SmokeFailure(Exception):
    pass


def run_tool(args, env, check=True):
    result = subprocess.run(args, env=env, capture_output=True, text=True)
    if check and result.returncode != 0:
        raise SmokeFailure("%s failed (%d): %s" % (" ".join(args), result.returncode, result.stderr.strip()))
    return result


class XServer:
    """An Xvfb of its own for one run."""

    def __init__(self, size, log_path):
        read_end, write_end = os.pipe()
        with open(log_path, "w", encoding="utf-8") as log:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp"],
                pass_fds=(write_end,), stdout=log, stderr=subprocess.STDOUT)
        os.close(write_end)
        with os.fdopen(read_end) as stream:
            number = stream.readline().strip()
        if not number:
            self.process.kill()
            raise SmokeFailure("Xvfb did not start")
        self.display = ":" + number
        env = dict(os.environ, DISPLAY=self.display)
        wait_for(lambda: run_tool(["xdotool", "getdisplaygeometry"], env, check=False).returncode == 0,
                 START_SECONDS, "the X server")

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def request_close(display, window):
    """Sends the window the window manager's close request (WM_DELETE_WINDOW),
    which reaches the window's close as Exit does."""
    xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        # XEvent is a union padded to 24 longs.
        _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]

    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise SmokeFailure("cannot open display %s" % display)
    try:
        event = Event()
        event.message.type = 33  # ClientMessage
        event.message.window = window
        event.message.message_type = xlib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.message.format = 32
        event.message.data[0] = xlib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        event.message.data[1] = 0  # CurrentTime
        if not xlib.XSendEvent(connection, window, 0, 0, ctypes.byref(event)):
            raise SmokeFailure("the close request could not be sent")
        xlib.XFlush(connection)
    finally:
        xlib.XCloseDisplay(connection)


def main_window(env, pid, minimum_width):
    """The program's visible top-level window whose title names the example
    project; None while there is none."""
    found = run_tool(["xdotool", "search", "--onlyvisible", "--pid", str(pid), ""], env, check=False)
    for line in found.stdout.split():
        window = int(line)
        name = run_tool(["xdotool", "getwindowname", str(window)], env, check=False).stdout.strip()
        geometry = run_tool(["xdotool", "getwindowgeometry", "--shell", str(window)], env, check=False).stdout
        width = re.search(r"WIDTH=(\d+)", geometry)
        if "Arena" in name and width and int(width.group(1)) >= minimum_width:
            return window
    return None


def capture(env, window, path):
    """window: an X window id, or "root" for the whole screen."""
    run_tool(["import", "-window", str(window), path], env)


def same_picture(env, first, second):
    result = run_tool(["compare", "-metric", "AE", first, second, "null:"], env, check=False)
    # compare prints the count of differing pixels on stderr; 2 is an error.
    if result.returncode == 2:
        raise SmokeFailure("compare failed: %s" % result.stderr.strip())
    return result.stderr.strip().split()[0] in ("0", "0.0")


def same_below_toolbar(env, first, second):
    """Whether the two pictures are equal below the menu bar and the
    toolbar, which mark the current page by themselves."""
    width, height = (int(value) for value in run_tool(["identify", "-format", "%w %h", first], env).stdout.split())
    top = int(height * TOOLBAR_SHARE)
    region = "[%dx%d+0+%d]" % (width, height - top, top)
    return same_picture(env, first + region, second + region)


def colours(env, path):
    return int(run_tool(["identify", "-format", "%k", path], env).stdout.strip())


def check_control(env, control, picture):
    """Fails when the picture is not the control image within the
    tolerance; a difference picture is kept beside the picture."""
    difference = picture.replace(".png", "-difference.png")
    result = run_tool(["compare", "-metric", "AE", "-fuzz", CONTROL_FUZZ, control, picture, difference], env,
                      check=False)
    if result.returncode == 2:
        raise SmokeFailure("%s cannot be compared with %s: %s" % (picture, control, result.stderr.strip()))
    differing = float(result.stderr.strip().split()[0])
    size = run_tool(["identify", "-format", "%w %h", control], env).stdout.split()
    allowed = int(size[0]) * int(size[1]) * CONTROL_PIXEL_SHARE
    if differing > allowed:
        raise SmokeFailure("%s differs from %s in %d pixels (%d allowed; see %s)"
                           % (picture, control, differing, allowed, difference))
    os.remove(difference)


def settled_capture(env, window, path):
    """The page's picture once it has stopped changing (a blinking caret may
    keep it changing; then the last one)."""
    scratch = path + ".previous.png"
    capture(env, window, scratch)
    for _ in range(SETTLE_CAPTURES):
        time.sleep(POLL_SECONDS)
        capture(env, window, path)
        if same_picture(env, scratch, path):
            break
        shutil.copyfile(path, scratch)
    os.remove(scratch)


def wait_for_change(env, window, path, previous):
    """Waits until the window below the toolbar differs from the previous
    picture, at most PAGE_CHANGE_SECONDS (a page that never changes is
    reported by the walk)."""
    deadline = time.monotonic() + PAGE_CHANGE_SECONDS
    while time.monotonic() < deadline:
        capture(env, window, path)
        if not same_below_toolbar(env, path, previous):
            return
        time.sleep(POLL_SECONDS)


def wait_for(predicate, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(POLL_SECONDS)
    raise SmokeFailure("timed out waiting for %s" % what)


def other_windows(env, pid, main):
    found = run_tool(["xdotool", "search", "--onlyvisible", "--pid", str(pid), ""], env, check=False)
    return [int(line) for line in found.stdout.split() if int(line) != main]


def wait_for_exit(env, program, window, out):
    """The program's exit code after the close request. The walk changes
    nothing, yet the close still asks whether to save (balloon data
    arriving after the open no longer mark the project changed; what else
    does during the walk is not found yet): the answer is No (Tab from the
    default Yes, then Space), and the question is noted."""
    deadline = time.monotonic() + EXIT_SECONDS
    answered = False
    while time.monotonic() < deadline:
        if program.poll() is not None:
            return program.returncode
        boxes = other_windows(env, program.pid, window)
        if boxes and not answered:
            capture(env, "root", os.path.join(out, "save-question.png"))
            run_tool(["xdotool", "windowfocus", "--sync", str(boxes[0])], env, check=False)
            run_tool(["xdotool", "key", "Tab", "space"], env)
            answered = True
            print("note: closing asked whether to save the unedited project (%s)"
                  % os.path.join(out, "save-question.png"))
        time.sleep(POLL_SECONDS)
    raise subprocess.TimeoutExpired(program.args, EXIT_SECONDS)


def prepare_home(folder, example):
    """A fresh home with settings in which the licence agreement is accepted,
    the update check never runs by itself and the day look is chosen, and a
    copy of the example project."""
    config = os.path.join(folder, "config")
    settings = os.path.join(config, "Kelvon GmbH")
    os.makedirs(settings)
    with open(os.path.join(settings, "Trevalo V10.conf"), "w", encoding="utf-8") as stream:
        stream.write("[EULA]\nEulaAccepted=true\n\n[WebUpdate]\nWebUpdateMode=0\n\n[UserSettings]\nDayMode=true\n")
    project = os.path.join(folder, "projects", os.path.basename(example))
    os.makedirs(os.path.dirname(project))
    shutil.copyfile(example, project)
    # The home page shows the file's time: one fixed time keeps it alike.
    os.utime(project, (PROJECT_FILE_TIME, PROJECT_FILE_TIME))
    runtime = os.path.join(folder, "runtime")
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ)
    env.update({"HOME": folder, "XDG_CONFIG_HOME": config, "XDG_DATA_HOME": os.path.join(folder, "data"),
                "XDG_CACHE_HOME": os.path.join(folder, "cache"), "XDG_RUNTIME_DIR": runtime,
                "LIBGL_ALWAYS_SOFTWARE": "1", "QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                "TZ": "UTC"})
    env.pop("QT_SCALE_FACTOR", None)
    return env, project


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as stream:
        return stream.read()


def connection_warnings(texts):
    found = []
    for text in texts:
        for line in text.splitlines():
            if any(marker in line for marker in CONNECTION_WARNINGS):
                found.append(line.strip())
    return found


def log_texts(folder):
    texts = []
    for directory, _, files in os.walk(os.path.join(folder, "data")):
        for name in files:
            if name.endswith(".jsonl"):
                with open(os.path.join(directory, name), encoding="utf-8", errors="replace") as stream:
                    texts.append(stream.read())
    return texts


def walk_pages(env, window, out, expected_pages):
    """Photographs the first page, then steps with Ctrl+Tab until the walk is
    back at the first page; returns the pictures in page order."""
    pictures = [os.path.join(out, "page-00.png")]
    settled_capture(env, window, pictures[0])
    for step in range(1, MAXIMUM_PAGES + 1):
        run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+Tab"], env)
        picture = os.path.join(out, "page-%02d.png" % step)
        # A page that starts an OpenGL view for the first time keeps the
        # window busy for a moment: the old page stays on the screen until
        # then, and two equal pictures of it are no settled new page.
        wait_for_change(env, window, picture, pictures[-1])
        settled_capture(env, window, picture)
        if same_picture(env, picture, pictures[0]):
            os.remove(picture)
            break
        if same_below_toolbar(env, picture, pictures[-1]):
            raise SmokeFailure("page %d shows nothing of its own: below the toolbar it is the page before it (%s)"
                               % (step, picture))
        pictures.append(picture)
    else:
        raise SmokeFailure("the page walk did not come back to the first page in %d steps" % MAXIMUM_PAGES)
    if expected_pages and len(pictures) != expected_pages:
        raise SmokeFailure("the walk visited %d pages, not %d" % (len(pictures), expected_pages))
    for picture in pictures:
        count = colours(env, picture)
        if count < MINIMUM_COLOURS:
            raise SmokeFailure("%s is as good as empty (%d colours)" % (picture, count))
    return pictures


def click(env, window, position, scale):
    x, y = (value * scale for value in position)
    run_tool(["xdotool", "mousemove", "--window", str(window), str(x), str(y), "click", "1"], env)


def wait_until_still(env, window, path):
    """Waits until the window's picture stays the same for a while (the SPL
    map is refined pass by pass), at most PLOT3D_MAP_SECONDS."""
    scratch = path + ".previous.png"
    capture(env, window, scratch)
    deadline = time.monotonic() + PLOT3D_MAP_SECONDS
    while time.monotonic() < deadline:
        time.sleep(PLOT3D_STILL_SECONDS)
        capture(env, window, path)
        if same_picture(env, scratch, path):
            break
        shutil.copyfile(path, scratch)
    os.remove(scratch)


def check_3d_plot(env, window, out, scale):
    """From the first page to the 3D plot page; the SPL map of "Arena" is
    calculated and photographed in the four view directions and in the
    quad and live displays. Each picture must differ from the one before."""
    previous = os.path.join(out, "plot3d-start.png")
    settled_capture(env, window, previous)
    for _ in range(PLOT3D_PAGE):
        run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+Tab"], env)
        wait_for_change(env, window, previous + ".next.png", previous)
        settled_capture(env, window, previous)
        if os.path.exists(previous + ".next.png"):
            os.remove(previous + ".next.png")
    click(env, window, PLOT3D_RECALCULATE, scale)
    picture = os.path.join(out, "plot3d-map.png")
    wait_until_still(env, window, picture)
    if same_below_toolbar(env, picture, previous):
        raise SmokeFailure("the 3D plot did not change when recalculated (%s)" % picture)
    os.remove(previous)
    previous = picture
    for name, position in PLOT3D_VIEWS:
        click(env, window, position, scale)
        picture = os.path.join(out, "plot3d-%s.png" % name)
        wait_for_change(env, window, picture, previous)
        settled_capture(env, window, picture)
        if same_below_toolbar(env, picture, previous):
            raise SmokeFailure("the 3D plot did not change for %s (%s)" % (name, picture))
        count = colours(env, picture)
        if count < MINIMUM_COLOURS:
            raise SmokeFailure("%s is as good as empty (%d colours)" % (picture, count))
        previous = picture


def check_controls(env, controls, run, pictures):
    """The mismatches with the control images there are."""
    mismatches = []
    for picture in pictures if controls else []:
        control = os.path.join(controls, run, os.path.basename(picture))
        if os.path.exists(control):
            try:
                check_control(env, control, picture)
            except SmokeFailure as failure:
                mismatches.append(str(failure))
    return mismatches


def smoke_run(name, extra_env, keys, args):
    out = os.path.join(args.out, name)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    scale = int(float(extra_env.get("QT_SCALE_FACTOR", "1")))
    # The window takes the screen's available size; at scale factor 2 the
    # screen is twice as large, so the window keeps its logical size.
    server = XServer("%dx%dx24" % (SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale), os.path.join(out, "xvfb.log"))
    program = None
    with tempfile.TemporaryDirectory(prefix="trevalo-smoke-") as folder:
        try:
            env, project = prepare_home(folder, args.example)
            env.update(extra_env)
            env["DISPLAY"] = server.display
            stdout_path = os.path.join(out, "program.log")
            with open(stdout_path, "w", encoding="utf-8") as output:
                # Line-buffered, so that the start-up's log lines arrive as
                # they are written.
                program = subprocess.Popen(["stdbuf", "-oL", args.program, "-logQt", project], env=env,
                                           stdout=output, stderr=subprocess.STDOUT)
                minimum_width = 1130 * scale
                window = wait_for(lambda: program.poll() is None and main_window(env, program.pid, minimum_width)
                                  or (program.poll() is not None and -1), START_SECONDS, "the main window")
                if window == -1:
                    raise SmokeFailure("the program ended (%d) before its window showed" % program.returncode)
                # The window shows before the start-up has finished; keys
                # sent earlier may reach it before it takes them.
                wait_for(lambda: STARTUP_DONE in read_text(stdout_path) or program.poll() is not None,
                         START_SECONDS, "the end of the start-up")
                settled_capture(env, window, os.path.join(out, "start.png"))
                os.remove(os.path.join(out, "start.png"))
                for key in keys:
                    run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
                    run_tool(["xdotool", "key", "--clearmodifiers", key], env)
                pictures = walk_pages(env, window, out, args.pages)
                if not args.pages or args.pages > PLOT3D_PAGE:
                    check_3d_plot(env, window, out, scale)
                mismatches = check_controls(env, args.controls, name, pictures)
                request_close(server.display, window)
                try:
                    code = wait_for_exit(env, program, window, out)
                except subprocess.TimeoutExpired:
                    # The whole screen: a question in a box of its own shows there.
                    capture(env, "root", os.path.join(out, "not-closed.png"))
                    raise SmokeFailure("the program did not end after the close request")
            output_text = read_text(stdout_path)
            if code != 0:
                raise SmokeFailure("the program ended with %d (see %s)" % (code, stdout_path))
            warnings = connection_warnings([output_text] + log_texts(folder))
            warnings += [line for line in output_text.splitlines() if GL_ERROR in line]
            if warnings:
                raise SmokeFailure("connection warnings:\n  " + "\n  ".join(warnings))
            if mismatches:
                raise SmokeFailure("\n  ".join(mismatches))
            print("%s: %d pages, pictures in %s" % (name, len(pictures), out))
        finally:
            if program and program.poll() is None:
                program.kill()
                program.wait()
            server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--examples", required=True, help="the folder of the example projects")
    parser.add_argument("--out", required=True)
    parser.add_argument("--pages", type=int, default=0)
    parser.add_argument("--controls", default="", help="the folder of the control images")
    parser.add_argument("--runs", default=",".join(run[0] for run in RUNS))
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "import", "compare", "identify", "stdbuf"):
        if not shutil.which(tool):
            print("FAIL: %s is missing (scripts/install-deps.sh installs it)" % tool)
            return 1
    found = [os.path.join(directory, "Arena.kvpr") for directory, _, files in os.walk(args.examples)
             if "Arena.kvpr" in files]
    if not found:
        print("FAIL: no example project Arena.kvpr in %s" % args.examples)
        return 1
    args.example = sorted(found)[0]
    failures = 0
    done = []
    for name, extra_env, keys in RUNS:
        if name not in args.runs.split(","):
            continue
        try:
            smoke_run(name, extra_env, keys, args)
            done.append(name)
        except SmokeFailure as failure:
            failures += 1
            print("FAIL %s: %s" % (name, failure))
    # With the whole page walk required, Ctrl+B must also have changed the look.
    if args.pages and "day" in done and "night" in done:
        day, night = (os.path.join(args.out, run, "page-00.png") for run in ("day", "night"))
        if same_picture(os.environ, day, night):
            failures += 1
            print("FAIL night: the first page looks as it does by day (%s)" % night)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
