# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# A private X display for the python tests that run the real window: Xvfb on a
# free display number with openbox as window manager, the program started as a
# desktop starts it, and the end of every process a test starts. Every wait has
# a limit; a failure is a Failure, which names what the test saw.
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
from pathlib import Path

work = Path(tempfile.mkdtemp())  # what the display and the program print, and the test's own files
started = []  # every process the test starts, ended at its end: the last started first


class Failure(Exception):
    pass


def spawn(*command, **options):
    options.setdefault("stdout", subprocess.DEVNULL)
    options.setdefault("stderr", subprocess.DEVNULL)
    started.append(subprocess.Popen([str(part) for part in command], **options))
    return started[-1]


def stop(process):
    process.terminate()
    process.wait()
    started.remove(process)


# What a command printed, "" if it failed or took too long: the window it works
# on may be gone, which is not the test's failure.
def run(*command, seconds=10):
    try:
        done = subprocess.run([str(part) for part in command], capture_output=True, timeout=seconds)
    except subprocess.TimeoutExpired:
        return ""
    return done.stdout.decode(errors="replace") if done.returncode == 0 else ""


def xdo(*command):
    run("xdotool", *command)


def wait_for(seconds, holds):
    deadline = time.monotonic() + seconds
    while not holds():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


def display_failed(what):
    said = [(work / log).read_text() if (work / log).exists() else "" for log in ("xvfb.log", "openbox.log")]
    raise Failure(f"{what} (display {os.environ.get('DISPLAY', 'not yet known')}); Xvfb said: {said[0]};"
                  f" openbox said: {said[1]}")


# Returns once openbox manages windows: a window mapped while openbox is still
# starting may stay unmanaged and never be shown. Programs started afterwards run
# on this display with a runtime folder of their own, outside the user's session.
def start_display(depth=24):
    os.environ.pop("DISPLAY", None)
    reading, writing = os.pipe()
    xvfb = spawn("Xvfb", "-displayfd", writing, "-screen", "0", f"1024x768x{depth}", "-nolisten", "tcp",
                 pass_fds=[writing], stderr=open(work / "xvfb.log", "w"))
    os.close(writing)
    number = os.read(reading, 32).decode().strip() if select.select([reading], [], [], 10)[0] else ""
    if not number and xvfb.poll() is not None:
        display_failed("Xvfb ended while starting")
    if not number:
        display_failed("Xvfb gave no display number within 10 s")
    os.environ["DISPLAY"] = f":{number}"
    ready = work / "openbox-ready"
    openbox = spawn("openbox", "--startup", f"touch {ready}", stdout=open(work / "openbox.log", "w"),
                    stderr=subprocess.STDOUT)
    if not wait_for(10, lambda: ready.exists() or openbox.poll() is not None) or not ready.exists():
        display_failed("openbox did not finish starting within 10 s")
    # The first key sent to a new display switches the server to the keyboard map
    # of the device that sends it, and openbox then takes its key bindings anew: a
    # key that comes meanwhile may miss them. Super+D, openbox's key to show the
    # desktop, settles the map before the test's own first key, and is pressed
    # again until openbox shows the desktop and then the windows.
    for wanted in "10":
        for _ in range(5):
            xdo("key", "super+d")
            if wait_for(2, lambda: run("xprop", "-root", "_NET_SHOWING_DESKTOP").strip().endswith(f"= {wanted}")):
                break
        else:
            display_failed("openbox did not answer Super+D in 5 tries")
    os.environ.update(QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=str(work / "runtime"))
    (work / "runtime").mkdir(mode=0o700)
    for name in ("DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER", "XDG_CURRENT_DESKTOP"):
        os.environ.pop(name, None)


def how_ended(code):
    return f"exit code {code}" if code >= 0 else f"exit code {128 - code} ({signal.Signals(-code).name})"


class Program:
    """The program as a desktop starts it, not ignoring SIGINT; what it prints
    is kept in work/stdout and work/stderr."""

    def __init__(self, path, accepted_lines=()):
        self.path = os.path.realpath(path)
        self.accepted_lines = set(accepted_lines)  # whole lines it may print, each with its reason
        self.process = spawn("env", "--default-signal=INT", self.path, stdout=open(work / "stdout", "w"),
                             stderr=open(work / "stderr", "w"))

    # Whether the program (not env, which starts it) catches SIGTERM yet, which it
    # arranges first thing in main; before that the dynamic loader is still
    # loading the toolkit, and no program can catch a signal then.
    def catching(self):
        try:
            status = Path(f"/proc/{self.process.pid}/status").read_text()
            return os.readlink(f"/proc/{self.process.pid}/exe") == self.path and any(
                line.startswith("SigCgt:") and int(line.split()[1], 16) & 1 << signal.SIGTERM - 1
                for line in status.splitlines())
        except OSError:
            return False

    def wait_until_catching(self):
        deadline = time.monotonic() + 10
        while not self.catching():
            self.check_running()
            if time.monotonic() > deadline:
                raise Failure("the program caught no SIGTERM within 10 s of its start")

    # Its window once the window manager shows it.
    def window(self, seconds=20):
        deadline = time.monotonic() + seconds
        while not (windows := self.windows()):
            self.check_running()
            if time.monotonic() > deadline:
                raise Failure(f"the program showed no window on {os.environ['DISPLAY']} within {seconds} s")
            time.sleep(0.1)
        return windows[0]

    def windows(self):
        return run("xdotool", "search", "--onlyvisible", "--pid", self.process.pid).split()

    def processor_seconds(self):
        fields = Path(f"/proc/{self.process.pid}/stat").read_text().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def printed(self, stream):
        lines = (work / stream).read_text(errors="replace").splitlines(keepends=True)
        return "".join(line for line in lines if line.rstrip("\n") not in self.accepted_lines)

    # Fails if the program has printed anything but the accepted lines: a
    # sanitizer report that let it go on, a warning of the toolkit.
    def quiet(self, when=""):
        for stream in ("stdout", "stderr"):
            if text := self.printed(stream):
                raise Failure(f"the program printed on {stream}{when}: {text[:4000]}")

    def check_running(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended by itself with {how_ended(self.process.returncode)}: "
                          f"{(work / 'stderr').read_text(errors='replace')[:4000]}")

    # The program ends within SECONDS of WHAT, with exit code 0 and nothing printed.
    def expect_clean_end(self, what, seconds):
        try:
            code = self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {seconds} s of {what}") from None
        started.remove(self.process)
        if code != 0:
            raise Failure(f"{how_ended(code)} after {what}, expected 0: {(work / 'stderr').read_text()}")
        self.quiet(f" after {what}")


# Runs the test, hands a failure (or the test's own error) to report, ends every
# process it started, also when the test is ended by a signal, and exits.
def run_test(test, report):
    for ending in (signal.SIGHUP, signal.SIGTERM):
        signal.signal(ending, lambda number, _: sys.exit(128 + number))
    passed = False
    try:
        test()
        passed = True
    except Failure as failure:
        report(str(failure))
    except Exception:
        traceback.print_exc()
        report(f"the test stopped at: {traceback.format_exc().splitlines()[-1]}")
    finally:
        for process in reversed(started):
            process.terminate()
            try:
                process.wait(3)
            except subprocess.TimeoutExpired:
                process.kill()
                print(f"FAIL: still running 3 s after SIGTERM, killed: {process.args}", file=sys.stderr)
                passed = False
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(0 if passed else 1)
