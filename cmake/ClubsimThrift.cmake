# Compiles Thrift IDL files into a static library at build time.
#
#   clubsim_thrift_library(<target> IDL_DIR <dir> [INCLUDE_IDL <dirs>] [LINKS <targets>]
#                          [RECORD_LIST <file.inc>])
#
# Every <dir>/**/*.thrift is run through Debian's `thrift` compiler with
# --gen cpp:templates,no_ostream_operators into ${CMAKE_BINARY_DIR}/gen/<target>/. Generated code
# exists only in the build tree. The library exposes that folder, so users include
# "<idl>_types.h". RECORD_LIST writes an X-macro list of every struct and enum declared,
#   CLUBSIM_RECORD(cpp_namespace, Name, idl_file) and CLUBSIM_ENUM(cpp_namespace, Name, idl_file),
# so that a test or a catalogue can walk all records without a hand-kept list. Each record's read
# for the codec's bounded protocol, and its read and write for the protocol interface TProtocol,
# are compiled once, in the library; each read charges its containers against the decode's memory
# budget (ThriftProtocolInstances.cmake). The generated code includes the two header-only codec
# files it needs from the repository root. The target
# <target>_schema builds the IDL's own description of every record (thrift --gen xml) for tools
# that walk records by name; see below.
set(CLUBSIM_THRIFT_FIXED_ENUMS "${CMAKE_CURRENT_LIST_DIR}/ThriftFixedEnums.cmake")
set(CLUBSIM_THRIFT_INSTANCES "${CMAKE_CURRENT_LIST_DIR}/ThriftProtocolInstances.cmake")

