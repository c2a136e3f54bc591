// Server answers: the first byte picks a line of the answer catalogue, the rest is the answer
// decoded into that line's response record.
#include <cstddef>
#include <cstdint>

#include "all_response_headers.h"
#include "codec/ResponseCatalogue.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzSeeds.h"

namespace {

using Decode = void (*)(const char*, int);

const Decode kAnswers[] = {
#define CLUBSIM_RESPONSE(code, call, record) \
    [](const char* d, int n) { fuzzcheck::answer<::clubsim::transport::record::Response>(#call, d, n); },
#include "codec/ResponseCatalogue.inc"
#undef CLUBSIM_RESPONSE
};
constexpr size_t kCount = sizeof(kAnswers) / sizeof(kAnswers[0]);

void writeSeeds(const char* dir) {
    size_t index = 0;
#define CLUBSIM_RESPONSE(code, call, record) \
    fuzzseeds::write<::clubsim::transport::record::Response>(dir, #call, uint8_t(index++));
#include "codec/ResponseCatalogue.inc"
#undef CLUBSIM_RESPONSE
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fuzzseeds::initialize(&writeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    kAnswers[data[0] % kCount](reinterpret_cast<const char*>(data + 1), int(size - 1));
    return 0;
}
