#!/usr/bin/env python3
"""The staged program as a user meets it: started on the example project
"Arena" under an X server of its own with fresh settings in which the
licence agreement is accepted, walked through its pages with the window's
own keys sent from outside (xdotool), each page photographed (ImageMagick's
import), then every page reached again through its toolbar button and
through the menu bar's View menu (clicked open, chosen with the keys), and
closed with the File menu's Exit. Once more round the pages, the window
must show every named control of each page whole: none beyond its edges,
none behind a scroll bar.

After the walk it shows the Sources page with the example's main array,
front fills and SUB array selected in turn, each photographed, and (by day
and by night) opens the main array's coupling dialog with its panel's
button, photographs it and closes it with Escape; then File > Open's file
dialog and the print dialog (Ctrl+O, Ctrl+P), which must have the look of
the run.

It walks three times: by day, by night (switched with the window's Ctrl+B)
and at QT_SCALE_FACTOR=2, each walk in parts of their own (after the first,
"-on" goes from the Sources page to the venue page and the standard dialogs,
"-plot" from there to the 3D plot, "-dialogs" to the venue database, the
program's dialogs and the update check); --runs names the runs to make (RUNS), and CTest
makes each of them a test of its own, each with its own X server and home
folder. It fails on a crash or a non-zero exit, on a Qt
warning about a connection in the program's output or log, on a page
that is empty (almost no distinct colours) or equal to the page before it
below the toolbar, on a page reached through the toolbar or the menu that
is not the page of the walk, and on a question whether to save when
closing: looking changes nothing. A fourth run edits the project (Ctrl+D
duplicates the selected source) and must be asked, so that the question
is known to be seen. After the walks the 3D plot page calculates the SPL map
and is photographed in its four view directions and in its quad and live
displays; each picture must differ from the one before, and an OpenGL
error that a scene logs fails the run.
The walks also ask for an update (Help > Check for updates) at a loopback
update server that offers a newer version: the offer and the download's
progress are photographed and the download is cancelled.
The pictures stay in the output folder.
The edited runs end on a new project (File > New, the example not saved):
the day one with "Start new project with example data" switched off in
its settings, so that its rigging plot page shows nothing selected, the
night one as a fresh home has it, on, so that the new project holds the
example of the shipped default project and its rigging plot shows the
example's main array.
The edited run also goes by night; after the edit (the main array
duplicated) it shows the panel for several main arrays, then switches
Beamcraft on for the main array alone and photographs its dialog (its
copy of the project has Beamcraft available, which Arena has not). Its
copy also holds an inclinometer unit that no array holds: the
inclinometer assignment that the opening asks for is photographed and
cancelled.
Two more runs (by day and by night) go round the pages on a 1 366 x 768
screen: every named control must show whole or inside a scroll area that
can show it whole (the 3D plot's view buttons whole without scrolling), and
the venue page's editor views keep room to work in; each page's first
picture after the start must be its picture on a later visit, pixel for
pixel;
the venue page is also checked with a plane and with two planes selected.

One more run (marked) opens a copy of the example whose every name,
author, comment, channel, element, function group, Beamcraft slot and
snapshot, and the file's own name, carry characters that turn a text round
or hide, markup and a word of 5 000 characters: it walks every page, selects
each source group, opens the inclinometer assignment, the coupling dialog,
the file and print dialogs, the preferences, the project settings and the
system information, and prints every page's
printout to a PDF file. The program logs what each page, dialog, box and
menu shows as text (TREVALO_LOG_SHOWN_TEXT), pdftotext reads each printout,
and the run fails where a hidden character shows as itself or the markup
renders, and where a page, one of those dialogs or a printout shows no
marked name at all.

Where the look is the behaviour, a control image in --controls
(<run>/page-NN.png) holds the accepted picture of a page: the page's picture
may differ from it in colour by the fuzz and in at most a few pixels; on a
mismatch a difference picture is written beside the page's.

Usage: gui_smoke.py --program PATH --examples DIR [--out DIR] [--pages N]
                    [--controls DIR]
With --pages 0 the walk visits whatever pages the window offers (it stops
when the walk comes back to the first page); otherwise exactly N pages
must come round before the walk is back at the first.
"""

import argparse
import ctypes
import hashlib
import json
import os
import random
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import unicodedata
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from xml.sax.saxutils import escape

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
# The screens of the runs in logical pixels: the size every page fits
# without a scroll bar, and the small one where every named control is whole
# or inside a scroll area.
LARGE_SCREEN = (1600, 1000)
SMALL_SCREEN = (1366, 768)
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
# The Sources page is the third of the walk; the example's source groups in
# the dock's order, each shown on it in turn.
SOURCES_PAGE_STEPS = 2
SOURCE_GROUPS = ("main", "front-fills", "sub")
# A point of the dock's list below its rows (share of the window's width
# and height): a click there gives the list the keyboard. The list keeps
# one empty row below the example's three groups.
DOCK_LIST_POINT = (0.1, 0.22)
# Page steps from the Sources page to the devices page.
DEVICES_PAGE_STEPS = 4
# The devices page's button and tabs and the dock's tabs, as the program
# logs them, for the edited runs' visit.
DEVICES_PAGE_BUTTON = "actionAmplifiersView"
FUNCTION_GROUPS_TAB = "tab:Function_groups"
CABINETS_TAB = "tab:Cabinets"
DOCK_DEVICES_TAB = "dock:pbDockTabAudioNetworkDevices"
DOCK_SOURCES_TAB = "dock:pbDockTabSources"
# How long the Sources page may take to show another source.
SOURCE_SECONDS = 20
# The share of the window's width that the dock with its settings panel
# takes at most, from the left edge.
DOCK_SHARE = 0.4

# The main-array panel's button that opens the coupling dialog, by the name
# under which the program logs its place, and how long the dialog may take
# to show or to close.
COUPLING_BUTTON = "dock:pbContourCplShowDialog"
# The main-array panel's Beamcraft switch and the button of its dialog.
BEAMCRAFT_SWITCH = "dock:pbBeamcraftEnable"
BEAMCRAFT_BUTTON = "dock:pbBeamcraftShowDialog"
DIALOG_SECONDS = 20
# How many windows a dialog's photograph passes over that closed meanwhile.
DIALOG_ATTEMPTS = 3
# The program logs a disabled button of the dock under its name with this
# in front as well.
DISABLED = "disabled:"
# The scroll bars of the dock's settings panel, and how many wheel steps
# it may take to reach the button.
PANEL_SCROLL_BAR = "dock:settingsVerticalScrollBar"
PANEL_WIDE_SCROLL_BAR = "dock:settingsHorizontalScrollBar"
PANEL_SCROLL_STEPS = 40

# The program logs where its page buttons and menus lie when this is set.
CONTROL_GEOMETRY_VARIABLE = "TREVALO_LOG_CONTROL_GEOMETRY"
CONTROL_GEOMETRY = "Control geometry: "
# The page buttons of the toolbar and the entries of the View menu, in page
# order (the menu's first entry is Home, the pages follow).
PAGE_ACTIONS = ("actionHomeView", "actionVenueView", "actionSourcesView", "actionAlignmentView",
                "action3dPlotView", "actionRiggingPlotView", "actionAmplifiersView", "actionSnapshotsView",
                "actionPartsListView")
VIEW_MENU = "menu:View"
# The View menu's entries of the pages in that order, by their letters.
PAGE_LETTERS = ("h", "v", "s", "a", "3", "r", "d", "n", "p")
# Shift+Tab presses from the part list's summary table to its tab bar, at
# most.
PART_LIST_FOCUS_STEPS = 4
FILE_MENU = "menu:File"
# The File menu's Exit by its letter.
EXIT_LETTER = "x"
# The 3D plot page: its place in the page walk and the controls clicked
# there, by the names under which the program logs their places, in the
# order they are used.
PLOT3D_PAGE = 4
PLOT3D_RECALCULATE = "page:pb3dPlotRecalculate"
PLOT3D_VIEWS = (
    ("iso", "page:rb3dPlotViewIsometric"),
    ("end", "page:rb3dPlotViewEnd"),
    ("side", "page:rb3dPlotViewSide"),
    ("top", "page:rb3dPlotViewTop"),
    ("quad", "page:pb3dPlotDisplayQuad"),
    ("live", "page:pb3dPlotDisplayLive"),
)
# The map is refined pass by pass; it has settled when a picture stays the
# same this long, and is photographed as it is after the longer bound.
PLOT3D_STILL_SECONDS = 2
PLOT3D_MAP_SECONDS = 90

# What a run does: walks the pages and looks (WALK: the page walk, the
# toolbar and the View menu, the part list's tabs, the dock's selections and
# panels, the alignment, rigging plot and devices pages), goes on from the
# Sources page with its main array selected to the venue page and the
# dialogs (WALK_ON: a walk of its own, so that the parts run side by side),
# goes from the same state to the 3D plot (WALK_PLOT, the same) and to the
# venue database, the program's
# dialogs and the update check (WALK_DIALOGS, the same), walks the dock's selections and panels and the alignment,
# rigging plot and devices pages (WALK_SOURCES: the page walk's second half,
# a walk of its own for the same reason), edits the project (EDIT: File > New must ask whether to
# save the edits, and closing the new project asks nothing), or checks the
# pages at the small screen (SMALL), or reads back what every page, dialog
# and printout shows of a project whose every name and comment carries
# hidden characters, markup and a long word (MARKED).
WALK, WALK_ON, WALK_PLOT, WALK_SOURCES, WALK_DIALOGS, EDIT, SMALL, MARKED = (
    "walk", "walk-on", "walk-plot", "walk-sources", "walk-dialogs", "edit", "small", "marked")
RUNS = (
    # name, extra environment, whether the settings choose the day look,
    # keys pressed after the project is shown (Ctrl+B switches to the night
    # look), what the run does, its screen in logical pixels. Each run is a
    # CTest test of its own (tests/smoke/CMakeLists.txt), with its own X
    # server and home folder. The edited runs are asked about an
    # inclinometer while the project opens, before a key could switch the
    # look: the night one starts in the night look.
    ("day", {}, True, [], WALK, LARGE_SCREEN),
    ("day-on", {}, True, [], WALK_ON, LARGE_SCREEN),
    ("night", {}, True, ["ctrl+b"], WALK, LARGE_SCREEN),
    ("night-on", {}, True, ["ctrl+b"], WALK_ON, LARGE_SCREEN),
    ("scale2", {"QT_SCALE_FACTOR": "2"}, True, [], WALK, LARGE_SCREEN),
    ("scale2-on", {"QT_SCALE_FACTOR": "2"}, True, [], WALK_ON, LARGE_SCREEN),
    ("day-plot", {}, True, [], WALK_PLOT, LARGE_SCREEN),
    ("night-plot", {}, True, ["ctrl+b"], WALK_PLOT, LARGE_SCREEN),
    ("scale2-plot", {"QT_SCALE_FACTOR": "2"}, True, [], WALK_PLOT, LARGE_SCREEN),
    ("day-sources", {}, True, [], WALK_SOURCES, LARGE_SCREEN),
    ("night-sources", {}, True, ["ctrl+b"], WALK_SOURCES, LARGE_SCREEN),
    ("scale2-sources", {"QT_SCALE_FACTOR": "2"}, True, [], WALK_SOURCES, LARGE_SCREEN),
    ("day-dialogs", {}, True, [], WALK_DIALOGS, LARGE_SCREEN),
    ("night-dialogs", {}, True, ["ctrl+b"], WALK_DIALOGS, LARGE_SCREEN),
    ("scale2-dialogs", {"QT_SCALE_FACTOR": "2"}, True, [], WALK_DIALOGS, LARGE_SCREEN),
    ("edited", {}, True, ["ctrl+d"], EDIT, LARGE_SCREEN),
    ("edited-night", {}, False, ["ctrl+d"], EDIT, LARGE_SCREEN),
    ("small", {}, True, [], SMALL, SMALL_SCREEN),
    ("small-night", {}, False, [], SMALL, SMALL_SCREEN),
    ("marked", {}, True, [], MARKED, LARGE_SCREEN),
)


# The runs whose settings switch "Start new project with example data" off:
# the edited day run ends on an empty new project (visit_new_project).
RUNS_WITHOUT_EXAMPLE_DATA = ("edited",)


class SmokeFailure(Exception):
    pass


def run_tool(args, env, check=True):
    result = subprocess.run(args, env=env, capture_output=True, text=True)
    if check and result.returncode != 0:
        raise SmokeFailure("%s failed (%d): %s" % (" ".join(args), result.returncode, result.stderr.strip()))
    return result


# The displays the X server of a run is started on, and how many tries.
XSERVER_DISPLAYS = (150, 900)
XSERVER_ATTEMPTS = 20


class XServer:
    """An Xvfb of its own for one run."""

    def __init__(self, size, log_path):
        # A display number of its own, away from the low ones that other X
        # servers of a busy machine take (two servers started at once may
        # both settle on the lowest free one). Without -noreset the server
        # resets once the readiness probe disconnects, its last client, and
        # a program that connects during the reset finds no display.
        for _ in range(XSERVER_ATTEMPTS):
            number = random.randint(*XSERVER_DISPLAYS)
            if os.path.exists("/tmp/.X%d-lock" % number) or os.path.exists("/tmp/.X11-unix/X%d" % number):
                continue
            with open(log_path, "w", encoding="utf-8") as log:
                self.process = subprocess.Popen(
                    ["Xvfb", ":%d" % number, "-screen", "0", size, "-nolisten", "tcp", "-noreset"],
                    stdout=log, stderr=subprocess.STDOUT)
            self.display = ":%d" % number
            env = dict(os.environ, DISPLAY=self.display)
            try:
                wait_for(lambda: self.process.poll() is not None
                         or run_tool(["xdotool", "getdisplaygeometry"], env, check=False).returncode == 0,
                         START_SECONDS, "the X server")
            except SmokeFailure:
                self.stop()
                raise
            if self.process.poll() is None:
                return
        raise SmokeFailure("Xvfb did not start on any free display")

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def load_xlib():
    xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


