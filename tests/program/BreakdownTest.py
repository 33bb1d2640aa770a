#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program's --breakdown and --csv, without any display: whole outputs byte for
byte with their messages and exit codes, the CSV read back by Python's csv module, a
million of the largest amounts added up exactly, a line far longer than any amount
rejected without being held in memory, and output that cannot be written (standard output
closed, a full disk, a reader that has gone away) as exit code 1.

    BreakdownTest.py PROGRAM
"""
import csv
import io
import os
import subprocess
import sys
import threading

program = sys.argv[1]
# Qt could start no platform here: a program that opened a window would end with exit code 1.
environment = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
environment["QT_QPA_PLATFORM"] = "nonesuch"
failures = []
REQUEST = "Zadaj celočíselnú hodnotu."
DENOMINATIONS = [5000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1]


def run(arguments, given=b"", **streams):
    """Runs the program with the arguments and the bytes on standard input."""
    streams.setdefault("stdout", subprocess.PIPE)
    return subprocess.run([program, *arguments], input=given, stderr=subprocess.PIPE, env=environment,
                          timeout=120, check=False, **streams)


def check(name, condition, detail):
    print(("ok: " if condition else "FAILED: ") + name + ("" if condition else f": {detail}"))
    if not condition:
        failures.append(name)


def table(*rows):
    """A CSV table as RFC 4180 writes it: records ending in CR LF."""
    return "".join(row + "\r\n" for row in rows).encode()


def rejected(*places):
    return "".join(f"kelimar: {place}: {REQUEST}\n" for place in places).encode()


HEADER = "Vstup,Suma,5000,1000,500,200,100,50,20,10,5,2,1"

# name, arguments, standard input, standard output, standard error, exit code
CASES = [
    ("pay list with a rejected line", ["--breakdown"], b"12345\nabc\n$FF\n", """\
Suma 12345 (riadok 1)
5000 x 2 = 10000
1000 x 2 =  2000
 500 x 0 =     0
 200 x 1 =   200
 100 x 1 =   100
  50 x 0 =     0
  20 x 2 =    40
  10 x 0 =     0
   5 x 1 =     5
   2 x 0 =     0
   1 x 0 =     0

Suma 255 (riadok 3)
5000 x 0 =   0
1000 x 0 =   0
 500 x 0 =   0
 200 x 1 = 200
 100 x 0 =   0
  50 x 1 =  50
  20 x 0 =   0
  10 x 0 =   0
   5 x 1 =   5
   2 x 0 =   0
   1 x 0 =   0

Spolu 12600
5000 x 2 = 10000
1000 x 2 =  2000
 500 x 0 =     0
 200 x 2 =   400
 100 x 1 =   100
  50 x 1 =    50
  20 x 2 =    40
  10 x 0 =     0
   5 x 2 =    10
   2 x 0 =     0
   1 x 0 =     0
""".encode(), rejected("riadok 2"), 1),
    ("negative amounts", ["--breakdown", "-"], b"-7\n-12345\n", """\
Suma -7 (riadok 1)
5000 x  0 =  0
1000 x  0 =  0
 500 x  0 =  0
 200 x  0 =  0
 100 x  0 =  0
  50 x  0 =  0
  20 x  0 =  0
  10 x  0 =  0
   5 x -1 = -5
   2 x -1 = -2
   1 x  0 =  0

Suma -12345 (riadok 2)
5000 x -2 = -10000
1000 x -2 =  -2000
 500 x  0 =      0
 200 x -1 =   -200
 100 x -1 =   -100
  50 x  0 =      0
  20 x -2 =    -40
  10 x  0 =      0
   5 x -1 =     -5
   2 x  0 =      0
   1 x  0 =      0

Spolu -12352
5000 x -2 = -10000
1000 x -2 =  -2000
 500 x  0 =      0
 200 x -1 =   -200
 100 x -1 =   -100
  50 x  0 =      0
  20 x -2 =    -40
  10 x  0 =      0
   5 x -2 =    -10
   2 x -1 =     -2
   1 x  0 =      0
