#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The installation without a package, as the README gives it: `cmake --install` into a scratch
# DESTDIR laid out like a fresh Debian's /usr/local (bin, share and share/man, empty), then
# uninstall.cmake. Afterwards the tree is as it was before, to the last folder; a folder that
# also holds another program's file keeps it.
#   InstallTest.sh BUILD
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")

# install_and_remove NAME [FILE]: FILE, below the prefix, belongs to another program.
install_and_remove() {
    local name=$1 other=${2-} root=$work/$1
    mkdir -p "$root$prefix/bin" "$root$prefix/share/man"
    if [ -n "$other" ]; then
        mkdir -p "$(dirname "$root$prefix/$other")"
        echo "another program's" >"$root$prefix/$other"
    fi
    (cd "$root" && find . | sort) >"$work/$name.before"

    DESTDIR=$root cmake --install "$build" >"$work/$name.install" 2>&1 || fail "$name: cmake --install: $(cat "$work/$name.install")"
    local installed=0 file
    while read -r file; do
        [ -f "$root$file" ] || fail "$name: install_manifest.txt names $file, which is not there"
        installed=$((installed + 1))
    done <"$build/install_manifest.txt"
    [ -x "$root$prefix/bin/kelimar" ] || fail "$name: no $prefix/bin/kelimar"

    DESTDIR=$root cmake -P "$build/uninstall.cmake" >"$work/$name.uninstall" 2>&1 ||
        fail "$name: uninstall.cmake: $(cat "$work/$name.uninstall")"
    ! grep -q 'CMake Warning\|CMake Error' "$work/$name.uninstall" || fail "$name: uninstall.cmake: $(cat "$work/$name.uninstall")"
    (cd "$root" && find . | sort) >"$work/$name.after"
    diff "$work/$name.before" "$work/$name.after" >"$work/$name.diff" ||
        fail "$name: after the removal the tree is not as before (< before, > after):"$'\n'"$(cat "$work/$name.diff")"
    echo "ok: $name: $installed files installed under $prefix and removed with the folders they made${other:+; $other kept}"
}

install_and_remove fresh
install_and_remove shared-menu share/applications/other.desktop
install_and_remove shared-icons share/icons/hicolor/16x16/apps/other.png
