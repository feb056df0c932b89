# Read by ctest through pannato_discover_suites: adds a test for each suite that ${exe}
# lists (for each test of the suites in ${one_by_one}), stopped after ${timeout} seconds for
# each of its tests, run with ${environment}. Each suite's results, with every test's time,
# go to Testing/Suites/<suite>.xml below ${results}; a suite that ends before its results are
# written, or runs no test, fails (GTestRunToTheEnd.sh).
get_filename_component(program "${exe}" NAME)
if(NOT EXISTS "${exe}")
  add_test("${program}_NOT_BUILT" "${program}_NOT_BUILT")
  return()
endif()
execute_process(COMMAND "${exe}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${exe} could not list its tests (${status}):\n${listing}")
endif()

# A suite's line starts at the margin and ends its name with a dot ("Suite." or, for a
# parameterised one, "Prefix/Suite." and "Suite/0.  # TypeParam = ..."); its tests follow
# indented ("  Test" or "  Test/0  # GetParam() = ...").
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.($| )")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set("tests_${suite}" "")
  elseif(line MATCHES "^  ([^ ]+)" AND DEFINED suite)
    list(APPEND "tests_${suite}" "${CMAKE_MATCH_1}")
  endif()
endforeach()

# A death test forks the program. In a suite of other tests, the earlier ones may have left
# threads running, which a fork copies half-way: there a death test starts a fresh program
# ("threadsafe", a start more each).
foreach(suite IN LISTS suites)
  set(style fast)
  if(NOT suite MATCHES "DeathTest")
    set(style threadsafe)
  endif()
  set(filters "${suite}.*")
  set(cost 0)
  list(FIND one_by_one "${suite}" at)
  if(NOT at EQUAL -1)
    list(TRANSFORM "tests_${suite}" PREPEND "${suite}." OUTPUT_VARIABLE filters)
    # Until ctest has timed them (a fresh build), the long tests start first, not last.
    set(cost 60)
  endif()
  list(LENGTH "tests_${suite}" count)
  foreach(filter IN LISTS filters)
    set(limit ${timeout})
    if(filter MATCHES "\\*$")
      math(EXPR limit "${timeout} * ${count}")
    endif()
    string(REPLACE ".*" "" name "${filter}")
    string(REPLACE "/" "_" xml "${name}")
    add_test("${name}" bash "${CMAKE_CURRENT_LIST_DIR}/GTestRunToTheEnd.sh" "${results}/Testing/Suites/${xml}.xml"
             "${exe}" "--gtest_filter=${filter}" "--gtest_death_test_style=${style}")
    set_tests_properties("${name}" PROPERTIES TIMEOUT ${limit} COST ${cost} ENVIRONMENT "${environment}")
  endforeach()
endforeach()
