// The home of one guild (MenuUnionMembers.h). Layout "res/uis/ccbMyUnionFlat.csb".
#include "screens/social/MenuUnionMembers.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getChampionshipStateTime_types.h"
#include "getChampionships_types.h"
#include "getGuildDetail_types.h"
#include "joinGuild_types.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "quitGuild_types.h"
#include "screens/social/GuildRows.h"
#include "screens/social/MenuUnionFormation.h"
#include "screens/social/UnionModes.h"
#include "ui/ConfirmDialog.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"

namespace tq {

namespace {

const engine::Vec2 kPointer(100, 0);

using namespace guildrows;
using lookup::setLabel;
using lookup::setShown;

}  // namespace

// The page is filled in one of two ways. With inUnion set, the stored guild is copied and drawn at
// once; otherwise only the request goes out here, and the kGuildDetailCode answer draws the
// emblem, labels and rows later.
bool MenuUnionMembers::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    nodeplayanim(kLayout, getRootNode(), inUnion ? "myUnion" : "otherUnion", false);
    initbutton();
    engine::Node* root = getRootNode();
    setShown(root, "Node_3", false);
    setShown(root, "title", false);
    setShown(root, "fightFriendLimit", false);
    if (inUnion) {
        guild = data()->getMyGuild();
        setUnionSymbol();
        initUnionHomePage();
    } else {
        // No wait hint is raised for this request, and its answer case lowers none. The other
        // requests of this screen pair showWebHint with a hideWebHint at the top of their case, so
        // a change to one side needs the other.
        clubsim::transport::getGuildDetail::Request request;
        request.__set_ClientInfo(data()->makeClientInfo());
        request.__set_UserId(userId());
        request.__set_GuildId(data()->getCurGuildId());
        sendBinaryRequestone(kGuildDetailCode, &request, nullptr);
    }
    return true;
}

void MenuUnionMembers::initbutton() {
    engine::Node* root = getRootNode();
    using Handler = void (MenuUnionMembers::*)(engine::Ref*, engine::ui::TouchEventType);
    // The names serve as focus keys as well as layout names: initUnionHomePage moves the focus
    // with setkeybyname("btn_lianmengzhenxing"), so renaming an entry means changing it there and
    // in the show and hide calls too.
    const std::pair<const char*, Handler> buttons[] = {
        {"btnJoinUnion", &MenuUnionMembers::onJoinUnion},
        {"btn_lianmengzhenxing", &MenuUnionMembers::onFormation},
        {"btnVote", &MenuUnionMembers::onJinBiaoSai},
        {"btnManage", &MenuUnionMembers::onManage},
        {"btn_exitlianmeng", &MenuUnionMembers::onQuitConfirm},
    };
    guildrows::wireButtons(*this, root, buttonFocus, buttons);
    buttonFocus.initex(this, kPointer);
}

// Takes the emblem id from guild, which must therefore be assigned first. The catalogue is
// searched with find because indexing a map with an unknown id would insert an entry.
void MenuUnionMembers::setUnionSymbol() {
    const auto& symbols = data()->getSymbolSystem().Symbols;
    // An emblem the catalogue lacks shows no picture and adds nothing to the catalogue.
    auto found = symbols.find(guild.GuildBase.Symbol);
    const std::string name = found == symbols.end() ? std::string() : found->second.Name;
    data()->setEmblem(name.c_str(), seek<engine::Node>(getRootNode(), "myemblem"));
}

