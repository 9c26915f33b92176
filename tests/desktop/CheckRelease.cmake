# SPDX-License-Identifier: MIT
# The release is told the same everywhere it is told: the version that the build gives the
# program is the changelog's latest, and the manual page and the metainfo's latest release bear
# that version and that entry's date.
# cmake -DVERSION=<project version> -DSOURCE_DIR=<source> -P CheckRelease.cmake
cmake_minimum_required(VERSION 3.25)
# Read whole: its lines hold semicolons, which a CMake list would split.
file(READ ${SOURCE_DIR}/packaging/changelog changelog)
if(NOT changelog MATCHES "^moxcel \\(([^)]+)\\) ")
    message(FATAL_ERROR "the changelog does not start with an entry of moxcel")
endif()
set(changelogVersion ${CMAKE_MATCH_1})
if(NOT changelogVersion STREQUAL VERSION)
    message(SEND_ERROR "the changelog's latest version is ${changelogVersion}, the build's ${VERSION}")
endif()

# The entry's sign-off line: " -- Name <address>  Sat, 02 Jan 2027 12:00:00 +0000".
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT changelog MATCHES
       "\n -- [^\n]+ <[^\n]+>  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+) ")
    message(FATAL_ERROR "the changelog's latest entry has no sign-off with a date")
endif()
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
if(month LESS 10)
    set(month 0${month})
endif()
set(date ${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1})

file(STRINGS ${SOURCE_DIR}/desktop/moxcel.6 pageTitle REGEX "^\\.TH ")
set(wanted ".TH MOXCEL 6 ${date} \"Moxcel ${VERSION}\" \"Games\"")
if(NOT pageTitle STREQUAL wanted)
    message(SEND_ERROR "the manual page's title line is\n  ${pageTitle}\nnot\n  ${wanted}")
endif()

file(READ ${SOURCE_DIR}/desktop/org.example.moxcel.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\" date=\"([^\"]+)\"")
    message(FATAL_ERROR "the metainfo names no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION OR NOT CMAKE_MATCH_2 STREQUAL date)
    message(SEND_ERROR "the metainfo's latest release is ${CMAKE_MATCH_1} of ${CMAKE_MATCH_2}, "
                       "the changelog's ${VERSION} of ${date}")
endif()
