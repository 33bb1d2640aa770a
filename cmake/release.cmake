# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# A release says where Kelimar really lives. Until the project is published, its home page, its
# contact address and its app id (named after the contact) are placeholders under the reserved
# domains example.org, .com and .net. Everyday builds and the tests use them; a build configured
# with -DKELIMAR_RELEASE=ON stops while any is left, naming each one: the settings of the top
# CMakeLists.txt and the addresses the build is given, the changelog's newest signature, and
# every line of the files that ship or make what ships.

option(KELIMAR_RELEASE "Stop while the home page, the contact or the app id are example.org placeholders" OFF)

set(kelimar_placeholder "example\\.(org|com|net)|org\\.example\\.|com\\.example\\.|net\\.example\\.")

# kelimar_check_release(): the check, once every web address is known.
function(kelimar_check_release)
    if(NOT KELIMAR_RELEASE)
        return()
    endif()
    set(found "")
    foreach(setting KELIMAR_CONTACT KELIMAR_APP_ID)
        if("${${setting}}" MATCHES "${kelimar_placeholder}")
            string(APPEND found "\n  ${setting} is ${${setting}}: set(${setting} ...) in CMakeLists.txt")
        endif()
    endforeach()
    if(KELIMAR_HOMEPAGE_URL MATCHES "${kelimar_placeholder}")
        string(APPEND found "\n  KELIMAR_HOMEPAGE_URL is ${KELIMAR_HOMEPAGE_URL}: "
            "HOMEPAGE_URL in project() in CMakeLists.txt, or -DKELIMAR_HOMEPAGE_URL=...")
    endif()
    if(KELIMAR_SCREENSHOT_URL MATCHES "${kelimar_placeholder}")
        string(APPEND found "\n  KELIMAR_SCREENSHOT_URL is ${KELIMAR_SCREENSHOT_URL}: "
            "beside the home page, or -DKELIMAR_SCREENSHOT_URL=...")
    endif()

    # The changelog's older entries keep the addresses they were written with; its newest entry
    # is this release's.
    set(source ${PROJECT_SOURCE_DIR})
    file(STRINGS ${source}/packaging/deb/changelog signatures ENCODING UTF-8 REGEX "^ -- ")
    list(GET signatures 0 newest)
    if(newest MATCHES "${kelimar_placeholder}")
        string(STRIP "${newest}" newest)
        string(APPEND found "\n  packaging/deb/changelog, the newest entry: ${newest}")
    endif()

    # What the program, its packages and its licence notes are made of; the tests do not ship.
    file(GLOB_RECURSE files RELATIVE ${source} LIST_DIRECTORIES false
        ${source}/calc/* ${source}/ui/* ${source}/resources/* ${source}/packaging/* ${source}/.reuse/*)
    list(FILTER files EXCLUDE REGEX "(^|/)tests/|\\.(ico|png)$|^packaging/deb/changelog$")
    list(SORT files)
    foreach(name ${files})
        if(name MATCHES "${kelimar_placeholder}")
            string(APPEND found "\n  ${name}: its name")
        endif()
        file(STRINGS ${source}/${name} lines ENCODING UTF-8 REGEX "${kelimar_placeholder}")
        foreach(line ${lines})
            string(STRIP "${line}" line)
            string(APPEND found "\n  ${name}: ${line}")
        endforeach()
    endforeach()

    if(found)
        message(FATAL_ERROR "KELIMAR_RELEASE: a release cannot ship the placeholders under example.org; "
            "name the real home page, contact address and app id instead of:${found}")
    endif()
    message(STATUS "KELIMAR_RELEASE: no example.org placeholders")
endfunction()
