#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# A release build refuses the example.org placeholders; an everyday build keeps them. On a copy
# of the source: configured as it is, it passes; with -DKELIMAR_RELEASE=ON it stops, naming the
# home page, the screenshot's address, the contact and the app id. With every placeholder
# replaced the release configures; with one of them put back, in one place, it stops again and
# names that place.
#   ReleaseTest.sh SOURCE [CMAKE-OPTION...]
set -euo pipefail
source=$1
shift
options=("$@" -DBUILD_TESTING=OFF)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

copy=$work/source
mkdir "$copy"
tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$copy" -xf -
addresses=(-DKELIMAR_HOMEPAGE_URL=https://kelimar.test/ -DKELIMAR_SCREENSHOT_URL=https://kelimar.test/kelimar-12345.png)

# configure NAME OPTION...: configures the copy into a fresh folder; the log in NAME.log.
configure() {
    local name=$1
    shift
    cmake -S "$copy" -B "$work/$name" "${options[@]}" "$@" >"$work/$name.log" 2>&1
}
# refused NAME PLACE...: configuring failed, and its message names every PLACE.
refused() {
    local name=$1 place message
    shift
    message=$(tr -s ' \n' ' ' <"$work/$name.log")
    grep -q "KELIMAR_RELEASE: a release cannot ship the placeholders under example.org" <<<"$message" ||
        fail "$name: configuring failed without saying why: $(cat "$work/$name.log")"
    for place in "$@"; do
        grep -qF -- "$place" <<<"$message" || fail "$name: the message does not name $place: $(cat "$work/$name.log")"
    done
}

configure everyday || fail "an everyday build with the placeholders does not configure: $(cat "$work/everyday.log")"
echo "ok: an everyday build configures with the example.org placeholders"

! configure placeholders -DKELIMAR_RELEASE=ON || fail "a release configured with the example.org placeholders"
refused placeholders "KELIMAR_HOMEPAGE_URL is https://example.org/kelimar/" \
    "KELIMAR_SCREENSHOT_URL is https://example.org/kelimar/kelimar-12345.png" \
    "KELIMAR_CONTACT is kelimar@example.org" "KELIMAR_APP_ID is org.example.kelimar" \
    "packaging/deb/changelog, the newest entry" ".reuse/dep5: Upstream-Contact"
echo "ok: a release with them stops and names the addresses, the contact and the app id"

# The project's own names, as a release would have them (the check's own messages aside).
grep -rlZ --exclude=release.cmake -e 'example\.org' -e 'org\.example\.' "$copy" | xargs -0 sed -i \
    -e 's/kelimar@example\.org/kelimar@kelimar.test/g' -e 's/org\.example\.kelimar/test.kelimar.Kelimar/g' \
    -e 's|https://example\.org/kelimar/|https://kelimar.test/|g' -e 's/example\.org/kelimar.test/g'
# The web addresses follow the home page that project() names.
configure released -DKELIMAR_RELEASE=ON ||
    fail "a release without placeholders does not configure: $(cat "$work/released.log")"
grep -q "KELIMAR_RELEASE: no example.org placeholders" "$work/released.log" || fail "the release was not checked"
grep -qF '<url type="homepage">https://kelimar.test/</url>' "$work/released/packaging/test.kelimar.Kelimar.metainfo.xml" &&
    grep -qF '>https://kelimar.test/kelimar-12345.png</image>' "$work/released/packaging/test.kelimar.Kelimar.metainfo.xml" ||
    fail "the release's AppStream data does not have the home page and the screenshot of project()"
echo "ok: with the placeholders replaced, the release configures"

# One placeholder back, in one place.
! configure homepage -DKELIMAR_RELEASE=ON "${addresses[0]/kelimar.test/example.org}" "${addresses[1]}" ||
    fail "a release configured with its home page under example.org"
refused homepage "KELIMAR_HOMEPAGE_URL is https://example.org/"
# put_back FILE FROM TO PLACE: with FROM in FILE made TO again, the release stops and names PLACE.
put_back() {
    local file=$1 from=$2 to=$3 place=$4 name
    name=${file//\//-}
    cp "$copy/$file" "$work/kept"
    sed -i "s/$from/$to/" "$copy/$file"
    ! configure "$name" -DKELIMAR_RELEASE=ON "${addresses[@]}" || fail "a release configured with $to in $file"
    refused "$name" "$place"
    cp "$work/kept" "$copy/$file"
}
put_back CMakeLists.txt 'kelimar@kelimar\.test' 'kelimar@example.org' "KELIMAR_CONTACT is kelimar@example.org"
put_back CMakeLists.txt 'test\.kelimar\.Kelimar' 'org.example.kelimar' "KELIMAR_APP_ID is org.example.kelimar"
put_back .reuse/dep5 'kelimar@kelimar\.test' 'kelimar@example.com' ".reuse/dep5: Upstream-Contact"
cp "$copy/packaging/deb/changelog" "$work/kept"
sed -i '0,/kelimar@kelimar\.test/s//kelimar@example.org/' "$copy/packaging/deb/changelog"
! configure changelog -DKELIMAR_RELEASE=ON "${addresses[@]}" || fail "a release configured with its changelog signed at example.org"
refused changelog "packaging/deb/changelog, the newest entry"
echo "ok: one placeholder back (the home page, the contact, the app id, a licence note, the changelog's signature) stops the release and is named"
