#include "app/desktop/ScreenWalk.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "answerWinningQuestions_types.h"
#include "app/desktop/DesktopHost.h"
#include "app/desktop/GameStart.h"
#include "autoLogin_types.h"
#include "codec/ResponseCatalogue.h"
#include "codec/Thriftserialize.h"
#include "framework/Director.h"
#include "framework/QvrlWebImage.h"
#include "framework/ScriptEngine.h"
#include "game/AchievementManager.h"
#include "game/GlobalData.h"
#include "game/OxScriptEngineInitor.h"
#include "getChampionships_types.h"
#include "getChapters_types.h"
#include "getFriends_types.h"
#include "getGlobalVals_types.h"
#include "getGuildDetail_types.h"
#include "getServerList_types.h"
#include "getTaskRewards_types.h"
#include "getTasks_types.h"
#include "getUserGameData_types.h"
#include "joinGuild_types.h"
#include "getWinningQuestions_types.h"
#include "net/Iapmgr.h"
#include "net/RequestCatalogue.h"
#include "net/Server.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextureCache.h"
#include "platform/render/HeadlessCanvas.h"
#include "quickStart_types.h"
#include "screens/ScreenTable.h"
#include "screens/squad/MenuFormation.h"
#include "screens/squad/MenuPlayerDetail.h"
#include "screens/squad/MenuReplacePlayer.h"
#include "screens/rewards/MenuRewards.h"
#include "tests/support/RemoteWalker.h"
#include "tools/gameserver/ClientWiring.h"
#include "tools/gameserver/Server.h"
#include "ui/MenuCommon.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenRoles.h"
#include "ui/StandInScreen.h"
#include "ui/focus/tv_res.h"

namespace desktop {

namespace {

namespace gs = clubsim::gameserver;
namespace ts = clubsim::transport;
using testsupport::WalkKey;

constexpr float kFrame = 1.0f / 30.0f;

// The screen below the walked one.
class WalkBase : public tq::MenuCommon {};

// A screen that is no type of the table: its opener opens it, as the player does there with the
// centre key (on the rewards hub's gift of that tag, or on the quiz's shown button).
struct OpenedScreen {
    const char* name;
    tq::ScreenType opener;
    int gift;           // the rewards hub's gift to open; 0: the opener's starting focus
    bool quizAnswered;  // the day's quiz answered first, so the quiz offers its result
};

const OpenedScreen kOpenedScreens[] = {
    {"MenuFirstCharge", tq::ScreenType::MenuRewards, tq::MenuRewards::GiftFirstCharge, false},
    {"MenuDailyEnergy", tq::ScreenType::MenuRewards, tq::MenuRewards::GiftEnergy, false},
    {"MenuNewUserRewards", tq::ScreenType::MenuRewards, tq::MenuRewards::GiftNewUser, false},
    {"MenuLevelBonus", tq::ScreenType::MenuRewards, tq::MenuRewards::GiftLevels, false},
    {"MenuQuestion", tq::ScreenType::MenuKnowledgeChallenge, 0, false},
    {"MenuQAResult", tq::ScreenType::MenuKnowledgeChallenge, 0, true},
};

engine::KeyCode codeOf(WalkKey key) {
    switch (key) {
        case WalkKey::Left:
            return engine::KeyCode::DpadLeft;
        case WalkKey::Right:
            return engine::KeyCode::DpadRight;
        case WalkKey::Up:
            return engine::KeyCode::DpadUp;
        case WalkKey::Down:
            return engine::KeyCode::DpadDown;
        case WalkKey::Enter:
            return engine::KeyCode::DpadCenter;
        case WalkKey::Back:
            return engine::KeyCode::Back;
        case WalkKey::Menu:
            return engine::KeyCode::Menu;
    }
    return engine::KeyCode::None;
}

// A call answered by the stand-in's service directly, as the login road sends it.
template <int Code>
bool serve(gs::GameService& service, tq::RequestFor<Code> request,
           Thriftserialize::ResponseFor<Code>& answer);

// Whether a web picture under the node is still fading in after its picture arrived.
bool pictureFading(const engine::Node* node) {
    if (const auto* image = dynamic_cast<const QuorvelLib::QvrlWebImage*>(node)) {
        const engine::Node* shown = image->getCurrentImage();
        if (shown && shown->getNumberOfRunningActions() > 0) return true;
    }
    for (const engine::Node* child : node->getChildren()) {
        if (pictureFading(child)) return true;
    }
    return false;
}

class HostWalkDriver : public testsupport::WalkDriver {
public:
    HostWalkDriver(tq::ScreenType type, const OpenedScreen* opened, std::string dir, gs::GameService& service)
        : type_(type), opened_(opened), dir_(std::move(dir)), service_(service) {}

