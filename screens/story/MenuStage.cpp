// The stage map (MenuStage.h): the map, its stages and paths, the opponent's answer. The reward
// panel is in MenuStageRewards.cpp. Layout "res/uis/ccbStageMenu.csb".
#include "screens/story/MenuStage.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <boost/make_shared.hpp>
#include <cmath>

#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/AClub.h"
#include "game/GlobalData.h"
#include "getClubTeam_types.h"
#include "net/RequestUserData.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/story/MenuChapter.h"
#include "screens/story/MenuStageDetail.h"
#include "screens/story/MenuStoryFriends.h"
#include "screens/story/StoryRules.h"
#include "ui/ConfirmDialog.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

using clubsim::structs::MatchMode;
using engine::ui::TouchEventType;

const engine::Vec2 kFocusOrigin(100, 0);
const engine::Color4F kYellow(1, 1, 0, 1);
const engine::Color4F kGrey(0.7f, 0.7f, 0.7f, 1);
const engine::Color4F kCyan(0, 1, 1, 1);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

// Stage numbers count from 1 while list indexes count from 0, so the first stage of a chapter
// (index 0) sits on the anchor "stage1".
std::string anchorName(int number) {
    return QuorvelLib::string_format("stage%d", number);
}

// The user data of a getClubTeam request: {"name":<club name>,"id":<stage id>}.
std::string clubTeamUserData(const std::string& name, int stageId) {
    // Built with a JSON writer rather than by joining strings, because a quote or backslash in a
    // club name has to be escaped for answerClubTeam to parse the text back.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("name");
    writer.String(name.c_str(), rapidjson::SizeType(name.size()));
    writer.Key("id");
    writer.Int(stageId);
    writer.EndObject();
    return buffer.GetString();
}

}  // namespace

// Gives back the reference that initMap takes with retain() for each button it stores; the map
// picture's nodes hold their own references to the buttons that were attached.
MenuStage::~MenuStage() {
    // Buttons of stages whose anchor the map lacks live only here.
    for (auto& [id, button] : stageButtons) engine::safeRelease(button);
}

// The order matters: the neighbour file is named before initMap registers the stage buttons, and
// the focus starts once they are registered. A missing layout, chapter, map or stage button makes
// this return false. The jump comes last, because its request needs the chapter and a map that
// loaded.
bool MenuStage::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    GlobalData* store = data();
    clubsim::structs::ChapterInfo* chapter = story::currentChapter();
    if (!chapter) return false;
    // getCurChapter counts from 0, so chapter index 0 is shown to the player as 1; initMap adds
    // the same 1 to pick the map file.
    story::setLabel(getRootNode(), "chapterName",
                    story::textWith2(409, store->getCurChapter() + 1, chapter->Name));
    story::setLabel(getRootNode(), "chapterDesc", chapter->Description);
    mapFocus.setfilename(kNeighbourFile);
    initMap();
    // A map or stage button that did not load leaves no stage to choose: refused like the layout.
    if (layoutFailed()) return false;
    mapFocus.start(this, kFocusOrigin);
    // initMap fills focusName when it meets the next playable stage. It stays empty in event mode,
    // or when this chapter does not hold that stage, and then the focus keeps the place start()
    // gave it.
    if (!focusName.empty()) mapFocus.setkeybyname(focusName);

    // A stage another screen asked for opens by itself; one that is not to be had is forgotten,
    // so later maps do not try it again.
    const int direct = store->getDirectStageId();
    // -1 means that no stage was asked for. Otherwise the last two digits of the id are the
    // stage's number in its chapter: 305 gives 305 % 100 - 1 = 4, the fifth entry of ClubList,
    // while 300 gives -1 and is refused below.
    if (direct != -1) {
        const MatchMode::type mode = store->getCurGameMode();
        const int index = direct % 100 - 1;
        // An id above the next stage id is still locked. Event stages are not played in that
        // order, so the test is skipped for them and just the index range counts.
        if (mode != MatchMode::MODE_EVENT && store->getNextStageId() < direct) {
            engine::log("stage map: stage %d is not playable yet", direct);
            store->setDirectStageId(-1);
        } else if (index < 0 || size_t(index) >= chapter->ClubList.size()) {
            engine::log("stage map: chapter %d has no stage %d", chapter->Id, direct);
            store->setDirectStageId(-1);
        } else {
            // The current stage is set before the request because the stage detail reads it when
            // the answer opens that screen. DirectStageId stays set until answerClubTeam or a
            // failed request clears it.
            store->setCurStage(index);
            requestClubTeam(index, direct);
        }
    }
    return true;
}

