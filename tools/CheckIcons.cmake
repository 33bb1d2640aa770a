# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the icons afresh into WORK and compares them with the files committed in SOURCE: a
# change to the drawing that was not drawn again, or a committed file changed by hand, fails.
#   cmake -DTOOL=kelimar_make_icons -DSOURCE=FOLDER -DWORK=FOLDER -P CheckIcons.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/resources ${WORK}/icons)
execute_process(COMMAND ${TOOL} ${WORK}/resources ${WORK}/icons COMMAND_ERROR_IS_FATAL ANY)

set(stale)
foreach(file resources/MAINICON.ico resources/Coins.ico resources/kelimar.ico
        icons/org.example.kelimar.svg)
    string(REGEX REPLACE "^icons/" "packaging/icons/" committed ${file})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${file} ${SOURCE}/${committed}
        RESULT_VARIABLE different)
    if(different)
        list(APPEND stale ${committed})
    else()
        message(STATUS "ok: ${committed} is what kelimar_make_icons draws")
    endif()
endforeach()
if(stale)
    list(JOIN stale ", " stale)
    message(FATAL_ERROR "not what kelimar_make_icons draws: ${stale}; draw them again:\n"
        "  build/tools/kelimar_make_icons resources packaging/icons")
endif()
