#pragma once
// Where the screen base looks up the URL of a call code. The server connection layer's URL
// table implements this and installs itself at start-up; until then (and in tests) a plain
// code-to-URL map answers, empty at first, so an unknown code gives the empty text.
#include <string>

namespace QuorvelLib {

class PlainRequestUrls;

class RequestUrls {
public:
    virtual ~RequestUrls() = default;

    // The URL of the call code; empty for a code the table does not hold.
    virtual std::string getRequestUrl(int code) const = 0;

    // The installed table, or the plain default when none is installed.
    static const RequestUrls& current();
    // Not owned; the installer uninstalls (nullptr) before it goes away. A reset of the
    // runtime uninstalls and empties the plain default.
    static void install(const RequestUrls* urls);
    static PlainRequestUrls& plain();
};

}  // namespace QuorvelLib
