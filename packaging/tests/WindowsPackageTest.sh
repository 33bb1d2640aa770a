#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The zip and the installer of the Windows build, read as files, without running them.
#
#   WindowsPackageTest.sh CHECK ZIP MSI SOURCE_ARCHIVE PACKAGE HOMEPAGE QT_RECORD [SOURCES]
#
#   zip    one folder, kelimar-VERSION-windows-x64, its files in order and dated SOURCE_DATE_EPOCH
#          (the changelog's top entry when unset); in licenses\ the licence and notices of every
#          part, each part listed in README.txt with the version its Debian package has; no
#          program file with a time stamp, no file that names the source or build folder;
#          packed again from the same build, elsewhere, later, under another umask and time
#          zone, the same bytes; kelimar.exe a window program, kelimar.com a console program
#   icon   kelimar.exe's icon in 16, 20, 24, 32, 40, 48, 64 and 256 pixels, its 16 pixels the
#          design's MAINICON.ico, its 256 pixels PNG
#   msi    the summary in the code page it declares (Tím Kelimar, Rozmení sumu na platidlá), the
#          database in code page 1250 too, the whole Slovak alphabet round-tripping through it in
#          one property, a letter that code page lacks stopping the build; the Template's language
#          the product's, 64-bit components, the Apps entry's links to
#          HOMEPAGE, this version and every earlier one replaced; built again from the same
#          files, the same tables and streams but for the package code and the product code
#   source the source archive: the files of the commit checked out (HEAD), named by it; packed
#          again elsewhere and later, the same bytes
#   signature kelimar.exe and the installer signed with a certificate made for the test and
#          time-stamped (RFC 3161) by a time-stamping authority of the test's own on 127.0.0.1:
#          osslsigncode verifies both signatures and their time stamps; signed without a server
#          named, the installer's signature verifies and has no time stamp
#   sources the sources of the other parts (SOURCES, kelimar-VERSION-windows-sources.tar): its files
#          match SHA256SUMS; each Debian source package in it unpacks with dpkg-source -x and is
#          named, at its version, in licenses\README.txt; every source package that README names
#          is in it, GCC's as gcc-12 at the version of the runtime package's Built-Using. When the
#          archive did not give some (MISSING.txt), the test says which and counts as skipped.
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
sources_tar=${8:-}
source=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
authority=""
trap '[ -z "$authority" ] || kill "$authority"; rm -rf "$work"' EXIT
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

    # The licences of winpthreads' shipped files, as its copyright file gives them (its tests do
    # not ship), and of Qt's entry point in kelimar.exe, in README.txt's words.
    local text licence words
    text=$(tr -s ' \n' ' ' <"$readme")
    while read -r licence; do
        case $licence in
        expat) words="winpthreads: the MIT (Expat) licence" ;;
        BSD-3-clause*) words="the BSD 3-Clause licence" ;;
        public-domain) words="nanosleep.c: public domain" ;;
        *) fail "winpthreads has a licence README.txt does not know: $licence" ;;
        esac
        grep -qF "$words" <<<"$text" || fail "licenses\\README.txt does not give winpthreads' licence $licence ('$words')"
    done < <(awk '/^Files:/ { files = ($0 ~ /winpthreads/ && $0 !~ /tests_pthread/) } files && /^License:/ { print $2 }' \
        "$licenses/MinGW-w64-copyright.txt" | sort -u)
    licence=$(awk '/^Files:/ { files = 0 } /qtentrypoint_win\.cpp/ { files = 1 } files && /^License:/ { print $2; exit }' \
        "$licenses/Qt-copyright.txt")
    [ "$licence" = BSD-3-clause ] && grep -qF "Qt's entry point (src/entrypoint/qtentrypoint_win.cpp" <<<"$text" &&
        grep -qF "linked into kelimar.exe: Copyright The Qt Company Ltd., the BSD 3-Clause licence" <<<"$text" ||
        fail "licenses\\README.txt does not give the licence of Qt's entry point in kelimar.exe ($licence)"
    echo "ok: licenses\\README.txt gives winpthreads' licences and that of Qt's entry point, as their copyright files do"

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
    # The 256-pixel image as PNG, as Windows keeps it: the entry of width 0 (256) points at a
    # PNG signature.
    local count entry width offset signature
    count=$(od -An -tu2 -j4 -N2 "$icon" | tr -d ' ')
    for entry in $(seq 0 $((count - 1))); do
        width=$(od -An -tu1 -j$((6 + 16 * entry)) -N1 "$icon" | tr -d ' ')
        [ "$width" = 0 ] || continue
        offset=$(od -An -tu4 -j$((6 + 16 * entry + 12)) -N4 "$icon" | tr -d ' ')
        signature=$(od -An -tx1 -j"$offset" -N8 "$icon" | tr -d ' \n')
        [ "$signature" = 89504e470d0a1a0a ] || fail "kelimar.exe's 256-pixel icon is not PNG: it starts with $signature"
        echo "ok: its 256 pixels are PNG, $(od -An -tu4 -j$((6 + 16 * entry + 8)) -N4 "$icon" | tr -d ' ') bytes"
    done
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
# pe_version FILE: the file version in a program's version resource, "1.0.0.0", or nothing.
pe_version() {
    { wrestool -x --raw -t 16 "$1" 2>/dev/null || true; } | /usr/bin/python3 -c '
import struct, sys
data = sys.stdin.buffer.read()
at = data.find(b"\xbd\x04\xef\xfe")  # VS_FIXEDFILEINFO
if at >= 0:
    most, least = struct.unpack_from("<II", data, at + 8)
    print("%d.%d.%d.%d" % (most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF))'
}
# The version of the Qt that the build machine has, which the Windows Qt is built from.
qt_version() { dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+~-].*//'; }
# property NAME [MSI]: the value of the property NAME, as msitools reads it.
property() { table "${2:-$msi}" Property | awk -F '\t' -v name="$1" '$1 == name { print $2 }'; }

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

    # The database in the code page it declares, with every Slovak letter: the installer's own
    # texts, and the alphabet in a property of an installer built from kelimar.wxs with it added,
    # read from the string pool in the code page that the pool declares.
    [ "$(msiinfo export "$msi" _ForceCodepage | tr -d '\r' | sed -n 3p)" = "1250	_ForceCodepage" ] ||
        fail "the database's code page is not 1250: $(msiinfo export "$msi" _ForceCodepage | tr -d '\r')"
    "$source/tests/support/msi-strings.py" "$msi" >"$work/strings.txt" || fail "cannot read the string pool of $msi"
    [ "$(head -n 1 "$work/strings.txt")" = 1250 ] || fail "the string pool declares code page $(head -n 1 "$work/strings.txt")"
    local text
    for text in "Tím Kelimar" "Rozmení sumu na platidlá" "Novšia verzia programu Kelimar je už nainštalovaná."; do
        grep -qxF "$text" "$work/strings.txt" || fail "the database does not read '$text' in code page 1250"
    done
    echo "ok: the database is in code page 1250, and reads Tím Kelimar and the installer's Slovak texts in it"
    local alphabet="aáäbcčdďdzdžeéfghchiíjklĺľmnňoóôpqrŕsštťuúvwxyýzž AÁÄBCČDĎDZDŽEÉFGHCHIÍJKLĹĽMNŇOÓÔPQRŔSŠTŤUÚVWXYÝZŽ"
    pack bundle "$work/alphabet/bundle"
    sed "s|<Property Id=\"ARPCONTACT\"|<Property Id=\"KELIMAR_ALPHABET\" Value=\"$alphabet\"/>&|" \
        "$(dirname "$package")/kelimar.wxs" >"$work/alphabet.wxs"
    grep -q KELIMAR_ALPHABET "$work/alphabet.wxs" || fail "no place for the alphabet in kelimar.wxs"
    pack msi "$work/alphabet/bundle" "$work/alphabet.msi" -DKELIMAR_WXS="$work/alphabet.wxs"
    "$source/tests/support/msi-strings.py" "$work/alphabet.msi" >"$work/alphabet.txt"
    [ "$(head -n 1 "$work/alphabet.txt")" = 1250 ] && grep -qxF "$alphabet" "$work/alphabet.txt" ||
        fail "the Slovak alphabet does not read back whole in code page 1250: $(grep -i kelimar "$work/alphabet.txt")"
    [ "$(property KELIMAR_ALPHABET "$work/alphabet.msi")" = "$alphabet" ] ||
        fail "the property KELIMAR_ALPHABET reads '$(property KELIMAR_ALPHABET "$work/alphabet.msi")'"
    echo "ok: the Slovak alphabet round-trips through the installer in one property: $alphabet"
    # A letter that code page 1250 lacks stops the build with a message that names it.
    sed "s|Rozmení sumu na platidlá\"|Rozmení sumu na platidlá Ω\"|g" "$(dirname "$package")/kelimar.wxs" >"$work/greek.wxs"
    if cmake -DSTEP=msi -DFOLDER="$work/alphabet/bundle" -DOUTPUT="$work/greek.msi" -DKELIMAR_WXS="$work/greek.wxs" \
        -P "$package" >"$work/greek.log" 2>&1; then
        fail "an installer was built with a text that code page 1250 lacks"
    fi
    grep -qF 'has letters that code page 1250 lacks: Ω' "$work/greek.log" && ! grep -qi 'segmentation' "$work/greek.log" ||
        fail "a text that code page 1250 lacks does not stop the build with a message: $(cat "$work/greek.log")"
    echo "ok: a text with letters that code page 1250 lacks stops the build with a message naming them"

    # What Windows Installer's checks want, and wixl does not write by itself.
    # ICE03: a short (8.3) name beside every long name that is not one, none twice in a folder.
    local short='[^]\\/:*?"<>|+,;=[ .]\{1,8\}\(\.[^]\\/:*?"<>|+,;=[ .]\{1,3\}\)\{0,1\}'
    local names bad
    names=$( (table "$msi" File | awk -F '\t' '{ print $2 "\t" $3 }'
        table "$msi" Directory | awk -F '\t' '$2 != "" && $3 != "." { print $2 "\t" $3 }'))
    bad=$(cut -f2 <<<"$names" | grep -v -x -e "$short" -e "$short|.*" || true)
    [ -z "$bad" ] || fail "long names without a short one (ICE03): $bad"
    bad=$(sed 's/|.*//' <<<"$names" | tr '[:lower:]' '[:upper:]' | sort | uniq -d)
    [ -z "$bad" ] || fail "short names twice in a folder: $bad"
    echo "ok: every file and folder has a short name (ICE03), $(grep -c '|' <<<"$names") of them beside a long one"
    # ICE43: the shortcut's component has its key path in the registry of whoever the
    # installation is for (HKMU, -1) or of the user (HKCU, 1).
    local shortcut_component key_path root
    shortcut_component=$(table "$msi" Shortcut | awk -F '\t' '{ print $4 }')
    key_path=$(table "$msi" Component | awk -F '\t' -v c="$shortcut_component" '$1 == c { print $6 }')
    root=$(table "$msi" Registry | awk -F '\t' -v r="$key_path" '$1 == r { print $2 }')
    [ "$root" = -1 ] || [ "$root" = 1 ] || fail "the shortcut's component has its key path under registry root '$root' (ICE43)"
    echo "ok: the shortcut's component has its key path under the installation's own registry root (ICE43: $root)"
    # The version of every program file, as its version resource says, kelimar.exe's and Qt's among them.
    local name file version resource
    while IFS=$'\t' read -r name version; do
        file=$(cd "$files" && find . -name "$name" | head -n 1)
        [ -n "$file" ] || fail "the installer's $name is not in the zip"
        resource=$(pe_version "$files/$file")
        [ "$version" = "$resource" ] || fail "the installer gives $name the version '$version', its resource '$resource'"
    done < <(table "$msi" File | awk -F '\t' '{ sub(/.*\|/, "", $3) } tolower($3) ~ /\.(exe|dll)$/ { print $3 "\t" $5 }')
    local product_version
    product_version=$(property ProductVersion)
    while [ "$(tr -cd . <<<"$product_version" | wc -c)" -lt 3 ]; do product_version+=.0; done
    for name in "kelimar.exe	$product_version" "Qt6Core.dll	$(qt_version).0"; do
        table "$msi" File | awk -F '\t' '{ sub(/.*\|/, "", $3); print $3 "\t" $5 }' | grep -qxF "$name" ||
            fail "the installer does not give the version $name"
    done
    echo "ok: every program file has its resource's version in the installer; kelimar.exe $product_version, Qt $(qt_version).0"
    # Apps shows where the program is: ARPINSTALLLOCATION set to the program's folder once it is known.
    local action cost_finalize set_location
    action=$(table "$msi" CustomAction | awk -F '\t' '$2 == 51 && $3 == "ARPINSTALLLOCATION" && $4 == "[INSTALLDIR]" { print $1 }')
    [ -n "$action" ] || fail "no custom action sets ARPINSTALLLOCATION to [INSTALLDIR]"
    cost_finalize=$(table "$msi" InstallExecuteSequence | awk -F '\t' '$1 == "CostFinalize" { print $3 }')
    set_location=$(table "$msi" InstallExecuteSequence | awk -F '\t' -v a="$action" '$1 == a { print $3 }')
    [ -n "$set_location" ] && [ "$set_location" -gt "$cost_finalize" ] ||
        fail "$action runs at '$set_location', not after CostFinalize ($cost_finalize), when INSTALLDIR is known"
    echo "ok: ARPINSTALLLOCATION is set to the program's folder after CostFinalize"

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

