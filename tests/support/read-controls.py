#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The named controls of a running program as AT-SPI reports them, one line each:
# name, text, 1 if it has the keyboard focus, and its place in the window ("x y
# width height" from the window's top left corner), separated by the ASCII unit
# separator (tabs would run together around an empty text).
#
#   read-controls.py PID SECONDS
#
# Waits up to SECONDS for the amount box to be on the bus. Debian's python3 is the
# one with python3-pyatspi.
import sys
import time

import pyatspi

pid = int(sys.argv[1])
deadline = time.monotonic() + float(sys.argv[2])


def program_accessible():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def named_controls(node, window):
    for child in node:
        if child is None:
            continue
        if child.name:
            try:
                text = child.queryText().getText(0, -1)
            except NotImplementedError:
                text = ""
            focused = child.getState().contains(pyatspi.STATE_FOCUSED)
            box = extents(child)
            place = f"{box.x - window.x} {box.y - window.y} {box.width} {box.height}"
            yield child.name, text.replace("\\", "\\\\").replace("\n", "\\n"), int(focused), place
        yield from named_controls(child, window)


while True:
    application = program_accessible()
    controls = []
    if application is not None and application.childCount > 0 and application[0] is not None:
        controls = list(named_controls(application, extents(application[0])))
    if any(name == "Suma" for name, _, _, _ in controls) or time.monotonic() > deadline:
        break
    time.sleep(0.2)
for name, text, focused, place in controls:
    print(f"{name}\x1f{text}\x1f{focused}\x1f{place}")
