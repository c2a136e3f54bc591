#pragma once

#include <cstdint>

namespace clubsim::gameserver::rewardkeys {

// A club's task rewards (UserState::taskRewards) also keep every other claim and mark of the
// stand-in, each kind in a range of its own, so that no two kinds can ever share a key: tasks
// are their positive id, quests their negative id; the rest below.
constexpr int32_t kCamp = 0;                  // the camp rewards, taken (no task has id 0)
constexpr int32_t kOnline = 1000;             // + k: online reward k taken
// + question id × kQuizPerQuestion + answer key + 1; the last of the positive ranges, so a new
// server day forgets the day's quiz by erasing from kQuiz up.
constexpr int32_t kQuiz = 100000;
constexpr int32_t kQuizPerQuestion = 16;
constexpr int32_t kMail = -2000000;           // − mail id: its reward claimed
constexpr int32_t kChampionship = -3000000;   // − cup reward id: claimed
constexpr int32_t kRevenge = -4000000;        // − PvP log id: avenged
constexpr int32_t kMailRead = -5000000;       // − mail id: read
constexpr int32_t kLogSeen = -6000000;        // − PvP log id: seen
constexpr int32_t kAchievementUnlocked = -7000000;  // − star level id: confirmed
constexpr int32_t kAchievementReceived = -8000000;  // − star level id: its bonus received
constexpr int32_t kLogNoticed = -9000000;           // − PvP log id: told in the login's attack notices
constexpr int32_t kBetSeen = -10000000;             // − betting match id: its reward listed (141)
// Keys of the renewals (UserState::renewals, gifts taken once a period) besides the tasks' ids
// and the quests' negative ids.
constexpr int32_t kCreditReward = -11000000;  // the week's credit reward (period: the week rewarded)

}  // namespace clubsim::gameserver::rewardkeys
