# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The version of project() in the forms the program's files need, and what the Debian changelog
# says of each release (changelog.cmake):
#   KELIMAR_VERSION_NUMBERS    the four numbers of a Windows file version, "1,0,0,0"
#   KELIMAR_VERSION_DOTTED     the same with dots, "1.0.0.0", for the Windows manifest
#   KELIMAR_RELEASE_DATE, KELIMAR_CHANGELOG_EPOCH, KELIMAR_APPSTREAM_RELEASES
# Configuring fails when the changelog's newest entry is not for the project's version.

include(changelog)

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
