#pragma once
// The figures of the stored quiz sheet (GlobalData::getSheet) that the quiz screens share.
#include "winningQuestion_types.h"

namespace tq {

// The leading questions marked answered: the index of the next question to ask (counting stops
// at the first unanswered question).
int answeredCount(const clubsim::structs::structSheet& sheet);
// The questions with at least one answer both chosen and correct.
int correctCount(const clubsim::structs::structSheet& sheet);

}  // namespace tq
