# Shared build helpers: one library per source folder, one test executable per library.

set(PAWLO_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
get_filename_component(PAWLO_ROOT ${PAWLO_ROOT} ABSOLUTE)

# mold links the sanitizer executables (each carries every library whole) several times faster
# than the default linker. Without mold the default linker is used. (Debian 12's mold does not
# mark packed relative relocations for glibc, so those stay off.)
if(NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=mold PAWLO_HAVE_MOLD)
  if(PAWLO_HAVE_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

add_library(pawlo_options INTERFACE)
target_include_directories(pawlo_options INTERFACE ${PAWLO_ROOT})
target_compile_options(pawlo_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
# Development builds are every build but Release: they keep the KilnDebug diagnostics and the
# debug overlay, which a release build compiles away.
target_compile_definitions(pawlo_options INTERFACE $<$<NOT:$<CONFIG:Release>>:PAWLO_DEVELOPMENT=1>)
if(PAWLO_SANITIZE)
  # The library's own precondition checks too (std::clamp bounds, element access): cheap, and
  # they catch what the sanitizers cannot see.
  target_compile_options(pawlo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined -D_GLIBCXX_ASSERTIONS)
  target_link_options(pawlo_options INTERFACE -fsanitize=address,undefined)
endif()
if(PAWLO_TSAN)
  target_compile_options(pawlo_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(pawlo_options INTERFACE -fsanitize=thread)
endif()

# The session server's folder in this source tree, for the tests and benchmarks that start it
# (tests/support/SessionServer.h), whatever the build folder: a definition of one small source.
add_library(session_server_dir STATIC ${PAWLO_ROOT}/tests/support/SessionServerDir.cpp)
target_compile_definitions(session_server_dir PRIVATE
                           PAWLO_SESSION_SERVER_DIR="${PAWLO_ROOT}/tools/session-server")
target_link_libraries(session_server_dir PRIVATE pawlo_options)

# Library sources compiled a few to a unit (the test, tsan and fuzz presets turn it on): the JSON
# and standard templates each source instantiates are then compiled once per batch, which halves
# the libraries' compile time. Sources that define the same file-local names as another source of
# their library are marked SKIP_UNITY_BUILD_INCLUSION in its CMakeLists.txt. Configure with
# -DPAWLO_UNITY_LIBS=OFF for one compile command per source (clang-tidy) or to check that each
# source compiles on its own.
option(PAWLO_UNITY_LIBS "Compile library sources in batches" OFF)
# Precompiled headers for what nearly every source includes (the test, tsan and fuzz presets turn
# them on): the JSON library in the libraries; the test framework and the JSON library in the
# tests. Each is compiled once, by a holder target with the same compile options as the libraries
# and tests, and reused by all of them.
option(PAWLO_PCH "Precompile the JSON and test framework headers" OFF)
function(pawlo_pch_holder name)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${name}.cpp CONTENT "// holds the precompiled headers\n")
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE pawlo_options)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()
if(PAWLO_PCH)
  find_package(nlohmann_json REQUIRED)
  pawlo_pch_holder(pawlo_pch_lib <nlohmann/json.hpp>)
  target_link_libraries(pawlo_pch_lib PRIVATE nlohmann_json::nlohmann_json)
endif()

# pawlo_library(<name> SOURCES ... DEPS ...)
# Types register themselves with the type registry at static initialisation, and content files
# name them without any code referring to them, so every library is linked whole: <name> is an
# interface target that pulls in the archive <name>_lib with the WHOLE_ARCHIVE feature.
function(pawlo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name}_lib STATIC ${ARG_SOURCES})
  set_target_properties(${name}_lib PROPERTIES UNITY_BUILD ${PAWLO_UNITY_LIBS} UNITY_BUILD_BATCH_SIZE 8)
  target_link_libraries(${name}_lib PUBLIC pawlo_options ${ARG_DEPS})
  if(PAWLO_PCH)
    target_precompile_headers(${name}_lib REUSE_FROM pawlo_pch_lib)
  endif()
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_lib>")
endfunction()

# Test sources are compiled a few to a unit: the test framework's headers then cost once per batch.
option(PAWLO_UNITY_TESTS "Compile test sources in batches" ON)
# pawlo_test(<name> [TSAN] SOURCES ... DEPS ...)
# TSAN marks the tests of threaded code: the tsan preset builds only those executables (and what
# they link) under ThreadSanitizer, and runs them with the ctest label "tsan".
function(pawlo_test name)
  cmake_parse_arguments(ARG "TSAN" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE pawlo_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${PAWLO_UNITY_TESTS} UNITY_BUILD_BATCH_SIZE 8)
  if(PAWLO_UNITY_TESTS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a batch each test file is included into the batch's unit, so GCC takes its fixtures in an
    # anonymous namespace for a header's and warns of every test derived from one.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  if(PAWLO_PCH)
    if(NOT TARGET pawlo_pch_test)
      pawlo_pch_holder(pawlo_pch_test <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
      target_link_libraries(pawlo_pch_test PRIVATE GTest::gtest GTest::gmock)
    endif()
    target_precompile_headers(${name} REUSE_FROM pawlo_pch_test)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} TIMEOUT 600)
  if(ARG_TSAN)
    set_tests_properties(${name} PROPERTIES LABELS tsan)
    set_property(GLOBAL APPEND PROPERTY PAWLO_TSAN_TESTS ${name})
  endif()
endfunction()

# Leaves every target defined under `dir` (and its subfolders) out of "all", for the builds that
# make only a few targets (fuzzers, thread-sanitizer tests); what those link is still built.
function(pawlo_exclude_from_all dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    set_property(TARGET ${t} PROPERTY EXCLUDE_FROM_ALL TRUE)
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    pawlo_exclude_from_all(${sub})
  endforeach()
endfunction()