    void press(WalkKey key) override {
        engine::InputQueue::keyReleased(codeOf(key));
        frame();
    }
    void frame() override { engine::Director::shared().mainLoop(kFrame); }
    bool settle() override {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        engine::HttpClient* client = engine::HttpClient::getInstance();
        while (client->pendingCount() > 0) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine::Director::shared().mainLoop(0.0f);
        }
        return true;
    }

    QuorvelLib::Scene* reopen() override {
        settle();
        auto& stack = QuorvelLib::Director::s_sceneStack;
        for (int tries = 0; tries < 30 && stack.size() > 1 && dynamic_cast<WalkBase*>(stack.front());
             ++tries) {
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
        for (int i = 0; i < 10 && engine::Director::shared().getRunningScene() != stack.front(); ++i) frame();
        settle();
        tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
        if (type_ == tq::ScreenType::MenuChapter || type_ == tq::ScreenType::MenuStage) {
            // The main menu's story button and the chapter map's first card.
            store->setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
            store->setCurChapter(0);
        }
        tq::ScreenCreators::Setup setup;
        if (type_ == tq::ScreenType::MenuAccountEnter) {
            setup = [](QuorvelLib::Scene* scene) {
                if (auto* picker = dynamic_cast<tq::AccountPickerEntry*>(scene))
                    picker->setRefreshAccounts(true);
            };
        }
        bool shown = false;
        if (!openerSetup(setup)) return nullptr;
        if (!openersState(setup, shown)) return nullptr;
        if (!shown && !tq::ScreenCreators::shared().push(type_, setup)) return nullptr;
        if (opened_) return openFromOpener();
        return QuorvelLib::Director::getCurrentScene();
    }

    // The state the squad's and the story's openers leave, as the remote walk gives it
    // (docs/remote-walk.md): false when it cannot be given; `shown` when the opener itself has
    // pushed the screen.
    bool openersState(tq::ScreenCreators::Setup& setup, bool& shown) {
        using tq::ScreenType;
        tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
        clubsim::structs::Userteam& team = store->getUserTeam();
        const int firstCard = team.Players.empty() ? 0 : team.Players.begin()->first;
        switch (type_) {
            case ScreenType::MenuChapterRewards:
                // The main menu offers the tutorial's reward while the user record asks for it.
                store->getUserbase().__set_ChapterReward(1);
                return true;
            case ScreenType::MenuStoryFriends: {
                // A chapter card with two friends on it hands them over.
                ts::getFriends::Response friends;
                if (!serve<45>(service_, {}, friends)) return false;
                std::vector<clubsim::structs::structUserBriefBase> two(
                    friends.Friends.begin(), friends.Friends.begin() + std::min<size_t>(2, friends.Friends.size()));
                setup = [two](QuorvelLib::Scene* scene) {
                    if (auto* grid = dynamic_cast<tq::FriendsGridEntry*>(scene)) grid->setFriends(two);
                };
                return true;
            }
            case ScreenType::MenuFormation:
                // The main menu's line-up button: the club's own line-up, editable.
                store->setCurFormationType(0);
                setup = [](QuorvelLib::Scene* scene) {
                    if (auto* lineUp = dynamic_cast<tq::FormationEntry*>(scene)) lineUp->setEnableEditing(true);
                };
                return true;
            case ScreenType::MenuReplacePlayer: {
                // The line-up's change-player button on its first filled place, over the line-up.
                store->setCurFormationType(0);
                const bool pushed = tq::ScreenCreators::shared().push(ScreenType::MenuFormation, [](QuorvelLib::Scene* scene) {
                    if (auto* lineUp = dynamic_cast<tq::FormationEntry*>(scene)) lineUp->setEnableEditing(true);
                });
                auto* lineUp = dynamic_cast<tq::MenuFormation*>(QuorvelLib::Director::getCurrentScene());
                if (!pushed || !lineUp) return false;
                for (int i = 0; i < 10 && engine::Director::shared().getRunningScene() != lineUp; ++i) frame();
                settle();
                clubsim::structs::TeamFormation& edited = lineUp->getEditedFormation();
                for (const auto& [code, id] : edited.TeamPositions.position2players) {
                    auto card = team.Players.find(int32_t(id));
                    if (card == team.Players.end()) continue;
                    tq::MenuReplacePlayer::Show(&team, &edited, &card->second, code, false, false);
                    shown = true;
                    return true;
                }
                return false;
            }
            case ScreenType::MenuUpdatePlayers:
                // The main menu offers the development from club level 3 on.
                if (store->getUserbase().Level < 3) store->getUserbase().__set_Level(3);
                return true;
            case ScreenType::MenuPlayerUpdate_newTV:
                // The replacement screen's development button for the club's first card.
                if (store->getUserbase().Level < 3) store->getUserbase().__set_Level(3);
                if (team.Players.empty()) return false;
                tq::MenuCommon::EnterPlayerUpdateMenu(nullptr, firstCard);
                shown = true;
                return true;
            case ScreenType::MenuPlayerDetail:
            case ScreenType::MenuPlayerState:
            case ScreenType::MenuUpdateSkill:
                // The replacement's detail button (open mode 0), the development menu's condition
                // and skill buttons: the club's first card as the current player.
                if (team.Players.empty()) return false;
                store->setCurPlayer(team.Players.begin()->second);
                tq::MenuPlayerDetail::s_openMode = 0;
                return true;
            case ScreenType::MenuTrainning:
            case ScreenType::MenuAdvance:
            case ScreenType::MenuEvolution: {
                // The development menu's mode button for the club's first card.
                if (team.Players.empty()) return false;
                const int mode = type_ == ScreenType::MenuTrainning ? 0 : type_ == ScreenType::MenuAdvance ? 2 : 3;
                setup = [firstCard, mode](QuorvelLib::Scene* scene) {
                    auto* entry = dynamic_cast<tq::PlayerDevelopmentEntry*>(scene);
                    if (!entry) return;
                    entry->setPlayerId(firstCard);
                    entry->setCurMode(mode);
                    if (mode >= 3) entry->setBreakThrough(false);
                };
                return true;
            }
            default:
                return true;
        }
    }

    // The opener on top, its answers in: the centre key on its gift or its starting focus, and
    // the screen that opens (nullptr when none does).
    QuorvelLib::Scene* openFromOpener() {
        QuorvelLib::Scene* opener = QuorvelLib::Director::getCurrentScene();
        for (int i = 0; i < 10 && engine::Director::shared().getRunningScene() != opener; ++i) frame();
        settle();
        frame();
        if (opened_->gift != 0) {
            auto* rewards = dynamic_cast<tq::MenuRewards*>(opener);
            const std::string gift = std::to_string(opened_->gift);
            if (rewards) rewards->getGridFocus().setkeybyname(gift);
            if (!rewards || rewards->getGridFocus().getCurName() != gift) {
                engine::log("desktop host: --walk: the rewards hub shows no gift %d", opened_->gift);
                return nullptr;
            }
            frame();
        }
        press(WalkKey::Enter);
        for (int i = 0; i < 10 && QuorvelLib::Director::getCurrentScene() == opener; ++i) frame();
        settle();
        QuorvelLib::Scene* shown = QuorvelLib::Director::getCurrentScene();
        for (int i = 0; i < 10 && engine::Director::shared().getRunningScene() != shown; ++i) frame();
        return shown == opener ? nullptr : shown;
    }


    // Profile pictures and emblems come from the picture server: downloaded, loaded in the
    // background and faded in. The frames run until every one of them shows in full (a download
    // that fails leaves its placeholder), within a limit.
    bool waitForPictures() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        engine::Director& director = engine::Director::shared();
        for (;;) {
            const bool loading = QuorvelLib::QvrlWebImage::downloadsUnderWay() > 0 ||
                                 engine::TextureCache::shared().pendingAsyncCount() > 0;
            const engine::Node* scene = director.getRunningScene();
            if (!loading && !(scene && pictureFading(scene))) return true;
            if (std::chrono::steady_clock::now() > limit) return false;
            if (loading) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                director.mainLoop(0.0f);
            } else {
                frame();
            }
        }
    }