// Builds the map in one pass over the chapter's stages: load the button, choose its look from the
// stage id and the next and last ids, hang it on its anchor, then link it to the anchor before. It
// also sets focusName, and at the end shifts the picture. An early return leaves the map
// unfinished, which onInit then checks through layoutFailed().
void MenuStage::initMap() {
    GlobalData* store = data();
    const MatchMode::type mode = store->getCurGameMode();
    const bool event = mode == MatchMode::MODE_EVENT;
    story::setShown(getRootNode(), "nodeStar", !event);
    clubsim::structs::ChapterInfo* chapter = story::currentChapter();
    mapList = seek<engine::ui::ScrollView>(getRootNode(), "map1");
    if (!chapter || !mapList) return;
    const std::string mapFile =
        QuorvelLib::string_format(event ? kEventMapLayout : kMapLayout, store->getCurChapter() + 1);
    mapPicture = loadLayoutPart(mapFile);
    if (!mapPicture) return;
    mapList->addChild(mapPicture);
    mapList->setInnerContainerSize(engine::Size(2000, 768));

    const int next = store->getNextStageId();
    const int last = store->getLastStageId();
    const int direct = store->getDirectStageId();
    int current = -1;
    const auto& stages = chapter->ClubList;
    for (size_t i = 0; i < stages.size(); ++i) {
        const int id = stages[i].Id;
        const int stars = stages[i].Stars;
        const int number = int(i) + 1;
        engine::Node* button = loadLayoutPart(kButtonLayout);
        if (!button) return;
        button->setTag(int(i));
        // The button needs a reference of its own, since without an anchor it gets no parent to
        // keep it alive. The [] below creates a null entry for a new id; should an id come twice
        // in the list, the earlier button is released and the later one takes its place.
        button->retain();
        engine::safeRelease(stageButtons[id]);
        stageButtons[id] = button;
        story::setLabel(button, "index", QuorvelLib::string_format("%d", number));

        // When the next and the last stage id are the same, that stage is not marked as next but
        // goes to the star branch, so no stage gets the marker or the focus name.
        const bool isNext = id == next && id != last;
        if (event) {
            story::playTimeline(kButtonLayout, button, "noStar", false);
        } else if (isNext) {
            // This must be the same text under which the button is registered with mapFocus below,
            // because onInit looks the button up by it.
            focusName = QuorvelLib::i2string(number);
            story::playTimeline(kButtonLayout, button, "curStage", false);
            if (auto* marker = seek<engine::Node>(button, "direvozo")) QuorvelLib::rotateNode(marker, 5.0f);
            current = int(i);
        } else if (id <= next) {
            // A reached stage shows at least one star: 0 and 1 both give "star1", 2 gives "star2"
            // and anything higher "star3".
            story::playTimeline(kButtonLayout, button,
                                stars <= 1   ? "star1"
                                : stars == 2 ? "star2"
                                             : "star3",
                                false);
            // The "passed" mark is hidden on reached stages other than the last one, which keeps
            // what its layout shows.
            if (id != last) story::setShown(button, "passed", false);
        } else {
            story::playTimeline(kButtonLayout, button, "locked", false);
        }
        // A stage that was asked for takes precedence over the next one as the place to scroll to:
        // 305 gives index 4, and the map is moved to anchor "stage5".
        if (direct != -1) current = direct % 100 - 1;

        auto* stageButton = seek<engine::ui::Button>(button, "curStageBtn");
        if (stageButton) {
            story::onTouch(stageButton, this, &MenuStage::onStage);
            // The inner button is the sender of the touch, so it carries the list index too;
            // onStage reads the index from this tag and not from the one on the outer node.
            stageButton->setTag(int(i));
        }
        // A map picture may lack an anchor. The button is then neither shown nor reachable by
        // keys, but it stays in stageButtons and getStageButton still finds it.
        engine::Node* anchor = seek<engine::Node>(mapPicture, anchorName(number), Seek::Optional);
        if (anchor) {
            mapFocus.registersimplebutton(QuorvelLib::i2string(number).c_str(), stageButton, kFocusOrigin);
            anchor->addChild(button, 0);
            engine::Node* previous =
                i >= 1 ? seek<engine::Node>(mapPicture, anchorName(number - 1), Seek::Optional) : nullptr;
            if (previous) {
                // The path leads back to the stage before, so its look follows the state of the
                // later stage: dotted up to the next one, grey to a locked one, solid yellow to a
                // reached one. Event maps have no locked look and use yellow throughout.
                if (event) {
                    drawPath(anchor, previous, kYellow, false);
                } else if (isNext) {
                    drawPath(anchor, previous, kYellow, true);
                } else if (id > next) {
                    drawPath(anchor, previous, kGrey, false);
                } else {
                    drawPath(anchor, previous, kYellow, false);
                }
            }
        }
        showFriends(button, anchor, id);
    }

    // The current stage (or the one asked for) towards the middle of the screen, within the map.
    if (current >= 1) {
        // Index 0 is left out by the test above, as the map already starts at its left edge. The
        // index turns back into a number here, so index 4 looks for "stage5".
        engine::Node* anchor = seek<engine::Node>(mapPicture, anchorName(current + 1), Seek::Optional);
        if (!anchor) {
            engine::log("cur stage %d", current + 1);
            return;
        }
        // The shift that would put the anchor at half the design width, kept within the picture's
        // edges. With a design width and list of 1136 and a picture of 2000, an anchor at 900
        // gives 568 - 900 = -332; one at 300 gives 268, cut to 0; one at 1800 gives -1232, held at
        // 1136 - 2000 = -864.
        float x = QuorvelLib::Director::s_designWidth * 0.5f - anchor->convertToWorldSpace(engine::Vec2()).x;
        if (x > 0) {
            x = 0;
        } else {
            x = std::max(x, mapList->getContentSize().width - mapPicture->getContentSize().width);
        }
        mapPicture->setPosition(engine::Vec2(x, 0));
    }
}

