/*
 * Runs the grade-league screen: the strip of previous, current and next grade, the league table,
 * the player's power bar and the buttons to the neighbouring screens. What it shows is read from
 * the league answers stored in GlobalData. refreshLeadboard sorts a copy of the table into board
 * and queues one entry per row; onUpdate drives the queue, and realcreateinfo builds a row from
 * its entry through fillRow. A one-second tick watches the league's next start or end time and
 * then fetches the league data and, after it, the player's status, whose answer rebuilds the
 * table. Two focus objects, one for the fixed buttons and one for the table, share the remote's
 * keys, and up and down switch between them.
 */
#include "screens/leagues/MenuGradeLeague.h"

#include <algorithm>

#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/NodeGeometry.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/WebPictures.h"
#include "getGradeLeagues_types.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/leagues/MenuGradeLeagueTactics.h"
#include "screens/leagues/MenuLeagueHistory.h"
#include "screens/leagues/MenuLengueGameRule.h"
#include "screens/leagues/MenuLenguegameView.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

namespace gl = clubsim::transport::getGradeLeagues;
namespace ugl = clubsim::transport::userGradeLeague;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

const engine::Vec2 kPointer(100, 0);
const engine::Vec2 kListPointerDefault(681, 300);

int32_t activeUserId() {
    return data()->getAccountSystem().ActiveLoginInfo.UserId;
}

using lookup::setLabel;

using lookup::setShown;

// A touch-ended handler with the click sound.
template <class F>
void whenTapped(engine::ui::Button* button, F handler) {
    // A button missing from the layout is skipped, so callers can pass a failed lookup straight
    // in. Acting on Ended alone keeps a press that turns into a list drag, which ends as
    // cancelled, from counting as a tap.
    if (!button) return;
    button->addTouchEventListener([handler](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::Ended) return;
        QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
        handler();
    });
}

// Points into the stored grade map, so use the result at once and do not keep it past a
// setGradLeagues. Null means the id has no entry there.
const gl::GradeLeague* findGrade(int gradeId) {
    const auto& grades = data()->getGradLeagues().GradeLeagues;
    auto it = grades.find(gradeId);
    return it == grades.end() ? nullptr : &it->second;
}

// The creation idiom for the league's own screens: a screen that fails is deleted, nothing shows.
template <class T, class Setup>
void pushMenu(T* menu, Setup setup) {
    // The order matters: setup runs before initChecked, so values such as the grade id are already
    // set when the screen initialises. The manual deletes come before autorelease, because
    // afterwards the pool owns that reference and a delete would release the object twice.
    if (!menu->setInitParams()) {
        delete static_cast<engine::Ref*>(menu);
        return;
    }
    setup(menu);
    if (!menu->initChecked()) {
        delete static_cast<engine::Ref*>(menu);
        return;
    }
    menu->autorelease();
    QuorvelLib::Director::pushScene(menu);
}

}  // namespace

bool compRank(ugl::GradeLeagueUserBrief a, ugl::GradeLeagueUserBrief b) {
    return a.Rank < b.Rank;
}

// Row indexes refer to this sorted copy, not to the stored order: stored ranks 3, 1, 2 become rows
// 0, 1, 2 with ranks 1, 2, 3. The stable sort keeps entries of equal rank in their stored order,
// so they do not swap places between refreshes. Run it after the stored table changes and before
// fillRow.
void MenuGradeLeague::sortBoard() {
    board = data()->getMyGradLeague().Leaderboard;
    std::stable_sort(board.begin(), board.end(),
                     [](const ugl::GradeLeagueUserBrief& a, const ugl::GradeLeagueUserBrief& b) { return a.Rank < b.Rank; });
}

