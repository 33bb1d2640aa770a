#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts an installer's summary information (what Windows shows under its file's Properties)
into the code page it declares, with the product's language and fixed times.

    msi-summary.py MSI LANGUAGE EPOCH [TEXTS]

wixl writes the summary's texts in UTF-8 whatever code page the summary declares, and Windows
reads them in that code page ("Tím" becomes "TĂ­m" in code page 1250). This writes them in the
declared code page instead, gives the Template the language LANGUAGE (wixl always writes 1033),
and stamps the creation and saving times with EPOCH (seconds since 1970), so that they do not
change from build to build. The package code stays wixl's: each build is a new package.
TEXTS is msi-codepage.py's record of the texts that wixl got as tokens: the summary gets the
texts back (its author is the product's manufacturer).
"""
import json
import struct
import sys

import olefile

STREAM = "\x05SummaryInformation"
CODEPAGE, TEMPLATE, CREATED, SAVED = 1, 7, 12, 13
VT_I2, VT_I4, VT_LPSTR, VT_FILETIME = 2, 3, 30, 64
FILETIME_1970 = 116444736000000000  # 100-ns ticks from 1601 to 1970


def read_section(stream):
    """The properties of the stream's one section, in their order, as (id, type, value)."""
    (byte_order, _, _, _, sets) = struct.unpack_from("<HHI16sI", stream, 0)
    if byte_order != 0xFFFE or sets != 1:
        raise ValueError("not a summary information stream of one section")
    (offset,) = struct.unpack_from("<I", stream, 44)
    size, count = struct.unpack_from("<II", stream, offset)
    properties = []
    for index in range(count):
        property_id, at = struct.unpack_from("<II", stream, offset + 8 + 8 * index)
        at += offset
        (kind,) = struct.unpack_from("<I", stream, at)
        if kind == VT_I2:
            value = struct.unpack_from("<h", stream, at + 4)[0]
        elif kind == VT_I4:
            value = struct.unpack_from("<i", stream, at + 4)[0]
        elif kind == VT_FILETIME:
            value = struct.unpack_from("<Q", stream, at + 4)[0]
        elif kind == VT_LPSTR:
            (length,) = struct.unpack_from("<I", stream, at + 4)
            value = stream[at + 8 : at + 8 + length].rstrip(b"\0")
        else:
            raise ValueError("property %d has a type this script does not know: %d" % (property_id, kind))
        properties.append((property_id, kind, value))
    return offset, size, properties


def write_section(properties):
    values = b""
    offsets = []
    start = 8 + 8 * len(properties)
    for property_id, kind, value in properties:
        offsets.append(struct.pack("<II", property_id, start + len(values)))
        if kind == VT_I2:
            values += struct.pack("<Ihh", kind, value, 0)
        elif kind == VT_I4:
            values += struct.pack("<Ii", kind, value)
        elif kind == VT_FILETIME:
            values += struct.pack("<IQ", kind, value)
        else:
            text = value + b"\0"
            text += b"\0" * (-len(text) % 4)
            values += struct.pack("<II", kind, len(value) + 1) + text
    return struct.pack("<II", start + len(values), len(properties)) + b"".join(offsets) + values


def main(msi, language, epoch, texts_file=None):
    texts = {}
    if texts_file:
        with open(texts_file, encoding="utf-8") as source:
            texts = json.load(source)["texts"]
    package = olefile.OleFileIO(msi, write_mode=True)
    stream = package.openstream(STREAM).read()
    offset, _, properties = read_section(stream)
    codepage = next(value for property_id, _, value in properties if property_id == CODEPAGE) & 0xFFFF
    time = int(epoch) * 10000000 + FILETIME_1970
    changed = []
    for property_id, kind, value in properties:
        if property_id == TEMPLATE:
            platform = value.split(b";")[0]
            value = platform + b";" + language.encode("ascii")
        if kind == VT_LPSTR:
            text = value.decode("utf-8")
            for token, original in texts.items():
                text = text.replace(token, original)
            value = text.encode("cp%d" % codepage)
        if property_id in (CREATED, SAVED):
            value = time
        changed.append((property_id, kind, value))

    # The storage keeps the stream's size: the shorter text leaves zeros after the section,
    # which readers of the summary skip, as they do in most documents' summaries.
    rewritten = stream[:offset] + write_section(changed)
    if len(rewritten) > len(stream):
        raise ValueError("the summary in code page %d is longer than wixl's" % codepage)
    package.write_stream(STREAM, rewritten + b"\0" * (len(stream) - len(rewritten)))
    package.close()


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit("usage: msi-summary.py MSI LANGUAGE EPOCH [TEXTS]")
    try:
        main(*sys.argv[1:])
    except (ValueError, UnicodeError, OSError) as error:
        sys.exit("msi-summary.py: %s: %s" % (sys.argv[1], error))
