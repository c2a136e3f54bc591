#pragma once
// The qualified name of every generated record type, taken from the record lists that the build
// writes for each record library, so that a record can be converted by its C++ type alone:
// RecordTypeName<clubsim::structs::Player>::value is "clubsim::structs::Player". A type that is
// not a record of the IDL has no RecordTypeName and does not compile.
//
// The records are only declared here; include their generated headers to use them.

#define CLUBSIM_RECORD(ns, Name, idl) \
    namespace ns {                    \
    class Name;                       \
    }
#define CLUBSIM_ENUM(ns, Name, idl)
#include "framework_records.inc"
#include "model_records.inc"
#include "protocol_records.inc"
#undef CLUBSIM_RECORD
#undef CLUBSIM_ENUM

namespace tools::records {

template <class T>
struct RecordTypeName;

#define CLUBSIM_RECORD(ns, Name, idl)                        \
    template <>                                              \
    struct RecordTypeName<::ns::Name> {                      \
        static constexpr const char* value = #ns "::" #Name; \
    };
#define CLUBSIM_ENUM(ns, Name, idl)
#include "framework_records.inc"
#include "model_records.inc"
#include "protocol_records.inc"
#undef CLUBSIM_RECORD
#undef CLUBSIM_ENUM

}  // namespace tools::records
