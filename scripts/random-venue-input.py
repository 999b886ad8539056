#!/usr/bin/env python3
"""Random input on the Venue page of a (sanitized) program, then an open.

Starts the program on a project under an X server of its own (1 920 x 1 080)
with fresh settings, shows the Venue page and sends seeded random input into
the window for the given minutes: clicks, drags, the wheel and keys (Ctrl+A,
Delete, Ctrl+Z, Ctrl+Y, Tab, Escape, Return, arrows, digits), now and then a
switch to another page and back, now and then a key while a drag is under
way. A box or menu that opens is answered with a random one of Escape,
Return and Tab. At the end it opens another project by the keys (Ctrl+O,
the name typed into the file dialog, Return; a question whether to save
answered No) and quits with Ctrl+Q; with --opens N the minutes are split
into N rounds, each ended by an open (of the other file and of the first in
turn), about half of them while the mouse button is held down in a view.

The program's output (with the sanitizers' reports) goes to
<out>/program.log, every input with its time to <out>/actions.log; the
exit code is 1 when the program reported a sanitizer finding, crashed or
did not end, else 0. The same seed sends the same input (the program's
answers may still come at other times).

Usage: scripts/random-venue-input.py --program build-asan/stage/bin/Trevalo
           --seed 7 --minutes 3 --out /work/tmp/run-7 [--project X.kvpr]
           [--open Y.kvpr] [--opens N]
The sanitizers' options come from the environment (ASAN_OPTIONS, ...).
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "smoke"))
from gui_smoke import (CONTROL_GEOMETRY, CONTROL_GEOMETRY_VARIABLE, STARTUP_DONE,  # noqa: E402
                       SmokeFailure, XServer, other_windows, prepare_home, read_text, root_window, run_tool,
                       wait_for)

SCREEN = "1920x1080x24"
# The Venue page is shown when the control log names it (its top view is
# hidden while it shows its preview).
VENUE_PAGE = "page=VenueTab"
# The share of the window's height taken by the menu bar and the toolbar:
# input stays below it, on the page (no menu entry quits or opens there).
TOP_SHARE = 0.07
# How long the program may take to start, to show a page, to open and to end
# (the sanitized program runs several times slower).
START_SECONDS = 300
PAGE_SECONDS = 60
PAGE_ATTEMPTS = 3
OPEN_SECONDS = 300
EXIT_SECONDS = 180
# The file dialog's title, which the question whether to save before the
# open shares (the dialog is the taller), and the Save As dialog's.
OPEN_DIALOG = "Open project or venue"
DIALOG_HEIGHT = 300
SAVE_DIALOG = "Save project"
READ_WARNING = "Project validation warning"
# How long an open may show nothing before Ctrl+O is pressed again.
OPEN_RETRY_SECONDS = 20
# What marks a sanitizer's report in the program's output.
REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "WARNING: ThreadSanitizer",
           "ERROR: ThreadSanitizer")
KEYS = ("ctrl+a", "Delete", "ctrl+z", "ctrl+y", "Tab", "shift+Tab", "Escape", "Return", "Up", "Down", "Left",
        "Right", "BackSpace", "Home", "End", "space", "1", "5", "0", "minus", "period", "ctrl+c", "ctrl+v")
BOX_KEYS = ("Escape", "Return", "Tab", "Escape")


class Monkey:
    def __init__(self, env, program, window, root, stdout_path, seed, actions_log):
        self.env = env
        self.program = program
        self.window = window
        self.root = root
        self.stdout_path = stdout_path
        self.random = random.Random(seed)
        self.actions = actions_log
        self.start = time.monotonic()
        geometry = run_tool(["xdotool", "getwindowgeometry", "--shell", str(window)], env).stdout
        self.width, self.height = (int(re.search(key + r"=(\d+)", geometry).group(1)) for key in ("WIDTH", "HEIGHT"))

    def log(self, text):
        self.actions.write("%8.2f %s\n" % (time.monotonic() - self.start, text))
        self.actions.flush()

    def tool(self, *args):
        run_tool(["xdotool"] + [str(arg) for arg in args], self.env, check=False)

    def point(self):
        """A point on the page, mostly in its views when the log names them."""
        views = list(self.view_rects().values())
        if views and self.random.random() < 0.7:
            x, y, w, h = self.random.choice(views)
            return x + self.random.randrange(max(1, w)), y + self.random.randrange(max(1, h))
        top = int(self.height * TOP_SHARE)
        return self.random.randrange(self.width), self.random.randrange(top, self.height)

    def view_rects(self):
        rects = {}
        for entry in last_geometry(self.stdout_path).split():
            name, _, rect = entry.partition("=")
            values = rect.split(",")
            if name.startswith("view:") and len(values) == 4 and all(v.isdigit() for v in values) \
                    and int(values[2]) > 0 and int(values[3]) > 0:
                rects[name] = tuple(int(value) for value in values)
        return rects

    def boxes(self):
        return other_windows(self.env, self.program.pid, self.window, self.root)

    def answer_boxes(self):
        """Answers what opened over the window with a few keys, at last
        with Escape; one that stays is left (the next step may close it)."""
        for attempt in range(6):
            boxes = self.boxes()
            if not boxes or self.program.poll() is not None:
                return
            box = boxes[-1]
            name = run_tool(["xdotool", "getwindowname", str(box)], self.env, check=False).stdout.strip()
            key = self.random.choice(BOX_KEYS) if attempt < 4 else "Escape"
            self.log("box %s %r: %s" % (box, name, key))
            self.tool("windowfocus", "--sync", box)
            self.tool("key", "--clearmodifiers", key)
            time.sleep(0.3)

    def to_venue_page(self):
        """The View menu's Venue page by its letters; a page that is busy
        showing itself may take the letter before its menu has opened, so
        the keys are sent again (a box in the way answered) until it shows."""
        for attempt in range(PAGE_ATTEMPTS):
            self.tool("windowfocus", "--sync", self.window)
            self.tool("key", "--clearmodifiers", "--delay", "80", "alt+v", "v")
            try:
                wait_for(lambda: self.program.poll() is not None or shown_page_is_venue(self.stdout_path),
                         PAGE_SECONDS / PAGE_ATTEMPTS, "the Venue page")
                return
            except SmokeFailure:
                self.log("no Venue page yet")
                self.tool("key", "--clearmodifiers", "Escape")
                self.answer_boxes()

    def hold_button(self):
        x, y = self.point()
        self.log("button held at %d,%d" % (x, y))
        self.tool("mousemove", "--window", self.window, x, y)
        self.tool("mousedown", 1)
        self.tool("mousemove", "--window", self.window, x + 20, y + 15)

    def release_button(self):
        x, y = self.point()
        self.log("button let go at %d,%d" % (x, y))
        self.tool("mousemove", "--window", self.window, x, y)
        self.tool("mouseup", 1)

    def step(self):
        choice = self.random.random()
        x, y = self.point()
        if choice < 0.30:
            button = 1 if self.random.random() < 0.85 else 3
            modifier = self.random.choice(("", "", "", "ctrl", "shift"))
            self.log("click %d at %d,%d %s" % (button, x, y, modifier))
            self.tool("mousemove", "--window", self.window, x, y)
            if modifier:
                self.tool("keydown", modifier)
            self.tool("click", "--repeat", self.random.choice((1, 1, 1, 2)), button)
            if modifier:
                self.tool("keyup", modifier)
        elif choice < 0.50:
            to = (x + self.random.randint(-300, 300), y + self.random.randint(-300, 300))
            # Now and then a key while the button is held (a delete or an
            # undo in the middle of a drag).
            during = self.random.choice(KEYS) if self.random.random() < 0.25 else ""
            self.log("drag %d,%d to %d,%d %s" % (x, y, to[0], to[1], during))
            self.tool("mousemove", "--window", self.window, x, y)
            self.tool("mousedown", 1)
            for part in range(1, 6):
                self.tool("mousemove", "--window", self.window, x + (to[0] - x) * part // 5,
                          y + (to[1] - y) * part // 5)
                if during and part == 3:
                    self.tool("key", "--clearmodifiers", during)
            self.tool("mouseup", 1)
        elif choice < 0.62:
            button = self.random.choice((4, 5))
            count = self.random.randint(1, 6)
            modifier = self.random.choice(("", "", "ctrl"))
            self.log("wheel %d x%d at %d,%d %s" % (button, count, x, y, modifier))
            self.tool("mousemove", "--window", self.window, x, y)
            if modifier:
                self.tool("keydown", modifier)
            self.tool("click", "--repeat", count, button)
            if modifier:
                self.tool("keyup", modifier)
        elif choice < 0.97:
            keys = [self.random.choice(KEYS) for _ in range(self.random.randint(1, 3))]
            self.log("keys %s" % " ".join(keys))
            self.tool("key", "--clearmodifiers", "--delay", "40", *keys)
        else:
            steps = self.random.randint(1, 3)
            key = self.random.choice(("ctrl+Tab", "ctrl+shift+Tab"))
            self.log("page %s x%d, back" % (key, steps))
            self.tool("windowfocus", "--sync", self.window)
            self.tool("key", "--clearmodifiers", "--delay", "300", *([key] * steps))
            time.sleep(1)
            self.to_venue_page()
        time.sleep(self.random.choice((0.05, 0.1, 0.3)))
        self.answer_boxes()


def last_geometry(stdout_path):
    """The program's last line of where its controls lie, without its head."""
    lines = [line for line in read_text(stdout_path).splitlines() if CONTROL_GEOMETRY in line]
    return lines[-1].split(CONTROL_GEOMETRY, 1)[1] if lines else ""


