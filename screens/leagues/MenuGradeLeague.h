#pragma once
// The grade league: the player's grade between the previous and the next one, the player's own
// league group as a table with a challenge button per opponent, the power charge, and buttons
// to the line-up, the match list, the history and the rules. The main menu opens it over the
// grade table and league state it stored; it asks for the grade table again once the league's
// next phase change has come, then for the league state. A challenge opens the match choice;
// a grade-league match returns here (ScreenOf<ScreenType::MenuGradeLeague>).
//
// Layout "res/uis/ccbGradeLeague.csb" (animations "openMode_0", "openMode_1"): holders
// "curGrade", "preGrade", "nextGrade"; nodes "OP0", "rotateShine", "avatar"; sprite
// "Sprite_14"; texts "upgrade", "gradeName", "rank", "points", "powerEffect", "emptyMsg";
// loading bar "powerBar"; scroll view "list"; buttons "btnFormation", "btnStatus",
// "btnHistory", "btnRule". Grade rows "res/uis/ctrls/CtrlLeagueGrade.csb" ("btnGradeDetail",
// "icon", "name", "last", "current", "target"); table rows
// "res/uis/ctrls/CtrlGradeLeagueUser.csb" ("btnChallange", "Challange", "tiaozhan", "No",
// "name", "matchs", "win", "lose", "draw", "goal", "fumble", "goalDiff", "score"). Neighbour
// file "res/texts/MenuGradeLeague.json".
#include <string>
#include <vector>

#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/focus/keyControl_MenuSigninReward.h"
#include "ui/focus/key_config.h"
#include "userGradeLeague_types.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

// Orders league entries by ascending Rank (signed).
bool compRank(clubsim::transport::userGradeLeague::GradeLeagueUserBrief a,
              clubsim::transport::userGradeLeague::GradeLeagueUserBrief b);

class MenuGradeLeague : public MenuCommon, public ScreenOf<ScreenType::MenuGradeLeague> {
public:
    static constexpr const char* kLayout = "res/uis/ccbGradeLeague.csb";
    static constexpr const char* kGradeRow = "res/uis/ctrls/CtrlLeagueGrade.csb";
    static constexpr const char* kUserRow = "res/uis/ctrls/CtrlGradeLeagueUser.csb";
    static constexpr const char* kKeyMap = "res/texts/MenuGradeLeague.json";
    static constexpr const char* kMissingGradeIcon = "30097.png";
    static constexpr const char* kShineBackground = "images/resui/BG/10100.png";
    static constexpr int kGradeLeaguesCode = 174;
    static constexpr int kStatusCode = 175;
    // The league state's Result that shows its message instead of the table.
    static constexpr int kMessageResult = 40;
    // The league state's Result under which no opponent can be challenged.
    static constexpr int kNoChallengeResult = 1;

    // The table rows' focus; its pointer rest position is the screen's own.
    class ListFocus : public keyControl_MenuSigninReward {
    public:
        void setPointerDefault(const engine::Vec2& at) { centerPos = at; }
    };
    // The buttons' focus (the neighbour file), made current again without refocusing.
    class ButtonFocus : public key_config {
    public:
        void resume(KeyMgr* manager) { installIn(manager); }
    };

    bool onInit() override;
    void onEnterExt() override;
    void onExitExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void refreshGrades();
    void refreshLeadboard();
    void refreshstate();
    void refreshMyInfo();
    void realcreateinfo(const JiLvinfo& row);
    void refreshWebImage(engine::Node* node, const std::string& file);
    void requestGradeLeagueStatus();
    void onUpdatePreSecond(float dt);

    void onFormation();
    void onStatus();
    void onHistory();
    void onRule();
    void onGradeDetail(engine::Node* sender);
    void onChallange(engine::Node* sender);

    // Up gives the focus back to the buttons, down takes it into the table.
    void up() override;
    void down() override;

    ListFocus& getListFocus() { return listFocus; }
    ButtonFocus& getButtonFocus() { return buttonFocus; }
    const LazyList& getPendingRows() const { return pendingRows; }
    const std::vector<JiLvinfo>& getAllRows() const { return allRows; }
    bool isLeagueDataRequested() const { return leagueDataRequested; }

private:
    // The stored table sorted by compRank (equal ranks keep their stored order), into board:
    // once for every rebuild of the table and every return to the screen, not once a row.
    void sortBoard();
    // Steps 8.1, 8.2, 8.4 and 8.5 of a row, and its button's tag; false when the index has no
    // entry in the stored table.
    bool fillRow(engine::Node* row, int index);
    // One grade of the strip in its holder.
    void fillGrade(const char* holder, int gradeId);

    float listWidth = 915.0f;
    float listWindowHeight = 325.0f;
    int visibleRows = 3;
    ListFocus listFocus;
    ButtonFocus buttonFocus;
    LazyList pendingRows;
    std::vector<JiLvinfo> allRows;
    std::vector<clubsim::transport::userGradeLeague::GradeLeagueUserBrief> board;
    bool leagueDataRequested = false;
    float rowHeight = 100.0f;
    engine::ui::ScrollView* list = nullptr;
};

}  // namespace tq