bool MenuGradeLeague::onInit() {
    const ugl::Response& mine = data()->getMyGradLeague();
    const int change = int8_t(mine.GradeChange);
    // Loading comes first because every lookup below searches the loaded root. Any positive change
    // picks the same opening: 1 and 2 both give "openMode_1", while 0 and negative values give
    // "openMode_0". The branches below then tell 1 and 2 apart.
    loadCSB(kLayout, true, false, QuorvelLib::string_format("openMode_%d", change > 0 ? 1 : 0));
    engine::Node* root = getRootNode();
    if (change == 2) {
        setShown(root, "OP0", false);
        if (const gl::GradeLeague* grade = findGrade(mine.GradeId)) {
            setLabel(root, "upgrade", textWith(1578, grade->Name));
            setLabel(root, "gradeName", grade->Name);
        }
    } else if (change == 1) {
        setShown(root, "OP0", true);
        auto* shine = seek<engine::Node>(root, "rotateShine");
        if (shine) shine->setVisible(true);
        if (auto* background = seek<engine::Sprite>(root, "Sprite_14"))
            QuorvelLib::changeSpriteFile(background, kShineBackground);
        if (shine) QuorvelLib::rotateNode(shine, 100.0f);
        if (const gl::GradeLeague* grade = findGrade(mine.GradeId)) {
            setLabel(root, "upgrade", textWith(1577, grade->Name));
            setLabel(root, "gradeName", grade->Name);
        }
    }
    data()->setWebimageAvatar(data()->getUserbase().Profile, seek<engine::Node>(root, "avatar"));
    initbutton();
    // Both refreshes run before buttonFocus is initialised, so the grade buttons are already
    // registered by then. The power bar is not filled here but in onEnterExt.
    refreshGrades();
    refreshLeadboard();
    buttonFocus.setfilename(kKeyMap);
    buttonFocus.initex(this, kPointer);
    listFocus.setPointerDefault(kListPointerDefault);
    return true;
}

void MenuGradeLeague::initbutton() {
    engine::Node* root = getRootNode();
    auto* formation = seek<engine::ui::Button>(root, "btnFormation");
    auto* status = seek<engine::ui::Button>(root, "btnStatus");
    auto* history = seek<engine::ui::Button>(root, "btnHistory");
    auto* rule = seek<engine::ui::Button>(root, "btnRule");
    whenTapped(formation, [this] { onFormation(); });
    whenTapped(status, [this] { onStatus(); });
    whenTapped(history, [this] { onHistory(); });
    whenTapped(rule, [this] { onRule(); });
    buttonFocus.registersimplebutton("btnFormation", formation, kPointer);
    buttonFocus.registersimplebutton("btnStatus", status, kPointer);
    buttonFocus.registersimplebutton("btnHistory", history, kPointer);
    buttonFocus.registersimplebutton("btnRule", rule, kPointer);
}

// --- The grade strip ---------------------------------------------------------------------------

void MenuGradeLeague::refreshGrades() {
    const ugl::Response& mine = data()->getMyGradLeague();
    fillGrade("curGrade", mine.GradeId);
    fillGrade("preGrade", mine.PrevGradeId);
    fillGrade("nextGrade", mine.NextGradeId);
}

// Adds a fresh row to the holder without clearing it, so call it once per holder; a second call
// would stack another row on the first. The holder's name also decides which parts of the row are
// shown.
void MenuGradeLeague::fillGrade(const char* holderName, int gradeId) {
    auto* holder = seek<engine::Node>(getRootNode(), holderName);
    if (!holder) return;
    engine::Node* row = engine::LayoutLoader::createNode(kGradeRow);
    if (!row) return;
    holder->addChild(row);
    const bool current = std::string(holderName) == "curGrade";
    if (current) setShown(row, "last", false);
    const gl::GradeLeague* grade = findGrade(gradeId);
    // With no such grade, for instance no neighbour on one side, the row stays as a placeholder
    // with the substitute icon. Returning here also leaves its detail button without handler, tag
    // or focus entry, so there is nothing to open.
    if (!grade) {
        refreshWebImage(seek<engine::Node>(row, "icon"), kMissingGradeIcon);
        setShown(row, "name", false);
        return;
    }
    if (auto* detail = seek<engine::ui::Button>(row, "btnGradeDetail")) {
        whenTapped(detail, [this, detail] { onGradeDetail(detail); });
        buttonFocus.registersimplebutton(holderName, detail, kPointer);
        // The tag carries the grade id to onGradeDetail, which reads it back at tap time.
        detail->setTag(gradeId);
    }
    if (current) setShown(row, "current", true);
    // The "last" caption has three cases: hidden on the current grade, rewritten here on the next
    // one, and left as the layout has it on the previous one.
    if (std::string(holderName) == "nextGrade") setLabel(row, "last", QuorvelLib::fixedText("下一级"));
    refreshWebImage(seek<engine::Node>(row, "icon"), grade->Icon);
    setLabel(row, "name", grade->Name);
    if (current) setLabel(row, "target", grade->UpgradeHint);
}

