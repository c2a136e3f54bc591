/*
 * Creates and tears down the shared store and answers the queries that need more than a plain read
 * of one property. The user record is the hub: its id decides which guild member and which cards
 * count as the user's own, its stage ids decide campaign progress, and its server time sets the
 * clock offset. For that reason the user record has to be stored before the guild detail. The
 * chapter queries also depend on the current mode and indices, and the request header and chat
 * snapshot are built from the active login at the moment of the call.
 */
#include "game/GlobalData.h"

#include "framework/CCFileManager.h"
#include "framework/CCNative.h"
#include "framework/TimeUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Sprite.h"

namespace tq {
namespace {

GlobalData* s_GlobalData = nullptr;

// The client version that request headers and the chat sender header carry.
const char kVersion[] = "1.2.0";

// Stage ids travel as 16-bit values in the stage records' readers; the queries hand them out
// widened with their sign.
int asStageId(int32_t id) {
    // The cast keeps the low 16 bits and reads them as signed: 1203 stays 1203, while 40000 comes
    // out as -25536.
    return int(int16_t(id));
}

}  // namespace

GlobalData* GlobalData::sharedGlobalData() {
    // The static initialiser runs once per process, so a store created again after a reset does
    // not register a second hook.
    static const bool hookRegistered = [] {
        ServerBases::plain();  // their reset hooks must run after ours
        ChatLoginSource::plain();
        engine::Runtime::onReset([] {
            // When this drops the last reference, the destructor has already cleared the pointer.
            // The assignment below covers the case where someone else still holds a reference, so
            // the next call builds a new store either way.
            if (s_GlobalData) s_GlobalData->release();
            s_GlobalData = nullptr;
        });
        return true;
    }();
    (void)hookRegistered;
    if (!s_GlobalData) {
        s_GlobalData = new GlobalData();
        ServerBases::install(s_GlobalData);
        ChatLoginSource::install(s_GlobalData);
    }
    return s_GlobalData;
}

GlobalData::GlobalData() = default;

GlobalData::~GlobalData() {
    // Uninstalls only if this object is still the installed one, so a store that outlives its
    // replacement does not unhook the newer one. The cast is needed because a base part of an
    // object with several bases can lie at a different address from the object itself.
    if (&ServerBases::current() == static_cast<ServerBases*>(this)) ServerBases::install(nullptr);
    if (&ChatLoginSource::current() == static_cast<ChatLoginSource*>(this)) ChatLoginSource::install(nullptr);
    if (s_GlobalData == this) s_GlobalData = nullptr;
}

// --- User record and guild -------------------------------------------------------------------

void GlobalData::setUserbase(const clubsim::structs::Userbase& value) {
    const int32_t stored = Userbase.Id;
    const int32_t incoming = value.Id;
    // With 7 stored, a record for 8 is dropped without a log line and the clock offset stays as it
    // was. With 0 stored, 8 is accepted but -1 is not. An equal id always passes, which is how the
    // current user's record is refreshed.
    if (stored != incoming && !(stored == 0 && incoming > 0)) return;
    assignFrom(Userbase, value);
    // A server time of 1000 received at local time 940 gives an offset of 60, so getCurServerTime
    // answers 1010 when the local clock reads 950. The subtraction is done in 64 bits and narrowed
    // only at the end.
    ServerTimeOffset = int(int64_t(Userbase.CurServerTime) - int64_t(QuorvelLib::now()));
}

int GlobalData::getCurServerTime() const {
    return int(int64_t(QuorvelLib::now()) + ServerTimeOffset);
}

void GlobalData::setMyGuild(const clubsim::structs::structGuildDetail& value) {
    assignFrom(MyGuild, value);
    // The copy above can replace the member entries, so the old pointer must not survive it. It
    // stays null when the user is not in the guild's list, and callers have to allow for that.
    GuildMemberSelf = nullptr;
    for (auto& member : MyGuild.GuildMembers) {
        if (member.GuildUserBase.Id == Userbase.Id) {
            GuildMemberSelf = &member;
            break;
        }
    }
}

// --- Campaign -----------------------------------------------------------------------------------

GlobalData::Chapters_t& GlobalData::getChapterList() {
    switch (CurGameMode) {
        case clubsim::structs::MatchMode::MODE_EVENT:
            return ChaptersActivity;
        case clubsim::structs::MatchMode::MODE_HARD:
            return ChaptersHard;
        default:
            return ChaptersNormal;
    }
}

int GlobalData::getLastStageId() {
    if (CurGameMode == clubsim::structs::MatchMode::MODE_EVENT) return -1;
    const Chapters_t& chapters =
        CurGameMode == clubsim::structs::MatchMode::MODE_HARD ? ChaptersHard : ChaptersNormal;
    // Holds the last stage of the latest chapter passed in full. With stars 3, 2 in the first
    // chapter and 1, 0 in the second, the answer is the second chapter's first stage; with 0, 0
    // there it is the first chapter's last stage. The walk stops at the first gap, so stars beyond
    // it are not seen, and empty chapters are skipped.
    int result = -1;
    for (const auto& chapter : chapters) {
        const auto& stages = chapter.ClubList;
        if (stages.empty()) continue;
        if (stages.front().Stars < 1) return result;
        for (size_t i = 0; i + 1 < stages.size(); ++i) {
            if (stages[i + 1].Stars < 1) return asStageId(stages[i].Id);
        }
        result = asStageId(stages.back().Id);
    }
    return result;
}

int GlobalData::getCurrentStageId() {
    const Chapters_t& chapters = getChapterList();
    // The sign is tested before the cast, since a negative index turned into size_t would become a
    // huge number.
    if (CurChapter < 0 || size_t(CurChapter) >= chapters.size()) {
        engine::log("getCurrentStageId: chapter %d outside the %zu chapters", CurChapter, chapters.size());
        return -1;
    }
    const auto& stages = chapters[size_t(CurChapter)].ClubList;
    if (CurStage < 0 || size_t(CurStage) >= stages.size()) {
        engine::log("getCurrentStageId: stage %d outside the %zu stages of chapter %d", CurStage,
                    stages.size(), CurChapter);
        return -1;
    }
    return stages[size_t(CurStage)].Id;
}

namespace {

int nextStageOf(clubsim::structs::MatchMode::type mode, const clubsim::structs::Userbase& user) {
    switch (mode) {
        case clubsim::structs::MatchMode::MODE_NORMAL:
            return user.LastNormalId;
        case clubsim::structs::MatchMode::MODE_HARD:
            return user.LastHardId;
        default:
            return -1;
    }
}

}  // namespace

int GlobalData::getNextStageId() {
    return nextStageOf(CurGameMode, Userbase);
}

int GlobalData::getOldNextStageId() {
    return nextStageOf(CurGameMode, OldUserbase);
}

bool GlobalData::findStageHasGoods(clubsim::structs::Goods& goods) {
    for (int32_t entry : goods.inClubs) {
        // Each entry packs a stage id and a mode digit: 120 is stage 12 checked against the normal
        // progress, 123 is stage 12 checked against the hard progress. Any digit other than 0
        // means hard.
        const int32_t stage = entry / 10;
        const int32_t digit = entry - stage * 10;
        const int32_t reached = digit == 0 ? Userbase.LastNormalId : Userbase.LastHardId;
        if (stage <= reached) return true;
    }
    return false;
}

int GlobalData::getBagUsedSize() {
    // Summed in 64 bits so that the products cannot overflow on the way. Three items of size 2 and
    // a squad of 11 cards give 17.
    int64_t used = 0;
    for (const auto& entry : Bag) used += int64_t(entry.second.Quantity) * entry.second.Size;
    used += int64_t(UserTeam.Players.size());
    return int(used);
}

int GlobalData::getGeneralFragNum() {
    return Userbase.Joker;
}

void GlobalData::setGeneralFragNum(int count) {
    Userbase.Joker = count;
}

std::string GlobalData::getFormatioName(int formationId) {
    auto it = FormatioId2NameMap.find(formationId);
    return it == FormatioId2NameMap.end() ? std::string() : it->second;
}

// --- Pictures -------------------------------------------------------------------------------------

void GlobalData::loadspritebyname(engine::Sprite* sprite, const std::string& name) {
    // The lookup has to come before the operator[] below, which inserts the missing name and would
    // hide the miss. The entry is made even when the sprite is null.
    if (SpriteMap.find(name) == SpriteMap.end()) engine::log("not find %s", name.c_str());
    const std::string& file = SpriteMap[name];
    if (sprite) sprite->setTexture(file);
}

std::string GlobalData::getfilepath(const std::string& name) {
    // A missing name is inserted here without a log line, so a later loadspritebyname for the same
    // name finds it and stays silent too.
    return SpriteMap[name];
}

clubsim::structs::GamblingMatch* GlobalData::findGamblingMatchById(int matchId) {
    for (auto& day : GambingMatchList) {
        for (auto& match : day.second) {
            // The pointer leads into the stored list, so edits through it change the store, and it
            // must not be kept once that list is replaced.
            if (match.Id == matchId) return &match;
        }
    }
    return nullptr;
}

// --- Display names --------------------------------------------------------------------------------

const std::string& GlobalData::GetPlayerName(clubsim::structs::Player& player) {
    // A card with user id 0 is treated like the user's own, so renames and the catalogue apply to
    // it. The returned reference may point into either map or into the card passed in, so it lasts
    // only as long as that entry does.
    if (player.UserId != 0 && player.UserId != Userbase.Id) return player.Name;
    auto renamed = ChangeNameDic.find(player.UniqueID);
    if (renamed != ChangeNameDic.end()) return renamed->second;
    auto listed = PlayersDic.find(player.UniqueID);
    if (listed != PlayersDic.end()) return listed->second.Name;
    return player.Name;
}

// --- Version and save directory ---------------------------------------------------------------

std::string GlobalData::getVersion() {
    return kVersion;
}

std::string GlobalData::getSavePath() {
    return QuorvelLib::CCFileManager::getPathInLibrary("save");
}

// --- Request header -------------------------------------------------------------------------------

clubsim::structs::structClientInfo GlobalData::makeClientInfo() {
    const LoginInfo_t& login = AccountSystem.ActiveLoginInfo;
    clubsim::structs::structClientInfo info;
    // In Thrift structs the __set_ calls also mark optional fields as present; a plain assignment
    // would leave such a field out of the serialised request.
    info.__set_Token(login.GameToken);
    info.__set_Version(getVersion());
    info.__set_UserId(login.UserId);
    info.__set_Channel(PackageSpecial.ChannelName);
    info.__set_Device(CCNative::getDeviceModelAndOs());
    info.__set_UDID(ServerUDID);
    info.__set_AccountId(login.AccountId);
    return info;
}

// --- Chat login ------------------------------------------------------------------------------------

ChatLoginSnapshot GlobalData::chatLogin() const {
    const LoginInfo_t& login = AccountSystem.ActiveLoginInfo;
    ChatLoginSnapshot snapshot;
    snapshot.token = login.GameToken;
    snapshot.version = kVersion;
    snapshot.userId = login.UserId;
    snapshot.userName = login.UserName;
    snapshot.profile = login.Profile;
    snapshot.serverId = login.ServerId;
    // Guild, level and VIP come from the game records rather than the login, so they hold default
    // values until those records are stored. Later changes reach the chat side only through a new
    // snapshot.
    snapshot.unionId = MyGuild.GuildBase.Id;
    snapshot.level = Userbase.Level;
    snapshot.vip = Userbase.VIP;
    return snapshot;
}

// --- Sound settings ---------------------------------------------------------------------------------

bool GlobalData::isMusicOn() const {
    return Config.MusicOn;
}

bool GlobalData::isSoundOn() const {
    return Config.SoundOn;
}

}  // namespace tq
