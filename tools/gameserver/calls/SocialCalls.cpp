// Friends, guild, notices, broadcasts and help.
#include "callHelp_types.h"
#include "getBroadcasting_types.h"
#include "getFriends_types.h"
#include "getHelp_types.h"
#include "getSystemNotice_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// How long a help call lasts before the next one may go out.
const int32_t kHelpSeconds = 3600;

void answerFriends(CallContext& context, const ts::getFriends::Request&, ts::getFriends::Response& answer) {
    answer = context.world.friends;
    answer.__set_Result(0);
}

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

// 46: a help call, once an hour; 47 (same records): the time left until the next one.
void answerCallHelp(CallContext& context, const ts::callHelp::Request&, ts::callHelp::Response& answer) {
    UserState& user = *context.user;
    const int32_t left = user.base.CallingHelpEndTime - int32_t(context.now);
    if (left > 0) {
        answer.__set_Result(-1);
        answer.__set_Message("Your friends have been asked already.");
        answer.__set_LeftTime(left);
        return;
    }
    user.base.__set_CallingHelpEndTime(int32_t(context.now) + kHelpSeconds);
    user.base.__set_CallHelpCount(int8_t(user.base.CallHelpCount + 1));
    answer.__set_LeftTime(kHelpSeconds);
    context.changed = true;
}

void answerHelpTime(CallContext& context, const ts::callHelp::Request&, ts::callHelp::Response& answer) {
    answer.__set_LeftTime(std::max<int32_t>(0, context.user->base.CallingHelpEndTime - int32_t(context.now)));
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
    table.on<45>(answerFriends);
    table.on<46>(answerCallHelp);
    table.on<47>(answerHelpTime);
    table.on<86>(answerNotices);
    table.on<158>(answerBroadcasts);
    table.on<185>(answerHelp);
}

}  // namespace clubsim::gameserver
