// What every decoder's fuzz target checks on each input, beyond "no crash, no sanitizer report":
// a decode that fails leaves a fresh record fresh, and a record that decoded encodes and decodes
// again. A broken rule aborts, which libFuzzer reports with the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "codec/Thriftserialize.h"
#include "tests/codec/FilledRecords.h"

namespace fuzzcheck {

[[noreturn]] inline void fail(const char* what, const char* record) {
    std::fprintf(stderr, "fuzz check failed: %s (%s)\n", what, record);
    std::abort();
}

// Decodes the bytes with decode(T*, data, length) into a fresh record and checks the rules.
template <class T, class Decode>
void check(const char* name, const char* data, int length, Decode&& decode) {
    T record;
    if (!decode(&record, data, length)) {
        if (!(record == T())) fail("a failed decode changed a fresh record", name);
        return;
    }
    const std::string again = filled::ownEncoding(record);
    T back;
    if (!decode(&back, again.data(), int(again.size()))) fail("a decoded record does not decode again", name);
}

template <class T>
void plain(const char* name, const char* data, int length) {
    check<T>(name, data, length,
             [](T* r, const char* d, int n) { return Thriftserialize::deserialize(r, d, n); });
}

template <class T>
void answer(const char* name, const char* data, int length) {
    T record;
    if (!Thriftserialize::deserializeResponse(&record, data, length)) {
        if (record.Result != Thriftserialize::kUndecodableResult) fail("a failed answer is not -81", name);
        return;
    }
    if (!record.__isset.Result) fail("an answer without its Result decoded", name);
    const std::string again = filled::ownEncoding(record);
    T back;
    if (!Thriftserialize::deserializeResponse(&back, again.data(), int(again.size())))
        fail("a decoded answer does not decode again", name);
}

}  // namespace fuzzcheck
