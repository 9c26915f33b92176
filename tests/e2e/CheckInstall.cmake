# SPDX-License-Identifier: MIT
# Installs the build into a fresh folder and checks that exactly the program, its manual page,
# its licence and changelog, its desktop entry, its AppStream metainfo, its icons at six sizes and
# the pattern formats' types land where a Linux desktop finds them.
# cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<source> -DPREFIX=<empty folder> -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(expected games/moxcel share/man/man6/moxcel.6.gz share/doc/moxcel/copyright
    share/doc/moxcel/changelog.gz share/applications/moxcel.desktop
    share/metainfo/org.example.moxcel.metainfo.xml
    share/mime/packages/moxcel.xml)
set(iconSizes 16 32 48 64 128 256)
foreach(size ${iconSizes})
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/moxcel.png)
endforeach()
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "installed: ${installed}\nexpected: ${expected}")
endif()

execute_process(COMMAND test -x ${PREFIX}/games/moxcel RESULT_VARIABLE notExecutable)
if(NOT notExecutable EQUAL 0)
    message(FATAL_ERROR "games/moxcel is not executable")
endif()

execute_process(COMMAND gzip -dc ${PREFIX}/share/man/man6/moxcel.6.gz OUTPUT_VARIABLE installedPage
                RESULT_VARIABLE result)
file(READ ${SOURCE_DIR}/desktop/moxcel.6 page)
if(NOT result EQUAL 0 OR NOT installedPage STREQUAL page)
    message(FATAL_ERROR "share/man/man6/moxcel.6.gz is not desktop/moxcel.6, compressed")
endif()

foreach(size ${iconSizes})
    set(icon ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/moxcel.png)
    file(SHA256 ${SOURCE_DIR}/resources/app_icon_${size}.png wanted)
    file(SHA256 ${icon} got)
    if(NOT wanted STREQUAL got)
        message(FATAL_ERROR "the ${size} pixel icon is not resources/app_icon_${size}.png")
    endif()
    # The PNG header's width and height, two big-endian 32-bit numbers at byte 16.
    file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
    math(EXPR hexSize "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${hexSize}" 2 -1 digits)
    string(LENGTH "${digits}" length)
    math(EXPR padding "8 - ${length}")
    string(REPEAT "0" ${padding} zeros)
    string(TOLOWER "${zeros}${digits}${zeros}${digits}" wantedHeader)
    if(NOT header STREQUAL wantedHeader)
        message(FATAL_ERROR "the icon in ${size}x${size}/ is not ${size} x ${size} pixels: ${header}")
    endif()
endforeach()

# Whole lines only: a key's value must match exactly.
file(READ ${PREFIX}/share/applications/moxcel.desktop entry)
set(entry "\n${entry}")
foreach(line "[Desktop Entry]" "Type=Application" "Name=Moxcel" "Exec=moxcel --quiet %f"
        "Icon=moxcel" "Terminal=false" "StartupWMClass=Moxcel")
    string(FIND "${entry}" "\n${line}\n" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "the desktop entry has no line ${line}")
    endif()
endforeach()
# Apart: foreach would split the value at its semicolons.
string(FIND "${entry}" "\nCategories=Game;Simulation;\n" found)
if(found EQUAL -1)
    message(FATAL_ERROR "the desktop entry has no line Categories=Game;Simulation;")
endif()
string(FIND "${entry}" "\nMimeType=text/x-life-rle;text/x-life-cells;text/x-life106;\n" found)
if(found EQUAL -1)
    message(FATAL_ERROR "the desktop entry does not name the pattern types in its MimeType")
endif()
file(SHA256 ${SOURCE_DIR}/desktop/moxcel-patterns.xml wanted)
file(SHA256 ${PREFIX}/share/mime/packages/moxcel.xml got)
if(NOT wanted STREQUAL got)
    message(FATAL_ERROR "share/mime/packages/moxcel.xml is not desktop/moxcel-patterns.xml")
endif()
if(NOT entry MATCHES "\nComment=[^\n]+\n")
    message(FATAL_ERROR "the desktop entry has no Comment")
endif()
