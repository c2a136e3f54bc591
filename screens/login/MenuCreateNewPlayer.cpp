/*
 * Runs club creation from the avatar cards to the login of the new club. The cards are built once
 * the entry animation ends, and the chosen avatar and server are kept in the state store. Quick
 * start sends the store's server, and its answer fills newLogin. Without an account id that login
 * is used at once; with one, a bind request goes out first and the login follows its answer. The
 * creating flag spans both requests.
 */
#include "screens/login/MenuCreateNewPlayer.h"

#include <algorithm>

#include "bindUser_types.h"
#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "game/GlobalData.h"
#include "net/Iapmgr.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "quickStart_types.h"
#include "screens/login/MenuCleanServerList.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

const engine::Vec2 kPointerOffset(100, 0);

// Card 2 rests at x = 30 + 225 * 2 = 480, y = 100. Both the entry movement and the return of a
// deselected card end here, so the two agree.
engine::Vec2 restingPlace(int index) {
    return engine::Vec2(
        MenuCreateNewPlayer::kCardX + MenuCreateNewPlayer::kCardStep * static_cast<float>(index),
        MenuCreateNewPlayer::kCardY);
}

}  // namespace

bool MenuCreateNewPlayer::onInit() {
    // No club exists yet; the quick start answer replaces the -1.
    newLogin.__set_UserId(-1);
    engine::Timeline* entry = loadCSB(kLayout, true, false, kEnterAnimation);
    if (layoutFailed()) return false;
    if (entry) entry->setAnimationEndCallFunc(kEnterAnimation, [this] { initAvatars(); });
    QuorvelLib::SoundUtils::switchMusic(kMusic, -1);
    engine::Node* root = getRootNode();
    auto* chooseServer = seek<engine::ui::Button>(root, "btnchooseServer");
    auto* start = seek<engine::ui::Button>(root, "btnstart");
    if (chooseServer) {
        chooseServer->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onChooseServer(sender, type); });
    }
    if (start) {
        start->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onQuickStart(sender, type); });
    }
    registersimplebutton("onChooseServer", chooseServer, kPointerOffset);
    registersimplebutton("onQuickStart", start, kPointerOffset);
    initex(this);
    // Without its animation the cards are laid out at once rather than never.
    if (!entry) initAvatars();
    return true;
}

// Reads the store's current server again, so a choice made in the picker shows on return. An id
// missing from the list gives an empty name.
void MenuCreateNewPlayer::onEnterExt() {
    GlobalData* data = GlobalData::sharedGlobalData();
    const GlobalData::ServerList_t& servers = data->getId2ServerList();
    auto server = servers.find(static_cast<short>(data->getCrtSelectServer()));
    if (auto* name = seek<engine::ui::Text>(getRootNode(), "crtServer"))
        name->setString(server == servers.end() ? std::string() : server->second.Name);
}

void MenuCreateNewPlayer::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

engine::Node* MenuCreateNewPlayer::container() const {
    return seek<engine::Node>(getRootNode(), "grdFreeAvatar");
}

