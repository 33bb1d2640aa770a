# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the installer: the build installed (stripped, as into the zip) into WORK/files, those
# files listed for wixl by wixl-heat (files.wxs), and wixl's MSI from kelimar.wxs and that list.
#   cmake -DBUILD=FOLDER -DWORK=FOLDER -DWXS=kelimar.wxs -DICON=MAINICON.ico -DVERSION=1.0
#         -DWIXL=wixl -DWIXL_HEAT=wixl-heat -DMSI=kelimar-1.0-x64.msi -P BuildMsi.cmake
# wixl reads the files named by paths relative to the folder it runs in: WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/files --strip
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files RELATIVE ${WORK} ${WORK}/files/*)
list(SORT files)
list(JOIN files "\n" listing)
file(WRITE ${WORK}/files.txt "${listing}\n")
execute_process(COMMAND ${WIXL_HEAT} --prefix files/ --directory-ref INSTALLDIR --component-group ProgramFolder
        --var var.SourceDir
    INPUT_FILE ${WORK}/files.txt OUTPUT_FILE ${WORK}/files.wxs WORKING_DIRECTORY ${WORK} COMMAND_ERROR_IS_FATAL ANY)

file(COPY_FILE ${ICON} ${WORK}/kelimar.ico)
execute_process(COMMAND ${WIXL} --arch x64 --define Version=${VERSION} --define SourceDir=files
        --define Icon=kelimar.ico --output ${MSI} ${WXS} files.wxs
    WORKING_DIRECTORY ${WORK} COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Installer: ${MSI}")
