#pragma once
// The client's one state store: the data tables read at start-up, the user's records as the
// game server last returned them, the local save records (settings, account store, pending
// purchase receipts), the hand-over of a match to the match scenes, and the flags that carry a
// screen flow from one screen to the next. Main thread only; nothing in it is locked.
//
// Accessors: for every property X there is a virtual getX / setX pair. Records and containers
// are handed out by reference (callers edit the stored value in place) and set by deep copy;
// numbers, flags, enumerations and pointers by value; strings as copies. Only setUserbase and
// setMyGuild do more than store (see below).
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "AvatarSystem_types.h"
#include "Chapter_types.h"
#include "GameResult_types.h"
#include "IapReceipts_types.h"
#include "Player_types.h"
#include "SymbolSystem_types.h"
#include "TeamFormation_types.h"
#include "animationFlowSystem_types.h"
#include "broadcasting_types.h"
#include "calcMatch_types.h"
#include "clientInfo_types.h"
#include "clubBase_types.h"
#include "config_types.h"
#include "formationSystem_types.h"
#include "framework/SoundSettings.h"
#include "gambling_types.h"
#include "game/ChampionFormation.h"
#include "game/FightFriendMode.h"
#include "game/PlayerAbilityTypes.h"
#include "getAccountUserList_types.h"
#include "getCampInfos_types.h"
#include "getCampLeaderBoard_types.h"
#include "getChapterTimeRules_types.h"
#include "getGradeLeagues_types.h"
#include "getNoticeCount_types.h"
#include "getPaymentRewardStatus_types.h"
#include "getPvPMatchLog_types.h"
#include "getRewardCard_types.h"
#include "getServerList_types.h"
#include "getSystemNotice_types.h"
#include "getTasks_types.h"
#include "getUpdatePacks_types.h"
#include "getUserVals_types.h"
#include "globalVals_types.h"
#include "goods_types.h"
#include "guild_types.h"
#include "matchMode_types.h"
#include "net/ChatLoginSource.h"
#include "net/ServerBases.h"
#include "packageSpecial_types.h"
#include "platform/engine/Ref.h"
#include "queryPaymentPlanStatus_types.h"
#include "rewardBrief_types.h"
#include "reward_types.h"
#include "skillSystem_types.h"
#include "tacticsSystem_types.h"
#include "userBriefInfo_types.h"
#include "userCamp_types.h"
#include "userGradeLeague_types.h"
#include "userQuest_types.h"
#include "userbase_types.h"
#include "userteam_types.h"
#include "winningQuestion_types.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
namespace QuorvelLib {
class QvrlWebImage;
}

// A record or container member whose getter hands out the stored value.
#define TQ_STORE_RECORD_MEMBER(Type, Name) \
protected:                                 \
    Type Name{};                           \
                                           \
public:                                    \
    virtual Type& get##Name() {            \
        return Name;                       \
    }

// A record or container property: the getter hands out the stored member, the setter copies.
#define TQ_STORE_RECORD(Type, Name)             \
    TQ_STORE_RECORD_MEMBER(Type, Name)          \
    virtual void set##Name(const Type& value) { \
        assignFrom(Name, value);                \
    }

// A record property whose setter is written out in GlobalData.cpp.
#define TQ_STORE_RECORD_OWN_SETTER(Type, Name) \
    TQ_STORE_RECORD_MEMBER(Type, Name)         \
    virtual void set##Name(const Type& value);

// A number, flag, enumeration or pointer property, by value, with its start value.
#define TQ_STORE_VALUE(Type, Name, start) \
protected:                                \
    Type Name = start;                    \
                                          \
public:                                   \
    virtual Type get##Name() const {      \
        return Name;                      \
    }                                     \
    virtual void set##Name(Type value) {  \
        Name = value;                     \
    }

// A text property: the getter returns a copy.
#define TQ_STORE_STRING(Name)                   \
protected:                                      \
    std::string Name;                           \
                                                \
