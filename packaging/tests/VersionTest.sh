#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# One home for each fact of who the program is: a copy of the source whose top CMakeLists.txt
# names another version, description, vendor, year of copyright and home page. Configured as it
# is, it fails: the Debian changelog has no entry for that version. With an entry added, every
# file made of those facts says the new ones, and the dates are the entry's: on Linux the banner
# and --version (CommandLine.cpp with the copy's headers), the AppStream data, the menu entry, both
# manual pages, the package's copyright file and the Debian package; for Windows the zip's and the
# installer's names, the installer's source and settings, the licences' notice, and the exe's
# version resource and manifest (the resource compiled as the build compiles it).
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
# Letters beyond ASCII, and characters that XML escapes.
description="Rozmieňa sumy <hneď> & celé"
vendor="Ďalší Tím & spol."
year=2031
homepage=https://kelimar.test/domov/
copy=$work/source
mkdir "$copy"
tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$copy" -xf -
# set_fact PATTERN LINE: the one line of the copy's CMakeLists.txt that PATTERN matches becomes LINE.
set_fact() {
    local pattern=$1 line=$2
    [ "$(grep -c -E -- "$pattern" "$copy/CMakeLists.txt")" = 1 ] || fail "not one line '$pattern' in CMakeLists.txt"
    PATTERN=$pattern LINE=$line perl -i -pe 's/$ENV{PATTERN}.*/$ENV{LINE}/' "$copy/CMakeLists.txt"
    grep -q -x -F -- "$line" "$copy/CMakeLists.txt" || fail "CMakeLists.txt did not take '$line'"
}
set_fact '^    VERSION ' "    VERSION $version"
set_fact '^    DESCRIPTION ' "    DESCRIPTION \"$description\""
set_fact '^    HOMEPAGE_URL ' "    HOMEPAGE_URL \"$homepage\""
set_fact '^set\(KELIMAR_VENDOR ' "set(KELIMAR_VENDOR \"$vendor\")"
set_fact '^set\(KELIMAR_COPYRIGHT_YEAR ' "set(KELIMAR_COPYRIGHT_YEAR $year)"
# xml TEXT: TEXT as the XML files have it.
xml() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' <<<"$1"; }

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
    for (int line = 1; line < 4; ++line)
        std::printf("%.*s\n", static_cast<int>(kBanner[line].size()), kBanner[line].data());
    char program[] = "kelimar";
    char option[] = "--version";
    char *arguments[] = {program, option, nullptr};
    return CommandLine(2, arguments).printAnswer();
}
EOF
    "$compiler" -std=c++20 -I "$build/calc" -I "$copy/calc" -I "$copy/ui/startup" "$work/driver.cpp" "$copy/ui/startup/CommandLine.cpp" "$copy/ui/startup/ConsoleText.cpp" \
        -o "$work/driver" || fail "the banner and CommandLine.cpp do not compile with the generated version"
    "$work/driver" >"$work/driver.out"
    expect "$work/driver.out" "verzia: $version" "the banner"
    expect "$work/driver.out" "© $vendor $year" "the banner"
    [ "$(sed -n 4p "$work/driver.out")" = "Kelimar $version" ] || fail "--version begins with: $(sed -n 4p "$work/driver.out")"
    echo "ok: --version: Kelimar $version"
    expect "$work/driver.out" "Copyright © $year $vendor" "--version"

    metainfo=$build/packaging/org.example.kelimar.metainfo.xml
    grep -o '<release [^>]*>' "$metainfo" >"$work/releases"
    [ "$(cat "$work/releases")" = "<release version=\"$version\" date=\"2031-02-03\">"$'\n''<release version="1.0" date="2026-12-16">' ] ||
        fail "AppStream's releases, newest first, are not $version of 2031-02-03 and 1.0 of 2026-12-16: $(cat "$work/releases")"
    echo "ok: AppStream: $(tr '\n' ' ' <"$work/releases")"
    expect "$metainfo" "          <li>Amounts &amp; &lt;signs&gt;; [brackets] too, over two lines.</li>" "AppStream's release text"
    expect "$metainfo" "          <li>A second item.</li>" "AppStream's release text"
    expect "$metainfo" "  <summary xml:lang=\"sk\">$(xml "$description")</summary>" "AppStream's summary"
    expect "$metainfo" "  <developer_name>$(xml "$vendor")</developer_name>" "AppStream's developer"
    expect "$metainfo" "  <url type=\"homepage\">$homepage</url>" "AppStream's home page"
    expect "$metainfo" "      <image type=\"source\" width=\"261\" height=\"449\">${homepage}kelimar-12345.png</image>" \
        "AppStream's screenshot, beside the home page"
    expect "$build/packaging/org.example.kelimar.desktop" "Comment[sk]=$description" "the menu entry"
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
        expect "$build/packaging/docs/$page" "Copyright \\(co $year $vendor." "the manual page $page"
    done
    expect "$build/packaging/docs/copyright" "Upstream-Contact: $vendor <kelimar@example.org>" "the package's copyright file"
    expect "$build/packaging/docs/copyright" "Copyright: $year $vendor" "the package's copyright file"

    expect "$build/CPackConfig.cmake" "set(CPACK_PACKAGE_VERSION \"$version\")" "the Debian package's version"
    expect "$build/CPackConfig.cmake" "set(CPACK_PACKAGE_VENDOR \"$vendor\")" "the Debian package's vendor"
    expect "$build/CPackConfig.cmake" "set(CPACK_PACKAGE_CONTACT \"$vendor <kelimar@example.org>\")" "the Debian package's maintainer"
    expect "$build/CPackConfig.cmake" "set(CPACK_DEBIAN_PACKAGE_HOMEPAGE \"$homepage\")" "the Debian package's home page"
