# SPDX-License-Identifier: MIT
# Run by cpack once the build is installed into its staging folder: strips the program as
# Debian strips a packaged one, with no symbol it does not need and without the compilers'
# notes (.comment, .note), which differ from one build machine to another.
set(program ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games/moxcel)
execute_process(COMMAND ${CPACK_MOXCEL_STRIP} --remove-section=.comment --remove-section=.note
                        --strip-unneeded ${program}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not strip ${program}")
endif()