// Both kinds of path become children of the anchor at z-order -1, so they are drawn beneath the
// stage button, which is added at 0. The two anchors must share a parent, because their positions
// are subtracted directly.
void MenuStage::drawPath(engine::Node* anchor, engine::Node* previous, const engine::Color4F& colour,
                         bool dotted) {
    if (!anchor || !previous) return;
    const engine::Vec2 from = anchor->getPosition();
    const engine::Vec2 to = previous->getPosition();
    if (!dotted) {
        engine::DrawNode* line = engine::DrawNode::create();
        // Coordinates are local to the anchor, hence the start at (0, 0) and the end at the
        // difference of the two positions.
        line->drawSegment(engine::Vec2(0, 0), to - from, 4, colour);
        anchor->addChild(line, -1);
        return;
    }
    engine::Node* path = engine::LayoutLoader::createNode(kDotPathLayout);
    if (!path) return;
    story::playTimeline(kDotPathLayout, path, "default", true);
    // The strip runs to the left from its right end, so a previous anchor straight to the left
    // needs no turn: atan2(0, positive) is 0. One that lies 100 to the left and 100 higher gives
    // atan2(100, 100), which is 45 degrees after the factor from radians.
    path->setRotation(float(std::atan2(to.y - from.y, from.x - to.x) * 57.29578));
    anchor->addChild(path, -1);
    engine::Node* dots = seek<engine::Node>(path, "dots");
    if (!dots) return;
    dots->setContentSize(engine::Size(400, 10));
    // Pinned at its right end, so that the strip turns about the stage it leads to and reaches
    // back towards the previous one.
    dots->setAnchorPoint(engine::Vec2(1, 0.5f));
    engine::DrawNode* drawing = engine::DrawNode::create(2);
    // Keeps a margin of 20 at both ends: with the width of 400 the dots stand at 20, 40 and so on
    // up to 380, 19 in all. They are cyan whatever colour the caller passed.
    for (float x = 20; x <= dots->getContentSize().width - 20; x += 20) {
        drawing->drawDot(engine::Vec2(x, 0), 5, kCyan);
    }
    dots->addChild(drawing);
}

