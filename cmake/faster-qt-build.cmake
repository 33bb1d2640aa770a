# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# Read by Qt's own build for Windows (scripts/windows names it in CMAKE_PROJECT_QtBase_INCLUDE)
# to take less time where Qt's build spends it on parsing the same headers again and again:
# - HarfBuzz is compiled in a few batches of its sources, which HarfBuzz is written for (its own
#   harfbuzz.cc compiles them all as one);
# - the windows platform plugin, whose 50 sources each parse Qt's private headers anew, gets
#   them precompiled, as Qt's own modules have theirs.
# The code compiled is the same; only how many times the compiler reads it changes.
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL kelimar_faster_qt_build)

function(kelimar_faster_qt_build)
    set_target_properties(BundledHarfbuzz PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 14)
    target_precompile_headers(QWindowsIntegrationPlugin PRIVATE
        <QtCore/qt_windows.h> <QtGui/private/qguiapplication_p.h> <QtGui/qpa/qwindowsysteminterface.h>
        <QtGui/qpa/qplatformwindow.h> <QtGui/qpa/qplatformintegration.h>)
endfunction()