else
    # The packing steps' settings (packaging/windows/package.cmake).
    expect "$build/packaging/windows/package.cmake" "set(KELIMAR_ZIP_FOLDER \"kelimar-$version-windows-x64\")" "the zip's name"
    grep -r -q -F -- "kelimar-$version-x64.msi" "$build/packaging/windows" --include=build.make --include=build.ninja ||
        grep -q -F -- "kelimar-$version-x64.msi" "$build/build.ninja" 2>/dev/null ||
        fail "the installer's build rule does not make kelimar-$version-x64.msi"
    echo "ok: the installer: kelimar-$version-x64.msi"
    expect "$build/packaging/windows/package.cmake" "set(KELIMAR_VERSION \"$version\")" "the installer's version"
    expect "$build/packaging/windows/package.cmake" "set(KELIMAR_HOMEPAGE_URL \"$homepage\")" "the installer's links"
    wxs=$build/packaging/windows/kelimar.wxs
    expect "$wxs" "  <Product Id=\"*\" Name=\"Kelimar\" Version=\"\$(var.Version)\" Manufacturer=\"$(xml "$vendor")\"" "the installer"
    expect "$wxs" "    <Package Description=\"Kelimar \$(var.Version)\" Comments=\"$(xml "$description")\"" "the installer"
    expect "$wxs" "             Manufacturer=\"$(xml "$vendor")\" InstallerVersion=\"500\" Languages=\"1051\" SummaryCodepage=\"1250\"" \
        "the installer"
    grep -q -F -- "Description=\"$(xml "$description")\"" <(grep -F '<Shortcut ' "$wxs") ||
        fail "the Start menu's shortcut is not described as $description"
    echo "ok: the Start menu's shortcut: $description"
    # The licences' notice is written when the build runs; its rule carries the copyright.
    grep -r -q -F -- "-DCOPYRIGHT=$year $vendor" "$build/packaging/windows" --include=build.make ||
        grep -q -F -- "-DCOPYRIGHT=$year $vendor" "$build/build.ninja" 2>/dev/null ||
        fail "the licences' notice is not made with the copyright $year $vendor"
    echo "ok: the licences' notice: Copyright $year $vendor"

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
    # The texts beyond ASCII as Windows reads them: UTF-16 in the compiled resources, each value
    # after its name and the padding to four bytes.
    version_text() {
        python3 - "$build/$object" "$1" <<'PYTHON'
import sys
data = open(sys.argv[1], "rb").read()
name = sys.argv[2].encode("utf-16-le") + b"\0\0"
start = data.find(name)
if start < 0:
    sys.exit("no version text " + sys.argv[2])
start += len(name)
while data[start:start + 2] == b"\0\0":
    start += 2
end = start
while data[end:end + 2] != b"\0\0":
    end += 2
print(data[start:end].decode("utf-16-le"))
PYTHON
    }
    for name in CompanyName FileDescription LegalCopyright; do
        case $name in
            CompanyName) value=$vendor ;;
            FileDescription) value="Kelimar: ${description,}" ;;
            LegalCopyright) value="© $vendor $year" ;;
        esac
        [ "$(version_text $name)" = "$value" ] || fail "the exe's $name reads '$(version_text $name)', not '$value'"
        echo "ok: the exe's $name: $value"
    done
    grep -a -q -F "name=\"org.example.kelimar\" version=\"$version.0\"" "$build/$object" ||
        fail "the manifest in the exe's resources is not of version $version.0"
    echo "ok: the exe's manifest: version $version.0"
fi
