#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The zip and the installer of the Windows build, read as files, without running them.
#
#   WindowsPackageTest.sh CHECK ZIP MSI SOURCE_ARCHIVE PACKAGE HOMEPAGE QT_RECORD
#
#   zip    one folder, kelimar-1.0-windows-x64, its files in order and dated SOURCE_DATE_EPOCH
#          (the changelog's top entry when unset); in licenses\ the licence and notices of every
#          part, each part listed in README.txt with the version its Debian package has; no
#          program file with a time stamp, no file that names the source or build folder;
#          packed again from the same build, elsewhere, later, under another umask and time
#          zone, the same bytes; kelimar.exe a window program, kelimar.com a console program
#   icon   kelimar.exe's icon in 16, 20, 24, 32, 40, 48, 64 and 256 pixels, its 16 pixels the
#          design's MAINICON.ico
#   msi    the summary in the code page it declares (Tím Kelimar, Rozmení sumu na platidlá), the
#          Template's language the product's, 64-bit components, the Apps entry's links to
#          HOMEPAGE, this version and every earlier one replaced; built again from the same
#          files, the same tables and streams but for the package code and the product code
#   source the source archive: the files of the commit checked out (HEAD), named by it; packed
#          again elsewhere and later, the same bytes
#
# PACKAGE is the build's package.cmake, which packs bundles, zips and installers again.
set -euo pipefail
check=$1
zip=$2
msi=$3
source_archive=$4
package=$5
homepage=$6
qt_record=$7
source=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

folder=$(basename "$zip" .zip)
[ "$check" = source ] || (cd "$work" && unzip -q "$zip") || fail "cannot unpack $zip"
files=$work/$folder

if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    epoch=$SOURCE_DATE_EPOCH
else
    epoch=$(dpkg-parsechangelog -l "$source/packaging/deb/changelog" -STimestamp)
fi

# pack STEP FOLDER [OUTPUT [SETTING...]]: a packing step of the build, on folders of the test's own.
pack() {
    cmake -DSTEP="$1" -DFOLDER="$2" ${3:+-DOUTPUT="$3"} "${@:4}" -P "$package" >"$work/pack.log" 2>&1 ||
        fail "packing step $1 failed: $(cat "$work/pack.log")"
}

# version PACKAGE: the version dpkg gives the package; source_version: its source package's.
version() { dpkg-query -W -f='${Version}' "$1"; }
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }

