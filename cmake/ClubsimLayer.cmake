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

function(clubsim_layer name)
  cmake_parse_arguments(L "" "DIR" "LIBS;EXCLUDE;SYSTEM_INCLUDES;DEFINES" ${ARGN})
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
# with the layer's label. Extra sources shared by the tests of a folder go in SUPPORT.
# The environment every test runs in (also used by tests that CTest runs more than once).
set(CLUBSIM_TEST_ENV "TZ=UTC;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")

function(clubsim_tests)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "LIBS;SUPPORT" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  foreach(src IN LISTS tests)
    get_filename_component(base "${src}" NAME_WE)
    set(exe "${T_LABEL}_${base}")
    add_executable(${exe} ${src} ${T_SUPPORT})
    target_link_libraries(${exe} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${exe} PRIVATE "${PROJECT_SOURCE_DIR}")
    clubsim_path_defines(SOURCES "${src}" DEFINES
      "CLUBSIM_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\""
      "CLUBSIM_BINARY_DIR=\"${PROJECT_BINARY_DIR}\""
      "CLUBSIM_GAMESERVER_WORLD=\"${PROJECT_SOURCE_DIR}/tools/gameserver/world\"")
    add_test(NAME ${exe} COMMAND ${exe})
    set_tests_properties(${exe} PROPERTIES LABELS "${T_LABEL}" TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "${CLUBSIM_TEST_ENV}")
  endforeach()
endfunction()
