# SPDX-License-Identifier: MIT
# moxcel_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>]
#             [ENVIRONMENT <VAR=value...>])
# A GoogleTest program whose tests each run in a process of their own, with the tests' shared
# support (tests/support) linked.
function(moxcel_test name)
    cmake_parse_arguments(TEST "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${TEST_SOURCES})
    target_link_libraries(${name} PRIVATE ${TEST_LIBS} moxcel_test_support GTest::gtest
                          GTest::gtest_main)
    set(properties LABELS "${TEST_LABELS}")
    if(TEST_ENVIRONMENT)
        list(APPEND properties ENVIRONMENT "${TEST_ENVIRONMENT}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# What the leak checker is told to pass over: what SDL's and X's libraries keep for good. For
# the programs that open real windows.
set(MOXCEL_LSAN_OPTIONS
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0")
