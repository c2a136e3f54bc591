// The story campaign: chapters and their time rules, target and stage clubs, sweeps, extra
// attempts and the chapter rewards.
#include "getChapterTimeRules_types.h"
#include "getChapters_types.h"
#include "getClubTeam_types.h"
#include "getTargetClub_types.h"
#include "receiveChapterHardMoney_types.h"
#include "receiveChapterReward_types.h"
#include "refreshClubCount_types.h"
#include "refreshWipeOutCount_types.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "tools/gameserver/calls/StoryRules.h"
#include "wipeOut_types.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// 5: the world's chapters with the user's stars and attempts of today.
void answerChapters(CallContext& context, const ts::getChapters::Request&,
                    ts::getChapters::Response& answer) {
    answer = context.world.chapters;
    answer.__set_Result(0);
    UserState& user = *context.user;
    std::vector<clubsim::structs::ChapterInfo>* lists[] = {&answer.ChaptersNormal, &answer.ChaptersHard,
                                                           &answer.ChaptersActivity};
    for (auto* list : lists) {
        for (auto& chapter : *list) {
            chapter.__set_RewardHardMoneyReceived(
                user.chapterRewards.count(chapterRewardKey(chapter.Id, list == &answer.ChaptersHard)) != 0);
            for (auto& club : chapter.ClubList) {
                const StageProgress progress = user.stages[club.Id];
                club.__set_Stars(int8_t(progress.stars));
                club.__set_DailyCount(int8_t(progress.dailyCount));
                if (const StageClub* stage = context.world.stage(club.Id))
                    club.__set_DailyLimit(stage->base.DailyLimit);
            }
        }
    }
}

// 6: event chapters are open the whole day, every day (server time, UTC days).
void answerTimeRules(CallContext& context, const ts::getChapterTimeRules::Request&,
                     ts::getChapterTimeRules::Response& answer) {
    const int32_t dayStart = int32_t(context.now - context.now % 86400);
    for (const auto& chapter : context.world.chapters.ChaptersActivity) {
        ts::getChapterTimeRules::ChapterTimeRule rule;
        rule.__set_ChapterId(chapter.Id);
        rule.__set_DailyStartTime(dayStart);
        rule.__set_DailyEndTime(dayStart + 86399);
        rule.__set_NextStartTime(dayStart + 86400);
        answer.ChapterTimeRules[chapter.Id] = rule;
    }
}

// 7: where an item drops: for a catalogue uniform or a fragment of the bag the first of its drop
// stages the user has reached; for anything else the first stage.
void answerTargetClub(CallContext& context, const ts::getTargetClub::Request& request,
                      ts::getTargetClub::Response& answer) {
    // A catalogue uniform names its drop stages (stage id x 10 + mode digit, 0 the normal
    // chapters): the first one the user has reached.
    for (const auto& uniform : context.world.config.AllUniformList) {
        if (uniform.UniqueID != request.PieceUniqueId) continue;
        const auto& base = context.user->base;
        for (int32_t entry : uniform.inClubs) {
            const int32_t stage = entry / 10;
            const bool hard = entry % 10 != 0;
            if (stage > (hard ? base.LastHardId : base.LastNormalId)) continue;
            answer.__set_targetClubId(stage);
            answer.__set_clubMode(int8_t(hard ? 1 : 0));
            return;
        }
        answer.__set_Result(1);
        answer.__set_Message("This item drops on no stage you have reached yet.");
        return;
    }
    // A fragment of the bag (named by its stack or its catalogue id) drops on its own stages.
    for (const auto& entry : context.user->bag) {
        const auto& piece = entry.second;
        if (piece.Category != clubsim::structs::CategoryType::Piece ||
            (entry.first != request.PieceUniqueId && piece.UniqueID != request.PieceUniqueId) ||
            piece.inClubs.empty())
            continue;
        const auto& base = context.user->base;
        for (int32_t drop : piece.inClubs) {
            const int32_t stage = drop / 10;
            const bool hard = drop % 10 != 0;
            if (stage > (hard ? base.LastHardId : base.LastNormalId)) continue;
            answer.__set_targetClubId(stage);
            answer.__set_clubMode(int8_t(hard ? 1 : 0));
            return;
        }
        answer.__set_Result(1);
        answer.__set_Message("This fragment drops on no stage you have reached yet.");
        return;
    }
    if (context.world.chapters.ChaptersNormal.empty() ||
        context.world.chapters.ChaptersNormal[0].ClubList.empty()) {
        answer.__set_Result(-1);
        answer.__set_Message("No stage gives this.");
        return;
    }
    answer.__set_targetClubId(context.world.chapters.ChaptersNormal[0].ClubList[0].Id);
    answer.__set_clubMode(0);
}

