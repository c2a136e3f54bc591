// The training rooms: the club's rooms (the configuration's AllTrainRoom at the first call),
// buying the next one, upgrading one up to level 2, a normal training for coins or a heavy one
// for diamonds, finishing it at once for diamonds per started ten minutes, cancelling it, and
// taking the trained card out with its experience. A training that has run out is reported as
// TM_READYCLOSE with the experience it gives; the card gets it when it is taken out.
#include <algorithm>
#include <cmath>

#include "buyTrainroom_types.h"
#include "cancelTrain_types.h"
#include "getTrainroom_types.h"
#include "instantTrain_types.h"
#include "releaseTrainroom_types.h"
#include "startTrainroom_types.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "upgradeTrainroom_types.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;
using clubsim::structs::structTrainRoomItem;
using clubsim::structs::structTrainRoomLevel;

// A room's level is also its index in AllTrainRoomLevel, so rooms go through levels 0, 1 and 2,
// and only levels 0 and 1 can be upgraded.
constexpr int kTopLevel = 2;
// In seconds, the unit of context.now and of the rooms' times.
constexpr int kInstantSpan = 600;

// A template because each call has its own Thrift answer type. It returns void, so a handler can
// refuse and leave in one return statement.
template <class A>
void refuse(A& answer, int result, const char* message) {
    answer.__set_Result(int8_t(result));
    answer.__set_Message(message);
}

// An empty list is filled from the configuration once and then belongs to the user, so later
// changes to the configured rooms, their EnableLevel and EnableCost included, do not reach a user
// who already has rooms. Each RoomId is set to the room's index, which is how roomOf looks a room
// up.
std::vector<structTrainRoomItem>& roomsOf(CallContext& context, UserState& user) {
    auto& rooms = user.trainRooms.AllTrainRoom;
    if (rooms.empty() && !context.world.config.AllTrainRoom.empty()) {
        rooms = context.world.config.AllTrainRoom;
        for (size_t i = 0; i < rooms.size(); ++i) rooms[i].__set_RoomId(int8_t(i));
        context.changed = true;
    }
    return rooms;
}

// Points into the configuration's table, or is null when the room's level has no entry there;
// callers have to handle the null.
const structTrainRoomLevel* levelOf(CallContext& context, const structTrainRoomItem& room) {
    const auto& levels = context.world.config.AllTrainRoomLevel;
    if (room.RoomLevel < 0 || size_t(room.RoomLevel) >= levels.size()) return nullptr;
    return &levels[size_t(room.RoomLevel)];
}

// TrainPlayerId stays set after a training has ended, until answerRelease clears it, so the id
// alone does not show that time is still running. Mode 1 is the normal training and mode 2 the
// heavy one.
bool running(const structTrainRoomItem& room) {
    return room.TrainPlayerId > 0 && (room.TrainMode == 1 || room.TrainMode == 2);
}

// The training ends: the room holds the experience it gives and the level and experience the
// card will have once it is taken out.
void finish(CallContext& context, UserState& user, structTrainRoomItem& room, int exp) {
    // This overwrites the mode that fullExperience reads, so callers work out exp before they call
    // finish.
    room.__set_TrainMode(int8_t(clubsim::structs::TRAIN_MODE::TM_READYCLOSE));
    room.__set_ExpGot(exp);
    auto card = user.team.Players.find(room.TrainPlayerId);
    if (card != user.team.Players.end()) {
        // The experience is added to a copy, which leaves the card in the squad as it was.
        // answerRelease adds it to the real card, with the card's state and the club's level at
        // that moment. If the card is no longer in the squad, EndLevel and EndExp keep their old
        // values.
        clubsim::structs::Player trained = card->second;
        addExperience(context, trained, exp, user.base.Level);
        room.__set_EndLevel(trained.Level);
        room.__set_EndExp(trained.Exp);
    }
    context.changed = true;
}

// Any mode but 2 counts as normal, so this is meant for a room that passed running(). Without a
// level entry the training gives nothing.
int fullExperience(const structTrainRoomLevel* level, const structTrainRoomItem& room) {
    if (!level) return 0;
    return room.TrainMode == 2 ? level->HeavyExpGot : level->NormalExpGot;
}

