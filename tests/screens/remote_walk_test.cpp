// Every screen the table of screen creators builds, played with the remote alone against the
// stand-in game server's world, as a new club finds it: each control the arrows can reach, the
// focus where the player sees it, arrows that go the way they point, Back as the screen's rules
// give it on the screen and on every screen its centre key pushes, and a seeded random walk of
// keys that leaves the game running. A control the arrows cannot reach fails the test unless the
// table below lists it with the rule that keeps it out of the focus. The test writes the table
// of docs/remote-walk.md into the build tree (remote-walk.md).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "autoLogin_types.h"
#include "bindPhone_types.h"
#include "calcMatch_types.h"
#include "framework/Director.h"
#include "getChampionships_types.h"
#include "getChapters_types.h"
#include "getFriends_types.h"
#include "getGlobalVals_types.h"
#include "getGradeLeagues_types.h"
#include "getGuildDetail_types.h"
#include "getPhoneByUUID_types.h"
#include "getRewardCard_types.h"
#include "getServerList_types.h"
#include "getTaskRewards_types.h"
#include "getTasks_types.h"
#include "receiveTaskRewards_types.h"
#include "getUserGameData_types.h"
#include "game/AchievementManager.h"
#include "inputCDKey_types.h"
#include "joinGuild_types.h"
#include "match/MenuLoadingIngame.h"
#include "net/Iapmgr.h"
#include "platform/android/SdkPort.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "quickStart_types.h"
#include "refreshShop_types.h"
#include "userGradeLeague_types.h"
#include "screens/ScreenTable.h"
#include "screens/hub/keyControl_gezi_MenuMain.h"
#include "screens/leagues/MenuGradeLeaguePowerEffect.h"
#include "screens/leagues/MenuGradeLeagueTactics.h"
#include "screens/login/MenuLoginFlow.h"
#include "screens/login/MenuLoginMain.h"
#include "screens/squad/MenuFormation.h"
#include "screens/squad/MenuPlayerDetail.h"
#include "screens/squad/MenuReplacePlayer.h"
#include "screens/story/MenuStage.h"
#include "screens/story/MenuStageDetail.h"
#include "tests/screens/StandInStory.h"
#include "tests/support/RemoteWalker.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"
#include "ui/StandInScreen.h"
#include "userQuest_types.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::BackResult;
using testsupport::WalkKey;
using tq::ScreenType;

// --- What each screen does by its own rules, and so is not mended ------------------------------

// Controls a finger can use that the remote does not reach, with what stands in for them.
// The layouts' back button "fanhui" is wired to the screen's back by the layout loader, and the
// remote's Back key runs the same back (the key manager's back chain), so no screen registers it
// for the focus; what Back does is checked on every screen below. A new screen's back button is
// listed here once its Back is as its rules give it.
struct Listed {
    const char* screen;
    const char* control;
    const char* rule;
};
const Listed kListed[] = {
    {"MenuChangeNickName", "edtNickName", "typed into by touch; the remote takes a random name"},
    {"MenuCreateNewPlayer", "onSelect", "a free avatar is chosen by touch; the first is chosen already"},
    {"MenuGameMode", "fanhui", "the Back key"},
    {"MenuProfile", "fanhui", "the Back key"},
    {"MenuChooseAvatar", "fanhui", "the Back key"},
    {"MenuAccountEnter", "fanhui", "the Back key"},
    {"MenuCleanServerList", "fanhui", "the Back key"},
    {"MenuZidingyi", "fanhui", "the Back key"},
    {"MenuDengLv", "fanhui", "the Back key"},
    {"MenuCDkey", "fanhui", "the Back key"},
    {"MenuPvPSearch", "fanhui", "the Back key"},
    {"MenuPvPDetail", "fanhui", "the Back key"},
    {"MenuLeaderboard", "fanhui", "the Back key"},
    {"MenuLadder", "fanhui", "the Back key"},
    {"MenuGradeLeague", "fanhui", "the Back key"},
    {"MenuLenguegameView", "fanhui", "the Back key"},
    {"MenuLadderExchange", "fanhui", "the Back key"},
    {"MenuPvpBonusInfo", "fanhui", "the Back key"},
    {"MenuChapter", "fanhui", "the Back key"},
    {"MenuStage", "fanhui", "the Back key"},
    {"MenuStageDetail", "fanhui", "the Back key"},
    {"MenuMatchAnalysis", "fanhui", "the Back key"},
    {"MenuBangding", "fanhui", "the Back key"},
    {"MenuXiugaiBangding", "fanhui", "the Back key"},
    {"MenuFormation", "fanhui", "the Back key"},
    {"MenuFormation", "btngenghuanweizhi",
     "on the card popup, off the screen until the centre key picks a card, which gives it the arrows"},
    {"MenuFormation", "btngenghuanduiyuan",
     "on the card popup, off the screen until the centre key picks a card, which gives it the arrows"},
    {"MenuReplacePlayer", "fanhui", "the Back key"},
    {"MenuUpdatePlayers", "fanhui", "the Back key"},
    {"MenuPlayerUpdate_newTV", "fanhui", "the Back key"},
    {"MenuPlayerDetail", "fanhui", "the Back key"},
    {"MenuPlayerState", "fanhui", "the Back key"},
    {"MenuTasks", "fanhui", "the Back key"},
    {"MenuAnnouncements", "fanhui", "the Back key"},
    {"MenuNoticeCenter", "fanhui", "the Back key"},
    {"MenuUpdateSkill", "fanhui", "the Back key"},
    {"MenuTrainning", "fanhui", "the Back key"},
    {"MenuAdvance", "fanhui", "the Back key"},
    {"MenuChooseAdvancePlayer", "fanhui", "the Back key"},
    {"MenuEvolution", "fanhui", "the Back key"},
    {"MenuChampionships", "fanhui", "the Back key"},
    {"MenuStoryFriends", "fanhui", "the Back key"},
    {"MenuAChampionship", "fanhui", "the Back key"},
    {"MenuChampionshipFlow", "fanhui", "the Back key"},
    {"MenuChart16", "fanhui", "the Back key"},
    {"MenuGuildChampionship", "fanhui", "the Back key"},
    {"MenuGuildChampionshipFlow", "fanhui", "the Back key"},
    {"MenuUserDetail", "fanhui", "the Back key"},
    {"MenuUnionFormations", "fanhui", "the Back key"},
    {"MenuUnionMembers", "fanhui", "the Back key"},
    {"MenuFriendBooster", "fanhui", "the Back key"},
    {"MenuUnion", "fanhui", "the Back key"},
    {"MenuCollection", "fanhui", "the Back key"},
    {"MenuStorage", "fanhui", "the Back key"},
    {"MenuGoodsDetail", "fanhui", "the Back key"},
    {"MenuGachaNew", "fanhui", "the Back key"},
    {"MenuFragment", "fanhui", "the Back key"},
    {"MenuTranningRoom", "fanhui", "the Back key"},
    {"MenuChoosePlayerCard", "fanhui", "the Back key"},
    {"MenuShop", "fanhui", "the Back key"},
    {"MenuVIP", "fanhui", "the Back key"},
    {"MenuShopDiamond", "fanhui", "the Back key"},
    {"MenuShopDiamond", "btnBuy",
     "the sixth row, built once the list scrolls to it, is reached by Right as btnBuy@5 "
     "(shops_diamond_test)"},
    {"MenuPaiWeiSai_Main", "fanhui", "the Back key"},
    {"MenuPaiWeiSai_PaiHangBang", "fanhui", "the Back key"},
    {"MenuPaiWeiSai_MingRenTang", "fanhui", "the Back key"},
    {"MenuPaiWeiSai_RongYu", "fanhui", "the Back key"},
    {"MenuPaiWeiSai_TingShang", "fanhui", "the Back key"},
    {"MenuPaiWeiSai_ZhanJi", "fanhui", "the Back key"},
    {"MenuBuySheild", "fanhui", "the Back key"},
    {"MenuBuyGamblingMoney", "fanhui", "the Back key"},
    {"MenuShopCommodity", "fanhui", "the Back key"},
    {"MenuNumberSelector", "fanhui", "the Back key"},
    {"MenuShopPlayerPack", "fanhui", "the Back key"},
    {"MenuJiFenRuKou", "fanhui", "the Back key"},
    {"MenuJiFenShangCheng", "fanhui", "the Back key"},
    {"MenuLiQuanShangCheng", "fanhui", "the Back key"},
    {"MenuShopRefresh", "fanhui", "the Back key"},
    {"MenuChoiceRewardCards", "fanhui", "the Back key"},
    // Opened by the grade league's history and rules buttons and its grade strip.
    {"MenuLeagueHistory", "fanhui", "the Back key"},
    {"MenuLengueGameRule", "fanhui", "the Back key"},
    {"MenuAchievement", "fanhui", "the Back key"},
    {"MenuMonthCard", "fanhui", "the Back key"},
    {"MenuBigMonthCard", "fanhui", "the Back key"},
};

