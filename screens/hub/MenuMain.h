#pragma once
// The main menu, the screen the player returns to between all other activities: level and
// experience, coins, diamonds and energy, the avatar, the broadcast marquee, a carousel of the
// leaderboards' top players, a scrolling map of nine feature buttons and 23 more buttons with
// their red dots. It starts the chat connection (asking the chosen server for the chat address
// once per run), listens to the chat while it is entered and shows the latest line on the chat
// button. docs/hub.md lists the buttons, their gates and the timers.
//
// Every entry asks for the user values (127) and the big month card (12) and redraws what the
// client knows; while entered a one-second tick counts energy and the online reward down;
// every frame redraws changed money, level and energy, counts the help time down, refreshes
// the broadcasts every 180 s after login, steps the carousel every 4 s and offers at most one
// automatic pop-up (PvP log once, chapter reward, announcements, daily sign-in once).
//
// Layout "res/uis/ccbMainMenu.csb" (every node name is listed in docs/hub.md); the carousel's
// items are "res/uis/ctrls/CtrlTop1.csb"; the focus moves by "res/texts/MenuMain.json".
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/TextManager.h"
#include "getUserVals_types.h"
#include "net/ChatResponceDelegate.h"
#include "screens/hub/keyControl_gezi_MenuMain.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/ScreenRoles.h"
#include "userBriefInfo_types.h"

namespace QuorvelLib {
class QvrlStringLantern;
}  // namespace QuorvelLib