def shown_page_is_venue(stdout_path):
    return VENUE_PAGE in last_geometry(stdout_path).split()


def window_of(env, pid, root):
    """The program's largest visible window with the program's name in its
    title (the main window)."""
    found = run_tool(["xdotool", "search", "--onlyvisible", "--pid", str(pid), ""], env, check=False)
    best = None
    for line in found.stdout.split():
        if int(line) == root or "Trevalo" not in title(env, line):
            continue
        geometry = run_tool(["xdotool", "getwindowgeometry", "--shell", line], env, check=False).stdout
        width = re.search(r"WIDTH=(\d+)", geometry)
        if width and int(width.group(1)) >= 1130 and (best is None or int(width.group(1)) > best[1]):
            best = (int(line), int(width.group(1)))
    return best[0] if best else None


def accept_boxes(env, pid, window, root):
    """OK in a warning about the read (names it renamed), never in the
    progress window (Cancel); always false (for a wait)."""
    for box in other_windows(env, pid, window, root):
        if title(env, box) == READ_WARNING:
            run_tool(["xdotool", "windowfocus", "--sync", str(box)], env, check=False)
            run_tool(["xdotool", "key", "--clearmodifiers", "Return"], env, check=False)
    return False


def title(env, window):
    return run_tool(["xdotool", "getwindowname", str(window)], env, check=False).stdout.strip()


