# SPDX-License-Identifier: MIT
# Turns one file into a C++ source that registers its bytes as a named resource.
# Run as: cmake -DINPUT=<file> -DOUTPUT=<source> -DNAME=<name> -DTYPE=<four chars> -DID=<id>
#         -P EmbedResource.cmake
foreach(argument INPUT OUTPUT NAME TYPE ID)
    if(NOT DEFINED ${argument})
        message(FATAL_ERROR "EmbedResource.cmake needs -D${argument}=...")
    endif()
endforeach()
string(LENGTH "${TYPE}" type_length)
if(NOT type_length EQUAL 4)
    message(FATAL_ERROR "resource type '${TYPE}' is not four characters")
endif()

file(READ "${INPUT}" hex HEX)
if(hex STREQUAL "")
    message(FATAL_ERROR "${INPUT} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line (CMake's expressions have no counted repeats).
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
string(STRIP "${bytes}" bytes)
string(HEX "${TYPE}" type_hex)
get_filename_component(input_name "${INPUT}" NAME)

file(WRITE "${OUTPUT}" "\
// Made at build time from resources/${input_name}; edit the picture, not this file.
#include \"platform/translation/Resources.h\"

namespace {

const uint8 kData[] = {
    ${bytes}
};

const platform::Resource kResources[] = {
    {0x${type_hex}u, ${ID}, \"${NAME}\", kData, sizeof kData},
};

// Constructed during static initialisation, so the resource is known before main runs.
platform::ResourceTable gTable(kResources);

} // namespace
")
