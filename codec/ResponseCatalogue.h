#pragma once
// Which response record the answer of each call code decodes into (the list is
// codec/ResponseCatalogue.inc): a table to walk or search at run time, and the record type of a
// code at compile time, ResponseFor<45> being clubsim::transport::getFriends::Response. The
// records are only declared here; include the call's own header to use one.
#include <cstddef>

#include "codec/CatalogueLine.h"

#define CLUBSIM_RESPONSE(code, call, record) \
    namespace clubsim::transport::record {   \
    class Response;                          \
    }
#include "codec/ResponseCatalogue.inc"
#undef CLUBSIM_RESPONSE

namespace Thriftserialize {

// Every line of the list, in ascending code order.
const CatalogueLine* responseCallsBegin();
const CatalogueLine* responseCallsEnd();
size_t responseCallCount();
// The line of a code; null for a code whose answer is not decoded.
const CatalogueLine* findResponseCall(int code);

// Left undefined for a code that has no line, so naming its record fails to compile.
template <int Code>
struct ResponseRecordOf;

#define CLUBSIM_RESPONSE(code, call, record)                 \
    template <>                                              \
    struct ResponseRecordOf<code> {                          \
        using type = ::clubsim::transport::record::Response; \
    };
#include "codec/ResponseCatalogue.inc"
#undef CLUBSIM_RESPONSE

template <int Code>
using ResponseFor = typename ResponseRecordOf<Code>::type;

}  // namespace Thriftserialize