// 8: a stage club's line-up and base, with the user's attempts of today, and its drops.
void answerClubTeam(CallContext& context, const ts::getClubTeam::Request& request,
                    ts::getClubTeam::Response& answer) {
    const StageClub* stage = context.world.stage(request.ClubId);
    if (stage == nullptr) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such stage.");
        return;
    }
    answer.__set_UserTeam(stageTeam(context, *stage));
    clubsim::structs::ClubBase base = stage->base;
    base.__set_DailyCount(int8_t(context.user->stages[stage->id].dailyCount));
    base.__set_DailyRefreshCount(int8_t(context.user->stages[stage->id].extraCount));
    answer.__set_ClubBase(base);
    answer.__set_DropOut(stageDrops(context, *stage));
}

// 39: sweeps of a stage beaten with three stars: each costs the stage's energy, an attempt and one
// of the day's sweeps of the VIP allowance, and gives its experience, coins and drops.
void answerWipeOut(CallContext& context, const ts::wipeOut::Request& request, ts::wipeOut::Response& answer) {
    const StageClub* stage = context.world.stage(request.TeamId1);
    UserState& user = *context.user;
    if (stage == nullptr) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such stage.");
        return;
    }
    StageProgress& progress = user.stages[stage->id];
    const int count = request.MatchCount;
    if (progress.stars < 3) {
        answer.__set_Result(-2);
        answer.__set_Message("Win this stage with three stars first.");
        return;
    }
    if (count < 1 || count > 10) {
        answer.__set_Result(-1);
        answer.__set_Message("A sweep is 1 to 10 matches.");
        return;
    }
    const clubsim::structs::structVipItem* vip = vipRow(context, user);
    if (vip == nullptr || user.wipeOutCount + count > vip->WipeOutCount) {
        answer.__set_Result(-5);
        answer.__set_Message("No sweeps left today.");
        return;
    }
    if (stage->base.DailyLimit > 0 && progress.dailyCount + count > stage->base.DailyLimit) {
        answer.__set_Result(-3);
        answer.__set_Message("No attempts left today.");
        return;
    }
    if (user.base.Energy < stage->base.EnergyNeed * count) {
        answer.__set_Result(-4);
        answer.__set_Message("Not enough energy.");
        return;
    }
    for (int i = 0; i < count; ++i) {
        user.base.__set_Energy(user.base.Energy - stage->base.EnergyNeed);
        clubsim::structs::structRewards rewards = stageRewards(context, *stage);
        addRewards(context, user, rewards);
        answer.RewardsList.push_back(rewards);
    }
    progress.dailyCount += count;
    user.wipeOutCount += count;
    answer.__set_UserBase(answeredBase(context, user));
    context.changed = true;
}

// 40: the day's sweeps back to none used, for diamonds (the stages' attempts stay as they are).
void answerRefreshWipeOut(CallContext& context, const ts::refreshWipeOutCount::Request&,
                          ts::refreshWipeOutCount::Response& answer) {
    UserState& user = *context.user;
    const int32_t cost = context.world.config.RefreshWipeOutCountCost;
    if (user.base.HardMoney < cost) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough diamonds.");
        return;
    }
    user.base.__set_HardMoney(user.base.HardMoney - cost);
    user.wipeOutCount = 0;
    context.changed = true;
}

// 30: another set of daily attempts at one stage (an extra challenge), for diamonds; the price
// rises with each purchase of the day, and the VIP row allows so many purchases a day per stage.
void answerExtraAttempts(CallContext& context, const ts::refreshClubCount::Request& request,
                         ts::refreshClubCount::Response& answer) {
    const StageClub* stage = context.world.stage(request.ClubId);
    if (stage == nullptr) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such stage.");
        return;
    }
    UserState& user = *context.user;
    StageProgress& progress = user.stages[stage->id];
    const std::vector<int32_t>& costs = context.world.config.RefreshClubCost;
    const clubsim::structs::structVipItem* vip = vipRow(context, user);
    if (costs.empty() || progress.extraCount >= int(costs.size()) || vip == nullptr ||
        progress.extraCount >= vip->RefreshClubCount) {
        answer.__set_Result(-3);
        answer.__set_Message("No more attempts can be bought today.");
        return;
    }
    const int32_t cost = costs[size_t(progress.extraCount)];
    if (user.base.HardMoney < cost) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough diamonds.");
        return;
    }
    user.base.__set_HardMoney(user.base.HardMoney - cost);
    progress.dailyCount = 0;
    ++progress.extraCount;
    context.changed = true;
}