// What Back does where it does not leave the screen, with the rule.
struct BackRule {
    const char* screen;
    BackResult result;
    const char* rule;
};
const BackRule kBackRules[] = {
    {"MenuMain", BackResult::Question, "asks whether to leave the game"},
    {"MenuLoginMain", BackResult::Question, "asks whether to leave the game"},
    {"ScnPreview", BackResult::Nothing, "the match has begun"},
    {"ScnGameEnd", BackResult::Nothing, "left by its next button"},
    {"ScnGameEndReplay", BackResult::Nothing, "left by its next button"},
    {"MenuLoadingIngame", BackResult::Nothing, "a replay's loading, which hands over to its playback"},
};

// Screens whose arrows follow their registration order (Right and Down the next control, Left
// and Up the one before, unless said otherwise), so a move may go against its arrow.
struct OrderRule {
    const char* screen;
    const char* rule;
};
const OrderRule kOrderRules[] = {
    {"MenuLoginMain", "registration order"},
    {"MenuCreateNewPlayer", "registration order, Up forward"},
    {"MenuDengLv", "registration order"},
    {"MenuBangding", "registration order"},
    {"MenuXiugaiBangding", "registration order"},
    {"ScnGameEnd", "registration order"},
    {"MenuChampionshipFlow", "registration order reversed: Left the next control, Right the one before"},
    // Up or Down with nowhere to go in a grid hands the keys back to the filter buttons.
    {"MenuStorage", "the grid gives the keys back to the buttons"},
};

// Arrows that do not lead where they point, kept as the screen's rules give them: the entry, the
// arrow, where the focus goes ("" where it stays) and the rule. The walk must see each of them.
struct KeptArrow {
    const char* screen;
    const char* from;
    WalkKey key;
    const char* to;
    const char* rule;
};
const KeptArrow kKeptArrows[] = {
    {"MenuPvPDetail", "btnSearch", WalkKey::Right, "",
     "Left and Right only move between the pieces and the buttons, Up and Down step through the "
     "buttons: Right does not reach btnChallenge beside the search, Down does"},
};

// Screens that hand over to the next one by themselves as soon as they run.
struct HandOverRule {
    const char* screen;
    const char* rule;
};
const HandOverRule kHandOverRules[] = {
    {"MenuLoginFlow", "the login chain"},
    {"MenuLoadingIngame", "a replay's loading hands over to its playback"},
};

template <class Row, size_t N>
const Row* ruleOf(const Row (&rows)[N], const std::string& screen) {
    for (const Row& row : rows) {
        if (screen == row.screen) return &row;
    }
    return nullptr;
}

