/*
 * Derives two figures from a quiz sheet, each in one pass over its questions and without changing
 * it; an empty sheet gives 0 for both.
 */
#include "screens/rewards/QuizSheet.h"

namespace tq {

int answeredCount(const clubsim::structs::structSheet& sheet) {
    int count = 0;
    for (const auto& question : sheet.QuestionList) {
        if (!question.isAnswered) break;
        ++count;
    }
    return count;
}

int correctCount(const clubsim::structs::structSheet& sheet) {
    int count = 0;
    for (const auto& question : sheet.QuestionList) {
        for (const auto& entry : question.AnswerMap) {
            if (entry.second.selected && entry.second.isCorrect) {
                ++count;
                // Ends at the first hit, so a question counts once however many chosen answers are
                // correct.
                break;
            }
        }
    }
    return count;
}

}  // namespace tq