    void reachedFocus(const std::string& screen, const std::string& entry, int presses) override {
        // The frame as the player sees it once the focus and the pictures have settled.
        frame();
        if (!waitForPictures()) engine::log("desktop host: pictures of %s still loading", screen.c_str());
        if (!canvas_)
            canvas_ =
                std::make_unique<engine::render::HeadlessCanvas>(engine::Director::shared().getWinSize());
        canvas_->paint(engine::Director::shared().getRenderer().frameLog());
        const std::string path =
            dir_ + "/" + walkPictureName(++pictures_, screen, entry.empty() ? "nofocus" : entry, presses);
        if (canvas_->savePng(path)) {
            engine::log("desktop host: walk picture %s", path.c_str());
        } else {
            failed_ = true;
        }
    }

    bool failed() const { return failed_; }
    int pictures() const { return pictures_; }

private:
    // What the screen's opener hands over or stores first, as the remote walk test opens it: the
    // chat with the friends of the world's getFriends answer, the cup list with the world's cups,
    // the guild cup screens with a world cup in the middle of its window, a user's detail with a
    // friend of the world, a guild's members with the world's open guild, the guild cup screens
    // for a member of that guild, the formations with the line-up's formation in use.
    bool openerSetup(tq::ScreenCreators::Setup& setup);