def height_of(env, window):
    geometry = run_tool(["xdotool", "getwindowgeometry", "--shell", str(window)], env, check=False).stdout
    found = re.search(r"HEIGHT=(\d+)", geometry)
    return int(found.group(1)) if found else 0


def open_by_keys(monkey, path):
    """Ctrl+O, the question whether to save answered No (Tab from the
    default Yes, then Space; when that reached Save, the Save As dialog is
    cancelled and the next try tabs once more), the name typed into the file
    dialog, Return; waits until the window names the file."""
    env, window = monkey.env, monkey.window
    monkey.answer_boxes()
    # A read that had to change the file marks the project as changed.
    shown = (os.path.basename(path) + " - ", os.path.basename(path) + "* - ")
    deadline = time.monotonic() + OPEN_SECONDS
    typed = 0
    asked = 0
    tabs = 1
    while time.monotonic() < deadline and monkey.program.poll() is None:
        boxes = monkey.boxes()
        if not boxes:
            if title(env, window).startswith(shown):
                monkey.log("opened: %s" % title(env, window))
                return True
            if time.monotonic() >= asked:
                monkey.log("open %s: ctrl+o" % path)
                monkey.tool("windowfocus", "--sync", window)
                monkey.tool("key", "--clearmodifiers", "ctrl+o")
                asked = time.monotonic() + OPEN_RETRY_SECONDS
            time.sleep(0.5)
            continue
        asked = time.monotonic() + OPEN_RETRY_SECONDS
        box = boxes[-1]
        name = title(env, box)
        if name == OPEN_DIALOG and height_of(env, box) >= DIALOG_HEIGHT:
            # A dialog that is shown may not take keys yet: the name is typed
            # again while the dialog stays.
            if time.monotonic() >= typed:
                time.sleep(1)
                monkey.log("file dialog: typed the name")
                monkey.tool("windowfocus", "--sync", box)
                monkey.tool("key", "--clearmodifiers", "ctrl+a", "BackSpace")
                monkey.tool("type", "--delay", "30", path)
                time.sleep(0.5)
                monkey.tool("key", "--clearmodifiers", "Return")
                typed = time.monotonic() + 15
        elif name == OPEN_DIALOG:
            monkey.log("question: No (%d Tab)" % tabs)
            monkey.tool("windowfocus", "--sync", box)
            time.sleep(0.5)
            monkey.tool("key", "--clearmodifiers", "--delay", "100", *(["Tab"] * tabs + ["space"]))
        elif name == READ_WARNING:
            monkey.log("read warning: OK")
            accept_boxes(env, monkey.program.pid, window, monkey.root)
        elif name == SAVE_DIALOG:
            monkey.log("save dialog: Escape")
            monkey.tool("windowfocus", "--sync", box)
            monkey.tool("key", "--clearmodifiers", "Escape")
            tabs += 1
        time.sleep(1)
    monkey.log("open not done: %s" % title(env, window))
    return False


