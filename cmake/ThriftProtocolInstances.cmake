# Run after the Thrift compiler on one generated <idl>_types.h and <idl>_types.cpp: compiles the
# read and write of every record of the file once, for the protocol interface
# apache::thrift::protocol::TProtocol, in the file's own source, and declares them extern in its
# header. Every other file that reads or writes a record through the interface (the codec does)
# then links these instances instead of compiling the record templates again. Reads and writes
# with a concrete protocol type are still compiled where they are used.
file(READ "${HEADER}" header)
if(header MATCHES "extern template")
  return()
endif()

set(ns "")
if(header MATCHES "\nnamespace ([^\n]*)\\{\n")
  string(REGEX MATCHALL "namespace [A-Za-z0-9_]+" parts "${CMAKE_MATCH_0}")
  foreach(part IN LISTS parts)
    string(REPLACE "namespace " "" part "${part}")
    string(APPEND ns "::${part}")
  endforeach()
endif()

string(REGEX MATCHALL "\nclass [A-Za-z_][A-Za-z0-9_]* \\{" decls "${header}")
if(NOT decls)
  return()
endif()

set(protocol "::apache::thrift::protocol::TProtocol")
set(externs "\n// read and write through ${protocol} are compiled once, in the source of this file.\n")
set(instances "\n")
foreach(decl IN LISTS decls)
  string(REGEX REPLACE "\nclass ([A-Za-z0-9_]+) \\{" "\\1" name "${decl}")
  set(read "uint32_t ${ns}::${name}::read< ${protocol}>(${protocol}*)")
  set(write "uint32_t ${ns}::${name}::write< ${protocol}>(${protocol}*) const")
  string(APPEND externs "extern template ${read};\nextern template ${write};\n")
  string(APPEND instances "template ${read};\ntemplate ${write};\n")
endforeach()

string(FIND "${header}" "#endif" last REVERSE)
string(SUBSTRING "${header}" 0 ${last} head)
string(SUBSTRING "${header}" ${last} -1 tail)
file(WRITE "${HEADER}" "${head}${externs}\n${tail}")
file(APPEND "${SOURCE}" "${instances}")
