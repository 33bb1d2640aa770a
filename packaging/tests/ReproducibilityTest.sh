#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# packaging/reproducibility compares only a package built inside the clone, where the second
# build can be at the same place in its copy: a build folder outside the clone (holding a
# package, so that only its place is wrong) is refused at once with exit code 2 and a message
# that names it and says where to build.
#   ReproducibilityTest.sh SOURCE
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

outside=$work/build-package
mkdir "$outside"
touch "$outside/kelimar_1.0_amd64.deb"
# Relative paths are taken from the clone.
for build in "$outside" .. .; do
    status=0
    timeout 60 "$source/packaging/reproducibility" "$build" >"$work/stdout" 2>"$work/stderr" || status=$?
    [ "$status" -eq 2 ] || fail "with $build exit code $status, not 2: $(cat "$work/stdout" "$work/stderr")"
    grep -q -F -- "reproducibility: $build is not a folder inside the clone" "$work/stderr" &&
        grep -q -F -- "packaging/debian-package build-package" "$work/stderr" ||
        fail "with $build not the message that names it and where to build: $(cat "$work/stderr")"
    echo "ok: $build is refused: $(cat "$work/stderr")"
done
