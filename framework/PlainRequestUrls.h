#pragma once
// Call-code URLs held in a plain map: the default before the URL table installs itself, and
// what tests fill with loopback addresses.
#include <map>
#include <string>

#include "framework/RequestUrls.h"

namespace QuorvelLib {

class PlainRequestUrls : public RequestUrls {
public:
    std::string getRequestUrl(int code) const override {
        auto it = urls_.find(code);
        return it == urls_.end() ? std::string() : it->second;
    }
    void setUrl(int code, std::string url) { urls_[code] = std::move(url); }
    void clear() { urls_.clear(); }

private:
    std::map<int, std::string> urls_;
};

}  // namespace QuorvelLib
