# pannato_discover_suites(<target> <timeout> [ENVIRONMENT <var=value>...]): one ctest test for
# each Google Test suite of <target>, named after the suite and run as
# "<target> --gtest_filter=<suite>.*", given <timeout> seconds for each of its tests. A
# sanitized test program spends most of a short test's time starting; a suite's tests share
# one start. The suites named in PANNATO_SUITES_ONE_BY_ONE play the game for long in each
# test: they get a ctest test for each of their tests, named "<suite>.<test>", so that ctest
# spreads them over the cores. As in gtest_discover_tests' PRE_TEST mode, the suites are
# listed when ctest starts, from the program just built.
function(pannato_discover_suites target timeout)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ENVIRONMENT")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${list_file}" CONTENT
    "set(exe \"$<TARGET_FILE:${target}>\")
set(timeout ${timeout})
set(environment \"${arg_ENVIRONMENT}\")
set(one_by_one \"${PANNATO_SUITES_ONE_BY_ONE}\")
set(results \"${CMAKE_BINARY_DIR}\")
include(\"${PANNATO_SUITES_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${list_file}")
endfunction()

set(PANNATO_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/GTestSuitesAdd.cmake")