void MenuStage::showFriends(engine::Node* button, engine::Node* anchor, int stageId) {
    auto* group = seek<engine::Node>(button, "favatarsnodeparent");
    if (!group) return;
    // Friends are shown in the normal mode alone; the group is hidden in the others, as the button
    // layout is shared by all modes.
    if (data()->getCurGameMode() != MatchMode::MODE_NORMAL) {
        group->setVisible(false);
        return;
    }
    group->setVisible(true);
    // Starts from nothing and grows to full size in half a second; EaseBackOut makes it overshoot
    // a little before it settles.
    group->setScale(0);
    group->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)));
    const GlobalData::Friends_t friends = data()->getFriendsOnStage(stageId);
    // The function is handed over so that the badge can fetch the friends of a stage again later
    // instead of relying on this list. When showBadge returns false, the turning and floating
    // below are skipped.
    if (!MenuStoryFriends::showBadge(group, friends, stageId,
                                     [](int stage) { return data()->getFriendsOnStage(stage); }))
        return;
    // Cancels the anchor's own rotation so that the faces stand upright; a button without an
    // anchor needs no correction.
    group->setRotation(anchor ? -anchor->getRotation() : 0.0f);
    QuorvelLib::flowNode(group, 4, 1);
}

engine::Node* MenuStage::getStageButton(int stageId) const {
    // Uses find and not [], which would add a null entry for an unknown id. The node still belongs
    // to stageButtons, so the caller must not release it.
    auto found = stageButtons.find(stageId);
    return found == stageButtons.end() ? nullptr : found->second;
}

// --- Choosing a stage -------------------------------------------------------------------------

void MenuStage::onStage(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(story::kClickSound);
    GlobalData* store = data();
    clubsim::structs::ChapterInfo* chapter = story::currentChapter();
    const int index = story::tagOf(sender);
    if (!chapter || index < 0 || size_t(index) >= chapter->ClubList.size()) return;
    store->setCurStage(index);
    const int id = chapter->ClubList[size_t(index)].Id;
    // Outside event mode a stage beyond the next one gets a message and no request: with next
    // stage 305, a tap on 306 ends here while 305 and 304 go on.
    if (store->getCurGameMode() != MatchMode::MODE_EVENT && store->getNextStageId() < id) {
        showAutoReleseMsgBox(QuorvelLib::TextManager::sharedTextManager()->getText(410), RiseUpMsgType_Text);
        return;
    }
    requestClubTeam(index, id);
}

void MenuStage::requestClubTeam(int index, int stageId) {
    GlobalData* store = data();
    clubsim::structs::ChapterInfo* chapter = story::currentChapter();
    // Both callers have tested the index already, but the club name is read from the list below,
    // so the range is checked here as well.
    if (!chapter || index < 0 || size_t(index) >= chapter->ClubList.size()) return;
    clubsim::transport::getClubTeam::Request request;
    request.__set_ClientInfo(store->makeClientInfo());
    request.__set_UserId(request.ClientInfo.UserId);
    request.__set_ClubId(stageId);
    request.__set_MatchMode(store->getCurGameMode());
    // The name and id travel with the request because the answer is handled later, when another
    // stage may be the current one; answerClubTeam reads them back.
    void* userData = RequestUserData::keep(*this, RequestUserData::kOnStage,
                                           clubTeamUserData(chapter->ClubList[size_t(index)].Name, stageId));
    sendBinaryRequestone(kClubTeamCode, &request, userData);
    showWebHint();
}

// --- Answers ----------------------------------------------------------------------------------

void MenuStage::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    // The base class sees the answer first, whether it succeeded or not; the handlers below run
    // for successful responses alone.
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    if (!response->isSucceed()) {
        // A jump whose opponent could not be fetched is forgotten.
        if (code == kClubTeamCode) data()->setDirectStageId(-1);
        return;
    }
    if (code == kClubTeamCode) answerClubTeam(response);
    if (code == kChapterDiamondsCode) answerChapterDiamonds(response);
}

// Opens the stage detail from a getClubTeam answer. An unreadable answer or a nonzero Result ends
// the pending jump and opens nothing, so the next map does not repeat it.
void MenuStage::answerClubTeam(engine::HttpResponse* response) {
    hideWebHint();
    GlobalData* store = data();
    clubsim::transport::getClubTeam::Response answer;
    if (!takeAnswer(response, answer)) {
        store->setDirectStageId(-1);
        return;
    }
    if (answer.Result != 0) {
        store->setDirectStageId(-1);
        MessageBoxEx_Tq::showOk("", answer.Message, nullptr, nullptr);
        return;
    }
    const engine::HttpRequest* request = response->getHttpRequest();
    if (const std::string* sent = request ? RequestUserData::text(*this, request->getUserData()) : nullptr) {
        rapidjson::Document json;
        if (engine::parseJson(&json, *sent) && json.IsObject()) {
            // The name from the stage list replaces the one in the answer. If the sent text is
            // missing or does not parse, the server's name stays and the detail opens all the
            // same.
            if (json.HasMember("name") && json["name"].IsString())
                answer.UserTeam.__set_Name(json["name"].GetString());
            // The jump is over once its own answer has come. An answer for a different stage
            // leaves DirectStageId as it is.
            if (json.HasMember("id") && json["id"].IsInt() &&
                json["id"].GetInt() == store->getDirectStageId()) {
                store->setDirectStageId(-1);
            }
        }
    }
    // These three must be stored before the push, because MenuStageDetail fills its formation,
    // costs and drop list from them while it is being set up.
    store->setCurrentClub1(boost::make_shared<AClub>(answer.UserTeam));
    store->setClubBase(answer.ClubBase);
    store->setMatchGoods(answer.DropOut);

    QuorvelLib::pushScreen<MenuStageDetail>();
}