""".encode(), b"", 0),
    ("no amounts at all", ["--breakdown"], b"", """\
Spolu 0
5000 x 0 = 0
1000 x 0 = 0
 500 x 0 = 0
 200 x 0 = 0
 100 x 0 = 0
  50 x 0 = 0
  20 x 0 = 0
  10 x 0 = 0
   5 x 0 = 0
   2 x 0 = 0
   1 x 0 = 0
""".encode(), b"", 0),
    ("pay list as CSV", ["--csv"], b"12345\nabc\n$FF\n",
     table(HEADER, "riadok 1,12345,2,2,0,1,1,0,2,0,1,0,0", "riadok 3,255,0,0,0,1,0,1,0,0,1,0,0",
           "Spolu,12600,2,2,0,2,1,1,2,0,2,0,0"), rejected("riadok 2"), 1),
    # Blank lines are no amount, as an empty amount box is none; a blank at either end
    # is the same for the window: accepted before the number, rejected after it.
    ("blank lines and CR LF", ["--csv"], b"100\r\n\r\n\n 7\r\n12 \r\n",
     table(HEADER, "riadok 1,100,0,0,0,0,1,0,0,0,0,0,0", "riadok 4,7,0,0,0,0,0,0,0,0,1,1,0",
           "Spolu,107,0,0,0,0,1,0,0,0,1,1,0"), rejected("riadok 5"), 1),
    ("hexadecimal", ["--csv"], b"$ff\nx10\n0X1a\n$\n0x\n$1G\n",
     table(HEADER, "riadok 1,255,0,0,0,1,0,1,0,0,1,0,0", "riadok 2,16,0,0,0,0,0,0,0,1,1,0,1",
           "riadok 3,26,0,0,0,0,0,0,1,0,1,0,1", "Spolu,297,0,0,0,1,0,1,1,1,3,0,2"),
     rejected("riadok 4", "riadok 5", "riadok 6"), 1),
    # The largest and lowest amounts fit the box only in hexadecimal: 2147483647 is ten characters.
    ("largest amounts", ["--csv"], b"$7FFFFFFF\n$80000000\n999999999\n-99999999\n$FFFFFFFF\n2147483647\n",
     table(HEADER, "riadok 1,2147483647,429496,3,1,0,1,0,2,0,1,1,0",
           "riadok 2,-2147483648,-429496,-3,-1,0,-1,0,-2,0,-1,-1,-1",
           "riadok 3,999999999,199999,4,1,2,0,1,2,0,1,2,0", "riadok 4,-99999999,-19999,-4,-1,-2,0,-1,-2,0,-1,-2,0",
           "riadok 5,-1,0,0,0,0,0,0,0,0,0,0,-1", "Spolu,899999998,180000,0,0,0,0,0,0,0,0,0,-2"),
     rejected("riadok 6"), 1),
    # The last line without its line end is a line too.
    ("longer than the box", ["--csv"], b"1234567890\n" + b"9" * 100000 + b"\n5",
     table(HEADER, "riadok 3,5,0,0,0,0,0,0,0,0,1,0,0", "Spolu,5,0,0,0,0,0,0,0,0,1,0,0"),
     rejected("riadok 1", "riadok 2"), 1),
    # A byte order mark, as Windows editors begin a UTF-8 file, is no part of the text that
    # begins with it; inside a text it is a character the box rejects.
    ("byte order mark", ["--csv"], b"\xef\xbb\xbf12\n3\xef\xbb\xbf4\n",
     table(HEADER, "riadok 1,12,0,0,0,0,0,0,0,1,0,1,0", "Spolu,12,0,0,0,0,0,0,0,1,0,1,0"), rejected("riadok 2"), 1),
    ("letters the box rejects", ["--csv"], "ľ\n１２\n\xa012\n".encode() + b"\xff\n1\x002\n",
     table(HEADER, "Spolu,0,0,0,0,0,0,0,0,0,0,0,0"),
     rejected("riadok 1", "riadok 2", "riadok 3", "riadok 4", "riadok 5"), 1),
    ("arguments and standard input", ["--csv", "12345", "-", "abc", "--", "-7"], b"1\n2\n",
     table(HEADER, "argument 2,12345,2,2,0,1,1,0,2,0,1,0,0", "riadok 1,1,0,0,0,0,0,0,0,0,0,0,1",
           "riadok 2,2,0,0,0,0,0,0,0,0,0,1,0", "argument 6,-7,0,0,0,0,0,0,0,0,-1,-1,0",
           "Spolu,12341,2,2,0,1,1,0,2,0,0,0,1"), rejected("argument 4"), 1),
    ("options after --", ["--csv", "--", "--breakdown", "5"], b"1\n",
     table(HEADER, "argument 4,5,0,0,0,0,0,0,0,0,1,0,0", "Spolu,5,0,0,0,0,0,0,0,0,1,0,0"),
     rejected("argument 3"), 1),
    ("an empty argument", ["--csv", ""], b"1\n", table(HEADER, "Spolu,0,0,0,0,0,0,0,0,0,0,0,0"), b"", 0),
]

for name, arguments, given, output, errors, status in CASES:
    result = run(arguments, given)
    check(f"{name}: standard output", result.stdout == output,
          f"got\n{result.stdout.decode(errors='replace')}\nexpected\n{output.decode()}")
    check(f"{name}: standard error", result.stderr == errors, f"got {result.stderr!r}, expected {errors!r}")
    check(f"{name}: exit code {status}", result.returncode == status, f"got {result.returncode}")

# --help describes both options; --help and --version still answer, whatever else is given.
usage = run(["--help"]).stdout.decode()
check("--help describes --breakdown and --csv",
      all(any(line.startswith(f"  {option} ") for line in usage.splitlines()) for option in ("--breakdown", "--csv")),
      usage)
for answer, start in (("--help", "Použitie: kelimar"), ("--version", "Kelimar ")):
    result = run(["--breakdown", "12345", answer])
    check(f"--breakdown with {answer} answers {answer}",
          result.returncode == 0 and result.stdout.decode().startswith(start) and not result.stderr,
          f"exit code {result.returncode}: {result.stdout!r} {result.stderr!r}")


def breakdown(amount):
    """The pieces per denomination, toward zero, as a cashier pays a negative amount back."""
    counts, rest = [], amount
    for denomination in DENOMINATIONS:
        count = abs(rest) // denomination * (1 if rest >= 0 else -1)
        counts.append(count)
        rest -= count * denomination
    return counts


def read_table(data):
    return list(csv.reader(io.StringIO(data.decode("utf-8"), newline=""), strict=True))


# Read back by a CSV reader: a header, a row per amount whose pieces add up to it, and totals
# that are the columns' sums.
amounts = ["12345", "$FF", "-7", "$7FFFFFFF", "$80000000", "0", "x1a", "  42", "+5", "38888"]
result = run(["--csv", *amounts])
rows = read_table(result.stdout)
check("the CSV read back: header, a row per amount, the totals row",
      result.returncode == 0 and rows[0] == HEADER.split(",") and len(rows) == len(amounts) + 2
      and rows[-1][0] == "Spolu", rows)
body = [[int(field) for field in row[1:]] for row in rows[1:-1]]
check("the CSV read back: each row's pieces make its amount and are its breakdown",
      all(sum(c * d for c, d in zip(row[1:], DENOMINATIONS)) == row[0] and row[1:] == breakdown(row[0])
          for row in body), body)
check("the CSV read back: the totals row is the sum of each column",
      [int(field) for field in rows[-1][1:]] == [sum(column) for column in zip(*body)], rows[-1])

# A million of the largest amounts: their totals, exactly, in 64 bits.
million = b"$7FFFFFFF\n" * 1_000_000
result = run(["--csv"], million)
rows = read_table(result.stdout)
expected = ["Spolu", str(2147483647 * 1_000_000)] + [str(count * 1_000_000) for count in breakdown(2147483647)]
check("a million times $7FFFFFFF: totals exact", result.returncode == 0 and len(rows) == 1_000_002
      and rows[-1] == expected, f"exit code {result.returncode}, {rows[-1]}, expected {expected}")

# A line far longer than any amount, streamed through a pipe: rejected, and never held
# whole. The program's peak memory with it is compared with a run over one short amount.
# (The kernel counts in a process's peak the memory of the process it was forked from, up
# to its exec; so the program is started from a small Python of its own, which writes the
# program's exit code and peak memory in kB to its standard output.)
MEASURED_RUN = """
import os, sys
child = os.fork()
if child == 0:
    os.dup2(os.open(os.devnull, os.O_WRONLY), 1)
    os.execv(sys.argv[1], sys.argv[1:])
