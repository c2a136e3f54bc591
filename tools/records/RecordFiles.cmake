# Build rules that turn committed JSON sources into the game's binary files in the build tree,
# through the record tool (clubsim_records). Usable from any folder of the build:
#   include("${PROJECT_SOURCE_DIR}/tools/records/RecordFiles.cmake")
#
#   clubsim_record_file(TYPE <qualified record name> SOURCE <in.json> OUTPUT <out.bin>)
#   clubsim_text_table(SOURCE <texts.json> OUTPUT <text.dat>)
#
# A relative SOURCE is taken from the calling folder's source tree, a relative OUTPUT from its
# build tree. Each call adds a rule that re-runs when the source or the tool changes; the rule is
# built by a target of the calling folder that lists the output, for example
#   add_custom_target(game_resources ALL DEPENDS ${outputs})
# The tool writes through a temporary file, so a source that does not convert fails the build
# and leaves no output behind. The rule names the tool by its target (CLUBSIM_RECORDS_COMMAND,
# cmake/ClubsimHostTools.cmake): this build's clubsim_records, which a cross build runs through
# its emulator, or the host build's.
include_guard(GLOBAL)

function(_clubsim_record_rule)
  cmake_parse_arguments(R "" "SOURCE;OUTPUT;COMMENT" "ARGS" ${ARGN})
  if(NOT R_SOURCE OR NOT R_OUTPUT)
    message(FATAL_ERROR "record file rule: SOURCE and OUTPUT are required")
  endif()
  get_filename_component(source "${R_SOURCE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${R_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(output_dir "${output}" DIRECTORY)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${output_dir}"
    COMMAND ${CLUBSIM_RECORDS_COMMAND} ${R_ARGS} "${source}" "${output}"
    DEPENDS "${source}" ${CLUBSIM_RECORDS_COMMAND}
    COMMENT "${R_COMMENT}"
    VERBATIM)
endfunction()

function(clubsim_record_file)
  cmake_parse_arguments(R "" "TYPE;SOURCE;OUTPUT" "" ${ARGN})
  if(NOT R_TYPE)
    message(FATAL_ERROR "clubsim_record_file: TYPE is required")
  endif()
  _clubsim_record_rule(SOURCE "${R_SOURCE}" OUTPUT "${R_OUTPUT}" ARGS encode --type "${R_TYPE}"
    COMMENT "record ${R_TYPE}: ${R_OUTPUT}")
endfunction()

function(clubsim_text_table)
  cmake_parse_arguments(R "" "SOURCE;OUTPUT" "" ${ARGN})
  _clubsim_record_rule(SOURCE "${R_SOURCE}" OUTPUT "${R_OUTPUT}" ARGS texts
    COMMENT "text table: ${R_OUTPUT}")
endfunction()
