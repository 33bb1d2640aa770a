# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The facts of the top CMakeLists.txt in the forms that the files made of them need:
#   KELIMAR_FILE_DESCRIPTION  the name and the description as Windows shows them for the exe
#   <FACT>_C                  the text inside a C string literal, for the program's header
#   <FACT>_XML                the text as XML, for the installer's source and the AppStream data
# and the check that the year of the copyright is a year.

include(changelog)

if(NOT KELIMAR_COPYRIGHT_YEAR MATCHES "^[0-9][0-9][0-9][0-9]$")
    message(FATAL_ERROR "KELIMAR_COPYRIGHT_YEAR is '${KELIMAR_COPYRIGHT_YEAR}', not a year")
endif()

# "Kelimar: rozmení sumu na platidlá": the description goes on after the name, without its
# capital.
string(SUBSTRING "${PROJECT_DESCRIPTION}" 0 1 kelimar_first)
string(SUBSTRING "${PROJECT_DESCRIPTION}" 1 -1 kelimar_rest)
string(TOLOWER "${kelimar_first}" kelimar_first)
set(KELIMAR_FILE_DESCRIPTION "${PROJECT_NAME}: ${kelimar_first}${kelimar_rest}")

foreach(fact PROJECT_NAME PROJECT_DESCRIPTION KELIMAR_DESCRIPTION_ENGLISH KELIMAR_FILE_DESCRIPTION
        KELIMAR_VENDOR KELIMAR_CONTACT KELIMAR_APP_ID KELIMAR_HOMEPAGE_URL)
    string(REPLACE "\\" "\\\\" text "${${fact}}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${fact}_C "${text}")
    kelimar_xml_text(${fact}_XML "${${fact}}")
endforeach()
