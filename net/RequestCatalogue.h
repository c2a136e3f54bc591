#pragma once
// The request records that leave as Thrift binary bodies, by call code (the list is
// net/RequestCatalogue.inc): a table to walk or search at run time, and the record type of a
// code at compile time, RequestFor<45> being clubsim::transport::getFriends::Request. The
// records are only declared here; include the call's own header to fill one, and encode it with
// Thriftserialize::serialize (codec/Thriftserialize.h).
#include <cstddef>

#include "codec/CatalogueLine.h"

#define CLUBSIM_REQUEST(code, call, record) \
    namespace clubsim::transport::record {  \
    class Request;                          \
    }
#include "net/RequestCatalogue.inc"
#undef CLUBSIM_REQUEST

namespace tq {

// Every line of the list, in ascending code order.
const Thriftserialize::CatalogueLine* requestCallsBegin();
const Thriftserialize::CatalogueLine* requestCallsEnd();
size_t requestCallCount();
// The line of a code; null for a code that takes no binary request.
const Thriftserialize::CatalogueLine* findRequestCall(int code);

// Left undefined for a code that has no line, so naming its record fails to compile.
template <int Code>
struct RequestRecordOf;

#define CLUBSIM_REQUEST(code, call, record)                 \
    template <>                                             \
    struct RequestRecordOf<code> {                          \
        using type = ::clubsim::transport::record::Request; \
    };
#include "net/RequestCatalogue.inc"
#undef CLUBSIM_REQUEST

template <int Code>
using RequestFor = typename RequestRecordOf<Code>::type;

}  // namespace tq
