#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
"""Completes the tables of an installer that wixl built, as Windows Installer wants them.

    msi-tables.py MSI FOLDER MSIINFO MSIBUILD

wixl (msitools 0.101) writes
- only long names of files and folders: Windows Installer wants a short (8.3) name beside every
  long name that is not one (ICE03), "QT6WID~1.DLL|Qt6Widgets.dll";
- no version for any file: a program's or DLL's version is the one in its version resource,
  by which Windows Installer decides whether to replace a file already there. FOLDER is the
  folder the installer was built from, to read them;
- the registry root HKMU (the machine's for an installation for all users, else the user's) as
  4, which Windows Installer does not know: its number is -1.
"""
import os
import re
import struct
import subprocess
import sys
import tempfile

SHORT_LETTERS = r"[^\\/:*?\"<>|+,;=\[\] .]"
SHORT_NAME = re.compile(r"%s{1,8}(\.%s{1,3})?" % (SHORT_LETTERS, SHORT_LETTERS))
# VS_FIXEDFILEINFO, at the start of every version resource: its signature, then its structure's
# version, then the file version as two 32-bit numbers.
FIXED_FILE_INFO = b"\xbd\x04\xef\xfe"
REGISTRY_ROOT_HKMU = -1
WIXL_HKMU = 4


def fail(message):
    sys.exit("msi-tables.py: %s" % message)


def run(*command):
    result = subprocess.run(command, capture_output=True)
    if result.returncode != 0:
        fail("%s ended with %d: %s" % (" ".join(command), result.returncode,
                                        result.stderr.decode("utf-8", "replace").strip()))
    return result.stdout.decode("utf-8")


class Table:
    """A table as msiinfo exports it: three header lines, then a row a line, fields by tabs."""

    def __init__(self, text):
        lines = text.split("\r\n")
        self.header = lines[:3]
        self.columns = lines[0].split("\t")
        self.rows = [line.split("\t") for line in lines[3:] if line]

    def column(self, name):
        return self.columns.index(name)

    def text(self):
        return "\r\n".join(self.header + ["\t".join(row) for row in self.rows]) + "\r\n"


def short_name(long_name, taken):
    """A short name for long_name that none in taken (upper case) has."""
    stem, dot, extension = long_name.rpartition(".")
    if not dot or not stem:
        stem, extension = long_name, ""
    clean = lambda text: re.sub(SHORT_LETTERS.replace("[^", "[", 1), "", text.upper())
    stem, extension = clean(stem), clean(extension)[:3]
    for number in range(1, 10000):
        suffix = "~%d" % number
        name = stem[: 8 - len(suffix)] + suffix + ("." + extension if extension else "")
        if name not in taken:
            taken.add(name)
            return name
    fail("no short name left for %s" % long_name)


def with_short_names(names):
    """names: the long names of one folder's entries, each given "SHORT|long" where it needs one."""
    taken = {name.upper() for name in names if "|" not in name and SHORT_NAME.fullmatch(name)}
    return [name if "|" in name or SHORT_NAME.fullmatch(name) or name == "."
            else "%s|%s" % (short_name(name, taken), name) for name in names]


def file_version(path):
    with open(path, "rb") as program:
        data = program.read()
    at = data.find(FIXED_FILE_INFO)
    if at < 0:
        return ""
    most, least = struct.unpack_from("<II", data, at + 8)
    return "%d.%d.%d.%d" % (most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF)


def main(msi, folder, msiinfo, msibuild):
    tables = {name: Table(run(msiinfo, "export", msi, name)) for name in ("Directory", "Component", "File", "Registry")}
    directories, files = tables["Directory"], tables["File"]
    directory_id, parent, default = (directories.column(name) for name in ("Directory", "Directory_Parent", "DefaultDir"))

    # Folders: short names among the folders of the same parent. The root's SourceDir is no
    # folder's name but the installer's own folder.
    by_parent = {}
    for row in directories.rows:
        if row[parent]:
            by_parent.setdefault(row[parent], []).append(row)
    for rows in by_parent.values():
        for row, name in zip(rows, with_short_names([row[default] for row in rows])):
            row[default] = name

    # Where each folder lies inside FOLDER, the installer's INSTALLDIR.
    def relative(directory):
        row = next(row for row in directories.rows if row[directory_id] == directory)
        if directory == "INSTALLDIR":
            return ""
        name = row[default].split(":")[0].split("|")[-1]
        above = relative(row[parent])
        return above if name == "." else os.path.join(above, name)

    components = tables["Component"]
    component_folder = {row[components.column("Component")]: row[components.column("Directory_")] for row in components.rows}
    component, file_name, version = (files.column(name) for name in ("Component_", "FileName", "Version"))
    by_folder = {}
    for row in files.rows:
        by_folder.setdefault(component_folder[row[component]], []).append(row)
    for directory, rows in by_folder.items():
        for row in rows:
            path = os.path.join(folder, relative(directory), row[file_name])
            if not os.path.isfile(path):
                fail("the installer's file %s is not in %s" % (row[file_name], folder))
            if row[file_name].lower().endswith((".exe", ".dll")):
                row[version] = file_version(path)
        for row, name in zip(rows, with_short_names([row[file_name] for row in rows])):
            row[file_name] = name

    registry = tables["Registry"]
    root = registry.column("Root")
    for row in registry.rows:
        if row[root] == str(WIXL_HKMU):
            row[root] = str(REGISTRY_ROOT_HKMU)

    with tempfile.TemporaryDirectory() as work:
        for name, table in sorted(tables.items()):
            path = os.path.join(work, name + ".idt")
            with open(path, "w", encoding="utf-8", newline="") as idt:
                idt.write(table.text())
            run(msibuild, msi, "-i", path)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: msi-tables.py MSI FOLDER MSIINFO MSIBUILD")
    try:
        main(*sys.argv[1:])
    except (OSError, ValueError, StopIteration) as error:
        fail(str(error))
