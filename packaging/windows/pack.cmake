# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
# The steps that pack Kelimar for Windows, run through the build folder's package.cmake, which
# holds the build's settings and includes this file:
#
#   cmake -DSTEP=bundle -DFOLDER=DIR [-DSIGN_CERT=FILE [-DSIGN_KEY=FILE] [-DSIGN_PASSWORD_FILE=FILE]
#         [-DSIGN_TIMESTAMP_URL=URL]] -P package.cmake
#       the program's folder as it ships, in DIR: installed from the build, every program file
#       stripped and without a time stamp, kelimar.exe and kelimar.com signed when a certificate
#       is named, every file dated SOURCE_DATE_EPOCH
#   cmake -DSTEP=zip -DFOLDER=DIR -DOUTPUT=kelimar-VERSION-windows-x64.zip -P package.cmake
#       that folder as a zip that holds the folder kelimar-VERSION-windows-x64
#   cmake -DSTEP=msi -DFOLDER=DIR -DOUTPUT=kelimar-VERSION-x64.msi [-DSIGN_...] [-DKELIMAR_WXS=FILE] -P package.cmake
#       that folder as an installer (wixl, from kelimar.wxs or FILE), its database in the code
#       page that the source declares, signed when a certificate is named
#   cmake -DSTEP=source -DOUTPUT=kelimar-VERSION.tar.xz -P package.cmake
#       Kelimar's source as committed (git archive of HEAD), the source of this build
#   cmake -DSTEP=sources -DFOLDER=DIR -DOUTPUT=kelimar-VERSION-windows-sources.tar -P package.cmake
#       the Debian source packages in DIR (.dsc with its tarballs), whole, as a tar that holds the
#       folder kelimar-VERSION-windows-sources with SHA256SUMS, and MISSING.txt naming what the
#       archive did not give (DIR/MISSING); a release stops instead
#
# SOURCE_DATE_EPOCH, when unset, is the time of packaging/deb/changelog's top entry, as the build
# read it when it was configured (cmake/changelog.cmake): the same commit packs the same bytes,
# whenever and wherever it is packed. The installer still differs from build to build in its
# package code and product code, which Windows Installer wants new for every package.
cmake_minimum_required(VERSION 3.25)

if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    set(epoch ${KELIMAR_CHANGELOG_EPOCH})
endif()
if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: '${epoch}'")
endif()

