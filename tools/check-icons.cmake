# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the icon files afresh into WORK and compares them with the files committed in SOURCE: a
# changed source whose icons were not made again, or a committed icon changed by hand, fails.
#   cmake -DTOOL=tools/make-icons -DSOURCE=FOLDER -DWORK=FOLDER -P check-icons.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${TOOL} ${WORK} COMMAND_ERROR_IS_FATAL ANY)

set(stale)
foreach(file MAINICON.ico Coins.ico kelimar.ico)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${file} ${SOURCE}/resources/${file}
        RESULT_VARIABLE different)
    if(different)
        list(APPEND stale resources/${file})
    else()
        message(STATUS "ok: resources/${file} is what tools/make-icons makes")
    endif()
endforeach()
if(stale)
    list(JOIN stale ", " stale)
    message(FATAL_ERROR "stale, not what tools/make-icons makes from the sources: ${stale}; make them again:\n"
        "  tools/make-icons")
endif()
