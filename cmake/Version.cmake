# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The version of project() in the forms the program's files need, and what the Debian changelog,
# the record of releases written by hand, says of each release:
#   KELIMAR_VERSION_NUMBERS    the four numbers of a Windows file version, "1,0,0,0"
#   KELIMAR_VERSION_DOTTED     the same with dots, "1.0.0.0", for the Windows manifest
#   KELIMAR_RELEASE_DATE       the newest entry's date, "2026-12-16": the manual pages' date
#   KELIMAR_APPSTREAM_RELEASES every entry as an AppStream <release>, newest first
# Configuring fails when the changelog's newest entry is not for the project's version.

# Text for an XML element.
function(kelimar_xml_text variable text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# Reads the changelog line by line, never as a CMake list, since its text may hold ";" and "[".
# An entry is "kelimar (VERSION) unstable; urgency=medium", its items "  * text" with
# continuation lines "    text", and its closing line " -- NAME <ADDRESS>  Wed, 16 Dec 2026 ...".
# Sets kelimar_newest_version, KELIMAR_RELEASE_DATE and KELIMAR_APPSTREAM_RELEASES.
function(kelimar_read_changelog changelog)
    file(READ ${changelog} text)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    set(newest "")
    set(newest_date "")
    set(releases "")
    set(version "")
    set(items "")
    set(item "")
    while(NOT text STREQUAL "")
        string(FIND "${text}" "\n" end)
        if(end EQUAL -1)
            set(line "${text}")
            set(text "")
        else()
            string(SUBSTRING "${text}" 0 ${end} line)
            math(EXPR end "${end} + 1")
            string(SUBSTRING "${text}" ${end} -1 text)
        endif()

        if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^) ]+)\\)")
            # The upstream version: without the epoch and the Debian revision.
            string(REGEX REPLACE "^[0-9]+:|-[^-]*$" "" version "${CMAKE_MATCH_1}")
            if(newest STREQUAL "")
                set(newest ${version})
            endif()
            set(items "")
            set(item "")
        elseif(line MATCHES "^  \\* (.*)$")
            if(NOT item STREQUAL "")
                string(APPEND items "          <li>${item}</li>\n")
            endif()
            kelimar_xml_text(item "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^    +(.*)$" AND NOT item STREQUAL "")
            kelimar_xml_text(more "${CMAKE_MATCH_1}")
            string(APPEND item " ${more}")
        elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], +([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
            set(day ${CMAKE_MATCH_1})
            set(year ${CMAKE_MATCH_3})
            list(FIND months ${CMAKE_MATCH_2} month)
            if(version STREQUAL "" OR month EQUAL -1 OR item STREQUAL "")
                message(FATAL_ERROR "${changelog}: '${line}' closes no entry with a version and items")
            endif()
            math(EXPR month "${month} + 1")
            string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
            string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
            string(APPEND items "          <li>${item}</li>\n")
            if(newest_date STREQUAL "")
                set(newest_date ${year}-${month}-${day})
            endif()
            string(APPEND releases
                "    <release version=\"${version}\" date=\"${year}-${month}-${day}\">\n"
                "      <description>\n"
                "        <ul>\n"
                "${items}"
                "        </ul>\n"
                "      </description>\n"
                "    </release>\n")
            set(version "")
            set(item "")
        endif()
    endwhile()
    if(newest_date STREQUAL "")
        message(FATAL_ERROR "${changelog}: no entry with a closing line and its date")
    endif()
    set(kelimar_newest_version ${newest} PARENT_SCOPE)
    set(KELIMAR_RELEASE_DATE ${newest_date} PARENT_SCOPE)
    # Without its last line break: the template places the block.
    string(REGEX REPLACE "\n$" "" releases "${releases}")
    set(KELIMAR_APPSTREAM_RELEASES "${releases}" PARENT_SCOPE)
endfunction()

function(kelimar_version_numbers)
    set(numbers)
    foreach(part MAJOR MINOR PATCH TWEAK)
        if(PROJECT_VERSION_${part} STREQUAL "")
            list(APPEND numbers 0)
        else()
            list(APPEND numbers ${PROJECT_VERSION_${part}})
        endif()
    endforeach()
    list(JOIN numbers "," joined)
    set(KELIMAR_VERSION_NUMBERS ${joined} PARENT_SCOPE)
    list(JOIN numbers "." joined)
    set(KELIMAR_VERSION_DOTTED ${joined} PARENT_SCOPE)
endfunction()

kelimar_version_numbers()
set(kelimar_changelog ${PROJECT_SOURCE_DIR}/packaging/deb/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kelimar_changelog})
kelimar_read_changelog(${kelimar_changelog})
if(NOT kelimar_newest_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "The Debian changelog's newest entry is for version ${kelimar_newest_version}, "
        "the project (project() in CMakeLists.txt) is version ${PROJECT_VERSION}: add an entry for "
        "${PROJECT_VERSION} to packaging/deb/changelog, for example with "
        "dch --changelog packaging/deb/changelog --newversion ${PROJECT_VERSION}")
endif()