def quit_by_keys(monkey):
    """Ctrl+Q, the question whether to save answered No (as at the open);
    the exit code, or None when the program did not end."""
    deadline = time.monotonic() + EXIT_SECONDS
    asked = 0
    tabs = 1
    while time.monotonic() < deadline:
        if monkey.program.poll() is not None:
            return monkey.program.returncode
        boxes = monkey.boxes()
        if not boxes and time.monotonic() >= asked:
            monkey.log("quit")
            monkey.tool("windowfocus", "--sync", monkey.window)
            monkey.tool("key", "--clearmodifiers", "ctrl+q")
            asked = time.monotonic() + OPEN_RETRY_SECONDS
        elif boxes:
            name = title(monkey.env, boxes[-1])
            monkey.log("box %r at the quit: %s" % (name, "Escape" if name == SAVE_DIALOG else "No"))
            monkey.tool("windowfocus", "--sync", boxes[-1])
            time.sleep(0.5)
            if name == SAVE_DIALOG:
                monkey.tool("key", "--clearmodifiers", "Escape")
                tabs += 1
            else:
                monkey.tool("key", "--clearmodifiers", "--delay", "100", *(["Tab"] * tabs + ["space"]))
        time.sleep(1)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--project", help="the project to start on (default: the stage's Arena)")
    parser.add_argument("--open", help="the project opened at the end (default: a copy of the start's)")
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--minutes", type=float, default=3)
    parser.add_argument("--opens", type=int, default=1, help="opens, each after its share of the minutes")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    program_path = os.path.abspath(args.program)
    project = args.project or os.path.join(os.path.dirname(program_path), "..", "ExampleProjects", "Arena.kvpr")
    if not os.path.exists(project):
        found = [os.path.join(top, name) for top, _, names in os.walk(os.path.dirname(project)) for name in names
                 if name == "Arena.kvpr"]
        project = found[0] if found else project
    os.makedirs(args.out, exist_ok=True)
    server = XServer(SCREEN, os.path.join(args.out, "xvfb.log"))
    status = 0
    with tempfile.TemporaryDirectory(prefix="trevalo-random-") as folder, \
            open(os.path.join(args.out, "actions.log"), "w", encoding="utf-8") as actions:
        env, start = prepare_home(folder, project)
        second = os.path.join(folder, "projects", "Other-" + os.path.basename(args.open or project))
        shutil.copyfile(args.open or project, second)
        env["DISPLAY"] = server.display
        env[CONTROL_GEOMETRY_VARIABLE] = "1"
        stdout_path = os.path.join(args.out, "program.log")
        program = None
        try:
            with open(stdout_path, "w", encoding="utf-8") as output:
                program = subprocess.Popen(["stdbuf", "-oL", program_path, "-logQt", start], env=env, stdout=output,
                                           stderr=subprocess.STDOUT, cwd=folder)
                root = root_window(server.display)
                window = wait_for(lambda: program.poll() is not None and -1 or window_of(env, program.pid, root),
                                  START_SECONDS, "the main window")
                if window == -1:
                    raise SmokeFailure("the program ended (%d) before its window showed" % program.returncode)
                # A warning about the project read (names it renamed) is
                # taken with OK.
                wait_for(lambda: STARTUP_DONE in read_text(stdout_path) or program.poll() is not None
                         or accept_boxes(env, program.pid, window, root), START_SECONDS, "the end of the start-up")
                monkey = Monkey(env, program, window, root, stdout_path, args.seed, actions)
                monkey.log("seed %d, %s on %s" % (args.seed, os.path.basename(program_path), start))
                # Rounds of input, each ended by an open of the other file.
                for round in range(args.opens):
                    monkey.to_venue_page()
                    end = time.monotonic() + args.minutes * 60 / args.opens
                    while time.monotonic() < end and program.poll() is None:
                        monkey.step()
                    if program.poll() is None:
                        monkey.to_venue_page()
                        # Every other open starts while a drag in a view is
                        # under way; the button is let go after it.
                        held = monkey.random.random() < 0.5
                        if held:
                            monkey.hold_button()
                        opened = open_by_keys(monkey, second if round % 2 == 0 else start)
                        if held:
                            monkey.release_button()
                        if not opened:
                            status = 1
                            break
                if program.poll() is None:
                    # The views take the opened venue in later turns.
                    time.sleep(5)
                    code = quit_by_keys(monkey)
                    monkey.log("exit %s" % code)
                    if code is None:
                        print("the program did not end after Ctrl+Q", file=sys.stderr)
                        status = 1
                    elif code != 0:
                        status = 1
                else:
                    monkey.log("the program ended by itself: %d" % program.returncode)
                    status = 1
        except SmokeFailure as failure:
            print("random-venue-input: %s" % failure, file=sys.stderr)
            status = 1
        finally:
            if program and program.poll() is None:
                program.kill()
                program.wait()
            server.stop()
    text = read_text(stdout_path)
    reports = sum(text.count(marker) for marker in REPORTS)
    print("seed %d: %d sanitizer report(s), exit code %s; %s" % (args.seed, reports, program.returncode if program
                                                                  else None, stdout_path))
    return 1 if reports or status else 0


if __name__ == "__main__":
    sys.exit(main())
