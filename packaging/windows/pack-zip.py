#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
"""Packs a folder into a zip that depends on nothing but the files' names and contents.

    pack-zip.py FOLDER ZIP NAME EPOCH

The zip holds one folder, NAME, with FOLDER's files in it: sorted by name, each stamped with
the time EPOCH (seconds since 1970, UTC), with the same attributes and the same compression,
whoever packs it, wherever and whenever. Windows' Extract All shows that time as the files'.
"""
import os
import sys
import time
import zipfile


def main(folder, zip_path, name, epoch):
    stamp = time.gmtime(max(int(epoch), 315532800))[:6]  # a zip holds no time before 1980
    files = []
    for directory, _, names in os.walk(folder):
        files += [os.path.relpath(os.path.join(directory, file), folder) for file in names]
    files.sort()
    with zipfile.ZipFile(zip_path + ".part", "w") as archive:
        for file in files:
            entry = zipfile.ZipInfo(name + "/" + file.replace(os.sep, "/"), stamp)
            # A plain file readable by all: Windows reads no more of it, unzip on Linux the same.
            entry.create_system = 3
            entry.external_attr = 0o100644 << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(folder, file), "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)
    os.replace(zip_path + ".part", zip_path)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: pack-zip.py FOLDER ZIP NAME EPOCH")
    main(*sys.argv[1:])
