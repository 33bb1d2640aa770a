#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds an installer's database in the code page its source declares, around wixl.

    msi-codepage.py ascii WXS OUTPUT TEXTS
        OUTPUT: WXS with every attribute value that is not plain ASCII replaced by a token;
        TEXTS (JSON): the code page that WXS's Product declares, and each token's text. Stops
        with a message when a text has letters that the code page lacks.
    msi-codepage.py apply MSI TEXTS MSIINFO MSIBUILD
        The database of MSI (built by wixl from OUTPUT) set to that code page, and each token
        replaced by its text, then read back.

wixl (msitools 0.101) writes every database in code page 0, whatever the Product declares,
storing what it can of a text as single bytes of Windows' Western code page: it drops the
letters that code page lacks (c, d, l, n, r and t with caron or acute, all in Slovak) and
crashes on a text that mixes both kinds. Given only ASCII, it stores everything as it is;
importing the table _ForceCodepage then sets the database's code page, and the tables holding
tokens are imported again with their texts, which the database now stores in that code page.
The summary information is not a table: msi-summary.py puts it into its code page.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

TOKEN = "KELIMARTEXT%04d"
# An attribute value in an element other than Package (whose texts go to the summary
# information, not the database) and other than a source file's path on the build machine.
ELEMENT = re.compile(r"<(?P<name>[A-Za-z]+)(?P<attributes>[^<>]*)>")
ATTRIBUTE = re.compile(r'(?P<name>[A-Za-z]+)="(?P<value>[^"]*)"')
UNTOUCHED_ELEMENTS = {"Package"}
UNTOUCHED_ATTRIBUTES = {"Source", "SourceFile"}


def fail(message):
    sys.exit("msi-codepage.py: %s" % message)


def make_ascii(wxs, output, texts_file):
    with open(wxs, encoding="utf-8") as source:
        text = source.read()
    declared = re.search(r'<Product\b[^>]*\bCodepage="([0-9]+)"', text)
    if not declared:
        fail("%s: its Product declares no Codepage" % wxs)
    codepage = int(declared.group(1))
    texts = {}

    def replace_value(attribute, element):
        value = attribute.group("value")
        if value.isascii() or element in UNTOUCHED_ELEMENTS or attribute.group("name") in UNTOUCHED_ATTRIBUTES:
            return attribute.group(0)
        if any(ord(letter) < 32 for letter in value):
            fail('%s: the text "%s" holds a control character' % (wxs, value))
        try:
            value.encode("cp%d" % codepage)
        except UnicodeEncodeError:
            missing = "".join(sorted({letter for letter in value if not letter.isascii()
                                      and not can_encode(letter, codepage)}))
            fail('%s: the text "%s" has letters that code page %d lacks: %s' % (wxs, value, codepage, missing))
        token = TOKEN % len(texts)
        if token in text:
            fail("%s already holds %s" % (wxs, token))
        texts[token] = value
        return '%s="%s"' % (attribute.group("name"), token)

    def replace_element(element):
        name = element.group("name")
        attributes = ATTRIBUTE.sub(lambda attribute: replace_value(attribute, name), element.group("attributes"))
        return "<%s%s>" % (name, attributes)

    # Comments stay as they are: wixl reads none of them.
    parts = re.split(r"(<!--.*?-->)", text, flags=re.DOTALL)
    converted = "".join(part if part.startswith("<!--") else ELEMENT.sub(replace_element, part) for part in parts)
    with open(output, "w", encoding="utf-8") as result:
        result.write(converted)
    with open(texts_file, "w", encoding="utf-8") as result:
        json.dump({"codepage": codepage, "texts": texts}, result, ensure_ascii=False, indent=1, sort_keys=True)


def can_encode(letter, codepage):
    try:
        letter.encode("cp%d" % codepage)
        return True
    except UnicodeEncodeError:
        return False


def run(*command):
    result = subprocess.run(command, capture_output=True)
    if result.returncode != 0:
        fail("%s ended with %d: %s" % (" ".join(command), result.returncode,
                                        result.stderr.decode("utf-8", "replace").strip()))
    return result.stdout.decode("utf-8")


def apply(msi, texts_file, msiinfo, msibuild):
    with open(texts_file, encoding="utf-8") as source:
        settings = json.load(source)
    codepage, texts = settings["codepage"], settings["texts"]
    with tempfile.TemporaryDirectory() as work:
        force = os.path.join(work, "_ForceCodepage.idt")
        with open(force, "w", encoding="ascii", newline="") as table:
            table.write("\r\n\r\n%d\t_ForceCodepage\r\n" % codepage)
        run(msibuild, msi, "-i", force)

        tokens = re.compile("|".join(map(re.escape, texts)) or "(?!)")
        changed = {}
        for name in run(msiinfo, "tables", msi).split():
            if name.startswith("_"):
                continue
            exported = run(msiinfo, "export", msi, name)
            if tokens.search(exported):
                changed[name] = tokens.sub(lambda token: texts[token.group(0)], exported)
        for name, table in sorted(changed.items()):
            path = os.path.join(work, name + ".idt")
            with open(path, "w", encoding="utf-8", newline="") as idt:
                idt.write(table)
            run(msibuild, msi, "-i", path)

        # Read back: the declared code page, every text whole and no token left.
        header = run(msiinfo, "export", msi, "_ForceCodepage").split("\r\n")[2]
        if header != "%d\t_ForceCodepage" % codepage:
            fail("%s: the database's code page reads '%s', not %d" % (msi, header, codepage))
        tables = {name: run(msiinfo, "export", msi, name) for name in run(msiinfo, "tables", msi).split()
                  if not name.startswith("_")}
        for name, table in sorted(changed.items()):
            if tables[name] != table:
                fail("%s: the table %s does not read back as written in code page %d" % (msi, name, codepage))
        left = sorted(token for token in texts if any(token in table for table in tables.values()))
        if left:
            fail("%s still holds %s" % (msi, ", ".join(left)))


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "ascii":
        make_ascii(*sys.argv[2:])
    elif len(sys.argv) == 6 and sys.argv[1] == "apply":
        apply(*sys.argv[2:])
    else:
        sys.exit("usage: msi-codepage.py ascii WXS OUTPUT TEXTS | apply MSI TEXTS MSIINFO MSIBUILD")


if __name__ == "__main__":
    try:
        main()
    except (OSError, ValueError) as error:
        fail(str(error))
