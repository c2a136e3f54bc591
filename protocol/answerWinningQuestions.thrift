// Answers one quiz question.

include "clientInfo.thrift"
include "reward.thrift"
include "winningQuestion.thrift"

namespace cpp clubsim.transport.answerWinningQuestions

struct Request {
    1: clientInfo.structClientInfo ClientInfo
    5: i32 UserId
    10: i32 sheetId
    15: i32 questionId
    20: i8 answerId  // key of the option picked, -1 when the time ran out
}

struct Response {
    1: i8 Result
    2: string Message
    5: bool isCorrect
    10: reward.structRewards QuestionReward
    15: reward.structRewards SheetReward
    20: winningQuestion.structSheetStatic SheetStatic
}