public:                                         \
    virtual std::string get##Name() const {     \
        return Name;                            \
    }                                           \
    virtual void set##Name(std::string value) { \
        Name = std::move(value);                \
    }

namespace tq {

class AClub;

class GlobalData : public engine::Ref,
                   public ServerBases,
                   public ChatLoginSource,
                   public QuorvelLib::SoundSettings {
public:
    // Container types of the properties, named so they read as one word.
    using Bag_t = std::map<int, clubsim::structs::Goods>;
    using PlayerStates_t = std::map<int, signed char>;
    using IdNameMap_t = std::map<int, std::string>;
    using Chapters_t = std::vector<clubsim::structs::ChapterInfo>;
    using ChapterTimes_t = std::map<int, clubsim::transport::getChapterTimeRules::ChapterTimeRule>;
    using Gifts_t = std::map<int, clubsim::transport::getTasks::structRewardInfo>;
    using GiftRewards_t = std::map<int, std::vector<clubsim::structs::structRewardBrief>>;
    using MonthCards_t = std::vector<clubsim::transport::queryPaymentPlanStatus::PaymentPlanStatus>;
    using Friends_t = std::vector<clubsim::structs::structUserBriefBase>;
    using GamblingMatchList_t = std::map<signed char, std::vector<clubsim::structs::GamblingMatch>>;
    using GamblingMatchInfo_t = std::map<int, clubsim::structs::UserGamblingMatchInfo>;
    using UpdatePacks_t = std::vector<clubsim::transport::getUpdatePacks::structPackInfo>;
    using StageResults_t = std::map<int, clubsim::structs::GameResult>;
    using PvPLog_t = std::vector<clubsim::transport::getPvPMatchLog::structPvPMatchLog>;
    using GoodsList_t = std::vector<clubsim::structs::Goods>;
    using WinLoseInfo_t = std::map<clubsim::transport::calcMatch::MeOp::type,
                                   std::map<clubsim::transport::calcMatch::FansMoney::type, int>>;
    using Announcements_t = std::vector<clubsim::transport::getSystemNotice::SystemNotice>;
    using ServerList_t = std::map<short, clubsim::transport::getServerList::ServerInfo>;
    using PlayersDic_t = std::map<int, clubsim::structs::Player>;
    using Broadcastings_t = std::vector<clubsim::structs::ABroadcasting>;
    using Tasks_t = std::vector<clubsim::transport::userQuest::structQuest>;
    using PlayerForms_t = std::map<int, clubsim::transport::calcMatch::PlayerFormInfo>;
    using LoginInfo_t = clubsim::transport::getAccountUserList::LoginInfo;
    using AccountRecord_t = clubsim::transport::getAccountUserList::AccountRecord;
    using AccountSystem_t = clubsim::transport::getAccountUserList::AccountSystem;
    using LoginInfoMap_t = std::map<int32_t, LoginInfo_t>;

    // The one store, created on first use. It installs itself as the URL table's server
    // bases and as the chat client's login source. A runtime reset destroys it, so the next
    // call starts from a fresh store.
    static GlobalData* sharedGlobalData();

    ~GlobalData() override;

    // --- Group 1: tables and the user's records -----------------------------------------
    // setUserbase stores only a record of the stored user (or any user while none is stored)
    // and then takes the server clock's offset from it.
    TQ_STORE_RECORD_OWN_SETTER(clubsim::structs::Userbase, Userbase)
    TQ_STORE_RECORD(clubsim::structs::Userbase, OldUserbase)
    TQ_STORE_RECORD(clubsim::structs::structGlobalVals, GlobalVals)
    TQ_STORE_RECORD(clubsim::structs::Userteam, UserTeam)
    TQ_STORE_RECORD(clubsim::structs::ClubBase, ClubBase)
    TQ_STORE_RECORD(Bag_t, Bag)
    TQ_STORE_RECORD(PlayerStates_t, PlayerStates)
    TQ_STORE_RECORD(tq::ChampionFormation, ChampionFormation)
    TQ_STORE_RECORD(clubsim::structs::FormationSystem, FormationSystem)
    TQ_STORE_RECORD(clubsim::structs::CommandSeqSystem, CommandSeqSystem)
    TQ_STORE_RECORD(IdNameMap_t, FormatioId2NameMap)

public:
    // The tactics table; the match club and the match scene read it directly.
    clubsim::structs::TacticsSystem TacticsSystem;

    TQ_STORE_RECORD(tq::AvatarSystem, AvatarSystem)
    TQ_STORE_RECORD(clubsim::structs::PackageSpecial, PackageSpecial)
    TQ_STORE_RECORD(tq::SymbolSystem, SymbolSystem)
    TQ_STORE_RECORD(clubsim::structs::SkillSystem, SkillSystem)

    // --- Group 2: campaign, rewards and social lists ------------------------------------
    TQ_STORE_RECORD(Chapters_t, ChaptersNormal)
    TQ_STORE_RECORD(Chapters_t, ChaptersHard)
    TQ_STORE_RECORD(Chapters_t, ChaptersActivity)
    TQ_STORE_RECORD(ChapterTimes_t, ChaptersTimes)
    TQ_STORE_RECORD(Gifts_t, Gifts)
    TQ_STORE_RECORD(GiftRewards_t, GiftRewards)
    TQ_STORE_RECORD(MonthCards_t, MonthCardList)
    TQ_STORE_RECORD(Friends_t, Friends)
    TQ_STORE_RECORD(GamblingMatchList_t, GambingMatchList)
    TQ_STORE_RECORD(GamblingMatchInfo_t, GambingMatchInfo)
    TQ_STORE_RECORD(clubsim::transport::getPaymentRewardStatus::Response, PaymentRewardStatus)

    // --- Group 3: the current match and its results --------------------------------------
public:
    // The two sides of the current match; the match scenes read them directly. They are set
    // through setCurrentClub0 / setCurrentClub1, which also mark the clubs' players as the
    // user's or the opponent's; those two belong to the match club and are defined with it.
    boost::shared_ptr<tq::AClub> CurrentClub0;
    boost::shared_ptr<tq::AClub> CurrentClub1;
    void setCurrentClub0(const boost::shared_ptr<tq::AClub>& club);
    void setCurrentClub1(const boost::shared_ptr<tq::AClub>& club);

    TQ_STORE_RECORD(clubsim::structs::GameResult, GameResult)
    TQ_STORE_VALUE(int, MatchResult, 0)
    TQ_STORE_RECORD(clubsim::structs::UserActionResult, UserActionResult)
    TQ_STORE_RECORD(clubsim::transport::getUserVals::structUserVals, UserValues)
    TQ_STORE_RECORD(clubsim::transport::getCampInfos::Response, CampInfo)
    TQ_STORE_RECORD(clubsim::transport::getCampLeaderBoard::Response, CampLeadboard)
    TQ_STORE_RECORD(clubsim::transport::userCamp::Response, MyCamp)
    TQ_STORE_VALUE(float, CampRewardCount, 0.0f)
    TQ_STORE_VALUE(float, GkHpClub0, 0.0f)
    TQ_STORE_VALUE(float, GkHpClub1, 0.0f)
    TQ_STORE_VALUE(float, ScoreClub0, 0.0f)
    TQ_STORE_VALUE(float, ScoreClub1, 0.0f)
    TQ_STORE_VALUE(bool, ReplayMode, false)
    TQ_STORE_VALUE(bool, ReplayGuild, false)
    TQ_STORE_RECORD(UpdatePacks_t, UpdatePacks)
    TQ_STORE_RECORD(StageResults_t, StageResults)
    TQ_STORE_RECORD(PvPLog_t, PvPLog)

    // --- Group 4: guild and viewed user ---------------------------------------------------
    // setMyGuild also points GuildMemberSelf at the user's own entry of the stored copy.
    TQ_STORE_RECORD_OWN_SETTER(clubsim::structs::structGuildDetail, MyGuild)
    TQ_STORE_VALUE(clubsim::structs::structGuildMember*, GuildMemberSelf, nullptr)
    TQ_STORE_VALUE(bool, IsInGuild, false)
    TQ_STORE_VALUE(int, CurGuildId, 0)
    TQ_STORE_RECORD(clubsim::structs::structUserBriefBase, CurUserBrief)

    // --- Group 5: screen-flow flags and current items ------------------------------------
    TQ_STORE_VALUE(bool, ShouldShowAnim, true)
    TQ_STORE_VALUE(bool, IsVersionUpdate, false)
    TQ_STORE_VALUE(int, TimeScale, 0)
    TQ_STORE_VALUE(float, EventCostHp0, 0.0f)
    TQ_STORE_VALUE(float, EventCostHp1, 0.0f)
    TQ_STORE_VALUE(int, CurStageStars, 0)
    TQ_STORE_VALUE(int, EnergyGot, 0)
    TQ_STORE_VALUE(clubsim::structs::MatchMode::type, CurGameMode, clubsim::structs::MatchMode::MODE_NORMAL)
    TQ_STORE_VALUE(bool, IsGotoStageDirectly, false)
    TQ_STORE_VALUE(int, DirectStageId, -1)
    TQ_STORE_VALUE(bool, ReplayOldStage, false)
    TQ_STORE_VALUE(int, CurChapter, 0)
    TQ_STORE_VALUE(int, CurStage, 0)
    TQ_STORE_VALUE(bool, NewChapterUnlocked, false)
    TQ_STORE_RECORD(clubsim::structs::structRewards, MatchRewards)
    TQ_STORE_RECORD(GoodsList_t, MatchGoods)
    TQ_STORE_RECORD(WinLoseInfo_t, WinLoseInfo)
    TQ_STORE_RECORD(clubsim::structs::Player, CurPlayer)
    TQ_STORE_RECORD(clubsim::structs::Player, PreViewPlayer)
    TQ_STORE_RECORD(clubsim::structs::Player, NewPlayer)
    TQ_STORE_RECORD(clubsim::structs::Goods, CurGoods)
    TQ_STORE_VALUE(int, CurFormationType, 0)
    TQ_STORE_STRING(UpdateUrl)
    TQ_STORE_VALUE(int, ChampionTemId, 0)
    TQ_STORE_VALUE(bool, HasChampionFormation, false)

    // --- Group 6: notices, servers and account --------------------------------------------
    TQ_STORE_RECORD(Announcements_t, Announcements)
    TQ_STORE_VALUE(bool, HasNewAnnouncement, false)
    TQ_STORE_RECORD(clubsim::transport::getNoticeCount::structNoticeCount, NoticeCount)
    TQ_STORE_RECORD(IdNameMap_t, Id2Profile)
    TQ_STORE_RECORD(IdNameMap_t, Id2Emblem)
    TQ_STORE_RECORD(ServerList_t, Id2ServerList)
    TQ_STORE_VALUE(int, CrtSelectServer, -1)
    TQ_STORE_VALUE(int, DefaultServer, -1)
    TQ_STORE_VALUE(int, SelectProfile, 10000)
    TQ_STORE_STRING(DefaultAccountToken)
    TQ_STORE_RECORD(AccountSystem_t, AccountSystem)
    TQ_STORE_RECORD(clubsim::structs::IapReceipts, SavedIAPReceipts)
    TQ_STORE_RECORD(clubsim::structs::config, Config)

    // --- Group 7: further state -------------------------------------------------------------
    TQ_STORE_VALUE(int, SurpassCount, 0)
    TQ_STORE_VALUE(bool, AppCleanStart, true)
    TQ_STORE_VALUE(int, BreakThroughPlayerId, 0)
    TQ_STORE_VALUE(int, CurGamblingDay, 0)
    TQ_STORE_VALUE(int, CurGamblingMatch, 0)
    TQ_STORE_VALUE(int, CurGamblingBet, 0)
    TQ_STORE_RECORD(PlayersDic_t, PlayersDic)
    TQ_STORE_RECORD(Bag_t, GoodsDic)
    // getLoginServer and getQvrAccountServer also answer the URL table (ServerBases).
    TQ_STORE_STRING(LoginServer)
    TQ_STORE_STRING(QvrAccountServer)
    TQ_STORE_STRING(LoginServerIp)
    TQ_STORE_RECORD(clubsim::structs::structSheet, Sheet)
    TQ_STORE_RECORD(Broadcastings_t, Broadcastings)
    TQ_STORE_VALUE(int, DeltaSoftMoney, 0)
    TQ_STORE_VALUE(int, GotCampScore, 0)
    TQ_STORE_RECORD(Tasks_t, Tasks)
    TQ_STORE_VALUE(double, GamblingMoneyRateSoft, 0.0)
    TQ_STORE_VALUE(double, GamblingMoneyRateHard, 0.0)
    TQ_STORE_STRING(ServerUDID)
    TQ_STORE_VALUE(int, AlreadyFriendlyCount, 0)
    TQ_STORE_VALUE(tq::eFightFriendMode, FightFriendMode, tq::FFM_NONE)
    TQ_STORE_RECORD(clubsim::transport::getGradeLeagues::Response, GradLeagues)
    TQ_STORE_RECORD(clubsim::transport::userGradeLeague::Response, MyGradLeague)
    TQ_STORE_RECORD(clubsim::transport::getRewardCard::Response, GradeLeagueRewards)
    TQ_STORE_VALUE(int, MatchBatch, 0)
    TQ_STORE_RECORD(IdNameMap_t, ChangeNameDic)

public:
    // Server clock minus local clock, in seconds, from the last accepted user record.
    int ServerTimeOffset = 0;
    // Picture name to picture file ("images/..."), from "res/texts/sprite.json".
    std::map<std::string, std::string> SpriteMap;

    // --- Server clock, campaign and bag queries --------------------------------------------
    // The local clock in whole seconds plus ServerTimeOffset.
    int getCurServerTime() const;
    // The chapters of the current mode: event, hard, or normal for every other mode.
    Chapters_t& getChapterList();
    // The furthest stage of the current campaign that has stars and whose next stage has none;
    // -1 in the event mode, with no chapters, or when the first stage has no stars.
    int getLastStageId();
    // The stage at CurChapter / CurStage of the current list; -1 (logged) when either index
    // lies outside it.
    int getCurrentStageId();
    // LastNormalId or LastHardId of the user record (normal or hard mode), else -1;
    // getOldNextStageId the same on OldUserbase.
    int getNextStageId();
    int getOldNextStageId();
    // Whether the user has reached a stage that drops the goods.
    bool findStageHasGoods(clubsim::structs::Goods& goods);
    // Bag slots in use: each item's quantity times its size, plus one per squad card.
    int getBagUsedSize();
    // The general fragments, kept in the user record's Joker field.
    int getGeneralFragNum();
    void setGeneralFragNum(int count);
    // The name of a formation id, or an empty text.
    std::string getFormatioName(int formationId);
    // Sets the sprite's picture from the sprite index; a name missing from it is logged as
    // "not find %s" once and entered with an empty file.
    void loadspritebyname(engine::Sprite* sprite, const std::string& name);
    // The picture file of a name (entered with an empty file when missing).
    std::string getfilepath(const std::string& name);
    // The first betting match with the id, day by day; null when there is none.
    clubsim::structs::GamblingMatch* findGamblingMatchById(int matchId);

    // --- Data tables and save files --------------------------------------------------------
    // Start-up load: the six data tables, the save files "save1", "accountsystem" and
    // "config", the two values of the platform bridge, the sound switches and the sprite
    // index. A save file that does not decode counts as absent. False when a data table did
    // not load (the game then lacks that table; the start-up decides what to show).
    bool loadConfig();
    // Writes Config to "config". False (logged) when the write failed.
    bool saveConfig();
    // Files a pending receipt under the active user and writes "save1".
    bool saveNewIAPReceipts(std::string& receiptKey, std::string& productId, std::string& receiptContent);
    // Removes a pending receipt of the active user; "save1" is written only when one was
    // removed. False only when a needed write failed.
    bool deleteIAPReceipt(const std::string& receiptKey);
    // The client version text, "1.2.0".
    std::string getVersion();
    // The save directory (created when missing), ending with "/".
    static std::string getSavePath();

    // --- Account store ---------------------------------------------------------------------
    // Records an account and one of its clubs, then saves. A stored account keeps its known
    // clubs: record.Users is replaced by them before the record is stored.
    void addAccountUser(AccountRecord_t& record, LoginInfo_t& info);
    // Replaces an account's club list by a fresh one; a fresh entry without a picture keeps
    // the stored picture and name. Does not save.
    void refreshAccountUserList(std::string guid, LoginInfoMap_t& users);
    // The stored club of the user id in the first account (by GUID) that holds it, or null.
    LoginInfo_t* getLoginInfoByUserId(int32_t userId);
    // The active login's account GUID.
    std::string getAccountId();
    // Makes the login active. When its server is listed, the game server switches to it, the
    // store is saved and the automatic login flow opens; otherwise the account picker opens.
    void login(LoginInfo_t& info, bool popAll);
    // Ends the active login (user id -1) and saves.
    bool logout();
    // Drops accounts without a GUID, a token or a usable key, brings the active login's club
    // entry up to date and writes "accountsystem" (tokens go to the credential store). When the
    // credential store does not take every token, the file stays as last saved, one line is
    // logged and the answer is false; addAccountUser and login log that they were not saved.
    bool saveAccountSystem();

    // --- User state updates ----------------------------------------------------------------
    void updateTeamPlayerState(PlayerForms_t& forms);
    // Advances the player's form recovery to the server clock and returns the stimulant cost
    // of restoring the form now; 0 for a player not in the squad or under a configuration
    // that cannot be computed with (logged).
    int updatePlayerState(int playerId);
    // Removes the card from the squad and clears it from every line-up (captain and places).
    void removePlayer(int playerId);
    void removePlayerFromFormation(int playerId, std::map<int, clubsim::structs::TeamFormation>& formations);
    void insertGoodsToBag(GoodsList_t& goods);
    void removeGoodsFromBag(GoodsList_t& goods);
    void addHardMoney(int amount);
    Friends_t getFriendsOnStage(int stageId);
    int getPlayerSortValue(clubsim::structs::Player& player);

    // --- Reward bundles --------------------------------------------------------------------
    void insertRewardsToUserBase(clubsim::structs::structRewards& rewards);
    clubsim::structs::structRewards combineRewards(std::vector<clubsim::structs::structRewards>& bundles);
    clubsim::structs::structRewardBrief convertReward(clubsim::structs::structRewards& rewards);
    int getDeltaExp(int newLevel, int newExp, int oldLevel, int oldExp);
    int getPlayerFlair(clubsim::structs::Player& player);

    // --- Display names ---------------------------------------------------------------------
    // A card's name: its own for another user's card, else a rename, else the catalogue's.
    const std::string& GetPlayerName(clubsim::structs::Player& player);
    // A brief card's name: a rename, else the catalogue's, else its own (whoever owns it).
    std::string GetPlayerBriefName(clubsim::structs::structPlayerBrief brief);
    // The name the server configuration gives the avatar id; empty when it has none.
    std::string getAvatarNameById(int avatarId);

    // --- Abilities, position fit, team strength and tactic HP costs -----------------------
    // One ability of the card from its base value, level, rank and growth rate.
    double getPlayerAbility(clubsim::structs::Player& player, PlayerAbilityTypes type);
    // Whether the card may play the position code without penalty.
    bool isPlayerFitPos(clubsim::structs::Player& player, short position);
    // The strength of the team record in the line-up, as the menus show it.
    int getTeamStrength(clubsim::structs::Userteam& team, clubsim::structs::TeamFormation& formation);
    // A tactic's HP cost per defender (over its defence technique filters) and per attacker
    // (over its attack technique filters).
    float getDefendHpCost(clubsim::structs::TacticsInfo& tactic);
    float getAttackHpCost(clubsim::structs::TacticsInfo& tactic);

    // --- Skill texts --------------------------------------------------------------------------
    // The description of a skill at a level with its values filled in ("|" a line feed); the
    // values by letter ('a', 'c', 'd', 'k', 'b', 'r', 'v', 'p') go to the map when one is given.
    // Slots 0, 3 and 4 name passive skills, 1 and 2 active ones.
    std::string getSkillEffectString(clubsim::structs::Player& player, int slot, int skillId, int level,
                                     std::map<char, float>* values);
    // The skill in one of a card's five slots as named texts: "locked", "id", "level", "desc",
    // "oridesc", "name", "namelevel", "rank".
    std::map<std::string, std::string> getSkillInfo(clubsim::structs::Player& player, int slot);

    // --- Card, goods, reward-list and web-picture fillers ------------------------------------
    // The store's members that screens call to fill a widget; each forwards to the filler class
    // that holds the rule (PlayerCardWidgets, GoodsCardWidgets, RewardListWidget, WebPictures).
    void setPlayerCard(clubsim::structs::Player& player, engine::Node* target, bool mini, bool withName,
                       bool advanceEffect, bool showBack);
    void setPlayerCardDataNew(clubsim::structs::Player& player, engine::Node* card);
    void setPlayerCardDetailNew(engine::Node* card, clubsim::structs::Player& player);
    std::string getPlayerCardBgAnim(clubsim::structs::Player& player);
    void setCardRank(engine::Node* target, int rank, int maxRank, bool upgrading, bool centred);
    void setGoodsCard(engine::Node* target, clubsim::structs::Goods& goods);
    void setGoodsCardHD(engine::Node* target, clubsim::structs::Goods& goods);
    void setGoodsCardDataNew(clubsim::structs::Goods& goods, engine::Node* node);
    void setPieceDataNew(clubsim::structs::Goods& goods, engine::Node* card);
    void setRewardList(engine::Node* list, clubsim::structs::structRewardBrief& brief, int tag);
    QuorvelLib::QvrlWebImage* addWebImage(engine::Node* holder);
    void setWebimageAvatar(const std::string& name, engine::Node* holder);
    void setEmblem(const char* name, engine::Node* holder);
    void addgoodCommodity(engine::Node* holder, const std::string& name);

    // --- Request header ---------------------------------------------------------------------
    // A fresh header for one request, filled from the active login, the version, the channel,
    // the device text and the device id as they are now.
    clubsim::structs::structClientInfo makeClientInfo();

    // ChatLoginSource: a copy of the active login, the user's level and VIP level and the guild,
    // taken on the main thread, so the chat client's network thread never reads the live store.
    ChatLoginSnapshot chatLogin() const override;

    // SoundSettings: the local settings record's switches.
    bool isMusicOn() const override;
    bool isSoundOn() const override;

protected:
    GlobalData();

private:
    template <class T>
    static void assignFrom(T& member, const T& value) {
        if (&member != &value) member = value;
    }

    bool loadDataTables();
    void loadSpriteIndex();
    void loadAccountSystem();
    bool writeAccountSystem();
};

}  // namespace tq

#undef TQ_STORE_RECORD_MEMBER
#undef TQ_STORE_RECORD
#undef TQ_STORE_RECORD_OWN_SETTER
#undef TQ_STORE_VALUE
#undef TQ_STORE_STRING
