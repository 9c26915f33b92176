# SPDX-License-Identifier: MIT
# moxcel_compressed(<target> <source file> <output file>)
# Makes <output file> (in the build folder) as <source file> compressed with gzip as Debian
# compresses manual pages and changelogs: the most, keeping no name or time, so the same text
# always gives the same bytes. <target> is built with everything.
function(moxcel_compressed target source output)
    get_filename_component(copy ${output} NAME_WLE)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/${copy})
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND gzip -9nf ${copy}
        COMMAND ${CMAKE_COMMAND} -E rename ${copy}.gz ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${source}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
