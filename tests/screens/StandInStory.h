#pragma once
// The story's screens against the stand-in game server in process: the harness's server hands
// every call the test did not queue to the server's own service, by its path, as its HTTP front
// does (the delay and the dropped connection of its faults too). The progress is kept in a state
// folder of the test, which a second service (a restarted server) reads back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "calcMatch_types.h"
#include "codec/ResponseCatalogue.h"
#include "game/AchievementManager.h"
#include "codec/Thriftserialize.h"
#include "framework/QvrlDraggable.h"
#include "getGlobalVals_types.h"
#include "getServerList_types.h"
#include "getUserGameData_types.h"
#include "net/Server.h"
#include "quickStart_types.h"
#include "receiveTaskRewards_types.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cards/MenuChoosePlayerCard.h"
#include "screens/cards/MenuGachaNew.h"
#include "screens/cards/MenuStorage.h"
#include "screens/cards/MenuTranningRoom.h"
#include "screens/leagues/MenuLadderExchange.h"
#include "screens/squad/MenuAdvance.h"
#include "screens/squad/MenuChooseAdvancePlayer.h"
#include "screens/squad/MenuFormation.h"
#include "screens/squad/MenuPlayerUpdate_newTV.h"
#include "screens/squad/MenuTrainning.h"
#include "screens/squad/MenuUpdatePlayers.h"
#include "screens/squad/MenuUpdateSkill.h"
#include "tests/screens/GameServiceWorld.h"
#include "tests/screens/StoryFixture.h"
#include "ui/MenuFragResult.h"
#include "ui/MenuNumberSelector.h"
#include "ui/TextFormat.h"
#include "tests/support/PackagedResources.h"
#include "tools/gameserver/GameService.h"
#include "tools/gameserver/ServerClock.h"
#include "tools/walk/ClubLogin.h"
#include "ui/ScreenCreators.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenLookup.h"

namespace storytest {

class StandInWorld : public testsupport::ScreenWorld {
public:
    explicit StandInWorld(clubsim::gameserver::ServerOptions options) : service(std::move(options)) {}

    bool answer(int code, const testsupport::CapturedRequest& request, testsupport::Reply& reply) override {
        testsupport::takeServiceReply(service.handle(testsupport::serviceCall(code, request)), reply);
        std::lock_guard<std::mutex> lock(mutex_);
        if (held_.erase(code) > 0) reply.held = true;
        return true;
    }

    // The next answer of the code waits for the test's release (server().http().releaseAll()).
    void holdNext(int code) {
        std::lock_guard<std::mutex> lock(mutex_);
        held_.insert(code);
    }

