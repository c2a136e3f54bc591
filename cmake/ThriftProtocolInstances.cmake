# Run after the Thrift compiler on one generated <idl>_types.h, .tcc and .cpp (HEADER, TCC,
# SOURCE). Three things, so that every record decodes fast and within bounds:
#
# - In every record's read, right after the head of a list, set or map and before the record
#   makes room for its elements, a call Thriftserialize::chargeElements(iprot, <container>,
#   <count>) that charges the elements against the decode's memory budget (codec/DecodeBudget.h,
#   included at the top of the header). It does nothing for a protocol without a budget.
# - Map keys moved into their entries rather than copied.
# - The read of every record compiled once, in the file's own source, for the codec's bounded
#   protocol Thriftserialize::BoundedBinaryProtocol, which reads straight from a memory buffer.
# - The read and write of every record compiled once for the protocol interface
#   apache::thrift::protocol::TProtocol, which encoding uses.
#
# The header declares these instances extern, so a file that decodes or encodes a record links
# them instead of compiling the record's templates again. Reads and writes with another protocol
# class are still compiled where they are used. The declarations name each record without a
# leading "::" (after a type name, "uint32_t ::ns::X" would read as a member of uint32_t).
file(READ "${HEADER}" header)
if(header MATCHES "extern template")
  return()
endif()

set(ns "")
if(header MATCHES "\nnamespace ([^\n]*)\\{\n")
  string(REGEX MATCHALL "namespace [A-Za-z0-9_]+" parts "${CMAKE_MATCH_0}")
  foreach(part IN LISTS parts)
    string(REPLACE "namespace " "" part "${part}")
    string(APPEND ns "${part}::")
  endforeach()
endif()

string(REGEX MATCHALL "\nclass [A-Za-z_][A-Za-z0-9_]* \\{" decls "${header}")
if(NOT decls)
  return()
endif()

# The charges in the record reads. Each container read starts with "<container>.clear();", then
# declares its count and its one or two element types, then reads the head into the count. (The
# optional third line sits in a group of its own that always takes part: CMake refuses to
# substitute a group that did not.)
file(READ "${TCC}" tcc)
string(REGEX MATCHALL "iprot->read(List|Set|Map)Begin\\(" heads "${tcc}")
string(REGEX REPLACE
  "([^ \n]+)\\.clear\\(\\);\n([^\n]*\n)([^\n]*\n)(([^\n]*\n)?)([ ]*)xfer \\+= iprot->read(List|Set|Map)Begin\\(([^)]*)(_size[0-9]+)\\);"
  "\\1.clear();\n\\2\\3\\4\\6xfer += iprot->read\\7Begin(\\8\\9);\n\\6::Thriftserialize::chargeElements(iprot, \\1, \\9);"
  charged "${tcc}")
string(REGEX MATCHALL "::Thriftserialize::chargeElements\\(" charges "${charged}")
# A map entry is made from the key just read; the key moves into the entry instead of being
# copied, so a long key is allocated once.
string(REGEX REPLACE "\\[(_key[0-9]+)\\];" "[std::move(\\1)];" charged "${charged}")
list(LENGTH heads head_count)
list(LENGTH charges charge_count)
if(NOT head_count EQUAL charge_count)
  message(FATAL_ERROR "${TCC}: ${head_count} container reads but ${charge_count} budget charges; "
                      "the compiler's output no longer has the shape ThriftProtocolInstances.cmake expects")
endif()
if(NOT charged STREQUAL tcc)
  file(WRITE "${TCC}" "${charged}")
endif()

set(interface "::apache::thrift::protocol::TProtocol")
set(bounded "::Thriftserialize::BoundedBinaryProtocol")
set(externs "\n// Compiled once, in the source of this file: read for ${bounded}, read and write for ${interface}.\n")
set(instances "\n#include \"codec/BoundedBinaryProtocol.h\"\n")
foreach(decl IN LISTS decls)
  string(REGEX REPLACE "\nclass ([A-Za-z0-9_]+) \\{" "\\1" name "${decl}")
  set(fast "uint32_t ${ns}${name}::read< ${bounded}>(${bounded}*)")
  set(read "uint32_t ${ns}${name}::read< ${interface}>(${interface}*)")
  set(write "uint32_t ${ns}${name}::write< ${interface}>(${interface}*) const")
  string(APPEND externs "extern template ${fast};\nextern template ${read};\nextern template ${write};\n")
  string(APPEND instances "template ${fast};\ntemplate ${read};\ntemplate ${write};\n")
endforeach()

# The budget header goes right after the include guard, before the records and their reads.
string(REGEX REPLACE "(\n#define [A-Za-z0-9_]+_TYPES_H\n)" "\\1\n#include \"codec/DecodeBudget.h\"\n" header "${header}")
if(NOT header MATCHES "codec/DecodeBudget.h")
  message(FATAL_ERROR "${HEADER}: no include guard to put the budget header after")
endif()

string(FIND "${header}" "#endif" last REVERSE)
string(SUBSTRING "${header}" 0 ${last} head)
string(SUBSTRING "${header}" ${last} -1 tail)
file(WRITE "${HEADER}" "${head}${externs}\n${tail}")
file(APPEND "${SOURCE}" "${instances}")
