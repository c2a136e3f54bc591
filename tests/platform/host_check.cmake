# Runs a host and checks what a person would: that it exits with status 0 and prints the
# expected line. A run that prints the line and exits otherwise fails.
#   cmake -DHOST=<program> "-DHOST_ARGS=a|b|c" "-DEXPECT=<regular expression>" -P host_check.cmake
# EMULATOR ("qemu-arm|-L|/prefix", say) runs the host through an emulator (a cross build's).
string(REPLACE "|" ";" args "${HOST_ARGS}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} "${HOST}" ${args}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the host exited with status ${status}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "the host did not print \"${EXPECT}\"")
endif()