# sign(FILE): FILE signed in place with SIGN_CERT (a PKCS#12 file, or a certificate with
# SIGN_KEY), the signing time being SOURCE_DATE_EPOCH's, and time-stamped by the RFC 3161
# server SIGN_TIMESTAMP_URL when one is named; nothing without SIGN_CERT.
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
    # A time stamp keeps the signature valid after the certificate expires.
    if(SIGN_TIMESTAMP_URL)
        list(APPEND credentials -ts ${SIGN_TIMESTAMP_URL})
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
    # wixl takes a file's name only in ASCII (see below).
    if(listing MATCHES "[^\n -~]")
        message(FATAL_ERROR "${FOLDER} holds a file whose name is not ASCII, which wixl cannot take:\n${listing}")
    endif()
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
    # wixl stores texts in code page 0 and drops or crashes on letters outside Western Europe's:
    # it gets them as ASCII tokens, and the database its code page and texts afterwards.
    execute_process(COMMAND ${KELIMAR_PYTHON} ${KELIMAR_PACKAGING_DIR}/msi-codepage.py ascii ${KELIMAR_WXS}
            ${work}/kelimar.wxs ${work}/texts.json
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${KELIMAR_WIXL} --arch x64 --define Version=${KELIMAR_VERSION}
            --define NextVersion=${major}.${minor}.${next_build} --define SourceDir=${files_from_work}
            --define Win64=yes --define Icon=kelimar.ico --define HomepageUrl=${KELIMAR_HOMEPAGE_URL}
            --output ${OUTPUT} kelimar.wxs files.wxs
        WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${KELIMAR_PYTHON} ${KELIMAR_PACKAGING_DIR}/msi-codepage.py apply ${OUTPUT}
            ${work}/texts.json ${KELIMAR_MSIINFO} ${KELIMAR_MSIBUILD}
        COMMAND_ERROR_IS_FATAL ANY)
    # Short names, file versions and the registry root HKMU, which wixl leaves out or gets wrong.
    execute_process(COMMAND ${KELIMAR_PYTHON} ${KELIMAR_PACKAGING_DIR}/msi-tables.py ${OUTPUT} ${FOLDER}
            ${KELIMAR_MSIINFO} ${KELIMAR_MSIBUILD}
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${KELIMAR_MSIINFO} export ${OUTPUT} Property
        OUTPUT_VARIABLE properties COMMAND_ERROR_IS_FATAL ANY)
    if(NOT properties MATCHES "\nProductLanguage\t([0-9]+)")
        message(FATAL_ERROR "${OUTPUT} has no ProductLanguage")
    endif()
    execute_process(COMMAND ${KELIMAR_PYTHON} ${KELIMAR_PACKAGING_DIR}/msi-summary.py ${OUTPUT} ${CMAKE_MATCH_1}
            ${epoch} ${work}/texts.json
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
elseif(STEP STREQUAL "sources")
    if(NOT IS_DIRECTORY "${FOLDER}")
        message(FATAL_ERROR "no folder of Debian source packages ('${FOLDER}'): scripts/windows fetches them "
            "and names the folder in KELIMAR_THIRD_PARTY_SOURCES")
    endif()
    # Each package whole: its .dsc and every file its checksums name.
    file(GLOB descriptions RELATIVE ${FOLDER} ${FOLDER}/*.dsc)
    list(SORT descriptions)
    set(members "")
    set(missing "")
    if(EXISTS ${FOLDER}/MISSING)
        file(READ ${FOLDER}/MISSING missing)
    endif()
    foreach(description ${descriptions})
        file(STRINGS ${FOLDER}/${description} lines)
        set(in_checksums FALSE)
        set(package ${description})
        set(whole TRUE)
        foreach(line ${lines})
            if(line MATCHES "^Checksums-Sha256:")
                set(in_checksums TRUE)
            elseif(in_checksums AND line MATCHES "^ [0-9a-f]+ [0-9]+ (.+)$")
                list(APPEND package ${CMAKE_MATCH_1})
                if(NOT EXISTS ${FOLDER}/${CMAKE_MATCH_1})
                    set(whole FALSE)
                endif()
            else()
                set(in_checksums FALSE)
            endif()
        endforeach()
        if(whole)
            list(APPEND members ${package})
        else()
            string(APPEND missing "${description}: not whole, left out\n")
        endif()
    endforeach()
    if(missing AND KELIMAR_RELEASE)
        message(FATAL_ERROR "a release ships the source of every part, but these are missing:\n${missing}")
    elseif(missing)
        message(WARNING "${OUTPUT} lacks sources:\n${missing}")
    endif()

    get_filename_component(name ${OUTPUT} NAME)
    string(REGEX REPLACE "\\.tar$" "" prefix ${name})
    set(work ${OUTPUT}.work)
    file(REMOVE_RECURSE ${work})
    file(MAKE_DIRECTORY ${work})
    list(SORT members)
    execute_process(COMMAND sha256sum ${members} WORKING_DIRECTORY ${FOLDER} OUTPUT_FILE ${work}/SHA256SUMS
        COMMAND_ERROR_IS_FATAL ANY)
    set(own SHA256SUMS)
    if(missing)
        file(WRITE ${work}/MISSING.txt "${missing}")
        list(APPEND own MISSING.txt)
    endif()
    set(tar_options --format=gnu --mtime=@${epoch} --owner=0 --group=0 --numeric-owner --mode=u=rw,go=r
        "--transform=s|^|${prefix}/|")
    execute_process(COMMAND tar ${tar_options} -cf ${OUTPUT}.part -C ${work} ${own} -C ${FOLDER} ${members}
        COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${OUTPUT}.part ${OUTPUT})
    file(REMOVE_RECURSE ${work})
    message(STATUS "Sources: ${OUTPUT}")
else()
    message(FATAL_ERROR "STEP is bundle, zip, msi, source or sources, not '${STEP}'")
endif()
