#pragma once
// The user data that a screen attaches to a binary request: the address of a text kept in the
// screen's own string table, which comes back unchanged with the answer. Since the tag carries
// only the call code, the user data is all that tells apart answers of one code sent more than
// once. The answer of a screen that has been destroyed is dropped before its handler runs, so
// a pointer into a screen is never read after the screen has gone.
//
// The senders that pass such a text, by call code, with the key of the entry and what it holds:
//   8   getClubTeam                kOnStage            JSON {"id", "name"} of the stage
//   45  getFriends (after 7)       kTargetClub         JSON {"satgeId", "mode"}
//   69  receiveChampionshipReward  kChampionshipBonus  the row's diamonds, decimal text
//   125 getAccountUserList         keepSubject         the GUID or platform user id asked about;
//                                                      one request per account in flight at once
//   129 iapCheck (diamond shop,    keepSubject         the order id; one entry per check in flight,
//       month cards)
//                                                      erased once its answer is handled
//   156 useCommodity               kCommodityNumber    JSON {"commodityId", "useCount"}
//   165 claimPaymentPlanRewards    kSpecial            "yes" (special offer) or "no" (daily sign)
// Every other sender passes null. A kept text must stay unchanged until the answer of its request
// has been handled; a fixed key is therefore reused only once the earlier answer is in.
#include <string>

namespace QuorvelLib {
class Scene;
}

namespace tq {

class RequestUserData {
public:
    static constexpr const char* kOnStage = "onStage";
    static constexpr const char* kTargetClub = "TARGET_CLUB";
    static constexpr const char* kChampionshipBonus = "ChampionshipBonus";
    static constexpr const char* kCommodityNumber = "CommodityNumber";
    static constexpr const char* kSpecial = "special";

    // Keeps the text under the key in the screen's string table (replacing what the key held)
    // and returns the kept text's address, to pass as the request's user data.
    static void* keep(QuorvelLib::Scene& screen, const std::string& key, const std::string& text);
    // For a call with several requests in flight at once: keeps the subject of one request
    // (the account it asks about) under an entry of its own, "<code>:<subject>", and returns
    // its address. Requests about different subjects never share a text, and no later send
    // changes one.
    static void* keepSubject(QuorvelLib::Scene& screen, int code, const std::string& subject);
    // The text behind an answer's user data when it is the address of a text in the screen's
    // string table; null for null user data and for an address that is no longer one of the
    // screen's texts (its entry was erased), so a stale pointer is never read.
    static const std::string* text(QuorvelLib::Scene& screen, const void* userData);
};

}  // namespace tq
