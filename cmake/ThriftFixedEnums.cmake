# Run after the Thrift compiler on one generated <idl>_types.h: gives every enumeration the
# fixed underlying type int32_t. Enumerations are i32 on the wire and the server may send a
# value that has no name; with the compiler's plain `enum type {` such a value can fall outside
# the enumeration's range, which C++ leaves undefined. With a fixed type every i32 is a valid
# value and is kept as it came.
file(READ "${HEADER}" text)
string(REPLACE "  enum type {" "  enum type : int32_t {" fixed "${text}")
if(NOT fixed STREQUAL text)
  file(WRITE "${HEADER}" "${fixed}")
endif()