_, status, usage = os.wait4(child, 0)
print(os.waitstatus_to_exitcode(status), usage.ru_maxrss)
"""


def peak_memory_kb(line_length):
    """The program's peak resident memory over a line of that many digits, then 5."""
    child = subprocess.Popen([sys.executable, "-c", MEASURED_RUN, program, "--csv"], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment)

    def feed():
        piece = b"7" * (1 << 20)
        for _ in range(line_length >> 20):
            child.stdin.write(piece)
        child.stdin.write(b"7" * (line_length & ((1 << 20) - 1)) + b"\n5\n")
        child.stdin.close()

    feeder = threading.Thread(target=feed)
    feeder.start()
    errors = child.stderr.read()
    feeder.join()
    status, peak = (int(word) for word in child.stdout.read().split())
    child.wait()
    check(f"a line of {line_length} digits: rejected, exit code 1",
          errors == rejected("riadok 1") and status == 1, f"{status}, {errors!r}")
    return peak


short = peak_memory_kb(10)
long = peak_memory_kb(256 << 20)
check(f"a line of 256 MiB is not held in memory ({long} kB against {short} kB)", long - short < 16 * 1024,
      f"peak {long} kB against {short} kB for a short line")

# Output that cannot be written: exit code 1 and a message, not a silent success.
WRITE_FAILED = "kelimar: na štandardný výstup sa nedá zapisovať\n".encode()
with open("/dev/full", "wb") as full:
    result = run(["--breakdown"], b"12345\n", stdout=full)
