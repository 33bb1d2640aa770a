# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian changelog, the record of releases written by hand, read in one place for everything
# that needs it. Included, kelimar_read_changelog(FILE) sets:
#   kelimar_newest_version     the newest entry's upstream version
#   KELIMAR_RELEASE_DATE       the newest entry's date as YYYY-MM-DD: the manual pages' date
#   KELIMAR_CHANGELOG_EPOCH    the newest entry's time in seconds since 1970 (UTC): the time of
#                              every packed file unless SOURCE_DATE_EPOCH names another
#   KELIMAR_APPSTREAM_RELEASES every entry as an AppStream <release>, newest first
# Run as a script it prints that time alone, so that the shell scripts which pack ask it:
#   cmake [-DCHANGELOG=FILE] -P cmake/changelog.cmake
# FILE defaults to the clone's packaging/deb/changelog.

# Text for XML, in an element or in an attribute between double quotes.
function(kelimar_xml_text variable text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# kelimar_days_since_1970(VARIABLE YEAR MONTH DAY): the days from 1 January 1970 to that date.
# CMake has no date arithmetic. The count runs in years that begin on 1 March, so that a leap day
# is the last day of its year and the days before each month follow one formula; the calendar
# repeats every 400 years, and the last term moves the count from 1 March of year 0 to 1970.
function(kelimar_days_since_1970 variable year month day)
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month "${month} + 9")
    else()
        math(EXPR month "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    set(${variable} ${days} PARENT_SCOPE)
endfunction()

# Reads the changelog line by line, never as a CMake list, since its text may hold ";" and "[".
# An entry is "kelimar (VERSION) unstable; urgency=medium", its items "  * text" with
# continuation lines "    text", and its closing line " -- NAME <ADDRESS>  Wed, 16 Dec 2026 ..."
# with the time and its offset from UTC, "00:35:01 +0000", as Debian's tools write it.
function(kelimar_read_changelog changelog)
    file(READ ${changelog} text)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    set(newest "")
    set(newest_date "")
    set(newest_epoch "")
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
        elseif(line MATCHES "^ -- ")
            if(NOT line MATCHES "^ -- .*  [A-Z][a-z][a-z], +([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([+-])([0-9][0-9])([0-9][0-9])[ \t]*$")
                message(FATAL_ERROR "${changelog}: '${line}' is no closing line "
                    "' -- NAME <ADDRESS>  Www, DD Mmm YYYY HH:MM:SS +HHMM'")
            endif()
            set(day ${CMAKE_MATCH_1})
            set(year ${CMAKE_MATCH_3})
            set(clock ${CMAKE_MATCH_4} ${CMAKE_MATCH_5} ${CMAKE_MATCH_6})
            set(offset ${CMAKE_MATCH_7} ${CMAKE_MATCH_8} ${CMAKE_MATCH_9})
            list(FIND months ${CMAKE_MATCH_2} month)
            if(version STREQUAL "" OR month EQUAL -1 OR item STREQUAL "")
                message(FATAL_ERROR "${changelog}: '${line}' closes no entry with a version and items")
            endif()
            math(EXPR month "${month} + 1")
            if(newest_epoch STREQUAL "")
                # The local time less the offset: "+0100" is an hour ahead of UTC.
                kelimar_days_since_1970(days ${year} ${month} ${day})
                list(GET clock 0 hour)
                list(GET clock 1 minute)
                list(GET clock 2 second)
                list(GET offset 0 sign)
                list(GET offset 1 offset_hours)
                list(GET offset 2 offset_minutes)
                math(EXPR newest_epoch "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second}
                    - (${sign}1) * (${offset_hours} * 3600 + ${offset_minutes} * 60)")
            endif()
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
    set(KELIMAR_CHANGELOG_EPOCH ${newest_epoch} PARENT_SCOPE)
    # Without its last line break: the template places the block.
    string(REGEX REPLACE "\n$" "" releases "${releases}")
    set(KELIMAR_APPSTREAM_RELEASES "${releases}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT DEFINED CHANGELOG)
        set(CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../packaging/deb/changelog)
    endif()
    kelimar_read_changelog(${CHANGELOG})
    # message() writes to standard error; the number alone goes to standard output.
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${KELIMAR_CHANGELOG_EPOCH} COMMAND_ERROR_IS_FATAL ANY)
endif()
