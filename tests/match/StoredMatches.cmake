# The stored matches beside the packaged resources, in <build>/matches: two squads and a result,
# one bare record each, built from the JSON sources in tests/match/data with the record tool; they
# name the packaged tactics, skills and pictures. The match tests, the match benchmark and the
# desktop host (--match <build>/matches/club0.bin ..., docs/match.md) play them. Included by the
# tests and by the benchmarks, whichever comes first makes the target.
if(NOT TARGET stored_matches)
  include("${PROJECT_SOURCE_DIR}/tools/records/RecordFiles.cmake")
  set(stored_matches_dir "${PROJECT_BINARY_DIR}/matches")
  set(stored_matches_data "${PROJECT_SOURCE_DIR}/tests/match/data")
  clubsim_record_file(TYPE clubsim::structs::Userteam SOURCE "${stored_matches_data}/club0.json"
                      OUTPUT "${stored_matches_dir}/club0.bin")
  clubsim_record_file(TYPE clubsim::structs::Userteam SOURCE "${stored_matches_data}/club1.json"
                      OUTPUT "${stored_matches_dir}/club1.bin")
  clubsim_record_file(TYPE clubsim::structs::GameResult SOURCE "${stored_matches_data}/result.json"
                      OUTPUT "${stored_matches_dir}/result.bin")
  add_custom_target(stored_matches ALL DEPENDS "${stored_matches_dir}/club0.bin" "${stored_matches_dir}/club1.bin"
                                               "${stored_matches_dir}/result.bin")
endif()
