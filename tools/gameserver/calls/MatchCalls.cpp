// Matches the server computes: the stage challenge (calcMatch).
#include "calcMatch_types.h"
#include "tools/gameserver/Faults.h"
#include "tools/gameserver/MatchEngine.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "tools/gameserver/calls/StoryRules.h"

namespace clubsim::gameserver {
namespace {

namespace cm = clubsim::transport::calcMatch;

// Stars of a won stage: one per goal of the winning margin, at most three.
int8_t starsOf(const clubsim::structs::GameResult& result) {
    const int margin = result.Score0 - result.Score1;
    return int8_t(margin <= 0 ? 0 : margin >= 3 ? 3 : margin);
}

// The first win of a chapter's last stage offers the chapter's reward (Userbase ChapterReward:
// the chapter's number times 10, plus 1 in the hard campaign), to be claimed with 96.
void offerChapterReward(CallContext& context, UserState& user, const StageClub& stage) {
    if (stage.mode > 1) return;
    const auto& chapters =
        stage.mode == 1 ? context.world.chapters.ChaptersHard : context.world.chapters.ChaptersNormal;
    for (size_t i = 0; i < chapters.size(); ++i) {
        const auto& clubs = chapters[i].ClubList;
        if (clubs.empty() || clubs.back().Id != stage.id) continue;
        const bool hasReward =
            stage.mode == 1 ? !chapters[i].RewardGoodsList.empty() : !chapters[i].RewardPlayerList.empty();
        if (hasReward) user.base.__set_ChapterReward(int16_t((i + 1) * 10 + stage.mode));
    }
}

// 38: the user's club (left) against a stage club or another user's club. A won stage gives its
// rewards, its stars (the best stays) and, for the newest stage, opens the next one.
void playMatch(CallContext& context, const cm::Request& request, cm::Response& answer) {
    if (request.MatchMode == clubsim::structs::MatchMode::MODE_PVP) {
        answerPvPMatch(context, request, answer);
        return;
    }
    if (request.MatchMode == clubsim::structs::MatchMode::MODE_REPUTATION) {
        answerLadderMatch(context, request, answer);
        return;
    }
    if (request.MatchMode == clubsim::structs::MatchMode::MODE_FRIENDLY) {
        answerFriendlyMatch(context, request, answer);
        return;
    }
    if (request.MatchMode == clubsim::structs::MatchMode::MODE_PVP_REVENGE) {
        answerRevengeMatch(context, request, answer);
        return;
    }
    if (request.MatchMode == clubsim::structs::MatchMode::MODE_GRADE) {
        answerGradeLeagueMatch(context, request, answer);
        return;
    }
    UserState& user = *context.user;
    clubsim::structs::Userteam opponent;
    const StageClub* stage = nullptr;
    if (request.TeamType1 == cm::MatchTeamType::MTT_STORY) {
        stage = context.world.stage(request.TeamId1);
        if (stage == nullptr) {
            answer.__set_Result(-1);
            answer.__set_Message("There is no such stage.");
            return;
        }
        StageProgress& progress = user.stages[stage->id];
        if (stage->base.DailyLimit > 0 && progress.dailyCount >= stage->base.DailyLimit) {
            answer.__set_Result(-3);
            answer.__set_Message("No attempts left today.");
            return;
        }
        if (user.base.Energy < stage->base.EnergyNeed) {
            answer.__set_Result(-4);
            answer.__set_Message("Not enough energy.");
            return;
        }
        opponent = stageTeam(context, *stage);
    } else {
        UserState* other = context.state.user(request.TeamId1);
        if (other == nullptr || other->id == user.id) {
            answer.__set_Result(-1);
            answer.__set_Message("There is no such club.");
            return;
        }
        opponent = other->team;
    }

    const clubsim::structs::Userbase before = answeredBase(context, user);
    std::optional<ForcedScore> forced = context.faults ? context.faults->takeNextMatch() : std::nullopt;
    if (context.faults) {
        if (std::optional<uint64_t> seed = context.faults->takeSeed()) context.match.seed(*seed);
    }
    const clubsim::structs::GameResult result = context.match.play(user.team, opponent, forced);
    answer.__set_MatchResult(result);
    answer.__set_opTeam(opponent);
    answer.__set_oldUserBase(before);

    const bool won = result.Score0 > result.Score1;
    std::map<cm::FansMoney::type, int32_t> mine, theirs;
    if (stage != nullptr) {
        user.base.__set_Energy(user.base.Energy - stage->base.EnergyNeed);
        StageProgress& progress = user.stages[stage->id];
        ++progress.dailyCount;
        if (won) {
            const int8_t stars = starsOf(result);
            answer.__set_Stars(stars);
            const bool firstWin = progress.stars == 0;
            progress.stars = std::max<int>(progress.stars, stars);
            if (firstWin) offerChapterReward(context, user, *stage);
            const clubsim::structs::structRewards rewards = stageRewards(context, *stage);
            const std::map<int32_t, clubsim::structs::Goods> bagBefore = user.bag;
            addRewards(context, user, rewards);
            // The drops as the bag now holds them, with the ids the bag gave them.
            std::vector<clubsim::structs::Goods> got;
            for (const auto& entry : user.bag)
                if (bagBefore.count(entry.first) == 0) got.push_back(entry.second);
            answer.__set_GoodsGot(got);
            mine[cm::FansMoney::MONEY] = rewards.SoftMoney;
            if (stage->mode == 0 && user.base.LastNormalId == stage->id) {
                // The next stage of the normal campaign opens.
                bool found = false;
                for (const auto& chapter : context.world.chapters.ChaptersNormal) {
                    for (const auto& club : chapter.ClubList) {
                        if (found) {
                            user.base.__set_LastNormalId(int16_t(club.Id));
                            found = false;
                            break;
                        }
                        found = club.Id == stage->id;
                    }
                    if (user.base.LastNormalId != stage->id) break;
                }
            }
        }
    }
    mine[cm::FansMoney::FANS] = won ? 10 : 0;
    answer.bothGotFansMoney[cm::MeOp::ME] = mine;
    answer.bothGotFansMoney[cm::MeOp::OP] = theirs;
    answer.__set_UserBase(answeredBase(context, user));
    context.changed = true;
}

// 38 in every mode; each match played counts in the club's record for its quests.
void answerMatch(CallContext& context, const cm::Request& request, cm::Response& answer) {
    playMatch(context, request, answer);
    // Every refusal is negative; a match played answers 0 (a grade-league match not won 1).
    if (int8_t(answer.Result) < 0) return;
    UserState& user = *context.user;
    const bool won = answer.MatchResult.Score0 > answer.MatchResult.Score1;
    tally(context, user, "matches");
    if (won) tally(context, user, "wins");
    if (won && request.MatchMode == clubsim::structs::MatchMode::MODE_PVP) tally(context, user, "pvpWins");
    if (won && request.TeamType1 == cm::MatchTeamType::MTT_STORY && answer.Stars > 0) {
        tally(context, user, "storyWins");
        if (answer.Stars >= 3) tally(context, user, "threeStarWins");
    }
}

}  // namespace

void registerMatchCalls(CallTable& table) {
    table.on<38>(answerMatch);
}

}  // namespace clubsim::gameserver