void MenuGradeLeague::refreshWebImage(engine::Node* node, const std::string& file) {
    if (!node) return;
    WebPictures::fill(data()->addWebImage(node), WebPictures::Kind::GradeLeague, file,
                      WebPictures::Lookup::Plain);
}

// --- The league table --------------------------------------------------------------------------

void MenuGradeLeague::refreshLeadboard() {
    engine::Node* root = getRootNode();
    auto* emptyMsg = seek<engine::ui::Text>(root, "emptyMsg");
    list = seek<engine::ui::ScrollView>(root, "list");
    listFocus.scrollView = list;
    // The rows the focus may stand on go: the focus comes back to the buttons first, so the
    // pointer never vanishes with them.
    const bool focusInTable = listFocus.isInstalled();
    // The installed state is read before this call, since shutting down may change it. The rows
    // are removed only after the focus has left them.
    listFocus.shutdown();
    if (focusInTable) buttonFocus.resume(this);
    if (list) list->removeAllChildren();
    pendingRows.bind(
        list, [this](const JiLvinfo& row) { realcreateinfo(row); }, rowHeight);
    // allRows is cleared and board sorted ahead of the early return for a message, so a later
    // refreshstate finds no rows of the previous table to refill.
    allRows.clear();
    sortBoard();

    const ugl::Response& mine = data()->getMyGradLeague();
    // In this case the server's message takes the place of the table and no row is queued.
    if (int8_t(mine.Result) == kMessageResult) {
        if (emptyMsg) {
            emptyMsg->setVisible(true);
            emptyMsg->setString(mine.Message);
        }
        return;
    }
    if (emptyMsg) emptyMsg->setVisible(false);
    const int n = int(mine.Leaderboard.size());
    for (int i = 0; i < n; ++i) {
        // Positions count upward from the bottom. A scrolling table of 10 rows puts row 0 at 10
        // row heights and row 9 at 1, inside a container 11 row heights tall. A table that fits
        // hangs from the top of the window instead: row 0 at listWindowHeight minus one row
        // height, row 1 one row height lower.
        const float y =
            n > visibleRows ? rowHeight * float(n - i) : listWindowHeight - rowHeight * float(i + 1);
        const JiLvinfo row{0, y, i, 0, 0};
        // The same record goes to two places: pendingRows builds the row later, while allRows lets
        // refreshstate find it again afterwards.
        pendingRows.add(row);
        allRows.push_back(row);
    }
    if (list && n > visibleRows)
        list->setInnerContainerSize(engine::Size(listWidth, rowHeight * float(n + 1)));
}

void MenuGradeLeague::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // Without this call the queued rows would not be built and the table would stay empty.
    pendingRows.update();
}

// Writes entry index of board into a row, either new or already in the list. When the entry is the
// player's own, it also updates the rank and points labels outside the table, so those follow the
// filling of that row. False means that nothing was written.
bool MenuGradeLeague::fillRow(engine::Node* row, int index) {
    // The stored state may have been replaced since the row was queued.
    if (index < 0 || size_t(index) >= board.size()) return false;
    const ugl::GradeLeagueUserBrief& entry = board[size_t(index)];
    const ugl::Response& mine = data()->getMyGradLeague();
    const int userId = entry.UserBriefBase.Id;
    const bool isMe = userId == data()->getUserbase().Id;
    if (isMe) {
        setLabel(getRootNode(), "rank", QuorvelLib::i2string(entry.Rank));
        setLabel(getRootNode(), "points", QuorvelLib::i2string(entry.Score));
    }
    setShown(row, "tiaozhan", entry.Challenged);
    setLabel(row, "No", QuorvelLib::i2string(entry.Rank));
    setLabel(row, "name", entry.UserBriefBase.Name);
    // The four match counts are read as signed bytes, so they show correctly up to 127.
    setLabel(row, "matchs", QuorvelLib::i2string(int8_t(entry.MatchCount)));
    setLabel(row, "win", QuorvelLib::i2string(int8_t(entry.WinCount)));
    setLabel(row, "lose", QuorvelLib::i2string(int8_t(entry.LoseCount)));
    setLabel(row, "draw", QuorvelLib::i2string(int8_t(entry.DrawCount)));
    setLabel(row, "goal", QuorvelLib::i2string(entry.GoalCount));
    setLabel(row, "fumble", QuorvelLib::i2string(entry.ConcededGoalCount));
    setLabel(row, "goalDiff", QuorvelLib::i2string(entry.GoalDiff));
    setLabel(row, "score", QuorvelLib::i2string(entry.Score));
    // The challenge part shows only if all three hold: not challenged yet, not the player's own
    // row, and a league result that allows challenges. An opponent already challenged therefore
    // shows "tiaozhan" instead.
    const bool challengeable = !entry.Challenged && !isMe && int8_t(mine.Result) != kNoChallengeResult;
    setShown(row, "Challange", challengeable);
    // Set on every fill, not just at creation: after a new sort the same row can show another
    // user, and onChallange takes the opponent's id from this tag.
    if (auto* challenge = seek<engine::ui::Button>(row, "btnChallange")) challenge->setTag(userId);
    return true;
}