// Draws everything but the emblem from guild and can run again on the same screen, as it does
// after a join. It decides whose guild this is from the global data, not from inUnion, so a guild
// opened as a foreign one turns into the user's own page once joined.
void MenuUnionMembers::initUnionHomePage() {
    engine::Node* root = getRootNode();
    const clubsim::structs::structGuildBase& base = guild.GuildBase;
    // Both tests are needed: quitting clears only the in-guild flag and leaves the stored guild in
    // place, so its id alone could still match.
    if (data()->getIsInGuild() && data()->getMyGuild().GuildBase.Id == base.Id) {
        setShown(root, "joined", true);
        // The user's own guild, however it was opened: its own buttons, never the join button
        // (set at once too, so the focus never stays on a button the animation hides).
        nodeplayanim(kLayout, root, "myUnion", false);
        setShown(root, "btnJoinUnion", false);
        for (const char* own : {"btn_lianmengzhenxing", "btnVote", "btn_exitlianmeng"})
            setShown(root, own, true);
        // The key is moved only while the buttons hold the focus. If the rows hold it,
        // initUnionMemberList below gives it back to the buttons.
        if (getState() == &buttonFocus) {
            buttonFocus.setkeybyname("btn_lianmengzhenxing");
            buttonFocus.updata(0.0f);  // the pointer follows at once, not a frame later
        }
    } else if (base.State == 0) {
        setShown(root, "btnJoinUnion", false);
        setShown(root, "applyed", true);
    }
    setLabel(root, "unionName", base.Name);
    setLabel(root, "unionDesc", base.Brief);
    setLabel(root, "unionRank", QuorvelLib::i2string(base.Ranking));
    setLabel(root, "unionMember",
            QuorvelLib::string_format("%d/%d", int(base.CurMembers), int(base.MaxMembers)));
    setLabel(root, "unionFans", QuorvelLib::i2string(base.Fans));
    setLabel(root, "state", unionModeName(base.ConfirmMethod));
    setLabel(root, "minFans", QuorvelLib::i2string(base.MinFans));
    initUnionMemberList();
}

// n is the row's place among the c rows shown, not its index in GuildMembers, which also holds
// join requests.
float MenuUnionMembers::rowY(int n, int c) {
    return guildrows::rowY(n, c, kRowHeight, kListHeight);
}

// Rebuilds the list from guild. The steps depend on their order: focus off the rows, old nodes and
// entries dropped, container sized, list bound, and only then new rows added and updated.
void MenuUnionMembers::initUnionMemberList() {
    memberGrid = seek<engine::ui::ScrollView>(getRootNode(), "memberGrid");
    if (!memberGrid) return;
    // A page drawn again (after joining) starts its list afresh: the old rows leave the focus
    // before they leave the list.
    if (getState() == &listFocus) buttonFocus.activate(this);
    if (!listFocus.getButtons().empty()) listFocus.shutdown();
    // Makes the next up() start the focus with initex again, since the buttons it was started on
    // are gone.
    listFocusStarted = false;
    memberGrid->removeAllChildren();
    rows.clear();
    listFocus.scrollView = memberGrid;
    // The confirmed members are counted before any row is placed, because both the container
    // height and each row's y depend on the total. The comparison adds 1 for any nonzero
    // Confirmed, whatever its value.
    int confirmed = 0;
    for (const auto& member : guild.GuildMembers) confirmed += member.Confirmed != 0;
    // A height of zero skips the resize and leaves the container's size as it is.
    if (const float height = guildrows::innerHeight(confirmed, kRowHeight, kListHeight))
        memberGrid->setInnerContainerSize(engine::Size(memberGrid->getContentSize().width, height));
    rows.bind(
        memberGrid, [this](const JiLvinfo& row) { realcreateinfo(row); }, kRowHeight);
    int n = 0;
    for (size_t i = 0; i < guild.GuildMembers.size(); ++i) {
        if (guild.GuildMembers[i].Confirmed == 0) continue;  // a join request, not a member
        // Each row carries two numbers: index finds the member, key is the place on screen. With
        // three members of whom the second is only a request, confirmed is 2 and the rows are
        // index 0 with key 0 and index 2 with key 1, labelled "1." and "2.".
        rows.add(JiLvinfo{kRowX, rowY(n, confirmed), int(i), n, 0});
        ++n;
    }
    rows.update();
}

void MenuUnionMembers::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    rows.update();
}

void MenuUnionMembers::realcreateinfo(const JiLvinfo& row) {
    // The index was stored when the list was built, and guild can change after that: a join made
    // over MenuUnion replaces guild and pops the screen without rebuilding the rows. The check
    // keeps an old index from reading past the new member list.
    if (row.index < 0 || size_t(row.index) >= guild.GuildMembers.size() || !memberGrid) return;
    engine::Node* item = engine::LayoutLoader::createNode(kRowLayout);
    if (!item) return;
    const clubsim::structs::structGuildMember& member = guild.GuildMembers[size_t(row.index)];
    guildrows::wireDetail(item, "onDetail", listFocus, QuorvelLib::i2string(row.key),
                      [this](engine::Ref* sender, engine::ui::TouchEventType type) { onDetail(sender, type); });
    const clubsim::structs::structUserBriefBase& brief = member.GuildUserBase;
    setLabel(item, "No", QuorvelLib::string_format("%d.", row.key + 1));
    setLabel(item, "name", brief.Name);
    setShown(item, "role", member.Role != clubsim::structs::GUILD_ROLE::GR_NORMAL);
    setLabel(item, "lv", QuorvelLib::i2string(brief.Level));
    setLabel(item, "formation", data()->getFormatioName(member.FavoriteFormation));
    setLabel(item, "fans", QuorvelLib::i2string(brief.Fans));
    setShown(item, "btnFightFriend", false);
    setShown(item, "hasFightFriended", false);
    data()->setWebimageAvatar(brief.Profile, seek<engine::Node>(item, "avatar"));
    // onDetail uses the row's tag as an index into GuildMembers, so the value passed last is
    // row.index and not row.key, which would pick the wrong member once a join request has been
    // skipped.
    guildrows::placeRow(memberGrid, item, row, row.index);
}

