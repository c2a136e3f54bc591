#pragma once
// A club of the stand-in game server's world logged in to the game's state store without the
// login screens: the calls the login chain sends, straight to the service in process, and their
// answers stored where the chain stores them. The remote walk, the desktop host's walk and
// gallery and the screen tests on the stand-in world log their clubs in through it.
#include <cstdint>
#include <string>

#include "getGlobalVals_types.h"
#include "getUserGameData_types.h"

namespace clubsim::gameserver {
class GameService;
}

namespace clubsim::walk {

// A club of the world: its server, its id and its account token.
struct ClubAccount {
    int16_t serverId = 0;
    int32_t userId = 0;
    std::string accountToken;
};

// The world's demo clubs (tools/gameserver/world/accounts.json): the veteran's club, past every
// level gate (level 20), and the friends' club, which the world's friend 2001 calls for help.
ClubAccount veteranClub();
ClubAccount friendsClub();
// The club of a demo account by its account id (its user id 0 when the world has no such demo).
ClubAccount demoClub(const std::string& accountId);

// Each step answers false with the reason in *error when the call failed or was refused.

// The server list as the title screen keeps it, every server's host the given base (the one
// loopback server answers them all) and no chat address; the default server is chosen and its
// id given.
bool loadServerList(clubsim::gameserver::GameService& service, const std::string& base,
                    int16_t* defaultServer, std::string* error);
// A new club on the server for the platform user `uuid` (quickStart).
bool createClub(clubsim::gameserver::GameService& service, const std::string& uuid, int16_t serverId,
                ClubAccount* club, std::string* error);
// The club's automatic login: its id and game token in the active login; the user record of
// whoever was logged in before is dropped.
bool logInClub(clubsim::gameserver::GameService& service, const ClubAccount& club, std::string* error);
// The configuration as the chain stores it: its tables, the card and goods catalogues, the avatar
// and emblem catalogues and the achievement tree.
bool loadConfiguration(clubsim::gameserver::GameService& service,
                       clubsim::transport::getGlobalVals::Response* answer, std::string* error);
// The logged-in club's user record and squad, as the server has them now, in the store.
bool loadUserGameData(clubsim::gameserver::GameService& service,
                      clubsim::transport::getUserGameData::Response* answer, std::string* error);
// The same with the club's bag, its cards' marks and its achievement marks, as the chain stores
// the answer.
bool loadGameDataAsTheChain(clubsim::gameserver::GameService& service, std::string* error);
// The club's chapters with its stars, in the store.
bool loadChapters(clubsim::gameserver::GameService& service, std::string* error);
// The user values and the user record the main menu stores each time it opens (getUserVals):
// the prices of the next coin exchange, energy and bag slots, the quest counts, ...
bool loadUserValues(clubsim::gameserver::GameService& service, std::string* error);
// The gift map and the gift lists.
bool loadGifts(clubsim::gameserver::GameService& service, std::string* error);

// The club logged in as the login chain leaves it: the login (its server and account token kept
// as the default), the configuration, the game data,
// the renamed cards, the attacks, the betting matches, the chapters, the gifts, the month cards,
// the payment rewards, the camps, the achievement parameters, the notices, the broadcasts and the
// guild, each stored where the chain stores it (nothing is sent from a screen).
bool logInAsTheLoginChain(clubsim::gameserver::GameService& service, const ClubAccount& club,
                          std::string* error);

// The offers the hub pops up by itself on a club's first visit of the day taken away, as for a
// club that was here earlier today: today's sign-in is taken (its gains credited) and the notices
// count as seen on this device. The gifts are loaded again.
bool settleTheDaysOffers(clubsim::gameserver::GameService& service, std::string* error);

// The platform user every walk plays as.
constexpr const char* kWalkingPlayer = "walking-player";

// A new club for the platform user on the world's default server, logged in as the login chain
// leaves it (the server list first, on the base); the club is given in *club.
bool logInNewClub(clubsim::gameserver::GameService& service, const std::string& base, const std::string& uuid,
                  ClubAccount* club, std::string* error);

// A device that played the demo account's club before, as the title finds it: the server list on
// the base, the account and its token stored, the club the active login on the world's default
// server and no user record yet; the platform user "<account>-player". Nothing is sent for the
// club: its login chain runs from the title.
bool deviceOf(clubsim::gameserver::GameService& service, const std::string& base, const std::string& accountId,
              std::string* error);

}  // namespace clubsim::walk
