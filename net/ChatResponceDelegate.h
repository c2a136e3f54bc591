#pragma once
// The listener through which the chat client reports received chat messages and the server's
// refusals of private messages to the one screen registered with it (the main menu or the chat
// screen). Calls come on the main thread, from the chat client's per-frame handling.
namespace clubsim {
namespace structs {
class AMessage;
class ChatRequest;
}  // namespace structs
}  // namespace clubsim

namespace tq {

class ChatResponceDelegate {
public:
    ChatResponceDelegate() = default;
    ChatResponceDelegate(const ChatResponceDelegate&) = default;
    ChatResponceDelegate& operator=(const ChatResponceDelegate&) = default;
    // A listener that goes away while registered unregisters itself, so the chat client never
    // calls a destroyed one.
    virtual ~ChatResponceDelegate();

    // Counters of the listener's own; the chat client never reads or writes them.
    virtual int getGlobalNewCount() const { return globalNewCount_; }
    virtual void setGlobalNewCount(int count) { globalNewCount_ = count; }
    virtual int getUnionNewCount() const { return unionNewCount_; }
    virtual void setUnionNewCount(int count) { unionNewCount_ = count; }

    // A message was filed (or, for a registration answer, a batch). The row lives only for the
    // call; the lists and counts of the chat client are already up to date.
    virtual void onChatMessage(clubsim::structs::ChatRequest& record, clubsim::structs::AMessage* row) = 0;
    // The server refused a private message; the row is filed with that conversation.
    virtual void onChatError(clubsim::structs::ChatRequest& record, clubsim::structs::AMessage* row) {}

private:
    int globalNewCount_ = 0;
    int unionNewCount_ = 0;
};

}  // namespace tq
