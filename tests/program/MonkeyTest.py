#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a random hand, watched from outside, under Xvfb with
# openbox: typed keys, clicks, middle clicks, context menus, pastes and drags
# into every box, while the clipboard and the selection are owned by nobody or
# hold nothing, only an image, only HTML, only a file list, a megabyte of text
# or a line of text with or without line breaks; the window resized, minimised
# and left for the desktop; the session ended by SIGTERM, SIGHUP or SIGINT while
# the window is shown and in the first moments of a start, often within 100 ms.
# It fails when the program ends by itself, ends with an exit code other than 0,
# prints a sanitizer report, or stops answering: every few actions the amount
# box is given a number and asked for a copy of it through the clipboard (see
# probe for when a window at work counts as answering late, not as stuck). A
# failure names the seed, the last actions and what the test saw, and keeps the
# run's record.
#
#   MonkeyTest.py PROGRAM [SECONDS]    about SECONDS of actions (default 60)
#   KELIMAR_SEED=N repeats a run's actions; KELIMAR_MONKEY_ACTIONS=N runs N actions instead.
import base64
import os
import random
import shutil
import signal
import sys
import time
import xml.etree.ElementTree as ElementTree
from pathlib import Path

support = Path(__file__).resolve().parent.parent / "support"
sys.path.insert(0, str(support))
from xdisplay import Failure, Program, run, run_test, spawn, start_display, stop, wait_for, work, xdo

program = sys.argv[1]
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
# The test's own xclip takes the clipboard and the selection while the program
# may still be working through older events (a sanitizer build lags seconds
# behind). When the program then selects text, it claims the selection with the
# time of the event it is at, which is before xclip's claim: the X server keeps
# the later owner, as it must, and the toolkit says so in this line. Only the
# test's quick claims cause it; anything else printed still fails.
accepted_lines = ["qt.qpa.clipboard: QXcbClipboard::setMimeData: Cannot set X11 selection owner"]
# LeakSanitizer, in a sanitizer build, knows the toolkit's own leaks.
os.environ["LSAN_OPTIONS"] = (os.environ.get("LSAN_OPTIONS")
                              or f"suppressions={support / 'lsan.supp'}:print_suppressions=0")

seed = int(os.environ.get("KELIMAR_SEED") or time.time_ns() % 1000000000)
rng = random.Random(seed)
print(f"seed {seed}: KELIMAR_SEED={seed} repeats this run's actions", flush=True)
most_actions = int(os.environ.get("KELIMAR_MONKEY_ACTIONS") or 0) or None
actions = probes = starts = 0
began = time.monotonic()
action_log = open(work / "actions", "w", buffering=1)


def note(what):
    action_log.write(f"{time.monotonic() - began:.3f} s, action {actions}: {what}\n")


# A failure names the seed and shows the last actions, and keeps what the run saw
# in a folder of its own beside the test's (KELIMAR_MONKEY_KEEP chooses another):
# every action, what the program printed, the display's logs and the screen.
def report(what):
    kept = Path(os.environ.get("KELIMAR_MONKEY_KEEP") or os.getcwd()) / f"MonkeyTest-seed-{seed}"
    print(f"FAIL: {what} (seed {seed}, action {actions}); the last actions:", file=sys.stderr)
    sys.stderr.writelines((work / "actions").read_text().splitlines(keepends=True)[-12:])
    shutil.rmtree(kept, ignore_errors=True)
    kept.mkdir(parents=True)
    for name in ("actions", "stdout", "stderr", "xvfb.log", "openbox.log"):
        if (work / name).exists():
            shutil.copy(work / name, kept)
    (kept / "failure").write_text(f"FAIL: {what}\n")
    if "DISPLAY" in os.environ:
        run("xwd", "-root", "-silent", "-out", kept / "screen.xwd")
    print(f"kept in {kept}: every action, what the program printed, the display's logs and the screen", file=sys.stderr)


def pause():
    time.sleep(rng.randrange(40) / 1000)


# The controls in window coordinates (left, top, width, height), as the window's
# layout places them, by kind; each kind is as likely as another. The count boxes
# are the even-numbered edit boxes from Edit2 on, the subtotal boxes the
# odd-numbered ones from Edit3 on.
places = {widget.get("name"): [int(widget.find(f"property[@name='geometry']/rect/{side}").text)
                               for side in ("x", "y", "width", "height")]
          for widget in ElementTree.parse(support.parent.parent / "resources/Unit1.ui").iter("widget")
          if widget.find("property[@name='geometry']") is not None}
