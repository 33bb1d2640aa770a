# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the folder licenses\ of the Windows bundle into OUT: the licences and copyright notices
# of every part that kelimar.exe brings with it, and README.txt, which lists each part with its
# version, its licence and its source (published beside the program in SOURCES_TAR). The texts come from the machine's Debian
# packages that the parts were built from, and the versions from dpkg, as the build finds them.
#   cmake -DOUT=FOLDER -DTEMPLATES=packaging/windows -DKELIMAR_LICENSE=LICENSES/GPL-3.0-or-later.txt
#         -DVERSION=VERSION -DCOPYRIGHT="YEAR VENDOR" -DHOMEPAGE=URL -DSOURCE_ARCHIVE=kelimar-VERSION.tar.xz
#         -DSOURCES_TAR=kelimar-VERSION-windows-sources.tar
#         -DQT_VERSION=6.4.2 -DQT_RECORD=QT/kelimar-qt-build.txt -DQT_TEXTS=qtbase_sk.qm
#         -DGCC_RUNTIME=libstdc++-6.dll -DTHREADS_RUNTIME=libwinpthread-1.dll -DFONT=FONT-FILE
#         -P licenses.cmake
# A file that is missing stops the build with the package that brings it.

# need_file(PATH PACKAGE): stops unless PATH exists.
function(need_file path package)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "${path} is missing; on Debian: apt-get install ${package}")
    endif()
endfunction()

# debian_package(PREFIX FILE): the Debian package that installed FILE, its version, and its
# source package and that one's version, as PREFIX_PACKAGE, _VERSION, _SOURCE, _SOURCE_VERSION.
function(debian_package prefix file)
    file(REAL_PATH "${file}" path)
    execute_process(COMMAND dpkg-query -S "${path}" OUTPUT_VARIABLE owner RESULT_VARIABLE failed
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(failed OR NOT owner MATCHES "^([^:, ]+)(:[a-z0-9]+)?: ")
        message(FATAL_ERROR "no Debian package owns ${path}, so its licence cannot be found")
    endif()
    set(package ${CMAKE_MATCH_1})
    execute_process(COMMAND dpkg-query -W "-f=\${Version}\n\${source:Package}\n\${source:Version}" ${package}
        OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" fields "${fields}")
    list(GET fields 0 version)
    list(GET fields 1 source)
    list(GET fields 2 source_version)
    set(${prefix}_PACKAGE ${package} PARENT_SCOPE)
    set(${prefix}_VERSION ${version} PARENT_SCOPE)
    set(${prefix}_SOURCE ${source} PARENT_SCOPE)
    set(${prefix}_SOURCE_VERSION ${source_version} PARENT_SCOPE)
    set(${prefix}_COPYRIGHT /usr/share/doc/${package}/copyright PARENT_SCOPE)
    need_file(/usr/share/doc/${package}/copyright ${package})
endfunction()

# copy(FROM NAME): FROM as OUT/NAME, written only when it changed.
function(copy from name)
    configure_file("${from}" "${OUT}/${name}" COPYONLY)
endfunction()

file(MAKE_DIRECTORY ${OUT})

# Kelimar's licence, which is also the GPL that Qt's LGPL builds on and the one GCC's runtime
# libraries come under.
copy(${KELIMAR_LICENSE} GPL-3.0.txt)
need_file(/usr/share/common-licenses/LGPL-3 base-files)
copy(/usr/share/common-licenses/LGPL-3 LGPL-3.0.txt)

# Qt: built by scripts/windows-qt from the Debian source package of the machine's Qt, which brings
# Debian's record of Qt's copyrights, the third-party code in its DLLs included.
if(NOT EXISTS "${QT_RECORD}")
    message(FATAL_ERROR "${QT_RECORD} is missing: the Qt for Windows does not say how it was built. "
        "scripts/windows-qt builds Qt with that record.")
endif()
debian_package(QTBASE /usr/share/doc/libqt6core6/copyright)
file(READ "${QT_RECORD}" qt_record)
string(FIND "${qt_record}" "${QTBASE_SOURCE_VERSION}" found)
if(found EQUAL -1)
    message(FATAL_ERROR "${QT_RECORD} does not name qt6-base ${QTBASE_SOURCE_VERSION}, the machine's Qt, "
        "whose copyright file would go with it: scripts/windows-qt builds the Windows Qt again for it")
endif()
string(REGEX REPLACE "\n+$" "" qt_record "${qt_record}")
string(REPLACE "\n" "\n    " QT_RECORD_TEXT "    ${qt_record}")
copy(${QTBASE_COPYRIGHT} Qt-copyright.txt)
debian_package(QT_TEXTS "${QT_TEXTS}")
copy(${QT_TEXTS_COPYRIGHT} Qt-translations-copyright.txt)

# GCC's runtime libraries: the GPL with the GCC Runtime Library Exception, whose text Debian
# keeps in the same copyright file.
debian_package(GCC "${GCC_RUNTIME}")
copy(${GCC_COPYRIGHT} GCC-copyright.txt)
file(READ ${GCC_COPYRIGHT} gcc_copyright)
if(NOT gcc_copyright MATCHES "GCC RUNTIME LIBRARY EXCEPTION\n.*requirements of the license of GCC\\.\n")
    message(FATAL_ERROR "${GCC_COPYRIGHT} holds no GCC Runtime Library Exception")
endif()
file(WRITE ${OUT}/GCC-exception-3.1.txt.new "${CMAKE_MATCH_0}")
copy(${OUT}/GCC-exception-3.1.txt.new GCC-exception-3.1.txt)
file(REMOVE ${OUT}/GCC-exception-3.1.txt.new)
string(REGEX REPLACE "-.*" "" GCC_UPSTREAM_VERSION "${GCC_VERSION}")
# Debian builds the runtime for Windows from gcc-12's source: the binary package's Built-Using
# names that source package and its version, where GCC's code is.
execute_process(COMMAND dpkg-query -W "-f=\${Built-Using}" ${GCC_PACKAGE} OUTPUT_VARIABLE built_using
    COMMAND_ERROR_IS_FATAL ANY)
if(NOT built_using MATCHES "(gcc-[0-9]+) \\(= ([^)]+)\\)")
    message(FATAL_ERROR "${GCC_PACKAGE} names no GCC source package in Built-Using: '${built_using}'")
endif()
set(GCC_BUILT_FROM "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")

# winpthreads, and the start-up code that MinGW-w64 links into every program.
debian_package(THREADS "${THREADS_RUNTIME}")
copy(${THREADS_COPYRIGHT} MinGW-w64-copyright.txt)

# The window's font, whose licence and note are in fonts\ beside it.
debian_package(FONT "${FONT}")
get_filename_component(FONT_NAME "${FONT}" NAME)

configure_file(${TEMPLATES}/licenses-README.txt.in ${OUT}/README.txt @ONLY)
configure_file(${TEMPLATES}/Qt.txt.in ${OUT}/Qt.txt @ONLY)
