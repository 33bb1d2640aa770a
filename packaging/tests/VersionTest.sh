#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# One version: a copy of the source whose project() in CMakeLists.txt names another version.
# Configured as it is, it fails: the Debian changelog has no entry for that version. With an
# entry added, every file that names the version names the new one, and the dates are the
# entry's: on Linux the banner and --version (CommandLine.cpp with the copy's headers), the
# AppStream releases, both manual pages and the Debian package's version; for Windows the zip's
# and the installer's names and the installer's version, and the exe's version resource and
# manifest (the resource compiled as the build compiles it).
#   VersionTest.sh linux SOURCE CXX-COMPILER [CMAKE-OPTION...]
#   VersionTest.sh windows SOURCE RC-COMPILER [CMAKE-OPTION...]
set -euo pipefail
platform=$1 source=$2 compiler=$3
shift 3
options=("$@" -DBUILD_TESTING=OFF)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
# expect FILE TEXT WHAT: FILE holds the line TEXT.
expect() {
    grep -q -x -F -- "$2" "$1" || fail "$3: no line '$2' in ${1#"$work"/}"
    echo "ok: $3: $2"
}

version=7.8.9
copy=$work/source
mkdir "$copy"
tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$copy" -xf -
sed -i -E "s/^project\(Kelimar VERSION [^ ]+ /project(Kelimar VERSION $version /" "$copy/CMakeLists.txt"
grep -q "^project(Kelimar VERSION $version " "$copy/CMakeLists.txt" || fail "no project(Kelimar VERSION ...) in CMakeLists.txt"

# The changelog still ends at the old release: configuring stops and says what to add.
if cmake -S "$copy" -B "$work/stale" "${options[@]}" >"$work/stale.log" 2>&1; then
    fail "configured although the changelog's newest entry is not $version"
fi
tr -s ' \n' ' ' <"$work/stale.log" | grep -q "add an entry for $version to packaging/deb/changelog" ||
    fail "configuring failed without naming the missing changelog entry: $(cat "$work/stale.log")"
echo "ok: without a changelog entry for $version configuring stops and asks for one"

# The entry for the new version, in Debian's form with an epoch and a revision, its first item
# over two lines with characters that XML escapes and that CMake lists split at, its day below
# 10 written with a blank, as Debian's changelogs may write it.
changelog=$copy/packaging/deb/changelog
{
    cat <<EOF
kelimar (1:$version-2) unstable; urgency=medium

  * Amounts & <signs>; [brackets] too,
    over two lines.
  * A second item.

 -- Tím Kelimar <kelimar@example.org>  Mon,  3 Feb 2031 10:20:30 +0000

EOF
    cat "$changelog"
} >"$work/changelog"
mv "$work/changelog" "$changelog"
build=$work/build
cmake -S "$copy" -B "$build" "${options[@]}" >"$work/configure.log" 2>&1 ||
    fail "configuring with the changelog entry for $version: $(cat "$work/configure.log")"

if [ "$platform" = linux ]; then
    # The banner and --version: CommandLine.cpp and the console text it prints through, as the
    # program has them, with the copy's headers.
    cat >"$work/driver.cpp" <<'EOF'
#include "Banner.h"
#include "CommandLine.h"

#include <cstdio>