check_zip() {
    local entries
    entries=$(zipinfo -1 "$zip")
    [ -z "$(grep -v "^$folder/" <<<"$entries")" ] || fail "entries outside the folder $folder: $(grep -v "^$folder/" <<<"$entries")"
    [ "$entries" = "$(LC_ALL=C sort <<<"$entries")" ] || fail "the zip's entries are not in order: $entries"
    echo "ok: the zip holds the folder $folder, $(wc -l <<<"$entries") files in order"

    # A zip keeps times to 2 seconds, as Windows' own file times of old.
    local stamp dates
    stamp=$(TZ=UTC0 date -d "@$((epoch - epoch % 2))" +%Y%m%d.%H%M%S)
    dates=$(zipinfo -T -s "$zip" | grep -o ' [0-9]\{8\}\.[0-9]\{6\} ' | sort -u | tr -d ' ')
    [ "$dates" = "$stamp" ] || fail "the zip's files are dated $dates, expected $stamp (SOURCE_DATE_EPOCH $epoch)"
    echo "ok: every file is dated $stamp, SOURCE_DATE_EPOCH"

    local licenses=$files/licenses name
    for name in README.txt GPL-3.0.txt LGPL-3.0.txt Qt.txt Qt-copyright.txt Qt-translations-copyright.txt \
        GCC-exception-3.1.txt GCC-copyright.txt MinGW-w64-copyright.txt; do
        [ -s "$licenses/$name" ] || fail "licenses\\$name is missing or empty"
    done
    cmp -s "$licenses/GPL-3.0.txt" "$source/LICENSES/GPL-3.0-or-later.txt" || fail "licenses\\GPL-3.0.txt is not Kelimar's licence"
    grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$licenses/LGPL-3.0.txt" && grep -q "Version 3," "$licenses/LGPL-3.0.txt" ||
        fail "licenses\\LGPL-3.0.txt is not the LGPL 3"
    grep -q "^GCC RUNTIME LIBRARY EXCEPTION" "$licenses/GCC-exception-3.1.txt" &&
        grep -q "^Version 3.1," "$licenses/GCC-exception-3.1.txt" || fail "licenses\\GCC-exception-3.1.txt is not the exception"
    grep -q "winpthreads" "$licenses/MinGW-w64-copyright.txt" || fail "licenses\\MinGW-w64-copyright.txt has no word of winpthreads"
    grep -q "The Qt Company" "$licenses/Qt-copyright.txt" || fail "licenses\\Qt-copyright.txt has no Qt copyright"
    grep -qF "$(head -n 1 "$qt_record")" "$licenses/Qt.txt" || fail "licenses\\Qt.txt does not hold the Qt build's record"
    echo "ok: licenses\\ holds the licences and notices of Kelimar, Qt, GCC's runtime and MinGW-w64"

    # Each part that ships is listed, with the version of the Debian package it comes from.
    local readme=$licenses/README.txt part
    while read -r part; do
        grep -qF "$part" "$readme" || fail "licenses\\README.txt does not list $part"
    done < <(cd "$files" && find . -type f \( -name '*.exe' -o -name '*.com' -o -name '*.dll' -o -name '*.qm' -o -name '*.ttf' \) |
        sed 's|^\./||; s|/|\\|g')
    for part in "qt6-base $(source_version qt6-base-dev)" "qt6-translations $(source_version qt6-translations-l10n)" \
        "gcc-mingw-w64-x86-64-posix-runtime $(version gcc-mingw-w64-x86-64-posix-runtime)" \
        "mingw-w64 $(source_version mingw-w64-x86-64-dev)" "wine $(source_version fonts-wine)"; do
        grep -qF "$part" "$readme" || fail "licenses\\README.txt does not name $part"
    done
    # ... and each file it names is there.
    while read -r name; do
        [ -f "$licenses/$name" ] || [ -f "$files/${name//\\//}" ] || fail "licenses\\README.txt names $name, which is missing"
    done < <(grep -o '[A-Za-z0-9\\_.+-]*\.txt' "$readme" | sort -u)
    echo "ok: licenses\\README.txt lists every part with its Debian package's version"

    local program stamps
    while read -r program; do
        # The file header's time stamp; a DLL's export table may keep the one of its own link.
        stamps=$(TZ=UTC0 x86_64-w64-mingw32-objdump -p "$program" | grep -v '^Time/Date stamp' |
            sed -n 's/^Time\/Date[[:space:]]*//p')
        [ "$stamps" = "Thu Jan  1 00:00:00 1970" ] || fail "${program#"$files"/} carries the time stamp $stamps"
    done < <(find "$files" -name '*.exe' -o -name '*.com' -o -name '*.dll')
    echo "ok: no program file carries a time stamp"

    # kelimar.exe opens the window without a console; kelimar.com, which a console finds
    # first, is a console program (PE subsystems 2 and 3).
    local name subsystem
    for name in kelimar.exe:2 kelimar.com:3; do
        subsystem=$(x86_64-w64-mingw32-objdump -p "$files/${name%:*}" | awk '$1 == "Subsystem" { print $2 + 0 }')
        [ "$subsystem" = "${name#*:}" ] || fail "${name%:*} has the subsystem '$subsystem', expected ${name#*:}"
    done
    echo "ok: kelimar.exe is a window program, kelimar.com beside it a console program"

    # Nothing in it names the folders it was built in.
    local build
    build=$(cd "$(dirname "$package")/../.." && pwd)
    for folder_name in "$source" "$build"; do
        ! grep -r -l -a -F "$folder_name" "$files" >"$work/named" || fail "files that name $folder_name: $(cat "$work/named")"
    done
    echo "ok: no file names the source folder or the build folder"

    (umask 077 && TZ=Pacific/Kiritimati pack bundle "$work/again/bundle")
    (umask 077 && TZ=Pacific/Kiritimati pack zip "$work/again/bundle" "$work/again/$folder.zip")
    cmp "$zip" "$work/again/$folder.zip" || fail "packed again from the same build, the zip differs"
    echo "ok: packed again at another time, place, umask and time zone, the zip has the same bytes"
}

