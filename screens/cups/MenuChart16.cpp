// The sixteen-team bracket (MenuChart16.h). Layout "res/uis/ccb32Chart.csb".
#include "screens/cups/MenuChart16.h"

#include <cstdio>

#include "framework/NodeGeometry.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getChampionshipMatchLog_types.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Sprite.h"
#include "screens/cups/CupWidgets.h"
#include "screens/cups/MenuChampionshipBase.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

// Draws the bracket from a map of position codes to entries and fetches the log of a match whose
// replay is pressed. In this table a match's code is the sum of its two side codes, and a winner's
// code is a side of the next match: 4 and 12 meet in 16, 16 and 48 in 64, 64 and 192 in 256, 256
// and 768 in 1024. initChartMap turns the table into two lookups, which setupChart uses to compare
// scores and onReplay to find the match id. The codes also name the layout's anchors, so table and
// layout must agree.
const ChartMatch chartMapTree[16] = {{16, 4, 12},      {48, 20, 28},     {80, 36, 44},    {112, 52, 60},
                                     {144, 68, 76},    {176, 84, 92},    {208, 100, 108}, {240, 116, 124},
                                     {64, 16, 48},     {192, 80, 112},   {320, 144, 176}, {448, 208, 240},
                                     {1024, 256, 768}, {1022, 255, 767}, {256, 64, 192},  {768, 320, 448}};

// Positions filled with blank items while the vs map is empty. The first eight, up to 60, stand on
// the left and the other eight on the right.
const int chartMapTree16[16] = {4, 12, 20, 28, 36, 44, 52, 60, 68, 76, 84, 92, 100, 108, 116, 124};

namespace {

// The format must take exactly one int. The longest one used here, the line layout's path, fits
// the 96 bytes with any int; snprintf would cut a longer result.
std::string named(const char* format, int value) {
    char name[96];
    std::snprintf(name, sizeof name, format, value);
    return name;
}

// Places an item of the given size against its anchor: the champion centred above it, a left
// item extending rightwards, any other leftwards.
void placeItem(engine::Node* item, int code) {
    if (code == 1024) {
        item->setContentSize(engine::Size(160, 200));
        item->setPosition(engine::Vec2(-80, 0));
    } else {
        item->setContentSize(engine::Size(220, 50));
        item->setPosition(code > 60 ? engine::Vec2(-220, -25) : engine::Vec2(0, -25));
    }
}

}  // namespace

bool MenuChart16::onInit() {
    loadCSB(kLayout);
    // Leaves before any node is looked up; without the layout there are no anchors to fill.
    if (layoutFailed()) return false;
    // The lookups have to be filled before setupChart, which otherwise finds no sides and compares
    // default scores. The opener's values must be set by now too, as they are read once here.
    initChartMap();
    setupChart();
    cups::setLabel(getRootNode(), "cupName",
                   fillTexts(QuorvelLib::TextManager::sharedTextManager()->getText(48),
                             {std::to_string(season + 1), championshipName}));
    if (auto* icon = seek<engine::Sprite>(getRootNode(), "icon")) {
        char path[256];
        std::snprintf(path, sizeof path, "%s/%s.png", "res/images/ui/league", championshipIcon.c_str());
        QuorvelLib::changeSpriteFile(icon, path);
    }
    return true;
}

void MenuChart16::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuChart16::initChartMap() {
    for (const ChartMatch& match : chartMapTree) {
        ChartMapFirst[match.code] = match.first;
        ChartMapSecond[match.code] = match.second;
    }
}

// A missing code yields a default record, so callers can read its fields unchecked, and find adds
// nothing to the map.
clubsim::transport::getChampionshipVsMap::ChampionshipVsInfo MenuChart16::entryAt(int code) const {
    auto found = vsMap.find(code);
    return found == vsMap.end() ? clubsim::transport::getChampionshipVsMap::ChampionshipVsInfo()
                                : found->second;
}