    clubsim::gameserver::GameService service;

private:
    std::mutex mutex_;
    std::set<int> held_;
};

class StandInStoryTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        stateDir_ = roots().base() + "/standin";
        ASSERT_EQ(::mkdir(stateDir_.c_str(), 0700), 0);
        startWorld();
    }

    // A server (again) over the same state folder.
    void startWorld() {
        server().setWorld(nullptr);
        clubsim::gameserver::ServerOptions options;
        options.stateDir = stateDir_;
        options.seed = 7;
        // The match draws its tactics from the packaged tables the playback reads too.
        options.resourcesDir = testsupport::packagedResourceRoot();
        options.clock = [this] { return serverTime_.load(); };
        options.logSink = [](const std::string&) {};
        if (!worldDir_.empty()) options.worldDir = worldDir_;
        world_ = std::make_shared<StandInWorld>(options);
        std::string error;
        ASSERT_TRUE(world_->service.open(&error)) << error;
        server().setWorld(world_);
    }

    clubsim::gameserver::Faults& faults() { return world_->service.faults(); }

    // The stand-in server's clock and the device's, both at that moment (seconds since the epoch,
    // UTC): the one way a test moves time. The server's days, weeks, windows, cycles and phases
    // all go by it (tools/gameserver/ServerClock.h); the game's countdowns by the device clock.
    void setServerTime(int64_t seconds) {
        serverTime_ = seconds;
        setNow(seconds);
    }
    // The moment `days` server days after the harness's first (the day of kStartTime, a Friday)
    // at that time of the day (UTC).
    static int64_t serverMoment(int days, int hour, int minute = 0) {
        return clubsim::gameserver::calendar::moment(clubsim::gameserver::calendar::dayOf(kStartTime) + days,
                                                     hour, minute);
    }

    // A call straight to the service, as the game's start-up sends it.
    template <int Code>
    Thriftserialize::ResponseFor<Code> serve(tq::RequestFor<Code> request) {
        request.__set_ClientInfo(store().makeClientInfo());
        int length = 0;
        boost::shared_array<char> bytes = Thriftserialize::serialize(&request, &length);
        const std::string url = tq::Server::sharedServer()->getUrl(Code);
        const clubsim::gameserver::HttpReply reply = world_->service.handle(testsupport::serviceCall(
            "POST", url.substr(server().base().size()), std::string(bytes.get(), size_t(length))));
        Thriftserialize::ResponseFor<Code> decoded;
        EXPECT_EQ(reply.status, 200) << Code;
        EXPECT_TRUE(Thriftserialize::deserializeResponse(
            &decoded, std::vector<char>(reply.body.begin(), reply.body.end())))
            << Code;
        return decoded;
    }

    // The logged-in club's challenge of the first stage of the story (the chapters stored), sent
    // straight to the service and won 3:0 as the server computes it: the server's answer.
    clubsim::transport::calcMatch::Response winTheFirstStage() {
        faults().setNextMatch({3, 0});
        clubsim::transport::calcMatch::Request challenge;
        challenge.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        challenge.__set_TeamId0(challenge.UserId);
        challenge.__set_TeamId1(store().getChaptersNormal()[0].ClubList.at(0).Id);
        challenge.__set_TeamType0(clubsim::transport::calcMatch::MatchTeamType::MTT_USER);
        challenge.__set_TeamType1(clubsim::transport::calcMatch::MatchTeamType::MTT_STORY);
        return serve<38>(challenge);
    }

    // A club of the stand-in's world: its server, its id and its account token.
    using NewClub = clubsim::walk::ClubAccount;

    // The world's veteran club (level 20, past every level gate).
    static NewClub veteranClub() { return clubsim::walk::veteranClub(); }

    // The main menu as the login chain leaves it, the keys from its first focus ("btnMode") to
    // the button named, and its centre key: the screen on top once its requests are answered.
    QuorvelLib::Scene* openFromTheHub(std::initializer_list<testsupport::Key> keys,
                                      const std::string& button) {
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain)) return nullptr;
        untilRunning(top());
        settle();
        EXPECT_EQ(focusName(), "btnMode");
        press(keys);
        EXPECT_EQ(focusName(), button);
        return enterTheFocus();
    }

    // The centre key on the focused button: the screen on top once its requests are answered.
    QuorvelLib::Scene* enterTheFocus() {
        press(testsupport::Key::Enter);
        settle();
        untilRunning(top());
        settle();
        frame();
        return top();
    }

    // The player id a card of the line-up screen shows (its name is the catalogue's): 0 with no
    // card there, -1 for a name not in the squad.
    int64_t shownOnTheLineUp(tq::MenuFormation* menu, int code) {
        QuorvelLib::QvrlDraggable* card = menu->cardAt(code);
        if (!card) return 0;
        const std::string name = textOf("name", card->getChildByTag(0)->getChildByName("card"));
        for (auto& entry : store().getUserTeam().Players) {
            if (store().GetPlayerName(entry.second) == name) return entry.first;
        }
        return -1;
    }

    // On the line-up screen, from the captain button: Up onto the back line's lowest card, the
    // right back; his popup's first button swaps, and the swap starts on the first card, the
    // keeper. The two cards shown swapped, and Back.
    void swapTheKeeperAndTheRightBack(tq::MenuFormation* menu, int64_t keeper, int64_t rightBack) {
        EXPECT_EQ(shownOnTheLineUp(menu, 10), keeper);
        press(testsupport::Key::Up);
        ASSERT_EQ(focusName(), "40");
        press(testsupport::Key::Enter);
        ASSERT_EQ(focusName(), "btngenghuanweizhi");
        press(testsupport::Key::Enter);
        ASSERT_TRUE(menu->isSwapMode());
        press(testsupport::Key::Enter);
        EXPECT_FALSE(menu->isSwapMode());
        wait(0.5);
        EXPECT_EQ(shownOnTheLineUp(menu, 10), rightBack);
        EXPECT_EQ(shownOnTheLineUp(menu, 40), keeper);
        // Back leaves to the main menu (uploading the changed line-up).
        press(testsupport::Key::Back);
        settle();
        untilRunning(top());
        EXPECT_TRUE(topIs(tq::ScreenType::MenuMain));
    }

    // The cards of the logged-in club to grow one by: a line-up card whose catalogue player has a
    // twin on the bench, that twin (to offer when advancing) and another bench card (to feed
    // when training); 0 for what the squad does not hold.
    struct CardsToGrow {
        int grower = 0;
        int twin = 0;
        int fed = 0;
    };
    CardsToGrow cardsToGrow() {
        CardsToGrow cards;
        const auto& team = store().getUserTeam();
        const auto& lineUp = team.Formations.at(team.CurrentFormationId).TeamPositions.position2players;
        std::set<int> placed;
        for (const auto& place : lineUp) placed.insert(int(place.second));
        for (const auto& a : team.Players) {
            for (const auto& b : team.Players) {
                if (a.first != b.first && a.second.UniqueID == b.second.UniqueID && placed.count(a.first) &&
                    !placed.count(b.first)) {
                    cards.grower = a.first;
                    cards.twin = b.first;
                }
            }
        }
        for (const auto& card : team.Players) {
            if (!placed.count(card.first) && card.first != cards.twin) cards.fed = card.first;
        }
        return cards;
    }

    // On the development grid, the card `playerId` touched: its mode menu, running.
    tq::MenuPlayerUpdate_newTV* cardModes(tq::MenuUpdatePlayers* grid, int playerId) {
        if (!grid) return nullptr;
        press({testsupport::Key::Down, testsupport::Key::Down});
        for (engine::Node* card : grid->builtCards()) {
            if (card->getTag() != playerId) continue;
            if (!tap(tq::seek<engine::ui::Button>(card, "btnCardPlayer"))) return nullptr;
            auto* menu = dynamic_cast<tq::MenuPlayerUpdate_newTV*>(top());
            if (menu) untilRunning(menu);
            return menu;
        }
        ADD_FAILURE() << "card " << playerId << " is not in the grid";
        return nullptr;
    }

    // On a card's mode menu, the mode's button touched: the mode's screen, running.
    template <class T>
    T* openMode(const char* button) {
        if (!tap(button)) return nullptr;
        auto* screen = dynamic_cast<T*>(top());
        if (screen) untilRunning(screen);
        return screen;
    }

    // On a card's mode menu, the centre key on card training (its first focus): down into the
    // list, the training shirts (the first row) and the card to feed chosen, down and right to
    // the training button and its centre key; the server's answer in.
    void trainWithTheShirtsAndACard(int fed) {
        press(testsupport::Key::Enter);
        auto* training = dynamic_cast<tq::MenuTrainning*>(top());
        ASSERT_NE(training, nullptr);
        untilRunning(training);
        press(testsupport::Key::Down);
        ASSERT_EQ(training->getState(), &training->getListFocus()) << "down from the arrows enters the list";
        press(testsupport::Key::Enter);
        ASSERT_EQ(training->getChosenGoods().size(), 1u) << "the training shirts come first";
        ASSERT_TRUE(tap(tq::seek<engine::ui::Button>(training->rowOf(fed), "btnTrainningCard")));
        ASSERT_EQ(training->getChoosedCardNum(), 2);
        press({testsupport::Key::Down, testsupport::Key::Right});
        ASSERT_EQ(focusName(), "btnTrainning");
        press(testsupport::Key::Enter);
        settle();
    }

    // The trained card's bar at level 3 once it has filled, and Back to the card's mode menu.
    void backFromTheTraining(tq::MenuPlayerUpdate_newTV* modes) {
        wait(1.5);
        frame();
        EXPECT_TRUE(seenText("50 / 100")) << "the bar of level 3";
        press(testsupport::Key::Back);
        frame();
        ASSERT_EQ(top(), modes);
    }

    // On a card's mode menu, advancing: its first slot's button opens the picker of offerings.
    tq::MenuChooseAdvancePlayer* openTheOfferings(tq::MenuAdvance** advance) {
        *advance = openMode<tq::MenuAdvance>("mode2");
        EXPECT_NE(*advance, nullptr);
        if (!*advance) return nullptr;
        EXPECT_TRUE(tap(tq::seek<engine::ui::Button>((*advance)->slotNode(0), "btnSelectPlayer")));
        auto* picker = dynamic_cast<tq::MenuChooseAdvancePlayer*>(top());
        EXPECT_NE(picker, nullptr);
        if (picker) untilRunning(picker);
        return picker;
    }

    // In the picker, the first card chosen and confirmed (down to OK); back on advancing, it is
    // the one offering and the advance button pressed, the server's answer in.
    void offerAndAdvance(tq::MenuAdvance* advance, int twin) {
        press({testsupport::Key::Enter, testsupport::Key::Down, testsupport::Key::Enter});
        frame();
        ASSERT_EQ(top(), advance);
        ASSERT_EQ(advance->getChosenOfferings(), std::vector<int>{twin});
        ASSERT_TRUE(tap("btnAdvance"));
        settle();
    }

    // On the development grid, the first card's mode menu by the centre key and its skills by
    // the next button: the skills screen, running, and the card's id.
    std::pair<tq::MenuUpdateSkill*, int> firstCardsSkills() {
        press(testsupport::Key::Enter);
        auto* menu = dynamic_cast<tq::MenuPlayerUpdate_newTV*>(top());
        if (!menu) {
            ADD_FAILURE() << "the first card's mode menu";
            return {nullptr, 0};
        }
        untilRunning(menu);
        const int id = menu->getPlayerId();
        press({testsupport::Key::Down, testsupport::Key::Enter});
        auto* skills = dynamic_cast<tq::MenuUpdateSkill*>(top());
        if (!skills) return {nullptr, id};
        untilRunning(skills);
        frame();
        return {skills, id};
    }

    // In the storage, the items tab's first place (the coin pouches) used: its picker offers
    // `most`, `more` presses of Right add to the one it starts at, and OK shows the gains, which
    // Back closes again.
    void usePouchesInTheStorage(tq::MenuStorage* storage, int most, int more = 0) {
        storage->setkeybyname("items");
        press(testsupport::Key::Enter);
        frame();
        press({testsupport::Key::Right, testsupport::Key::Enter});
        auto* picker = dynamic_cast<tq::MenuNumberSelector*>(top());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->getMaxNumber(), most);
        for (int i = 0; i < more; ++i) press(testsupport::Key::Right);
        tap("btnok");
        settle();
        ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr)
            << (dialog() ? dialogMessage() : std::string("no dialog"));
        wait(3.0);
        press(testsupport::Key::Back);
        untilRunning(storage);
    }

    // On the ladder's exchange, the centre key on the first offer (it has the focus): the gains
    // come, the server's answer in.
    void takeTheFirstOffer() {
        press(testsupport::Key::Enter);
        settle();
        ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << dialogMessage();
    }
    // The gains closed once dealt: back on the exchange, the first offer taken once of five today.
    void closeTheOffersGains(tq::MenuLadderExchange* exchange) {
        untilRunning(top());
        wait(1.5);
        press(testsupport::Key::Back);
        settle();
        ASSERT_EQ(top(), exchange);
        EXPECT_EQ(textOf("dailyLimit", exchange->getRows().list()->getInnerContainer()->getChildren().front()),
                  "1/5");
    }

    // The name of the node with the focus, "" when none has it.
    std::string focusedName() { return focusedNode() ? focusedNode()->getName() : std::string(); }

    // In the training rooms, from the first room's first button: up to its player button, and in
    // the picker it opens the line-up tab's first card, which the room takes. The card's id, 0
    // when there was none to pick.
    int pickTheFirstCardForTheFirstRoom(tq::MenuTranningRoom* rooms) {
        press(testsupport::Key::Up);
        EXPECT_EQ(focusedName(), "btnTrainningPlayer");
        press(testsupport::Key::Enter);
        auto* picker = dynamic_cast<tq::MenuChoosePlayerCard*>(top());
        EXPECT_NE(picker, nullptr);
        if (!picker) return 0;
        untilRunning(picker);
        frame();
        EXPECT_FALSE(picker->getOrder(0).empty());
        if (picker->getOrder(0).empty()) return 0;
        const int playerId = picker->getOrder(0).front();
        press({testsupport::Key::Right, testsupport::Key::Enter});
        untilRunning(rooms);
        frame();
        return playerId;
    }

    // The first room's normal training, down from its player.
    void startANormalTraining(tq::MenuTranningRoom* rooms) {
        press(testsupport::Key::Down);
        EXPECT_EQ(focusedName(), "btnNormalTrain");
        press(testsupport::Key::Enter);
        settle();
        frame();
        EXPECT_EQ(rooms->getRooms()[0].TrainMode, 1) << (dialog() ? dialogMessage() : std::string());
    }

    // The running training finished at once: the instant button stands left of the cancel
    // button, which the focus moved to; its question tells the price in diamonds and OK pays.
    void finishTheTrainingAtOnce(int instantPrice) {
        press(testsupport::Key::Left);
        EXPECT_EQ(focusedName(), "btnInstant");
        press(testsupport::Key::Enter);
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialogMessage(), tq::textWith(460, instantPrice));
        pressDialogButton(10);
        settle();
        frame();
    }

    // Out of the finished room with the experience: the room is empty again.
    void leaveTheFinishedRoom(tq::MenuTranningRoom* rooms) {
        EXPECT_EQ(focusedName(), "btnFinished");
        press(testsupport::Key::Enter);
        settle();
        frame();
        EXPECT_TRUE(shown("btnTrainningPlayer", rooms->rowOf(0))) << "the room is empty again";
    }

    // On the draw screen, each kind's button touched and its cards dealt.
    void drawCards(tq::MenuGachaNew* screen, const std::vector<const char*>& buttons) {
        for (const char* button : buttons) {
            tap(button);
            settle();
            ASSERT_TRUE(stepUntil([screen] { return screen->isReady(); }, 600)) << button;
            frame();
        }
    }

    // The drawn cards, each new to the squad `squad`, sold from the strip after the sale's
    // question: the cards sold and their price as the store priced them before the sale.
    void sellTheDrawnCards(tq::MenuGachaNew* screen, const std::set<int>& squad, std::vector<int>* drawn,
                           int* price) {
        *drawn = screen->sellableCards();
        *price = 0;
        for (int id : *drawn) {
            EXPECT_EQ(squad.count(id), 0u) << "a new card";
            ASSERT_EQ(store().getUserTeam().Players.count(id), 1u);
            const auto& card = store().getUserTeam().Players.at(id);
            *price += tq::MenuStorage::caulatePlayerPrice(int(card.Rank), card.Level);
        }
        tap("btnSellAllCard");
        frame();
        ASSERT_NE(top(), screen) << "the sale asks first";
        press({testsupport::Key::Right, testsupport::Key::Enter});  // the question starts on Back: Right onto OK
        settle();
        frame();
    }

    // The world's achiever club (two levels of the club-level achievement reached) logged in as
    // the login chain leaves it: the configuration's tree, the game data's marks, and the
    // overlay's achievement check answered.
    void logInTheAchiever() {
        ASSERT_NO_FATAL_FAILURE(logInClub(NewClub{1, 1003, "demo-achiever-token"}));
        tq::AchievementManager* achievements = tq::AchievementManager::sharedAchievementManager();
        achievements->setAchievementSystem({});
        auto config = fetchGlobalVals();
        achievements->initAchievementSystem(config.GlobalVals.Achievements);
        auto data = loadUserGameData();
        achievements->setLockFlags(data.UserUnlockedAchievements);
        overlay()->checkAchievement();
        settle();
    }

    // The main menu pushed while attacks wait to be told: the attack log it pops up, running.
    bool openTheAttackLog() {
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain)) {
            ADD_FAILURE() << "no main menu";
            return false;
        }
        if (!stepUntil([this] { return topIs(tq::ScreenType::MenuPvPLogs); })) {
            ADD_FAILURE() << "no attack log";
            return false;
        }
        untilRunning(top());
        settle();
        frame();
        return true;
    }

    // On the attack log, down its `rows` to the OK button below them and OK.
    void closeTheAttackLog(size_t rows) {
        for (size_t i = 0; i < rows && focusName() != "btnOk"; ++i) press(testsupport::Key::Down);
        press(testsupport::Key::Down);
        press(testsupport::Key::Enter);
        untilRunning(top());
        settle();
    }

    // The row of a quest on the task screen's first tab, or null.
    engine::Node* questRow(int questId) {
        auto* list = dynamic_cast<engine::ui::ScrollView*>(find("list1"));
        const auto& quests = store().getTasks();
        if (!list) return nullptr;
        for (engine::Node* row : list->getChildren())
            if (row->getTag() >= 0 && size_t(row->getTag()) < quests.size() &&
                quests[size_t(row->getTag())].QuestId == questId)
                return row;
        return nullptr;
    }

    // A new club on the given server, for the platform user `uuid`.
    NewClub createClub(const std::string& uuid, int16_t serverId) {
        NewClub club;
        std::string error;
        EXPECT_TRUE(clubsim::walk::createClub(world_->service, uuid, serverId, &club, &error)) << error;
        return club;
    }

    // A new club on the server list's default server.
    NewClub createClub(const std::string& uuid) {
        const clubsim::transport::getServerList::Response servers = serve<122>({});
        EXPECT_EQ(servers.Result, 0);
        return createClub(uuid, servers.DefaultServerId);
    }

    // The club logged in, its token kept where the login chain keeps it. The store keeps the
    // record of one user: the harness's own goes for the club's.
    void logInClub(const NewClub& club) {
        std::string error;
        ASSERT_TRUE(clubsim::walk::logInClub(world_->service, club, &error)) << error;
    }

    // Today's sign-in of the logged-in club taken, as by a club that signed in earlier today:
    // the hub then offers no sign-in panel by itself (a new club's first day does; the rewards
    // tests show it), so a road through the hub meets no pop-up.
    void takeTodaysSignIn() { EXPECT_EQ(signInToday(), 0) << "today's sign-in was taken already"; }

    // The logged-in club's claim of today's sign-in: the server's result (-3 once taken today).
    int signInToday() {
        clubsim::transport::receiveTaskRewards::Request signIn;
        signIn.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        signIn.__set_TaskId(2);
        return serve<95>(signIn).Result;
    }

    // The level, VIP and price tables as the server has them now (not kept in the store).
    clubsim::transport::getGlobalVals::Response fetchGlobalVals() {
        clubsim::transport::getGlobalVals::Request config;
        config.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        const clubsim::transport::getGlobalVals::Response vals = serve<4>(config);
        EXPECT_EQ(vals.Result, 0) << vals.Message;
        return vals;
    }

    // The logged-in club's user record and squad as the server has them now, kept in the store.
    clubsim::transport::getUserGameData::Response loadUserGameData() {
        clubsim::transport::getUserGameData::Response data;
        std::string error;
        EXPECT_TRUE(clubsim::walk::loadUserGameData(world_->service, &data, &error)) << error;
        return data;
    }

    // The club logged in as the login chain leaves it: the configuration's tables and its user
    // record and squad in the store.
    void logInAsTheLoginChain(const NewClub& club) {
        ASSERT_NO_FATAL_FAILURE(logInClub(club));
        store().setGlobalVals(fetchGlobalVals().GlobalVals);
        loadUserGameData();
    }

    // The logged-in club's chapters with its stars, kept in the store.
    void loadChapters() {
        std::string error;
        ASSERT_TRUE(clubsim::walk::loadChapters(world_->service, &error)) << error;
    }

    std::string stateDir_;
    std::string worldDir_;  // empty: the packaged world
    std::atomic<int64_t> serverTime_{kStartTime};
    std::shared_ptr<StandInWorld> world_;
};

}  // namespace storytest