void MenuGradeLeague::realcreateinfo(const JiLvinfo& info) {
    if (!list) return;
    // The queue runs after refreshLeadboard returns, so the index is checked again against the
    // table stored now; fillRow checks it against board as well.
    if (info.index < 0 || size_t(info.index) >= data()->getMyGradLeague().Leaderboard.size()) {
        engine::log("grade league row %d has no entry, not built", info.index);
        return;
    }
    engine::Node* row = engine::LayoutLoader::createNode(kUserRow);
    if (!row) return;
    if (!fillRow(row, info.index)) return;
    if (auto* challenge = seek<engine::ui::Button>(row, "btnChallange")) {
        // A drag that starts on the button scrolls the list.
        challenge->setSwallowTouches(false);
        whenTapped(challenge, [this, challenge] { onChallange(challenge); });
        listFocus.registersimplebutton("", challenge, kPointer);
    }
    row->setPosition(engine::Vec2(0, info.y));
    // The tag is the row's index, by which refreshstate finds it with getChildByTag. The row joins
    // the list last, so one that fillRow rejected never appears.
    row->setTag(info.index);
    list->addChild(row);
}

// Refills the built rows in place, keeping their nodes, positions and focus entries. Rows still
// queued have no child yet and are skipped; they take their values from the newly sorted board
// when they are built.
void MenuGradeLeague::refreshstate() {
    if (!list) return;
    // Back from another screen, which may have replaced the stored table.
    sortBoard();
    for (const JiLvinfo& info : allRows) {
        engine::Node* row = list->getChildByTag(info.index);
        if (!row) continue;
        fillRow(row, info.index);
    }
}

void MenuGradeLeague::refreshMyInfo() {
    const ugl::Response& mine = data()->getMyGradLeague();
    engine::Node* root = getRootNode();
    // A maximum below 1 gives an empty bar and avoids dividing by zero. Widening to 64 bits keeps
    // the product from overflowing: a power of 30,000,000 times 100 is beyond a 32-bit int. The
    // division drops the fraction, so 2 of 3 gives 66.
    if (auto* bar = seek<engine::ui::LoadingBar>(root, "powerBar"))
        bar->setPercent(mine.MaxPower < 1 ? 0.0f : float(int64_t(mine.Power) * 100 / mine.MaxPower));
    if (auto* effect = seek<engine::ui::Text>(root, "powerEffect")) {
        effect->setVisible(mine.Power > 0);
        if (mine.Power >= 1) effect->setString(textWith(1579, mine.Power));
    }
}

// --- The league's clock and answers ------------------------------------------------------------

void MenuGradeLeague::onEnterExt() {
    // Paired with the unschedule in onExitExt, so the clock is checked only while this screen is
    // entered. The refreshes pick up what changed in the stored data in the meantime.
    schedule(&MenuGradeLeague::onUpdatePreSecond, 1.0f);
    refreshMyInfo();
    refreshstate();
}

void MenuGradeLeague::onExitExt() {
    unschedule(&MenuGradeLeague::onUpdatePreSecond);
}

void MenuGradeLeague::onUpdatePreSecond(float) {
    const gl::Response& leagues = data()->getGradLeagues();
    // The earlier of the two times counts: with a start at 5000 and an end at 3000, the request
    // goes out on the first tick at or after 3000.
    const int next = std::min(leagues.NextStartTime, leagues.NextEndTime);
    // The server clock every countdown of the game compares (the device clock with the offset of
    // the last user record); the overlay's own clock runs from the start of the game.
    const int now = data()->getCurServerTime();
    if (now < next || leagueDataRequested) return;
    gl::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    sendBinaryRequestone(kGradeLeaguesCode, &request, nullptr);
    // Keeps the following ticks from sending the same request again while the answer is awaited; a
    // failed request clears it.
    leagueDataRequested = true;
}

