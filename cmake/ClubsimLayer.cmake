# One static library per layer, built from every source file under its folder.
# Folders are globbed so that adding a file needs no CMake edit; headers are included
# from the repository root ("framework/Scene.h", "platform/engine/Node.h").
# CLUBSIM_SHARED_LIBS builds the layers (and the record libraries) as shared libraries: the
# test build links some 150 test programs against them, which as static archives would copy
# every layer into every program (gigabytes of disk and most of the link time).
option(CLUBSIM_SHARED_LIBS "Build the layer and record libraries as shared libraries" OFF)
if(CLUBSIM_SHARED_LIBS)
  set(CLUBSIM_LIBRARY_KIND SHARED)
else()
  set(CLUBSIM_LIBRARY_KIND STATIC)
endif()

# CLUBSIM_PCH precompiles, per library and per folder of tests, the headers that most of their
# sources include (PCH of clubsim_layer and clubsim_tests, GoogleTest and the standard library for
# every test): a sanitizer build spends about half of a screen's compile parsing them. A
# precompiled header differs from build to build, so the compiler cache serves the sources that
# use one only within one build folder; a machine whose many checkouts share one cache may build
# with -DCLUBSIM_PCH=OFF (CLUBSIM_PCH=OFF scripts/test) to share those compiles between checkouts.
# (The option itself is declared in the top CMakeLists.txt, whose compiler launcher depends on it.)
# The standard headers precompiled for every library and test that precompiles any.
set(CLUBSIM_PCH_STANDARD <algorithm> <functional> <map> <memory> <set> <sstream> <string> <vector>)

# Precompiles the headers for the target (a no-op without CLUBSIM_PCH). Headers are named as
# <folder/Header.h> from the repository root, so the generated prefix header holds no path of the
# checkout.
function(clubsim_precompile target)
  if(CLUBSIM_PCH)
    target_precompile_headers(${target} PRIVATE ${CLUBSIM_PCH_STANDARD} ${ARGN})
  endif()
endfunction()

function(clubsim_layer name)
  cmake_parse_arguments(L "" "DIR" "LIBS;EXCLUDE;SYSTEM_INCLUDES;DEFINES;PCH" ${ARGN})
  if(NOT L_DIR)
    set(L_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${L_DIR}/*.cpp" "${L_DIR}/*.c")
  foreach(pattern IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${name} ${CLUBSIM_LIBRARY_KIND} ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${L_LIBS})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${L_LIBS})
    set(scope INTERFACE)
  endif()
  if(L_SYSTEM_INCLUDES)
    target_include_directories(${name} SYSTEM ${scope} ${L_SYSTEM_INCLUDES})
  endif()
  if(L_DEFINES)
    target_compile_definitions(${name} ${scope} ${L_DEFINES})
  endif()
  if(L_PCH AND sources)
    clubsim_precompile(${name} ${L_PCH})
  endif()
endfunction()

# Defines that hold a path of this checkout or its build (NAME="value" or NAME="$<TARGET_FILE:..>")
# go only to the sources that name them: a path on a compile line makes that compile differ from
# one checkout to the next, so the compiler cache could not share it between checkouts.
function(clubsim_path_defines)
  cmake_parse_arguments(P "" "" "SOURCES;DEFINES" ${ARGN})
  foreach(src IN LISTS P_SOURCES)
    file(READ "${src}" text)
    foreach(define IN LISTS P_DEFINES)
      string(REGEX REPLACE "=.*" "" name "${define}")
      string(FIND "${text}" "${name}" at)
      if(NOT at EQUAL -1)
        set_property(SOURCE "${src}" APPEND PROPERTY COMPILE_DEFINITIONS "${define}")
      endif()
    endforeach()
  endforeach()
endfunction()

# Every tests/<layer>/**/*_test.cpp becomes one GoogleTest executable registered in CTest
# with the layer's label. Extra sources shared by the tests of a folder go in SUPPORT: they are
# built once, into a library of the folder (test_support_<folder>) that each of its tests links.
# PCH names headers that most tests of the folder include, precompiled once for the folder beside
# GoogleTest and the standard headers (CLUBSIM_PCH): every test of the folder reuses the
# precompiled header of one small program (test_pch_<folder>) that has the tests' own settings.
# CLUBSIM_TEST_SOURCE_OPTIONS are compile options for the test programs' own sources (not the
# harness libraries): the sanitizer build of scripts/test compiles them with -O0, which halves
# their compile, while the game and the harness keep the build's optimisation.
set(CLUBSIM_TEST_SOURCE_OPTIONS "" CACHE STRING "Compile options of the test programs' own sources")
# The environment every test runs in (also used by tests that CTest runs more than once).
set(CLUBSIM_TEST_ENV "TZ=UTC;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")

function(clubsim_tests)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "LIBS;SUPPORT;PCH" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(libs ${T_LIBS})
  if(T_SUPPORT)
    set(support "test_support_${folder}")
    add_library(${support} ${CLUBSIM_LIBRARY_KIND} ${T_SUPPORT})
    target_link_libraries(${support} PUBLIC ${T_LIBS} GTest::gtest GTest::gmock)
    target_include_directories(${support} PUBLIC "${PROJECT_SOURCE_DIR}")
    list(APPEND libs ${support})
  endif()
  set(pch_donor "")
  if(CLUBSIM_PCH)
    # The donor compiles nothing but the precompiled header; it has the settings of the folder's
    # tests (libraries, include folders, options), which the compiler requires of a header it reuses.
    set(pch_donor "test_pch_${folder}")
    file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/test_pch_main.cpp"
      CONTENT "// The program that holds the precompiled header of the tests of this folder.\nint main() { return 0; }\n")
    add_executable(${pch_donor} "${CMAKE_CURRENT_BINARY_DIR}/test_pch_main.cpp")
    target_link_libraries(${pch_donor} PRIVATE ${libs} GTest::gtest GTest::gmock)
    target_include_directories(${pch_donor} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_compile_options(${pch_donor} PRIVATE ${CLUBSIM_TEST_SOURCE_OPTIONS})
    target_precompile_headers(${pch_donor} PRIVATE <gtest/gtest.h> ${CLUBSIM_PCH_STANDARD} ${T_PCH})
  endif()
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  foreach(src IN LISTS tests)
    get_filename_component(base "${src}" NAME_WE)
    set(exe "${T_LABEL}_${base}")
    add_executable(${exe} ${src})
    target_link_libraries(${exe} PRIVATE ${libs} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${exe} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_compile_options(${exe} PRIVATE ${CLUBSIM_TEST_SOURCE_OPTIONS})
    if(pch_donor)
      target_precompile_headers(${exe} REUSE_FROM ${pch_donor})
    endif()
    clubsim_path_defines(SOURCES "${src}" DEFINES
      "CLUBSIM_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\""
      "CLUBSIM_BINARY_DIR=\"${PROJECT_BINARY_DIR}\""
      "CLUBSIM_GAMESERVER_WORLD=\"${PROJECT_SOURCE_DIR}/tools/gameserver/world\"")
    add_test(NAME ${exe} COMMAND ${exe})
    set_tests_properties(${exe} PROPERTIES LABELS "${T_LABEL}" TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "${CLUBSIM_TEST_ENV}")
  endforeach()
endfunction()