// Every training whose time is over ends.
void settle(CallContext& context, UserState& user) {
    // Runs before the rooms are read or acted on, because nothing else ends a training when its
    // time is up. A training ends at the very second of EndTime, not one later.
    for (auto& room : roomsOf(context, user)) {
        if (running(room) && context.now >= room.EndTime)
            finish(context, user, room, fullExperience(levelOf(context, room), room));
    }
}

// The room of the request, after settling; null (and the answer refused) when there is none.
template <class Q, class A>
structTrainRoomItem* roomOf(CallContext& context, const Q& request, A& answer) {
    UserState& user = *context.user;
    if (request.UserId != user.id) {
        refuse(answer, -1, "This is not your club.");
        return nullptr;
    }
    // Settling comes first, so a handler that still finds the room running knows that EndTime lies
    // ahead.
    settle(context, user);
    auto& rooms = roomsOf(context, user);
    // The sign is tested before the cast, since a negative id would turn into a huge size_t.
    if (request.RoomId < 0 || size_t(request.RoomId) >= rooms.size()) {
        refuse(answer, -1, "There is no such training room.");
        return nullptr;
    }
    // Points into the user's own list, so what handlers write through it is kept. It stays valid
    // as long as the list is not resized.
    return &rooms[size_t(request.RoomId)];
}

// 131
void answerRooms(CallContext& context, const ts::getTrainroom::Request& request,
                 ts::getTrainroom::Response& answer) {
    UserState& user = *context.user;
    if (request.UserId != user.id) return refuse(answer, -1, "This is not your club.");
    settle(context, user);
    answer.__set_AllTrainRoom(roomsOf(context, user));
    // Sends the cards that sit in rooms along with them, whether their training is running or
    // over.
    for (const auto& room : answer.AllTrainRoom) {
        auto card = user.team.Players.find(room.TrainPlayerId);
        if (card != user.team.Players.end()) answer.UpdatedPlayers[card->first] = card->second;
    }
    // Filling the map through operator[] does not set its Thrift flag as a __set_ method would, so
    // it is set by hand, also when the map is empty.
    answer.__isset.UpdatedPlayers = true;
    answer.__set_PlayersState(playerStatesOf(user));
    answer.__set_CurServerTime(int32_t(context.now));
}

// 132: the first room not bought yet.
void answerBuy(CallContext& context, const ts::buyTrainroom::Request& request,
               ts::buyTrainroom::Response& answer) {
    UserState& user = *context.user;
    if (request.UserId != user.id) return refuse(answer, -1, "This is not your club.");
    auto& rooms = roomsOf(context, user);
    // The request does not choose the room: rooms are bought in list order, and the level and
    // price tested below are those of the first one not enabled.
    auto room = std::find_if(rooms.begin(), rooms.end(), [](const auto& r) { return !r.Enabled; });
    if (room == rooms.end()) return refuse(answer, -1, "Every training room is yours already.");
    if (user.base.Level < room->EnableLevel)
        return refuse(answer, -2, "Your club's level is too low for this room.");
    if (user.base.HardMoney < room->EnableCost) return refuse(answer, -4, "Not enough diamonds.");
    user.base.__set_HardMoney(user.base.HardMoney - room->EnableCost);
    room->__set_Enabled(true);
    context.changed = true;
}