// Does nothing once cards exist, so a repeated call cannot add the cards twice. If the container
// is missing, no avatar is chosen either.
void MenuCreateNewPlayer::initAvatars() {
    engine::Node* grid = container();
    if (!grid || !shownAvatars.empty()) return;
    const float height = grid->getContentSize().height;
    GlobalData* data = GlobalData::sharedGlobalData();
    int index = 0;
    for (const auto& entry : data->getAvatarSystem().Avatars) {
        const Avatar& avatar = entry.second;
        // Only avatars with AType 0 get a card; the others take no place in the row, as index is
        // not raised for them.
        if (avatar.AType != 0) continue;
        engine::Node* card = engine::LayoutLoader::createNode(kCardLayout);
        if (!card) continue;
        if (auto* touch = seek<engine::ui::Button>(card, "onSelect")) {
            touch->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) { onSelect(sender, type); });
        }
        if (auto* picture = seek<engine::Node>(card, "avatar")) data->setWebimageAvatar(avatar.Name, picture);
        const engine::Vec2 rest = restingPlace(index);
        // The card starts one container height below its resting place: with a height of 400 it
        // begins at y = 100 - 400 = -300.
        card->setPosition(engine::Vec2(rest.x, kCardY - height));
        // The cards rise one after another. Card 3 waits 0.2 * 3 = 0.6 s, rises for 0.2 s, then
        // dips 10 units and returns in 0.1 s each, so it is at rest after 1.0 s.
        card->runAction(
            engine::Sequence::create({engine::DelayTime::create(kCardDelay * static_cast<float>(index)),
                                      engine::MoveTo::create(0.2f, rest),
                                      engine::MoveTo::create(0.1f, engine::Vec2(rest.x, kCardY - 10.0f)),
                                      engine::MoveTo::create(0.1f, rest)}));
        // The z order also keeps the card's index; selectByGuid reads it back to work out the
        // resting place.
        card->setLocalZOrder(index);
        // The tag is the avatar id, by which selectByGuid finds the card and onSelect learns which
        // one was touched.
        card->setTag(avatar.Id);
        grid->addChild(card);
        // Cards start grey; selectByGuid brings back the colour of the chosen one.
        QuorvelLib::shaderGray(card);
        shownAvatars.push_back(avatar.Id);
        ++index;
    }
    // The first card shown is also the one stored, so a club started without touching the
    // arrows gets the avatar the player saw chosen, never one the screen did not show.
    if (!shownAvatars.empty()) choose(shownAvatars.front());
}

// Choosing the selected card again returns early, so its floating effect is not started a second
// time. An id without a card leaves the former selection as it was. The store is not touched here;
// choose does that.
void MenuCreateNewPlayer::selectByGuid(int avatarId) {
    if (crtSelectId >= 0 && avatarId == crtSelectId) return;
    engine::Node* grid = container();
    engine::Node* card = grid ? grid->getChildByTag(avatarId) : nullptr;
    if (!card) return;
    if (engine::Node* previous = crtSelectId >= 0 ? grid->getChildByTag(crtSelectId) : nullptr) {
        // The floating may have left the card off its place, so its actions are stopped before it
        // is put back at rest.
        previous->stopAllActions();
        previous->setPosition(restingPlace(previous->getLocalZOrder()));
        QuorvelLib::shaderGray(previous);
    }
    QuorvelLib::flowNode(card, 8, 1);
    QuorvelLib::resetShaderGray(card);
    crtSelectId = avatarId;
}

// The store changes only if the selection took effect, so an id without a card never becomes the
// stored profile.
void MenuCreateNewPlayer::choose(int avatarId) {
    selectByGuid(avatarId);
    if (crtSelectId == avatarId) GlobalData::sharedGlobalData()->setSelectProfile(avatarId);
}

// The choice stops at both ends instead of wrapping. With three cards, a step right from index 2
// gives 3 and is ignored, as is -1 from index 0. Without a selection nothing moves.
void MenuCreateNewPlayer::stepAvatar(int direction) {
    auto current = std::find(shownAvatars.begin(), shownAvatars.end(), crtSelectId);
    if (current == shownAvatars.end()) return;
    // Kept signed, so that a step left from the first card gives -1 rather than a huge index.
    const long next = (current - shownAvatars.begin()) + direction;
    if (next < 0 || next >= static_cast<long>(shownAvatars.size())) return;
    choose(shownAvatars[static_cast<size_t>(next)]);
}

void MenuCreateNewPlayer::left() {
    stepAvatar(-1);
}

void MenuCreateNewPlayer::right() {
    stepAvatar(1);
}

void MenuCreateNewPlayer::up() {
    nextButton(1);
}

void MenuCreateNewPlayer::down() {
    lastButton(1, 1);
}