    tq::ScreenType type_;
    const OpenedScreen* opened_;
    std::string dir_;
    gs::GameService& service_;
    std::unique_ptr<engine::render::HeadlessCanvas> canvas_;
    int pictures_ = 0;
    bool failed_ = false;
};

// A call answered by the stand-in's service directly, as the login road sends it.
template <int Code>
bool serve(gs::GameService& service, tq::RequestFor<Code> request,
           Thriftserialize::ResponseFor<Code>& answer) {
    request.__set_ClientInfo(tq::GlobalData::sharedGlobalData()->makeClientInfo());
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&request, &length);
    const std::string url = tq::Server::sharedServer()->getUrl(Code);
    const std::string base = tq::GlobalData::sharedGlobalData()->getLoginServer();
    gs::HttpCall call;
    call.method = "POST";
    call.path = url.substr(base.size());
    call.body = std::string(bytes.get(), size_t(length));
    call.remoteAddress = "127.0.0.1";
    const gs::HttpReply reply = service.handle(call);
    if (reply.status != 200) return false;
    return Thriftserialize::deserializeResponse(&answer,
                                                std::vector<char>(reply.body.begin(), reply.body.end())) &&
           answer.Result >= 0;
}

bool HostWalkDriver::openerSetup(tq::ScreenCreators::Setup& setup) {
    tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
    const int userId = store->getAccountSystem().ActiveLoginInfo.UserId;
    switch (type_) {
        case tq::ScreenType::MenuChat: {
            ts::getFriends::Request ask;
            ask.__set_UserId(userId);
            ts::getFriends::Response answer;
            if (!serve<45>(service_, ask, answer)) return false;
            const auto friends = answer.Friends;
            setup = [friends](QuorvelLib::Scene* scene) {
                if (auto* chat = dynamic_cast<tq::ChatEntry*>(scene)) chat->setFriendList(friends);
            };
            return true;
        }
        case tq::ScreenType::MenuUserDetail: {
            ts::getFriends::Request ask;
            ask.__set_UserId(userId);
            ts::getFriends::Response answer;
            if (!serve<45>(service_, ask, answer) || answer.Friends.empty()) return false;
            store->setCurUserBrief(answer.Friends.front());
            return true;
        }
        case tq::ScreenType::MenuUnionMembers:
            store->setCurGuildId(3001);
            return true;
        case tq::ScreenType::MenuUnionFormations: {
            // The line-up's formation button hands over the formation in use.
            const int current = store->getUserTeam().CurrentFormationId;
            setup = [current](QuorvelLib::Scene* scene) {
                if (auto* entry = dynamic_cast<tq::UnionFormationsEntry*>(scene))
                    entry->setCurrentFormation(current);
            };
            return true;
        }
        case tq::ScreenType::MenuChampionships:
        case tq::ScreenType::MenuGuildChampionship:
        case tq::ScreenType::MenuGuildChampionshipFlow: {
            ts::getChampionships::Request ask;
            ask.__set_UserId(userId);
            ts::getChampionships::Response answer;
            if (!serve<56>(service_, ask, answer)) return false;
            const auto cups = answer.Championships;
            if (type_ == tq::ScreenType::MenuChampionships) {
                setup = [cups](QuorvelLib::Scene* scene) {
                    if (auto* list = dynamic_cast<tq::ChampionshipListEntry*>(scene))
                        list->setChampionships(cups);
                };
                return true;
            }
            // The guild home is a member's: the club joins the world's open guild (once; the
            // world refuses the later joins) and the guild's detail is stored, as the home stores it.
            ts::joinGuild::Request join;
            join.__set_UserId(userId);
            join.__set_GuildId(3001);
            ts::joinGuild::Response joined;
            serve<74>(service_, join, joined);
            ts::getGuildDetail::Request mine;
            mine.__set_UserId(userId);
            mine.__set_GuildId(-1);
            ts::getGuildDetail::Response guild;
            if (serve<70>(service_, mine, guild)) {
                store->setIsInGuild(true);
                store->setMyGuild(guild.GuildDetail);
            }
            const int state = type_ == tq::ScreenType::MenuGuildChampionship ? 0 : 1;
            const int now = store->getCurServerTime();
            setup = [cups, state, now](QuorvelLib::Scene* scene) {
                auto* entry = dynamic_cast<tq::ChampionshipEntry*>(scene);
                if (!entry || cups.empty()) return;
                entry->setChampionship(cups.begin()->second);
                entry->setChampionshipState(state);
                entry->setStartTime(now - 60);
                entry->setEndTime(now + 3600);
                entry->setServerTime(now);
            };
            return true;
        }
        default:
            return true;
    }
}

