/*
 * Builds the run-time call table by expanding the shared list, one entry per line with its names
 * turned into strings. The list must stay in ascending code order, because the lookup is a binary
 * search.
 */
#include "codec/ResponseCatalogue.h"

#include <iterator>

namespace Thriftserialize {
namespace {

constexpr CatalogueLine kResponseCalls[] = {
#define CLUBSIM_RESPONSE(code, call, record) {code, #call, #record},
#include "codec/ResponseCatalogue.inc"
#undef CLUBSIM_RESPONSE
};

}  // namespace

const CatalogueLine* responseCallsBegin() {
    return std::begin(kResponseCalls);
}

const CatalogueLine* responseCallsEnd() {
    return std::end(kResponseCalls);
}

size_t responseCallCount() {
    return std::size(kResponseCalls);
}

const CatalogueLine* findResponseCall(int code) {
    return Thriftserialize::findCatalogueLine(responseCallsBegin(), responseCallsEnd(), code);
}

}  // namespace Thriftserialize