def root_window(display):
    """The screen's root window, which xdotool's search by process counts
    among every program's windows."""
    xlib = load_xlib()
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise SmokeFailure("cannot open display %s" % display)
    try:
        return int(xlib.XDefaultRootWindow(connection))
    finally:
        xlib.XCloseDisplay(connection)


def choose_exit(env, program, window, root, stdout_path, scale):
    """Closes the window with the File menu's Exit, chosen by its letter."""
    centres = control_geometry(stdout_path, scale)
    if FILE_MENU not in centres:
        raise SmokeFailure("the program logged no place of %s" % FILE_MENU)
    choose_in_menu(env, program, window, root, centres[FILE_MENU], [EXIT_LETTER])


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


def other_windows(env, pid, main, root):
    """The program's visible windows besides the main window (a box)."""
    found = run_tool(["xdotool", "search", "--onlyvisible", "--pid", str(pid), ""], env, check=False)
    return [int(line) for line in found.stdout.split() if int(line) not in (main, root)]


def choose_in_menu(env, program, window, root, point, keys):
    """Clicks the menu at point open and, once its popup shows, chooses an
    entry with the keys; returns when the popup has gone. Keys pressed
    before the popup shows reach the window instead, and the menu then stays
    open where the walk looks for the window the entry opens. An entry is
    chosen by its letter (the mnemonics of every menu are unique), never by
    its place: a page shows, hides or disables entries of its own."""
    before = set(other_windows(env, program.pid, window, root))
    run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
    click(env, window, point)
    popups = wait_for(lambda: [found for found in other_windows(env, program.pid, window, root)
                               if found not in before], DIALOG_SECONDS, "the menu to open")
    run_tool(["xdotool", "key", "--clearmodifiers", "--delay", "50"] + keys, env)
    wait_for(lambda: program.poll() is not None
             or not set(popups) & set(other_windows(env, program.pid, window, root)),
             DIALOG_SECONDS, "the menu to close")


def wait_for_exit(env, program, window, root, out):
    """The program's exit code after Exit, and the picture of
    the question whether to save when one was asked (answered No: Tab from
    the default Yes, then Space), else None."""
    deadline = time.monotonic() + EXIT_SECONDS
    question = None
    while time.monotonic() < deadline:
        if program.poll() is not None:
            return program.returncode, question
        boxes = other_windows(env, program.pid, window, root)
        if boxes and not question:
            question = os.path.join(out, "save-question.png")
            capture(env, "root", question)
            run_tool(["xdotool", "windowfocus", "--sync", str(boxes[0])], env, check=False)
            run_tool(["xdotool", "key", "Tab", "space"], env)
        time.sleep(POLL_SECONDS)
    raise subprocess.TimeoutExpired(program.args, EXIT_SECONDS)


