# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# Strict warnings for the program's own targets; generated and third-party code is not touched.
# Warnings stop the build only where KELIMAR_WERROR is on (the developer and CI presets), so a
# newer compiler with a new warning still builds a release.
option(KELIMAR_WERROR "Treat the program's own warnings as errors" OFF)

function(kelimar_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8)
        if(KELIMAR_WERROR)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
        if(KELIMAR_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endif()
endfunction()