edits = range(2, sum(name.startswith("Edit") for name in places) + 1)
kinds = [[places["Edit1"]], [places["Button1"]], [places["Memo1"]], [places["Image1"]],
         [places[f"Edit{box}"] for box in edits if box % 2 == 0], [places[f"Edit{box}"] for box in edits if box % 2]]
# Sizes of the window a resize chooses from: tiny, around the controls' extent, large.
controls_width, controls_height = places["ClientArea"][2:]
sizes = [8, 60, 150, controls_width - 1, controls_width, controls_height - 1, controls_height, 600, 1000]
designed = area = (1, 1)


# A point in a control, or now and then anywhere in the window. Where the window
# is smaller than designed, the point is moved into it: a click beside the window
# would reach the desktop, whose menus belong to openbox.
def point():
    if rng.randrange(5) == 0:
        x, y = rng.randrange(designed[0]), rng.randrange(designed[1])
    else:
        left, top, width, height = rng.choice(rng.choice(kinds))
        x, y = left + rng.randrange(width), top + rng.randrange(height)
    return (x if x < area[0] else x * area[0] // designed[0]), (y if y < area[1] else y * area[1] // designed[1])


def measure():
    global area
    shape = dict(line.split("=", 1) for line in run("xdotool", "getwindowgeometry", "--shell", window).split())
    area = int(shape.get("WIDTH", 1)), int(shape.get("HEIGHT", 1))


def click_at(x, y, *click):
    xdo("mousemove", "--window", window, x, y, "click", *click)


# The clipboard and the selection: what the test last put in each (nothing has
# been copied on a new display), and the xclip that owns it. Owned by nobody
# comes twice as often as each other state: a new desktop's clipboard, and one
# whose owner has quit.
texts = ["12345", "12345\n", "12\n34", "12345\r\n", "\n12345", " 1 000 ", "-17", "999999999999", "sto", "12,50 €",
         "3\t4", "\u200f12345", "\r"]
offered = {"nothing": ("UTF8_STRING", b""), "page": ("text/html", b"<p><b>12 345</b><br>67</p>"),
           "picture": ("image/png", base64.b64decode(
               "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==")),
           "files": ("text/uri-list", b"file:///tmp/12345.txt\r\nfile:///home/ucet/suma%20n.txt\r\n"),
           "megabyte": ("UTF8_STRING", b"3" * 1048576),
           "megabyte-lines": ("UTF8_STRING", b"\n".join([b"7" * 80] * 13107 + [b"7" * 16])),
           **{f"text {number}": ("UTF8_STRING", text.encode()) for number, text in enumerate(texts)}}
for name, (_, content) in offered.items():
    (work / name).write_bytes(content)
contents = ["nobody", "nobody", "nothing", "picture", "page", "files", "megabyte", "megabyte-lines", "text"]
state = {"clipboard": "nobody", "primary": "nobody"}
owner = {"clipboard": None, "primary": None}


def targets(selection):
    return run("xclip", "-o", "-selection", selection, "-t", "TARGETS", seconds=5).strip("\n")


# An xclip that owns the selection and offers only the content, as its one type.
def hold(selection, content):
    release(selection)
    kind = offered[content][0]
    owner[selection] = spawn("xclip", "-quiet", "-selection", selection, "-t", kind, "-i", work / content)
    if not wait_for(10, lambda: targets(selection) == f"TARGETS\n{kind}"):
        raise Failure(f"xclip did not take the {selection} selection within 10 s")


# The selection's xclip ends, if it has not ended already when the program took the selection.
def release(selection):
    if owner[selection]:
        stop(owner[selection])
        owner[selection] = None


def set_selection():
    selection = rng.choice(["clipboard", "primary"])
    state[selection] = rng.choice(contents)
    if state[selection] == "text":
        state[selection] = f"text {rng.randrange(len(texts))}"
    put(selection)


# The selection in the state last chosen for it.
def put(selection):
    content = state[selection]
    if content != "nobody":
        hold(selection, content)
    else:  # the owner ends without handing the selection to anyone
        hold(selection, "text 0")
        release(selection)
        if not wait_for(10, lambda: not targets(selection)):
            raise Failure(f"the {selection} selection still has an owner")
    shown = f"text {texts[int(content[5:])]!r}" if content.startswith("text ") else content
    note(f"the {selection} selection: {shown}")


def type_text():
    characters = "0123456789012345678901234567890123456789.,-+eEaZ/*   "
    text = "".join(rng.choice(characters) for _ in range(rng.randrange(12) + 1))
    note(f"type '{text}'")
    xdo("type", "--delay", "5", "--", text)


keys = ["Return", "Return", "KP_Enter", "Tab", "Tab", "shift+Tab", "BackSpace", "Delete", "Left", "Right", "Up", "Down",
        "Home", "End", "shift+Home", "shift+End", "ctrl+a", "ctrl+z", "ctrl+shift+z", "ctrl+y", "ctrl+x", "ctrl+c",
        "Escape", "ctrl+Return", "shift+Return", "alt+r", "alt+shift+r", "r", "R", "space", "Page_Up", "Page_Down",
        "Menu", "shift+F10", "Insert", "ctrl+Insert", "ctrl+Left", "ctrl+BackSpace", "alt+v", "alt+Return", "F1"]


def press_key(key=None):
    key = key or rng.choice(keys)
    note(f"key {key}")
    xdo("key", "--clearmodifiers", key)


def click(button="1", repeat=1, what="left click"):
    x, y = point()
    note(f"{what} at {x},{y}")
    click_at(x, y, "--repeat", repeat, "--delay", "30", button)


def left_click():
    repeat = rng.choice([1, 1, 1, 1, 2, 3])
    click("1", repeat, f"left click x{repeat}")


# Ctrl+V or Shift+Insert, mostly into a control clicked first, else into the focused one.
def paste_keys():
    if rng.randrange(4) != 0:
        click()
    press_key(rng.choice(["ctrl+v", "shift+Insert", "ctrl+v", "shift+Insert", "ctrl+shift+v"]))


# The context menu of a box, then Escape, an item by the arrow keys, Paste by its
# letter, a click elsewhere, or nothing.
def context_menu():
    click("3", what="right click")
    pause()
    way = rng.randrange(5)
    if way == 1:
        downs = rng.randrange(10)
        note(f"key Down x{downs}, Return")
        xdo("key", "--delay", "10", *["Down"] * downs, "Return")
    elif way == 3:
        click()
    elif way == 4:
        note("the menu left open")
    else:
        press_key({0: "Escape", 2: "v"}[way])


# A word selected with a double click, dragged to another place and dropped.
def drag():
    (from_x, from_y), (x, y) = point(), point()
    note(f"drag from {from_x},{from_y} to {x},{y}")
    click_at(from_x, from_y, "--repeat", "2", "--delay", "30", "1")
    for step in (("mousedown", "1"), ("mousemove", "--window", window, (from_x + x) // 2, (from_y + y) // 2),
                 ("mousemove", "--window", window, x, y), ("mouseup", "1")):
        pause()
        xdo(*step)


def resize():
    size = rng.choice(sizes) + rng.randrange(20), rng.choice(sizes) + rng.randrange(20)
    note(f"resize to {size[0]}x{size[1]}")
    xdo("windowsize", window, *size)
    measure()


# The window minimised and, a moment later, shown again.
def minimise():
    note("minimise and restore")
    xdo("windowminimize", "--sync", window)
    pause()
    xdo("windowactivate", "--sync", window)


# A click on the desktop, which takes the focus from the window, or back to the window.
def leave():
    if rng.randrange(2) == 0:
        note("click on the desktop")
        xdo("mousemove", "0", "767", "click", "1")
    else:
        note("activate the window")
        xdo("windowactivate", window)


# Alt+F4, once the window answers: then it is active, and no menu holds the keyboard.
def close():
    probe()
    press_key("alt+F4")
    kelimar.expect_clean_end("Alt+F4", 20)
    start()


signals = [signal.SIGTERM, signal.SIGHUP, signal.SIGINT]


def end_session():
    sent = rng.choice(signals)
    note(sent.name)
    kelimar.process.send_signal(sent)
    kelimar.expect_clean_end(sent.name, 10)
    start()


# The program again; half the time the session first ends while it starts, at a
# random moment of its first 1.5 s, within its first 100 ms half of those times.
def start():
    global kelimar, window, starts
    if rng.randrange(2) == 0:
        sent = rng.choice(signals)
        delay = rng.randrange(100) if rng.randrange(2) == 0 else rng.randrange(1500)
        what = f"{sent.name} {delay / 1000:.3f} s into main"
        note(f"start, {what}")
        starts += 1
        kelimar = Program(program, accepted_lines)
        kelimar.wait_until_catching()
        time.sleep(delay / 1000)
        kelimar.process.send_signal(sent)
        kelimar.expect_clean_end(what, 10)
    note("start")
    starts += 1
    kelimar = Program(program, accepted_lines)
    window = kelimar.window(60)
    xdo("windowactivate", "--sync", window)
    measure()


# Whether the window copies what the amount box was given: the boxes over it
# closed, the window at its designed size, a click into the amount box, a number
# typed over its text, selected and copied (Ctrl+C), and the copy read back from
# the clipboard; what the look saw if not. A box the program shows over its
# window (F1's notice, and Qt's own about box over that) takes the keyboard from
# the window until it is closed: as a user does, each is made active and closed
# with Escape, the topmost first. Tooltips and menus are no boxes: the window
# manager does not manage them.
def answering(number):
    for box in reversed(kelimar.windows()):
        if box != window and "window state:" in run("xprop", "-id", box, "WM_STATE", seconds=5):
            xdo("windowactivate", "--sync", box)
            xdo("key", "Escape")
    xdo("key", "Escape")
    xdo("windowactivate", "--sync", window)
    xdo("windowsize", window, *designed)
    measure()
    left, top, _, height = places["Edit1"]
    click_at(left + 4, top + height // 2, "1")
    xdo("key", "ctrl+a")
    xdo("type", number)
    xdo("key", "ctrl+a", "ctrl+c")
    copied = run("xclip", "-o", "-selection", "clipboard", seconds=5)[:60]
    if copied == str(number):
        return ""
    active = run("xdotool", "getactivewindow", "getwindowname").strip()
    seen = f"the clipboard held {copied!r}, the active window was {active!r}"
    note(f"no copy of {number} yet: {seen}")
    return seen


# Fails when the window stops answering. A window that is working is not stuck:
# on a busy machine the pastes of a few megabytes into the status area may keep
# it at work for longer than 30 s, and its share of the processor tells the two
# apart. It has stopped answering when 30 s pass while it used less than a tenth
# of them, when it works through 60 s of processor time, or after 150 s in any case.
def probe():
    global probes
    kelimar.quiet()
    probes += 1
    number = 100000000 + probes
    note(f"is the window answering? (probe {probes})")
    began_at, processor_before = time.monotonic(), kelimar.processor_seconds()
    while seen := answering(number):
        kelimar.check_running()
        waited, worked = time.monotonic() - began_at, kelimar.processor_seconds() - processor_before
        if waited >= 30 and worked * 10 < waited or worked >= 60 or waited >= 150:
            raise Failure(f"the window stopped answering: the amount box gave no copy of {number} in {waited:.0f} s,"
                          f" in which the program used {worked:.0f} s of processor time; the last look saw that {seen}")
        time.sleep(0.1)
    note(f"answered in {time.monotonic() - began_at:.0f} s")
    # The probe took the clipboard and the selection: they go back to what they held.
    put("clipboard")
    put("primary")


# Actions and how often each comes, out of their sum.
weights = {type_text: 10, press_key: 12, left_click: 8, lambda: click("2", what="middle click"): 8, paste_keys: 14,
           context_menu: 8, drag: 3, set_selection: 10, resize: 3, minimise: 1, leave: 2, end_session: 1, close: 1}


def monkey():
    global actions, designed
    start_display()
    start()
    designed = area  # the size the window opens with holds every control without scroll bars
    deadline = time.monotonic() + seconds
    while actions < (most_actions or 0) or most_actions is None and time.monotonic() < deadline:
        actions += 1
        rng.choices(list(weights), list(weights.values()))[0]()
        pause()
        kelimar.check_running()
        if actions % 40 == 0:
            probe()
    if actions % 40:
        probe()
    kelimar.process.send_signal(signal.SIGTERM)
    kelimar.expect_clean_end("SIGTERM at the end", 10)
    print(f"ok: {actions} actions in {time.monotonic() - began:.0f} s ({probes} probes, {starts} starts), seed {seed}")


run_test(monkey, report)
