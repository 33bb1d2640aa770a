#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer kelimar-VERSION-x64.msi under Wine, as a Windows user meets it: installed silently
# into a Wine prefix of the test's own; then a rebuild of the same version, signed, installed
# over it; the program started through the Start-menu shortcut's path on Xvfb with openbox and
# used (12345 and Enter, the 22 result boxes read back, Alt+F4, exit code 0), then uninstalled
# silently.
#
#   WineInstallerTest.sh MSI ZIP PACKAGE HOMEPAGE
#
# Installed, Program Files\Kelimar holds the files of the zip's folder; the Start menu has the
# shortcut "Kelimar" to its kelimar.exe, with the program's icon; Apps lists Kelimar, of the
# version in the installer's name, by Tím Kelimar with its icon, its folder and links to HOMEPAGE. The rebuild is packed by the build's
# PACKAGE (package.cmake) from the build again, with one file changed, kelimar.exe and the
# installer signed with a certificate made for the test: osslsigncode finds both signatures;
# installed, it replaces the first: one Apps entry, the rebuild's, and the rebuild's files.
# Uninstalled, none of them is left: neither the folder, the shortcut, the Apps entry, nor the
# program's registry key.
set -euo pipefail
msi=$1
zip=$2
# The version in the installer's name, kelimar-VERSION-x64.msi.
version=$(basename "$msi" -x64.msi)
version=${version#kelimar-}
package=$3
homepage=$4
source "$(dirname "$0")/../../tests/support/wine-window.sh"
program_icon=$(dirname "$0")/../../resources/kelimar.ico

[ -f "$msi" ] || fail "no installer $msi"
(cd "$work" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
zip_folder=$work/$(basename "$zip" .zip)

start_display
use_wine_prefix "$work/wine"
drive_c=$wine_prefix/drive_c
program_folder="$drive_c/Program Files/Kelimar"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
# unix_path PATH: where the Windows path C:\... lies in the prefix.
unix_path() { local path=${1#[Cc]:\\}; printf '%s/%s' "$drive_c" "${path//\\//}"; }

# msiexec ARGUMENT...: Windows Installer, silent, with its exit code.
msiexec() { "${wine[@]}" msiexec "$@" /qn </dev/null; }

# The shortcuts named Kelimar in the Start menu, for all users or the user's own (Wine's
# Windows Installer puts a shortcut for all users in the user's).
start_menu_shortcuts() {
    find "$drive_c/ProgramData/Microsoft/Windows/Start Menu" \
        "$drive_c"/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu" -iname 'Kelimar.lnk' 2>/dev/null || true
}

# registry KEY: the key with its values and subkeys, as UTF-8 text (regedit's export format).
registry() {
    rm -f "$work/export.reg"
    "${wine[@]}" reg export "$1" "$(windows_path "$work/export.reg")" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$work/export.reg" | tr -d '\r'
}
# has_key KEY: whether the registry has KEY.
has_key() { "${wine[@]}" reg query "$1" >/dev/null 2>&1; }
# The subkeys of the Uninstall key (the Apps entries) whose DisplayName is Kelimar.
apps_entries() {
    registry "$uninstall_key" | awk '
        /^\[/ { key = substr($0, 2, length($0) - 2) }
        $0 == "\"DisplayName\"=\"Kelimar\"" { print key }'
}
# value NAME: the text value NAME of the Apps entry.
value() { registry "$apps_entry" | sed -n "s/^\"$1\"=\"\\(.*\\)\"\$/\\1/p" | sed 's/\\\\/\\/g'; }

files_in() { (cd "$1" && find . -type f | sort); }

# Installing.
msiexec /i "$(windows_path "$msi")" || fail "msiexec /i ended with exit code $?"
echo "ok: msiexec /i installs silently"

# holds FOLDER WHAT: Program Files\Kelimar holds the files of FOLDER, byte for byte.
holds() {
    [ -d "$program_folder" ] || fail "no folder Program Files\\Kelimar after installing"
    diff -r "$1" "$program_folder" >"$work/installed.diff" ||
        fail "Program Files\\Kelimar does not hold $2: $(cat "$work/installed.diff")"
    echo "ok: Program Files\\Kelimar holds the $(files_in "$1" | wc -l) files of $2"
}
holds "$zip_folder" "the zip's folder"

mapfile -t shortcuts < <(start_menu_shortcuts)
[ ${#shortcuts[@]} -eq 1 ] || fail "${#shortcuts[@]} Start-menu shortcuts Kelimar, expected 1: ${shortcuts[*]}"
shortcut=${shortcuts[0]}
lnkinfo "$shortcut" >"$work/shortcut.txt" || fail "lnkinfo cannot read $shortcut"
shortcut_field() { sed -n "s/^[[:space:]]*$1[[:space:]]*: //p" "$work/shortcut.txt"; }
target=$(shortcut_field 'Local path')
[ "$(unix_path "$target")" -ef "$program_folder/kelimar.exe" ] ||
    fail "the shortcut names '$target', not Program Files\\Kelimar\\kelimar.exe"
icon=$(shortcut_field 'Icon location')
[ -n "$icon" ] && cmp -s "$(unix_path "$icon")" "$program_icon" ||
    fail "the shortcut's icon '$icon' is not the program's icon"
echo "ok: the Start-menu shortcut Kelimar names $target, with the program's icon"

# the_apps_entry MSI: Apps lists Kelimar once, as the product of MSI; sets apps_entry.
the_apps_entry() {
    local apps expected
    mapfile -t apps < <(apps_entries)
    [ ${#apps[@]} -eq 1 ] || fail "${#apps[@]} Apps entries named Kelimar, expected 1: ${apps[*]}"
    apps_entry=${apps[0]}
    expected=$(msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' '$1 == "ProductCode" { print $2 }')
    [ "${apps_entry##*\\}" = "$expected" ] || fail "Apps lists ${apps_entry##*\\}, not $(basename "$1")'s $expected"
}
the_apps_entry "$msi"
[ "$(value DisplayVersion)" = "$version" ] || fail "the Apps entry has version '$(value DisplayVersion)', expected $version"
[ "$(value Publisher)" = "Tím Kelimar" ] || fail "the Apps entry has publisher '$(value Publisher)'"
[ "$(value URLInfoAbout)" = "$homepage" ] && [ "$(value HelpLink)" = "$homepage" ] ||
    fail "the Apps entry links to '$(value URLInfoAbout)' and '$(value HelpLink)', not $homepage"
[ "$(unix_path "$(value InstallLocation)")" -ef "$program_folder" ] ||
    fail "the Apps entry gives the program's place as '$(value InstallLocation)', not Program Files\\Kelimar"
product_code=${apps_entry##*\\}
# Windows Installer keeps a product's icon with the product's registration, which Apps shows.
product_icon=$(registry 'HKLM\Software\Classes\Installer\Products' | sed -n 's/^"ProductIcon"="\(.*\)"$/\1/p' |
    sed 's/\\\\/\\/g' | grep -F "$product_code" || true)
[ -n "$product_icon" ] && cmp -s "$(unix_path "$product_icon")" "$program_icon" ||
    fail "the product's icon '$product_icon' is not the program's icon"
echo "ok: Apps lists Kelimar $version by Tím Kelimar ($product_code) in $(value InstallLocation), with the program's icon and links to $homepage"

# The same version built again, with a changed file, signed with a certificate of the test's
# own (no password on its key), and installed over the first.
rebuild=$work/rebuild
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/certificate.pem" -days 2 \
    -subj "/CN=Kelimar test signing" -addext extendedKeyUsage=codeSigning 2>"$work/openssl.log" ||
    fail "openssl could not make a certificate: $(cat "$work/openssl.log")"
signing=(-DSIGN_CERT="$work/certificate.pem" -DSIGN_KEY="$work/key.pem" -DSIGN_PASSWORD_FILE=)
cmake -DSTEP=bundle -DFOLDER="$rebuild" "${signing[@]}" -P "$package" >"$work/pack.log" 2>&1 ||
    fail "packing the rebuild's folder failed: $(cat "$work/pack.log")"
echo "; built again by WineInstallerTest" >>"$rebuild/qt.conf"
cmake -DSTEP=msi -DFOLDER="$rebuild" -DOUTPUT="$work/rebuild.msi" "${signing[@]}" -P "$package" >"$work/pack.log" 2>&1 ||
    fail "building the rebuild's installer failed: $(cat "$work/pack.log")"
for signed in "$rebuild/kelimar.exe" "$work/rebuild.msi"; do
    osslsigncode verify -CAfile "$work/certificate.pem" -in "$signed" >"$work/verify.log" 2>&1 ||
        fail "osslsigncode finds no good signature in $(basename "$signed"): $(cat "$work/verify.log")"
done
echo "ok: osslsigncode verifies the signatures of the rebuild's kelimar.exe and installer"

msiexec /i "$(windows_path "$work/rebuild.msi")" || fail "msiexec /i of the rebuild ended with exit code $?"
the_apps_entry "$work/rebuild.msi"
echo "ok: installed over the first, the signed rebuild of the same version leaves one Apps entry, its own"
holds "$rebuild" "the rebuild"
mapfile -t shortcuts < <(start_menu_shortcuts)
[ ${#shortcuts[@]} -eq 1 ] || fail "${#shortcuts[@]} Start-menu shortcuts Kelimar after the rebuild, expected 1: ${shortcuts[*]}"

# Using it, started as the shortcut starts it.
"${wine[@]}" "$target" &
started+=($!)
check_12345 $!

# Uninstalling.
msiexec /x "$(windows_path "$work/rebuild.msi")" || fail "msiexec /x ended with exit code $?"
echo "ok: msiexec /x uninstalls silently"
[ ! -e "$program_folder" ] || fail "left behind in Program Files\\Kelimar: $(cd "$program_folder" && find . | sort)"
mapfile -t shortcuts < <(start_menu_shortcuts)
[ ${#shortcuts[@]} -eq 0 ] || fail "Start-menu shortcuts left behind: ${shortcuts[*]}"
! has_key "$apps_entry" || fail "the Apps entry $apps_entry is left behind"
! has_key 'HKLM\Software\Kelimar' || fail "the key HKLM\\Software\\Kelimar is left behind"
echo "ok: uninstalled, Program Files\\Kelimar, the shortcut, the Apps entry and the program's key are gone"

wine_ended || fail "Wine processes still running 30 s after uninstalling"
stop_started || exit 1
echo "ok: every process the test started has ended"
