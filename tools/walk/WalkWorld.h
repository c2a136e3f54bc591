#pragma once
// The world a walk plays in: the stand-in game and login server on loopback, in process, on a
// fixed clock, and the game pointed at it as the start-up and the login chain point it. The
// remote walk test and the desktop host's walk and gallery run the same world, so that both see
// the same screens.
#include <cstdint>
#include <memory>
#include <string>

namespace clubsim::gameserver {
class Faults;
class GameService;
class Server;
}  // namespace clubsim::gameserver

namespace clubsim::walk {

// The second both the world's clock and the game's stand at while a walk plays: every walk meets
// the same day, the same windows and the same countdowns (the screen tests' start time).
constexpr int64_t kWalkStartTime = 1800000000;
// The world's match source, and the game's own random source at the start of a walk.
constexpr uint64_t kWalkWorldSeed = 7;
constexpr long kWalkGameSeed = 1;

struct WalkWorldOptions {
    // The packaged resources whose tactic tables the world's matches use (the game's own tree).
    std::string resourcesDir;
    // The world folder; empty: the source tree's (tools/gameserver/world).
    std::string worldDir;
    // Where the world keeps its state; empty: in memory only.
    std::string stateDir;
    uint64_t seed = kWalkWorldSeed;
};

class WalkWorld {
public:
    explicit WalkWorld(WalkWorldOptions options);
    ~WalkWorld();
    WalkWorld(const WalkWorld&) = delete;
    WalkWorld& operator=(const WalkWorld&) = delete;

    // Reads the world and listens on 127.0.0.1; false with the reason.
    bool start(std::string* error);
    // The game's state store, URL table, account service and picture server on this world, as
    // the login server's address reaches the game at start-up.
    void wireGame();
    void stop();

    clubsim::gameserver::GameService& service();
    clubsim::gameserver::Faults& faults();
    // "http://127.0.0.1:<port>"
    std::string base() const;

private:
    WalkWorldOptions options_;
    std::unique_ptr<clubsim::gameserver::Server> server_;
};

// Fixes the game's clock at the walk's start time (QuorvelLib's clock source).
void fixGameClock();

// For a program that walks without the game's start-up (the desktop host, a benchmark): the
// files, the design size, the script engine, the state store's start-up load, the fixed clock,
// the table of screen creators, the TV resources and the overlay, as the start-up sets them.
// The writable directory must exist.
void prepareGame(const std::string& resourceRoot, const std::string& writablePath);

// The table of screen creators, the TV resources and the overlay, as the start-up installs them
// (the overlay loads the text table the screens read).
void installScreenServices();

}  // namespace clubsim::walk