// Second step of the refresh, sent once the league data is stored. It asks for the table and both
// logs together, because the answer is stored in one piece.
void MenuGradeLeague::requestGradeLeagueStatus() {
    ugl::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(activeUserId());
    request.__set_ClearGradeChangeFlag(false);
    request.__set_FetchLeaderboard(true);
    request.__set_FetchMatchLog(true);
    request.__set_FetchGradeChangeLog(true);
    sendBinaryRequestone(kStatusCode, &request, nullptr);
}

void MenuGradeLeague::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    if (!response->isSucceed()) {
        // The next second asks again.
        if (code == kGradeLeaguesCode) leagueDataRequested = false;
        return;
    }
    switch (code) {
        case kGradeLeaguesCode: {
            gl::Response answer;
            // An answer that cannot be taken ends the chain here: the stored leagues stay as they
            // were and no status request follows.
            if (!takeAnswer(response, answer)) return;
            data()->setGradLeagues(answer);
            requestGradeLeagueStatus();
            break;
        }
        case kStatusCode: {
            // Neither send showed the loading panel: this hide keeps its count at 0.
            hideWebHint();
            ugl::Response answer;
            if (!takeAnswer(response, answer)) return;
            data()->setMyGradLeague(answer);
            refreshMyInfo();
            // The new table may have a different number of rows, so it is rebuilt whole;
            // refreshstate only refills existing ones.
            refreshLeadboard();
            break;
        }
        default:
            break;
    }
}

// --- Buttons -----------------------------------------------------------------------------------

void MenuGradeLeague::onFormation() {
    data()->setCurFormationType(0);
    // The club's own line-up, editable, as the main menu opens it.
    ScreenCreators::shared().push(ScreenType::MenuFormation, [](QuorvelLib::Scene* scene) {
        if (auto* lineUp = dynamic_cast<FormationEntry*>(scene)) lineUp->setEnableEditing(true);
    });
}

void MenuGradeLeague::onStatus() {
    pushMenu(new MenuLenguegameView(), [](MenuLenguegameView*) {});
}

void MenuGradeLeague::onHistory() {
    pushMenu(new MenuLeagueHistory(), [](MenuLeagueHistory*) {});
}

void MenuGradeLeague::onRule() {
    const int gradeId = data()->getMyGradLeague().GradeId;
    // The same screen serves onGradeDetail. Here it opens with the rule flag on and the player's
    // own grade; there the flag is off and the grade comes from the tapped button.
    pushMenu(new MenuLengueGameRule(), [gradeId](MenuLengueGameRule* rules) {
        rules->setHasShowRule(true);
        rules->setGradeID(gradeId);
    });
}

void MenuGradeLeague::onGradeDetail(engine::Node* sender) {
    if (!sender) return;
    const int gradeId = sender->getTag();
    pushMenu(new MenuLengueGameRule(), [gradeId](MenuLengueGameRule* rules) {
        rules->setHasShowRule(false);
        rules->setGradeID(gradeId);
    });
}

void MenuGradeLeague::onChallange(engine::Node* sender) {
    if (!sender) return;
    const int opponent = sender->getTag();
    // The player's own row carries the button for the remote's way down the table, but there is
    // nobody to challenge there (the server would refuse a match against oneself).
    if (opponent == data()->getUserbase().Id) {
        engine::log("grade league: the player's own row, no challenge");
        return;
    }
    // The id is captured by value, so the setup does not depend on the row, which a table refresh
    // may remove.
    ScreenCreators::shared().push(ScreenType::MenuGradeLeagueTactics, [opponent](QuorvelLib::Scene* scene) {
        if (auto* tactics = dynamic_cast<MenuGradeLeagueTactics*>(scene)) tactics->setOppId(opponent);
    });
}

// --- Keys --------------------------------------------------------------------------------------

void MenuGradeLeague::down() {
    if (listFocus.isInstalled()) return;
    // An empty table takes no focus: the pointer stays on the buttons.
    if (listFocus.getButtons().empty()) return;
    listFocus.initex(this, kPointer);
}

// Gives the keys back to the fixed buttons, and does nothing when they already have them.
void MenuGradeLeague::up() {
    if (!buttonFocus.isInstalled()) buttonFocus.resume(this);
}

}  // namespace tq
