// The game's language on a screen of every subsystem, against the stand-in game server's world as
// a new club finds it (its name changed to a Chinese one): in the English game no drawn text
// holds a Chinese character but the club's name, and the fixed texts, countdowns and dates read
// English; with the language "CN" the same screens draw the Chinese texts the code writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Director.h"
#include "framework/TextManager.h"
#include "getServerList_types.h"
#include "match/MenuMatchAnalysis.h"
#include "net/Iapmgr.h"
#include "platform/engine/ui/Button.h"
#include "screens/story/MenuStage.h"
#include "screens/story/MenuStageDetail.h"
#include "setName_types.h"
#include "tests/screens/StandInStory.h"
#include "tests/support/CjkText.h"
#include "tools/walk/ScreenOpeners.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace {

namespace ts = clubsim::transport;
using tq::ScreenType;

// The club's name in the world: a name from the server, which every language shows as it is.
const char kClubName[] = "红星俱乐部";

struct Sample {
    const char* subsystem;
    ScreenType type;
    // Texts drawn in the English game, and with the language "CN" (in place of the English ones).
    std::vector<std::string> english;
    std::vector<std::string> chinese;
};

const Sample kSamples[] = {
    {"hub", ScreenType::MenuMain, {"Level: 1"}, {"等级: 1"}},
    {"accounts",
     ScreenType::MenuAccountEnter,
     {std::string(kClubName) + " Level: 1"},
     {std::string(kClubName) + " 等级: 1"}},
    {"squad", ScreenType::MenuEvolution, {"Rank up"}, {"球员升星"}},
    {"cards", ScreenType::MenuTranningRoom, {"1 h 0 s"}, {"1小时0秒"}},
    {"story", ScreenType::MenuChapter, {}, {}},
    {"social", ScreenType::MenuChat, {"Send"}, {"发送"}},
    {"leagues", ScreenType::MenuGradeLeague, {"Next grade"}, {"下一级"}},
    // The Harbour Championship's sign-up open at the harness's 08:00 (an edition every two hours).
    {"cups", ScreenType::MenuChampionships, {"15/01/2027 08:00"}, {"2027年01月15日08点"}},
    {"shops", ScreenType::MenuVIP, {"VIP level 0", "VIP1 privileges"}, {"VIP等级0", "VIP1特权"}},
    {"rewards", ScreenType::MenuOnlineRewards, {"5 m", "10 m"}, {"5分钟", "10分钟"}},
    // The result screen's analysis (the type Count stands for it: the table does not build it).
    {"match",
     ScreenType::Count,
     {"Narrow defeat: your attack did not score, you conceded one goal"},
     {"NDL : CN,NDL : CN。NDL : CN"}},
};

