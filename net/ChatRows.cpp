#include "net/ChatRows.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

namespace tq {
namespace {

// The signed decimal number that starts the text (leading blanks skipped, reading stops at the
// first character that is not a digit); 0 when there is none or it is outside 32 bits.
double leadingInteger(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0.0;
    return static_cast<double>(value);
}

}  // namespace

clubsim::structs::AMessage ChatRows::fromRecord(const clubsim::structs::ChatRequest& record) {
    clubsim::structs::AMessage row;
    row.ClientInfo = record.ClientInfo;
    row.Message = record.Message;
    row.MessageId = record.MessageId;
    size_t comma = record.ExtParam0.find(',');
    row.Time = record.ExtParam0.substr(0, comma);
    row.mesgheight = comma == std::string::npos ? 0.0 : leadingInteger(record.ExtParam0.substr(comma + 1));
    return kept(std::move(row));
}

clubsim::structs::AMessage ChatRows::kept(clubsim::structs::AMessage row) {
    row.ClientInfo.Token.clear();
    return row;
}

}  // namespace tq