int main()
{
    std::printf("%.*s\n", static_cast<int>(kBanner[1].size()), kBanner[1].data());
    char program[] = "kelimar";
    char option[] = "--version";
    char *arguments[] = {program, option, nullptr};
    return CommandLine(2, arguments).printAnswer();
}
EOF
    "$compiler" -std=c++20 -I "$build/calc" -I "$copy/calc" -I "$copy/ui/startup" "$work/driver.cpp" "$copy/ui/startup/CommandLine.cpp" "$copy/ui/startup/ConsoleText.cpp" \
        -o "$work/driver" || fail "the banner and CommandLine.cpp do not compile with the generated version"
    "$work/driver" >"$work/driver.out"
    [ "$(sed -n 1p "$work/driver.out")" = "verzia: $version" ] || fail "the banner's version line: $(sed -n 1p "$work/driver.out")"
    echo "ok: the banner: verzia: $version"
    [ "$(sed -n 2p "$work/driver.out")" = "Kelimar $version" ] || fail "--version begins with: $(sed -n 2p "$work/driver.out")"
    echo "ok: --version: Kelimar $version"

    metainfo=$build/packaging/org.example.kelimar.metainfo.xml
    grep -o '<release [^>]*>' "$metainfo" >"$work/releases"
    [ "$(cat "$work/releases")" = "<release version=\"$version\" date=\"2031-02-03\">"$'\n''<release version="1.0" date="2026-12-16">' ] ||
        fail "AppStream's releases, newest first, are not $version of 2031-02-03 and 1.0 of 2026-12-16: $(cat "$work/releases")"
    echo "ok: AppStream: $(tr '\n' ' ' <"$work/releases")"
    expect "$metainfo" "          <li>Amounts &amp; &lt;signs&gt;; [brackets] too, over two lines.</li>" "AppStream's release text"
    expect "$metainfo" "          <li>A second item.</li>" "AppStream's release text"
    if command -v appstreamcli >/dev/null; then
        appstreamcli validate --no-net --pedantic --strict "$metainfo" >"$work/validate.log" 2>&1 ||
            fail "appstreamcli rejects the AppStream data: $(cat "$work/validate.log")"
        echo "ok: appstreamcli validate --pedantic passes the AppStream data"
    fi

    for page in en/kelimar.1 sk/kelimar.1; do
        header=$(grep '^\.TH ' "$build/packaging/docs/$page")
        [[ $header == ".TH KELIMAR 1 2031-02-03 \"Kelimar $version\" "* ]] || fail "the manual page $page begins with: $header"
        echo "ok: the manual page $page: $header"
        expect "$build/packaging/docs/$page" ".BR \"Kelimar $version\" ," "the manual page $page on --version"
    done

    expect "$build/CPackConfig.cmake" "set(CPACK_PACKAGE_VERSION \"$version\")" "the Debian package's version"
else
    # The packing steps' settings (packaging/windows/package.cmake).
    expect "$build/packaging/windows/package.cmake" "set(KELIMAR_ZIP_FOLDER \"kelimar-$version-windows-x64\")" "the zip's name"
    grep -r -q -F -- "kelimar-$version-x64.msi" "$build/packaging/windows" --include=build.make --include=build.ninja ||
        grep -q -F -- "kelimar-$version-x64.msi" "$build/build.ninja" 2>/dev/null ||
        fail "the installer's build rule does not make kelimar-$version-x64.msi"
    echo "ok: the installer: kelimar-$version-x64.msi"
    expect "$build/packaging/windows/package.cmake" "set(KELIMAR_VERSION \"$version\")" "the installer's version"

    # The resources' object alone, by the build's own rule, read back with the resource compiler.
    object=$(grep -h -o -m 1 'ui/CMakeFiles/kelimar\.dir/__/resources/kelimar\.rc\.[a-z]*' \
        "$build/build.ninja" "$build/ui/CMakeFiles/kelimar.dir/build.make" 2>/dev/null | head -n 1) || true
    [ -n "$object" ] || fail "the build has no rule for the resources' object"
    if [ -f "$build/build.ninja" ]; then
        cmake --build "$build" --target "$object" >"$work/rc.log" 2>&1
    else
        make -C "$build" -f ui/CMakeFiles/kelimar.dir/build.make "$object" >"$work/rc.log" 2>&1
    fi || fail "the resources do not compile: $(cat "$work/rc.log")"
    "$compiler" -J coff -O rc -i "$build/$object" >"$work/resources.rc"
    expect "$work/resources.rc" " FILEVERSION ${version//./, }, 0" "the exe's file version"
    expect "$work/resources.rc" " PRODUCTVERSION ${version//./, }, 0" "the exe's product version"
    expect "$work/resources.rc" "      VALUE \"FileVersion\", \"$version\"" "the exe's version text"
    expect "$work/resources.rc" "      VALUE \"ProductVersion\", \"$version\"" "the exe's version text"
    grep -a -q -F "name=\"org.example.kelimar\" version=\"$version.0\"" "$build/$object" ||
        fail "the manifest in the exe's resources is not of version $version.0"
    echo "ok: the exe's manifest: version $version.0"
fi