// Works in two passes: entries go to the "t" anchors, match lines to the "l" anchors. With an
// empty map the first pass puts blank items at the sixteen starting positions and the second draws
// nothing.
void MenuChart16::setupChart() {
    engine::Node* root = getRootNode();
    GlobalData* data = GlobalData::sharedGlobalData();
    if (!vsMap.empty()) {
        for (const auto& [code, info] : vsMap) {
            engine::Node* anchor = seek<engine::Node>(root, named("t%d", code), Seek::Optional);
            // The layout need not have an anchor for a code in the map; such an entry is passed
            // over.
            if (!anchor) continue;
            const char* file = code == 1024 ? kChampionItem : code > 60 ? kRightItem : kLeftItem;
            engine::Node* item = engine::LayoutLoader::createNode(file);
            if (!item) continue;
            placeItem(item, code);
            cups::setLabel(item, "name", info.UserName);
            if (isGuild) {
                data->setEmblem(info.UserProfile.c_str(), seek<engine::Node>(item, "emblem"));
                cups::setVisible(item, "Node_avatar", false);
                data->getId2Emblem()[info.UserId] = info.UserProfile;
            } else {
                data->setWebimageAvatar(info.UserProfile, seek<engine::Node>(item, "avatar"));
                cups::setVisible(item, "Node_emblem", false);
                data->getId2Profile()[info.UserId] = info.UserProfile;
            }
            anchor->removeAllChildren();
            anchor->addChild(item);
        }
    } else {
        for (int code : chartMapTree16) {
            engine::Node* anchor = seek<engine::Node>(root, named("t%d", code), Seek::Optional);
            if (!anchor) continue;
            engine::Node* item =
                engine::LayoutLoader::createNode(code > 60 ? kRightEmptyItem : kLeftEmptyItem);
            if (!item) continue;
            placeItem(item, code);
            anchor->removeAllChildren();
            anchor->addChild(item);
        }
    }
    // A match gets its line once the map has an entry under the match's own code; the line for 16
    // appears when someone stands at 16, whatever is known of 4 and 12.
    for (const auto& entry : vsMap) {
        const int code = entry.first;
        engine::Node* anchor = seek<engine::Node>(root, named("l%d", code), Seek::Optional);
        if (!anchor) continue;
        engine::Node* line = engine::LayoutLoader::createNode(named(kLineFormat, anchor->getTag()).c_str());
        if (!line) continue;
        auto* replay = seek<engine::ui::Button>(line, "btnReplay");
        if (replay) {
            cups::onTouch(replay, this, &MenuChart16::onReplay);
            keyControl.registersimplebutton("", replay, cups::focusOffset());
        }
        // count comes first because operator[] would insert a zero for an unknown code.
        const auto firstSide = entryAt(ChartMapFirst.count(code) ? ChartMapFirst[code] : 0);
        const auto secondSide = entryAt(ChartMapSecond.count(code) ? ChartMapSecond[code] : 0);
        // The light is flipped when the second side scored higher: 2 at code 4 against 3 at code
        // 12 turns the line of match 16. On a tie it stays as laid out.
        if (int8_t(firstSide.Score) < int8_t(secondSide.Score)) {
            if (engine::Node* light = seek<engine::Node>(line, "light")) light->setScaleY(-1.0f);
        }
        if (replay) {
            replay->setTag(code);
            // Repeating the anchor's scale cancels its mirroring: under an anchor of scale -1 the
            // button gets -1 as well, and the product is 1, so its picture reads the right way
            // round.
            replay->setScaleX(anchor->getScaleX());
        }
        anchor->addChild(line);
    }
    keyControl.initex(this, cups::focusOffset());
}

// The button's tag is the match code, but the match id is read from the first side's entry: a
// replay on 16 sends the MatchId stored at code 4. Outside a guild cup the guild id is -1.
void MenuChart16::onReplay(engine::Ref* sender) {
    const int code = cups::tagOf(sender);
    const int first = ChartMapFirst.count(code) ? ChartMapFirst[code] : 0;
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getChampionshipMatchLog::Request request;
    request.__set_ClientInfo(data->makeClientInfo());
    request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_GuildId(isGuild ? data->getMyGuild().GuildBase.Id : -1);
    request.__set_MatchId(entryAt(first).MatchId);
    sendBinaryRequestone(kMatchLogCode, &request, nullptr);
    showWebHint();
}

void MenuChart16::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // Other codes end here, after the base class has had its turn with the response.
    if (!response->isSucceed() || requestCode(response) != kMatchLogCode) return;
    hideWebHint();
    clubsim::transport::getChampionshipMatchLog::Response answer;
    if (!takeAnswer(response, answer)) return;
    MenuChampionshipBase::playMatchLog(answer.ChampionshipMatchLog, isGuild);
}

}  // namespace tq
