#pragma once
// The line-up screen: the formation board with one card per filled position, the line-up's
// strength, and the captain, automatic line-up, info switch and formation buttons. The user edits
// a local copy of one line-up (the club's own or, with formation type 1, the cup team's); it is
// sent with updateFormation (13) when the user leaves, opens the captain choice or switches the
// formation, and the server's acceptance is mirrored into the formations store. Pressing a card
// opens a small popup: swap the card with another one on the pitch, or replace the player
// (the replacement screen, which changes the edited line-up in place). The automatic line-up and
// the leaving check are in MenuFormationAuto.cpp.
//
// Layout "res/uis/ccbTeamManage.csb": buttons "btnduizhang", "btnzidongbuzhen", "btnSwitchInfo",
// "btnChangeFormation", "btngenghuanweizhi", "btngenghuanduiyuan", "fanhui"; nodes
// "genghuanuinode" (the popup), "board"; bitmap-font label "teamStrength". Board
// "res/uis/ccbFormations_nochild.csb" (slot nodes named by position code, the animation "allPos"
// and one per formation name); cards "res/uis/ctrls/CtrlPlayerInFormation.csb" ("card" holding
// the player card with "btnCardPlayer", "mine", "actStars", "name", "level", "power", "flair",
// "cry").
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "TeamFormation_types.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_gezi.h"
#include "ui/focus/keyControl_gezi_MenuFormation.h"
#include "userteam_types.h"

namespace QuorvelLib {
class QvrlDraggable;
}  // namespace QuorvelLib

namespace tq {

// A candidate of the automatic line-up: player id and his value for the list's line.
using FormationCandidate = std::pair<int, double>;
using FormationCandidates = std::vector<FormationCandidate>;

// Ordered insertion into a candidate list: before the first entry of a strictly smaller value,
// else at the end; so a list runs from the highest value down and equal values keep the order
// in which they came.
void insertPlayer(FormationCandidates& list, FormationCandidate& candidate);
// Orders (position code, candidate count) pairs by count, smaller first.
bool posSortMothed(std::pair<int, int> a, std::pair<int, int> b);

class MenuFormation : public MenuCommon, public FormationEntry, public ScreenOf<ScreenType::MenuFormation> {
public:
    static constexpr const char* kLayout = "res/uis/ccbTeamManage.csb";
    static constexpr const char* kBoardLayout = "res/uis/ccbFormations_nochild.csb";
    static constexpr const char* kCardLayout = "res/uis/ctrls/CtrlPlayerInFormation.csb";
    static constexpr const char* kStarsLayout = "res/uis/ctrls/CtrlRankStars.csb";
    static constexpr int kUpdateFormationCode = 13;
    static constexpr int kInfoModes = 5;
    // Where the popup waits while it is not shown.
    static const engine::Vec2 kPopupAway;

    // 1 while the line-up may be edited, 0 for a read-only view; the opener sets it before it
    // creates the screen.
    static int s_isEnableEditing;

    // Binds the formations store of the store's current formation type.
    MenuFormation();
    ~MenuFormation() override;

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    // The back key: closes the popup or the swap first, else checks the line-up before leaving.
    void back() override;

    // FormationEntry
    void setEnableEditing(bool enabled) override { s_isEnableEditing = enabled ? 1 : 0; }
    // The formation picker's choice: uploads a changed line-up first, then switches.
    void onSelectFormation(int id) override;

    // --- Set-up and drawing ------------------------------------------------------------------
    void initanniu();
    void initbutton();
    void initFormations();
    void setCurFormation();
    void setFormationPlayers();
    void creatDraggable(int playerId, int code, engine::Node* slot);
    void switchShowInfo(engine::Node* card, clubsim::structs::Player& player);
    void updateTeamStrength();

