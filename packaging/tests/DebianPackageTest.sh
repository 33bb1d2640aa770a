#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# packaging/debian-package fails on lintian's tags down to information and pedantic notes, as
# it says it does: a copy of the source whose package carries one of each, a misspelt word in
# the package's description (information) and one in its copyright file (pedantic), is built
# and checked; the run fails, names both tags, and fails on lintian's account alone.
#   DebianPackageTest.sh SOURCE
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

copy=$work/source
mkdir "$copy"
tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$copy" -xf -
# Each word is in lintian's list of misspellings.
sed -i 's/what they are worth\./what they recieve./' "$copy/packaging/CMakeLists.txt"
sed -i 's/(at your option) any later version\./(at your option) any later version, as recieved./' \
    "$copy/packaging/deb/copyright.in"
grep -q 'what they recieve' "$copy/packaging/CMakeLists.txt" && grep -q 'as recieved' "$copy/packaging/deb/copyright.in" ||
    fail "the description or the copyright file no longer has the sentence the test misspells"

# The build folder outside the copy, which has no git to tell reuse that it is not source.
status=0
"$copy/packaging/debian-package" "$work/build" >"$work/output" 2>&1 || status=$?
failures=$(grep '^FAILED: ' "$work/output" || true)
[ "$status" -eq 1 ] || fail "packaging/debian-package ended with $status on a package with lintian tags, not 1: $(cat "$work/output")"
for tag in 'I: kelimar: spelling-error-in-description recieve' 'P: kelimar: spelling-error-in-copyright recieved'; do
    grep -q -F -- "$tag" "$work/output" || fail "lintian's tag '$tag' is not named: $(cat "$work/output")"
done
[ "$failures" = "FAILED: lintian reports a tag" ] ||
    fail "the run did not fail on lintian's tags alone: ${failures:-no FAILED line}; $(cat "$work/output")"
echo "ok: packaging/debian-package fails on lintian's information and pedantic tags:" \
    "$(grep -e '^I: ' -e '^P: ' "$work/output" | paste -sd '|')"
