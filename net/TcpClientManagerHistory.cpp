// The chat history on the device and the sensitive-word filter (main thread).
//
// Library/Chat/sourcelist.bin lists the day names in the order they were added; each names a
// directory Library/Chat/<day>/ with one file per user, <user id>.bin. A load keeps the days of
// the last three days (and up to three days ahead, after the clock was moved back), drops
// older ones with every user's files, and never uses an index entry that is not a plain day
// name as a directory name. An index that is lost (missing, or set aside because it does not
// decode) is rebuilt from the day directories on disk. World messages are saved but never
// loaded back. Every list of a day file keeps its newest kMaxRowsPerConversation rows.
//
// The index and the day files are kept in two checked copies each (name and name + ".prev",
// codec/CheckedSaveFile.h): a cut or flipped file is found by its checksum and the other copy is
// read, so one damaged file neither hides a day's history nor shows altered text.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "codec/CCFileManagerRecords.h"
#include "framework/CCFileManager.h"
#include "framework/StringUtils.h"
#include "getChampionshipSchedule_types.h"
#include "net/ChatDay.h"
#include "net/ChatRows.h"
#include "net/TcpClientManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace tq {
namespace {

using clubsim::structs::AMessage;
using clubsim::structs::ChatRequest;
using clubsim::structs::MessagesPack;
using DayIndex = clubsim::transport::getChampionshipSchedule::Response;

constexpr char kIndexName[] = "sourcelist.bin";
constexpr char kFilterPath[] = "res/texts/filter.txt";

void append(std::vector<AMessage>& list, const std::vector<AMessage>& rows) {
    ChatRows::append(list, rows, TcpClientManager::kMaxRowsPerConversation);
}

void merge(std::map<int, std::vector<AMessage>>& into, const std::map<int, std::vector<AMessage>>& from) {
    for (const auto& conversation : from) append(into[conversation.first], conversation.second);
}

// Blanks every sender token in the pack; true when there was one.
bool blankTokens(MessagesPack& pack) {
    bool found = false;
    auto blank = [&found](std::vector<AMessage>& list) {
        for (AMessage& message : list) {
            if (message.ClientInfo.Token.empty()) continue;
            message.ClientInfo.Token.clear();
            found = true;
        }
    };
    blank(pack.GlobalMessages);
    blank(pack.UnionMessages);
    for (auto& conversation : pack.FriendMessages) blank(conversation.second);
    return found;
}

std::string userFile(const std::string& directory, const std::string& userId) {
    return directory + "/" + userId + ".bin";
}

// Atomic, both copies: false, with the old files untouched, when nothing was written.
template <class T>
bool writeFile(T* record, const std::string& path) {
    return QuorvelLib::CCFileManager::serializeToCheckedFile(record, path.c_str());
}

// False when neither copy is there or can be read (damaged copies are set aside as name.bad).
template <class T>
bool readFile(T* record, const std::string& path) {
    return QuorvelLib::CCFileManager::deserializeFromCheckedFile(record, path.c_str());
}

// Whether either copy of a saved file is there.
bool savedFileExists(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    return files->isFileExist(path) || files->isFileExist(Thriftserialize::CheckedSaveFile::previousPath(path));
}

}  // namespace

std::string TcpClientManager::chatDirectory() const {
    return QuorvelLib::CCFileManager::getPathInLibrary("Chat");
}

void TcpClientManager::showHistory(const MessagesPack& pack) {
    append(unionMessages, pack.UnionMessages);
    merge(friendMessages, pack.FriendMessages);
}

bool TcpClientManager::readDayFile(const std::string& path, ChatRequest* file) {
    if (!readFile(file, path)) return false;
    const bool hadTokens = blankTokens(file->Messages);
    const bool overlong = ChatRows::keepNewest(file->Messages, kMaxRowsPerConversation);
    if (hadTokens) {
        // A file from before tokens were kept out of the history: rewritten without them now.
        engine::log("chat history without tokens: %s", path.c_str());
    }
    if (overlong) engine::log("chat history cut to its newest rows: %s", path.c_str());
    if (hadTokens || overlong) writeFile(file, path);
    return true;
}

bool TcpClientManager::hasUnsaved() const {
    return !unsavedWorld.empty() || !unsavedUnion.empty() || !unsavedFriends.empty();
}

void TcpClientManager::dropUnsaved() {
    unsavedWorld.clear();
    unsavedUnion.clear();
    unsavedFriends.clear();
}