    // --- Buttons -------------------------------------------------------------------------------
    void onCaption(engine::Ref* sender, engine::ui::TouchEventType type);
    void onAutoSetFormation(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSwitchInfo(engine::Ref* sender, engine::ui::TouchEventType type);
    void onFormations(engine::Ref* sender, engine::ui::TouchEventType type);
    void ongenghuanweizhi(engine::Ref* sender, engine::ui::TouchEventType type);
    void ongenghuanduiyuan(engine::Ref* sender, engine::ui::TouchEventType type);
    void onDragPlayerSelected(engine::Ref* sender, engine::ui::TouchEventType type);
    void chanagePos(QuorvelLib::QvrlDraggable* selected, QuorvelLib::QvrlDraggable* pressed);
    void onReplaceCaptionMenu();
    void changeFormation();
    // After a switch to a formation whose line-up holds no squad player (one just bought), its
    // places take the previous line-up's players by the automatic line-up's rules.
    void carryLineUpOver(const clubsim::structs::TeamFormation& previous);
    // The pop that follows the leaving check.
    void leave();

    // --- Upload --------------------------------------------------------------------------------
    bool isCurFormationChanged();
    void uploadingFormationToServer();

    // --- Automatic line-up and leaving check (MenuFormationAuto.cpp) --------------------------
    void autoSetFormation(clubsim::structs::Userteam& team, clubsim::structs::TeamFormation& formation,
                          bool replaceAll);
    int choosePlayer(int code, clubsim::structs::TeamFormation& formation, FormationCandidates& candidates,
                     std::map<int, int>& kept);
    void autoSetCaption(clubsim::structs::Userteam& team, clubsim::structs::TeamFormation& formation);
    void checkUnfinishedFormation();

    // --- What the tests read -------------------------------------------------------------------
    clubsim::structs::TeamFormation& getEditedFormation() { return editedFormation; }
    const std::map<int16_t, engine::Node*>& getSlotMap() const { return slotMap; }
    // The card docked in the slot of the code, or null.
    QuorvelLib::QvrlDraggable* cardAt(int code) const;
    int getEditedFormationId() const { return editedFormationId; }
    bool isSwapMode() const { return positionSwapMode; }
    engine::Node* getSelectedSlot() const { return selectedSlot; }
    int getInfoMode() const;
    bool getFormationChanged() const { return formationChanged; }
    bool getLineUpChanged() const { return lineUpChanged; }
    keyControl_gezi_MenuFormation& getCardFocus() { return cardFocus; }
    keyControl_gezi& getPopupFocus() { return popupFocus; }
    keyControl_gezi_MenuFormation& getSwapFocus() { return swapFocus; }

private:
    using Continuation = void (MenuFormation::*)();

    void activate(CBaseKeyState& state);
    void runPending();
    // The button's handler on touch-ended, after the click sound.
    bool clicked(engine::ui::TouchEventType type) const;
    // The squad's player of a line-up id (its low 32 bits), or null.
    clubsim::structs::Player* squadPlayer(int64_t id);
    // Takes the card out of its slot and out of both card focus states.
    void removeCard(QuorvelLib::QvrlDraggable* card);
    // Refreshes the picture, name and out-of-position marker of a card already in a slot.
    void refreshCard(QuorvelLib::QvrlDraggable* card, clubsim::structs::Player& player, int code);
    void showMarker(QuorvelLib::QvrlDraggable* card, clubsim::structs::Player& player, int code);
    void closePopup();
    // Whether a visible slot of the board holds no card.
    bool hasEmptyVisibleSlot() const;
    engine::ui::Button* button(const char* name) const;

    bool positionSwapMode = false;
    keyControl_gezi_MenuFormation cardFocus;
    keyControl_gezi popupFocus;
    keyControl_gezi_MenuFormation swapFocus;
    engine::Node* board = nullptr;
    engine::Node* selectedSlot = nullptr;
    int16_t editedFormationId = -1;
    int16_t requestedFormationId = -1;
    int& storedCurrentFormationId;
    int selectedPosition = 0;
    bool formationChanged = false;
    bool lineUpChanged = false;
    QuorvelLib::QvrlDraggable* selectedCard = nullptr;
    std::vector<std::string> infoLabels;
    clubsim::structs::TeamFormation editedFormation;
    std::map<int, clubsim::structs::TeamFormation>& formationsStore;
    Continuation pending = nullptr;
    std::map<int16_t, std::string> formationNames;
    std::map<int16_t, engine::Node*> slotMap;
};

}  // namespace tq
