# SPDX-FileCopyrightText: 2026 the Vesker developers
# SPDX-License-Identifier: MIT

# Helpers for tests/CMakeLists.txt: one call per test program or script.

include_guard(GLOBAL)

# vesk_gtest(NAME SOURCES <files...> LIBS <targets...> [OFFSCREEN])
# A GoogleTest program whose tests ctest discovers one by one. Plain tests get
# GoogleTest's own main; OFFSCREEN ones are window tests: Qt's main
# (qt_test_main.cpp: Qt's offscreen platform and a private XDG_RUNTIME_DIR),
# the program's resources and the leak suppressions of the libraries Qt uses.
function(vesk_gtest NAME)
  cmake_parse_arguments(PARSE_ARGV 1 Arg "OFFSCREEN" "" "SOURCES;LIBS")
  if(Arg_OFFSCREEN)
    add_executable(${NAME} ${Arg_SOURCES} ${CMAKE_SOURCE_DIR}/tests/qt_test_main.cpp
                           ${CMAKE_SOURCE_DIR}/resources/vesker.qrc)
    set_target_properties(${NAME} PROPERTIES AUTORCC ON)
    target_link_libraries(${NAME} PRIVATE ${Arg_LIBS} Qt6::Test GTest::gtest)
    set(Runtime ${CMAKE_BINARY_DIR}/xdg-runtime)
    file(MAKE_DIRECTORY ${Runtime})
    file(CHMOD ${Runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    # gtest_discover_tests splits a list of variables and keeps only the
    # first, so the test main sets the platform and XDG_RUNTIME_DIR itself.
    target_compile_definitions(${NAME} PRIVATE VESKER_TEST_RUNTIME_DIR="${Runtime}")
    gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
                         "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
  else()
    add_executable(${NAME} ${Arg_SOURCES})
    target_link_libraries(${NAME} PRIVATE ${Arg_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# vesk_e2e(NAME SCRIPT <script under tests/> [ARGS <args...>] [TIMEOUT <s>] [SERIAL])
# A bash script run against the real programs. SERIAL for those that need the
# machine to themselves (a virtual X server, timings of a window, Wine).
function(vesk_e2e NAME)
  cmake_parse_arguments(PARSE_ARGV 1 Arg "SERIAL" "SCRIPT;TIMEOUT" "ARGS")
  add_test(NAME ${NAME} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/${Arg_SCRIPT} ${Arg_ARGS})
  if(Arg_TIMEOUT)
    set_tests_properties(${NAME} PROPERTIES TIMEOUT ${Arg_TIMEOUT})
  endif()
  if(Arg_SERIAL)
    set_tests_properties(${NAME} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()
