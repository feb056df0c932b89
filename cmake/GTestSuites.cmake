# pannato_discover_suites(<target> <timeout>): one ctest test for each Google Test suite of
# <target>, named after the suite and run as "<target> --gtest_filter=<suite>.*", given
# <timeout> seconds for each of its tests. A sanitized test program spends most of a short
# test's time starting; a suite's tests share one start. As in gtest_discover_tests'
# PRE_TEST mode, the suites are listed when ctest starts, from the program just built.
function(pannato_discover_suites target timeout)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${list_file}" CONTENT
    "set(exe \"$<TARGET_FILE:${target}>\")\nset(timeout ${timeout})\nset(results \"${CMAKE_BINARY_DIR}\")\ninclude(\"${PANNATO_SUITES_SCRIPT}\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${list_file}")
endfunction()

set(PANNATO_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/GTestSuitesAdd.cmake")