check("standard output on a full disk: exit code 1 and a message",
      result.returncode == 1 and result.stderr == WRITE_FAILED, f"{result.returncode}, {result.stderr!r}")
result = subprocess.run(["sh", "-c", '"$0" --breakdown 12345 >&-', program], stderr=subprocess.PIPE,
                        env=environment, timeout=60, check=False)
check("standard output closed (>&-): exit code 1 and a message",
      result.returncode == 1 and result.stderr == WRITE_FAILED, f"{result.returncode}, {result.stderr!r}")

# A reader that goes away early, as head does: exit code 1 (no death by SIGPIPE) and a message.
child = subprocess.Popen([program, "--breakdown"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, env=environment)


def feed_million():
    try:
        child.stdin.write(million)
        child.stdin.close()
    except BrokenPipeError:
        pass  # the program has stopped reading


feeder = threading.Thread(target=feed_million)
feeder.start()
child.stdout.read(100)
child.stdout.close()
errors = child.stderr.read()
child.wait(timeout=60)
feeder.join()
check("a closed pipe: exit code 1 and a message", child.returncode == 1 and errors == WRITE_FAILED,
      f"{child.returncode}, {errors!r}")

# Standard input closed (<&-): nothing to read is a failure, not an empty list.
result = subprocess.run(["sh", "-c", '"$0" --breakdown <&-', program], stdout=subprocess.PIPE,
                        stderr=subprocess.PIPE, env=environment, timeout=60, check=False)
check("standard input closed: exit code 1, a message, no totals",
      result.returncode == 1 and result.stdout == b""
      and result.stderr == "kelimar: štandardný vstup sa nedá čítať\n".encode(),
      f"{result.returncode}, {result.stdout!r}, {result.stderr!r}")

if failures:
    sys.exit(f"{len(failures)} checks failed")