void MenuCreateNewPlayer::onSelect(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    auto* touch = dynamic_cast<engine::Node*>(sender);
    engine::Node* card = touch ? touch->getParent() : nullptr;
    // The button's parent is the card, whose tag is the avatar id.
    if (card) choose(card->getTag());
}

void MenuCreateNewPlayer::onChooseServer(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    QuorvelLib::pushScreen<MenuCleanServerList>();
}

void MenuCreateNewPlayer::onQuickStart(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // One club per press: a second press while the first is answered would create another.
    if (creating) return;
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::quickStart::Request request;
    // The server is read at the moment of the press, so the last choice made in the picker counts.
    request.__set_ServerId(static_cast<int16_t>(data->getCrtSelectServer()));
    request.__set_UUID(Iapmgr::getme()->userId);
    request.__set_ClientInfo(data->makeClientInfo());
    sendBinaryRequestone(kQuickStartCode, &request, nullptr);
    showWebHint();
    // Holds back further presses until the answer to this request, or to the binding that follows
    // it, clears the flag.
    creating = true;
}

// Needs the quick start answer first, since newLogin.UserId is the club to bind. The token comes
// from the account's record in the store. It sets creating again, because the quick start answer
// has just cleared it.
void MenuCreateNewPlayer::sendBindUser() {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::bindUser::Request request;
    request.__set_UserId(newLogin.UserId);
    request.__set_GUID(crtAccountId);
    request.__set_GType(crtAccountType);
    request.__set_Token(data->getAccountSystem().Accounts[crtAccountId].Token);
    request.__set_ClientInfo(data->makeClientInfo());
    sendBinaryRequestone(kBindUserCode, &request, nullptr);
    showWebHint();
    creating = true;
}

void MenuCreateNewPlayer::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // A null response gives -1, which matches neither code, so the lines below always have a
    // response to read.
    const int code = response ? requestCode(response) : -1;
    if (code != kQuickStartCode && code != kBindUserCode) return;
    // Cleared for failed answers as well, so the player can press quick start again.
    creating = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    GlobalData* data = GlobalData::sharedGlobalData();
    if (code == kQuickStartCode) {
        clubsim::transport::quickStart::Response answer;
        if (!takeAnswer(response, answer)) return;
        newLogin.__set_UserId(answer.UserId);
        newLogin.__set_GameToken(answer.NewGameToken);
        // The club belongs to no account until the binding has succeeded; that branch fills in the
        // id.
        newLogin.__set_AccountId("");
        // The avatar is not part of the quick start request; the stored choice enters the login
        // here.
        newLogin.__set_ProfileId(data->getSelectProfile());
        newLogin.__set_ServerId(static_cast<int16_t>(data->getCrtSelectServer()));
        auto& store = data->getAccountSystem();
        store.__set_DefaultAccountToken(answer.AccountToken);
        // The new default token is saved before any binding starts, so it is kept even if the
        // binding fails.
        data->saveAccountSystem();
        if (crtAccountId.empty()) {
            data->login(newLogin, false);
        } else {
            sendBindUser();
        }
        return;
    }
    clubsim::transport::bindUser::Response answer;
    if (!takeAnswer(response, answer)) return;
    auto& active = data->getAccountSystem().ActiveLoginInfo;
    active.__set_AccountId(crtAccountId);
    active.__set_GType(data->getPackageSpecial().GType);
    newLogin.__set_AccountId(crtAccountId);
    newLogin.__set_GType(crtAccountType);
    // Works on a copy of the stored record; addAccountUser receives it together with the new
    // login.
    clubsim::transport::getAccountUserList::AccountRecord account =
        data->getAccountSystem().Accounts[crtAccountId];
    // A record without an id, such as one just created by the lookup, gets the id it was looked up
    // by.
    if (account.GUID.empty()) account.__set_GUID(crtAccountId);
    data->addAccountUser(account, newLogin);
    // The login comes last, after newLogin carries its account id and type and has been added to
    // the account.
    data->login(newLogin, false);
}

}  // namespace tq