std::vector<std::string> TcpClientManager::daysOnDisk(int todayMonth, int todayDayOfMonth) const {
    std::vector<std::pair<int, std::string>> found;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(chatDirectory(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        int month = 0;
        int dayOfMonth = 0;
        // Only real directories with plain day names; a link is never taken for a day.
        std::error_code statusError;
        const bool directory =
            entry->symlink_status(statusError).type() == std::filesystem::file_type::directory;
        if (!ChatDay::parse(name, &month, &dayOfMonth) || statusError || !directory) continue;
        found.emplace_back(ChatDay::age(month, dayOfMonth, todayMonth, todayDayOfMonth), name);
    }
    // Oldest first, the order in which the days were added.
    std::sort(found.begin(), found.end(),
              [](const std::pair<int, std::string>& a, const std::pair<int, std::string>& b) {
                  return a.first != b.first ? a.first > b.first : a.second < b.second;
              });
    std::vector<std::string> days;
    for (auto& day : found) days.push_back(std::move(day.second));
    return days;
}

void TcpClientManager::savedatatolocal() {
    if (!hasUnsaved()) return;
    // Without a current day file the messages wait for the next save.
    if (historyPath.empty()) return;
    ChatRequest updated = history;
    MessagesPack& pack = updated.Messages;
    append(pack.GlobalMessages, unsavedWorld);
    append(pack.UnionMessages, unsavedUnion);
    merge(pack.FriendMessages, unsavedFriends);
    // The file is replaced atomically; only a written file counts the messages as saved.
    if (!writeFile(&updated, historyPath)) {
        engine::log("chat history not saved: %s", historyPath.c_str());
        return;
    }
    history = std::move(updated);
    dropUnsaved();
}

void TcpClientManager::loadFilterWords() {
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(kFilterPath);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    filterWords = mysplit(text.c_str(), '\n');
}

void TcpClientManager::readhistorymessage(std::string& userId) {
    loadFilterWords();

    std::string now = ChatDay::nowText();
    std::string today = ChatDay::dayOf(now);
    int month = 0;
    int dayOfMonth = 0;
    ChatDay::parse(today, &month, &dayOfMonth);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string directory = chatDirectory();
    const std::string indexPath = directory + kIndexName;
    DayIndex index;
    if (!savedFileExists(indexPath) || !readFile(&index, indexPath)) {
        index = DayIndex();
        // The days on disk stay known, so that the age rule still drops them in time.
        index.Schedule = daysOnDisk(month, dayOfMonth);
        if (index.Schedule.empty()) {
            index.Schedule.push_back(today);
            if (!writeFile(&index, indexPath)) engine::log("chat index not saved");
            createdirectory(userId, today);
            return;
        }
        engine::log("chat index rebuilt from %zu day directories", index.Schedule.size());
        if (!writeFile(&index, indexPath)) engine::log("chat index not saved");
    }

    std::vector<std::string>& days = index.Schedule;
    if (std::find(days.begin(), days.end(), today) == days.end()) {
        days.push_back(today);
        if (!writeFile(&index, indexPath)) engine::log("chat index not saved");
    }

    bool removed = false;
    for (auto entry = days.begin(); entry != days.end();) {
        if (*entry == today) {
            ++entry;
            continue;
        }
        int entryMonth = 0;
        int entryDay = 0;
        if (!ChatDay::parse(*entry, &entryMonth, &entryDay)) {
            // Not one of ours: never used as a directory name, and nothing is deleted for it.
            engine::log("chat index entry dropped: not a day name");
            entry = days.erase(entry);
            removed = true;
            continue;
        }
        std::string dayDirectory = directory + *entry;
        if (!files->isDirectoryExist(dayDirectory)) {
            entry = days.erase(entry);
            removed = true;
            continue;
        }
        if (ChatDay::age(entryMonth, entryDay, month, dayOfMonth) <= ChatDay::kKeptDays) {
            // Another user's day without a file of this user stays until it is old enough.
            if (!readcontent(dayDirectory, userId)) engine::log("cant read content %s", entry->c_str());
            ++entry;
            continue;
        }
        engine::log("chao guo 3 remove %s", entry->c_str());
        if (!files->removeDirectory(dayDirectory)) {
            ++entry;  // kept in the index, so that a later load tries again
            continue;
        }
        entry = days.erase(entry);
        removed = true;
    }

    createdirectory(userId, today);
    if (removed && !writeFile(&index, indexPath)) engine::log("chat index not saved");
}

void TcpClientManager::createdirectory(std::string& userId, std::string& day) {
    if (!historyUser.empty() && historyUser != userId && hasUnsaved()) {
        // Another user's messages whose save failed: never written into this user's files.
        engine::log("chat messages of user %s not saved, dropped", historyUser.c_str());
        dropUnsaved();
    }
    historyUser = userId;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string dayDirectory = chatDirectory() + day;
    if (!files->isDirectoryExist(dayDirectory)) files->createDirectory(dayDirectory);
    historyPath = userFile(dayDirectory, userId);
    // The day file holds only what this user received on this day.
    history = ChatRequest();
    if (savedFileExists(historyPath)) readDayFile(historyPath, &history);
    showHistory(history.Messages);
}

int TcpClientManager::readcontent(std::string& directory, std::string& userId) {
    std::string path = userFile(directory, userId);
    if (!savedFileExists(path)) return 0;
    ChatRequest file;
    if (!readDayFile(path, &file)) return 0;
    showHistory(file.Messages);
    return 1;
}

std::vector<std::string> TcpClientManager::mysplit(const char* text, char separator) {
    std::vector<std::string> pieces;
    pieces.reserve(5502);
    const char* begin = text ? text : "";
    for (const char* at = begin;; ++at) {
        if (*at == separator || *at == '\0') {
            pieces.emplace_back(begin, at);
            if (*at == '\0') break;
            begin = at + 1;
        }
    }
    return pieces;
}

bool TcpClientManager::isinpingbici(std::string& text) {
    bool found = false;
    for (const std::string& word : filterWords) {
        if (word.empty() || text.find(word) == std::string::npos) continue;
        engine::log("send mingan ci,%s", word.c_str());
        text = QuorvelLib::replace(text, word, "*");
        found = true;
    }
    return found;
}

}  // namespace tq