// 133
void answerUpgrade(CallContext& context, const ts::upgradeTrainroom::Request& request,
                   ts::upgradeTrainroom::Response& answer) {
    structTrainRoomItem* room = roomOf(context, request, answer);
    if (!room) return;
    UserState& user = *context.user;
    if (!room->Enabled) return refuse(answer, -1, "This room is not yours yet.");
    if (room->RoomLevel >= kTopLevel) return refuse(answer, -2, "This room is at its top level.");
    // A finished training blocks the upgrade too, until the card is taken out. The experience is
    // looked up by the room's level when the training ends, so a level change in between would
    // alter what a paid training gives.
    if (room->TrainPlayerId > 0) return refuse(answer, -2, "Take the player out first.");
    const structTrainRoomLevel* level = levelOf(context, *room);
    // Two entries are needed: the current level's for the price and the next one's for the room to
    // work afterwards. With a table of two entries, a room at level 1 is refused here, as 1 + 1 >=
    // 2.
    if (!level || size_t(room->RoomLevel + 1) >= context.world.config.AllTrainRoomLevel.size())
        return refuse(answer, -1, "This room cannot be upgraded.");
    if (user.base.HardMoney < level->UpgradeCost) return refuse(answer, -4, "Not enough diamonds.");
    user.base.__set_HardMoney(user.base.HardMoney - level->UpgradeCost);
    room->__set_RoomLevel(int8_t(room->RoomLevel + 1));
    context.changed = true;
}

// 135
void answerStart(CallContext& context, const ts::startTrainroom::Request& request,
                 ts::startTrainroom::Response& answer) {
    structTrainRoomItem* room = roomOf(context, request, answer);
    if (!room) return;
    UserState& user = *context.user;
    const int mode = int(request.TrainMode);
    if (!room->Enabled) return refuse(answer, -1, "This room is not yours yet.");
    // Also true for a finished training whose card has not been taken out; starting over it would
    // lose the experience held in ExpGot.
    if (room->TrainPlayerId > 0) return refuse(answer, -2, "This room is in use.");
    if (mode != 1 && mode != 2) return refuse(answer, -1, "There is no such training.");
    if (!user.team.Players.count(request.PlayerId))
        return refuse(answer, -1, "This player is not in your squad.");
    // A card may sit in one room at a time, counting rooms whose training is over but not yet
    // released.
    for (const auto& other : user.trainRooms.AllTrainRoom)
        if (other.TrainPlayerId == request.PlayerId)
            return refuse(answer, -2, "This player is training already.");
    const structTrainRoomLevel* level = levelOf(context, *room);
    if (!level) return refuse(answer, -1, "This room cannot train.");
    if (mode == 1 && user.base.SoftMoney < level->NormalCost) return refuse(answer, -5, "Not enough coins.");
    if (mode == 2 && user.base.HardMoney < level->HeavyCost)
        return refuse(answer, -4, "Not enough diamonds.");
    // Payment starts only after every check has passed, so a refused start costs nothing. Normal
    // training takes coins, heavy training diamonds.
    if (mode == 1) user.base.__set_SoftMoney(user.base.SoftMoney - level->NormalCost);
    if (mode == 2) user.base.__set_HardMoney(user.base.HardMoney - level->HeavyCost);
    room->__set_TrainPlayerId(request.PlayerId);
    room->__set_TrainMode(int8_t(mode));
    // UpdateTime keeps the start, from which answerCancel measures the time trained. Both modes
    // last TimeNeed: a start at 1000 with a TimeNeed of 3600 ends at 4600.
    room->__set_UpdateTime(int32_t(context.now));
    room->__set_EndTime(int32_t(context.now + level->TimeNeed));
    room->__set_ExpGot(0);
    context.changed = true;
    answer.__set_PlayersState(playerStatesOf(user));
}

// 136: each started ten minutes left cost the level's unit price, at least one unit.
void answerInstant(CallContext& context, const ts::instantTrain::Request& request,
                   ts::instantTrain::Response& answer) {
    structTrainRoomItem* room = roomOf(context, request, answer);
    if (!room) return;
    UserState& user = *context.user;
    if (!running(*room)) return refuse(answer, -2, "Nothing is training in this room.");
    const structTrainRoomLevel* level = levelOf(context, *room);
    if (!level) return refuse(answer, -1, "This room cannot train.");
    const int64_t left = int64_t(room->EndTime) - context.now;
    // Rounds up to whole spans: 600 seconds left give (600 + 599) / 600 = 1 span, 601 give 2.
    const int64_t spans = std::max<int64_t>(1, (left + kInstantSpan - 1) / kInstantSpan);
    const int64_t price = spans * level->InstUnitCost;
    if (user.base.HardMoney < price) return refuse(answer, -4, "Not enough diamonds.");
    // The price is computed in 64 bits; once it is known not to exceed the balance, the result
    // fits 32 bits again.
    user.base.__set_HardMoney(int32_t(user.base.HardMoney - price));
    room->__set_EndTime(int32_t(context.now));
    // Finishing early gives the full experience of the mode. The card stays in the room until
    // answerRelease.
    finish(context, user, *room, fullExperience(level, *room));
    answer.__set_ThisTrainRoom(*room);
    answer.__set_HardMoneyLeft(user.base.HardMoney);
}