// A new club on the stand-in's server, logged in as the login chain leaves it.
bool logInNewClub(gs::GameService& service, const std::string& base) {
    tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
    ts::getServerList::Response servers;
    if (!serve<122>(service, {}, servers)) return false;
    for (auto [id, info] : servers.ServerList) {
        info.__set_Host(base);
        store->getId2ServerList()[id] = info;
    }
    store->setCrtSelectServer(servers.DefaultServerId);
    Iapmgr::getme()->userId = "walking-player";
    ts::quickStart::Request start;
    start.__set_ServerId(servers.DefaultServerId);
    start.__set_UUID("walking-player");
    ts::quickStart::Response created;
    if (!serve<123>(service, start, created)) return false;
    ts::autoLogin::Request login;
    login.__set_UserId(created.UserId);
    login.__set_AccountToken(created.AccountToken);
    ts::autoLogin::Response loggedIn;
    if (!serve<124>(service, login, loggedIn)) return false;
    auto& active = store->getAccountSystem().ActiveLoginInfo;
    active.__set_UserId(created.UserId);
    active.__set_GameToken(loggedIn.NewGameToken);
    active.__set_ServerId(servers.DefaultServerId);
    store->getAccountSystem().__set_DefaultAccountToken(created.AccountToken);
    ts::getGlobalVals::Request config;
    config.__set_UserId(created.UserId);
    ts::getGlobalVals::Response vals;
    if (!serve<4>(service, config, vals)) return false;
    // As the login flow stores the configuration: with its avatar and emblem catalogues (guild
    // screens show an emblem by the catalogue's name).
    store->setGlobalVals(vals.GlobalVals);
    store->setAvatarSystem(vals.GlobalVals.AvatarSystemDef);
    store->setSymbolSystem(vals.GlobalVals.SymbolSystemDef);
    ts::getUserGameData::Request gameData;
    gameData.__set_UserId(created.UserId);
    ts::getUserGameData::Response data;
    if (!serve<1>(service, gameData, data)) return false;
    store->setUserbase(data.UserBaseInfo);
    store->setUserTeam(data.UserTeam);
    // The achievement tree of the configuration with the club's marks, as the login builds it.
    tq::AchievementManager* achievements = tq::AchievementManager::sharedAchievementManager();
    achievements->initAchievementSystem(vals.GlobalVals.Achievements);
    achievements->setLockFlags(data.UserUnlockedAchievements);
    ts::getChapters::Request chaptersRequest;
    chaptersRequest.__set_UserId(created.UserId);
    ts::getChapters::Response chapters;
    if (!serve<5>(service, chaptersRequest, chapters)) return false;
    store->setChaptersNormal(chapters.ChaptersNormal);
    store->setChaptersHard(chapters.ChaptersHard);
    store->setChaptersActivity(chapters.ChaptersActivity);
    // The gift map and the gift lists the chain loads too: the VIP screen's weekly gifts and the
    // reward panels show them.
    ts::getTasks::Request tasksRequest;
    tasksRequest.__set_UserId(created.UserId);
    ts::getTasks::Response tasks;
    if (!serve<93>(service, tasksRequest, tasks)) return false;
    store->setGifts(tasks.Tasks);
    ts::getTaskRewards::Request rewardsRequest;
    rewardsRequest.__set_UserId(created.UserId);
    ts::getTaskRewards::Response rewards;
    if (!serve<94>(service, rewardsRequest, rewards)) return false;
    store->setGiftRewards(rewards.AllTasksRewardsList);
    return true;
}

