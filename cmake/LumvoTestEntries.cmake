# Read by CTest, not by CMake: registers one GoogleTest binary's tests each
# time ctest starts. The including file sets
#   LUMVO_TEST_NAME     the binary's target name
#   LUMVO_TEST_BINARY   its path
#   LUMVO_TEST_SHARDS   how many processes share its cases in a normal run
#   LUMVO_TEST_ENV      the environment of every run (a list of NAME=value)
#   LUMVO_TEST_TIMEOUT  seconds a process may take
#   LUMVO_TEST_COST     about how many seconds all its cases take (0: short)
#
# A normal run (`ctest`) starts the binary LUMVO_TEST_SHARDS times, each
# process running its share of the cases (GoogleTest's sharding): one
# process pays the sanitizers' and Qt's start-up for many cases.
# `ctest -C cases` registers every case as a test of its own instead, named
# as GoogleTest names it, so `ctest -C cases -R 'Suite.Case'` runs one case
# in a process of its own. The case list is read from the binary with
# --gtest_list_tests and kept beside it until the binary changes.

string(TOLOWER "${CTEST_CONFIGURATION_TYPE}" lumvo_configuration)
if(NOT lumvo_configuration STREQUAL "cases")
  foreach(index RANGE 1 ${LUMVO_TEST_SHARDS})
    if(LUMVO_TEST_SHARDS EQUAL 1)
      set(name "${LUMVO_TEST_NAME}")
      set(shard_env "")
    else()
      set(name "${LUMVO_TEST_NAME}.${index}of${LUMVO_TEST_SHARDS}")
      math(EXPR shard_index "${index} - 1")
      set(shard_env "GTEST_TOTAL_SHARDS=${LUMVO_TEST_SHARDS}" "GTEST_SHARD_INDEX=${shard_index}")
    endif()
    math(EXPR shard_cost "${LUMVO_TEST_COST} / ${LUMVO_TEST_SHARDS}")
    add_test("${name}" "${LUMVO_TEST_BINARY}")
    set_tests_properties("${name}" PROPERTIES
      ENVIRONMENT "${LUMVO_TEST_ENV};${shard_env}"
      TIMEOUT ${LUMVO_TEST_TIMEOUT}
      COST ${shard_cost}
      LABELS "${LUMVO_TEST_NAME}")
  endforeach()
  return()
endif()

set(case_file "${LUMVO_TEST_BINARY}.cases.cmake")
if(NOT EXISTS "${case_file}" OR "${LUMVO_TEST_BINARY}" IS_NEWER_THAN "${case_file}")
  execute_process(
    COMMAND "${LUMVO_TEST_BINARY}" --gtest_list_tests
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE listed
    TIMEOUT 120)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "${LUMVO_TEST_BINARY} --gtest_list_tests failed (${listed}):\n${listing}${listing_errors}")
  endif()
  # "Suite." lines, each followed by its "  Case" lines; parameterised
  # suites and cases carry a "  # GetParam() = ..." comment.
  set(entries "")
  set(suite "")
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " +#.*" "" line "${line}")
    if(line MATCHES "^  ([^ ]+)$")
      set(case "${CMAKE_MATCH_1}")
      if(suite STREQUAL "" OR suite MATCHES "^DISABLED_" OR case MATCHES "^DISABLED_")
        continue()
      endif()
      string(APPEND entries
        "add_test([==[${suite}${case}]==] [==[${LUMVO_TEST_BINARY}]==] [==[--gtest_filter=${suite}${case}]==])\n"
        "set_tests_properties([==[${suite}${case}]==] PROPERTIES ENVIRONMENT \"\${LUMVO_TEST_ENV}\""
        " TIMEOUT \${LUMVO_TEST_TIMEOUT} LABELS [==[${LUMVO_TEST_NAME}]==])\n")
    elseif(line MATCHES "^([^ ]+\\.)$")
      set(suite "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  file(WRITE "${case_file}" "${entries}")
endif()
include("${case_file}")