// Left and right go straight to KeyMgr; among the arrow handlers only up and down switch between
// the button focus and the row focus.
void MenuUnionMembers::left() {
    KeyMgr::left();
}

void MenuUnionMembers::right() {
    KeyMgr::right();
}

// Moves the keys from the buttons to the rows. It does nothing while no row has registered a
// button, so the focus cannot land in an empty list. The first entry after a rebuild runs initex,
// later ones only activate.
void MenuUnionMembers::up() {
    if (getState() == &listFocus || listFocus.getButtons().empty()) return;
    if (!listFocusStarted) {
        listFocusStarted = true;
        listFocus.initex(this, kPointer);
    } else {
        listFocus.activate(this);
    }
}

void MenuUnionMembers::down() {
    // From the rows back to the buttons, so the remote never stays in the list.
    if (getState() != &buttonFocus) buttonFocus.activate(this);
}

// Goes from the button to its parent row and from the row's tag to the member, so the button must
// be a direct child of the row. The member's brief is stored before the detail screen is pushed.
void MenuUnionMembers::onDetail(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!clicked(type)) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    engine::Node* row = button ? button->getParent() : nullptr;
    if (!row) return;
    const int index = row->getTag();
    if (index < 0 || size_t(index) >= guild.GuildMembers.size()) return;
    data()->setCurUserBrief(guild.GuildMembers[size_t(index)].GuildUserBase);
    ScreenCreators::shared().push(ScreenType::MenuUserDetail);
}

void MenuUnionMembers::onJoinUnion(engine::Ref*, engine::ui::TouchEventType type) {
    if (!clicked(type)) return;
    clubsim::transport::joinGuild::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(userId());
    request.__set_GuildId(guild.GuildBase.Id);
    sendBinaryRequestone(kJoinCode, &request, nullptr);
    showWebHint();
}

void MenuUnionMembers::onFormation(engine::Ref*, engine::ui::TouchEventType type) {
    if (!clicked(type)) return;
    QuorvelLib::pushScreen<MenuUnionFormation>();
}

// First step of a chain: this answer (kCupsCode) picks a championship and asks for its state, and
// that answer (kCupStateCode) opens the screen. The guild id is that of the user's stored guild,
// not of the guild shown.
void MenuUnionMembers::onJinBiaoSai(engine::Ref*, engine::ui::TouchEventType type) {
    if (!clicked(type)) return;
    clubsim::transport::getChampionships::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(userId());
    request.__set_GuildId(data()->getMyGuild().GuildBase.Id);
    request.__set_getType(clubsim::structs::Chshp_Type::CHSHPTYPE_GUILD);
    sendBinaryRequestone(kCupsCode, &request, nullptr);
    showWebHint();
}

void MenuUnionMembers::onManage(engine::Ref*, engine::ui::TouchEventType type) {
    clicked(type);
}

// Nothing is sent here; the quit request leaves only when the dialog runs the callback to onQuit.
void MenuUnionMembers::onQuitConfirm(engine::Ref*, engine::ui::TouchEventType type) {
    if (!clicked(type)) return;
    MessageBoxEx_Tq::showYesNoFocusBack(text(975), text(1556), this,
                                        engine::CallFunc::create([this] { onQuit(); }));
}

