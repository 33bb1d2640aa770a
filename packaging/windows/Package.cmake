# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The steps that pack Kelimar for Windows, run through the build folder's package.cmake, which
# holds the build's settings and includes this file:
#
#   cmake -DSTEP=bundle -DFOLDER=DIR [-DSIGN_CERT=FILE [-DSIGN_KEY=FILE] [-DSIGN_PASSWORD_FILE=FILE]] -P package.cmake
#       the program's folder as it ships, in DIR: installed from the build, every program file
#       stripped and without a time stamp, kelimar.exe and kelimar.com signed when a certificate
#       is named, every file dated SOURCE_DATE_EPOCH
#   cmake -DSTEP=zip -DFOLDER=DIR -DOUTPUT=kelimar-1.0-windows-x64.zip -P package.cmake
#       that folder as a zip that holds the folder kelimar-1.0-windows-x64
#   cmake -DSTEP=msi -DFOLDER=DIR -DOUTPUT=kelimar-1.0-x64.msi [-DSIGN_...] -P package.cmake
#       that folder as an installer (wixl), signed when a certificate is named
#   cmake -DSTEP=source -DOUTPUT=kelimar-1.0.tar.xz -P package.cmake
#       Kelimar's source as committed (git archive of HEAD), the source of this build
#
# SOURCE_DATE_EPOCH, when unset, is the time of packaging/deb/changelog's top entry: the same
# commit packs the same bytes, whenever and wherever it is packed. The installer still differs
# from build to build in its package code and product code, which Windows Installer wants new
# for every package.
cmake_minimum_required(VERSION 3.25)

if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND dpkg-parsechangelog -l ${KELIMAR_SOURCE_DIR}/packaging/deb/changelog -STimestamp
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: '${epoch}'")
endif()

# sign(FILE): FILE signed in place with SIGN_CERT (a PKCS#12 file, or a certificate with
# SIGN_KEY), the signing time being SOURCE_DATE_EPOCH's; nothing without SIGN_CERT.
function(sign file)
    if(NOT SIGN_CERT)
        return()
    endif()
    if(SIGN_CERT MATCHES "\\.(p12|pfx)$")
        set(credentials -pkcs12 ${SIGN_CERT})
    elseif(SIGN_KEY)
        set(credentials -certs ${SIGN_CERT} -key ${SIGN_KEY})
    else()
        message(FATAL_ERROR "a certificate to sign with (${SIGN_CERT}) needs its key: KELIMAR_SIGN_KEY")
    endif()
    if(SIGN_PASSWORD_FILE)
        list(APPEND credentials -readpass ${SIGN_PASSWORD_FILE})
    endif()
    execute_process(COMMAND ${KELIMAR_OSSLSIGNCODE} sign ${credentials} -h sha256 -time ${epoch}
            -n Kelimar -i ${KELIMAR_HOMEPAGE_URL} -in ${file} -out ${file}.signed
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${file}.signed ${file})
    message(STATUS "Signed ${file}")
endfunction()

