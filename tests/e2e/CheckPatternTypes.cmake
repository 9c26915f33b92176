# SPDX-License-Identifier: MIT
# Installs the build into a fresh folder, builds the desktop's type database from its types and
# the system's, and asks GIO, as a file manager does, what each sample file is: pattern files by
# name and by content, headerless RLE named *.rle included, plain text left alone, and a binary
# RLE image, with that name or none, typed as the image it is.
# cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -P CheckPatternTypes.cmake
# Exits with 77 (skipped) without update-mime-database (shared-mime-info) or gio (libglib2.0-bin).
cmake_minimum_required(VERSION 3.25)
find_program(UPDATE_MIME update-mime-database)
find_program(GIO gio)
if(NOT UPDATE_MIME OR NOT GIO OR NOT EXISTS /usr/share/mime/packages/freedesktop.org.xml)
    message("update-mime-database, gio or the system's types are missing; skipping")
    cmake_language(EXIT 77)
endif()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}/install
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()
set(mime ${PREFIX}/data/mime)
file(COPY ${PREFIX}/install/share/mime/packages/moxcel.xml
          /usr/share/mime/packages/freedesktop.org.xml DESTINATION ${mime}/packages)
execute_process(COMMAND ${UPDATE_MIME} ${mime} RESULT_VARIABLE result ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "update-mime-database refused the types:\n${output}")
endif()

# By name alone *.rle is as much the image format's as ours, so that a tool that goes by the name
# and then by the content, as the shared MIME database says, reads the content.
file(STRINGS ${mime}/globs2 rleGlobs REGEX ":\\*\\.rle$")
set(weights)
foreach(type text/x-life-rle image/rle)
    set(glob ${rleGlobs})
    list(FILTER glob INCLUDE REGEX ":${type}:")
    list(LENGTH glob found)
    if(NOT found EQUAL 1)
        message(FATAL_ERROR "no one glob *.rle for ${type}: ${rleGlobs}")
    endif()
    string(REGEX REPLACE ":.*" "" weight "${glob}")
    list(APPEND weights ${weight})
endforeach()
list(GET weights 0 ours)
list(GET weights 1 image)
if(NOT ours EQUAL image)
    message(SEND_ERROR "*.rle weighs ${ours} for text/x-life-rle and ${image} for image/rle")
endif()

# name, contents, the type a file manager should see.
set(samples
    "glider.rle|x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n|text/x-life-rle"
    "runs.rle|bo$2bo$3o!\n|text/x-life-rle"
    "commented|#N Glider\n#C found by Guy\nx = 3, y = 3\nbo$2bo$3o!\n|text/x-life-rle"
    "header|x = 3, y = 3\nbo$2bo$3o!\n|text/x-life-rle"
    "blinker.cells|!Name: Blinker\nOOO\n|text/x-life-cells"
    "named|!Name: Blinker\n.O\n.O\n.O\n|text/x-life-cells"
    "glider.lif|#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n|text/x-life106"
    "points|#Life 1.06\n0 0\n|text/x-life106"
    "notes.txt|x = 5 is not a header\n|text/plain"
    "notes|some words\nx = 5\n|text/plain")
set(folder ${PREFIX}/samples)
file(MAKE_DIRECTORY ${folder})
foreach(sample IN LISTS samples)
    string(REPLACE "|" ";" parts "${sample}")
    list(GET parts 0 name)
    list(GET parts 1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE ${folder}/${name} "${text}")
endforeach()
# A Utah Raster Toolkit image of 2 x 2 pixels, binary (zero bytes and 0xcc), under the name a
# pattern has and under none; printf writes bytes that a CMake string cannot hold.
set(image "\\x52\\xcc\\x00\\x00\\x00\\x00\\x02\\x00\\x02\\x00\\x02\\x03\\x08\\x00\\x00\\x07\\x00")
foreach(name image.rle image)
    execute_process(COMMAND printf ${image} OUTPUT_FILE ${folder}/${name} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "printf could not write the image ${name}")
    endif()
    list(APPEND samples "${name}||image/rle")
endforeach()

foreach(sample IN LISTS samples)
    string(REPLACE "|" ";" parts "${sample}")
    list(GET parts 0 name)
    list(GET parts 2 wanted)
    # Only our database: XDG_DATA_HOME/mime, with the system's folders out of the way.
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${PREFIX}/data XDG_DATA_DIRS=${PREFIX}/none
                ${GIO} info -a standard::content-type ${folder}/${name}
        OUTPUT_VARIABLE shown RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR NOT shown MATCHES "standard::content-type: ([^\n]+)")
        message(FATAL_ERROR "gio could not tell the type of ${name}:\n${shown}")
    endif()
    if(NOT CMAKE_MATCH_1 STREQUAL wanted)
        message(SEND_ERROR "${name} is ${CMAKE_MATCH_1}, not ${wanted}")
    endif()
endforeach()
