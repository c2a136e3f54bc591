#include "tools/walk/WalkRules.h"

#include <map>
#include <sstream>

#include "framework/KeyMgr.h"
#include "framework/Scene.h"
#include "platform/engine/Director.h"
#include "platform/render/PictureProbe.h"
#include "tools/walk/DrawnChecks.h"
#include "match/MenuLoadingIngame.h"
#include "screens/hub/keyControl_gezi_MenuMain.h"
#include "screens/login/MenuLoginMain.h"
#include "tools/walk/ScreenOpeners.h"
#include "ui/ScreenCreators.h"
#include "ui/StandInScreen.h"
#include "ui/focus/CBaseKeyState.h"

namespace clubsim::walk {

namespace {

// --- What each screen does by its own rules, and so is not mended ------------------------------

// Controls a finger can use that the remote does not reach, with what stands in for them.
// The layouts' back button "fanhui" is wired to the screen's back by the layout loader, and the
// remote's Back key runs the same back (the key manager's back chain), so no screen registers it
// for the focus; what Back does is checked on every screen. A new screen's back button is listed
// here once its Back is as its rules give it.
const std::vector<ListedControl> kListed = {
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
    {"MenuChat", "Button_TouXiang",
     "a people row's avatar, kept out of the focus: a touch opens a stranger's avatar popup (nothing for a "
     "friend); the remote opens it from the world view's avatar"},
    {"MenuUnionIconSet", "fanhui", "the Back key"},
    {"MenuUnionFormation", "fanhui", "the Back key"},
    {"MenuRefreshClubCount", "onVIP",
     "a touch on the VIP badge, kept out of the focus; the remote reaches the VIP screen from the hub"},
    {"MenuMonthCard", "fanhui", "the Back key"},
    {"MenuBigMonthCard", "fanhui", "the Back key"},
};
const BackRule kBackRules[] = {
    {"MenuMain", BackResult::Question, "asks whether to leave the game"},
    {"MenuLoginMain", BackResult::Question, "asks whether to leave the game"},
    {"ScnPreview", BackResult::Nothing, "the match has begun"},
    {"ScnGameEnd", BackResult::Nothing, "left by its next button"},
    {"ScnGameEndReplay", BackResult::Nothing, "left by its next button"},
    {"MenuLoadingIngame", BackResult::Nothing, "a replay's loading, which hands over to its playback"},
    {"MenuWipeOutResult", BackResult::Nothing, "left by its OK once every sweep is shown"},
    {"ScnAccount", BackResult::Nothing, "the settlement, left by its next button"},
    {"ScnAmazingBattle", BackResult::Nothing, "the match plays on; its skip leads to the result"},
    {"MenuLoginBlock", BackResult::Nothing, "the login waits out the club's match; it closes at zero"},
    {"MenuGameIntro", BackResult::Nothing, "left by its skip or its end, for the club's first name"},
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
const std::vector<KeptArrow> kKeptArrows = {
    {"MenuPvPDetail", "btnSearch", WalkKey::Right, "",
     "Left and Right only move between the pieces and the buttons, Up and Down step through the "
     "buttons: Right does not reach btnChallenge beside the search, Down does"},
};
const HandOverRule kHandOverRules[] = {
    {"MenuLoginFlow", "the login chain"},
    {"MenuLoadingIngame", "a replay's loading hands over to its playback"},
    {"MenuGradeLeaguePowerEffect", "the power's show plays once, then the match preview opens over it"},
    {"MenuLoadingMainMenu", "the way back from a match hands over to the menu the match was started from"},
};
// The screen classes the walk gives no row, with the reason.
const std::vector<UnwalkedScreen> kUnwalked = {
    // Bases of other screens, never shown themselves.
    {"MenuCommon", "the menu base of every screen"},
    {"GameEndScreen", "the base of the match's two result screens"},
    {"MenuChampionshipBase", "the base of the cup screens"},
    {"PagedShop", "the base of the points and coupon shops"},
    {"PagedShopTip", "the base of the two shops' purchase questions"},
    {"MonthCardScreen", "the base of the two month cards"},
    {"PhoneAccountScreen", "the base of the phone login and the phone binding"},
    {"RewardListPanel", "the base of the reward panels"},
    {"DayRewardPanel", "the base of the day-by-day reward panels"},
    {"StandInScreen", "the recording stand-in of a screen type not built (none is today)"},
    {"NotificationScene",
     "the overlay over every screen: its toasts, panels and loading panel show on the walked ones"},
    // Screens nothing in the game opens.
    {"MenuAndroidTest", "a developer's scene: nothing in the game opens it"},
    {"MenuShopGoodsPack", "opened by nothing: it loads no layout and does nothing"},
    {"MenuBindEmail", "opened by nothing in the game"},
    {"MenuGambling", "the betting hub: placeholders only, opened by nothing"},
    {"MenuGamblingBet", "the betting hub's stake dialog, which only the betting hub opens"},
    {"MenuHelp", "the overlay's help text, which nothing in the game asks the overlay for"},
    {"MenuCampBonusInfo",
     "the camp hub's reward table: the camp hub has no layout and no control yet (docs/cups.md)"},
    {"MenuCampChoose", "the camp hub's choice of a camp, empty: the camp hub has no control yet"},
    // Screens that play by themselves.
    {"MenuIntroEx", "the start-up's splash: it shows for a second and hands over to the title"},
    {"MenuLoadingIngame", "a replay's loading: it hands over to the playback by itself"},
    {"MenuLoadingMainMenu",
     "the way back from a match: it hands over by itself to the menu the match was started from"},
};

template <class Row, size_t N>
const Row* ruleOf(const Row (&rows)[N], const std::string& screen) {
    for (const Row& row : rows) {
        if (screen == row.screen) return &row;
    }
    return nullptr;
}

}  // namespace

const std::vector<ListedControl>& listedControls() {
    return kListed;
}

const ListedControl* listedControl(const std::string& screen, const std::string& control) {
    for (const ListedControl& row : kListed) {
        if (screen == row.screen && control == row.control) return &row;
    }
    return nullptr;
}

const std::vector<KeptArrow>& keptArrows() {
    return kKeptArrows;
}

const std::vector<UnwalkedScreen>& unwalkedScreens() {
    return kUnwalked;
}

const UnwalkedScreen* unwalkedScreen(const std::string& screen) {
    for (const UnwalkedScreen& row : kUnwalked) {
        if (screen == row.screen) return &row;
    }
    return nullptr;
}

const BackRule* backRule(const std::string& screen) {
    return ruleOf(kBackRules, screen);
}

BackResult expectedBack(const std::string& screen) {
    const BackRule* rule = backRule(screen);
    return rule ? rule->result : BackResult::Leaves;
}

const OrderRule* orderRule(const std::string& screen) {
    return ruleOf(kOrderRules, screen);
}

const HandOverRule* handOverRule(const std::string& screen) {
    return ruleOf(kHandOverRules, screen);
}

namespace {

// --- What is drawn at each focus: the known exceptions --------------------------------------
// A finding of the drawn checks (tools/walk/DrawnChecks.h) on a screen that this table lists, by
// the screen (or "*" for every screen), the check and one of the finding's node names, with the
// reason it stands. Every other finding fails the walk.
const std::vector<DrawnException> kDrawnExceptions = {
    // A text over the edge of a picture that is not its background, or under a later one.
    {"ScnAmazingBattle", "overlap", "leftName/label",
     "moves: the clubs' names fly in over the pitch at kick-off and out again"},
    {"ScnAmazingBattle", "overlap", "name1/label",
     "moves: the pitch slides beneath the scoreboard as the play moves"},
    {"ScnAmazingBattle", "overlap", "round/label",
     "moves: the cards run beneath the scoreboard as the match plays"},
    {"MenuLevelUp", "overlap", "rotation",
     "moves: the shine behind the avatar and the name turns by itself, a soft light fading out with no "
     "edge"},
    // Drawn past a clip on a side its list does not scroll, past its panel or past the screen's edge.
    {"MenuMain", "cut", "reward/label", "moves: the leaders' carousel scrolls its rows through its clip by itself"},
    // Live buttons beside a picture with nothing on it that is no empty page: the pack's own
    // picture, and the chat's panels before a message (the field and send button write the
    // first, the tabs and rows choose another conversation).
    {"MenuChat", "nothing to see", "leftBack", "no stranger has written: the tabs choose another list"},
    {"MenuChat", "nothing to see", "rightBack", "a conversation before its first message, which the field writes"},
    {"MenuShopPlayerPack", "nothing to see", "picture", "the pack's own picture, not a frame of something missing"},
};

}  // namespace

const std::vector<DrawnException>& drawnExceptions() {
    return kDrawnExceptions;
}

const DrawnException* drawnException(const std::string& screen, const std::string& finding) {
    const FindingKey key = findingKey(finding);
    for (const DrawnException& row : kDrawnExceptions) {
        if ((row.screen != screen && std::string(row.screen) != "*") || key.check != row.check) continue;
        for (const std::string& node : key.nodes) {
            if (node == row.node) return &row;
        }
    }
    return nullptr;
}

FocusCheck drawnFocusCheck() {
    return [](const FocusSeen& seen, std::vector<std::string>& findings) {
        // The snapshot of the screens beneath is drawn once, as the screen comes up: drawn again
        // here, so that the frame's log holds what it shows.
        if (seen.scene && seen.scene->getParentScene()) {
            QuorvelLib::Scene::refreshParentBuffer();
            engine::Director::shared().mainLoop(0.0f);
        }
        DrawnFrame frame = lastDrawnFrame();
        if (seen.info) frame.focused = seen.info->node;
        if (seen.scene) {
            frame.pointer = seen.scene->getPointer();
            for (const auto& [key, info] : seen.scene->getButtons()) frame.controls.push_back(info.node);
            if (const auto* state = dynamic_cast<const CBaseKeyState*>(seen.scene->getState())) {
                for (const auto& [key, info] : state->getButtons()) frame.controls.push_back(info.node);
            }
        }
        SeeingRules rules;
        rules.opaqueAt = &engine::render::pictureOpaqueAt;
        for (std::string& line : drawnFindings(frame, rules)) findings.push_back(std::move(line));
    };
}

WalkOptions walkOptions(const WalkTarget& target, int depth, int randomKeys) {
    WalkOptions walk;
    walk.depth = depth;
    walk.randomKeys = randomKeys;
    walk.seed = kRandomSeed;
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
    // The collection and the storage keep each tab's focused card while the tabs have the keys.
    walk.reopenBeforeProbe.insert("MenuCollection");
    walk.reopenBeforeProbe.insert("MenuStorage");
    // The ladder's opponent list keeps its focused row while the buttons have the keys.
    walk.reopenBeforeProbe.insert("MenuLadder");
    // The training rooms' player picker keeps its grid's focused card while the tabs have the keys.
    walk.reopenBeforeProbe.insert("MenuChoosePlayerCard");
    // The tabs show their own lists once the centre key picks them.
    walk.tabs["MenuFragment"] = {"checkBox2", "checkBox3", "checkBox4"};
    walk.tabs["MenuCollection"] = {"qianfeng", "zhongchang", "houwei", "menjiang"};
    walk.tabs["MenuStorage"] = {"moneyCard", "girlCard", "suitCard", "items"};
    // The guild hub's search, founding and recommended pages; the friends club's lists.
    walk.tabs["MenuUnion"] = {"tabSearch", "tabCreate", "tabRecommend"};
    walk.tabs["MenuFriendBooster"] = {"btnHelps", "btnFriends", "btnRequests", "btnRCMFriends",
                                      "btnHelpSlot"};
    // The tasks' story, club and event lists; the chat's friends and strangers pages.
    walk.tabs["MenuTasks"] = {"checkBox2", "checkBox3", "checkBox4"};
    walk.tabs["MenuChat"] = {"friendbtn", "moshengfriendbtn"};
    // The sweep result reveals a row a second (ten sweeps at most), then its OK.
    walk.longerOpenings["MenuWipeOutResult"] = 11 * 30;
    // Joining a guild turns its home into the member's: its member rows are pressed first.
    walk.pressLast["MenuUnionMembers"] = {"btnJoinUnion"};
    // What the player sees at every focus.
    walk.focusChecks.push_back(drawnFocusCheck());
    const bool panel = target.panel != nullptr;
    const tq::ScreenType walked = target.type;
    walk.skip = [walked, panel](const QuorvelLib::Scene* scene) {
        if (dynamic_cast<const tq::StandInScreen*>(scene)) return true;
        // A replay's loading hands over to the match's playback, which the match's own screens
        // are walked with.
        if (dynamic_cast<const tq::MenuLoadingIngame*>(scene)) return true;
        // A screen of the table is walked on its own, opened by its own opener (a panel's opener
        // too, when the panel is walked).
        for (int t = 0; t < int(tq::ScreenType::Count); ++t) {
            const auto type = tq::ScreenType(t);
            if ((type != walked || panel) && tq::ScreenCreators::shared().has(type) &&
                tq::ScreenCreators::shared().isScreen(scene, type))
                return true;
        }
        return false;
    };
    return walk;
}

namespace {

std::string joined(const std::vector<std::string>& items, const char* separator = ", ") {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : separator) + item;
    return text;
}

std::string randomText(const WalkReport& report) {
    if (report.random.keys == 0 && report.random.faults.empty()) return "—";
    return std::to_string(report.random.keys) + " keys, " +
           (report.random.faults.empty() ? "clean" : joined(report.random.faults, "; ")) +
           (report.random.notes.empty() ? "" : " (note: " + joined(report.random.notes, "; ") + ")") +
           ", opened again " + std::to_string(report.random.reopened) + " times, exit asked " +
           std::to_string(report.random.exits) + " times";
}

// What the drawn checks found on the screen: each check and node once, counted, the listed ones
// with their reason; "none" when clean.
std::string findingsText(const ScreenWalk& walk) {
    std::vector<std::string> items;
    std::map<std::string, int> times;
    for (const std::string& line : walk.findings) {
        const FindingKey key = findingKey(line);
        const DrawnException* listed = drawnException(walk.screen, line);
        // A finding on a node that moves by itself comes and goes with the frame the focus is
        // checked at: listed, it stays out of the row, so every walk writes the same row.
        if (listed && std::string(listed->reason).rfind("moves:", 0) == 0) continue;
        std::string text = key.check + " " + (key.nodes.empty() ? std::string("?") : key.nodes.front());
        text += listed ? " (" + std::string(listed->reason) + ")" : " (NOT LISTED)";
        if (times[text]++ == 0) items.push_back(text);
    }
    for (std::string& text : items) {
        if (times[text] > 1) text = std::to_string(times[text]) + " × " + text;
    }
    return items.empty() ? "none" : joined(items);
}

std::string rows(const WalkReport& report, bool withRandomWalk) {
    std::ostringstream out;
    const std::string random = withRandomWalk ? " | " + randomText(report) + " |\n" : " |\n";
    const std::string none = withRandomWalk ? " | — |\n" : " |\n";
    for (const ScreenWalk& walk : report.screens) {
        const std::string screen = walk.openedFrom.empty() ? "**" + walk.screen + "**"
                                                           : walk.screen + " (from " + walk.openedFrom + ")";
        const std::string tail = walk.openedFrom.empty() ? random : none;
        if (!walk.givesWayTo.empty()) {
            const HandOverRule* handOver = handOverRule(walk.screen);
            out << "| " << screen << " | — | — | — | — | hands over to " << walk.givesWayTo << " by itself"
                << (handOver ? " (" + std::string(handOver->rule) + ")" : "") << " | " << findingsText(walk)
                << tail;
            continue;
        }
        const size_t reached = walk.controls.size() - walk.unreachedControls.size();
        // Each control not reached, with what stands in for it; the same one given once, counted.
        std::vector<std::string> listed;
        std::map<std::string, int> times;
        for (const std::string& control : walk.unreachedControls) {
            const ListedControl* row = listedControl(walk.screen, control);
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
            contrary.push_back(move.from + " " + walkKeyName(move.key) + " → " + move.to);
        const OrderRule* order = orderRule(walk.screen);
        std::string against =
            contrary.empty() ? "none"
                             : joined(contrary) + (order ? " (" + std::string(order->rule) + ")" : "");
        for (const KeptArrow& kept : kKeptArrows) {
            if (walk.screen != kept.screen) continue;
            against += std::string("; kept: ") + kept.from + " " + walkKeyName(kept.key) + " → " +
                       (*kept.to ? kept.to : "stays") + " (" + kept.rule + ")";
        }
        const BackRule* back = backRule(walk.screen);
        std::string backText = backResultName(walk.back);
        if (walk.back == BackResult::Leaves) backText += " to " + walk.backShows;
        if (walk.back == BackResult::Question)
            backText += walk.questionClosesOnBack ? ", Back closes it" : ", stays";
        if (walk.back == BackResult::Other) backText += ": " + walk.backShows;
        if (back) backText += " (" + std::string(back->rule) + ")";
        int others = 0;
        int asRule = 0;
        for (const auto& opened : walk.opened) {
            if (opened.walked || opened.replaced || !opened.givesWayTo.empty()) continue;
            ++others;
            asRule += opened.back == expectedBack(opened.screen);
        }
        if (others > 0) {
            backText += "; Back as their rules on " + std::to_string(asRule) + " of the " +
                        std::to_string(others) + " other screens its centre key opens";
        }
        out << "| " << screen << " | " << walk.controls.size() << " | " << reached
            << (listed.empty() ? "" : "; not: " + joined(listed)) << " | " << farthest << " | " << against
            << " | " << backText << " | " << findingsText(walk) << tail;
    }
    return out.str();
}

}  // namespace

std::string tableHead() {
    return "| screen | controls | reached | farthest (presses) | arrows against the screen | Back | what is "
           "drawn | random walk |\n"
           "|---|---|---|---|---|---|---|---|\n";
}

std::string tableHeadWithoutRandomWalk() {
    return "| screen | controls | reached | farthest (presses) | arrows against the screen | Back | what is "
           "drawn |\n"
           "|---|---|---|---|---|---|---|\n";
}

std::string tableRows(const WalkReport& report) {
    return rows(report, true);
}

std::string tableRowsWithoutRandomWalk(const WalkReport& report) {
    return rows(report, false);
}

std::vector<std::string> ruleBreaks(const WalkReport& report) {
    std::vector<std::string> breaks;
    for (const ScreenWalk& walk : report.screens) {
        const std::string where =
            walk.screen + (walk.openedFrom.empty() ? "" : " (from " + walk.openedFrom + ")");
        auto add = [&](const std::string& line) { breaks.push_back(where + ": " + line); };
        for (const std::string& control : walk.unreachedControls) {
            if (!listedControl(walk.screen, control))
                add(control + " cannot be reached with the arrows (reached: " + joined(walk.entries) + ")");
        }
        for (const std::string& fault : walk.faults) add(fault);
        for (const std::string& finding : walk.findings) {
            if (!drawnException(walk.screen, finding)) add(finding);
        }
        for (const std::string& trap : walk.traps)
            add("the arrows lead to " + trap + " but never back to " + walk.startEntry);
        for (const KeptArrow& kept : kKeptArrows) {
            if (walk.screen != kept.screen) continue;
            bool seen = false;
            for (const auto& move : walk.arrows)
                seen = seen || (move.from == kept.from && move.key == kept.key && move.to == kept.to);
            if (!seen)
                add(std::string(kept.from) + " " + walkKeyName(kept.key) + " was to lead to \"" + kept.to +
                    "\" (" + kept.rule + ")");
        }
        if (!orderRule(walk.screen)) {
            for (const auto& move : walk.contrary)
                add(move.from + " " + walkKeyName(move.key) + " goes to " + move.to + ", against the arrow");
        }
        if (!walk.givesWayTo.empty()) {
            if (!handOverRule(walk.screen)) add("hands over to " + walk.givesWayTo + " by itself");
            continue;
        }
        if (walk.back != expectedBack(walk.screen))
            add(std::string("Back: ") + backResultName(walk.back) + " (" + walk.backShows + "), not " +
                backResultName(expectedBack(walk.screen)));
        if (walk.back == BackResult::Question && !walk.questionClosesOnBack)
            add("Back does not close the question");
        for (const auto& opened : walk.opened) {
            if (!opened.givesWayTo.empty()) {
                if (!handOverRule(opened.screen))
                    add(opened.screen + ", opened by " + opened.entry + ", hands over to " +
                        opened.givesWayTo + " by itself");
                continue;
            }
            if (opened.walked || opened.replaced) continue;
            if (opened.back != expectedBack(opened.screen))
                add("Back on " + opened.screen + ", opened by " + opened.entry + ": " +
                    backResultName(opened.back) + " (" + opened.backShows + "), not " +
                    backResultName(expectedBack(opened.screen)));
        }
    }
    for (const std::string& fault : report.random.faults)
        breaks.push_back(report.root + ": random walk: " + fault);
    return breaks;
}

}  // namespace clubsim::walk