check_icon() {
    local icon=$work/icon.ico sizes
    wrestool -x -t 14 "$files/kelimar.exe" >"$icon" || fail "kelimar.exe has no icon"
    [ "$(wrestool -l -t 14 "$files/kelimar.exe" | wc -l)" -eq 1 ] || fail "kelimar.exe has more than one icon: $(wrestool -l -t 14 "$files/kelimar.exe")"
    sizes=$(icotool -l "$icon" | sed -n 's/.*--width=\([0-9]*\) --height=\1 .*/\1/p' | sort -n | tr '\n' ' ')
    [ "$sizes" = "16 20 24 32 40 48 64 256 " ] || fail "kelimar.exe's icon has the sizes $sizes"
    echo "ok: kelimar.exe's icon has the sizes $sizes"
    mkdir "$work/exe16" "$work/design16"
    icotool -x --width=16 -o "$work/exe16" "$icon"
    icotool -x -o "$work/design16" "$source/resources/MAINICON.ico"
    cmp "$work"/exe16/*.png "$work"/design16/*.png || fail "kelimar.exe's 16-pixel icon is not MAINICON.ico"
    echo "ok: its 16 pixels are MAINICON.ico's"
}

# summary FIELD: the summary's field as Windows reads it: in the code page the summary declares.
summary() {
    local codepage
    codepage=$(msiinfo export "$msi" _SummaryInformation | tr -d '\r' | awk -F '\t' '$1 == 1 { print $2 }')
    msiinfo suminfo "$msi" | iconv -f "CP$codepage" -t UTF-8 | sed -n "s/^$1: //p"
}
table() { msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4; }
property() { table "$msi" Property | awk -F '\t' -v name="$1" '$1 == name { print $2 }'; }

check_msi() {
    [ "$(summary Author)" = "Tím Kelimar" ] || fail "the summary's author reads '$(summary Author)'"
    [ "$(summary Comments)" = "Rozmení sumu na platidlá" ] || fail "the summary's comments read '$(summary Comments)'"
    [ "$(summary Template)" = "x64;$(property ProductLanguage)" ] ||
        fail "the Template is '$(summary Template)', the product's language $(property ProductLanguage)"
    [ "$(property ProductLanguage)" = 1051 ] || fail "the product's language is $(property ProductLanguage), not Slovak"
    local created
    created=$(LC_ALL=C TZ=UTC0 date -d "@$epoch" '+%a %b %e %H:%M:%S %Y')
    [ "$(TZ=UTC0 summary Created)" = "$created" ] && [ "$(TZ=UTC0 summary 'Last saved')" = "$created" ] ||
        fail "the summary was made '$(TZ=UTC0 summary Created)' and saved '$(TZ=UTC0 summary 'Last saved')', expected $created"
    echo "ok: the summary reads Tím Kelimar and Rozmení sumu na platidlá in its code page, template x64;1051, dated SOURCE_DATE_EPOCH"

    local components
    components=$(table "$msi" Component | awk -F '\t' 'int($4 / 256) % 2 == 0 { print $1 }')
    [ -z "$components" ] || fail "components not marked 64-bit: $components"
    echo "ok: every component is 64-bit"

    [ "$(property ARPURLINFOABOUT)" = "$homepage" ] && [ "$(property ARPHELPLINK)" = "$homepage" ] ||
        fail "the Apps entry links to '$(property ARPURLINFOABOUT)' and '$(property ARPHELPLINK)', not $homepage"
    echo "ok: the Apps entry links to $homepage"

    # The Upgrade table's rows: lowest and highest version, and whether each is included (256,
    # 512); 2 only detects. The installer replaces everything below a bound above its own
    # version, and detects everything from that bound on as newer.
    local version replaced newer low high attributes bound
    version=$(property ProductVersion)
    replaced=$(table "$msi" Upgrade | awk -F '\t' -v OFS='|' '$7 == "KELIMAR_REPLACED" { print $2, $3, $5 }')
    newer=$(table "$msi" Upgrade | awk -F '\t' -v OFS='|' '$7 == "KELIMAR_NEWER" { print $2, $3, $5 }')
    IFS='|' read -r low bound attributes <<<"$replaced"
    above() { [ "$1" != "$2" ] && [ "$(printf '%s\n' "$1" "$2" | sort -V | tail -n 1)" = "$1" ]; }
    [ "$low" = 0.0.0 ] && [ $((attributes & 256)) -ne 0 ] && above "$bound" "$version" ||
        fail "the installer replaces the versions '$replaced', not all up to $version"
    IFS='|' read -r low high attributes <<<"$newer"
    [ "$low" = "$bound" ] && [ -z "$high" ] && [ $((attributes & 258)) -eq 258 ] ||
        fail "the installer detects as newer '$newer', not every version from $bound on"
    echo "ok: installing replaces every version up to $version, a rebuild of it too; $bound and later stop it"

    pack bundle "$work/again/bundle"
    pack msi "$work/again/bundle" "$work/again.msi"
    # Every table and stream, less the two codes.
    local installer dump
    for installer in "$msi" "$work/again.msi"; do
        dump=$work/dump-$(basename "$(dirname "$installer")")
        mkdir "$dump"
        (cd "$dump" && msidump -t -s "$installer" >/dev/null)
        sed -i '/^ProductCode\t/d' "$dump/Property.idt"
        sed -i '/^9\t/d' "$dump/_SummaryInformation.idt"
        rm "$dump"/_Streams/?SummaryInformation # as _SummaryInformation.idt, with the package code
    done
    diff -r "$work"/dump-* >"$work/msi.diff" || fail "built again, the installer differs: $(cat "$work/msi.diff")"
    echo "ok: built again at another time and place, every table and stream is the same but the package and product codes"
}

check_source() {
    local prefix listed committed
    prefix=$(basename "$source_archive" .tar.xz)
    listed=$(tar -tJf "$source_archive" | grep -v '/$' | LC_ALL=C sort)
    committed=$(git -C "$source" ls-tree -r --name-only HEAD | sed "s|^|$prefix/|" | LC_ALL=C sort)
    [ "$listed" = "$committed" ] || fail "$(basename "$source_archive") does not hold the committed files:" \
        "$(diff <(echo "$committed") <(echo "$listed"))"
    [ "$(xz -dc "$source_archive" | git get-tar-commit-id)" = "$(git -C "$source" rev-parse HEAD)" ] ||
        fail "$(basename "$source_archive") is not named by the commit checked out"
    echo "ok: $(basename "$source_archive") holds the $(wc -l <<<"$listed") files of commit $(git -C "$source" rev-parse --short HEAD) in $prefix/"
    pack source "" "$work/$(basename "$source_archive")"
    cmp "$source_archive" "$work/$(basename "$source_archive")" || fail "packed again, the source archive differs"
    echo "ok: packed again at another time and place, the source archive has the same bytes"
}

case $check in
zip) check_zip ;;
icon) check_icon ;;
msi) check_msi ;;
source) check_source ;;
*) fail "unknown check '$check'" ;;
esac