const Listed* listedControl(const std::string& screen, const std::string& control) {
    for (const Listed& row : kListed) {
        if (screen == row.screen && control == row.control) return &row;
    }
    return nullptr;
}

BackResult expectedBack(const std::string& screen) {
    const BackRule* rule = ruleOf(kBackRules, screen);
    return rule ? rule->result : BackResult::Leaves;
}

// --- The report table -------------------------------------------------------------------------

std::string joined(const std::vector<std::string>& items, const char* separator = ", ") {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : separator) + item;
    return text;
}

std::string randomText(const testsupport::WalkReport& report) {
    return std::to_string(report.random.keys) + " keys, " +
           (report.random.faults.empty() ? "clean" : joined(report.random.faults, "; ")) +
           (report.random.notes.empty() ? "" : " (note: " + joined(report.random.notes, "; ") + ")") +
           ", opened again " + std::to_string(report.random.reopened) + " times, exit asked " +
           std::to_string(report.random.exits) + " times";
}

std::string tableRows(const testsupport::WalkReport& report) {
    std::ostringstream rows;
    for (const testsupport::ScreenWalk& walk : report.screens) {
        const std::string screen = walk.openedFrom.empty() ? "**" + walk.screen + "**"
                                                           : walk.screen + " (from " + walk.openedFrom + ")";
        if (!walk.givesWayTo.empty()) {
            const HandOverRule* handOver = ruleOf(kHandOverRules, walk.screen);
            rows << "| " << screen << " | — | — | — | — | hands over to " << walk.givesWayTo << " by itself"
                 << (handOver ? " (" + std::string(handOver->rule) + ")" : "") << " | " << randomText(report)
                 << " |\n";
            continue;
        }
        const size_t reached = walk.controls.size() - walk.unreachedControls.size();
        // Each control not reached, with what stands in for it; the same one given once, counted.
        std::vector<std::string> listed;
        std::map<std::string, int> times;
        for (const std::string& control : walk.unreachedControls) {
            const Listed* row = listedControl(walk.screen, control);
            const std::string text = control + (row ? " (" + std::string(row->rule) + ")" : " (NOT LISTED)");
            if (times[text]++ == 0) listed.push_back(text);
        }
        for (std::string& text : listed) {
            if (times[text] > 1) text = std::to_string(times[text]) + " × " + text;
        }
        const std::string farthest =
            walk.farthest.empty() ? "—" : walk.farthest + " (" + std::to_string(walk.farthestPresses) + ")";
        std::vector<std::string> contrary;
        for (const auto& move : walk.contrary)
            contrary.push_back(move.from + " " + testsupport::walkKeyName(move.key) + " → " + move.to);
        const OrderRule* order = ruleOf(kOrderRules, walk.screen);
        std::string against =
            contrary.empty() ? "none"
                             : joined(contrary) + (order ? " (" + std::string(order->rule) + ")" : "");
        for (const KeptArrow& kept : kKeptArrows) {
            if (walk.screen != kept.screen) continue;
            against += std::string("; kept: ") + kept.from + " " + testsupport::walkKeyName(kept.key) + " → " +
                       (*kept.to ? kept.to : "stays") + " (" + kept.rule + ")";
        }
        const BackRule* back = ruleOf(kBackRules, walk.screen);
        std::string backText = testsupport::backResultName(walk.back);
        if (walk.back == BackResult::Leaves) backText += " to " + walk.backShows;
        if (walk.back == BackResult::Question)
            backText += walk.questionClosesOnBack ? ", Back closes it" : ", stays";
        if (walk.back == BackResult::Other) backText += ": " + walk.backShows;
        if (back) backText += " (" + std::string(back->rule) + ")";
        int others = 0;
        int asRule = 0;
        for (const auto& opened : walk.opened) {
            if (opened.walked || opened.replaced) continue;
            ++others;
            asRule += opened.back == expectedBack(opened.screen);
        }
        if (others > 0) {
            backText += "; Back as their rules on " + std::to_string(asRule) + " of the " +
                        std::to_string(others) + " other screens its centre key opens";
        }
        const std::string random = walk.openedFrom.empty() ? randomText(report) : "—";
        rows << "| " << screen << " | " << walk.controls.size() << " | " << reached
             << (listed.empty() ? "" : "; not: " + joined(listed)) << " | " << farthest << " | " << against
             << " | " << backText << " | " << random << " |\n";
    }
    return rows.str();
}

// The rows of every walked screen, gathered by the environment that writes the table.
std::map<std::string, std::string>& tableRowsByScreen() {
    static std::map<std::string, std::string> rows;
    return rows;
}

// CTest runs the walk in shards (gtest's GTEST_SHARD_INDEX of GTEST_TOTAL_SHARDS), one process
// each. Every shard keeps its screens' rows in a file of its own, then writes the whole table
// from every shard's file found, so the shard that ends last leaves the full table, sorted by
// screen as one process would write it. The table goes to its place by a rename, so a shard
// never reads or leaves a table half written by another.
class TableWriter : public ::testing::Environment {
public:
    void TearDown() override {
        if (tableRowsByScreen().empty()) return;
        const std::string dir = std::string(CLUBSIM_BINARY_DIR) + "/";
        const char* index = std::getenv("GTEST_SHARD_INDEX");
        const char* total = std::getenv("GTEST_TOTAL_SHARDS");
        const int shards = total ? std::max(1, std::atoi(total)) : 1;
        const std::string own = dir + "remote-walk.shard" + (index ? index : "0") + ".rows";
        {
            std::ofstream rows(own + ".new");
            for (const auto& [screen, text] : tableRowsByScreen()) rows << kBlock << screen << "\n" << text;
        }
        std::rename((own + ".new").c_str(), own.c_str());

        std::map<std::string, std::string> all;
        for (int shard = 0; shard < shards; ++shard) {
            std::ifstream rows(dir + "remote-walk.shard" + std::to_string(shard) + ".rows");
            std::string line, screen;
            while (std::getline(rows, line)) {
                if (line.rfind(kBlock, 0) == 0) {
                    screen = line.substr(std::string(kBlock).size());
                } else if (!screen.empty()) {
                    all[screen] += line + "\n";
                }
            }
        }
        const std::string table = dir + "remote-walk.md";
        {
            std::ofstream out(table + "." + (index ? index : "0"));
            out << "| screen | controls | reached | farthest (presses) | arrows against the screen | Back | "
                   "random walk |\n"
                   "|---|---|---|---|---|---|---|\n";
            for (const auto& [screen, rows] : all) out << rows;
        }
        std::rename((table + "." + (index ? index : "0")).c_str(), table.c_str());
    }

private:
    static constexpr const char* kBlock = "#screen ";
};
const auto* const kTableWriter = ::testing::AddGlobalTestEnvironment(new TableWriter());

