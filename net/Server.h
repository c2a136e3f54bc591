#pragma once
// The client's index of server calls: turns a call code into the full URL of its endpoint on
// the game server, the login server or the account service. The table is rebuilt from its
// three bases whenever one changes; until a game server is chosen only the start-up calls
// resolve. Each rebuild installs the table as the screens' URL lookup (QuorvelLib::RequestUrls),
// so the start-up build makes every request of the screen base go to its URL from then on. Main
// thread only.
#include <map>
#include <string>

#include "framework/RequestUrls.h"
#include "platform/engine/Ref.h"

namespace tq {

class Server : public engine::Ref, public QuorvelLib::RequestUrls {
public:
    // The one table, created on first use and kept for the life of the process.
    static Server* sharedServer();

    ~Server() override;

    // Base URL of the chosen game server; empty until one is chosen.
    virtual std::string getHostIp() const;
    virtual void setHostIp(std::string host);
    // Base URL of the login server; every rebuild replaces it with the state store's value.
    virtual std::string getLoginHostIp() const;
    virtual void setLoginHostIp(std::string host);
    virtual int getserverId() const;
    virtual void setserverId(int id);

    // Empties the table, registers every call whose base is known (see ServerCalls.h) and
    // installs the table as the screens' URL lookup (again after a runtime reset).
    void refreshUrls();
    // Adds a code, or replaces the URL of a code already present (with a log line).
    void registerserver(int code, const std::string& url);
    // The URL of a code, valid until the next rebuild; empty for an unregistered code, and
    // the lookup never adds an entry.
    const std::string& getUrl(int code) const;
    // The screens' lookup: getUrl of the code.
    std::string getRequestUrl(int code) const override { return getUrl(code); }
    // "service <code>" for a registered code, else "url error".
    std::string getServiceName(int code) const;
    // Base URL of the picture server (scheme, host and port, no trailing slash).
    const char* geturlTex() const;
    void seturlTex(std::string base);

    const std::map<int, std::string>& getUrls() const { return urls_; }

    // A server address as a base URL: an address that names its scheme keeps it, a bare host
    // gets "http://", and an empty address stays empty.
    static std::string withScheme(const std::string& address);

private:
    Server();
    void resetState();

    std::string hostIp_;
    std::string loginHostIp_;
    int serverId_ = 0;
    std::map<int, std::string> urls_;
    std::string urlTex_;
};

}  // namespace tq