// --- Frames, entering, leaving ----------------------------------------------------------------

void MenuStage::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // The focused stage stays in view while the map has the keys.
    engine::Node* pointer = getPointer();
    if (mapFocus.isInstalled() && mapList && pointer) {
        // The distance the map can scroll. It is 0 when the map is no wider than the list, and the
        // test below then also avoids a division by zero.
        const float range = mapList->getInnerContainerSize().width - mapList->getContentSize().width;
        if (range > 0) {
            // With a range of 1000, a scroll position of -250, a centre x of 500 and a pointer x
            // of 600, f is (500 - 600 - 250) / 1000 = -0.35 and the list jumps to 35 percent. If
            // the two x values are equal, the scroll stays where it is. The clamp keeps the result
            // between 0 and 100.
            const float f = (mapFocus.getCenterPos().x - pointer->getPosition().x +
                             mapList->getInnerContainerPosition().x) /
                            range;
            mapList->jumpToPercentHorizontal(-100.0f * std::clamp(f, -1.0f, 0.0f));
        }
    }
    MenuStoryFriends::noticeSurpassed();
}

void MenuStage::onEnterExt() {
    QuorvelLib::SoundUtils::switchMusic(story::kMenuMusic, -1);
    GlobalData* store = data();
    if (store->getCurGameMode() == MatchMode::MODE_EVENT) return;
    clubsim::structs::ChapterInfo* chapter = story::currentChapter();
    if (!chapter) return;
    // Starts again from zero because this runs on every enter, also on the way back from a stage;
    // without it the stars would add up from visit to visit.
    totalStars = 0;
    for (const auto& stage : chapter->ClubList) totalStars += stage.Stars;
    // The stage chosen last may have gained stars in the meantime, as MenuStageDetail writes them
    // into the chapter's list. Its button is brought up to date here without building the map
    // anew.
    const int index = store->getCurStage();
    if (index >= 0 && size_t(index) < chapter->ClubList.size()) {
        const auto& stage = chapter->ClubList[size_t(index)];
        engine::Node* button = getStageButton(stage.Id);
        // There are animations for 1 to 3 stars only; with 0 stars the button keeps the look that
        // initMap gave it.
        if (stage.Stars >= 1 && stage.Stars <= 3 && button) {
            story::playTimeline(kButtonLayout, button, QuorvelLib::string_format("star%d", int(stage.Stars)),
                                false);
        }
    }
    // A stage gives at most 3 stars, so a chapter of 10 stages with 17 stars reads "17/30".
    story::setLabel(getRootNode(), "starNum",
                    QuorvelLib::string_format("%d/%d", totalStars, 3 * int(chapter->ClubList.size())));
    setRewards();
}

void MenuStage::onBack(engine::Ref* sender, TouchEventType type) {
    if (type == TouchEventType::Ended) {
        // The cast gives null when the map was opened from a screen other than the chapter map,
        // and then there is nothing to zoom. It has to come before the base call, which handles
        // the leaving itself.
        if (auto* chapterMap = dynamic_cast<MenuChapter*>(getParentScene())) chapterMap->startZoomOut();
    }
    MenuCommon::onBack(sender, type);
}

void MenuStage::up() {
    if (!mapFocus.isInstalled()) mapFocus.start(this, kFocusOrigin);
}

void MenuStage::down() {
    // Without a registered button there is nothing to move to, so the keys stay on the map; a
    // focus already installed is not started twice.
    if (rewardFocus.isInstalled() || rewardFocus.getButtons().empty()) return;
    rewardFocus.start(this, kFocusOrigin);
}

}  // namespace tq