check_signature() {
    mkdir "$work/tsa"
    "$source/tests/support/time-stamp-authority.py" "$work/tsa" 2>"$work/tsa.log" &
    authority=$!
    local waited
    for waited in $(seq 100); do
        [ -e "$work/tsa/url" ] || ! kill -0 "$authority" 2>/dev/null && break
        sleep 0.1 # the authority's own start: making two keys
    done
    [ -e "$work/tsa/url" ] || fail "the time-stamping authority did not start: $(cat "$work/tsa.log")"
    local url
    url=$(cat "$work/tsa/url")
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/certificate.pem" -days 2 \
        -subj "/CN=Kelimar test signing" -addext extendedKeyUsage=codeSigning 2>"$work/openssl.log" ||
        fail "openssl could not make a certificate: $(cat "$work/openssl.log")"
    local signing=(-DSIGN_CERT="$work/certificate.pem" -DSIGN_KEY="$work/key.pem" -DSIGN_PASSWORD_FILE=)
    pack bundle "$work/signed" "" "${signing[@]}" -DSIGN_TIMESTAMP_URL="$url"
    pack msi "$work/signed" "$work/signed.msi" "${signing[@]}" -DSIGN_TIMESTAMP_URL="$url"
    # The two programs and the installer: each signature asks the authority once.
    local signed all_signed=("$work/signed/kelimar.exe" "$work/signed/kelimar.com" "$work/signed.msi")
    for signed in "${all_signed[@]}"; do
        osslsigncode verify -CAfile "$work/certificate.pem" -TSA-CAfile "$work/tsa/ca.pem" -in "$signed" \
            >"$work/verify.log" 2>&1 || fail "osslsigncode does not verify $(basename "$signed"): $(cat "$work/verify.log")"
        grep -q "^Timestamp Server Signature verification: ok" "$work/verify.log" &&
            grep -q "Timestamp time: " "$work/verify.log" ||
            fail "$(basename "$signed") has no time stamp of the test's authority: $(cat "$work/verify.log")"
        echo "ok: $(basename "$signed") is signed and time-stamped: $(grep -m1 -o 'Timestamp time: .*' "$work/verify.log")"
    done
    [ "$(grep -c '^application/timestamp-query ' "$work/tsa/requests.log")" = ${#all_signed[@]} ] ||
        fail "the authority answered other requests than ${#all_signed[@]}: $(cat "$work/tsa/requests.log")"

    pack msi "$work/signed" "$work/unstamped.msi" "${signing[@]}"
    osslsigncode verify -CAfile "$work/certificate.pem" -in "$work/unstamped.msi" >"$work/verify.log" 2>&1 ||
        fail "osslsigncode does not verify the installer signed without a time stamp: $(cat "$work/verify.log")"
    grep -q "Timestamp is not available" "$work/verify.log" || fail "a time stamp without a server: $(cat "$work/verify.log")"
    echo "ok: without a time-stamping server named, the installer is signed as before, without a time stamp"
}

check_sources() {
    local prefix folder readme=$files/licenses/README.txt
    prefix=$(basename "$sources_tar" .tar)
    mkdir "$work/sources"
    tar -C "$work/sources" -xf "$sources_tar" || fail "cannot unpack $sources_tar"
    folder=$work/sources/$prefix
    [ "$(cd "$work/sources" && ls)" = "$prefix" ] || fail "$(basename "$sources_tar") holds more than the folder $prefix"
    (cd "$folder" && sha256sum --quiet --strict -c SHA256SUMS) || fail "the files do not match SHA256SUMS"
    [ "$(cd "$folder" && ls | grep -v -x -e SHA256SUMS -e MISSING.txt)" = "$(awk '{ print $2 }' "$folder/SHA256SUMS" | LC_ALL=C sort)" ] ||
        fail "SHA256SUMS does not list every file: $(cd "$folder" && ls)"
    echo "ok: $(basename "$sources_tar") holds $prefix, its $(wc -l <"$folder/SHA256SUMS") files matching SHA256SUMS"

    # What README.txt names as a source package, one "NAME VERSION" a line.
    local named
    named=$(tr -s ' \n' ' ' <"$readme" | grep -o "source package [a-z0-9][a-z0-9.+-]* [0-9][^ ,()]*" |
        sed 's/^source package //; s/\.$//' | LC_ALL=C sort -u)
    local dsc name version shipped=""
    for dsc in "$folder"/*.dsc; do
        name=$(sed -n 's/^Source: //p' "$dsc")
        version=$(sed -n 's/^Version: //p' "$dsc")
        grep -qxF "$name $version" <<<"$named" || fail "licenses\\README.txt does not name $name $version"
        dpkg-source -x "$dsc" "$work/unpacked" >"$work/unpack.log" 2>&1 ||
            fail "$(basename "$dsc") does not unpack: $(cat "$work/unpack.log")"
        rm -rf "$work/unpacked"
        echo "ok: $name $version unpacks with dpkg-source -x, the version licenses\\README.txt names"
        shipped+="$name $version"$'\n'
    done

    local built_using gcc
    built_using=$(dpkg-query -W -f='${Built-Using}' gcc-mingw-w64-x86-64-posix-runtime)
    gcc=$(sed -n 's/^\(gcc-[0-9]*\) (= \([^)]*\)).*/\1 \2/p' <<<"$built_using")
    [ -n "$gcc" ] && grep -qxF "$gcc" <<<"$named" ||
        fail "licenses\\README.txt does not name GCC's source $gcc, of Built-Using: $built_using"
    echo "ok: licenses\\README.txt names GCC's source as $gcc, as the runtime package's Built-Using says"

    local missing
    missing=$(comm -23 <(echo "$named") <(echo -n "$shipped" | LC_ALL=C sort -u))
    if [ -n "$missing" ]; then
        if [ -s "$folder/MISSING.txt" ]; then
            echo "SKIPPED: the archive did not give every source package; missing: $(echo $missing)." \
                "MISSING.txt: $(cat "$folder/MISSING.txt")"
            exit 77
        fi
        fail "licenses\\README.txt names source packages that $(basename "$sources_tar") lacks: $missing"
    fi
    echo "ok: every source package licenses\\README.txt names is in $(basename "$sources_tar")"
}

case $check in
zip) check_zip ;;
icon) check_icon ;;
msi) check_msi ;;
source) check_source ;;
sources) check_sources ;;
signature) check_signature ;;
*) fail "unknown check '$check'" ;;
esac
