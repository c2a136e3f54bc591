#include "net/ChatRows.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstddef>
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

void ChatRows::append(std::vector<clubsim::structs::AMessage>& list,
                      const std::vector<clubsim::structs::AMessage>& rows, size_t limit) {
    // Only the rows that will stay are copied, however many come.
    if (rows.size() >= limit) {
        list.assign(rows.end() - static_cast<std::ptrdiff_t>(limit), rows.end());
        return;
    }
    list.insert(list.end(), rows.begin(), rows.end());
    keepNewest(list, limit);
}

bool ChatRows::keepNewest(std::vector<clubsim::structs::AMessage>& rows, size_t limit) {
    if (rows.size() <= limit) return false;
    rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(limit));
    return true;
}

bool ChatRows::keepNewest(clubsim::structs::MessagesPack& pack, size_t limit) {
    bool dropped = keepNewest(pack.GlobalMessages, limit);
    dropped = keepNewest(pack.UnionMessages, limit) || dropped;
    for (auto& conversation : pack.FriendMessages)
        dropped = keepNewest(conversation.second, limit) || dropped;
    return dropped;
}

}  // namespace tq
