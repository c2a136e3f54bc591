#include "net/RequestCatalogue.h"

#include <iterator>

namespace tq {
namespace {

constexpr Thriftserialize::CatalogueLine kRequestCalls[] = {
#define CLUBSIM_REQUEST(code, call, record) {code, #call, #record},
#include "net/RequestCatalogue.inc"
#undef CLUBSIM_REQUEST
};

}  // namespace

const Thriftserialize::CatalogueLine* requestCallsBegin() {
    return std::begin(kRequestCalls);
}

const Thriftserialize::CatalogueLine* requestCallsEnd() {
    return std::end(kRequestCalls);
}

size_t requestCallCount() {
    return std::size(kRequestCalls);
}

const Thriftserialize::CatalogueLine* findRequestCall(int code) {
    return Thriftserialize::findCatalogueLine(requestCallsBegin(), requestCallsEnd(), code);
}

}  // namespace tq
