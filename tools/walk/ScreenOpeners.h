#pragma once
// The openers of the game's screens for a walk: each screen type of the table of screen
// creators opened the way the screen that opens it does, with what that opener hands over
// (setters before onInit), stores first (the club, its bag and its cards' marks, the world's
// answers the opener read) and leaves beneath (the line-up under the replacement), and the
// panels that no type names opened through their opener's centre key. The remote walk test, the
// desktop host's walk and gallery, and the screen-opening benchmark open screens through it, on
// the stand-in world in process (WalkWorld.h) with a club logged in (ClubLogin.h).
//
//   clubsim::walk::prepareGame(resources, writable);   // a program without the game's start-up
//   clubsim::walk::WalkWorld world({resources});
//   world.start(&error);
//   world.wireGame();
//   clubsim::walk::WalkTarget target;
//   clubsim::walk::targetNamed("MenuShopRefresh", &target);
//   clubsim::walk::logInForWalk(world.service(), world.base(), target, &error);
//   clubsim::walk::ScreenOpeners openers(world.service());
//   openers.backToBase();
//   QuorvelLib::Scene* shown = openers.open(target);   // then frames until it runs
#include <string>
#include <vector>

#include "userbase_types.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenTypes.h"

namespace clubsim::gameserver {
class GameService;
}

namespace QuorvelLib {
class Scene;
}

namespace clubsim::walk {

// The bare screen every walked screen opens over ("walkBase").
class WalkBase : public tq::MenuCommon {};

// A panel no type of the table names, opened by the centre key on its opener: on the rewards
// hub's gift of that id, on an entry of the opener, or on its first focus.
struct Panel {
    // What the opener's club has done first.
    enum class Before {
        Nothing,
        QuizAnswered,  // the day's quiz answered, so the quiz offers its result
        GuildJoined,   // the world's open guild joined, so its home is the member's
    };
    const char* name;
    tq::ScreenType opener;
    int gift;           // the rewards hub's gift to pick; 0: none
    const char* entry;  // the opener's entry (by its name) to put the focus on; null: the first focus
    Before before;
    // How the panel opens: by the centre key on its opener; by the login chain from the title
    // (the opener), Start pressed on a device that played the club before; by the friends club's
    // boost of a friend calling for help (the opener beneath), whose answer lifts the club a level.
    enum class Through { CentreKey, LoginChain, LevelRisingBoost };
    Through through = Through::CentreKey;
    // The world's demo account (tools/gameserver/world/accounts.json) whose club the walk plays;
    // null: a new club.
    const char* club = nullptr;
};
const std::vector<Panel>& panels();
// The panel of that name, or null.
const Panel* panelNamed(const std::string& name);

// What a walk opens: a type of the table, or a panel through its opener.
struct WalkTarget {
    std::string name;
    tq::ScreenType type = tq::ScreenType::Count;
    const Panel* panel = nullptr;
};
// The target of that name (a type's name or a panel's); false when there is none.
bool targetNamed(const std::string& name, WalkTarget* target);
// Every type the table builds (not the stand-ins), in the order of the types.
std::vector<tq::ScreenType> builtScreenTypes();

// Logs in the club the walk of the target plays: the world's friends' club for the friends
// club (which the world's friend 2001 calls for help, as no new club has a caller), else a new
// club for the walking player; as the login chain leaves it, on the world's base, with the user
// values the main menu reads as it opens (every screen is reached from there).
bool logInForWalk(clubsim::gameserver::GameService& service, const std::string& base,
                  const WalkTarget& target, std::string* error);

class ScreenOpeners {
public:
    explicit ScreenOpeners(clubsim::gameserver::GameService& service);

    // Opens the type as its opener does, over what runs now: the screen on top, just opened
    // (its opening frames still to come), or null with lastError() set.
    QuorvelLib::Scene* open(tq::ScreenType type);
    // Opens the panel: its opener as open() opens it, given its answers, and the centre key on
    // its gift or first focus; the panel on top, or null.
    QuorvelLib::Scene* open(const Panel& panel);
    // Opens the target (a type or a panel).
    QuorvelLib::Scene* open(const WalkTarget& target);

    // Only the walk's base screen left running (a new one when the stack holds another), every
    // answer in; a screen waiting for an answer under the loading panel is let finish first.
    void backToBase();

    const std::string& lastError() const { return error_; }

private:
    QuorvelLib::Scene* fail(const std::string& why);
    // The screen of the type on top, or null with the reason.
    QuorvelLib::Scene* shown(tq::ScreenType type);
    bool challengeFirstStage();
    std::string boundPhone();
    bool answerQuiz();
    bool joinOpenGuild();
    // The login chain from the title for the panel's device, until the panel's screen is on top.
    QuorvelLib::Scene* openFromTheTitle(const Panel& panel);
    // The friends club, and the boost whose answer lifts the club a level, answered as the
    // friends club answers it: the level-up popup over it.
    QuorvelLib::Scene* openLevelRise(const Panel& panel);
    // Every stage of the first normal chapter won by three goals (once; a later call finds them
    // won), the chapters and the user record loaded again.
    bool winFirstChapter();

    clubsim::gameserver::GameService& service_;
    bool matchComputed_ = false;
    bool quizAnswered_ = false;
    // The club's record before and after the boost that lifted it: the world lifts a club once,
    // so the later openings show the same rise from the answer kept.
    bool risen_ = false;
    clubsim::structs::Userbase beforeRise_;
    clubsim::structs::Userbase afterRise_;
    std::string error_;
};

}  // namespace clubsim::walk
