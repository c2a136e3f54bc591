#include "tools/walk/ScreenOpeners.h"

#include <algorithm>

#include "addBlack_types.h"
#include "answerWinningQuestions_types.h"
#include "bindPhone_types.h"
#include "boostFriend_types.h"
#include "calcMatch_types.h"
#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "game/AchievementManager.h"
#include "game/GlobalData.h"
#include "getChampionshipStateTime_types.h"
#include "getChampionships_types.h"
#include "getFriends_types.h"
#include "getGlobalVals_types.h"
#include "getGradeLeagues_types.h"
#include "getGuildDetail_types.h"
#include "getPhoneByUUID_types.h"
#include "getRewardCard_types.h"
#include "getTaskRewards_types.h"
#include "getTasks_types.h"
#include "getUserGameData_types.h"
#include "getWinningQuestions_types.h"
#include "inputCDKey_types.h"
#include "joinGuild_types.h"
#include "net/Iapmgr.h"
#include "net/TcpClientManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "receiveTaskRewards_types.h"
#include "refreshShop_types.h"
#include "screens/ScreenTable.h"
#include "screens/leagues/MenuGradeLeaguePowerEffect.h"
#include "screens/leagues/MenuGradeLeagueTactics.h"
#include "screens/login/MenuLoginFlow.h"
#include "screens/rewards/MenuRewards.h"
#include "screens/social/MenuFriendBooster.h"
#include "screens/squad/MenuFormation.h"
#include "screens/squad/MenuPlayerDetail.h"
#include "screens/squad/MenuReplacePlayer.h"
#include "screens/story/MenuStage.h"
#include "screens/story/MenuStageDetail.h"
#include "tools/gameserver/GameService.h"
#include "tools/walk/ClubLogin.h"
#include "tools/walk/GameFrames.h"
#include "tools/walk/ServiceCalls.h"
#include "tools/walk/WalkWorld.h"
#include "ui/ScreenCreators.h"
#include "ui/MenuLevelUp.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_gezi.h"
#include "userGradeLeague_types.h"
#include "userQuest_types.h"