// 96: the pending chapter reward (Userbase ChapterReward): 1 the tutorial reward, one of the
// configuration's tutorial players; otherwise chapter number times 10 plus the kind, one of the
// chapter's reward players (normal) or goods (hard, kind 1). The card is chosen by index;
// claiming clears the offer.
void answerChapterReward(CallContext& context, const ts::receiveChapterReward::Request& request,
                         ts::receiveChapterReward::Response& answer) {
    UserState& user = *context.user;
    if (user.base.ChapterReward < 1 || request.ChapterReward != user.base.ChapterReward) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no chapter reward to claim.");
        return;
    }
    const size_t index = size_t(request.ItemIndex);
    clubsim::structs::structRewards rewards;
    if (request.ChapterReward == 1) {
        const std::vector<clubsim::structs::Player>& players = context.world.config.TutorialRewardPlayerList;
        if (request.ItemIndex < 0 || index >= players.size()) {
            answer.__set_Result(-1);
            answer.__set_Message("There is no such reward.");
            return;
        }
        rewards.Players[players[index].PlayerId] = players[index];
    } else {
        const int chapterNumber = request.ChapterReward / 10;
        const bool hard = request.ChapterReward % 10 == 1;
        const auto& chapters =
            hard ? context.world.chapters.ChaptersHard : context.world.chapters.ChaptersNormal;
        if (chapterNumber < 1 || chapterNumber > int(chapters.size())) {
            answer.__set_Result(-1);
            answer.__set_Message("There is no chapter reward to claim.");
            return;
        }
        const clubsim::structs::ChapterInfo& chapter = chapters[size_t(chapterNumber - 1)];
        if (request.ItemIndex >= 0 && hard && index < chapter.RewardGoodsList.size()) {
            rewards.Goods.push_back(chapter.RewardGoodsList[index]);
        } else if (request.ItemIndex >= 0 && !hard && index < chapter.RewardPlayerList.size()) {
            rewards.Players[chapter.RewardPlayerList[index].PlayerId] = chapter.RewardPlayerList[index];
        } else {
            answer.__set_Result(-1);
            answer.__set_Message("There is no such reward.");
            return;
        }
    }
    addRewards(context, user, rewards);
    user.base.__set_ChapterReward(0);
    answer.__set_Rewards(rewards);
    context.changed = true;
}

// 98: the diamonds of a chapter whose stages all have three stars, once.
void answerChapterDiamonds(CallContext& context, const ts::receiveChapterHardMoney::Request& request,
                           ts::receiveChapterHardMoney::Response& answer) {
    const bool hard = request.ChapterId % 10 == 1;
    const int32_t chapterId = request.ChapterId / 10;
    const auto& chapters = hard ? context.world.chapters.ChaptersHard : context.world.chapters.ChaptersNormal;
    UserState& user = *context.user;
    for (const auto& chapter : chapters) {
        if (chapter.Id != chapterId) continue;
        for (const auto& club : chapter.ClubList) {
            if (user.stages[club.Id].stars < 3) {
                answer.__set_Result(-2);
                answer.__set_Message("Every stage of the chapter needs three stars.");
                return;
            }
        }
        if (!user.chapterRewards.insert(chapterRewardKey(chapter.Id, hard)).second) {
            answer.__set_Result(-3);
            answer.__set_Message("This reward has been received.");
            return;
        }
        user.base.__set_HardMoney(user.base.HardMoney + chapter.RewardHardMoney);
        context.changed = true;
        return;
    }
    answer.__set_Result(-1);
    answer.__set_Message("There is no such chapter.");
}

}  // namespace

int32_t chapterRewardKey(int32_t chapterId, bool hard) {
    return chapterId * 10 + (hard ? 1 : 0);
}

clubsim::structs::Userteam stageTeam(CallContext& context, const StageClub& stage) {
    // Instance ids of a stage club's cards: its club id times 100 and up (club ids are below 10,000,
    // user ids from 1,101 on, so no two clubs of a match share an id).
    return context.world.makeTeam(stage.lineUp, stage.id, stage.name, stage.id * 100, false);
}

std::vector<clubsim::structs::Goods> stageDrops(CallContext& context, const StageClub& stage) {
    std::vector<clubsim::structs::Goods> drops;
    for (int32_t id : stage.drops) {
        auto found = context.world.config.GoodsDic.find(id);
        if (found == context.world.config.GoodsDic.end()) continue;  // refused by World::check
        clubsim::structs::Goods goods = found->second;
        goods.__set_Quantity(1);
        drops.push_back(goods);
    }
    return drops;
}

clubsim::structs::structRewards stageRewards(CallContext& context, const StageClub& stage) {
    clubsim::structs::structRewards rewards;
    rewards.__set_Goods(stageDrops(context, stage));
    rewards.__set_Exp(stage.base.Exp);
    rewards.__set_SoftMoney(stage.base.SoftMoney);
    rewards.__set_Crystal(stage.base.Crystal);
    rewards.__set_BallSoul(stage.base.BallSoul);
    rewards.__set_SkillDrug(stage.base.SkillDrug);
    rewards.__set_SkillLocker(stage.base.SkillLocker);
    return rewards;
}

void registerStoryCalls(CallTable& table) {
    table.on<5>(answerChapters);
    table.on<6>(answerTimeRules);
    table.on<7>(answerTargetClub);
    table.on<8>(answerClubTeam);
    table.on<30>(answerExtraAttempts);
    table.on<39>(answerWipeOut);
    table.on<40>(answerRefreshWipeOut);
    table.on<96>(answerChapterReward);
    table.on<98>(answerChapterDiamonds);
}

}  // namespace clubsim::gameserver
