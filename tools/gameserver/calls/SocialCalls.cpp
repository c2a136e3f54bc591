// Notices, broadcasts and help texts (the friends and help calls are FriendCalls.cpp's).
#include "getBroadcasting_types.h"
#include "getHelp_types.h"
#include "getSystemNotice_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

void answerNotices(CallContext& context, const ts::getSystemNotice::Request&,
                   ts::getSystemNotice::Response& answer) {
    answer = context.world.notices;
    answer.__set_Result(0);
}

void answerBroadcasts(CallContext& context, const ts::getBroadcasting::Request&,
                      ts::getBroadcasting::Response& answer) {
    answer = context.world.broadcasts;
    answer.__set_Result(0);
}

// 185: the world's help text of the page, else a line that names the page.
void answerHelp(CallContext& context, const ts::getHelp::Request& request, ts::getHelp::Response& answer) {
    if (const rapidjson::Value* pages = context.world.answerFor("getHelp")) {
        std::string ignored;
        tools::records::fillRecordFromJson(&answer, *pages, &ignored);
    }
    if (answer.HelpString.empty()) answer.__set_HelpString("Help for " + request.PageName + ".");
}

}  // namespace

void registerSocialCalls(CallTable& table) {
    table.on<86>(answerNotices);
    table.on<158>(answerBroadcasts);
    table.on<185>(answerHelp);
}

}  // namespace clubsim::gameserver
