#pragma once
// A cup's knock-out bracket of sixteen entries (users, or guilds in a guild cup) from the vs
// map its opener fetched, with a replay button on every drawn match; a replay button fetches
// that match's log and plays it back through the replay loading screen.
//
// Opener: new, setInitParams, setIsGuild, setVsMap, setChampionshipName,
// setChampionshipNameIcon, setChampionshipIcon, setSeason, onInit, push.
// Layout "res/uis/ccb32Chart.csb": anchors "t<code>" for the positions and "l<code>" for the
// match lines (the line layout "res/uis/ctrls/CtrlChartLine<tag>.csb" chosen by the anchor's
// tag), bitmap-font "cupName", sprite "icon".
#include <map>
#include <string>

#include "getChampionshipVsMap_types.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {

// A match of the bracket: its code and the codes of its two sides.
struct ChartMatch {
    int code;
    int first;
    int second;
};
// The sixteen matches of the bracket, in drawing order.
extern const ChartMatch chartMapTree[16];
// The sixteen first-stage positions 4, 12, ..., 124.
extern const int chartMapTree16[16];

class MenuChart16 : public MenuCommon {
public:
    using VsMap = std::map<int, clubsim::transport::getChampionshipVsMap::ChampionshipVsInfo>;

    static constexpr const char* kLayout = "res/uis/ccb32Chart.csb";
    static constexpr const char* kChampionItem = "res/uis/ctrls/Ctrl16ChartItemChampion.csb";
    static constexpr const char* kRightItem = "res/uis/ctrls/Ctrl16ChartItemRight.csb";
    static constexpr const char* kLeftItem = "res/uis/ctrls/Ctrl16ChartItemLeft.csb";
    static constexpr const char* kRightEmptyItem = "res/uis/ctrls/Ctrl16ChartItemRightEmpty.csb";
    static constexpr const char* kLeftEmptyItem = "res/uis/ctrls/Ctrl16ChartItemLeftEmpty.csb";
    static constexpr const char* kLineFormat = "res/uis/ctrls/CtrlChartLine%d.csb";
    static constexpr int kMatchLogCode = 60;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    virtual VsMap getVsMap() const { return vsMap; }
    virtual void setVsMap(const VsMap& map) { vsMap = map; }
    virtual std::string getChampionshipName() const { return championshipName; }
    virtual void setChampionshipName(const std::string& name) { championshipName = name; }
    virtual std::string getChampionshipNameIcon() const { return championshipNameIcon; }
    virtual void setChampionshipNameIcon(const std::string& name) { championshipNameIcon = name; }
    virtual std::string getChampionshipIcon() const { return championshipIcon; }
    virtual void setChampionshipIcon(const std::string& name) { championshipIcon = name; }
    virtual int getSeason() const { return season; }
    virtual void setSeason(int value) { season = value; }
    virtual bool getIsGuild() const { return isGuild; }
    virtual void setIsGuild(bool guild) { isGuild = guild; }

    void initChartMap();
    void setupChart();
    void onReplay(engine::Ref* sender);

    keyControl_gezi& getKeyControl() { return keyControl; }
    const std::map<int, int>& getChartMapFirst() const { return ChartMapFirst; }
    const std::map<int, int>& getChartMapSecond() const { return ChartMapSecond; }

private:
    // The entry at a code, or the record's defaults.
    clubsim::transport::getChampionshipVsMap::ChampionshipVsInfo entryAt(int code) const;

    VsMap vsMap;
    std::string championshipName;
    std::string championshipNameIcon;
    std::string championshipIcon;
    int season = 0;
    bool isGuild = false;
    keyControl_gezi keyControl;
    std::map<int, int> ChartMapFirst;
    std::map<int, int> ChartMapSecond;
};

}  // namespace tq
