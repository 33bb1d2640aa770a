#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
"""The strings of an installer's database, read from its string pool as Windows Installer
reads them: decoded in the code page that the pool's header declares.

    msi-strings.py MSI

Prints the code page on the first line, then every string of the pool, one a line (a line
break inside a string as \\n; in code page 0, any other letter than ASCII as U+FFFD). Reads the
file itself, not through msitools.
"""
import struct
import sys

import olefile

# Stream names of the database's tables are written 6 bits a letter, two letters a character.
ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz._"


def stream_name(stored):
    name = ""
    for character in stored:
        code = ord(character)
        if 0x3800 <= code < 0x4800:
            code -= 0x3800
            name += ALPHABET[code & 0x3F] + ALPHABET[(code >> 6) & 0x3F]
        elif 0x4800 <= code < 0x4840:
            name += ALPHABET[code - 0x4800]
        elif code == 0x4840:
            name += "!"  # a table, not a stream of the installer's own
        else:
            name += character
    return name


def main(msi):
    package = olefile.OleFileIO(msi)
    streams = {stream_name(entry[0]): entry for entry in package.listdir() if len(entry) == 1}
    pool = package.openstream(streams["!_StringPool"]).read()
    data = package.openstream(streams["!_StringData"]).read()
    words = struct.unpack("<%dH" % (len(pool) // 2), pool)
    codepage = words[0] | ((words[1] & 0x7FFF) << 16)
    print(codepage)
    # Code page 0 is the reading machine's own: only ASCII reads the same everywhere.
    encoding = "cp%d" % codepage if codepage else "ascii"
    entry, offset = 1, 0
    count = len(words) // 2
    while entry < count:
        length, references = words[2 * entry], words[2 * entry + 1]
        if length == 0 and references == 0:
            entry += 1
            continue
        if length == 0:  # a string of 64 KiB or more: its length in the next entry, high word last
            length = (words[2 * entry + 3] << 16) | words[2 * entry + 2]
            entry += 2
        else:
            entry += 1
        print(data[offset : offset + length].decode(encoding, "replace").replace("\n", "\\n"))
        offset += length


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: msi-strings.py MSI")
    main(sys.argv[1])