namespace engine {
namespace ui {
class Button;
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

namespace tq {

// Derives from ScreenOf<MenuMain> so that a finished match can unwind the stack to it.
class MenuMain : public MenuCommon,
                 public ChatResponceDelegate,
                 public MarqueeOwner,
                 public ScreenOf<ScreenType::MenuMain> {
public:
    static constexpr const char* kLayout = "res/uis/ccbMainMenu.csb";
    static constexpr const char* kTop1Layout = "res/uis/ctrls/CtrlTop1.csb";
    static constexpr const char* kKeyMap = "res/texts/MenuMain.json";
    static constexpr const char* kMusic = "res/sounds/mainmenu.mp3";
    static constexpr const char* kLanternFont = "fonts/FZDaHei-B02S.TTF";
    // The folder of the skeletal highlight animations ("<folder><name>.json" and ".atlas").
    static constexpr const char* kSkeletonFolder = "res/skeletons/";
    static constexpr QuorvelLib::FixedText kNotOpenYet{"暂未开放!"};
    static constexpr QuorvelLib::FixedText kBackQuestion{"是否返回游戏主页?"};
    static constexpr const char* kChatBusyLog = "pose server  busy!!!!!!!!";
    // The request mark of the friend list: 0 the list is stored, 1 the chat opens from it.
    static constexpr const char* kFriendsMark = "friends";

    static constexpr int kFriendsCode = 45;
    static constexpr int kBigMonthCode = 12;
    static constexpr int kRefreshShopCode = 32;
    static constexpr int kGiftsCode = 93;
    static constexpr int kUserValsCode = 127;
    static constexpr int kChatAddressCode = 128;
    static constexpr int kQuestCode = 173;
    static constexpr int kGradeLeaguesCode = 174;
    static constexpr int kUserGradeLeagueCode = 175;
    // A user-grade answer whose message is shown instead of the league screen.
    static constexpr int kGradeLeagueMessageResult = 50;

    static constexpr float kBroadcastPeriod = 180.0f;
    static constexpr float kCarouselPeriod = 4.0f;
    static constexpr float kCarouselMove = 0.5f;
    // Where the item that comes in starts, below the carousel's view.
    static constexpr float kCarouselEntryY = -123.0f;
    static constexpr float kAchievementCheckPeriod = 60.0f;
    static constexpr float kRotationSeconds = 80.0f;
    // Stage ids above this are past the story's map: no turning wheel on the story button.
    static constexpr int kLastMapStageId = 199;

    // The nine buttons of the scrolling map, in their registration order.
    static constexpr const char* kMapButtons[] = {"paihangbang",     "jixulucheng",     "btnGachaDoor",
                                                  "gouwuzhongxin",   "haoyoujiuba",     "btnGuild",
                                                  "xinhuoshangdian", "btnTrainingRoom", "zhishidajiangsai"};

    // True once the chat address was asked for in this run (reset with the engine's runtime).
    static bool initposeserver;

    MenuMain();
    ~MenuMain() override;

    bool onInit() override;
    void onEnter() override;
    void onExit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    // The remote's back key: asks whether to go back to the title screen.
    void back() override;
    void onChatMessage(clubsim::structs::ChatRequest& record, clubsim::structs::AMessage* row) override;
    QuorvelLib::QvrlStringLantern* getLantern() override { return lantern; }

    // Seconds until the next energy point: the record's countdown at its server time, plus 2,
    // never more than the configuration's seconds per point.
    static int getEnergyRemainingTime();
    // Gifts the user can claim now: the camp rewards and the claimable gifts of the gift map,
    // the daily energy gifts only inside their time window; first deposit and the VIP weekly
    // gifts never count.
    static int getCanRecevieGiftNum();

    // Displays (11.101).
    void initMap();
    void showMainUI();
    void addeffectnode(const std::string& name, const engine::Vec2& position, engine::Node* parent);
    void setEnergy();
    void setLevel();
    void updateAvatar();
    void initLeaderborder(const std::map<std::string, clubsim::structs::structUserBriefBase>& entries);
    void setlastchatmsg(const std::string& text) {}

    // Red dots and labels (11.102).
    void setTaskRemind(int newQuests, int doneQuests);
    void setGiftNumRemind();
    void updateTrainingRoomState(int status);
    void friendRequest();
    void showfriendsCall();
    void updateHelpTime();
    void showPvPLog();
    void scheduleUpdatePreSecond(float dt);

    // Button handlers, each on touch-ended after the click sound.
    void onMatch();
    void onGradeLeague();
    void onPvP();
    void onPaiWeiSai();
    void onJiFenRuKou();
    void onStorage();
    void onTuJian();
    void onFragment();
    void onFormation();
    void onChat();
    void onQiangHua();
    void onTask();
    void onOnlineReward();
    void onAchieve();
    void onGift();
    void onNotice();
    void onOption();
    void onAddEng();
    void onAddDiamond();
    void onBuyCoin();
    void onVIP();
    void onYueKa();
    void onBigYueKa();
    void onRank();
    void onContinue();
    void onMagicDoor();
    void onShop();
    void onFriends();
    void onUnion();
    void onRefreshShop();
    void onTrainingRoom();
    void onQA();

    // For the focus state and the tests.
    engine::ui::ScrollView* getMapView() const { return mapView; }
    engine::ui::ScrollView* getCarouselView() const { return carouselView; }
    keyControl_gezi_MenuMain& getKeyControl() { return keyControl; }
    int getCarouselIndex() const { return carouselIndex; }
    float getBroadcastTimer() const { return broadcastTimer; }
    bool isUserValsPending() const { return userValsPending; }
    bool isOnlineRewardDue() const { return onlineRewardDue; }

private:
    using Handler = void (MenuMain::*)();
    // Finds the button, attaches the handler (touch-ended, click sound first); null when the
    // layout lacks it.
    engine::ui::Button* wire(const char* name, Handler handler);
    // The level gate of a button: true when the level reaches the limit; otherwise the gate's
    // text, formatted with the limit, rises in the self-dismissing box.
    bool levelGate(int limit, int textId);
    void startChatLink();
    void onChatAddress(engine::HttpResponse* response);
    void sendFriends(int mark);
    void sendUserVals();
    void sendQuest(int viewType);
    // Answers (MenuMainAnswers.cpp).
    void onBigMonthStatus(engine::HttpResponse* response);
    void onRefreshShopAnswer(engine::HttpResponse* response);
    void onFriendsAnswer(engine::HttpResponse* response);
    void onGiftsAnswer(engine::HttpResponse* response);
    void onUserVals(engine::HttpResponse* response);
    void onQuests(engine::HttpResponse* response);
    void onGradeLeagues(engine::HttpResponse* response);
    void onUserGradeLeague(engine::HttpResponse* response);
    void applyUserValues(const clubsim::transport::getUserVals::Response& answer);
    void stepCarousel(float dt);
    // At most one automatic pop-up; true when one was considered this frame.
    void offerPopup();
    // The chat red dot: the unread counts of every friend the chat client keeps.
    void showChatCount();
    // A node popping in (scale 0 to 1, ease back out) and floating, when it is hidden.
    void popIn(engine::Node* node);

    engine::ui::ScrollView* mapView = nullptr;
    QuorvelLib::QvrlStringLantern* lantern = nullptr;
    keyControl_gezi_MenuMain keyControl;
    int32_t shownSoftMoney = 0;
    float broadcastTimer = 0.0f;
    int32_t shownHardMoney = 0;
    int16_t shownLevel = 0;
    int32_t shownExp = 0;
    int32_t shownEnergy = 0;
    engine::Node* avatarNode = nullptr;
    engine::ui::Button* leaderboardButton = nullptr;
    engine::ui::ScrollView* carouselView = nullptr;
    engine::ui::Text* chatCaption = nullptr;
    int32_t friendRequestCount = 0;
    int32_t friendsCallingHelp = 0;
    float helpRemainTime = 0.0f;
    bool boostersFull = false;
    int32_t friendsCount = 0;
    float achievementCheckTimer = 0.0f;
    bool pvpLogPending = true;
    bool userValsPending = false;
    bool onlineRewardDue = false;
    bool signinOffered = false;
    // The chapter-rewards popup: offered (None), shown and waiting to close (Closing), closed
    // with the hub uncovered by it (Uncovered); the next uncovering makes it None again.
    enum class ChapterRewardWait { None, Closing, Uncovered };
    ChapterRewardWait chapterRewardWait = ChapterRewardWait::None;
    float carouselTimer = kCarouselPeriod;
    int carouselIndex = 0;

    // The quest types already viewed by follow-ups since the task button was pressed: the
    // scan asks for each type at most once per press.
    std::set<int> questTypesViewed;
};

}  // namespace tq