// 137: the experience of the time trained so far.
void answerCancel(CallContext& context, const ts::cancelTrain::Request& request,
                  ts::cancelTrain::Response& answer) {
    structTrainRoomItem* room = roomOf(context, request, answer);
    if (!room) return;
    if (!running(*room)) return refuse(answer, -2, "Nothing is training in this room.");
    const structTrainRoomLevel* level = levelOf(context, *room);
    // Without a level entry need is 0, which gives no experience and keeps the division below from
    // dividing by zero.
    const int need = level ? level->TimeNeed : 0;
    const int64_t done = std::clamp<int64_t>(context.now - room->UpdateTime, 0, need);
    // The share is rounded down: 100 experience for 3600 seconds, cancelled after 1000, gives 100
    // * 1000 / 3600 = 27. The product is taken in 64 bits so that it cannot overflow an int. The
    // coins or diamonds paid at the start are not given back.
    const int exp = need > 0 ? int(int64_t(fullExperience(level, *room)) * done / need) : 0;
    room->__set_EndTime(int32_t(context.now));
    finish(context, *context.user, *room, exp);
    answer.__set_ThisTrainRoom(*room);
}

// 138: the card gets its experience and the room is empty again.
void answerRelease(CallContext& context, const ts::releaseTrainroom::Request& request,
                   ts::releaseTrainroom::Response& answer) {
    structTrainRoomItem* room = roomOf(context, request, answer);
    if (!room) return;
    UserState& user = *context.user;
    // roomOf has just settled the rooms, so a training whose time ran out since the last call can
    // be released right away.
    if (room->TrainPlayerId < 1 || room->TrainMode != int8_t(clubsim::structs::TRAIN_MODE::TM_READYCLOSE))
        return refuse(answer, -2, "The training in this room is not over.");
    auto card = user.team.Players.find(room->TrainPlayerId);
    if (card != user.team.Players.end()) {
        // The club's level of now sets the cap, so a club that has grown since the training ended
        // lets the card keep more.
        addExperience(context, card->second, room->ExpGot, user.base.Level);
        // Called after the experience is added, so that it works on the card's new level.
        priceCard(card->second);
        answer.ThisPlayer[card->first] = card->second;
        answer.__isset.ThisPlayer = true;
    }
    // The room is emptied even if its card has left the squad; the experience is then dropped.
    // Clearing TrainPlayerId is what lets answerStart and answerUpgrade use the room again.
    // Enabled and RoomLevel stay.
    room->__set_TrainPlayerId(0);
    room->__set_TrainMode(int8_t(clubsim::structs::TRAIN_MODE::TM_STANDBY));
    room->__set_UpdateTime(0);
    room->__set_EndTime(0);
    room->__set_ExpGot(0);
    room->__set_EndLevel(0);
    room->__set_EndExp(0);
    context.changed = true;
    answer.__set_ThisTrainRoom(*room);
    answer.__set_PlayersState(playerStatesOf(user));
}

}  // namespace

// The handlers live in the unnamed namespace, so this function is the only way to reach them from
// outside.
void registerTrainRoomCalls(CallTable& table) {
    table.on<131>(answerRooms);
    table.on<132>(answerBuy);
    table.on<133>(answerUpgrade);
    table.on<135>(answerStart);
    table.on<136>(answerInstant);
    table.on<137>(answerCancel);
    table.on<138>(answerRelease);
}

}  // namespace clubsim::gameserver