// --- The walk -------------------------------------------------------------------------------

// The screen types the table builds (not the stand-ins).
std::vector<ScreenType> builtScreens() {
    tq::installScreenTable();
    std::vector<ScreenType> types;
    for (int t = 0; t < int(ScreenType::Count); ++t) {
        if (tq::ScreenCreators::shared().has(ScreenType(t))) types.push_back(ScreenType(t));
    }
    return types;
}

constexpr int kRandomKeys = 2000;

class RemoteWalkTest : public storytest::StandInStoryTest,
                       public testsupport::WalkDriver,
                       public ::testing::WithParamInterface<ScreenType> {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        logIn();
    }

    // A new club on the stand-in's server, logged in as the login chain leaves it.
    void logIn() {
        const ts::getServerList::Response servers = serve<122>({});
        ASSERT_EQ(servers.Result, 0);
        // The server list as the title screen keeps it, every server on the harness's loopback.
        for (auto [id, info] : servers.ServerList) {
            info.__set_Host(server().base());
            info.__set_ChatServer("");
            store().getId2ServerList()[id] = info;
        }
        store().setCrtSelectServer(servers.DefaultServerId);
        // The platform's user, as its start-up answer names it.
        Iapmgr::getme()->userId = "walking-player";
        // The friends club is walked for the world's friends' club, which a world friend calls for
        // help (a new club has none calling); every other screen for a new club.
        const NewClub club = GetParam() == ScreenType::MenuFriendBooster
                                 ? NewClub{servers.DefaultServerId, 1005, "demo-friends-token"}
                                 : createClub("walking-player", servers.DefaultServerId);
        ASSERT_NO_FATAL_FAILURE(logInClub(club));
        auto& active = store().getAccountSystem().ActiveLoginInfo;
        active.__set_AccountId("");
        active.__set_ServerId(servers.DefaultServerId);
        store().getAccountSystem().__set_DefaultAccountToken(club.accountToken);
        store().setGlobalVals(fetchGlobalVals().GlobalVals);
        loadUserGameData();
        loadChapters();
    }

    // --- The driver ---------------------------------------------------------------------
    void press(WalkKey key) override {
        static const std::map<WalkKey, testsupport::Key> keys{
            {WalkKey::Left, testsupport::Key::Left},   {WalkKey::Right, testsupport::Key::Right},
            {WalkKey::Up, testsupport::Key::Up},       {WalkKey::Down, testsupport::Key::Down},
            {WalkKey::Enter, testsupport::Key::Enter}, {WalkKey::Back, testsupport::Key::Back},
            {WalkKey::Menu, testsupport::Key::Menu}};
        ScreenTest::press(keys.at(key));
    }
    void frame() override { ScreenTest::frame(); }
    bool settle() override { return ScreenTest::settle(); }
    int exits() const override {
        return int(android::SdkPort::shared().callCount(android::SdkMethod::exitgame));
    }

    QuorvelLib::Scene* reopen() override {
        ScreenTest::settle();
        backToBase();
        return openScreen(GetParam());
    }

    // Only the harness's base left running (a new base when the walk replaced it).
    void backToBase() {
        auto& stack = QuorvelLib::Director::s_sceneStack;
        // A screen waiting for an answer (a chain of calls under the loading panel) is let finish
        // first, as the player waits for it: a screen taken away under its panel leaves it up.
        for (int frames = 0; frames < 300 && loadingShown(); ++frames) {
            ScreenTest::settle();
            frame();
        }
        for (int tries = 0; tries < 30 && stack.size() > 1; ++tries) {
            if (!dynamic_cast<testsupport::HarnessBase*>(stack.front())) break;
            // Refused while a screen change is under way: the next frame tries again.
            QuorvelLib::Director::popSceneToFirst<testsupport::HarnessBase>();
            frame();
        }
        if (stack.size() != 1 || !dynamic_cast<testsupport::HarnessBase*>(stack.front())) {
            auto* base = new testsupport::HarnessBase();
            base->setName("harnessBase");
            base->setInitParams();
            base->onInit();
            base->autorelease();
            QuorvelLib::Director::popAllAndRunWithScene(base);
        }
        untilRunning(stack.front());
        ScreenTest::settle();
    }

    // Opens the screen the way its opener does: the state the opener leaves, then the table.
    QuorvelLib::Scene* openScreen(ScreenType type) {
        const std::string name = tq::screenTypeName(type);
        switch (type) {
            case ScreenType::MenuChapter:
                // The main menu's story button plays the normal campaign.
                store().setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
                break;
            case ScreenType::MenuStage:
                // The chapter map's first card.
                store().setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
                store().setCurChapter(0);
                break;
            case ScreenType::MenuFragment: {
                // A club with fragments in every list: the gift code that brings them.
                ts::inputCDKey::Request code;
                code.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
                code.__set_CDKey("FRAGMENTS");
                serve<152>(code);
                const ts::getUserGameData::Response data = loadUserGameData();
                store().setBag(data.UserBag);
                // The line-up's cards as the login chain marks them: not offered for a breakdown.
                store().setPlayerStates(data.PlayersState);
                break;
            }
            case ScreenType::MenuStorage:
                // The bag as the login chain leaves it: the goods filters list the starter's goods.
                store().setBag(loadUserGameData().UserBag);
                break;
            case ScreenType::MenuChapterRewards:
                // The main menu offers the tutorial's reward while the user record asks for it.
                user().__set_ChapterReward(1);
                break;
            case ScreenType::ScnPreview:
                // The stage detail's challenge the first time; then the preview again over the
                // match the world computed (the stage's daily count and the energy run out).
                if (!matchComputed_) {
                    matchComputed_ = challengeFirstStage();
                    return matchComputed_ ? shown(type) : nullptr;
                }
                break;
            case ScreenType::ScnGameEnd:
            case ScreenType::ScnGameEndReplay: {
                // The playback pushes the result over itself with the world's computed match kept.
                if (!matchComputed_ && !(matchComputed_ = challengeFirstStage())) return nullptr;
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
                request.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
                request.ViewQuestsOfType.__set_Value(1);
                request.ViewQuestsOfType.__set_IsDefined(true);
                store().setTasks(serve<173>(request).Quests);
                break;
            }
            case ScreenType::MenuRewards:
            case ScreenType::MenuSigninReward: {
                // The main menu's gift list and the login chain's reward lists; the menu offers
                // the sign-in panel by itself while today's sign-in waits. The newcomer gift is
                // taken first: a claim the walk made would change what the next opening shows
                // (the claims are shown in the rewards tests).
                ts::receiveTaskRewards::Request newcomer;
                newcomer.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
                newcomer.__set_TaskId(6);
                serve<95>(newcomer);
                ts::getTasks::Request tasks;
                tasks.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
                store().setGifts(serve<93>(tasks).Tasks);
                ts::getTaskRewards::Request rewards;
                rewards.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
                const auto lists = serve<94>(rewards).AllTasksRewardsList;
                store().setGiftRewards(tq::GlobalData::GiftRewards_t(lists.begin(), lists.end()));
                if (type == ScreenType::MenuSigninReward) store().getGifts()[2].__set_CanReceive(true);
                break;
            }
            case ScreenType::MenuAchievement: {
                // The login's tree: the configuration's achievements with the club's marks.
                tq::AchievementManager* achievements = tq::AchievementManager::sharedAchievementManager();
                achievements->setAchievementSystem({});
                ts::getGlobalVals::Request config;
                config.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
                auto rows = serve<4>(config).GlobalVals.Achievements;
                achievements->initAchievementSystem(rows);
                auto marks = loadUserGameData().UserUnlockedAchievements;
                achievements->setLockFlags(marks);
                break;
            }
            case ScreenType::MenuUpdatePlayers:
            case ScreenType::MenuPlayerUpdate_newTV:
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
        if (type == ScreenType::MenuAccountEnter) {
            // The title screen's account button asks for the accounts again.
            setup = [](QuorvelLib::Scene* scene) {
                if (auto* picker = dynamic_cast<tq::AccountPickerEntry*>(scene))
                    picker->setRefreshAccounts(true);
            };
        }
        if (type == ScreenType::MenuLoginFlow) {
            setup = [](QuorvelLib::Scene* scene) {
                if (auto* flow = dynamic_cast<tq::MenuLoginFlow*>(scene))
                    flow->setStartState(tq::MenuLoginFlow::LF_AUTO_LOGIN);
            };
        }
        if (type == ScreenType::MenuChat) {
            // The main menu's chat button: the friends of its getFriends answer.
            ts::getFriends::Request ask;
            ask.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
            const auto friends = serve<45>(ask).Friends;
            setup = [friends](QuorvelLib::Scene* scene) {
                if (auto* chat = dynamic_cast<tq::ChatEntry*>(scene)) chat->setFriendList(friends);
            };
        }
        if (type == ScreenType::MenuChampionships) {
            // The game-mode hub hands over the cups of its getChampionships answer.
            ts::getChampionships::Request ask;
            ask.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
            const auto cups = serve<56>(ask).Championships;
            setup = [cups](QuorvelLib::Scene* scene) {
                if (auto* list = dynamic_cast<tq::ChampionshipListEntry*>(scene))
                    list->setChampionships(cups);
            };
        }
        if (type == ScreenType::MenuGuildChampionship || type == ScreenType::MenuGuildChampionshipFlow) {
            // The guild home's state answer: a cup of the world in the middle of its window, for a
            // club of the world's open guild with the guild's detail stored, as the guild home
            // stores it (joined once, the world refuses the later joins of the reopenings).
            ts::joinGuild::Request join;
            join.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
            join.__set_GuildId(3001);
            serve<74>(join);
            ts::getGuildDetail::Request mine;
            mine.__set_UserId(join.UserId);
            mine.__set_GuildId(-1);
            store().setIsInGuild(true);
            store().setMyGuild(serve<70>(mine).GuildDetail);
            ts::getChampionships::Request ask;
            ask.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
            const auto cups = serve<56>(ask).Championships;
            const int state = type == ScreenType::MenuGuildChampionship ? 0 : 1;
            const int now = int(kStartTime);
            setup = [cups, state, now](QuorvelLib::Scene* scene) {
                auto* entry = dynamic_cast<tq::ChampionshipEntry*>(scene);
                if (!entry || cups.empty()) return;
                entry->setChampionship(cups.begin()->second);
                entry->setChampionshipState(state);
                entry->setStartTime(now - 60);
                entry->setEndTime(now + 3600);
                entry->setServerTime(now);
            };
        }
        if (type == ScreenType::MenuGradeLeague) {
            // The main menu's league button stores the grade table and the league state first.
            store().setGradLeagues(serve<174>({}));
            ts::userGradeLeague::Request ask;
            ask.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
            ask.__set_ClearGradeChangeFlag(true);
            ask.__set_FetchLeaderboard(true);
            ask.__set_FetchMatchLog(true);
            ask.__set_FetchGradeChangeLog(true);
            store().setMyGradLeague(serve<175>(ask));
        }
        if (type == ScreenType::MenuGradeLeagueTactics || type == ScreenType::MenuGradeLeaguePowerEffect) {
            // The grade league's challenge of a club of the group (a friend of the world), over the
            // league state and grade table the main menu's league button stored.
            ts::userGradeLeague::Request ask;
            ask.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
            ask.__set_FetchLeaderboard(true);
            store().setMyGradLeague(serve<175>(ask));
            store().setGradLeagues(serve<174>({}));
            const auto friends = serve<45>({}).Friends;
            const int opponent = friends.empty() ? 0 : friends.front().Id;
            const int power = store().getMyGradLeague().Power;
            setup = [opponent, power](QuorvelLib::Scene* scene) {
                if (auto* tactics = dynamic_cast<tq::MenuGradeLeagueTactics*>(scene)) tactics->setOppId(opponent);
                if (auto* effect = dynamic_cast<tq::MenuGradeLeaguePowerEffect*>(scene)) effect->setPower(power);
            };
        }
        if (type == ScreenType::MenuChoiceRewardCards) {
            // The way back from a grade-league match won against a club of the group: the
            // match choice stored the match's card batch and its cards (a fresh batch at every
            // opening, so each opening draws from the first draw on). The cards are dealt before
            // the walk begins.
            store().setMyGradLeague(serve<175>({}));
            const auto friends = serve<45>({}).Friends;
            if (friends.empty()) return nullptr;
            faults().setNextMatch({2, 0});
            ts::calcMatch::Request match;
            match.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
            match.__set_TeamId0(match.UserId);
            match.__set_TeamId1(friends.front().Id);
            match.__set_MatchMode(clubsim::structs::MatchMode::MODE_GRADE);
            const ts::calcMatch::Response won = serve<38>(match);
            ts::getRewardCard::Request cards;
            cards.__set_UserId(match.UserId);
            cards.__set_CardBatch(won.CardBatch);
            store().setGradeLeagueRewards(serve<177>(cards));
            store().setMatchBatch(won.CardBatch);
            store().setCurGameMode(clubsim::structs::MatchMode::MODE_GRADE);
            store().setMatchResult(0);
            if (!tq::ScreenCreators::shared().push(type)) return nullptr;
            untilRunning(top());
            wait(6.0, 0.25f);
            return shown(type);
        }
        if (type == ScreenType::MenuStoryFriends) {
            // A chapter card with two friends on it hands them over.
            const auto friends = serve<45>({}).Friends;
            setup = [friends](QuorvelLib::Scene* scene) {
                std::vector<clubsim::structs::structUserBriefBase> two(
                    friends.begin(), friends.begin() + std::min<size_t>(2, friends.size()));
                if (auto* grid = dynamic_cast<tq::FriendsGridEntry*>(scene)) grid->setFriends(two);
            };
        }
        if (type == ScreenType::MenuFormation) {
            // The main menu's line-up button: the club's own line-up, editable.
            store().setCurFormationType(0);
            setup = [](QuorvelLib::Scene* scene) {
                if (auto* lineUp = dynamic_cast<tq::FormationEntry*>(scene)) lineUp->setEnableEditing(true);
            };
        }
        if (type == ScreenType::MenuUserDetail) {
            // A friend of the world chosen in a list of users: its brief stored first.
            const ts::getFriends::Response friends = serve<45>({});
            if (friends.Friends.empty()) return nullptr;
            store().setCurUserBrief(friends.Friends.front());
        }
        if (type == ScreenType::MenuShopRefresh) {
            // The main menu's market button: the world's list handed over with the setters.
            ts::refreshShop::Request request;
            request.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
            request.__set_ShopType(ts::refreshShop::RefreshShopType::RefreshShopNormal);
            request.__set_RefreshType(ts::refreshShop::RefreshType::RefreshAuto);
            const ts::refreshShop::Response market = serve<32>(request);
            setup = [market](QuorvelLib::Scene* scene) {
                if (auto* shop = dynamic_cast<tq::RefreshShopEntry*>(scene)) {
                    shop->setShopType(market.ShopType);
                    shop->setItemMap(market.Items);
                    shop->setRefreshCurrencyType(market.Currency);
                    shop->setRefreshPrice(market.RefreshPrice);
                    shop->setAutoRefreshTime(market.RefreshTime);
                }
            };
        }
        if (type == ScreenType::MenuUnionMembers) {
            // A guild row of the leaderboards: the world's open guild.
            store().setCurGuildId(3001);
        }
        if (type == ScreenType::MenuUnionFormations) {
            // The line-up's formation button, over the line-up, with its formation in use.
            auto* lineUp = dynamic_cast<tq::MenuFormation*>(openScreen(ScreenType::MenuFormation));
            if (!lineUp) return nullptr;
            untilRunning(lineUp);
            const int current = lineUp->getEditedFormation().FormationId;
            setup = [current](QuorvelLib::Scene* scene) {
                if (auto* entry = dynamic_cast<tq::UnionFormationsEntry*>(scene))
                    entry->setCurrentFormation(current);
            };
        }
        if (type == ScreenType::MenuReplacePlayer) {
            // The line-up's change-player button on the first place that holds a card: the
            // replacement works on the line-up screen's edited line-up, which stays beneath it.
            auto* lineUp = dynamic_cast<tq::MenuFormation*>(openScreen(ScreenType::MenuFormation));
            if (!lineUp) return nullptr;
            untilRunning(lineUp);
            clubsim::structs::Userteam& team = store().getUserTeam();
            clubsim::structs::TeamFormation& edited = lineUp->getEditedFormation();
            for (const auto& [code, id] : edited.TeamPositions.position2players) {
                auto card = team.Players.find(int32_t(id));
                if (card == team.Players.end()) continue;
                tq::MenuReplacePlayer::Show(&team, &edited, &card->second, code, false, false);
                return shown(type);
            }
            return nullptr;
        }
        if (type == ScreenType::MenuPlayerUpdate_newTV) {
            // The replacement screen's development button for the card it shows (the club's
            // first card).
            const auto& players = store().getUserTeam().Players;
            if (players.empty()) return nullptr;
            tq::MenuCommon::EnterPlayerUpdateMenu(nullptr, players.begin()->first);
            return shown(type);
        }
        if (type == ScreenType::MenuPlayerDetail || type == ScreenType::MenuPlayerState ||
            type == ScreenType::MenuUpdateSkill) {
            // The replacement screen's detail button (open mode 0), and the development mode
            // menu's condition and skill buttons: the club's first card as the current player.
            const auto& players = store().getUserTeam().Players;
            if (players.empty()) return nullptr;
            store().setCurPlayer(players.begin()->second);
            tq::MenuPlayerDetail::s_openMode = 0;
        }
        if (type == ScreenType::MenuTrainning || type == ScreenType::MenuAdvance ||
            type == ScreenType::MenuEvolution) {
            // The development menu's mode button for the club's first card: card training,
            // advancing, rank-up.
            const auto& players = store().getUserTeam().Players;
            if (players.empty()) return nullptr;
            const int id = players.begin()->first;
            const int mode = type == ScreenType::MenuTrainning ? 0 : type == ScreenType::MenuAdvance ? 2 : 3;
            setup = [id, mode](QuorvelLib::Scene* scene) {
                auto* entry = dynamic_cast<tq::PlayerDevelopmentEntry*>(scene);
                if (!entry) return;
                entry->setPlayerId(id);
                entry->setCurMode(mode);
                if (mode >= 3) entry->setBreakThrough(false);
            };
        }
        if (type == ScreenType::MenuXiugaiBangding) {
            // The profile's phone lookup found the number bound to the platform user: the
            // password change shows it, given after onInit.
            const std::string phone = boundPhone();
            if (phone.empty()) return nullptr;
            QuorvelLib::Scene* change = tq::ScreenCreators::shared().make(type);
            if (!change) return nullptr;
            if (auto* entry = dynamic_cast<tq::PhonePasswordEntry*>(change)) entry->setzhanghao(phone);
            QuorvelLib::Director::pushScene(change);
            return shown(type);
        }
        // The binding screen (MenuBangding) is what the profile opens, with no setters, when its
        // lookup finds no phone bound, as for a new club.
        if (!tq::ScreenCreators::shared().push(type, setup)) return nullptr;
        return shown(type);
    }

    // The phone number bound to the platform user, as the profile's lookup answers it; bound
    // first (as the binding screen binds it) when there is none yet.
    std::string boundPhone() {
        ts::getPhoneByUUID::Request lookup;
        lookup.__set_GUID(Iapmgr::getme()->userId);
        const std::string phone = serve<189>(lookup).PhoneNo;
        if (!phone.empty()) return phone;
        ts::bindPhone::Request bind;
        bind.__set_GUID(Iapmgr::getme()->userId);
        bind.__set_PhoneNo("13800001234");
        bind.__set_Passwd("246810");
        const ts::bindPhone::Response bound = serve<186>(bind);
        EXPECT_GE(bound.Result, 0) << bound.Message;
        return serve<189>(lookup).PhoneNo;
    }

    // The screen of the type on top, just opened (the walker lets it come up), or null.
    QuorvelLib::Scene* shown(ScreenType type) {
        if (tq::ScreenCreators::shared().isScreen(top(), type)) return top();
        std::cerr << tq::screenTypeName(type) << " did not open: " << testsupport::screenName(top())
                  << " is on top" << (dialog() ? ": " + dialogMessage() : std::string()) << "\n";
        return nullptr;
    }

    // The stage detail's challenge on the first stage, as the player starts it from the stage map:
    // the world computes the match and the preview takes the detail's place.
    bool challengeFirstStage() {
        store().setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
        store().setCurChapter(0);
        if (!tq::ScreenCreators::shared().push(ScreenType::MenuStage)) return false;
        auto* stageMap = dynamic_cast<tq::MenuStage*>(top());
        if (!stageMap) return false;
        untilRunning(stageMap);
        wait(1.0);
        const int firstStage = store().getChaptersNormal().at(0).ClubList.at(0).Id;
        if (!tap(tq::seek<engine::ui::Button>(stageMap->getStageButton(firstStage), "curStageBtn")))
            return false;
        ScreenTest::settle();
        untilRunning(top());
        if (!dynamic_cast<tq::MenuStageDetail*>(top())) return false;
        if (!tap("btnChallenge")) return false;
        ScreenTest::settle();
        untilRunning(top());
        return topIs(ScreenType::ScnPreview);
    }

    bool matchComputed_ = false;

    testsupport::WalkOptions options() {
        testsupport::WalkOptions walk;
        walk.randomKeys = kRandomKeys;
        walk.seed = 20261228;
        // The main menu and the title show the focus by the focused button's own effect.
        walk.focusMarks["MenuMain"] = [](const buttonInfo& entry) {
            engine::Node* mark = entry.node->getChildByTag(tq::keyControl_gezi_MenuMain::kHighlightTag);
            return mark && KeyMgr::isShownInTree(mark);
        };
        // The title's agreement button pulses instead.
        walk.focusMarks["MenuLoginMain"] = [](const buttonInfo& entry) {
            engine::Node* mark = entry.node->getChildByTag(tq::MenuLoginMain::kEffectTag);
            if (entry.name == "btnXieyi") return entry.node->getNumberOfRunningActions() > 0;
            return mark && KeyMgr::isShownInTree(mark);
        };
        // The collection keeps each tab's focused card while the tabs have the keys.
        walk.reopenBeforeProbe.insert("MenuCollection");
        walk.reopenBeforeProbe.insert("MenuStorage");
        // The ladder's opponent list keeps its focused row while the buttons have the keys.
        walk.reopenBeforeProbe.insert("MenuLadder");
        // The training rooms' player picker keeps its grid's focused card while the tabs have the keys.
        walk.reopenBeforeProbe.insert("MenuChoosePlayerCard");
        // The fragments' tabs show their own lists once the centre key picks them.
        walk.tabs["MenuFragment"] = {"checkBox2", "checkBox3", "checkBox4"};
        walk.tabs["MenuCollection"] = {"qianfeng", "zhongchang", "houwei", "menjiang"};
        walk.tabs["MenuStorage"] = {"moneyCard", "girlCard", "suitCard", "items"};
        const ScreenType walked = GetParam();
        walk.skip = [walked](const QuorvelLib::Scene* scene) {
            if (dynamic_cast<const tq::StandInScreen*>(scene)) return true;
            // A replay's loading hands over to the match's playback, which the match's own
            // screens are walked with.
            if (dynamic_cast<const tq::MenuLoadingIngame*>(scene)) return true;
            // A screen of the table is walked on its own, opened by its own opener.
            for (int t = 0; t < int(ScreenType::Count); ++t) {
                const auto type = ScreenType(t);
                if (type != walked && tq::ScreenCreators::shared().has(type) &&
                    tq::ScreenCreators::shared().isScreen(scene, type))
                    return true;
            }
            return false;
        };
        return walk;
    }
};

