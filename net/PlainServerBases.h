#pragma once
// Server bases held as two plain texts: the default before the state store installs itself,
// and what tests set.
#include <string>

#include "net/ServerBases.h"

namespace tq {

class PlainServerBases : public ServerBases {
public:
    std::string getLoginServer() const override { return loginServer_; }
    std::string getQvrAccountServer() const override { return qvrAccountServer_; }
    void setLoginServer(std::string url) { loginServer_ = std::move(url); }
    void setQvrAccountServer(std::string url) { qvrAccountServer_ = std::move(url); }

private:
    std::string loginServer_;
    std::string qvrAccountServer_;
};

}  // namespace tq
