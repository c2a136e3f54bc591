#include "net/Server.h"

#include "framework/StringUtils.h"
#include "net/ServerBases.h"
#include "net/ServerCalls.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace tq {
namespace {

// The picture server of the local stand-in services; hosts and builds set their own.
const char kDefaultPictureBase[] = "http://127.0.0.1:8080";

Server* s_Server = nullptr;

}  // namespace

Server* Server::sharedServer() {
    if (!s_Server) {
        s_Server = new Server();
        engine::Runtime::onReset([] { s_Server->resetState(); });
    }
    return s_Server;
}

Server::Server() {
    resetState();
    loginHostIp_ = withScheme(ServerBases::current().getLoginServer());
}

Server::~Server() {
    if (&QuorvelLib::RequestUrls::current() == this) QuorvelLib::RequestUrls::install(nullptr);
}

void Server::resetState() {
    hostIp_.clear();
    serverId_ = 0;
    urls_.clear();
    urlTex_ = kDefaultPictureBase;
    // The bases are not read here: a reset may run while the installed ones are going away.
    loginHostIp_.clear();
}

std::string Server::getHostIp() const {
    return hostIp_;
}

void Server::setHostIp(std::string host) {
    hostIp_ = withScheme(host);
}

std::string Server::getLoginHostIp() const {
    return loginHostIp_;
}

void Server::setLoginHostIp(std::string host) {
    loginHostIp_ = withScheme(host);
}

int Server::getserverId() const {
    return serverId_;
}

void Server::setserverId(int id) {
    serverId_ = id;
}

std::string Server::withScheme(const std::string& address) {
    if (address.empty() || address.find("://") != std::string::npos) return address;
    return "http://" + address;
}

void Server::refreshUrls() {
    urls_.clear();
    const ServerBases& bases = ServerBases::current();
    loginHostIp_ = withScheme(bases.getLoginServer());
    const std::string accountBase = withScheme(bases.getQvrAccountServer());
    const bool haveGameHost = !hostIp_.empty();
    for (const ServerCall* call = serverCallsBegin(); call != serverCallsEnd(); ++call) {
        if (call->scope == CallScope::WithGameHost && !haveGameHost) continue;
        const std::string* base = &hostIp_;
        if (call->base == ServerBase::Login) base = &loginHostIp_;
        if (call->base == ServerBase::Account) base = &accountBase;
        registerserver(call->code, *base + serverCallPath(*call));
    }
    QuorvelLib::RequestUrls::install(this);
}

void Server::registerserver(int code, const std::string& url) {
    auto it = urls_.find(code);
    if (it != urls_.end()) {
        engine::log("重复添加，重复添加id,%s", url.c_str());
        it->second = url;
        return;
    }
    urls_.emplace(code, url);
}

const std::string& Server::getUrl(int code) const {
    static const std::string empty;
    auto it = urls_.find(code);
    return it != urls_.end() ? it->second : empty;
}

std::string Server::getServiceName(int code) const {
    if (urls_.find(code) == urls_.end()) return "url error";
    return QuorvelLib::string_format("service %d", code);
}

const char* Server::geturlTex() const {
    return urlTex_.c_str();
}

void Server::seturlTex(std::string base) {
    urlTex_ = std::move(base);
}

}  // namespace tq