void MenuUnionMembers::onQuit() {
    // Kept until the answer arrives, where it is compared with the current user before the guild
    // flag is cleared. The request names the sender and the one who leaves separately; here both
    // are the user.
    quittingUserId = data()->getUserbase().Id;
    clubsim::transport::quitGuild::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(userId());
    request.__set_UserIdQuit(quittingUserId);
    request.__set_GuildId(data()->getMyGuild().GuildBase.Id);
    sendBinaryRequestone(kQuitCode, &request, nullptr);
    showWebHint();
}

// The base class sees every response first. Failed ones stop before the switch, so the cases below
// deal only with completed requests and then check decoding and Result themselves.
void MenuUnionMembers::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) return;
    switch (requestCode(response)) {
        case kGuildDetailCode: {
            clubsim::transport::getGuildDetail::Response answer;
            if (!takeAnswer(response, answer) || answer.Result != 0) return;
            // guild is replaced first because both calls after it read from it. A nonzero Result
            // has already returned, leaving the page as it was.
            guild = answer.GuildDetail;
            setUnionSymbol();
            initUnionHomePage();
            break;
        }
        case kJoinCode: {
            hideWebHint();
            clubsim::transport::joinGuild::Response answer;
            if (!takeAnswer(response, answer)) return;
            // Result 1 means the application is waiting: only the button and the "applyed" mark
            // change, and the stored guild stays untouched. Result 0 means the user is in at once,
            // and any other value changes nothing.
            if (answer.Result == 1) {
                setShown(getRootNode(), "btnJoinUnion", false);
                setShown(getRootNode(), "applyed", true);
                return;
            }
            if (answer.Result != 0) return;
            guild = answer.GuildDetail;
            // The flag and the stored guild are both set before the redraw, because
            // initUnionHomePage checks the two to recognise the user's own guild. Over MenuUnion
            // the page closes instead of being redrawn.
            data()->setIsInGuild(true);
            data()->setMyGuild(guild);
            if (ScreenCreators::shared().isScreen(getParentScene(), ScreenType::MenuUnion)) {
                QuorvelLib::Director::popScene();
            } else {
                initUnionHomePage();
            }
            break;
        }
        case kQuitCode: {
            hideWebHint();
            clubsim::transport::quitGuild::Response answer;
            if (!takeAnswer(response, answer)) return;
            // The flag is cleared before the pop, so the screen below returns with the user
            // already out of the guild. Any other Result keeps this page open.
            if (answer.Result == 0 && quittingUserId == data()->getUserbase().Id) {
                data()->setIsInGuild(false);
                QuorvelLib::Director::popScene();
            }
            break;
        }
        case kCupsCode: {
            hideWebHint();
            clubsim::transport::getChampionships::Response answer;
            if (!takeAnswer(response, answer)) return;
            if (answer.Championships.empty()) {
                ConfirmDialog::confirm(text(153), text(154), 40, nullptr, 0, 0);
                return;
            }
            // Only the first entry of the map is used, however many came back. It is kept in a
            // member because the state answer arrives in a later call and carries on with this
            // championship.
            championship = answer.Championships.begin()->second;
            clubsim::transport::getChampionshipStateTime::Request request;
            request.__set_ClientInfo(data()->makeClientInfo());
            request.__set_UserId(userId());
            request.__set_ChampionshipInstanceId(championship.Id);
            sendBinaryRequestone(kCupStateCode, &request, nullptr);
            showWebHint();
            break;
        }
        case kCupStateCode: {
            hideWebHint();
            clubsim::transport::getChampionshipStateTime::Response answer;
            if (!takeAnswer(response, answer)) return;
            const int state = int(answer.CurrentState);
            if (state == 0) {
                const clubsim::structs::Championship copy = championship;
                // The setup lambda captures answer, state and copy by reference, so it may run
                // only while this case is still executing; storing it for later would leave it
                // with dead locals. State 0 opens this screen, and every other state goes through
                // enterChampionship with the same three times.
                ScreenCreators::shared().push(ScreenType::MenuGuildChampionship,
                                              [&](QuorvelLib::Scene* scene) {
                                                  auto* entry = dynamic_cast<ChampionshipEntry*>(scene);
                                                  if (!entry) return;
                                                  entry->setChampionship(copy);
                                                  entry->setChampionshipState(state);
                                                  entry->setStartTime(answer.StartTime);
                                                  entry->setEndTime(answer.EndTime);
                                                  entry->setServerTime(answer.ServerTime);
                                              });
            } else {
                enterChampionship(state, answer.StartTime, answer.EndTime, answer.ServerTime);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace tq