class LanguageTest : public storytest::StandInStoryTest {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        logIn();
    }

    // A new club on the stand-in's server, named kClubName, logged in as the login chain leaves it.
    void logIn() {
        const ts::getServerList::Response servers = serve<122>({});
        ASSERT_EQ(servers.Result, 0);
        for (auto [id, info] : servers.ServerList) {
            info.__set_Host(server().base());
            info.__set_ChatServer("");
            store().getId2ServerList()[id] = info;
        }
        store().setCrtSelectServer(servers.DefaultServerId);
        Iapmgr::getme()->userId = "language-player";
        const NewClub club = createClub("language-player", servers.DefaultServerId);
        ASSERT_NO_FATAL_FAILURE(logInClub(club));
        ts::setName::Request name;
        name.__set_UserId(club.userId);
        name.__set_Name(kClubName);
        ASSERT_EQ(serve<109>(name).Result, 0);
        auto& active = store().getAccountSystem().ActiveLoginInfo;
        active.__set_AccountId("");
        active.__set_ServerId(servers.DefaultServerId);
        store().getAccountSystem().__set_DefaultAccountToken(club.accountToken);
        store().setGlobalVals(fetchGlobalVals().GlobalVals);
        loadUserGameData();
        loadChapters();
    }

    // Opens the sample's screen as its opener does (the walk's openers, on this test's world);
    // the screen on top, settled, or null.
    QuorvelLib::Scene* openSample(ScreenType type) {
        if (type == ScreenType::Count) return openMatchAnalysis();
        clubsim::walk::ScreenOpeners openers(world_->service);
        if (!openers.open(type)) {
            ADD_FAILURE() << openers.lastError();
            return nullptr;
        }
        return shownOnTop();
    }

    // The result screen's analysis button after the first stage's match, which the world computes
    // when the stage detail's challenge is pressed.
    QuorvelLib::Scene* openMatchAnalysis() {
        store().setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
        store().setCurChapter(0);
        if (!tq::ScreenCreators::shared().push(ScreenType::MenuStage)) return nullptr;
        auto* stageMap = dynamic_cast<tq::MenuStage*>(top());
        if (!stageMap) return nullptr;
        untilRunning(stageMap);
        wait(1.0);
        const int firstStage = store().getChaptersNormal().at(0).ClubList.at(0).Id;
        if (!tap(tq::seek<engine::ui::Button>(stageMap->getStageButton(firstStage), "curStageBtn")))
            return nullptr;
        settle();
        untilRunning(top());
        if (!dynamic_cast<tq::MenuStageDetail*>(top()) || !tap("btnChallenge")) return nullptr;
        settle();
        untilRunning(top());
        auto* analysis = new tq::MenuMatchAnalysis();
        if (!analysis->setInitParams() || !analysis->onInit()) {
            delete analysis;
            return nullptr;
        }
        analysis->autorelease();
        QuorvelLib::Director::pushScene(analysis);
        return shownOnTop();
    }

    // Only the harness's base left running, as the player leaves the screen for the next one.
    void backToBase() {
        auto& stack = QuorvelLib::Director::s_sceneStack;
        for (int tries = 0; tries < 30 && stack.size() > 1; ++tries) {
            // Refused while a screen change is under way: the next frame tries again.
            QuorvelLib::Director::popSceneToFirst<testsupport::HarnessBase>();
            frame();
        }
        ASSERT_EQ(stack.size(), 1u);
        untilRunning(stack.front());
        settle();
    }

    QuorvelLib::Scene* shownOnTop() {
        QuorvelLib::Scene* scene = top();
        untilRunning(scene);
        settle();
        wait(0.5);
        settle();
        frame();
        return scene;
    }

    // The drawn texts holding Chinese that are not the club's name.
    std::vector<std::string> chineseTexts() {
        std::vector<std::string> found;
        for (const std::string& text : testsupport::textsHoldingCjk(drawLog().screenTexts())) {
            std::string rest = text;
            for (size_t at = rest.find(kClubName); at != std::string::npos; at = rest.find(kClubName))
                rest.erase(at, std::string(kClubName).size());
            if (testsupport::holdsCjk(rest)) found.push_back(text);
        }
        return found;
    }
};

TEST_F(LanguageTest, TheEnglishGameDrawsNoChineseButTheWorldsNames) {
    ASSERT_EQ(QuorvelLib::TextManager::sharedTextManager()->getLanguage(), "EN");
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.subsystem);
        ASSERT_NE(openSample(sample.type), nullptr) << sample.subsystem << " did not open";
        const std::vector<std::string> texts = drawLog().screenTexts();
        EXPECT_GE(texts.size(), 3u) << testing::PrintToString(texts);
        EXPECT_EQ(chineseTexts(), std::vector<std::string>{}) << testing::PrintToString(texts);
        for (const std::string& text : sample.english) EXPECT_TRUE(seenText(text));
        EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
        ASSERT_NO_FATAL_FAILURE(backToBase());
    }
}

TEST_F(LanguageTest, TheChineseGameDrawsTheTextsTheCodeWrites) {
    QuorvelLib::TextManager::sharedTextManager()->setLanguage("CN");
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.subsystem);
        ASSERT_NE(openSample(sample.type), nullptr) << sample.subsystem << " did not open";
        for (const std::string& text : sample.chinese) EXPECT_TRUE(seenText(text));
        ASSERT_NO_FATAL_FAILURE(backToBase());
    }
}

}  // namespace
