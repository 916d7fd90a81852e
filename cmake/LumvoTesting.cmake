# lumvo_add_test(NAME name [QT_MAIN] [SHARDS n] [COST seconds] SOURCES ...
# LIBS ...): one GoogleTest binary. A normal `ctest` runs its cases in n
# processes (default 1, GoogleTest's sharding); COST, the seconds a whole
# run takes about, lets a fresh build folder start the long binaries first
# (later runs use the times CTest recorded); `ctest -C cases` lists every case as a test of
# its own, so `ctest -C cases -R 'Suite.Case'` runs one case by name
# (cmake/LumvoTestEntries.cmake). QT_MAIN gives it a main() that creates a
# QApplication (widget suites; link lumvo_test_support). Test binaries live
# outside the program directory; they find the built tools through
# LUMVO_PROGRAM_DIR.
#
# lumvo_test_code(target): the compile settings of test code (the binaries
# and their helper libraries): no optimisation, since the suites' own code
# does little work and an optimised build of GoogleTest's macros takes three
# times as long to compile; the precompiled GoogleTest and Qt headers.
if(CMAKE_CROSSCOMPILING)
  # No GoogleTest library of the target system is installed: build Debian's
  # sources (googletest package) with the cross compiler; they define the
  # GTest::gtest and GTest::gtest_main names themselves.
  add_subdirectory(/usr/src/googletest/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()

set(LUMVO_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LUMVO_PROGRAM_DIR=${LUMVO_PROGRAM_DIR}"
  "LUMVO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")

# Seconds one test process may take: a shard runs many cases.
set(LUMVO_TEST_TIMEOUT 1200)

# Precompiled headers shared by every test target of one kind: GoogleTest
# and the C++ library for all, Qt's widgets too for those that link them.
# The hosts are tiny object libraries built with the test code's settings,
# so that the compiler accepts their headers for every test source.
set(LUMVO_TEST_PCH_PLAIN
  <gtest/gtest.h> <algorithm> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <random> <sstream> <string> <vector>)
set(LUMVO_TEST_PCH_QT ${LUMVO_TEST_PCH_PLAIN}
  <QBuffer> <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QImage> <QList> <QProcess>
  <QRegularExpression> <QString> <QStringList> <QTemporaryDir> <QTimer>
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QLabel> <QLineEdit> <QMainWindow> <QMenu>
  <QMenuBar> <QPainter> <QPixmap> <QProgressBar> <QPushButton> <QSlider> <QSpinBox> <QTabBar> <QWidget>)

# The settings every piece of test code shares, the hosts of the
# precompiled headers included, so that one set of them serves all.
function(lumvo_test_settings target)
  target_link_libraries(${target} PRIVATE GTest::gtest)
  target_compile_definitions(${target} PRIVATE
    LUMVO_PROGRAM_DIR="${LUMVO_PROGRAM_DIR}"
    LUMVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The last -O wins over the build type's. Position-independent code
  # everywhere, as Qt asks of the code that uses it, so that the
  # precompiled headers suit every test source.
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE -O0 -fPIC)
  endif()
  # The test code itself is built with AddressSanitizer only: the code under
  # test (src/, tools/) keeps UndefinedBehaviorSanitizer as well, and the
  # test processes carry both runtimes. UBSan's checks in GoogleTest's
  # macros were a third of each test source's compile time.
  if(LUMVO_SANITIZE AND NOT MSVC)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
  lumvo_warnings(${target})
  # No test source declares a QObject: no moc run, and no extra source that
  # would load the precompiled headers.
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

function(lumvo_test_pch_host name)
  set(source "${CMAKE_BINARY_DIR}/${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// Host of the precompiled headers of the test code.\n")
  add_library(${name} OBJECT "${source}")
  target_link_libraries(${name} PRIVATE ${ARGN})
  lumvo_test_settings(${name})
endfunction()

option(LUMVO_TEST_PCH "Precompile GoogleTest's and Qt's headers for the test code" ON)
if(LUMVO_TEST_PCH AND NOT CMAKE_CROSSCOMPILING)
  lumvo_test_pch_host(lumvo_test_pch_plain)
  target_precompile_headers(lumvo_test_pch_plain PRIVATE ${LUMVO_TEST_PCH_PLAIN})
  if(TARGET Qt6::Widgets)
    lumvo_test_pch_host(lumvo_test_pch_qt Qt6::Widgets)
    target_precompile_headers(lumvo_test_pch_qt PRIVATE ${LUMVO_TEST_PCH_QT})
  endif()
endif()

function(lumvo_test_code target)
  lumvo_test_settings(${target})
  if(NOT TARGET lumvo_test_pch_plain)
    return()
  endif()
  # Qt's widgets when the target links them (directly or through a library
  # that does), so that the precompiled headers match its definitions.
  get_target_property(libraries ${target} LINK_LIBRARIES)
  set(uses_widgets OFF)
  foreach(library IN LISTS libraries)
    if(library MATCHES "^(Qt6::Widgets|lumvo_ui|lumvo_widgets|lumvo_app|lumvo_jobs|lumvo_test_support|lumvo_qt_test_main)$")
      set(uses_widgets ON)
    endif()
  endforeach()
  if(uses_widgets AND TARGET lumvo_test_pch_qt)
    target_precompile_headers(${target} REUSE_FROM lumvo_test_pch_qt)
  elseif(NOT uses_widgets)
    target_precompile_headers(${target} REUSE_FROM lumvo_test_pch_plain)
  endif()
endfunction()

# lumvo_compile_alone(sources...): test sources of this folder left out of
# the unity batches (LUMVO_UNITY_BUILD), because their file-local helpers
# share names with those of another source of the same binary.
function(lumvo_compile_alone)
  set_source_files_properties(${ARGN} DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

function(lumvo_add_test)
  cmake_parse_arguments(T "QT_MAIN" "NAME;SHARDS;COST" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  if(NOT T_COST)
    set(T_COST 0)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_QT_MAIN)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} lumvo_qt_test_main GTest::gtest)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  lumvo_test_code(${T_NAME})

  # CTest reads this file each time it starts (cmake/LumvoTestEntries.cmake).
  string(REPLACE ";" "\;" environment "${LUMVO_TEST_ENV}")
  set(entries "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_entries.cmake")
  file(GENERATE OUTPUT "${entries}" CONTENT
"set(LUMVO_TEST_NAME [==[${T_NAME}]==])
set(LUMVO_TEST_BINARY [==[$<TARGET_FILE:${T_NAME}>]==])
set(LUMVO_TEST_SHARDS ${T_SHARDS})
set(LUMVO_TEST_COST ${T_COST})
set(LUMVO_TEST_ENV \"${environment}\")
set(LUMVO_TEST_TIMEOUT ${LUMVO_TEST_TIMEOUT})
include([==[${PROJECT_SOURCE_DIR}/cmake/LumvoTestEntries.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${entries}")
endfunction()
