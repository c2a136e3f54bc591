#pragma once
// A call straight to the stand-in game server's service in process, as the game sends it: the
// request record with the client header of the state store, under the path the URL table gives
// its code, and the answer decoded. The walk's openers and the login of a walked club use it for
// what the player's earlier screens asked for before the walked one opens.
#include <string>
#include <vector>

#include "codec/ResponseCatalogue.h"
#include "codec/Thriftserialize.h"
#include "game/GlobalData.h"
#include "net/RequestCatalogue.h"
#include "net/Server.h"
#include "tools/gameserver/GameService.h"

namespace clubsim::walk {

// The path of a full address ("http://127.0.0.1:8080/tq/getFriends.php" -> "/tq/getFriends.php").
inline std::string pathOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? std::string("/") : url.substr(slash);
}

// Sends the request of the code to the service and decodes its answer: false when the call was
// refused by HTTP or the answer does not decode (the answer's own Result is the caller's to read).
template <int Code>
bool callService(clubsim::gameserver::GameService& service, tq::RequestFor<Code> request,
                 Thriftserialize::ResponseFor<Code>& answer) {
    request.__set_ClientInfo(tq::GlobalData::sharedGlobalData()->makeClientInfo());
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&request, &length);
    clubsim::gameserver::HttpCall call;
    call.method = "POST";
    call.path = pathOf(tq::Server::sharedServer()->getUrl(Code));
    call.body = std::string(bytes.get(), size_t(length));
    call.remoteAddress = "127.0.0.1";
    const clubsim::gameserver::HttpReply reply = service.handle(call);
    if (reply.status != 200) return false;
    return Thriftserialize::deserializeResponse(&answer,
                                                std::vector<char>(reply.body.begin(), reply.body.end()));
}

// The same, true only for an answer whose Result is 0 or more.
template <int Code>
bool serveOk(clubsim::gameserver::GameService& service, tq::RequestFor<Code> request,
             Thriftserialize::ResponseFor<Code>& answer) {
    return callService<Code>(service, std::move(request), answer) && answer.Result >= 0;
}

}  // namespace clubsim::walk
