# The programs the build runs while it builds: the Thrift compiler, the record tool that makes the
# binary data files, the writer of the placeholder pictures.
#
# By default the record tool and the picture writer are programs of this build, named in build
# rules by their target names, so that a cross build runs them through
# CMAKE_CROSSCOMPILING_EMULATOR. A device build with no emulator takes them from a build for
# the host instead:
#
#   -DCLUBSIM_HOST_TOOLS_DIR=<host build folder>   (one that has built clubsim_records and
#                                                   clubsim_placeholder_pictures)
#
# Its tools become imported executables, run as they are, and its Thrift compiler (the one its
# cache names) compiles the IDL here too. This build still builds its own record tool and picture
# writer, for the device and for the tests.
#
# Sets CLUBSIM_RECORDS_COMMAND and CLUBSIM_PLACEHOLDER_COMMAND: the target that a build rule
# names as its command and depends on.
set(CLUBSIM_HOST_TOOLS_DIR "" CACHE PATH
  "A host build whose record tool, picture writer and Thrift compiler this build runs at build time")

if(CLUBSIM_HOST_TOOLS_DIR)
  get_filename_component(host_tools "${CLUBSIM_HOST_TOOLS_DIR}" ABSOLUTE)
  set(host_records "${host_tools}/tools/records/clubsim_records")
  set(host_pictures "${host_tools}/resources/tools/clubsim_placeholder_pictures")
  foreach(program IN ITEMS "${host_records}" "${host_pictures}")
    if(NOT EXISTS "${program}")
      message(FATAL_ERROR "CLUBSIM_HOST_TOOLS_DIR: ${program} is missing; build the targets "
                          "clubsim_records and clubsim_placeholder_pictures in ${host_tools} first")
    endif()
  endforeach()
  add_executable(clubsim_host_records IMPORTED GLOBAL)
  set_target_properties(clubsim_host_records PROPERTIES IMPORTED_LOCATION "${host_records}")
  add_executable(clubsim_host_placeholder_pictures IMPORTED GLOBAL)
  set_target_properties(clubsim_host_placeholder_pictures PROPERTIES IMPORTED_LOCATION "${host_pictures}")
  set(CLUBSIM_RECORDS_COMMAND clubsim_host_records)
  set(CLUBSIM_PLACEHOLDER_COMMAND clubsim_host_placeholder_pictures)

  load_cache("${host_tools}" READ_WITH_PREFIX host_ THRIFT_COMPILER)
  if(host_THRIFT_COMPILER AND EXISTS "${host_THRIFT_COMPILER}")
    set(THRIFT_COMPILER "${host_THRIFT_COMPILER}" CACHE FILEPATH "The Thrift compiler (the host build's)" FORCE)
  endif()
else()
  set(CLUBSIM_RECORDS_COMMAND clubsim_records)
  set(CLUBSIM_PLACEHOLDER_COMMAND clubsim_placeholder_pictures)
endif()