namespace clubsim::walk {

namespace ts = clubsim::transport;
using tq::ScreenType;

namespace {

tq::GlobalData& store() {
    return *tq::GlobalData::sharedGlobalData();
}

clubsim::structs::Userbase& user() {
    return store().getUserbase();
}

int32_t activeUser() {
    return store().getAccountSystem().ActiveLoginInfo.UserId;
}

QuorvelLib::Scene* top() {
    return QuorvelLib::Director::getCurrentScene();
}

// The world's open guild, which a new club may join.
constexpr int kOpenGuild = 3001;
// The world's clubs the chat meets: the veterans write in the world channel, the achievers are on
// the walked club's blacklist.
constexpr int kWritingClub = 1002;
constexpr int kBlockedClub = 1003;
// The world's friend that calls the friends' club and the rising club for help.
constexpr int kCallingFriend = 2001;

}  // namespace

const std::vector<Panel>& panels() {
    static const std::vector<Panel> list = {
        {"MenuFirstCharge", ScreenType::MenuRewards, tq::MenuRewards::GiftFirstCharge, nullptr,
         Panel::Before::Nothing},
        {"MenuDailyEnergy", ScreenType::MenuRewards, tq::MenuRewards::GiftEnergy, nullptr,
         Panel::Before::Nothing},
        {"MenuNewUserRewards", ScreenType::MenuRewards, tq::MenuRewards::GiftNewUser, nullptr,
         Panel::Before::Nothing},
        {"MenuLevelBonus", ScreenType::MenuRewards, tq::MenuRewards::GiftLevels, nullptr,
         Panel::Before::Nothing},
        {"MenuQuestion", ScreenType::MenuKnowledgeChallenge, 0, nullptr, Panel::Before::Nothing},
        {"MenuQAResult", ScreenType::MenuKnowledgeChallenge, 0, nullptr, Panel::Before::QuizAnswered},
        // The guild home's formation button, which only a member's home shows.
        {"MenuUnionFormation", ScreenType::MenuUnionMembers, 0, "btn_lianmengzhenxing",
         Panel::Before::GuildJoined},
        // The login chain's wait while a PvP match of the club runs (the world's players' club),
        // and the new-player intro of a club with the tutorial ahead (the newcomers' club).
        {"MenuLoginBlock", ScreenType::MenuLoginMain, 0, nullptr, Panel::Before::Nothing,
         Panel::Through::LoginChain, "demo-playing"},
        {"MenuGameIntro", ScreenType::MenuLoginMain, 0, nullptr, Panel::Before::Nothing,
         Panel::Through::LoginChain, "demo-newcomer"},
        // The level-up popup of the boost that lifts the world's rising club a level.
        {"MenuLevelUp", ScreenType::MenuFriendBooster, 0, nullptr, Panel::Before::Nothing,
         Panel::Through::LevelRisingBoost, "demo-rising"},
    };
    return list;
}

const Panel* panelNamed(const std::string& name) {
    for (const Panel& panel : panels()) {
        if (name == panel.name) return &panel;
    }
    return nullptr;
}

bool targetNamed(const std::string& name, WalkTarget* target) {
    WalkTarget found;
    found.name = name;
    if (const Panel* panel = panelNamed(name)) {
        found.panel = panel;
        found.type = panel->opener;
    } else {
        bool known = false;
        for (int t = 0; t < int(ScreenType::Count) && !known; ++t) {
            if (name == tq::screenTypeName(ScreenType(t))) {
                found.type = ScreenType(t);
                known = true;
            }
        }
        if (!known) return false;
    }
    if (target) *target = found;
    return true;
}

std::vector<ScreenType> builtScreenTypes() {
    tq::installScreenTable();
    std::vector<ScreenType> types;
    for (int t = 0; t < int(ScreenType::Count); ++t) {
        if (tq::ScreenCreators::shared().has(ScreenType(t))) types.push_back(ScreenType(t));
    }
    return types;
}

bool logInForWalk(clubsim::gameserver::GameService& service, const std::string& base,
                  const WalkTarget& target, std::string* error) {
    srand48(kWalkGameSeed);
    bool loggedIn = false;
    if (target.panel && target.panel->through == Panel::Through::LoginChain) {
        // The device's club logs in through its own login chain, from the title.
        return deviceOf(service, base, target.panel->club, error);
    }
    if (target.panel && target.panel->club) {
        Iapmgr::getme()->userId = kWalkingPlayer;
        loggedIn = loadServerList(service, base, nullptr, error) &&
                   logInAsTheLoginChain(service, demoClub(target.panel->club), error);
    } else if (!target.panel && target.type == ScreenType::MenuFriendBooster) {
        Iapmgr::getme()->userId = kWalkingPlayer;
        loggedIn = loadServerList(service, base, nullptr, error) &&
                   logInAsTheLoginChain(service, friendsClub(), error);
    } else {
        loggedIn = logInNewClub(service, base, kWalkingPlayer, nullptr, error);
    }
    // Every screen is reached from the main menu, which reads the user values as it opens; the
    // walk plays a club that visited the hub earlier today, so it pops up nothing by itself
    // (the sign-in panel and the notices have rows of their own).
    return loggedIn && settleTheDaysOffers(service, error) && loadUserValues(service, error);
}

ScreenOpeners::ScreenOpeners(clubsim::gameserver::GameService& service) : service_(service) {}

QuorvelLib::Scene* ScreenOpeners::fail(const std::string& why) {
    error_ = why;
    return nullptr;
}

QuorvelLib::Scene* ScreenOpeners::shown(ScreenType type) {
    if (tq::ScreenCreators::shared().isScreen(top(), type)) return top();
    return fail(std::string(tq::screenTypeName(type)) +
                " did not open: " + (top() ? screenName(top()) : std::string("nothing")) + " is on top");
}

void ScreenOpeners::backToBase() {
    auto& stack = QuorvelLib::Director::s_sceneStack;
    // A screen waiting for an answer (a chain of calls under the loading panel) is let finish
    // first, as the player waits for it: a screen taken away under its panel leaves it up.
    for (int frames = 0; frames < 300 && loadingShown(); ++frames) {
        settle();
        frame();
    }
    for (int tries = 0; tries < 30 && stack.size() > 1; ++tries) {
        if (!dynamic_cast<WalkBase*>(stack.front())) break;
        // Refused while a screen change is under way: the next frame tries again.
        QuorvelLib::Director::popSceneToFirst<WalkBase>();
        frame();
    }
    if (stack.size() != 1 || !dynamic_cast<WalkBase*>(stack.front())) {
        auto* base = new WalkBase();
        base->setName("walkBase");
        base->setInitParams();
        base->onInit();
        base->autorelease();
        if (stack.empty()) {
            QuorvelLib::Director::_pushSceneInStack(base);
            engine::Director::shared().runWithScene(base);
        } else {
            QuorvelLib::Director::popAllAndRunWithScene(base);
        }
    }
    untilRunning(stack.front());
    settle();
}

QuorvelLib::Scene* ScreenOpeners::open(const WalkTarget& target) {
    return target.panel ? open(*target.panel) : open(target.type);
}

QuorvelLib::Scene* ScreenOpeners::open(const Panel& panel) {
    if (panel.through == Panel::Through::LoginChain) return openFromTheTitle(panel);
    if (panel.through == Panel::Through::LevelRisingBoost) return openLevelRise(panel);
    if (panel.before == Panel::Before::QuizAnswered && !answerQuiz())
        return fail("the quiz of the world could not be answered");
    if (panel.before == Panel::Before::GuildJoined && !joinOpenGuild())
        return fail("the world's open guild could not be joined");
    QuorvelLib::Scene* opener = open(panel.opener);
    if (!opener) return nullptr;
    untilRunning(opener);
    settle();
    frame();
    if (panel.entry) {
        // The entry of the opener's focus state, else of its key manager.
        auto* state = dynamic_cast<keyControl_gezi*>(opener->getState());
        if (state) {
            state->setkeybyname(panel.entry);
            if (state->getCurName() != panel.entry) state = nullptr;
        }
        if (!state) {
            opener->setkeybyname(panel.entry);
            const std::string* focused = opener->getCurButtonInfo();
            if (!focused || *focused != panel.entry)
                return fail(std::string(tq::screenTypeName(panel.opener)) + " shows no " + panel.entry);
        }
        frame();
    }
    if (panel.gift != 0) {
        auto* rewards = dynamic_cast<tq::MenuRewards*>(opener);
        const std::string gift = std::to_string(panel.gift);
        if (rewards) rewards->getGridFocus().setkeybyname(gift);
        if (!rewards || rewards->getGridFocus().getCurName() != gift)
            return fail("the rewards hub shows no gift " + gift);
        frame();
    }
    pressKey(WalkKey::Enter);
    for (int i = 0; i < 10 && top() == opener; ++i) frame();
    settle();
    QuorvelLib::Scene* opened = top();
    if (opened == opener)
        return fail(std::string("the centre key on ") + tq::screenTypeName(panel.opener) + " opened nothing");
    untilRunning(opened);
    return opened;
}

QuorvelLib::Scene* ScreenOpeners::open(ScreenType type) {
    error_.clear();
    switch (type) {
        case ScreenType::MenuChapter:
            // The main menu's story button plays the normal campaign.
            store().setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
            break;
        case ScreenType::MenuStage:
            // The chapter map's first card, for a club that won each of its stages by three goals,
            // so the map shows the chapter's reward panel (all its stars).
            if (!winFirstChapter()) return fail("the first chapter could not be won whole");
            store().setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
            store().setCurChapter(0);
            break;
        case ScreenType::MenuFragment: {
            // A club with fragments in every list: the gift code that brings them (once; the
            // world refuses it again), and the bag and the cards' marks as the login chain
            // stores them again, so the breakdown list offers only cards out of the line-up.
            ts::inputCDKey::Request code;
            code.__set_UserId(activeUser());
            code.__set_CDKey("FRAGMENTS");
            ts::inputCDKey::Response redeemed;
            callService<152>(service_, code, redeemed);
            std::string why;
            if (!loadGameDataAsTheChain(service_, &why)) return fail(why);
            break;
        }
        case ScreenType::MenuStorage: {
            // The bag as the login chain leaves it: the goods filters list the starter's goods.
            std::string why;
            if (!loadGameDataAsTheChain(service_, &why)) return fail(why);
            break;
        }
        case ScreenType::MenuChapterRewards:
            // The main menu offers the tutorial's reward while the user record asks for it.
            user().__set_ChapterReward(1);
            break;
        case ScreenType::ScnPreview:
            // The stage detail's challenge the first time; then the preview again over the
            // match the world computed (the stage's daily count and the energy run out).
            if (!matchComputed_) {
                matchComputed_ = challengeFirstStage();
                return matchComputed_ ? shown(type)
                                      : fail("the first stage's challenge did not start the match");
            }
            break;
        case ScreenType::ScnGameEnd:
        case ScreenType::ScnGameEndReplay: {
            // The playback pushes the result over itself with the world's computed match kept.
            if (!matchComputed_ && !(matchComputed_ = challengeFirstStage()))
                return fail("the first stage's challenge did not start the match");
            backToBase();
            store().setReplayMode(type == ScreenType::ScnGameEndReplay);
            auto* playback = new QuorvelLib::Scene();
            playback->setName("playback");
            playback->autorelease();
            QuorvelLib::Director::pushScene(playback);
            untilRunning(playback);
            break;
        }
        case ScreenType::MenuTasks: {
            // The main menu's quest scan: the world's quests, the new ones' type viewed.
            ts::userQuest::Request request;
            request.__set_UserId(activeUser());
            request.ViewQuestsOfType.__set_Value(1);
            request.ViewQuestsOfType.__set_IsDefined(true);
            ts::userQuest::Response quests;
            if (!serveOk<173>(service_, request, quests)) return fail("the world's quests did not come");
            store().setTasks(quests.Quests);
            break;
        }
        case ScreenType::MenuRewards:
        case ScreenType::MenuSigninReward: {
            // The main menu's gift list and the login chain's reward lists; the menu offers the
            // sign-in panel by itself while today's sign-in waits. The newcomer gift is taken
            // first: a claim the walk made would change what the next opening shows.
            ts::receiveTaskRewards::Request newcomer;
            newcomer.__set_UserId(activeUser());
            newcomer.__set_TaskId(6);
            ts::receiveTaskRewards::Response taken;
            callService<95>(service_, newcomer, taken);
            std::string why;
            if (!loadGifts(service_, &why)) return fail(why);
            if (type == ScreenType::MenuSigninReward) store().getGifts()[2].__set_CanReceive(true);
            break;
        }
        case ScreenType::MenuAchievement: {
            // The login's tree: the configuration's achievements with the club's marks.
            std::string why;
            if (!loadConfiguration(service_, nullptr, &why) || !loadGameDataAsTheChain(service_, &why))
                return fail(why);
            break;
        }
        case ScreenType::MenuUpdatePlayers:
            // The main menu offers the development from club level 3 on.
            if (user().Level < 3) user().__set_Level(3);
            break;
        case ScreenType::MenuPvPSearch:
            // The main menu's PvP button: from the PvP club level on, in the PvP game mode.
            store().setCurGameMode(clubsim::structs::MatchMode::MODE_PVP);
            if (user().Level < store().getGlobalVals().PvpLevelLimit)
                user().__set_Level(store().getGlobalVals().PvpLevelLimit);
            break;
        case ScreenType::MenuLadder:
        case ScreenType::MenuLadderExchange:
            // The game-mode hub's ladder button opens from the ladder's club level on.
            if (user().Level < store().getGlobalVals().ReputationLevelLimit)
                user().__set_Level(store().getGlobalVals().ReputationLevelLimit);
            break;
        case ScreenType::MenuPvPLogs: {
            // The main menu offers the attacks of the login only when there are some.
            tq::GlobalData::PvPLog_t attacks(3);
            for (size_t i = 0; i < attacks.size(); ++i) {
                attacks[i].__set_opName("Rival " + std::to_string(i + 1));
                attacks[i].__set_matchTime(int32_t(3600 * (i + 1)));
            }
            store().setPvPLog(attacks);
            break;
        }
        default:
            break;
    }

    tq::ScreenCreators::Setup setup;
    switch (type) {
        case ScreenType::MenuAccountEnter:
            // The title screen's account button asks for the accounts again.
            setup = [](QuorvelLib::Scene* scene) {
                if (auto* picker = dynamic_cast<tq::AccountPickerEntry*>(scene))
                    picker->setRefreshAccounts(true);
            };
            break;
        case ScreenType::MenuLoginFlow:
            setup = [](QuorvelLib::Scene* scene) {
                if (auto* flow = dynamic_cast<tq::MenuLoginFlow*>(scene))
                    flow->setStartState(tq::MenuLoginFlow::LF_AUTO_LOGIN);
            };
            break;
        case ScreenType::MenuChat: {
            // The club blacklisted a club of the world (the privacy panel's blacklist lists it),
            // and another club of the world wrote in the world channel, as the chat connection
            // files what the chat server relays (its avatar on the world view opens the avatar
            // popup).
            ts::addBlack::Request block;
            block.__set_UserId(activeUser());
            block.__set_BlackId(kBlockedClub);
            ts::addBlack::Response blocked;
            callService<120>(service_, block, blocked);
            tq::TcpClientManager* chat = tq::TcpClientManager::getme();
            const bool written = std::any_of(
                chat->getWorldMessages().begin(), chat->getWorldMessages().end(),
                [](const clubsim::structs::AMessage& row) { return row.ClientInfo.UserId == kWritingClub; });
            if (!written) {
                clubsim::structs::ChatRequest message;
                message.__set_ReqType(clubsim::structs::REQ_TYPE::REQ_MESSAGE);
                message.__set_MessageType(clubsim::structs::MSG_TYPE::MT_GLOBAL);
                message.__set_Message("Anyone for a friendly this evening?");
                message.__set_ExtParam0("1-15-20:0,20.000000");
                message.ClientInfo.__set_UserId(kWritingClub);
                message.ClientInfo.__set_UserName("Harbour Veterans");
                message.ClientInfo.__set_ServerId(1);
                chat->handleData(message);
            }
            // The main menu's chat button: the friends of its getFriends answer.
            ts::getFriends::Request ask;
            ask.__set_UserId(activeUser());
            ts::getFriends::Response answer;
            if (!serveOk<45>(service_, ask, answer)) return fail("the world's friends did not come");
            const auto friends = answer.Friends;
            setup = [friends](QuorvelLib::Scene* scene) {
                if (auto* chat = dynamic_cast<tq::ChatEntry*>(scene)) chat->setFriendList(friends);
            };
            break;
        }
        case ScreenType::MenuChampionships: {
            // The game-mode hub hands over the cups of its getChampionships answer.
            ts::getChampionships::Request ask;
            ask.__set_UserId(activeUser());
            ts::getChampionships::Response answer;
            if (!serveOk<56>(service_, ask, answer)) return fail("the world's cups did not come");
            const auto cups = answer.Championships;
            setup = [cups](QuorvelLib::Scene* scene) {
                if (auto* list = dynamic_cast<tq::ChampionshipListEntry*>(scene))
                    list->setChampionships(cups);
            };
            break;
        }
        case ScreenType::MenuGuildChampionship:
        case ScreenType::MenuGuildChampionshipFlow: {
            // The guild home's cup button for a member of the world's open guild: the guild's cups
            // as the home asks them, the first of them, and its state and window as the world
            // answers them (the sign-up at the walk's hour); the rounds' screen gets the cup past its
            // sign-up, as the home hands it over then.
            if (!joinOpenGuild()) return fail("the world's open guild could not be joined");
            ts::getChampionships::Request ask;
            ask.__set_UserId(activeUser());
            ask.__set_GuildId(store().getMyGuild().GuildBase.Id);
            ask.__set_getType(clubsim::structs::Chshp_Type::CHSHPTYPE_GUILD);
            ts::getChampionships::Response answer;
            if (!serveOk<56>(service_, ask, answer) || answer.Championships.empty())
                return fail("the guild's cups did not come");
            const auto cup = answer.Championships.begin()->second;
            ts::getChampionshipStateTime::Request stateAsked;
            stateAsked.__set_UserId(activeUser());
            stateAsked.__set_ChampionshipInstanceId(cup.Id);
            ts::getChampionshipStateTime::Response window;
            if (!serveOk<57>(service_, stateAsked, window)) return fail("the guild cup's state did not come");
            const bool rounds = type == ScreenType::MenuGuildChampionshipFlow;
            const int now = int(kWalkStartTime);
            const int state = rounds ? 1 : int(window.CurrentState);
            const int start = rounds ? now - 60 : int(window.StartTime);
            const int end = rounds ? now + 3600 : int(window.EndTime);
            const int serverTime = rounds ? now : int(window.ServerTime);
            setup = [cup, state, start, end, serverTime](QuorvelLib::Scene* scene) {
                auto* entry = dynamic_cast<tq::ChampionshipEntry*>(scene);
                if (!entry) return;
                entry->setChampionship(cup);
                entry->setChampionshipState(state);
                entry->setStartTime(start);
                entry->setEndTime(end);
                entry->setServerTime(serverTime);
            };
            break;
        }
        case ScreenType::MenuGradeLeague: {
            // The main menu's league button stores the grade table and the league state first.
            ts::getGradeLeagues::Response grades;
            if (!serveOk<174>(service_, {}, grades)) return fail("the grade table did not come");
            store().setGradLeagues(grades);
            ts::userGradeLeague::Request ask;
            ask.__set_UserId(activeUser());
            ask.__set_ClearGradeChangeFlag(true);
            ask.__set_FetchLeaderboard(true);
            ask.__set_FetchMatchLog(true);
            ask.__set_FetchGradeChangeLog(true);
            ts::userGradeLeague::Response league;
            if (!serveOk<175>(service_, ask, league)) return fail("the league state did not come");
            store().setMyGradLeague(league);
            break;
        }
        case ScreenType::MenuGradeLeagueTactics: {
            // The grade league's challenge of a club of the group (a friend of the world), over the
            // league state and grade table the main menu's league button stored, for a club that
            // played a league match before (its power to use).
            ts::getFriends::Response friends;
            if (!serveOk<45>(service_, {}, friends) || friends.Friends.empty())
                return fail("the world's friends did not come");
            const int opponent = friends.Friends.front().Id;
            ts::calcMatch::Request match;
            match.__set_UserId(activeUser());
            match.__set_TeamId0(match.UserId);
            match.__set_TeamId1(opponent);
            match.__set_MatchMode(clubsim::structs::MatchMode::MODE_GRADE);
            ts::calcMatch::Response played;
            if (!serveOk<38>(service_, match, played)) return fail("the league match was not computed");
            ts::userGradeLeague::Request ask;
            ask.__set_UserId(activeUser());
            ask.__set_FetchLeaderboard(true);
            ts::userGradeLeague::Response league;
            ts::getGradeLeagues::Response grades;
            if (!serveOk<175>(service_, ask, league) || !serveOk<174>(service_, {}, grades))
                return fail("the league's answers did not come");
            store().setMyGradLeague(league);
            store().setGradLeagues(grades);
            setup = [opponent](QuorvelLib::Scene* scene) {
                if (auto* tactics = dynamic_cast<tq::MenuGradeLeagueTactics*>(scene))
                    tactics->setOppId(opponent);
            };
            break;
        }
        case ScreenType::MenuGradeLeaguePowerEffect: {
            // The match choice's power button: the match with power computed, its cards and the
            // league state stored, and the show in the choice's place.
            QuorvelLib::Scene* tactics = open(ScreenType::MenuGradeLeagueTactics);
            if (!tactics) return nullptr;
            untilRunning(tactics);
            settle();
            pressKey(WalkKey::Enter);
            for (int frames = 0; frames < 60 && !tq::ScreenCreators::shared().isScreen(top(), type);
                 ++frames) {
                settle();
                frame();
            }
            return shown(type);
        }
        case ScreenType::MenuChoiceRewardCards: {
            // The way back from a grade-league match won against a club of the group: the match
            // choice stored the match's card batch and its cards (a fresh batch at every opening,
            // so each opening draws from the first draw on). The cards are dealt before the walk
            // begins.
            ts::userGradeLeague::Response league;
            ts::getFriends::Response friends;
            if (!serveOk<175>(service_, {}, league) || !serveOk<45>(service_, {}, friends) ||
                friends.Friends.empty())
                return fail("the league's answers did not come");
            store().setMyGradLeague(league);
            service_.faults().setNextMatch({2, 0});
            ts::calcMatch::Request match;
            match.__set_UserId(activeUser());
            match.__set_TeamId0(match.UserId);
            match.__set_TeamId1(friends.Friends.front().Id);
            match.__set_MatchMode(clubsim::structs::MatchMode::MODE_GRADE);
            ts::calcMatch::Response won;
            if (!serveOk<38>(service_, match, won)) return fail("the league match was not computed");
            ts::getRewardCard::Request cards;
            cards.__set_UserId(match.UserId);
            cards.__set_CardBatch(won.CardBatch);
            ts::getRewardCard::Response dealt;
            if (!serveOk<177>(service_, cards, dealt)) return fail("the reward cards did not come");
            store().setGradeLeagueRewards(dealt);
            store().setMatchBatch(won.CardBatch);
            store().setCurGameMode(clubsim::structs::MatchMode::MODE_GRADE);
            store().setMatchResult(0);
            if (!tq::ScreenCreators::shared().push(type)) return fail("the table did not open it");
            untilRunning(top());
            wait(6.0, 0.25f);
            return shown(type);
        }
        case ScreenType::MenuStoryFriends: {
            // A chapter card with two friends on it hands them over.
            ts::getFriends::Response friends;
            if (!serveOk<45>(service_, {}, friends)) return fail("the world's friends did not come");
            std::vector<clubsim::structs::structUserBriefBase> two(
                friends.Friends.begin(),
                friends.Friends.begin() + std::min<size_t>(2, friends.Friends.size()));
            setup = [two](QuorvelLib::Scene* scene) {
                if (auto* grid = dynamic_cast<tq::FriendsGridEntry*>(scene)) grid->setFriends(two);
            };
            break;
        }
        case ScreenType::MenuFormation:
            // The main menu's line-up button: the club's own line-up, editable.
            store().setCurFormationType(0);
            setup = [](QuorvelLib::Scene* scene) {
                if (auto* lineUp = dynamic_cast<tq::FormationEntry*>(scene)) lineUp->setEnableEditing(true);
            };
            break;
        case ScreenType::MenuUserDetail: {
            // A friend of the world chosen in a list of users: its brief stored first.
            ts::getFriends::Response friends;
            if (!serveOk<45>(service_, {}, friends) || friends.Friends.empty())
                return fail("the world's friends did not come");
            store().setCurUserBrief(friends.Friends.front());
            break;
        }
        case ScreenType::MenuShopRefresh: {
            // The main menu's market button: the world's list handed over with the setters.
            ts::refreshShop::Request request;
            request.__set_UserId(activeUser());
            request.__set_ShopType(ts::refreshShop::RefreshShopType::RefreshShopNormal);
            request.__set_RefreshType(ts::refreshShop::RefreshType::RefreshAuto);
            ts::refreshShop::Response market;
            if (!serveOk<32>(service_, request, market)) return fail("the market's list did not come");
            setup = [market](QuorvelLib::Scene* scene) {
                if (auto* shop = dynamic_cast<tq::RefreshShopEntry*>(scene)) {
                    shop->setShopType(market.ShopType);
                    shop->setItemMap(market.Items);
                    shop->setRefreshCurrencyType(market.Currency);
                    shop->setRefreshPrice(market.RefreshPrice);
                    shop->setAutoRefreshTime(market.RefreshTime);
                }
            };
            break;
        }
        case ScreenType::MenuUnionMembers:
            // A guild row of the leaderboards: the world's open guild.
            store().setCurGuildId(kOpenGuild);
            break;
        case ScreenType::MenuUnionFormations: {
            // The line-up's formation button, over the line-up, with its formation in use.
            auto* lineUp = dynamic_cast<tq::MenuFormation*>(open(ScreenType::MenuFormation));
            if (!lineUp) return fail("the line-up did not open");
            untilRunning(lineUp);
            const int current = lineUp->getEditedFormation().FormationId;
            setup = [current](QuorvelLib::Scene* scene) {
                if (auto* entry = dynamic_cast<tq::UnionFormationsEntry*>(scene))
                    entry->setCurrentFormation(current);
            };
            break;
        }
        case ScreenType::MenuReplacePlayer: {
            // The line-up's change-player button on the first place that holds a card: the
            // replacement works on the line-up screen's edited line-up, which stays beneath it.
            auto* lineUp = dynamic_cast<tq::MenuFormation*>(open(ScreenType::MenuFormation));
            if (!lineUp) return fail("the line-up did not open");
            untilRunning(lineUp);
            clubsim::structs::Userteam& team = store().getUserTeam();
            clubsim::structs::TeamFormation& edited = lineUp->getEditedFormation();
            for (const auto& [code, id] : edited.TeamPositions.position2players) {
                auto card = team.Players.find(int32_t(id));
                if (card == team.Players.end()) continue;
                tq::MenuReplacePlayer::Show(&team, &edited, &card->second, code, false, false);
                return shown(type);
            }
            return fail("the line-up holds no card");
        }
        case ScreenType::MenuPlayerUpdate_newTV: {
            // The replacement screen's development button for the card it shows (the club's
            // first card), from club level 3 on.
            if (user().Level < 3) user().__set_Level(3);
            const auto& players = store().getUserTeam().Players;
            if (players.empty()) return fail("the club has no card");
            tq::MenuCommon::EnterPlayerUpdateMenu(nullptr, players.begin()->first);
            return shown(type);
        }
        case ScreenType::MenuPlayerDetail:
        case ScreenType::MenuPlayerState: {
            // The replacement screen's detail button (open mode 0), and the development mode
            // menu's condition button: the club's first card as the current player.
            const auto& players = store().getUserTeam().Players;
            if (players.empty()) return fail("the club has no card");
            store().setCurPlayer(players.begin()->second);
            tq::MenuPlayerDetail::s_openMode = 0;
            break;
        }
        case ScreenType::MenuUpdateSkill: {
            // The development mode menu's skill button for the club's first card that holds a
            // skill (the starter's card 11), so its upgrade opens the confirmation.
            auto& players = store().getUserTeam().Players;
            auto withSkill = std::find_if(players.begin(), players.end(), [](auto& card) {
                for (int slot = 0; slot < 5; ++slot) {
                    if (!store().getSkillInfo(card.second, slot)["id"].empty()) return true;
                }
                return false;
            });
            if (withSkill == players.end()) return fail("no card of the club holds a skill");
            store().setCurPlayer(withSkill->second);
            tq::MenuPlayerDetail::s_openMode = 0;
            break;
        }
        case ScreenType::MenuTrainning:
        case ScreenType::MenuAdvance:
        case ScreenType::MenuEvolution: {
            // The development menu's mode button for the club's first card: card training,
            // advancing, rank-up.
            const auto& players = store().getUserTeam().Players;
            if (players.empty()) return fail("the club has no card");
            const int id = players.begin()->first;
            const int mode = type == ScreenType::MenuTrainning ? 0 : type == ScreenType::MenuAdvance ? 2 : 3;
            setup = [id, mode](QuorvelLib::Scene* scene) {
                auto* entry = dynamic_cast<tq::PlayerDevelopmentEntry*>(scene);
                if (!entry) return;
                entry->setPlayerId(id);
                entry->setCurMode(mode);
                if (mode >= 3) entry->setBreakThrough(false);
            };
            break;
        }
        case ScreenType::MenuXiugaiBangding: {
            // The profile's phone lookup found the number bound to the platform user: the
            // password change shows it, given after onInit.
            const std::string phone = boundPhone();
            if (phone.empty()) return fail("no phone could be bound to the platform user");
            QuorvelLib::Scene* change = tq::ScreenCreators::shared().make(type);
            if (!change) return fail("the table did not make it");
            if (auto* entry = dynamic_cast<tq::PhonePasswordEntry*>(change)) entry->setzhanghao(phone);
            QuorvelLib::Director::pushScene(change);
            return shown(type);
        }
        default:
            // The binding screen (MenuBangding) is what the profile opens, with no setters, when
            // its lookup finds no phone bound, as for a new club.
            break;
    }
    if (!tq::ScreenCreators::shared().push(type, setup)) return fail("the table did not open it");
    return shown(type);
}

std::string ScreenOpeners::boundPhone() {
    ts::getPhoneByUUID::Request lookup;
    lookup.__set_GUID(Iapmgr::getme()->userId);
    ts::getPhoneByUUID::Response found;
    if (callService<189>(service_, lookup, found) && !found.PhoneNo.empty()) return found.PhoneNo;
    ts::bindPhone::Request bind;
    bind.__set_GUID(Iapmgr::getme()->userId);
    bind.__set_PhoneNo("13800001234");
    bind.__set_Passwd("246810");
    ts::bindPhone::Response bound;
    if (!serveOk<186>(service_, bind, bound)) return "";
    return callService<189>(service_, lookup, found) ? found.PhoneNo : std::string();
}

bool ScreenOpeners::challengeFirstStage() {
    // The stage map's first stage and the stage detail's challenge, with the remote: the world
    // computes the match (won 2 : 0, so the result leads on to the settlement) and the preview
    // takes the detail's place.
    service_.faults().setNextMatch({2, 0});
    store().setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
    store().setCurChapter(0);
    if (!tq::ScreenCreators::shared().push(ScreenType::MenuStage)) return false;
    auto* stageMap = dynamic_cast<tq::MenuStage*>(top());
    if (!stageMap) return false;
    untilRunning(stageMap);
    wait(1.0);
    pressKey(WalkKey::Enter);
    settle();
    untilRunning(top());
    if (!dynamic_cast<tq::MenuStageDetail*>(top())) return false;
    wait(1.0);
    pressKey(WalkKey::Enter);
    settle();
    untilRunning(top());
    return tq::ScreenCreators::shared().isScreen(top(), ScreenType::ScnPreview);
}

bool ScreenOpeners::winFirstChapter() {
    std::string why;
    if (!loadChapters(service_, &why) || store().getChaptersNormal().empty()) return false;
    for (const auto& stage : store().getChaptersNormal().front().ClubList) {
        if (stage.Stars >= 3) continue;
        // The stage's challenge won 3 : 0, as the stage detail sends it.
        service_.faults().setNextMatch({3, 0});
        ts::calcMatch::Request match;
        match.__set_UserId(activeUser());
        match.__set_TeamId0(activeUser());
        match.__set_TeamId1(stage.Id);
        match.__set_TeamType0(ts::calcMatch::MatchTeamType::MTT_USER);
        match.__set_TeamType1(ts::calcMatch::MatchTeamType::MTT_STORY);
        match.__set_MatchMode(clubsim::structs::MatchMode::MODE_NORMAL);
        ts::calcMatch::Response won;
        if (!serveOk<38>(service_, match, won) || won.Stars < 3) return false;
    }
    return loadChapters(service_, &why) && loadUserGameData(service_, nullptr, &why);
}

QuorvelLib::Scene* ScreenOpeners::openFromTheTitle(const Panel& panel) {
    error_.clear();
    QuorvelLib::Scene* title = open(panel.opener);
    if (!title) return nullptr;
    untilRunning(title);
    settle();
    // Start; the first time the consent comes first: Down to its Agree, then Start again.
    pressKey(WalkKey::Enter);
    settle();
    if (top() != title && screenName(top()) == "Menuyongzhiyin") {
        untilRunning(top());
        pressKey(WalkKey::Down);
        pressKey(WalkKey::Enter);
        settle();
        untilRunning(title);
        pressKey(WalkKey::Enter);
    }
    for (int frames = 0; frames < 600 && screenName(top()) != panel.name; ++frames) {
        settle();
        frame();
    }
    if (screenName(top()) != panel.name)
        return fail(std::string("the login chain from the title did not reach ") + panel.name + ": " +
                    (top() ? screenName(top()) : std::string("nothing")) + " is on top");
    untilRunning(top());
    return top();
}

QuorvelLib::Scene* ScreenOpeners::openLevelRise(const Panel& panel) {
    QuorvelLib::Scene* friends = open(panel.opener);
    if (!friends) return nullptr;
    untilRunning(friends);
    settle();
    if (!risen_) {
        // The world's friend that calls the rising club for help, boosted as the friends club
        // sends it.
        const clubsim::structs::Userbase before = user();
        ts::boostFriend::Request boost;
        boost.__set_UserId(activeUser());
        boost.__set_FriendId(kCallingFriend);
        ts::boostFriend::Response boosted;
        if (!serveOk<tq::MenuFriendBooster::kBoostCode>(service_, boost, boosted) || boosted.Result != 0)
            return fail("the boost was refused");
        if (boosted.UserBase.Level <= before.Level) return fail("the boost did not lift the club a level");
        beforeRise_ = before;
        afterRise_ = boosted.UserBase;
        risen_ = true;
    }
    store().setOldUserbase(beforeRise_);
    store().setUserbase(afterRise_);
    QuorvelLib::pushScreen<tq::MenuLevelUp>();
    if (screenName(top()) != panel.name) return fail("the level-up popup did not open over the friends club");
    untilRunning(top());
    return top();
}

bool ScreenOpeners::joinOpenGuild() {
    // Joined once (the world refuses the later joins of the reopenings), its detail stored as the
    // guild home stores it.
    ts::joinGuild::Request join;
    join.__set_UserId(activeUser());
    join.__set_GuildId(kOpenGuild);
    ts::joinGuild::Response joined;
    callService<74>(service_, join, joined);
    ts::getGuildDetail::Request mine;
    mine.__set_UserId(activeUser());
    mine.__set_GuildId(-1);
    ts::getGuildDetail::Response guild;
    if (!serveOk<70>(service_, mine, guild) || guild.Result != 0) return false;
    store().setIsInGuild(true);
    store().setMyGuild(guild.GuildDetail);
    return true;
}

bool ScreenOpeners::answerQuiz() {
    if (quizAnswered_) return true;
    ts::getWinningQuestions::Request sheetRequest;
    sheetRequest.__set_UserId(activeUser());
    ts::getWinningQuestions::Response sheet;
    if (!serveOk<154>(service_, sheetRequest, sheet)) return false;
    for (const auto& question : sheet.Sheet.QuestionList) {
        if (question.AnswerMap.empty()) return false;
        ts::answerWinningQuestions::Request answer;
        answer.__set_UserId(activeUser());
        answer.__set_sheetId(sheet.Sheet.sheetId);
        answer.__set_questionId(question.questionId);
        answer.__set_answerId(int8_t(question.AnswerMap.begin()->first));
        ts::answerWinningQuestions::Response answered;
        if (!serveOk<155>(service_, answer, answered)) return false;
    }
    quizAnswered_ = true;
    return true;
}

}  // namespace clubsim::walk