# touch_all(FOLDER): every file in FOLDER dated SOURCE_DATE_EPOCH.
function(touch_all folder)
    file(GLOB_RECURSE files ${folder}/*)
    execute_process(COMMAND touch --no-dereference --date=@${epoch} ${files} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

if(STEP STREQUAL "bundle")
    file(REMOVE_RECURSE ${FOLDER})
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${KELIMAR_BUILD_DIR} --prefix ${FOLDER}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    # binutils' strip stamps a Windows program with SOURCE_DATE_EPOCH, or with the time it runs:
    # 0 leaves it without a time stamp, as the linker's --no-insert-timestamp does.
    file(GLOB_RECURSE programs ${FOLDER}/*.exe ${FOLDER}/*.com ${FOLDER}/*.dll)
    foreach(program ${programs})
        execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${KELIMAR_STRIP} ${program}
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    sign(${FOLDER}/kelimar.exe)
    sign(${FOLDER}/kelimar.com)
    touch_all(${FOLDER})
elseif(STEP STREQUAL "zip")
    execute_process(COMMAND ${KELIMAR_PYTHON} ${KELIMAR_PACKAGING_DIR}/pack-zip.py ${FOLDER} ${OUTPUT}
            ${KELIMAR_ZIP_FOLDER} ${epoch}
        COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS "Zip: ${OUTPUT}")
elseif(STEP STREQUAL "msi")
    # wixl-heat names a folder after the path it is given: it lists the folder from inside.
    # wixl takes files by paths relative to where it runs: the work folder.
    set(work ${OUTPUT}.work)
    file(REMOVE_RECURSE ${work})
    file(MAKE_DIRECTORY ${work})
    file(GLOB_RECURSE files RELATIVE ${FOLDER} ${FOLDER}/*)
    list(SORT files)
    list(TRANSFORM files PREPEND ./)
    list(JOIN files "\n" listing)
    file(WRITE ${work}/files.txt "${listing}\n")
    # Program Files holds 64-bit programs: every component is 64-bit (Windows Installer's ICE80).
    execute_process(COMMAND ${KELIMAR_WIXL_HEAT} --prefix ./ --directory-ref INSTALLDIR --component-group ProgramFolder
            --var var.SourceDir --win64
        INPUT_FILE ${work}/files.txt OUTPUT_FILE ${work}/files.wxs WORKING_DIRECTORY ${FOLDER}
        COMMAND_ERROR_IS_FATAL ANY)
    # Its folders' ids are hashes of where the folder lay on the build machine: numbered instead,
    # in the listing's order, they are the same wherever the installer is built.
    file(READ ${work}/files.wxs listing)
    string(REGEX MATCHALL "Directory Id=\"dir[0-9A-F]+\"" folders "${listing}")
    set(number 0)
    foreach(folder ${folders})
        math(EXPR number "${number} + 1")
        string(REPLACE "${folder}" "Directory Id=\"folder${number}\"" listing "${listing}")
    endforeach()
    file(WRITE ${work}/files.wxs "${listing}")
    # Rebuilds of the same version replace one another: the upper bound of the versions the
    # installer replaces is the next build number, which wixl can only write as excluded.
    string(REGEX MATCHALL "[0-9]+" parts ${KELIMAR_VERSION})
    list(APPEND parts 0 0)
    list(GET parts 0 major)
    list(GET parts 1 minor)
    list(GET parts 2 build)
    math(EXPR next_build "${build} + 1")
    file(RELATIVE_PATH files_from_work ${work} ${FOLDER})
    file(COPY_FILE ${KELIMAR_ICON} ${work}/kelimar.ico)
    execute_process(COMMAND ${KELIMAR_WIXL} --arch x64 --define Version=${KELIMAR_VERSION}
            --define NextVersion=${major}.${minor}.${next_build} --define SourceDir=${files_from_work}
            --define Win64=yes --define Icon=kelimar.ico --define HomepageUrl=${KELIMAR_HOMEPAGE_URL}
            --output ${OUTPUT} ${KELIMAR_WXS} files.wxs
        WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${KELIMAR_MSIINFO} export ${OUTPUT} Property
        OUTPUT_VARIABLE properties COMMAND_ERROR_IS_FATAL ANY)
    if(NOT properties MATCHES "\nProductLanguage\t([0-9]+)")
        message(FATAL_ERROR "${OUTPUT} has no ProductLanguage")
    endif()
    execute_process(COMMAND ${KELIMAR_PYTHON} ${KELIMAR_PACKAGING_DIR}/msi-summary.py ${OUTPUT} ${CMAKE_MATCH_1}
            ${epoch}
        COMMAND_ERROR_IS_FATAL ANY)
    sign(${OUTPUT})
    file(REMOVE_RECURSE ${work})
    message(STATUS "Installer: ${OUTPUT}")
elseif(STEP STREQUAL "source")
    # The committed tree, not the working folder: no build folders, nothing left uncommitted, the
    # commit's own times, and the commit's id in the archive (git get-tar-commit-id reads it).
    execute_process(COMMAND git -C ${KELIMAR_SOURCE_DIR} rev-parse --git-dir RESULT_VARIABLE no_checkout
        OUTPUT_QUIET ERROR_QUIET)
    if(no_checkout)
        message(FATAL_ERROR "${KELIMAR_SOURCE_DIR} is not a git checkout: the source archive is made of a commit")
    endif()
    execute_process(COMMAND git -C ${KELIMAR_SOURCE_DIR} status --porcelain --untracked-files=no
        OUTPUT_VARIABLE changed COMMAND_ERROR_IS_FATAL ANY)
    if(changed)
        message(WARNING "${OUTPUT} holds the last commit, without the changes not yet committed:\n${changed}")
    endif()
    get_filename_component(name ${OUTPUT} NAME)
    string(REGEX REPLACE "\\.tar\\.xz$" "" prefix ${name})
    execute_process(COMMAND git -C ${KELIMAR_SOURCE_DIR} archive --format=tar --prefix=${prefix}/ HEAD
        COMMAND xz -9 --threads=1 --stdout
        OUTPUT_FILE ${OUTPUT}.part COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${OUTPUT}.part ${OUTPUT})
    message(STATUS "Source: ${OUTPUT}")
else()
    message(FATAL_ERROR "STEP is bundle, zip, msi or source, not '${STEP}'")
endif()
