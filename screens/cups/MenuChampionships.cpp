// The cup list (MenuChampionships.h). Layout "res/uis/ccbChampionships.csb".
#include "screens/cups/MenuChampionships.h"

#include <algorithm>

#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "getChampionshipStateTime_types.h"
#include "getChampionshipVsMap_types.h"
#include "getChampionships_types.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cups/CupWidgets.h"
#include "screens/cups/MenuAChampionship.h"
#include "screens/cups/MenuChampionshipFlow.h"
#include "signOutChampion_types.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "ui/LazyList.h"

namespace tq {

namespace {

// Builds the cup list from the map the opener set and answers the buttons of its rows. onInit
// makes the first rows; each later return to the screen fetches a new list, whose answer rebuilds
// them. A pressed row first asks the server for the cup's present state, and enterChampionship
// picks the next screen from that answer. Answers come in later through onHttpRequestCompleted, so
// node tags, selectedId and signedUpId keep the cup ids that tie a press to its answer. The side
// bar has its own history request.
std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// A picture name from outside names a file only when it is a bare name.
bool bareName(const std::string& name) {
    // The name is pasted between a fixed folder and ".png", so a separator or ".." could lead out
    // of that folder: "cup_1" passes, "../cup_1" and "a/b" do not.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return false;
    // The cast matters where char is signed: the UTF-8 byte 0xC3 would read as -61 and count as a
    // control character, while unsigned it is 195 and passes.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

// Reads through both pointers, so neither may be null; refreshChampionships passes addresses of
// map entries. Strict less-than makes equal ids equivalent, as the sort requires.
bool CompChs(const clubsim::structs::Championship* a, const clubsim::structs::Championship* b) {
    return a->ChampionshipId < b->ChampionshipId;
}

// The screen owns the focus state from here to the destructor; left, right and
// refreshChampionships use it without a null check.
MenuChampionships::MenuChampionships() : listFocus(new ChampionshipListFocus()) {}

MenuChampionships::~MenuChampionships() {
    delete listFocus;
}

// The side bar must exist before its button is looked up, and the rows need the loaded layout's
// list, so refreshChampionships comes last. The map it gets is the screen's own member, which the
// opener has to set before this call.
bool MenuChampionships::onInit() {
    loadCSB(kLayout);
    sideBar = engine::LayoutLoader::createNode(kSideBarLayout);
    if (engine::Node* holder = seek<engine::Node>(getRootNode(), "sbLeft"); holder && sideBar)
        holder->addChild(sideBar);
    if (auto* button = seek<engine::ui::Button>(sideBar, "onSideBar")) {
        cups::onTouch(button, this, &MenuChampionships::onSideBar);
        registersimplebutton("", button, cups::focusOffset());
    }
    initex(this);
    refreshChampionships(championships);
    return true;
}

// Compares the Id field and not the map key, as nothing here ties the two together. The pointer
// leads into championships and goes stale when refreshChampionships replaces the map, so use it at
// once or copy the cup.
const clubsim::structs::Championship* MenuChampionships::cupOf(int id) const {
    for (const auto& entry : championships)
        if (entry.second.Id == id) return &entry.second;
    return nullptr;
}

// A friend takes part when cpInstanceId equals the cup's Id, which is not its ChampionshipId. The
// result is empty when nobody matches.
GlobalData::Friends_t MenuChampionships::getFriendsOnChampionship(int cupId) const {
    GlobalData::Friends_t taking;
    for (const auto& person : GlobalData::sharedGlobalData()->getFriends())
        if (person.cpInstanceId == cupId) taking.push_back(person);
    return taking;
}

void MenuChampionships::refreshChampionships(const Championships& map) {
    // onInit passes the member itself, which needs no copy. From here on the map must stay
    // unchanged, because shown holds pointers to its entries.
    if (&map != &championships) championships = map;
    // A cup whose sign-up went away leaves no sign-out question behind.
    signedUpId = -1;
    std::vector<const clubsim::structs::Championship*> shown;
    for (const auto& entry : championships)
        if (entry.second.CurrentState != clubsim::structs::Chshp_State::CHSHPS_INVALID)
            shown.push_back(&entry.second);
    auto* list = seek<engine::ui::ScrollView>(getRootNode(), "lstChampionship");
    if (list) list->removeAllChildren();
    listFocus->shutdown();
    listFocus->scrollView = list;
    // A stable sort keeps cups of equal ChampionshipId in map-key order, so their rows do not
    // change places between refreshes.
    std::stable_sort(shown.begin(), shown.end(), CompChs);
    // The count taken must not exceed the present size: growing the vector would add null
    // pointers, which the loop dereferences.
    shown.resize(answerRowsTaken(shown.size(), "championships"));
    GlobalData* data = GlobalData::sharedGlobalData();
    for (size_t i = 0; i < shown.size(); ++i) {
        const clubsim::structs::Championship& cup = *shown[i];
        engine::Node* row = engine::LayoutLoader::createNode(kRowLayout);
        // The index still moves on, so a row that could not be built leaves its place empty and
        // the others keep theirs.
        if (!row) continue;
        cups::setLabel(row, "name", cup.Name);
        // The tag holds the season counted from zero for onLastSeason, while the label counts from
        // one: Season 3 is shown as 4.
        if (engine::Node* season = seek<engine::Node>(row, "season")) {
            season->setTag(cup.Season);
            cups::setLabel(row, "season", textWith(100, int(cup.Season) + 1));
        }
        // Carries the ChampionshipId to onLastSeason, whose request names a cup by this id and a
        // season; the buttons carry the Id instead.
        if (engine::Node* condition = seek<engine::Node>(row, "condition")) {
            condition->setTag(cup.ChampionshipId);
            cups::setLabel(row, "condition", cup.SignUpBrief);
        }
        cups::setVisible(row, "closed", cup.CurrentState == clubsim::structs::Chshp_State::CHSHPS_CLOSED);
        cups::setVisible(row, "signuped", cup.myChampionTeamId != 0);
        if (auto* icon = seek<engine::ui::ImageView>(row, "Icon0")) {
            if (bareName(cup.Icon))
                icon->loadTexture("res/images/ui/league/" + cup.Icon + ".png");
            else
                engine::log("championship: the icon name \"%s\" is not a bare name", cup.Icon.c_str());
        }
        auto* enter = seek<engine::ui::Button>(row, "btnimagex");
        auto* last = seek<engine::ui::Button>(row, "btnshangjie");
        if (enter) {
            cups::onTouch(enter, this, &MenuChampionships::onSelect);
            enter->setTag(cup.Id);
            // The button lets touches through to what lies beneath it, so a drag that starts on it
            // can still reach the scrolling list.
            enter->setSwallowTouches(false);
            listFocus->registersimplebutton("", enter, engine::Vec2(200, 100));
        }
        if (last) {
            cups::onTouch(last, this, &MenuChampionships::onLastSeason);
            last->setTag(cup.Id);
            last->setSwallowTouches(false);
            listFocus->registersimplebutton("", last, cups::focusOffset());
        }
        // A nonzero team id means the user is signed up. Should several shown cups have one, the
        // last row wins, since signedUpId holds a single cup.
        if (cup.myChampionTeamId != 0) signedUpId = cup.Id;
        const int state = int(cup.CurrentState);
        // Three texts cover all states: 102 for state 12, 101 for state 0 and 103 for everything
        // else.
        cups::setLabel(row, "state", text(state == 12 ? 102 : state == 0 ? 101 : 103));
        cups::setLabel(row, "signUpStartTime",
                       QuorvelLib::timeStamp2DateTimeEndWithHour(cup.SignUpStartTime));
        cups::setLabel(row, "signUpEndTime", QuorvelLib::timeStamp2DateTimeEndWithHour(cup.SignUpEndTime));
        const GlobalData::Friends_t friends = getFriendsOnChampionship(cup.Id);
        engine::Node* badge = seek<engine::Node>(row, "favatarsnode");
        auto* friendsButton = seek<engine::ui::Button>(badge, "btnSelectFriends");
        if (badge) badge->setTag(int(friends.size()));
        if (friends.empty()) {
            if (badge) badge->setVisible(false);
            if (friendsButton) friendsButton->setVisible(false);
        } else {
            if (friendsButton) {
                friendsButton->setTag(cup.Id);
                cups::onTouch(friendsButton, this, &MenuChampionships::onSelectFriends);
                // The remote reaches the friends too, after the row's two buttons.
                listFocus->registersimplebutton("", friendsButton, cups::focusOffset());
            }
            if (badge) QuorvelLib::flowNode(badge, 4.0f, 1.0f);
            engine::Node* multi = seek<engine::Node>(badge, "nodeMulti");
            engine::Node* single = seek<engine::Node>(badge, "favatar");
            // From two friends on, the badge shows the first one's picture and the number of
            // friends; a single friend is shown by picture and name.
            if (friends.size() >= 2) {
                if (multi) multi->setVisible(true);
                if (single) single->setVisible(false);
                data->setWebimageAvatar(friends.front().Profile, seek<engine::Node>(row, "favatarm"));
                cups::setLabel(row, "fname", textWith(131, int(friends.size())));
            } else {
                if (multi) multi->setVisible(false);
                if (single) single->setVisible(true);
                data->setWebimageAvatar(friends.front().Profile, single);
                cups::setLabel(row, "fname", friends.front().Name);
            }
        }
        // onSelect climbs from the pressed button until it meets this tag, so it must equal the
        // tag of the row's enter button.
        row->setTag(cup.Id);
        row->setPosition(engine::Vec2(rowWidth * float(i), 0));
        if (list) list->addChild(row);
    }
    // Rows stand edge to edge from x = 0: with a rowWidth of 500, three cups start at 0, 500 and
    // 1000 and need a width of 1500.
    if (list) list->setInnerContainerSize(engine::Size(rowWidth * float(shown.size()), listHeight));
    listFocus->initex(this, cups::focusOffset());
}

// Acts just when the rows have the focus; otherwise the key does nothing here.
void MenuChampionships::left() {
    if (getState() == listFocus) listFocus->release();
}

// Without registered row buttons the focus stays where it is, as the list would have nothing to
// select.
void MenuChampionships::right() {
    if (getState() != listFocus && !listFocus->getButtons().empty()) listFocus->resume(this);
}

// The first entry shows the map the opener set. onExitExt sets the flag for good, so every entry
// after that asks the server again.
void MenuChampionships::onEnterExt() {
    if (hasBeenLeft) getAllChampionships();
}

void MenuChampionships::onExitExt() {
    hasBeenLeft = true;
}

void MenuChampionships::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuChampionships::getAllChampionships() {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getChampionships::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_GuildId(-1);
    request.__set_getType(clubsim::structs::Chshp_Type::CHSHPTYPE_NORMAL);
    sendBinaryRequestone(kListCode, &request, nullptr);
    showWebHint();
}

void MenuChampionships::askState(int id) {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getChampionshipStateTime::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_ChampionshipInstanceId(id);
    sendBinaryRequestone(kStateCode, &request, nullptr);
    showWebHint();
}

// Remembers the cup and its signed-up mark before any request goes out, because enterChampionship
// reads both when the state answer arrives.
void MenuChampionships::onSelect(engine::Ref* sender) {
    selectedId = cups::tagOf(sender);
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The climb starts at the parent, since the button itself carries the same tag and would end
    // it at once.
    engine::Node* row = button ? button->getParent() : nullptr;
    while (row && row->getTag() != selectedId) row = row->getParent();
    engine::Node* mark = row ? seek<engine::Node>(row, "signuped") : nullptr;
    selectedSignedUp = mark && mark->isVisible();
    // With no sign-up, or with the signed-up cup itself chosen, the state is asked for directly.
    // Signed up for cup 7 and choosing cup 9, the user is first asked about leaving 7.
    if (signedUpId == -1 || signedUpId == selectedId) {
        askState(selectedId);
        return;
    }
    const clubsim::structs::Championship* current = cupOf(signedUpId);
    ConfirmDialog::confirm(text(109), textWith(108, current ? current->Name : std::string()), 0, 10, this, 0,
                           0);
}

// Goes on for dialog 0 and button 10, the numbers onSelect gave its question. Any other result
// changes nothing, and the sign-up stays.
void MenuChampionships::SolveConfirmDialogResult(int dialogId, int buttonCode, int) {
    if (dialogId != 0 || buttonCode != 10) return;
    QuorvelLib::Director::popScene();
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::signOutChampion::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    // This is the cup being left; the chosen one waits in selectedId until the sign-out answer
    // arrives.
    request.__set_CpInstanceId(signedUpId);
    sendBinaryRequestone(kSignOutCode, &request, nullptr);
    showWebHint();
}

// State 0 leads to the sign-up screen, 1 to 12 to the progress screen and 14 to a message; for
// other values nothing opens. Nothing happens either when a refresh has dropped the chosen cup
// from the map.
void MenuChampionships::enterChampionship(int state, int startTime, int endTime, int serverTime) {
    const clubsim::structs::Championship* found = cupOf(selectedId);
    if (!found) return;
    // A copy, so that the new screen's setup does not depend on a pointer into the map.
    const clubsim::structs::Championship cup = *found;
    const bool signedUp = selectedSignedUp;
    if (state == 0) {
        cups::pushScreen<MenuAChampionship>([&](MenuAChampionship* screen) {
            screen->setIsSignUp(signedUp);
            screen->setChampionship(cup);
            screen->setChampionshipState(0);
            screen->setStartTime(startTime);
            screen->setEndTime(endTime);
            screen->setServerTime(serverTime);
        });
    } else if (state >= 1 && state <= 12) {
        cups::pushScreen<MenuChampionshipFlow>([&](MenuChampionshipFlow* screen) {
            screen->setChampionship(cup);
            screen->setChampionshipState(state);
            screen->setIsSignUp(signedUp);
            screen->setStartTime(startTime);
            screen->setEndTime(endTime);
            screen->setServerTime(serverTime);
        });
    } else if (state == 14) {
        ConfirmDialog::confirm(text(136), text(135), 0, nullptr, 0, 0);
    }
}

void MenuChampionships::onLastSeason(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // Climbs to the nearest ancestor that has a "season" node below it. Misses are expected on the
    // way, hence the optional lookup.
    engine::Node* row = button ? button->getParent() : nullptr;
    while (row && !seek<engine::Node>(row, "season", Seek::Optional)) row = row->getParent();
    if (!row) return;
    const int season = seek<engine::Node>(row, "season")->getTag();
    engine::Node* condition = seek<engine::Node>(row, "condition");
    // Season 0 is the first one, so there is no earlier bracket to ask for.
    if (season == 0 || !condition) return;
    // Keeps the cup's Id for the answer, which looks the cup up again to open its bracket.
    getIntTable()["onLastSeason"] = cups::tagOf(sender);
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getChampionshipVsMap::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_GuildId(-1);
    request.__set_ChampionshipId(condition->getTag());
    // Seasons count from zero: a row labelled 4 has tag 3 and asks for season 2, which the
    // bracket's title shows as 3.
    request.__set_Season(int16_t(season - 1));
    request.__set_Type(clubsim::structs::Chshp_Type::CHSHPTYPE_NORMAL);
    sendBinaryRequestone(kVsMapCode, &request, nullptr);
    showWebHint();
}

// Collects the friends anew at the press, so if none is left in the cup by then, nothing opens.
void MenuChampionships::onSelectFriends(engine::Ref* sender) {
    const GlobalData::Friends_t friends = getFriendsOnChampionship(cups::tagOf(sender));
    if (friends.size() >= 2) {
        ScreenCreators::shared().push(ScreenType::MenuStoryFriends, [&friends](QuorvelLib::Scene* scene) {
            if (auto* grid = dynamic_cast<FriendsGridEntry*>(scene)) grid->setFriends(friends);
        });
    } else if (friends.size() == 1) {
        // The push hands nothing to the detail screen, so the chosen friend has to be in
        // GlobalData before it.
        GlobalData::sharedGlobalData()->setCurUserBrief(friends.front());
        ScreenCreators::shared().push(ScreenType::MenuUserDetail);
    }
}

// The button's own tag serves as the open flag. Opening sends the history request, and the bar
// slides in when refreshHistory has filled it; closing needs no request.
void MenuChampionships::onSideBar(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    if (button->getTag() == kSideBarOpen) {
        nodeplayanim(kSideBarLayout, sideBar, "fadeout", false);
        button->setTag(0);
        return;
    }
    button->setTag(kSideBarOpen);
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getChampionshipHistory::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    sendBinaryRequestone(kHistoryCode, &request, nullptr);
    showWebHint();
}

void MenuChampionships::refreshHistory(const History& history) {
    auto* list = seek<engine::ui::ScrollView>(sideBar, "lstContent");
    if (list) {
        list->removeAllChildren();
        const int n = int(history.size());
        // Above five rows the list scrolls: the inner container holds one row more than the
        // entries, so the first row stands below its top edge.
        if (n > historyRowsShown)
            list->setInnerContainerSize(engine::Size(historyWidth, historyRowHeight * float(n + 1)));
        for (int i = 0; i < n; ++i) {
            engine::Node* row = engine::LayoutLoader::createNode(kHistoryRowLayout);
            if (!row) continue;
            const auto& entry = history[size_t(i)];
            cups::setLabel(row, "num", std::to_string(entry.Season));
            cups::setLabel(row, "name", entry.Name);
            cups::setLabel(row, "result", text(97) + entry.Stage);
            // Six entries give a container 735 high, with rows from y = 630 down to 105. Up to
            // five are placed from the fixed top instead: the first at 556 - 105 = 451, the fifth
            // at 31.
            const float y = n > historyRowsShown ? historyRowHeight * float(n - i)
                                                 : historyTop - historyRowHeight * float(i + 1);
            row->setPosition(engine::Vec2(0, y));
            list->addChild(row);
        }
    }
    nodeplayanim(kSideBarLayout, sideBar, "fadein", false);
}

// The request code tells which request an answer belongs to. takeAnswer comes before any use of
// the fields, and when it refuses, the screen keeps its present data.
void MenuChampionships::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    switch (requestCode(response)) {
        case kListCode: {
            hideWebHint();
            clubsim::transport::getChampionships::Response answer;
            if (!takeAnswer(response, answer)) return;
            Championships map(answer.Championships.begin(), answer.Championships.end());
            refreshChampionships(map);
            break;
        }
        case kStateCode: {
            hideWebHint();
            clubsim::transport::getChampionshipStateTime::Response answer;
            if (!takeAnswer(response, answer)) return;
            enterChampionship(int(answer.CurrentState), answer.StartTime, answer.EndTime, answer.ServerTime);
            break;
        }
        case kVsMapCode: {
            // The list may have been replaced since the press, so the cup can be gone; then no
            // bracket opens.
            const clubsim::structs::Championship* cup = cupOf(getIntTable()["onLastSeason"]);
            if (!cup) {
                hideWebHint();
                break;
            }
            MenuChampionshipFlow::openBracket(*cup, response, this, false, int(cup->Season) - 1);
            break;
        }
        case kHistoryCode: {
            hideWebHint();
            clubsim::transport::getChampionshipHistory::Response answer;
            if (!takeAnswer(response, answer)) return;
            refreshHistory(answer.History);
            break;
        }
        case kSignOutCode: {
            hideWebHint();
            clubsim::transport::signOutChampion::Response answer;
            if (!takeAnswer(response, answer)) return;
            if (answer.Result != 0) {
                ConfirmDialog::confirm(text(132), answer.Message, 0, nullptr, 0, 0);
                break;
            }
            // With the sign-out done, both marks are cleared first, so the chosen cup opens as not
            // signed up once its state arrives.
            signedUpId = -1;
            selectedSignedUp = false;
            askState(selectedId);
            break;
        }
        default:
            break;
    }
}

}  // namespace tq