function(clubsim_thrift_library target)
  cmake_parse_arguments(T "" "IDL_DIR;RECORD_LIST" "INCLUDE_IDL;LINKS" ${ARGN})
  set(out "${CMAKE_BINARY_DIR}/gen/${target}")
  file(MAKE_DIRECTORY "${out}")
  file(GLOB_RECURSE idls CONFIGURE_DEPENDS "${T_IDL_DIR}/*.thrift")
  list(SORT idls)

  set(include_flags -I "${T_IDL_DIR}")
  set(search_dirs "${T_IDL_DIR}")
  foreach(d IN LISTS T_INCLUDE_IDL)
    list(APPEND include_flags -I "${d}")
    list(APPEND search_dirs "${d}")
  endforeach()

  set(sources)
  set(records "")
  foreach(idl IN LISTS idls)
    get_filename_component(base "${idl}" NAME_WE)
    file(READ "${idl}" text)
    # The record list and the constants outputs are read from the text at configure time, so an
    # edited IDL file has to re-run the configuration, not only the compiler.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${idl}")
    # Strip comments before looking for declarations.
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" code "${text}")
    string(REGEX REPLACE "(//|#)[^\n]*" "" code "${code}")

    set(outputs "${out}/${base}_types.cpp" "${out}/${base}_types.h" "${out}/${base}_types.tcc")
    if("\n${code}" MATCHES "\n[ \t]*const[ \t]")
      list(APPEND outputs "${out}/${base}_constants.cpp" "${out}/${base}_constants.h")
    endif()

    # The IDL files this one includes, so that editing them regenerates it.
    set(deps "${idl}")
    string(REGEX MATCHALL "include[ \t]+\"[^\"]+\"" incs "${code}")
    foreach(inc IN LISTS incs)
      string(REGEX REPLACE "include[ \t]+\"([^\"]+)\"" "\\1" incfile "${inc}")
      foreach(d IN LISTS search_dirs)
        if(EXISTS "${d}/${incfile}")
          list(APPEND deps "${d}/${incfile}")
          break()
        endif()
      endforeach()
    endforeach()

    add_custom_command(
      OUTPUT ${outputs}
      COMMAND ${THRIFT_COMPILER} --gen cpp:templates,no_ostream_operators ${include_flags} -out "${out}" "${idl}"
      COMMAND ${CMAKE_COMMAND} -DHEADER=${out}/${base}_types.h -P ${CLUBSIM_THRIFT_FIXED_ENUMS}
      COMMAND ${CMAKE_COMMAND} -DHEADER=${out}/${base}_types.h -DTCC=${out}/${base}_types.tcc
              -DSOURCE=${out}/${base}_types.cpp -P ${CLUBSIM_THRIFT_INSTANCES}
      DEPENDS ${deps} ${CLUBSIM_THRIFT_FIXED_ENUMS} ${CLUBSIM_THRIFT_INSTANCES}
      COMMENT "thrift ${base}.thrift"
      VERBATIM)
    list(APPEND sources ${outputs})

    if(T_RECORD_LIST)
      set(ns "")
      if(code MATCHES "namespace[ \t]+cpp[ \t]+([A-Za-z0-9_.]+)")
        string(REPLACE "." "::" ns "${CMAKE_MATCH_1}")
      endif()
      string(REGEX MATCHALL "(struct|exception|union|enum)[ \t\n]+[A-Za-z_][A-Za-z0-9_]*[ \t\n]*\\{" decls "${code}")
      foreach(decl IN LISTS decls)
        string(REGEX REPLACE "^(struct|exception|union|enum)[ \t\n]+([A-Za-z_][A-Za-z0-9_]*).*" "\\1;\\2" kv "${decl}")
        list(GET kv 0 kind)
        list(GET kv 1 name)
        if(kind STREQUAL "enum")
          string(APPEND records "CLUBSIM_ENUM(${ns}, ${name}, ${base})\n")
        else()
          string(APPEND records "CLUBSIM_RECORD(${ns}, ${name}, ${base})\n")
        endif()
      endforeach()
    endif()
  endforeach()

  if(T_RECORD_LIST)
    set(listfile "${out}/${T_RECORD_LIST}")
    set(content "// Generated from the IDL files of ${target}; do not edit.\n${records}")
    if(EXISTS "${listfile}")
      file(READ "${listfile}" old)
    else()
      set(old "")
    endif()
    if(NOT old STREQUAL content)
      file(WRITE "${listfile}" "${content}")
    endif()
  endif()

  # The IDL's own description of every record, for tools that walk records by name (the record
  # tool): `thrift --gen xml` writes one <base>.xml per IDL file into ${out}/schema/. It keeps what
  # the compiler's JSON description loses: the enum or typedef a field is declared with. Built only
  # by what depends on the custom target <target>_schema; the target property
  # CLUBSIM_SCHEMA_FILES lists the files.
  set(schema_files)
  foreach(idl IN LISTS idls)
    get_filename_component(base "${idl}" NAME_WE)
    set(schema "${out}/schema/${base}.xml")
    add_custom_command(
      OUTPUT "${schema}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${out}/schema"
      COMMAND ${THRIFT_COMPILER} --gen xml ${include_flags} -out "${out}/schema" "${idl}"
      DEPENDS "${idl}"
      COMMENT "thrift --gen xml ${base}.thrift"
      VERBATIM)
    list(APPEND schema_files "${schema}")
  endforeach()
  add_custom_target(${target}_schema DEPENDS ${schema_files})

  if(sources)
    add_library(${target} ${CLUBSIM_LIBRARY_KIND} ${sources})
    target_include_directories(${target} SYSTEM PUBLIC "${out}")
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC PkgConfig::THRIFT Boost::boost ${T_LINKS})
    # Generated code is not ours to keep warning-free.
    target_compile_options(${target} PRIVATE -w)
    # What every generated source includes: the Thrift library's headers and the codec's protocol.
    clubsim_precompile(${target} <thrift/Thrift.h> <thrift/TApplicationException.h> <thrift/TBase.h>
      <thrift/TToString.h> <thrift/protocol/TProtocol.h> <thrift/transport/TTransport.h>
      <codec/BoundedBinaryProtocol.h>)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} SYSTEM INTERFACE "${out}")
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE PkgConfig::THRIFT Boost::boost ${T_LINKS})
  endif()
  set_property(TARGET ${target} PROPERTY CLUBSIM_SCHEMA_FILES ${schema_files})
endfunction()