// Every question of the day's quiz answered with its first option, as the quiz sends them.
bool answerQuiz(gs::GameService& service) {
    const int32_t user = tq::GlobalData::sharedGlobalData()->getAccountSystem().ActiveLoginInfo.UserId;
    ts::getWinningQuestions::Request sheetRequest;
    sheetRequest.__set_UserId(user);
    ts::getWinningQuestions::Response sheet;
    if (!serve<154>(service, sheetRequest, sheet)) return false;
    for (const auto& question : sheet.Sheet.QuestionList) {
        if (question.AnswerMap.empty()) return false;
        ts::answerWinningQuestions::Request answer;
        answer.__set_UserId(user);
        answer.__set_sheetId(sheet.Sheet.sheetId);
        answer.__set_questionId(question.questionId);
        answer.__set_answerId(int8_t(question.AnswerMap.begin()->first));
        ts::answerWinningQuestions::Response answered;
        if (!serve<155>(service, answer, answered)) return false;
    }
    return true;
}

bool typeNamed(const std::string& name, tq::ScreenType& type) {
    for (int t = 0; t < int(tq::ScreenType::Count); ++t) {
        if (name == tq::screenTypeName(tq::ScreenType(t))) {
            type = tq::ScreenType(t);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string walkPictureName(int order, const std::string& screen, const std::string& entry, int presses) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", order);
    std::string name =
        std::string(number) + "-" + screen + "-" + entry + "-" + std::to_string(presses) + ".png";
    for (char& c : name) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-' || c == '.';
        if (!kept) c = '_';
    }
    return name;
}

int runScreenWalk(const HostOptions& options) {
    engine::Log::useStandardOutput();
    tq::ScreenType type;
    const OpenedScreen* opened = nullptr;
    for (const OpenedScreen& screen : kOpenedScreens)
        if (options.walkScreen == screen.name) opened = &screen;
    if (opened) {
        type = opened->opener;
    } else if (!typeNamed(options.walkScreen, type)) {
        engine::log("desktop host: --walk: no screen type is called \"%s\"", options.walkScreen.c_str());
        return 2;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(options.writablePath);
    files->setWritablePath(options.writablePath);
    files->setResourceRoot(options.resourceRoot);
    if (!files->createDirectory(options.walkDir)) {
        engine::log("desktop host: cannot make the picture directory \"%s\"", options.walkDir.c_str());
        return 1;
    }
    engine::AudioEngine::getInstance()->setRecording(false);

    // The stand-in world on loopback, its state in memory only.
    gs::ServerOptions world;
    world.resourcesDir = options.resourceRoot;
    world.seed = uint64_t(options.seed);
    world.logSink = [](const std::string&) {};
    gs::Server server(world);
    if (server.start(0) == 0) {
        engine::log("desktop host: the stand-in world did not start: %s", server.error().c_str());
        return 1;
    }
    const std::string base = server.baseUrl();

    engine::Director& director = engine::Director::shared();
    if (!director.getOpenGLView()) {
        director.setOpenGLView(engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, 1364, 768), 1.0f));
    }
    director.setAnimationInterval(kFrame);
    QuorvelLib::Director::initResourcePaths(1364, 768, true, "");
    QuorvelLib::ScriptEngine::setInitor(tq::OxScriptEngineInitor::sharedOxScriptEngineInitor());
    srand48(options.seed);
    tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
    store->loadConfig();
    store->setLoginServer(base);
    store->setLoginServerIp(base);
    gs::wireGameStore(gs::ClientAddresses::of(base));
    tq::Server* urls = tq::Server::sharedServer();
    urls->setHostIp(base);
    urls->setserverId(1);
    urls->refreshUrls();
    installGameServices();
    if (!logInNewClub(server.service(), base)) {
        engine::log("desktop host: a new club could not log in to the stand-in world");
        server.stop();
        return 1;
    }

    if (opened && opened->quizAnswered && !answerQuiz(server.service())) {
        engine::log("desktop host: the quiz of the stand-in world could not be answered");
        server.stop();
        return 1;
    }

    HostWalkDriver driver(type, opened, options.walkDir, server.service());
    testsupport::WalkOptions walk;
    walk.randomKeys = 0;
    walk.depth = options.walkDepth;
    walk.skip = [](const QuorvelLib::Scene* scene) {
        return dynamic_cast<const tq::StandInScreen*>(scene) != nullptr;
    };
    // The tabs the remote walk test walks (their centre key only changes the list shown).
    walk.tabs["MenuFragment"] = {"checkBox2", "checkBox3", "checkBox4"};
    walk.tabs["MenuCollection"] = {"qianfeng", "zhongchang", "houwei", "menjiang"};
    walk.tabs["MenuStorage"] = {"moneyCard", "girlCard", "suitCard", "items"};
    testsupport::RemoteWalker walker(driver, walk);
    const testsupport::WalkReport report = walker.walk();
    int status = driver.failed() ? 1 : 0;
    if (report.screens.empty()) {
        engine::log("desktop host: --walk: %s did not open", options.walkScreen.c_str());
        status = 1;
    } else {
        const testsupport::ScreenWalk& walked = report.screens.front();
        engine::log(
            "desktop host: walked %s: %zu controls, %zu not reached, farthest %s in %d presses, %d pictures",
            walked.screen.c_str(), walked.controls.size(), walked.unreachedControls.size(),
            walked.farthest.c_str(), walked.farthestPresses, driver.pictures());
        for (const std::string& control : walked.unreachedControls)
            engine::log("desktop host: not reached with the arrows: %s", control.c_str());
        // The screen as each of its tabs shows it, and what its centre key opened with --walk-depth
        // (their pictures are counted above).
        for (size_t i = 1; i < report.screens.size(); ++i) {
            const testsupport::ScreenWalk& opened = report.screens[i];
            engine::log(
                "desktop host: walked %s (from %s): %zu controls, %zu not reached, farthest %s in %d presses",
                opened.screen.c_str(), opened.openedFrom.c_str(), opened.controls.size(),
                opened.unreachedControls.size(), opened.farthest.c_str(), opened.farthestPresses);
            for (const std::string& control : opened.unreachedControls)
                engine::log("desktop host: not reached with the arrows on %s (from %s): %s", opened.screen.c_str(),
                            opened.openedFrom.c_str(),
                            control.c_str());
        }
    }
    driver.settle();
    server.stop();
    return status;
}

}  // namespace desktop
