# lumvo_add_test(NAME name [QT_MAIN] SOURCES ... LIBS ...): one GoogleTest
# binary whose cases are registered with CTest one by one. QT_MAIN gives it a
# main() that creates a QApplication (widget suites; link lumvo_test_support). Test binaries live outside the
# program directory; they find the built tools through LUMVO_PROGRAM_DIR.
if(CMAKE_CROSSCOMPILING)
  # No GoogleTest library of the target system is installed: build Debian's
  # sources (googletest package) with the cross compiler; they define the
  # GTest::gtest and GTest::gtest_main names themselves.
  add_subdirectory(/usr/src/googletest/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

set(LUMVO_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LUMVO_PROGRAM_DIR=${LUMVO_PROGRAM_DIR}"
  "LUMVO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")

function(lumvo_add_test)
  cmake_parse_arguments(T "QT_MAIN" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_QT_MAIN)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} lumvo_qt_test_main GTest::gtest)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${T_NAME} PRIVATE
    LUMVO_PROGRAM_DIR="${LUMVO_PROGRAM_DIR}"
    LUMVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  lumvo_warnings(${T_NAME})
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${LUMVO_TEST_ENV}" TIMEOUT 600)
endfunction()