def prepare_home(folder, example, venue_server="", update_document="", day=True, example_data=True):
    """A fresh home with settings in which the licence agreement and the
    venue database's agreement are accepted, the update check never runs by
    itself and asks update_document when the user asks, the day look (or
    the night look) is chosen, new projects start with the example data
    unless example_data is false, and the venue server is venue_server, and
    a copy of the example project. The temporary folder (where a download
    goes) is the run's own."""
    config = os.path.join(folder, "config")
    settings = os.path.join(config, "Kelvon GmbH")
    os.makedirs(settings)
    with open(os.path.join(settings, "Trevalo V10.conf"), "w", encoding="utf-8") as stream:
        stream.write("[EULA]\nEulaAccepted=true\nVenueDatabaseEulaAccepted=true\n\n[WebUpdate]\nWebUpdateMode=0\n"
                     "WebSearchUrl=%s\n\n[UserSettings]\nDayMode=%s\n%s\n[VenueDatabase]\nServerUrl=%s\n"
                     % (update_document, "true" if day else "false",
                        "" if example_data else "ProjectHandling\\StartNewProjectWithExampleData=false\n",
                        venue_server))
    project = os.path.join(folder, "projects", os.path.basename(example))
    os.makedirs(os.path.dirname(project))
    shutil.copyfile(example, project)
    # The home page shows the file's time: one fixed time keeps it alike.
    os.utime(project, (PROJECT_FILE_TIME, PROJECT_FILE_TIME))
    runtime = os.path.join(folder, "runtime")
    os.makedirs(runtime, mode=0o700)
    temporary = os.path.join(folder, "tmp")
    os.makedirs(temporary, mode=0o700)
    env = dict(os.environ)
    env.update({"HOME": folder, "XDG_CONFIG_HOME": config, "XDG_DATA_HOME": os.path.join(folder, "data"),
                "XDG_CACHE_HOME": os.path.join(folder, "cache"), "XDG_RUNTIME_DIR": runtime,
                "LIBGL_ALWAYS_SOFTWARE": "1", "QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                "TZ": "UTC", "TMPDIR": temporary})
    env.pop("QT_SCALE_FACTOR", None)
    return env, project


def offer_beamcraft(project):
    """Makes Beamcraft available in the copy of the example project, as the
    project settings of a project that uses it say: the main array's panel
    then shows its Beamcraft section, the array's own switch stays off."""
    with sqlite3.connect(project) as connection:
        for name in ("BeamcraftAvailable", "BeamcraftVisible"):
            connection.execute("UPDATE ProjectSettings SET Value = 1 WHERE Name = ?", (name,))
    connection.close()
    os.utime(project, (PROJECT_FILE_TIME, PROJECT_FILE_TIME))


def switch_networking_on(project):
    """Switches audio networking and the spatial-audio option on in the copy
    of the example project, as a project that uses them says: the devices
    page then has its "Function groups" tab, and the dock's list of audio
    network devices swaps in the "Channels" tab."""
    with sqlite3.connect(project) as connection:
        for name in ("AudioNetworkingEnabled", "PanorionEnabled"):
            connection.execute("UPDATE ProjectSettings SET Value = 1 WHERE Name = ?", (name,))
    connection.close()
    os.utime(project, (PROJECT_FILE_TIME, PROJECT_FILE_TIME))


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


def shown_page(stdout_path):
    """The page the program last logged its controls for, with the count of
    such lines so far."""
    lines = [line for line in read_text(stdout_path).splitlines() if CONTROL_GEOMETRY in line]
    found = re.search(r" page=(\S+)", lines[-1]) if lines else None
    return (found.group(1) if found else "", len(lines))


def walk_pages(env, window, out, stdout_path, expected_pages):
    """Photographs the first page, then steps with Ctrl+Tab until the walk is
    back at the first page; returns the pictures in page order. Which page is
    shown comes from the program's geometry log: on a busy machine a page can
    still be filling in when two pictures of it agree, so pictures alone
    cannot tell a page from the same page settled later."""
    first, _ = wait_for(lambda: shown_page(stdout_path)[0] and shown_page(stdout_path), START_SECONDS,
                        "the program's first page in its geometry log")
    pictures = [os.path.join(out, "page-00.png")]
    settled_capture(env, window, pictures[0])
    current = first
    for step in range(1, MAXIMUM_PAGES + 1):
        run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+Tab"], env)
        previous = current
        current, _ = wait_for(lambda: shown_page(stdout_path)[0] != previous and shown_page(stdout_path),
                              PAGE_CHANGE_SECONDS, "the page after %s" % previous)
        picture = os.path.join(out, "page-%02d.png" % step)
        # A page that starts an OpenGL view for the first time keeps the
        # window busy for a moment: the old page stays on the screen until
        # then, and two equal pictures of it are no settled new page.
        wait_for_change(env, window, picture, pictures[-1])
        settled_capture(env, window, picture)
        if current == first:
            # The first page again, later: its settled picture stands for it.
            shutil.move(picture, pictures[0])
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


def visit_part_list_tabs(env, window, out, stdout_path):
    """From the first page one page back: the part list, each of its four
    tabs photographed and required to differ from the one before; the tab
    bar has the focus after the switch (else it is reached with Shift+Tab)
    and the tabs are reached with Right, as the geometry log names no tab. Back at the first tab, Ctrl+Tab returns to the first
    page, as the page the program names tells (its picture differs from the
    one before by the focus frame the keys moved). Returns the pictures."""
    def key(name):
        run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers", name], env)

    first_page = shown_page(stdout_path)[0]
    home = os.path.join(out, "partlist-home.png")
    settled_capture(env, window, home)
    key("ctrl+shift+Tab")
    summary = os.path.join(out, "partlist-summary.png")
    wait_for_change(env, window, summary, home)
    settled_capture(env, window, summary)
    pictures = [summary]
    for attempt in range(PART_LIST_FOCUS_STEPS):
        # The page switch puts the focus on the page's first control, its
        # tab bar: Right alone moves on; elsewhere Shift+Tab walks back to it.
        if attempt:
            key("shift+Tab")
        key("Right")
        picture = os.path.join(out, "partlist-tab-1.png")
        settled_capture(env, window, picture)
        if not same_below_toolbar(env, picture, summary):
            break
    else:
        raise SmokeFailure("Shift+Tab and Right on the part list never reached its tabs (%s)" % summary)
    pictures.append(picture)
    for tab in (2, 3):
        key("Right")
        picture = os.path.join(out, "partlist-tab-%d.png" % tab)
        wait_for_change(env, window, picture, pictures[-1])
        settled_capture(env, window, picture)
        if same_below_toolbar(env, picture, pictures[-1]):
            raise SmokeFailure("the part list's tab %d shows what the tab before it shows (%s)" % (tab, picture))
        pictures.append(picture)
    for picture in pictures:
        count = colours(env, picture)
        if count < MINIMUM_COLOURS:
            raise SmokeFailure("%s is as good as empty (%d colours)" % (picture, count))
    for _ in range(3):
        key("Left")
    logged = shown_page(stdout_path)[1]
    key("ctrl+Tab")
    back = os.path.join(out, "partlist-back.png")
    wait_for_change(env, window, back, pictures[-1])
    settled_capture(env, window, back)
    try:
        wait_for(lambda: shown_page(stdout_path)[1] > logged and shown_page(stdout_path)[0] == first_page,
                 PAGE_CHANGE_SECONDS, "the first page")
    except SmokeFailure:
        raise SmokeFailure("Ctrl+Tab from the part list did not return to the first page (%s)" % back)
    os.remove(back)
    os.remove(home)
    return pictures


def go_to_sources_page(env, window):
    """From the first page to the Sources page; returns the window's width
    and height."""
    for _ in range(SOURCES_PAGE_STEPS):
        run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+Tab"], env)
    geometry = run_tool(["xdotool", "getwindowgeometry", "--shell", str(window)], env).stdout
    return (int(re.search(r"WIDTH=(\d+)", geometry).group(1)), int(re.search(r"HEIGHT=(\d+)", geometry).group(1)))


def walk_sources(env, window, out):
    """From the first page: the Sources page with each source group of the
    dock selected in turn (Home, then Down in the dock's list); returns the
    pictures in that order."""
    width, height = go_to_sources_page(env, window)
    pictures = []
    for index, name in enumerate(SOURCE_GROUPS):
        # The panel of the new selection may take the keyboard; a click
        # below the rows gives it back to the list.
        run_tool(["xdotool", "mousemove", "--window", str(window), str(int(width * DOCK_LIST_POINT[0])),
                  str(int(height * DOCK_LIST_POINT[1])), "click", "1"], env)
        run_tool(["xdotool", "key", "--clearmodifiers", "Home" if index == 0 else "Down"], env)
        picture = os.path.join(out, "sources-%s.png" % name)
        photograph_selection(env, window, picture, pictures[-1] if pictures else None, name)
        pictures.append(picture)
    return pictures


def photograph_selection(env, window, picture, previous, name):
    """Photographs the window after a new selection of source groups, once
    it differs below the toolbar from the previous picture (if any); fails
    on an empty picture or one that stayed as the previous."""
    if previous:
        # The window takes a while to show the new selection; two equal
        # pictures of the old one do not mean it stays.
        try:
            wait_for(lambda: settled_capture(env, window, picture)
                     or not same_below_toolbar(env, picture, previous), SOURCE_SECONDS,
                     "the window to show %s" % name)
        except SmokeFailure:
            pass
    else:
        settled_capture(env, window, picture)
    count = colours(env, picture)
    if count < MINIMUM_COLOURS:
        raise SmokeFailure("%s is as good as empty (%d colours)" % (picture, count))
    if previous and same_below_toolbar(env, picture, previous):
        raise SmokeFailure("selecting %s left the window as it was (%s)" % (name, picture))


# The dock's settings panels of the example's groups, chosen by clicks on
# the rows of the dock's list (their centres in the window's pixels at scale
# factor 1; a second row is added with Ctrl held): the front fills show the
# point-source panel, the SUB array the SUB-array panel, and the main array
# with the SUB array the panel of a mixed selection. Keys do not serve here:
# once the SUB array is selected, a click below the rows no longer gives
# the list the keyboard. A row is clicked on its type icon: a click on the
# name of a row already selected opens the name for editing once the
# double-click time is over, at a moment the walk cannot see, and the
# editor then holds the keyboard and the name; the icon opens no editor.
DOCK_ROW_X = 20
DOCK_ROW_Y = {"main": 129, "front-fills": 160, "sub": 191}
SOURCE_PANELS = (
    ("point-sources", ["front-fills"]),
    ("sub-array", ["sub"]),
    ("mixed", ["main", "sub"]),
)


def visit_source_panels(env, window, out, scale):
    """From the Sources page: the dock's settings panel of each selection
    of SOURCE_PANELS, photographed; returns the pictures in that order."""
    pictures = []
    for name, rows in SOURCE_PANELS:
        for index, row in enumerate(rows):
            command = ["xdotool", "mousemove", "--window", str(window), str(DOCK_ROW_X * scale),
                       str(DOCK_ROW_Y[row] * scale)]
            command += ["click", "1"] if index == 0 else ["keydown", "ctrl", "click", "1", "keyup", "ctrl"]
            run_tool(command, env)
        picture = os.path.join(out, "panel-%s.png" % name)
        photograph_selection(env, window, picture, pictures[-1] if pictures else None, name)
        pictures.append(picture)
    return pictures


def visit_main_array_many(env, window, out):
    """After the edit of the run (Ctrl+D duplicates the example's main array;
    the copy follows it in the dock and is selected): the Sources page with
    the copy and then also the main array selected (Shift+Up in the dock's
    list), which shows the panel for several main arrays; returns the
    pictures of both."""
    go_to_sources_page(env, window)
    # With the copy the list has no empty row left: a click on the copy's
    # row (the second) gives the list the keyboard and keeps the selection.
    point = [str(DOCK_ROW_X), str(DOCK_ROW_Y["front-fills"])]
    run_tool(["xdotool", "mousemove", "--window", str(window)] + point + ["click", "1"], env)
    single = os.path.join(out, "sources-main-array.png")
    settled_capture(env, window, single)
    run_tool(["xdotool", "key", "shift+Up"], env)
    picture = os.path.join(out, "sources-main-arrays.png")
    try:
        wait_for(lambda: settled_capture(env, window, picture) or not same_below_toolbar(env, picture, single),
                 SOURCE_SECONDS, "the panel for several main arrays")
    except SmokeFailure:
        pass
    count = colours(env, picture)
    if count < MINIMUM_COLOURS:
        raise SmokeFailure("%s is as good as empty (%d colours)" % (picture, count))
    if same_below_toolbar(env, picture, single):
        raise SmokeFailure("selecting the main array and its copy left the Sources page as it was (%s)" % picture)
    return [single, picture]


def visit_main_array_panel(env, window, out, previous, scale):
    """On the Sources page: selects the example's paired main array by a
    click on its row of the dock after the picture previous, and
    photographs the window and, cut out of it, the dock with the main
    array's settings panel; returns the window's picture."""
    geometry = run_tool(["xdotool", "getwindowgeometry", "--shell", str(window)], env).stdout
    width = int(re.search(r"WIDTH=(\d+)", geometry).group(1))
    height = int(re.search(r"HEIGHT=(\d+)", geometry).group(1))
    run_tool(["xdotool", "mousemove", "--window", str(window), str(DOCK_ROW_X * scale),
              str(DOCK_ROW_Y["main"] * scale), "click", "1"], env)
    picture = os.path.join(out, "main-array-panel.png")
    wait_for(lambda: settled_capture(env, window, picture) or not same_below_toolbar(env, picture, previous),
             SOURCE_SECONDS, "the main array's settings panel")
    count = colours(env, picture)
    if count < MINIMUM_COLOURS:
        raise SmokeFailure("%s is as good as empty (%d colours)" % (picture, count))
    dock = os.path.join(out, "main-array-panel-dock.png")
    run_tool(["convert", picture, "-crop", "%dx%d+0+0" % (int(width * DOCK_SHARE), height), "+repage", dock], env)
    return picture


# The rigging plot page (reached through its toolbar button) with the
# example's paired main array (its array view, chosen by its button: the
# page stays on the collision view a point-source group chose before) and
# the front fills (the collision view). The dock's list offers no click
# that leaves nothing selected (Ctrl on a selected row keeps it): the page
# without a selection is the one of a new project without the example data,
# visited at the end of the edited day run (visit_new_project). The visit goes
# back to the Sources page through its button.
RIGGING_SELECTIONS = (("main", "main", "page:pbDisplayArrayView"), ("front-fills", "front-fills", None))


def visit_rigging_page(env, window, out, stdout_path, scale, previous):
    """From the Sources page after the picture previous: the rigging plot
    page photographed for each of RIGGING_SELECTIONS, each required to
    differ from the one before; returns the pictures."""
    centres = control_geometry(stdout_path, scale)
    click(env, window, centres["actionRiggingPlotView"])
    buttons = [button for _, _, button in RIGGING_SELECTIONS if button]
    centres = wait_for(lambda: all(button in control_geometry(stdout_path, scale) for button in buttons)
                       and control_geometry(stdout_path, scale),
                       SOURCE_SECONDS, "the place of the rigging plot page's buttons")
    pictures = []
    last = previous
    for name, row, button in RIGGING_SELECTIONS:
        run_tool(["xdotool", "mousemove", "--window", str(window), str(DOCK_ROW_X * scale),
                  str(DOCK_ROW_Y[row] * scale), "click", "1"], env)
        if button:
            click(env, window, centres[button])
        picture = os.path.join(out, "rigging-%s.png" % name)
        photograph_selection(env, window, picture, last, "the rigging plot of %s" % name)
        pictures.append(picture)
        last = picture
    click(env, window, centres["actionSourcesView"])
    return pictures


def visit_new_project(env, program, window, root, out, stdout_path, scale, example_data):
    """Last in an edited run: File > New (Ctrl+N), its question whether to
    save the edited example answered No, the project settings it opens with
    closed with Escape, then the rigging plot page through its toolbar
    button, photographed. Without the example data the new project is
    empty and the page shows nothing selected (while a project has a
    source group one is selected: the dock's list keeps its selection);
    with it the new project holds the shipped default project's example,
    whose main array is selected. Returns the picture."""
    previous = os.path.join(out, "before-new-project.png")
    settled_capture(env, window, previous)
    run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
    run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+n"], env)
    # Each window by its title: reading the default project shows a
    # progress window of its own (titled with the program's name) on the
    # way, and one that cannot be read is told in a box titled "Error"
    # before the project settings open.
    def titled(title):
        shown = other_windows(env, program.pid, window, root)
        if titled_windows(env, shown, "Error"):
            capture(env, "root", os.path.join(out, "new-project-error.png"))
            raise SmokeFailure("File > New told an error (see new-project-error.png)")
        return titled_windows(env, shown, title)

    for what, title, keys in (("the question whether to save the example", "Untitled", ["Tab", "space"]),
                              ("the project settings of the new project", "Project settings", ["Escape"])):
        dialogs = wait_for(lambda: titled(title), DIALOG_SECONDS, what)
        run_tool(["xdotool", "windowfocus", "--sync", str(dialogs[0])], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers"] + keys, env)
        wait_for(lambda: dialogs[0] not in other_windows(env, program.pid, window, root), DIALOG_SECONDS,
                 what + " to close")
    click(env, window, control_geometry(stdout_path, scale)["actionRiggingPlotView"])
    name = "rigging-new-project-example" if example_data else "rigging-nothing-selected"
    picture = os.path.join(out, name + ".png")
    photograph_selection(env, window, picture, previous,
                         "the rigging plot of the new project" if example_data
                         else "the rigging plot without a selection")
    os.remove(previous)
    return picture


ALIGNMENT_VIEWS = (("top", "page:pbTestPointTopView"), ("profile", "page:pbTestPointProfileView"))


def visit_alignment_page(env, window, out, stdout_path, scale):
    """From the Sources page one page on: the Alignment page with its plan
    view from the top and in profile, each photographed and required to
    differ; the top view is chosen again and the walk goes back to the
    Sources page. Returns the pictures."""
    previous = os.path.join(out, "alignment-before.png")
    settled_capture(env, window, previous)
    run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
    run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+Tab"], env)
    page = os.path.join(out, "alignment-page.png")
    wait_for_change(env, window, page, previous)
    settled_capture(env, window, page)
    if same_below_toolbar(env, page, previous):
        raise SmokeFailure("Ctrl+Tab from the Sources page left it as it was (%s)" % page)
    centres = wait_for(lambda: all(control in control_geometry(stdout_path, scale)
                                   for _, control in ALIGNMENT_VIEWS) and control_geometry(stdout_path, scale),
                       SOURCE_SECONDS, "the place of the Alignment page's view buttons")
    pictures = []
    last = page
    for name, control in reversed(ALIGNMENT_VIEWS):
        click(env, window, centres[control])
        picture = os.path.join(out, "alignment-%s.png" % name)
        wait_for_change(env, window, picture, last)
        settled_capture(env, window, picture)
        count = colours(env, picture)
        if count < MINIMUM_COLOURS:
            raise SmokeFailure("%s is as good as empty (%d colours)" % (picture, count))
        if same_below_toolbar(env, picture, last):
            raise SmokeFailure("the %s view left the Alignment page as it was (%s)" % (name, picture))
        pictures.append(picture)
        last = picture
    os.remove(page)
    run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
    run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+shift+Tab"], env)
    wait_for_change(env, window, previous + ".back.png", last)
    if os.path.exists(previous + ".back.png"):
        os.remove(previous + ".back.png")
    os.remove(previous)
    return pictures


VENUE_ZOOM_CLICKS = 6


def visit_venue_page(env, window, out, stdout_path, scale):
    """From the Sources page one page back: the Venue page, then with the
    example's floor selected by a click into the top view (its handles
    drawn), then zoomed in by the page's zoom button; each photographed and
    required to differ from the one before. A selection and a zoom change
    nothing of the project (the exit would ask to save). The walk goes
    back to the Sources page. Returns the pictures."""
    previous = os.path.join(out, "venue-before.png")
    settled_capture(env, window, previous)
    run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
    run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+shift+Tab"], env)
    page = os.path.join(out, "venue-page.png")
    wait_for_change(env, window, page, previous)
    settled_capture(env, window, page)
    if same_below_toolbar(env, page, previous):
        raise SmokeFailure("Ctrl+Shift+Tab from the Sources page left it as it was (%s)" % page)
    controls = ("page:pbVenuTabDisplayEdit", "page:btnZoomIn")
    centres = wait_for(lambda: all(control in control_geometry(stdout_path, scale) for control in controls)
                       and control_geometry(stdout_path, scale), SOURCE_SECONDS, "the place of the Venue page's views")
    edit = centres["page:pbVenuTabDisplayEdit"]
    zoom = centres["page:btnZoomIn"]
    geometry = run_tool(["xdotool", "getwindowgeometry", "--shell", str(window)], env).stdout
    height = int(re.search(r"HEIGHT=(\d+)", geometry).group(1))
    # The top view spans from the Edit button's row to the tool column and
    # takes two thirds of the height below; Arena's floor lies a little
    # left of its middle.
    floor = (int(edit[0] + 0.4 * (zoom[0] - edit[0])), int(edit[1] + (height - edit[1]) / 3))
    pictures = []
    last = page
    for name, action in (("venue-selected", lambda: click(env, window, floor)),
                         ("venue-zoomed", lambda: [click(env, window, zoom) for _ in range(VENUE_ZOOM_CLICKS)])):
        action()
        picture = os.path.join(out, "%s.png" % name)
        wait_for_change(env, window, picture, last)
        settled_capture(env, window, picture)
        count = colours(env, picture)
        if count < MINIMUM_COLOURS:
            raise SmokeFailure("%s is as good as empty (%d colours)" % (picture, count))
        if same_below_toolbar(env, picture, last):
            raise SmokeFailure("%s left the Venue page as it was (%s)" % (name, picture))
        pictures.append(picture)
        last = picture
    pictures += visit_venue_measurement_tabs(env, window, out, stdout_path, scale, last)
    last = pictures[-1]
    run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
    run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+Tab"], env)
    wait_for_change(env, window, previous + ".back.png", last)
    if os.path.exists(previous + ".back.png"):
        os.remove(previous + ".back.png")
    os.remove(previous)
    return [page] + pictures


# The venue page's editor tabs as the control log names them.
VENUE_EDITOR_TABS = ("tab:Selected_elements", "tab:Measurements_-_Plane", "tab:Measurements_-_Arena")


def visit_venue_measurement_tabs(env, window, out, stdout_path, scale, last):
    """On the Venue page (its element table and tool panel shown), the
    tabs "Measurements - Plane" and "Measurements - Arena" of the editor
    panel, each photographed and required to change the page, then the
    first tab again. Opening a tab changes nothing of the project.
    Returns the pictures of the two tabs."""
    tabs = VENUE_EDITOR_TABS
    centres = wait_for(lambda: all(tab in control_geometry(stdout_path, scale) for tab in tabs)
                       and control_geometry(stdout_path, scale), SOURCE_SECONDS, "the Venue page's editor tabs")
    pictures = []
    for index, name in ((1, "venue-plane-measurement"), (2, "venue-arena-measurement")):
        click(env, window, centres[tabs[index]])
        picture = os.path.join(out, "%s.png" % name)
        wait_for_change(env, window, picture, last)
        settled_capture(env, window, picture)
        if same_below_toolbar(env, picture, last):
            raise SmokeFailure("the tab %s left the Venue page as it was (%s)" % (name, picture))
        pictures.append(picture)
        last = picture
    click(env, window, centres[tabs[0]])
    return pictures


def photograph_venue_change(env, window, out, name, last, others=()):
    """The Venue page photographed as name once it differs from the picture
    last; the picture must not be empty, nor show the page as last or any
    of the others does. Returns the picture."""
    picture = os.path.join(out, "%s.png" % name)
    wait_for_change(env, window, picture, last)
    settled_capture(env, window, picture)
    if colours(env, picture) < MINIMUM_COLOURS:
        raise SmokeFailure("%s is as good as empty" % picture)
    for other in (last,) + tuple(others):
        if same_below_toolbar(env, picture, other):
            raise SmokeFailure("%s shows the Venue page as %s does" % (picture, other))
    return picture


def visit_venue_settings(env, window, out, stdout_path, scale, check_layout):
    """From the Sources page one page back to the Venue page, where the
    floor is still selected: the tab "Selected elements" shows the
    quadrangular page. Then two planes selected in the element table (a
    click on the first row, Shift+Down) show the relative panel, and "Relative"
    switched off shows the quadrangular page with the different-values
    marks; each photographed and required to differ from the one before.
    Selecting changes nothing of the project (the exit would ask to save).
    check_layout() runs where the program has logged the page with the
    quadrangular page and with the relative panel. The walk goes back to
    the Sources page. Returns the pictures."""
    previous = os.path.join(out, "venue-settings-before.png")
    settled_capture(env, window, previous)

    def to_venue_page(wanted):
        run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+shift+Tab"], env)
        return wait_for(lambda: all(control in control_geometry(stdout_path, scale) for control in wanted)
                        and control_geometry(stdout_path, scale), SOURCE_SECONDS,
                        "the place of %s on the Venue page" % ", ".join(wanted))

    def shot(name, last):
        return photograph_venue_change(env, window, out, name, last)

    centres = to_venue_page(("row:tvVenueElements", "control:edtTrapezoidalPlaneName", "control:edtP0X"))
    check_layout()
    absolute = shot("venue-settings", previous)
    # The element table's first row, by its name column.
    click(env, window, centres["row:tvVenueElements"])
    run_tool(["xdotool", "key", "--clearmodifiers", "Home"], env)
    run_tool(["xdotool", "key", "--clearmodifiers", "shift+Down"], env)
    relative = shot("venue-settings-relative", absolute)
    # A page change logs the controls anew, the "Relative" switch among them.
    run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
    run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+Tab"], env)
    wait_for_change(env, window, previous + ".away.png", relative)
    centres = to_venue_page(("page:pbRelativeEditing",))
    check_layout()
    click(env, window, centres["page:pbRelativeEditing"])
    marked = shot("venue-settings-marked", relative)
    run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
    run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+Tab"], env)
    wait_for_change(env, window, previous + ".back.png", marked)
    for leftover in (previous, previous + ".away.png", previous + ".back.png"):
        if os.path.exists(leftover):
            os.remove(leftover)
    return [absolute, relative, marked]


def visit_venue_tool_panel_edit(env, window, out, stdout_path, scale):
    """In an edited run, to the Venue page by its toolbar button: adds a
    quadrangular plane with the tool panel's button, then undoes it with
    the panel's Undo button, photographing the page after each; the added
    plane is an edit of its own. Returns the pictures."""
    toolbar = wait_for(lambda: VENUE_PAGE_BUTTON in control_geometry(stdout_path, scale)
                       and control_geometry(stdout_path, scale), SOURCE_SECONDS, "the Venue button")
    click(env, window, toolbar[VENUE_PAGE_BUTTON])
    controls = ("page:btnAddTrapezoidalPlane", "page:btnUndo")
    centres = wait_for(lambda: all(control in control_geometry(stdout_path, scale) for control in controls)
                       and control_geometry(stdout_path, scale), SOURCE_SECONDS, "the Venue page's tool panel")
    page = os.path.join(out, "venue-tools-page.png")
    settled_capture(env, window, page)
    pictures = [page]
    last = page
    for name, control in (("venue-plane-added", "page:btnAddTrapezoidalPlane"), ("venue-plane-undone", "page:btnUndo")):
        click(env, window, centres[control])
        picture = os.path.join(out, "%s.png" % name)
        wait_for_change(env, window, picture, last)
        settled_capture(env, window, picture)
        if same_below_toolbar(env, picture, last):
            raise SmokeFailure("%s left the Venue page as it was (%s)" % (name, picture))
        pictures.append(picture)
        last = picture
    return pictures


# The tool panel's buttons for the kinds of element the example lacks, each
# with the picture of its page in the tab "Selected elements".
VENUE_ADDED_KINDS = (("venue-settings-arc", "page:btnAddCircularPlane"),
                     ("venue-settings-superelliptic", "page:btnAddEllipsoidalPlane"),
                     ("venue-settings-triangular", "page:btnAddTriangularPlane"),
                     ("venue-settings-cuboid", "page:btnAddCuboid"))


def visit_venue_added_kinds(env, window, out, stdout_path, scale):
    """In an edited run, on the Venue page after its tool panel's visit:
    adds an arc-segment plane, a superelliptic plane, a triangular plane
    and a cuboid with the tool panel's buttons. The element table selects
    each new element, and the tab "Selected elements" shows its page. Then
    the cuboid and the triangular plane above it (Shift+Up in the table)
    show the relative panel, and "Relative" switched off the mixed page.
    Each picture must not be empty and must differ from all the others.
    Returns the pictures."""
    wanted = tuple(control for _, control in VENUE_ADDED_KINDS) + (VENUE_EDITOR_TABS[0],)
    centres = wait_for(lambda: all(control in control_geometry(stdout_path, scale) for control in wanted)
                       and control_geometry(stdout_path, scale), SOURCE_SECONDS, "the Venue page's add buttons")
    before = os.path.join(out, "venue-kinds-before.png")
    click(env, window, centres[VENUE_EDITOR_TABS[0]])
    settled_capture(env, window, before)
    pictures = []

    def shot(name, last):
        pictures.append(photograph_venue_change(env, window, out, name, last, pictures))
        return pictures[-1]

    last = before
    for name, control in VENUE_ADDED_KINDS:
        click(env, window, centres[control])
        last = shot(name, last)
    # The new row's name editor lets the keys go once it is closed.
    run_tool(["xdotool", "key", "--clearmodifiers", "Escape"], env)
    run_tool(["xdotool", "key", "--clearmodifiers", "shift+Up"], env)
    last = shot("venue-settings-mixed-relative", last)
    # A page change logs the controls anew, the "Relative" switch among them.
    away = os.path.join(out, "venue-kinds-away.png")
    run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
    run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+Tab"], env)
    wait_for_change(env, window, away, last)
    run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+shift+Tab"], env)
    centres = wait_for(lambda: "page:pbRelativeEditing" in control_geometry(stdout_path, scale)
                       and control_geometry(stdout_path, scale), SOURCE_SECONDS, "the Venue page's Relative switch")
    click(env, window, centres["page:pbRelativeEditing"])
    shot("venue-settings-mixed", last)
    for leftover in (before, away):
        if os.path.exists(leftover):
            os.remove(leftover)
    return pictures


def visit_snapshot_store(env, window, out, stdout_path, scale):
    """In an edited run, to the Snapshots page by its toolbar button: adds a
    snapshot with the page's button (the pending "My snapshot") and stores
    it, photographing the page before and after each; storing is an edit
    of its own. Returns the pictures."""
    toolbar = wait_for(lambda: "actionSnapshotsView" in control_geometry(stdout_path, scale)
                       and control_geometry(stdout_path, scale), SOURCE_SECONDS, "the Snapshots button")
    click(env, window, toolbar["actionSnapshotsView"])
    controls = ("page:pbSnapshotView_Add", "page:pbSnapshotView_Store")
    centres = wait_for(lambda: all(control in control_geometry(stdout_path, scale) for control in controls)
                       and control_geometry(stdout_path, scale), SOURCE_SECONDS, "the Snapshots page's buttons")
    page = os.path.join(out, "snapshots-page.png")
    settled_capture(env, window, page)
    return [page] + click_in_turn(env, window, out, centres, page, "the Snapshots page",
                                  (("snapshots-pending", "page:pbSnapshotView_Add"),
                                   ("snapshots-stored", "page:pbSnapshotView_Store")))


def click_in_turn(env, window, out, centres, last, where, steps):
    """Clicks the controls of the steps (name, control) one after the other
    and photographs the window after each; each picture must differ from
    the one before (last to begin with). Returns the pictures."""
    pictures = []
    for name, control in steps:
        click(env, window, centres[control])
        picture = os.path.join(out, "%s.png" % name)
        wait_for_change(env, window, picture, last)
        settled_capture(env, window, picture)
        if same_below_toolbar(env, picture, last):
            raise SmokeFailure("%s left %s as it was (%s)" % (name, where, picture))
        pictures.append(picture)
        last = picture
    return pictures
def visit_devices_page(env, window, out, scale):
    """From the Sources page to the devices page with the Sources page's
    one group, then with the main array and the SUB array selected (clicks
    on their rows of the dock's list, the second with Ctrl held, as the
    source panels are chosen): the patch tables of the groups and the
    remote-control panel are photographed and must differ from the page
    with one group; the walk goes back to the Sources page with the main
    array selected alone. Returns the pictures."""

    def walk(keys):
        for _ in range(DEVICES_PAGE_STEPS):
            run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
            run_tool(["xdotool", "key", "--clearmodifiers", keys], env)

    def click_row(row, with_ctrl):
        command = ["xdotool", "mousemove", "--window", str(window), str(DOCK_ROW_X * scale),
                   str(DOCK_ROW_Y[row] * scale)]
        command += ["keydown", "ctrl", "click", "1", "keyup", "ctrl"] if with_ctrl else ["click", "1"]
        run_tool(command, env)

    previous = os.path.join(out, "devices-before.png")
    settled_capture(env, window, previous)
    walk("ctrl+Tab")
    single = os.path.join(out, "devices-one-group.png")
    wait_for_change(env, window, single, previous)
    settled_capture(env, window, single)
    click_row("main", False)
    click_row("sub", True)
    picture = os.path.join(out, "devices-main-and-sub.png")
    wait_for_change(env, window, picture, single)
    settled_capture(env, window, picture)
    count = colours(env, picture)
    if count < MINIMUM_COLOURS:
        raise SmokeFailure("%s is as good as empty (%d colours)" % (picture, count))
    if same_below_toolbar(env, picture, single):
        raise SmokeFailure("selecting the main and the SUB array left the devices page as it was (%s)" % picture)
    # The main array alone again, as the Sources page had it, and back.
    click_row("main", False)
    walk("ctrl+shift+Tab")
    wait_for_change(env, window, previous + ".back.png", picture)
    if os.path.exists(previous + ".back.png"):
        os.remove(previous + ".back.png")
    os.remove(previous)
    return [single, picture]


def visit_devices_tabs(env, window, out, stdout_path, scale):
    """In an edited run (networking and the spatial-audio option on), to the
    devices page by its toolbar button, then to its "Function groups" tab
    and back, and to the "Channels" tab by the dock's tab of audio network
    devices and back: each picture must differ from the one before. Returns
    the pictures."""
    toolbar = wait_for(lambda: DEVICES_PAGE_BUTTON in control_geometry(stdout_path, scale)
                       and control_geometry(stdout_path, scale), SOURCE_SECONDS, "the devices page's button")
    click(env, window, toolbar[DEVICES_PAGE_BUTTON])
    controls = (FUNCTION_GROUPS_TAB, CABINETS_TAB, DOCK_DEVICES_TAB, DOCK_SOURCES_TAB)
    centres = wait_for(lambda: all(control in control_geometry(stdout_path, scale) for control in controls)
                       and control_geometry(stdout_path, scale), SOURCE_SECONDS, "the devices page's tabs")
    page = os.path.join(out, "devices-cabinets.png")
    settled_capture(env, window, page)
    return [page] + click_in_turn(env, window, out, centres, page, "the devices page",
                                  (("devices-function-groups", FUNCTION_GROUPS_TAB),
                                   ("devices-cabinets-again", CABINETS_TAB), ("devices-channels", DOCK_DEVICES_TAB),
                                   ("devices-sources-again", DOCK_SOURCES_TAB)))


def scroll_panel_to(env, window, out, stdout_path, scale, control):
    """On the Sources page, with a main array's settings panel in the dock:
    scrolls the panel until the control shows; returns its centre in the
    window's pixels."""
    geometry = run_tool(["xdotool", "getwindowgeometry", "--shell", str(window)], env).stdout
    width = int(re.search(r"WIDTH=(\d+)", geometry).group(1))
    height = int(re.search(r"HEIGHT=(\d+)", geometry).group(1))
    # The program logs where its controls lie, as far as they show, after a
    # resize: a pixel less and back again, each waited for by its own new
    # log line, so that the places read are those after every click sent
    # before (an older line names where the control was before the last
    # wheel step, and a click there misses it). The panel is scrolled with
    # the wheel over its scroll bars (where it changes no value) until the
    # control shows: to the right end, then down step by step.
    def places():
        for size in (height - 1, height):
            logged = control_geometry_lines(stdout_path)
            run_tool(["xdotool", "windowsize", str(window), str(width), str(size)], env)
            wait_for(lambda: control_geometry_lines(stdout_path) > logged, SOURCE_SECONDS,
                     "the control geometry after a resize")
        return control_geometry(stdout_path, scale)

    def wheel(point, steps):
        run_tool(["xdotool", "mousemove", "--window", str(window), str(point[0]), str(point[1]), "click",
                  "--repeat", str(steps), "5"], env)

    def panel_places():
        found = places()
        return found if control in found or PANEL_SCROLL_BAR in found else None

    centres = wait_for(panel_places, SOURCE_SECONDS, "the main array's panel")
    # The wide scroll bar may show only once the panel has its size.
    scrolled_right = False
    for _ in range(PANEL_SCROLL_STEPS):
        if control in centres:
            break
        if PANEL_WIDE_SCROLL_BAR in centres and not scrolled_right:
            wheel(centres[PANEL_WIDE_SCROLL_BAR], PANEL_SCROLL_STEPS)
            scrolled_right = True
        elif PANEL_SCROLL_BAR in centres:
            wheel(centres[PANEL_SCROLL_BAR], 1)
        centres = places()
    if control not in centres:
        picture = os.path.join(out, "panel-without-%s.png" % control.split(":")[-1])
        capture(env, window, picture)
        raise SmokeFailure("the main array's panel never showed %s (%s)" % (control, picture))
    # A panel shown anew lays itself out over a few turns: the control's
    # place counts once two logs in a row name it.
    last = [centres[control]]

    def settled_place():
        now = places().get(control)
        if now and now == last[0]:
            return now
        last[0] = now
        return None

    return wait_for(settled_place, SOURCE_SECONDS, "the place of %s to settle" % control)


def titled_windows(env, windows, title):
    """Those of the windows whose title begins with title (all when title is
    None; the system may append the program's name)."""
    if title is None:
        return windows
    return [found for found in windows
            if run_tool(["xdotool", "getwindowname", str(found)], env, check=False).stdout.startswith(title)]


def photograph_dialog(env, program, window, root, out, name, what, title=None):
    """Photographs the program's dialog that opens next (the one titled
    title, when given) as name.png and closes it with Escape; returns the
    picture. A window that closes while it is photographed (a progress
    window before the dialog) is passed over for the next one."""
    picture = os.path.join(out, name + ".png")
    for attempt in range(DIALOG_ATTEMPTS):
        dialogs = wait_for(lambda: titled_windows(env, other_windows(env, program.pid, window, root), title),
                           DIALOG_SECONDS, what)
        try:
            settled_capture(env, dialogs[0], picture)
            break
        except SmokeFailure:
            if attempt + 1 == DIALOG_ATTEMPTS or dialogs[0] in other_windows(env, program.pid, window, root):
                raise
    count = colours(env, picture)
    if count < MINIMUM_COLOURS:
        raise SmokeFailure("%s is as good as empty (%d colours)" % (picture, count))
    run_tool(["xdotool", "windowfocus", "--sync", str(dialogs[0])], env, check=False)
    run_tool(["xdotool", "key", "--clearmodifiers", "Escape"], env)
    wait_for(lambda: not other_windows(env, program.pid, window, root), DIALOG_SECONDS,
             what + " to close on Escape")
    return picture


def visit_coupling_dialog(env, program, window, root, out, stdout_path, scale):
    """On the Sources page, with the example's main array selected in the
    dock: opens its coupling dialog with the panel's button, photographs the
    dialog and closes it with Escape; returns the picture."""
    click(env, window, scroll_panel_to(env, window, out, stdout_path, scale, COUPLING_BUTTON))
    return photograph_dialog(env, program, window, root, out, "coupling-dialog", "the coupling dialog")


def visit_beamcraft_dialog(env, program, window, root, out, stdout_path, scale):
    """After visit_main_array_many: selects the example's main array alone,
    switches Beamcraft on in its panel (an edit: Arena has it off), opens
    the Beamcraft dialog with the panel's button, photographs it and closes
    it with Escape; returns the picture."""
    run_tool(["xdotool", "mousemove", "--window", str(window), str(DOCK_ROW_X * scale),
              str(DOCK_ROW_Y["main"] * scale), "click", "1"], env)
    click(env, window, scroll_panel_to(env, window, out, stdout_path, scale, BEAMCRAFT_SWITCH))
    # Switching on shows its progress in a window of its own until the
    # array's Beamcraft data are set up, and the dialog's button (disabled
    # while Beamcraft is off) takes clicks once they are: the program logs
    # it without "disabled:" from then on.
    def set_up():
        centre = scroll_panel_to(env, window, out, stdout_path, scale, BEAMCRAFT_BUTTON)
        return DISABLED + BEAMCRAFT_BUTTON not in control_geometry(stdout_path, scale) and centre

    click(env, window, wait_for(set_up, DIALOG_SECONDS, "Beamcraft to be set up (its dialog's button enabled)"))
    return photograph_dialog(env, program, window, root, out, "beamcraft-dialog", "the Beamcraft dialog",
                             "Beamcraft")


# The standard dialogs opened with the window's keys, each photographed and
# closed with Escape: File > Open's file dialog and, on the Sources page,
# the print dialog. In the night look a dialog is mostly dark, by day
# mostly light (the mean of its grey levels, 0 black to 1 white): a Qt
# dialog left with the light palette under the night sheet's light text
# is not.
STANDARD_DIALOGS = (("file-dialog", "ctrl+o"), ("print-dialog", "ctrl+p"))
NIGHT_MEAN_AT_MOST = 0.45
DAY_MEAN_AT_LEAST = 0.55


def mean_grey(env, path):
    return float(run_tool(["convert", path, "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"], env).stdout)


def check_dialog_look(env, picture, what, night):
    """Fails when the dialog's picture is as good as empty or has not the
    look of the run (the night look when night)."""
    count = colours(env, picture)
    if count < MINIMUM_COLOURS:
        raise SmokeFailure("%s is as good as empty (%d colours)" % (picture, count))
    mean = mean_grey(env, picture)
    if night and mean > NIGHT_MEAN_AT_MOST:
        raise SmokeFailure("%s is light in the night look (mean grey %.2f; %s)" % (what, mean, picture))
    if not night and mean < DAY_MEAN_AT_LEAST:
        raise SmokeFailure("%s is dark in the day look (mean grey %.2f; %s)" % (what, mean, picture))


def visit_standard_dialogs(env, program, window, root, out, night):
    """On the Sources page with one main array selected: opens each of
    STANDARD_DIALOGS, photographs it, checks that it has the look of the
    run (the night look when night) and closes it; returns the pictures."""
    pictures = []
    for name, key in STANDARD_DIALOGS:
        run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers", key], env)
        dialogs = wait_for(lambda: other_windows(env, program.pid, window, root), DIALOG_SECONDS,
                           "the %s after %s" % (name, key))
        picture = os.path.join(out, "%s.png" % name)
        settled_capture(env, dialogs[0], picture)
        check_dialog_look(env, picture, "the " + name, night)
        run_tool(["xdotool", "windowfocus", "--sync", str(dialogs[0])], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers", "Escape"], env)
        wait_for(lambda: not other_windows(env, program.pid, window, root), DIALOG_SECONDS,
                 "the %s to close on Escape" % name)
        pictures.append(picture)
    return pictures



VENUE_PAGE_BUTTON = "actionVenueView"
SOURCES_PAGE_BUTTON = "actionSourcesView"
VENUE_DATABASE_ENTRY = "page:pbVenueMenu"
VENUE_DATABASE_LETTER = "v"
VENUE_DOCUMENTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "venuevault", "data")


class VenueServer:
    """A venue server on 127.0.0.1 that answers every venue search with the
    search document of the venue database's tests."""

    def __init__(self):
        with open(os.path.join(VENUE_DOCUMENTS, "search.json"), "rb") as stream:
            document = stream.read()

        class Handler(BaseHTTPRequestHandler):
            def do_GET(self):
                found = self.path.startswith("/api/venue")
                body = document if found else b"<html>Not found</html>"
                self.send_response(200 if found else 404)
                self.send_header("Content-Type", "application/vnd.api+json" if found else "text/html")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def visit_venue_database(env, program, window, root, out, stdout_path, scale):
    """From the Sources page: the venue page, its venue database entry, the
    window with the venues the loopback server found, photographed and
    closed with Escape; then back to the Sources page. Returns the picture."""
    centres = control_geometry(stdout_path, scale)
    click(env, window, centres[VENUE_PAGE_BUTTON])
    centres = wait_for(lambda: VENUE_DATABASE_ENTRY in control_geometry(stdout_path, scale)
                       and control_geometry(stdout_path, scale), PAGE_CHANGE_SECONDS,
                       "the venue page's venue database entry")
    # The element panel's "Venue" menu: its entry "Venue database".
    choose_in_menu(env, program, window, root, centres[VENUE_DATABASE_ENTRY], [VENUE_DATABASE_LETTER])
    windows = wait_for(lambda: other_windows(env, program.pid, window, root), DIALOG_SECONDS,
                       "the venue database window")
    picture = os.path.join(out, "venue-database.png")
    # The first search runs once the window shows; the capture waits until
    # the picture stays the same.
    settled_capture(env, windows[0], picture)
    count = colours(env, picture)
    if count < MINIMUM_COLOURS:
        raise SmokeFailure("%s is as good as empty (%d colours)" % (picture, count))
    # A failed search shows its error box as a second window.
    if len(other_windows(env, program.pid, window, root)) > 1:
        raise SmokeFailure("the venue database window could not search the loopback server (%s)" % picture)
    run_tool(["xdotool", "windowfocus", "--sync", str(windows[0])], env, check=False)
    run_tool(["xdotool", "key", "--clearmodifiers", "Escape"], env)
    wait_for(lambda: not other_windows(env, program.pid, window, root), DIALOG_SECONDS,
             "the venue database window to close on Escape")
    click(env, window, control_geometry(stdout_path, scale)[SOURCES_PAGE_BUTTON])
    wait_for(lambda: SOURCES_PAGE_BUTTON in control_geometry(stdout_path, scale), PAGE_CHANGE_SECONDS,
             "the Sources page again")
    return picture

# The application's dialogs opened from the File and Help menus by their
# entries' letters: each is
# photographed, project settings on each of its tabs (Ctrl+Tab), and closed
# with Escape, which changes nothing. The title tells that the keys reached
# the right entry.
HELP_MENU = "menu:Help"
APP_DIALOGS = (("preferences", FILE_MENU, "f", "Preferences", 1),
               ("project-settings", FILE_MENU, "t", "Project settings", 6),
               ("system-information", HELP_MENU, "s", "System information", 1))


def visit_app_dialogs(env, program, window, root, out, stdout_path, scale):
    centres = control_geometry(stdout_path, scale)
    missing = [menu for menu in (FILE_MENU, HELP_MENU) if menu not in centres]
    if missing:
        raise SmokeFailure("the program logged no place of %s" % ", ".join(missing))
    pictures = []
    for name, menu, letter, title, tabs in APP_DIALOGS:
        choose_in_menu(env, program, window, root, centres[menu], [letter])
        dialogs = wait_for(lambda: other_windows(env, program.pid, window, root), DIALOG_SECONDS,
                           "the %s dialog" % name)
        shown = run_tool(["xdotool", "getwindowname", str(dialogs[0])], env, check=False).stdout.strip()
        if shown != title:
            picture = os.path.join(out, "%s-instead.png" % name)
            capture(env, "root", picture)
            raise SmokeFailure("the menu entry for %s opened '%s' (%s)" % (title, shown, picture))
        previous = None
        for tab in range(tabs):
            picture = os.path.join(out, "%s-%d.png" % (name, tab) if tabs > 1 else "%s.png" % name)
            if previous:
                run_tool(["xdotool", "windowfocus", "--sync", str(dialogs[0])], env, check=False)
                run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+Tab"], env)
                wait_for_change(env, dialogs[0], picture, previous)
                if same_picture(env, picture, previous):
                    raise SmokeFailure("Ctrl+Tab did not turn %s to its tab %d (%s)" % (title, tab, picture))
            else:
                settled_capture(env, dialogs[0], picture)
            count = colours(env, picture)
            if count < MINIMUM_COLOURS:
                raise SmokeFailure("%s is as good as empty (%d colours)" % (picture, count))
            pictures.append(picture)
            previous = picture
        run_tool(["xdotool", "windowfocus", "--sync", str(dialogs[0])], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers", "Escape"], env)
        wait_for(lambda: not other_windows(env, program.pid, window, root), DIALOG_SECONDS,
                 "the %s dialog to close on Escape" % name)
    return pictures

# The update check that the user asks for in the Help menu (its entry
# "Check for updates" by its letter), against a loopback update server: its update document
# offers a version newer than the program's, the offer dialog is
# photographed and accepted with Return ("Now"), the download's progress
# dialog is photographed and cancelled with Escape. The server sends the
# announced archive slowly and never whole, so nothing is ever installed;
# were it sent whole, its bytes are no archive and would be refused.
UPDATE_ENTRY_LETTER = "u"
UPDATE_ARCHIVE_BYTES = 4 * 1024 * 1024
UPDATE_CHUNK_BYTES = 16384
UPDATE_CHUNK_SECONDS = 0.1


class UpdateServer:
    """An update server on 127.0.0.1: /update.xml is the update document for
    the asking program (its Product header) that offers the next major
    version of the one it names (its Version header); /Trevalo-stage.zip
    the announced file, sent a piece at a time until the stop."""

    def __init__(self):
        archive = bytes((i * 131 + i // 7) & 0xFF for i in range(UPDATE_ARCHIVE_BYTES))
        digest = hashlib.sha256(archive).hexdigest()
        stopping = threading.Event()
        self.stopping = stopping
        self.requests = []
        requests = self.requests

        class Handler(BaseHTTPRequestHandler):
            def do_GET(self):
                requests.append(self.path)
                if self.path == "/update.xml":
                    parts = (self.headers.get("Version") or "1.0.0").split(".")
                    newer = ".".join([str(int(parts[0]) + 1)] + ["0"] * (len(parts) - 1))
                    body = ('<?xml version="1.0" encoding="UTF-8"?>\n'
                            '<kvWebUpdate application="%s" version="1.0" date="01.12.2026">'
                            '<section name="applicationLinux"><version>%s</version>'
                            '<notice>Shown by the smoke test.</notice>'
                            '<fileUrl>http://127.0.0.1:%d/Trevalo-stage.zip</fileUrl>'
                            '<fileSize>%d</fileSize><fileSha256>%s</fileSha256></section></kvWebUpdate>\n'
                            % (escape(self.headers.get("Product") or "", {'"': "&quot;"}), newer,
                               self.server.server_address[1], len(archive), digest)).encode("utf-8")
                    self.send_response(200)
                    self.send_header("Content-Type", "application/xml")
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                    return
                if self.path == "/Trevalo-stage.zip":
                    self.send_response(200)
                    self.send_header("Content-Type", "application/zip")
                    self.send_header("Content-Length", str(len(archive)))
                    self.end_headers()
                    try:
                        # Never the last piece: the download stays running.
                        for start in range(0, len(archive) - UPDATE_CHUNK_BYTES, UPDATE_CHUNK_BYTES):
                            if stopping.wait(UPDATE_CHUNK_SECONDS):
                                break
                            self.wfile.write(archive[start:start + UPDATE_CHUNK_BYTES])
                            self.wfile.flush()
                    except (BrokenPipeError, ConnectionResetError):
                        pass
                    return
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()

            def log_message(self, *args):
                pass

        self.server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.document_url = "http://127.0.0.1:%d/update.xml" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.stopping.set()
        self.server.shutdown()
        self.server.server_close()


def visit_update_dialogs(env, program, window, root, out, stdout_path, scale, server):
    """The update check from the Help menu: the offer of the newer version
    and the progress of its download, each photographed; the download is
    cancelled. Returns the pictures."""
    centres = control_geometry(stdout_path, scale)
    if HELP_MENU not in centres:
        raise SmokeFailure("the program logged no place of %s" % HELP_MENU)
    choose_in_menu(env, program, window, root, centres[HELP_MENU], [UPDATE_ENTRY_LETTER])
    dialogs = wait_for(lambda: other_windows(env, program.pid, window, root), DIALOG_SECONDS,
                       "the offer of the newer version")
    offer = os.path.join(out, "update-offer.png")
    settled_capture(env, dialogs[0], offer)
    pictures = [offer]
    run_tool(["xdotool", "windowfocus", "--sync", str(dialogs[0])], env, check=False)
    run_tool(["xdotool", "key", "--clearmodifiers", "Return"], env)
    progress = os.path.join(out, "update-download.png")
    # The offer closes and the progress dialog opens in its place.
    wait_for(lambda: any(window_id not in dialogs for window_id in other_windows(env, program.pid, window, root)),
             DIALOG_SECONDS, "the download's progress dialog")
    shown = [window_id for window_id in other_windows(env, program.pid, window, root) if window_id not in dialogs]
    # The bar moves on, so the picture never settles: it is taken once the
    # dialog has painted (a window not painted yet shows as good as one
    # colour).
    def painted():
        capture(env, shown[0], progress)
        return colours(env, progress) >= MINIMUM_COLOURS

    wait_for(painted, DIALOG_SECONDS, "the download's progress dialog to paint")
    pictures.append(progress)
    wait_for(lambda: "/Trevalo-stage.zip" in server.requests, DIALOG_SECONDS,
             "the announced file to be asked for while the progress dialog shows (%s)" % progress)
    for picture in pictures:
        count = colours(env, picture)
        if count < MINIMUM_COLOURS:
            raise SmokeFailure("%s is as good as empty (%d colours)" % (picture, count))
    run_tool(["xdotool", "windowfocus", "--sync", str(shown[0])], env, check=False)
    run_tool(["xdotool", "key", "--clearmodifiers", "Escape"], env)
    wait_for(lambda: not other_windows(env, program.pid, window, root), DIALOG_SECONDS,
             "the progress dialog to close on Escape")
    return pictures


def control_geometry_lines(stdout_path):
    """How many times the program has said where its controls lie."""
    return read_text(stdout_path).count(CONTROL_GEOMETRY)


def control_geometry(stdout_path, scale):
    """Where the program last said its controls lie: name -> the centre of
    the control in the window's pixels."""
    lines = [line for line in read_text(stdout_path).splitlines() if CONTROL_GEOMETRY in line]
    if not lines:
        raise SmokeFailure("the program logged no control geometry (%s)" % stdout_path)
    text = lines[-1].split(CONTROL_GEOMETRY, 1)[1]
    # The log line ends with the source's place in parentheses.
    centres = {}
    for entry in text.split():
        name, _, rect = entry.partition("=")
        values = rect.split(",")
        if len(values) != 4 or not all(value.lstrip("-").isdigit() for value in values):
            continue
        x, y, width, height = (int(value) for value in values)
        centres[name] = ((x + width // 2) * scale, (y + height // 2) * scale)
    return centres


# Every named control of every page lies inside what the window shows: the
# program logs the shown page by name ("page=") and each named control of it
# whole ("control:"), as far as the window, its screen and the page's
# scrolled areas show it ("shown:") and as far as scrolling can bring it
# into view ("reachable:"). On the large screen each shows whole; on the
# small one each shows whole or can be scrolled into view whole. A control
# that takes no room at all counts as cut off. The pages whose controls are
# known to lie beyond it, by name, with the reason; the run says so when
# one of them shows all its controls, and the entry goes.
LAYOUT_KNOWN_FAULTS = {
    # page name -> why some of its controls lie outside the window
}
# Controls that show whole on the small screen too without scrolling the
# page, by page name: the 3D plot's view buttons lie under its diagram,
# and a page scrolled to them scrolls the diagram they turn out of view.
SHOWN_WITHOUT_SCROLLING = {
    "3DPlotView": ("rb3dPlotViewTop", "rb3dPlotViewEnd", "rb3dPlotViewSide", "rb3dPlotViewIsometric",
                   "pb3dPlotClearSplMapping", "pb3dPlotShowSourceDispersion", "pb3dPlotShowSourceWireframes",
                   "pb3dPlotShowOrientation"),
}
# The editor views of a page ("view:", as far as they show) and the size in
# logical pixels below which there is no room to work in them.
EDITOR_VIEWS_MINIMUM = {"gvRoom": (480, 240), "gvRoomProfile": (480, 120)}


def page_controls(stdout_path):
    """The page of the last control-geometry line, its controls: name ->
    (whole, shown, reachable), and its editor views: name -> shown, each
    (x, y, width, height) in logical pixels."""
    lines = [line for line in read_text(stdout_path).splitlines() if CONTROL_GEOMETRY in line]
    if not lines:
        return None, {}, {}
    page, parts = None, {"control": {}, "shown": {}, "reachable": {}, "view": {}}
    for entry in lines[-1].split(CONTROL_GEOMETRY, 1)[1].split():
        name, _, value = entry.partition("=")
        if name == "page":
            page = value
            continue
        values = value.split(",")
        if len(values) != 4 or not all(part.lstrip("-").isdigit() for part in values):
            continue
        kind, _, control = name.partition(":")
        if kind in parts:
            parts[kind][control] = tuple(int(part) for part in values)
    controls = {name: (rect, parts["shown"].get(name), parts["reachable"].get(name))
                for name, rect in parts["control"].items()}
    return page, controls, parts["view"]


def layout_problems(page, controls, views, screen, scrolling):
    """What the page's log shows amiss at the screen given: the named
    controls not shown whole (with scrolling: neither shown nor reachable
    whole, or not shown whole where SHOWN_WITHOUT_SCROLLING names them) and
    the editor views too small to work in."""
    unscrolled = SHOWN_WITHOUT_SCROLLING.get(page, ())

    def cut(name, rect, shown, reachable):
        if rect[2] <= 0 or rect[3] <= 0:
            return True
        return shown != rect and not (scrolling and name not in unscrolled and reachable == rect)

    problems = []
    outside = sorted(name for name, parts in controls.items() if cut(name, *parts))
    if outside and page not in LAYOUT_KNOWN_FAULTS:
        problems.append("on page %s the window does not show these controls whole at %dx%d%s: %s"
                        % (page, screen[0], screen[1], " even when scrolled" if scrolling else "",
                           ", ".join("%s %s shown %s" % (name, controls[name][0], controls[name][1])
                                     for name in outside)))
    elif outside:
        print("known: %s (%d controls not shown whole: %s)" % (LAYOUT_KNOWN_FAULTS[page], len(outside),
                                                               ", ".join(outside)))
    elif page in LAYOUT_KNOWN_FAULTS:
        print("note: page %s shows all its controls now: drop it from LAYOUT_KNOWN_FAULTS" % page)
    for name, shown in sorted(views.items()):
        minimum = EDITOR_VIEWS_MINIMUM.get(name)
        if minimum and (shown[2] < minimum[0] or shown[3] < minimum[1]):
            problems.append("on page %s the view %s shows %dx%d at %dx%d, less than %dx%d to work in"
                            % (page, name, shown[2], shown[3], screen[0], screen[1], minimum[0], minimum[1]))
    return problems


def current_layout_problems(stdout_path, screen, scrolling):
    """layout_problems of the page the program logged last."""
    return layout_problems(*page_controls(stdout_path), screen, scrolling)


def check_controls_inside_window(env, window, stdout_path, pages, screen, scrolling):
    """From the first page, every page in turn (Ctrl+Tab) and back to the
    first: the layout problems of each page. A page logs its controls in
    the turn after its switch, and on a busy machine a part it lays out a
    turn later (the arrival times' step buttons) can still be missing from
    that line: a problem counts when a second round finds it again."""

    def one_round():
        problems = []
        seen = []

        def next_page():
            """The log of a page not seen yet, once the program wrote it."""
            page, controls, views = page_controls(stdout_path)
            return page and page not in seen and (page, controls, views)

        for step in range(pages):
            if step:
                run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
                run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+Tab"], env)
            page, controls, views = wait_for(next_page, PAGE_CHANGE_SECONDS,
                                             "the control geometry of page %d" % step)
            seen.append(page)
            problems += layout_problems(page, controls, views, screen, scrolling)
        run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+Tab"], env)
        wait_for(lambda: page_controls(stdout_path)[0] == seen[0], PAGE_CHANGE_SECONDS, "the first page again")
        return problems

    problems = one_round()
    if problems:
        again = one_round()
        problems = [problem for problem in problems if problem in again]
    return problems


def similar_below_toolbar(env, first, second):
    """The count of pixels that differ below the toolbar beyond the control
    images' tolerance, and the count allowed."""
    width, height = (int(value) for value in run_tool(["identify", "-format", "%w %h", first], env).stdout.split())
    top = int(height * TOOLBAR_SHARE)
    region = "[%dx%d+0+%d]" % (width, height - top, top)
    result = run_tool(["compare", "-metric", "AE", "-fuzz", CONTROL_FUZZ, first + region, second + region, "null:"],
                      env, check=False)
    if result.returncode == 2:
        raise SmokeFailure("compare failed: %s" % result.stderr.strip())
    return float(result.stderr.strip().split()[0]), width * (height - top) * CONTROL_PIXEL_SHARE


def click(env, window, point):
    run_tool(["xdotool", "mousemove", "--window", str(window), "--sync", str(point[0]), str(point[1]),
              "click", "1"], env)


def park_mouse(env, window, centres):
    """Over the empty end of the menu bar, where nothing shows a hover look
    or a tool tip over the pages."""
    geometry = run_tool(["xdotool", "getwindowgeometry", "--shell", str(window)], env).stdout
    width = int(re.search(r"WIDTH=(\d+)", geometry).group(1))
    run_tool(["xdotool", "mousemove", "--window", str(window), "--sync", str(width - 4),
              str(centres[VIEW_MENU][1])], env)


def reach_pages(env, window, out, way, pictures, go, centres):
    """Reaches every page the walk photographed again, the others first and
    Home last, each by go(page); fails where the page is not the walk's."""
    order = list(range(1, len(pictures))) + [0]
    for page in order:
        run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
        go(page)
        park_mouse(env, window, centres)
        picture = os.path.join(out, "%s-%02d.png" % (way, page))
        settled_capture(env, window, picture)
        differing, allowed = similar_below_toolbar(env, pictures[page], picture)
        if differing > allowed:
            raise SmokeFailure("page %d reached through the %s is not the page of the walk: %d pixels differ "
                               "(%d allowed; %s, %s)" % (page, way, differing, allowed, picture, pictures[page]))


def reach_pages_through_toolbar_and_menu(env, program, window, root, out, stdout_path, scale, pictures):
    centres = control_geometry(stdout_path, scale)
    missing = [name for name in PAGE_ACTIONS + (VIEW_MENU,) if name not in centres]
    if missing:
        raise SmokeFailure("the program logged no place of %s" % ", ".join(missing))

    def through_toolbar(page):
        click(env, window, centres[PAGE_ACTIONS[page]])

    def through_menu(page):
        choose_in_menu(env, program, window, root, centres[VIEW_MENU], [PAGE_LETTERS[page]])

    reach_pages(env, window, out, "toolbar", pictures, through_toolbar, centres)
    reach_pages(env, window, out, "menu", pictures, through_menu, centres)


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


def check_3d_plot(env, window, out, stdout_path, scale, from_page):
    """From the page given to the 3D plot page; the SPL map of "Arena" is
    calculated and photographed in the four view directions and in the
    quad and live displays. Each picture must differ from the one before."""
    previous = os.path.join(out, "plot3d-start.png")
    settled_capture(env, window, previous)
    for _ in range(PLOT3D_PAGE - from_page):
        run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+Tab"], env)
        wait_for_change(env, window, previous + ".next.png", previous)
        settled_capture(env, window, previous)
        if os.path.exists(previous + ".next.png"):
            os.remove(previous + ".next.png")
    centres = control_geometry(stdout_path, scale)
    missing = [control for control in (PLOT3D_RECALCULATE,) + tuple(view[1] for view in PLOT3D_VIEWS)
               if control not in centres]
    if missing:
        raise SmokeFailure("the program logged no place of %s" % ", ".join(missing))
    click(env, window, centres[PLOT3D_RECALCULATE])
    picture = os.path.join(out, "plot3d-map.png")
    wait_until_still(env, window, picture)
    if same_below_toolbar(env, picture, previous):
        raise SmokeFailure("the 3D plot did not change when recalculated (%s)" % picture)
    os.remove(previous)
    previous = picture
    for name, control in PLOT3D_VIEWS:
        click(env, window, centres[control])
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


def first_pictures_moved(env, first, later):
    """The pages whose first picture after the start differs from their
    picture on a later visit, once every page has been shown: such a page
    lays itself out anew after its first show (the Sources page's dock lay
    wider in its first picture than once the Alignment page had been
    shown, which shares its division of the window). A difference picture
    is kept beside the later one."""
    problems = []
    for one, other in zip(first, later):
        difference = other.replace(".png", "-difference.png")
        result = run_tool(["compare", "-metric", "AE", one, other, difference], env, check=False)
        if result.returncode == 2:
            raise SmokeFailure("%s cannot be compared with %s: %s" % (other, one, result.stderr.strip()))
        differing = float(result.stderr.strip().split()[0])
        if differing:
            problems.append("%s: the first picture after the start differs from the one of a later visit in %d "
                            "pixels (%s)" % (one, differing, difference))
        else:
            os.remove(difference)
    return problems


def small_screen_visits(env, window, out, stdout_path, pages, screen):
    """At the small screen: every page photographed and its layout checked
    (controls whole or scrolled into view whole, editor views with room to
    work in) and photographed again on a later visit (the first pictures
    must be those), then the venue page with the floor selected, the relative
    panel of two planes and the quadrangular page of both, each checked in
    turn. Returns the pictures and the problems found."""
    pictures = walk_pages(env, window, out, stdout_path, pages)
    problems = check_controls_inside_window(env, window, stdout_path, len(pictures), screen, scrolling=True)
    later = os.path.join(out, "later")
    os.makedirs(later)
    problems += first_pictures_moved(env, pictures, walk_pages(env, window, later, stdout_path, pages))
    go_to_sources_page(env, window)
    pictures += visit_venue_page(env, window, out, stdout_path, 1)
    pictures += visit_venue_settings(env, window, out, stdout_path, 1,
                                     lambda: problems.extend(current_layout_problems(stdout_path, screen, True)))
    return pictures, problems


# The inclinometer unit that the edited runs' copy of the example holds
# without an array: opening it asks for the unit's array in this dialog.
TILTMARK_DIALOG_TITLE = "Tiltmark configuration"


def add_unassigned_inclinometer(project):
    """Adds an inclinometer unit that no main array holds to the copy of the
    example project: its opening then shows the inclinometer assignment."""
    with sqlite3.connect(project) as connection:
        connection.execute("INSERT INTO Devices (Model, RemoteIdSubnet, RemoteIdDevice, Name) "
                           "VALUES ('Tiltmark', 1, 1, '1.01')")
    connection.close()
    os.utime(project, (PROJECT_FILE_TIME, PROJECT_FILE_TIME))


def visit_tiltmark_dialog(env, program, root, out, night):
    """While the example opens: the inclinometer assignment, photographed
    with the look of the run and closed with Escape (Cancel: the unit that
    no array holds goes). Returns the picture."""
    dialogs = wait_for(lambda: titled_windows(env, other_windows(env, program.pid, None, root),
                                              TILTMARK_DIALOG_TITLE) or program.poll() is not None,
                       START_SECONDS, "the inclinometer assignment")
    if dialogs is True:
        raise SmokeFailure("the program ended (%d) before it asked for the inclinometer's array" % program.returncode)
    picture = os.path.join(out, "tiltmark-dialog.png")
    settled_capture(env, dialogs[0], picture)
    check_dialog_look(env, picture, "the inclinometer assignment", night)
    run_tool(["xdotool", "windowfocus", "--sync", str(dialogs[0])], env, check=False)
    run_tool(["xdotool", "key", "--clearmodifiers", "Escape"], env)
    wait_for(lambda: dialogs[0] not in other_windows(env, program.pid, None, root), DIALOG_SECONDS,
             "the inclinometer assignment to close on Escape")
    return picture


# The marked run's project: every name, author, comment, channel, element,
# function group, Beamcraft slot and snapshot of the copy of "Arena" ends
# in characters that turn a text round or hide, markup and a word of 5 000
# characters, and the file's name holds such characters too. What the
# program shows of them (its log of the texts each page, dialog and menu
# shows, TREVALO_LOG_SHOWN_TEXT, and each printout read back with
# pdftotext) must hold each hidden character as its mark ("<U+202E>") and
# the markup as typed.
HIDDEN_CHARACTERS = "\u202Egnp.exe\u200B"
MARKED_AS_SHOWN = "<U+202E>gnp.exe<U+200B>"
MARKUP = "<b>b</b>&amp;"
LONG_WORD = "w" * 5000
MARKED_TAIL = HIDDEN_CHARACTERS + MARKUP + " " + LONG_WORD
MARKED_FILE_NAME = "Arena\u202Etxt.exe\u200B.kvpr"
# The project's name and author are part of the digest that tells a
# project without a password (recomputed here as the program computes it)
# and are read no longer than a name is kept: their long word keeps within
# it, or the file would read as locked. Every other name is cut where it is
# read.
MARKED_NAME_TAIL = HIDDEN_CHARACTERS + MARKUP + " " + "w" * 900
PASSWORD_FILLER = "k3Lv!o#9"
MARKED_COLUMNS = (("ProjectInformation", ("Comment",)), ("Snapshots", ("Name", "Comment")), ("ViewProperties", ("Comment",)),
                  ("SourceGroups", ("Name",)), ("VenueObjects", ("Name",)), ("AmplifierChannels", ("Name",)),
                  ("PatchIOChannels", ("Name",)), ("FunctionGroups", ("Name",)),
                  ("BeamcraftSlots", ("Name", "Comment")))
SHOWN_TEXTS_VARIABLE = "TREVALO_LOG_SHOWN_TEXT"
SHOWN_TEXTS = "Shown texts: "
# The pages with printouts, by their toolbar buttons; Ctrl+P prints the
# page's own printout, to the PDF file the print dialog offers in the
# program's folder.
PRINTED_PAGES = ("actionSourcesView", "actionAlignmentView", "action3dPlotView", "actionRiggingPlotView",
                 "actionAmplifiersView", "actionPartsListView")
PRINT_FILE = "print.pdf"
# The box that tells, while the marked project opens, which of its names
# were cut to the length the program keeps.
CUT_NAMES_TITLE = "Project validation warning"
# The dialogs of the walk that show the marked names, as their logs name
# them: the project settings, the file dialog (the marked file's name), the
# box naming the cut names, the inclinometer assignment (the arrays).
MARKED_DIALOGS = ("ProjectSettingsDialog", "QFileDialog", CUT_NAMES_TITLE, "TiltmarkDialog")
PRINT_SECONDS = 120


def answer_opening_windows(env, program, root, out, night):
    """While the marked project opens, in whichever order they come: the
    box that names its cut names, answered OK (Return), and the
    inclinometer assignment for the unit no array holds, cancelled
    (Escape); each photographed. Returns the pictures."""
    windows = {CUT_NAMES_TITLE: ("cut-names", "Return"), TILTMARK_DIALOG_TITLE: ("tiltmark-dialog", "Escape")}
    pictures = []
    while windows:
        def shown():
            for title in windows:
                found = titled_windows(env, other_windows(env, program.pid, None, root), title)
                if found:
                    return title, found[0]
            return program.poll() is not None
        found = wait_for(shown, START_SECONDS, " and ".join(windows))
        if found is True:
            raise SmokeFailure("the program ended (%d) before it showed %s" % (program.returncode,
                                                                             " and ".join(windows)))
        title, dialog = found
        name, key = windows.pop(title)
        picture = os.path.join(out, name + ".png")
        settled_capture(env, dialog, picture)
        check_dialog_look(env, picture, title, night)
        run_tool(["xdotool", "windowfocus", "--sync", str(dialog)], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers", key], env)
        wait_for(lambda: dialog not in other_windows(env, program.pid, None, root), DIALOG_SECONDS,
                 "%s to close" % title)
        pictures.append(picture)
    return pictures


def mark_project(project):
    """Marks every name and comment of the copy of the example project and
    gives the file a marked name; returns the file's new path."""
    with sqlite3.connect(project) as connection:
        name, author, project_date, author_date = connection.execute(
            "SELECT ProjectName, AuthorName, ProjectDateTime, AuthorDateTime FROM ProjectInformation").fetchone()
        name, author = name + MARKED_NAME_TAIL, author + MARKED_NAME_TAIL
        # The digest of no password: names, filler, dates as dd-MM-yy and
        # yyyyddMM (the dates are stored as 2026-01-15T01:58:33Z).
        year, month, day = author_date[:10].split("-")
        dates = "%s-%s-%s" % (day, month, year[2:])
        year, month, day = project_date[:10].split("-")
        dates += "%s%s%s" % (year, day, month)
        digest = hashlib.sha1((name + author + PASSWORD_FILLER + dates).encode("utf-8")).hexdigest() + "2.0"
        connection.execute("UPDATE ProjectInformation SET ProjectName = ?, AuthorName = ?, Password = ?",
                           (name, author, digest.encode("ascii")))
        for table, columns in MARKED_COLUMNS:
            for column in columns:
                connection.execute("UPDATE %s SET %s = COALESCE(%s, '') || ?" % (table, column, column),
                                   (MARKED_TAIL,))
    connection.close()
    marked = os.path.join(os.path.dirname(project), MARKED_FILE_NAME)
    os.rename(project, marked)
    os.utime(marked, (PROJECT_FILE_TIME, PROJECT_FILE_TIME))
    return marked


def hidden_characters(text):
    """The characters of text that act or hide rather than show: format and
    control characters but the tab and the line ends."""
    return sorted(set(c for c in text if unicodedata.category(c) in ("Cf", "Cc") and c not in "\t\n\r"))


def shortened(text, around=0):
    start = max(0, around - 30)
    return repr(text[start:start + 90])


def marked_text_faults(where, text):
    """What text shows amiss of the marked names: a hidden character as
    itself, or the marked tail without its marks or with its markup
    rendered (each may end early, cut with "..." or at the end)."""
    faults = []
    raw = hidden_characters(text)
    if raw:
        at = min(text.index(c) for c in raw)
        faults.append("%s shows %s as itself: %s" % (where, ", ".join("U+%04X" % ord(c) for c in raw),
                                                      shortened(text, at)))
    start = 0
    while True:
        at = text.find("gnp.exe", start)
        if at < 0:
            return faults
        start = at + 1
        before = text[:at]
        if not before.endswith("<U+202E>") and not raw:
            faults.append("%s lost the mark before the name's end: %s" % (where, shortened(text, at)))
            continue
        after = text[at + len("gnp.exe"):]
        expected = "<U+200B>" + MARKUP
        for index, character in enumerate(expected):
            if index >= len(after) or after[index] == "\u2026":
                break
            if after[index] != character:
                if not raw:
                    faults.append("%s shows the name's markup rendered or its mark lost: %s"
                                  % (where, shortened(text, at)))
                break


def shown_text_records(stdout_path):
    """The program's logs of what its windows showed, in order."""
    records = []
    decoder = json.JSONDecoder()
    for line in read_text(stdout_path).splitlines():
        if SHOWN_TEXTS in line:
            records.append(decoder.raw_decode(line.split(SHOWN_TEXTS, 1)[1])[0])
    return records


def record_place(record):
    title = next((text for _, part, text in record["entries"] if part == "title"), "")
    if record["window"] == "MainWindow":
        return "page %s" % record["where"]
    return "%s %s '%s'" % (record["window"], record["name"], title[:40])


def check_marked_records(stdout_path):
    """The faults in what every logged window showed, and the places that
    showed a marked name, with how many texts did."""
    faults = []
    seen = {}
    for record in shown_text_records(stdout_path):
        place = record_place(record)
        for widget, part, text in record["entries"]:
            faults += marked_text_faults("%s: %s %s" % (place, widget, part), text)
            if MARKED_AS_SHOWN[:8] in text or "gnp.exe" in text:
                seen[place] = seen.get(place, 0) + 1
    return faults, seen


def pdf_complete(path):
    with open(path, "rb") as stream:
        stream.seek(0, os.SEEK_END)
        stream.seek(max(0, stream.tell() - 64))
        return b"%%EOF" in stream.read()


def print_every_printout(env, program, window, root, out, stdout_path, scale, folder, home):
    """Each page's printout (PRINTED_PAGES), printed with Ctrl+P to the PDF
    file the print dialog offers (Return) and read back with pdftotext, with
    the main array selected; returns the faults of its text and the count of printouts showing a
    marked name."""
    faults = []
    showing = 0
    printed = os.path.join(folder, PRINT_FILE)
    # The main array selected by a click on its row of the dock (the
    # rigging plot's printout is the selected array's: with a SUB array
    # selected Ctrl+P prints nothing there).
    click(env, window, (DOCK_ROW_X * scale, DOCK_ROW_Y["main"] * scale))
    for button in PRINTED_PAGES:
        # From the home page, which prints nothing, so that the click
        # changes the page and the program logs the page it shows.
        for page, wanted in ((PAGE_ACTIONS[0], home), (button, None)):
            centres = control_geometry(stdout_path, scale)
            if shown_page(stdout_path)[0] == home and page == PAGE_ACTIONS[0]:
                continue
            logged = shown_page(stdout_path)[1]
            click(env, window, centres[page])
            wait_for(lambda: shown_page(stdout_path)[1] > logged
                     and (shown_page(stdout_path)[0] == home) == (wanted == home),
                     PAGE_CHANGE_SECONDS, "the page of %s" % page)
        if os.path.exists(printed):
            os.remove(printed)
        run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers", "ctrl+p"], env)
        try:
            dialogs = wait_for(lambda: titled_windows(env, other_windows(env, program.pid, window, root), "Print"),
                               DIALOG_SECONDS, "the print dialog of %s" % button)
        except SmokeFailure:
            picture = os.path.join(out, "no-print-dialog-%s.png" % button)
            capture(env, "root", picture)
            raise SmokeFailure("Ctrl+P on the page of %s opened no print dialog (%s)" % (button, picture))
        run_tool(["xdotool", "windowfocus", "--sync", str(dialogs[0])], env, check=False)
        run_tool(["xdotool", "key", "--clearmodifiers", "Return"], env)
        # The file is whole once the printout's windows have gone and it
        # ends as a PDF file ends.
        wait_for(lambda: os.path.exists(printed) and not other_windows(env, program.pid, window, root)
                 and pdf_complete(printed), PRINT_SECONDS, "the printout of %s in %s" % (button, printed))
        # pdftotext ends each page with a form feed.
        text = run_tool(["pdftotext", "-layout", printed, "-"], env).stdout.replace("\f", "\n")
        shutil.copyfile(printed, os.path.join(out, "printout-%s.pdf" % button))
        faults += marked_text_faults("the printout of %s" % button, text)
        showing += "gnp.exe" in text
        print("the printout of %s: %d texts show a marked name" % (button, text.count("gnp.exe")))
    return faults, showing


def smoke_run(name, extra_env, day, keys, kind, screen, args):
    out = os.path.join(args.out, name)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    scale = int(float(extra_env.get("QT_SCALE_FACTOR", "1")))
    # The window takes the screen's available size; at scale factor 2 the
    # screen is twice as large, so the window keeps its logical size.
    server = XServer("%dx%dx24" % (screen[0] * scale, screen[1] * scale), os.path.join(out, "xvfb.log"))
    program = None
    venue_server = VenueServer()
    update_server = UpdateServer()
    night = not day or "ctrl+b" in keys
    with tempfile.TemporaryDirectory(prefix="trevalo-smoke-") as folder:
        try:
            example_data = name not in RUNS_WITHOUT_EXAMPLE_DATA
            env, project = prepare_home(folder, args.example, venue_server.url, update_server.document_url, day,
                                        example_data)
            if kind == MARKED:
                add_unassigned_inclinometer(project)
                project = mark_project(project)
                env[SHOWN_TEXTS_VARIABLE] = "1"
            if kind == EDIT:
                offer_beamcraft(project)
                switch_networking_on(project)
                add_unassigned_inclinometer(project)
            env.update(extra_env)
            env["DISPLAY"] = server.display
            env[CONTROL_GEOMETRY_VARIABLE] = "1"
            root = root_window(server.display)
            stdout_path = os.path.join(out, "program.log")
            pictures = []
            with open(stdout_path, "w", encoding="utf-8") as output:
                # Line-buffered, so that the start-up's log lines arrive as
                # they are written.
                program = subprocess.Popen(["stdbuf", "-oL", args.program, "-logQt", project], env=env,
                                           stdout=output, stderr=subprocess.STDOUT, cwd=folder)
                if kind == EDIT:
                    pictures.append(visit_tiltmark_dialog(env, program, root, out, night))
                if kind == MARKED:
                    pictures += answer_opening_windows(env, program, root, out, night)
                minimum_width = 1130 * scale
                window = wait_for(lambda: program.poll() is None and main_window(env, program.pid, minimum_width)
                                  or (program.poll() is not None and -1), START_SECONDS, "the main window")
                if window == -1:
                    raise SmokeFailure("the program ended (%d) before its window showed" % program.returncode)
                # The window shows before the start-up has finished; keys
                # sent earlier may reach it before it takes them.
                wait_for(lambda: STARTUP_DONE in read_text(stdout_path) or program.poll() is not None,
                         START_SECONDS, "the end of the start-up")
                geometry = run_tool(["xdotool", "getwindowgeometry", "--shell", str(window)], env).stdout
                size = tuple(int(re.search(key + r"=(\d+)", geometry).group(1)) for key in ("WIDTH", "HEIGHT"))
                if size[0] > screen[0] * scale or size[1] > screen[1] * scale:
                    raise SmokeFailure("the window is %dx%d, larger than its screen of %dx%d"
                                       % (size + (screen[0] * scale, screen[1] * scale)))
                start = os.path.join(out, "start.png")
                settled_capture(env, window, start)
                for key in keys:
                    run_tool(["xdotool", "windowfocus", "--sync", str(window)], env, check=False)
                    run_tool(["xdotool", "key", "--clearmodifiers", key], env)
                if keys:
                    # The keys change the look; a window busy restyling
                    # still shows the old one for a while.
                    after = os.path.join(out, "after-keys.png")
                    wait_for(lambda: settled_capture(env, window, after) or not same_picture(env, start, after),
                             START_SECONDS, "the keys' change of the window")
                    os.remove(after)
                mismatches = []
                if kind == WALK:
                    pictures += walk_pages(env, window, out, stdout_path, args.pages)
                    # Ctrl+B must have changed the look of the first page.
                    if "ctrl+b" in keys and same_picture(env, start, pictures[0]):
                        raise SmokeFailure("the first page looks as it does by day (%s)" % pictures[0])
                    mismatches = check_controls(env, args.controls, name, pictures)
                    reach_pages_through_toolbar_and_menu(env, program, window, root, out, stdout_path, scale, pictures)
                    mismatches += check_controls_inside_window(env, window, stdout_path, len(pictures), screen,
                                                               scrolling=False)
                    pictures += visit_part_list_tabs(env, window, out, stdout_path)
                elif kind == WALK_SOURCES:
                    # The state the first half leaves: the first page.
                    pictures += walk_sources(env, window, out)
                    pictures += visit_source_panels(env, window, out, scale)
                    pictures.append(visit_main_array_panel(env, window, out, pictures[-1], scale))
                    if scale == 1:
                        pictures.append(visit_coupling_dialog(env, program, window, root, out, stdout_path, scale))
                    pictures += visit_alignment_page(env, window, out, stdout_path, scale)
                    pictures += visit_rigging_page(env, window, out, stdout_path, scale, pictures[-1])
                    pictures += visit_devices_page(env, window, out, scale)
                elif kind == WALK_ON:
                    # The state the first half leaves: the Sources page with
                    # the paired main array selected.
                    pictures += walk_sources(env, window, out)
                    pictures.append(visit_main_array_panel(env, window, out, pictures[-1], scale))
                    pictures += visit_venue_page(env, window, out, stdout_path, scale)
                    pictures += visit_venue_settings(
                        env, window, out, stdout_path, scale,
                        lambda: mismatches.extend(current_layout_problems(stdout_path, screen, False)))
                    pictures += visit_standard_dialogs(env, program, window, root, out, night) if scale == 1 else []
                elif kind == WALK_PLOT:
                    # From the state the first half leaves, as WALK_ON.
                    pictures += walk_sources(env, window, out)
                    if not args.pages or args.pages > PLOT3D_PAGE:
                        check_3d_plot(env, window, out, stdout_path, scale, SOURCES_PAGE_STEPS)
                elif kind == WALK_DIALOGS:
                    # From the state the first half leaves, as WALK_ON.
                    pictures += walk_sources(env, window, out)
                    pictures.append(visit_venue_database(env, program, window, root, out, stdout_path, scale))
                    pictures += visit_app_dialogs(env, program, window, root, out, stdout_path, scale)
                    pictures += visit_update_dialogs(env, program, window, root, out, stdout_path, scale,
                                                     update_server)
                elif kind == MARKED:
                    home = wait_for(lambda: shown_page(stdout_path)[0], START_SECONDS, "the first page")
                    opening = len(pictures)
                    pictures += walk_pages(env, window, out, stdout_path, args.pages)
                    pages_walked = len(pictures) - opening
                    pictures += walk_sources(env, window, out)
                    pictures.append(visit_main_array_panel(env, window, out, pictures[-1], scale))
                    pictures.append(visit_coupling_dialog(env, program, window, root, out, stdout_path, scale))
                    pictures += visit_standard_dialogs(env, program, window, root, out, night)
                    pictures += visit_app_dialogs(env, program, window, root, out, stdout_path, scale)
                    printout_faults, printouts_showing = print_every_printout(env, program, window, root, out,
                                                                              stdout_path, scale, folder, home)
                elif kind == SMALL:
                    shown, mismatches = small_screen_visits(env, window, out, stdout_path, args.pages, screen)
                    pictures += shown
                else:
                    pictures.append(os.path.join(out, "page-00.png"))
                    settled_capture(env, window, pictures[-1])
                    pictures += visit_main_array_many(env, window, out)
                    # The Beamcraft dialog from the dock's main-array panel first:
                    # the Snapshots page shows no such panel.
                    pictures.append(visit_beamcraft_dialog(env, program, window, root, out, stdout_path, scale))
                    pictures += visit_snapshot_store(env, window, out, stdout_path, scale)
                    pictures += visit_devices_tabs(env, window, out, stdout_path, scale)
                    pictures += visit_venue_tool_panel_edit(env, window, out, stdout_path, scale)
                    pictures += visit_venue_added_kinds(env, window, out, stdout_path, scale)
                    pictures.append(visit_new_project(env, program, window, root, out, stdout_path, scale,
                                                      example_data))
                os.remove(start)
                choose_exit(env, program, window, root, stdout_path, scale)
                try:
                    code, question = wait_for_exit(env, program, window, root, out)
                except subprocess.TimeoutExpired:
                    # The whole screen: a question in a box of its own shows there.
                    capture(env, "root", os.path.join(out, "not-closed.png"))
                    raise SmokeFailure("the program did not end after File > Exit")
            output_text = read_text(stdout_path)
            if code != 0:
                raise SmokeFailure("the program ended with %d (see %s)" % (code, stdout_path))
            if kind != EDIT and question:
                raise SmokeFailure("closing asked whether to save the project, which only was looked at (%s)"
                                   % question)
            # An edited run ends on a new project nobody changed (its edits
            # were seen: File > New asked whether to save them).
            if kind == EDIT and question:
                raise SmokeFailure("closing asked whether to save a new project nobody changed (%s)" % question)
            warnings = connection_warnings([output_text] + log_texts(folder))
            warnings += [line for line in output_text.splitlines() if GL_ERROR in line]
            if warnings:
                raise SmokeFailure("connection warnings:\n  " + "\n  ".join(warnings))
            if mismatches:
                raise SmokeFailure("\n  ".join(mismatches))
            if kind == MARKED:
                faults, seen = check_marked_records(stdout_path)
                faults += printout_faults
                for place, count in sorted(seen.items()):
                    print("%s: %d texts show a marked name" % (place, count))
                # Every page, the project settings and the file dialog show
                # the marked names; a walk that read none of them proves
                # nothing.
                pages_seen = [place for place in seen if place.startswith("page ")]
                if len(pages_seen) < pages_walked:
                    faults.append("only %d of the %d pages showed a marked name (%s)"
                                  % (len(pages_seen), pages_walked, ", ".join(sorted(pages_seen))))
                for dialog in MARKED_DIALOGS:
                    if not any(dialog in place for place in seen):
                        faults.append("%s showed no marked name" % dialog)
                if printouts_showing < len(PRINTED_PAGES):
                    faults.append("only %d of %d printouts show a marked name"
                                  % (printouts_showing, len(PRINTED_PAGES)))
                if faults:
                    raise SmokeFailure("%d texts show hidden characters or markup:\n  " % len(faults)
                                       + "\n  ".join(faults[:60]))
            print("%s: %d pages, pictures in %s" % (name, len(pictures), out))
        finally:
            if program and program.poll() is None:
                program.kill()
                program.wait()
            server.stop()
            venue_server.stop()
            update_server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--examples", required=True, help="the folder of the example projects")
    parser.add_argument("--out", default="",
                        help="the folder of the pictures; by default smoke-<the program's"
                        " hash>/ in the folder TREVALO_REVIEW_PICTURES names"
                        " (trevalo-review-pictures in the temporary folder without it)")
    parser.add_argument("--pages", type=int, default=0)
    parser.add_argument("--controls", default="", help="the folder of the control images")
    parser.add_argument("--runs", default=",".join(run[0] for run in RUNS))
    args = parser.parse_args()
    if not args.out:
        review = os.environ.get("TREVALO_REVIEW_PICTURES") or os.path.join(
            tempfile.gettempdir(), "trevalo-review-pictures")
        # A run removes its earlier pictures as it goes: the walks of two
        # checkouts (or builds) running at once keep to folders of their own.
        program = os.path.realpath(args.program).encode("utf-8")
        args.out = os.path.join(review, "smoke-" + hashlib.sha1(program).hexdigest()[:8])
    for tool in ("Xvfb", "xdotool", "import", "compare", "identify", "stdbuf", "pdftotext"):
        if not shutil.which(tool):
            print("FAIL: %s is missing (scripts/install-deps.sh installs it)" % tool)
            return 1
    found = [os.path.join(directory, "Arena.kvpr") for directory, _, files in os.walk(args.examples)
             if "Arena.kvpr" in files]
    if not found:
        print("FAIL: no example project Arena.kvpr in %s" % args.examples)
        return 1
    args.example = sorted(found)[0]
    wanted = args.runs.split(",")
    unknown = [name for name in wanted if name not in [run[0] for run in RUNS]]
    if unknown:
        print("FAIL: no run named %s" % ", ".join(unknown))
        return 1
    failures = 0
    for name, extra_env, day, keys, kind, screen in RUNS:
        if name not in wanted:
            continue
        try:
            smoke_run(name, extra_env, day, keys, kind, screen, args)
        except SmokeFailure as failure:
            failures += 1
            print("FAIL %s: %s" % (name, failure))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