TEST_P(RemoteWalkTest, EveryControlIsReachedBackKeepsItsRuleAndARandomWalkLeavesTheGameRunning) {
    testsupport::RemoteWalker walker(*this, options());
    const testsupport::WalkReport report = walker.walk();
    ASSERT_FALSE(report.screens.empty()) << tq::screenTypeName(GetParam()) << " did not open";
    tableRowsByScreen()[report.root] = tableRows(report);
    std::cout << tableRowsByScreen()[report.root];

    for (const testsupport::ScreenWalk& walk : report.screens) {
        SCOPED_TRACE(walk.screen + (walk.openedFrom.empty() ? "" : " from " + walk.openedFrom));
        for (const std::string& control : walk.unreachedControls) {
            EXPECT_NE(listedControl(walk.screen, control), nullptr)
                << control << " cannot be reached with the arrows (reached: " << joined(walk.entries) << ")";
        }
        for (const std::string& fault : walk.faults) ADD_FAILURE() << fault;
        for (const std::string& trap : walk.traps) {
            ADD_FAILURE() << "the arrows lead to " << trap << " but never back to " << walk.startEntry;
        }
        for (const KeptArrow& kept : kKeptArrows) {
            if (walk.screen != kept.screen) continue;
            bool seen = false;
            for (const auto& move : walk.arrows)
                seen = seen || (move.from == kept.from && move.key == kept.key && move.to == kept.to);
            EXPECT_TRUE(seen) << kept.from << " " << testsupport::walkKeyName(kept.key) << " was to lead to \""
                              << kept.to << "\" (" << kept.rule << ")";
        }
        if (!ruleOf(kOrderRules, walk.screen)) {
            for (const auto& move : walk.contrary) {
                ADD_FAILURE() << move.from << " " << testsupport::walkKeyName(move.key) << " goes to "
                              << move.to << ", against the arrow";
            }
        }
        if (!walk.givesWayTo.empty()) {
            EXPECT_NE(ruleOf(kHandOverRules, walk.screen), nullptr) << "hands over to " << walk.givesWayTo;
            continue;
        }
        EXPECT_STREQ(testsupport::backResultName(walk.back),
                     testsupport::backResultName(expectedBack(walk.screen)))
            << "Back shows " << walk.backShows;
        if (walk.back == BackResult::Question) {
            EXPECT_TRUE(walk.questionClosesOnBack) << "Back on the question";
        }
        for (const auto& opened : walk.opened) {
            if (opened.walked || opened.replaced) continue;
            EXPECT_STREQ(testsupport::backResultName(opened.back),
                         testsupport::backResultName(expectedBack(opened.screen)))
                << "Back on " << opened.screen << ", opened by " << opened.entry << ", shows "
                << opened.backShows;
        }
    }
    // A screen with tabs is walked from each of them too.
    const testsupport::WalkOptions walked = options();
    const auto tabs = walked.tabs.find(report.root);
    if (tabs != walked.tabs.end()) {
        for (const std::string& tab : tabs->second) {
            const std::string from = report.root + " / " + tab;
            EXPECT_TRUE(std::any_of(report.screens.begin(), report.screens.end(),
                                    [&](const testsupport::ScreenWalk& walk) {
                                        return walk.screen == report.root && walk.openedFrom == from;
                                    }))
                << "not walked from its tab " << tab;
        }
    }
    EXPECT_EQ(report.random.keys, kRandomKeys);

    for (const std::string& fault : report.random.faults) ADD_FAILURE() << "random walk: " << fault;
}

INSTANTIATE_TEST_SUITE_P(BuiltScreens, RemoteWalkTest, ::testing::ValuesIn(builtScreens()),
                         [](const ::testing::TestParamInfo<ScreenType>& info) {
                             return std::string(tq::screenTypeName(info.param));
                         });

}  // namespace
