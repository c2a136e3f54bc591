#pragma once
// One line of a call catalogue (the request list of net/ and the answer list of the codec): a
// call code, the call's name in the server call list and the namespace under clubsim::transport
// that holds the call's record, with the lookup by code in a list kept in ascending code order.
#include <algorithm>

namespace Thriftserialize {

struct CatalogueLine {
    int code;
    const char* call;
    const char* record;
};

// The line of a code in [begin, end), sorted by code; null when the code has none.
inline const CatalogueLine* findCatalogueLine(const CatalogueLine* begin, const CatalogueLine* end,
                                              int code) {
    const CatalogueLine* it = std::lower_bound(
        begin, end, code, [](const CatalogueLine& line, int value) { return line.code < value; });
    return it != end && it->code == code ? it : nullptr;
}

}  // namespace Thriftserialize
