#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The changelog's time as the build and the packing scripts read it (cmake/changelog.cmake run as
# a script) is the time Debian's own tools read from the same changelog: for each closing line
# below, as the newest of two entries, the number printed equals dpkg-parsechangelog's Timestamp.
# The rows are the days where a count of days goes wrong first (leap days, the turn of a month
# and of a year, centuries) and offsets that move the time across a day or a year. A closing
# line without its time is refused, not read as some other time.
#   ChangelogTest.sh SOURCE
set -euo pipefail
source=$1
reader=$source/cmake/changelog.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# changelog FILE DATE: a changelog whose newest entry closes on DATE, above an older one.
changelog() {
    cat >"$1" <<EOF
kelimar (2.0-1) unstable; urgency=medium

  * A newer release.

 -- Tím Kelimar <kelimar@example.org>  $2

kelimar (1.0) unstable; urgency=medium

  * An older release.

 -- Tím Kelimar <kelimar@example.org>  Sat, 15 Jun 2019 08:00:00 +0200
EOF
}

closing_lines=(
    "Thu, 01 Jan 1970 00:00:00 +0000"
    "Tue, 29 Feb 2000 12:00:00 +0000"
    "Thu, 29 Feb 2024 23:30:00 +0000"
    "Mon, 28 Feb 2028 18:00:00 +0000"
    "Mon, 01 Mar 2100 00:00:00 +0000"
    "Tue, 31 Dec 2024 23:59:59 +0000"
    "Wed, 01 Jan 2025 00:00:00 +0000"
    "Mon,  3 Feb 2031 10:20:30 +0000"
    "Fri, 01 Mar 2024 00:30:00 +0100"
    "Fri, 31 Dec 2021 20:00:00 -0530"
    "Mon, 01 Jan 2024 06:00:00 +1245"
    "Tue, 19 Jan 2038 03:14:08 +0000"
)
for date in "${closing_lines[@]}"; do
    changelog "$work/changelog" "$date"
    expected=$(dpkg-parsechangelog -l "$work/changelog" -STimestamp)
    read_time=$(cmake -DCHANGELOG="$work/changelog" -P "$reader" 2>"$work/reader.err") ||
        fail "$date: the reader fails: $(cat "$work/reader.err")"
    [ "$read_time" = "$expected" ] || fail "$date: the reader prints '$read_time', dpkg-parsechangelog $expected"
    echo "ok: $date: $read_time"
done

changelog "$work/changelog" "Wed, 16 Dec 2026"
if cmake -DCHANGELOG="$work/changelog" -P "$reader" >"$work/reader.out" 2>"$work/reader.err"; then
    fail "a closing line without its time is read as '$(cat "$work/reader.out")'"
fi
grep -q "is no closing line" "$work/reader.err" || fail "the reader fails without naming the closing line: $(cat "$work/reader.err")"
echo "ok: a closing line without its time is refused"
