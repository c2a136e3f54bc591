#pragma once
// Reading and writing the two records of the chat history: a user's day file (a chat record)
// and the index of days (a list of strings). Writes replace the file atomically and report
// whether it was written; a file that does not decode is treated as absent.
#include <string>

#include "chatMessage_types.h"
#include "getChampionshipSchedule_types.h"

namespace tq {

class ChatHistoryFiles {
public:
    using DayIndex = clubsim::transport::getChampionshipSchedule::Response;

    // False (the record untouched) when the file is missing or does not decode.
    static bool read(clubsim::structs::ChatRequest* record, const std::string& path);
    static bool read(DayIndex* record, const std::string& path);
    // False when nothing was written; the old file is then left as it was.
    static bool write(const clubsim::structs::ChatRequest& record, const std::string& path);
    static bool write(const DayIndex& record, const std::string& path);
};

}  // namespace tq
