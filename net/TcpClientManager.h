#pragma once
// The client side of the chat connection: one TCP connection to the chat server that sends chat
// records and the chat screen's list payloads, registers the user after every connect, keeps the
// connection alive with a heartbeat, queues what arrives, files it into the world, guild and
// private lists with unread counts, keeps the guild and private history of the last days on the
// device, and filters sensitive words.
//
// Threads: the connection's network thread only frames, decodes (bounded, every failure caught)
// and queues received records under a mutex. Everything else runs on the engine's main thread:
// init, every send, the per-frame update (called by the overlay each frame) that registers the
// user and drains the queue, the handling, the listener calls, the history and every read or
// write of the lists and counts.
//
// Wire: frames with a length head (see platform/tcp/FrameCodec.h) up to the client's frame
// limit; a longer head is illegal and drops the connection, which then reconnects. Sent payloads
// are a kind byte and a Thrift record (net/Thriftserializeone.h); received payloads are a bare
// chat record. The chat server owes the client no bytes (it answers neither the heartbeat nor
// an idle connection), so silence is no sign of death: a dead peer is found by the socket, with
// TCP keepalive on an idle connection (kKeepAliveIdle, then kKeepAliveCount probes
// kKeepAliveInterval apart) and the send time-out (kSendTimeout) on a heartbeat or message that
// stays unacknowledged; the connection is then made again like a lost one.
//
// Bounds: at most kMaxQueuedRecords received records wait for the tick (a flood drops the
// oldest, with a log line); one tick handles at most kMaxRecordsPerTick of them and stops
// taking more once kTickWorkBudget has passed (the rest wait for the next ticks, in arrival
// order), so a flood from the server never stalls a frame; every list of rows, the world and guild channels
// and each private conversation, keeps its newest kMaxRowsPerConversation rows, in memory and in a day file.
//
// History: Library/Chat/ of the writable directory holds the index "sourcelist.bin" (the day
// names in the order they were added), one directory per day ("3-7") and in it one file per
// user ("10023.bin", a chat record whose message pack holds what that user received that day).
// Files are replaced atomically, and only on the main thread. Rows that are kept or saved never
// hold the sender's token. A user's unsaved messages only ever go to that user's file: when
// another user's history is loaded while some are still unsaved (their save failed), they are
// dropped with a log line. An index that is missing or does not decode is rebuilt from the day
// directories on disk, so old days are still dropped.
#include <atomic>
#include <boost/shared_array.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "chatMessage_types.h"
#include "platform/tcp/Client.h"

namespace tq {

class ChatResponceDelegate;

class TcpClientManager {
public:
    // Unread-count keys of the two channels; any other key is a conversation partner's user id.
    static constexpr int kWorldKey = 0;
    static constexpr int kUnionKey = 2;
    // A heartbeat goes out once more than this many seconds passed without a send.
    static constexpr float kHeartbeatSeconds = 25.0f;
    static constexpr std::chrono::milliseconds kReconnectDelay{2000};
    static constexpr std::chrono::milliseconds kConnectTimeout{30000};
    // A dead peer is found within about two minutes: keepalive probes after a minute of
    // silence, six of them ten seconds apart; a send unacknowledged for two minutes.
    static constexpr std::chrono::seconds kKeepAliveIdle{60};
    static constexpr std::chrono::seconds kKeepAliveInterval{10};
    static constexpr int kKeepAliveCount = 6;
    static constexpr std::chrono::milliseconds kSendTimeout{120000};
    // Records decoded and not yet handled; the overlay drains them every frame.
    static constexpr size_t kMaxQueuedRecords = 4096;
    // Chat work of one tick: records handled, and the time after which no further one is taken
    // (the first is always handled, so the queue moves on however slow the frame).
    static constexpr size_t kMaxRecordsPerTick = 64;
    static constexpr std::chrono::milliseconds kTickWorkBudget{4};
    // Rows kept per channel or private conversation, in memory and in a day file.
    static constexpr size_t kMaxRowsPerConversation = 200;

    // The one chat client, created on first use and destroyed at exit.
    static TcpClientManager* getme();
    // Clears the listener when it is this one, without creating the chat client (for
    // ChatResponceDelegate's destructor).
    static void forgetDelegate(ChatResponceDelegate* delegate);

    ~TcpClientManager();
    TcpClientManager(const TcpClientManager&) = delete;
    TcpClientManager& operator=(const TcpClientManager&) = delete;

    // The one listener, null when none; not owned.
    virtual ChatResponceDelegate* getDelegate() const;
    virtual void setDelegate(ChatResponceDelegate* delegate);

    // Starts connecting to the chat server and returns at once; the connection reconnects by
    // itself after every failure or loss. Main thread.
    void init(const std::string& host, int port);
    // Fills the record's sender header and sends it as a chat record ('0'). The record stays the
    // caller's; its header is overwritten. A send while the connection is down is dropped.
    void sendRequest(clubsim::structs::ChatRequest& record);
    // Sends a payload that already starts with its kind byte; the bytes are copied.
    void sendmessage(boost::shared_array<char>& payload, int length);
    // Overwrites the record's sender header with the signed-in user's values.
    void setClientInfo(clubsim::structs::ChatRequest& record);
    // Registers the user on the chat server: handles what is queued, saves, reloads the history
    // and the word list, and sends the registration. The flag is not used. What was queued
    // before the call is filed first, one tick's share at a time: a backlog larger than that is
    // filed by the next ticks, and the registration follows in the tick that files its last
    // record (registrationWaiting() meanwhile).
    void registerUser(bool unused);
    bool registrationWaiting() const { return registrationBacklog > 0; }
    // The per-frame tick with the frame's elapsed seconds: registers after a connect, handles
    // every queued record in arrival order and sends the heartbeat (then saves the history).
    void update(float seconds);

    // Files one received record into the lists and counts and tells the listener.
    void handleData(clubsim::structs::ChatRequest& record);
    // Sets the unread count of a key, creating it when missing.
    void setmsgcount(int key, int count);
    // The shown height that rows of refused private messages get.
    void seterrorheight(float height);

    // History and word filter (main thread).
    // Adds the unsaved messages to the current day file and rewrites it; they stay unsaved when
    // there is no current day file yet or the write fails.
    void savedatatolocal();
    // Reloads the word list, maintains the index, drops old days and loads the kept earlier days
    // and the current day of the user into the shown guild and private lists.
    void readhistorymessage(std::string& userId);
    // Makes the day's directory and the user's file in it the current ones and loads the file.
    void createdirectory(std::string& userId, std::string& day);
    // Loads the user's file of an earlier day into the shown lists; false when there is none.
    int readcontent(std::string& directory, std::string& userId);
    // The pieces between separators, always including the one after the last separator.
    static std::vector<std::string> mysplit(const char* text, char separator);
    // Replaces every sensitive word in the text by "*"; true when one was found.
    bool isinpingbici(std::string& text);
    // Reads the word list "res/texts/filter.txt" (one word per line); none when it is missing.
    void loadFilterWords();

    // What the chat screens show and reset.
    std::vector<clubsim::structs::AMessage>& getWorldMessages() { return worldMessages; }
    std::vector<clubsim::structs::AMessage>& getUnionMessages() { return unionMessages; }
    std::map<int, std::vector<clubsim::structs::AMessage>>& getFriendMessages() { return friendMessages; }
    const std::map<int, int>& getMsgCounts() const { return unreadCounts; }
    // The count of a key; 0 when it has none.
    int getmsgcount(int key) const;
    const std::vector<std::string>& getFilterWords() const { return filterWords; }
    // The current day file; empty until the first history load.
    const std::string& getHistoryPath() const { return historyPath; }
    bool isConnected() const { return connected; }

    // Connection settings, taken at the next init (hosts and tests).
    void setReconnectDelay(std::chrono::milliseconds delay);
    void setConnectTimeout(std::chrono::milliseconds timeout);
    // Seconds of the connection's time in one real second (1 until set): the connect
    // time-out, the reconnection delay, keepalive and the send time-out run that much faster.
    // Tests play minutes of an idle connection in seconds with it.
    void setTimeScale(double scale);
    // What the socket of the current connection took (keepalive, send time-out).
    tcp::Client::SocketOptions socketOptions() const { return client.socketOptions(); }
    // The time budget of a tick's handling (kTickWorkBudget until set; tests).
    void setTickWorkBudget(std::chrono::steady_clock::duration budget) { tickWorkBudget = budget; }
    // Records received and not yet handled.
    size_t queuedRecords() const;

private:
    TcpClientManager();
    void resetState();

    void onConnect(const std::error_code& error);
    void onDisconnect(const std::error_code& error);
    void onReceive(const uint8_t* payload, size_t size);
    // The registration proper, once the records queued before it are filed: clears the lists,
    // saves, reloads the history and sends the registration record.
    void completeRegistration();
    // Files one tick's share of the backlog a registration waits for; true once it is filed.
    bool fileRegistrationBacklog();
    // Steps 3 and 4 of the tick: drain the queue, then the heartbeat when it is due.
    void handleQueueAndHeartbeat(float seconds);
    bool popReceived(clubsim::structs::ChatRequest* record);
    // Handles queued records in arrival order: at most `most`, and no new one once `budget` has
    // passed since the first.
    void handleReceived(size_t most, std::chrono::steady_clock::duration budget);
    // Encodes a chat record and hands it to the connection.
    void sendRecord(clubsim::structs::ChatRequest& record);
    std::string conversationIds() const;
    int conversationKey(const clubsim::structs::ChatRequest& record) const;
    void tellListener(bool error, clubsim::structs::ChatRequest& record, clubsim::structs::AMessage* row);

    // History helpers.
    std::string chatDirectory() const;
    // Appends a file's guild and private messages to the shown lists.
    void showHistory(const clubsim::structs::MessagesPack& pack);
    // Reads a day file; a legacy file holding sender tokens or more rows than kept is rewritten
    // without them at once.
    bool readDayFile(const std::string& path, clubsim::structs::ChatRequest* file);
    // The day directories in the chat directory, oldest first, for an index that is lost.
    std::vector<std::string> daysOnDisk(int todayMonth, int todayDayOfMonth) const;
    bool hasUnsaved() const;
    void dropUnsaved();

    ChatResponceDelegate* delegate = nullptr;
    std::deque<clubsim::structs::ChatRequest> receivedFrames;
    std::vector<clubsim::structs::AMessage> worldMessages;
    std::vector<clubsim::structs::AMessage> unionMessages;
    std::map<int, std::vector<clubsim::structs::AMessage>> friendMessages;
    std::vector<clubsim::structs::AMessage> unsavedWorld;
    std::vector<clubsim::structs::AMessage> unsavedUnion;
    std::map<int, std::vector<clubsim::structs::AMessage>> unsavedFriends;
    std::map<int, int> unreadCounts;
    std::atomic<bool> connected{false};
    std::atomic<bool> registrationDue{false};
    // Records queued before a registration that are still to be filed before it (0: none waits).
    size_t registrationBacklog = 0;
    float errorHeight = 0.0f;
    float sinceLastSend = 0.0f;
    int lastUserId = 0;
    mutable std::mutex queueMutex;
    std::chrono::steady_clock::duration tickWorkBudget = kTickWorkBudget;
    // Records dropped from a full queue since it was last drained (under queueMutex).
    size_t droppedRecords = 0;
    std::string historyPath;
    // The user whose day file historyPath is.
    std::string historyUser;
    std::vector<std::string> filterWords;
    clubsim::structs::ChatRequest history;
    std::chrono::milliseconds reconnectDelay = kReconnectDelay;
    std::chrono::milliseconds connectTimeout = kConnectTimeout;
    double timeScale = 1.0;
    // Last, so that it is destroyed first: its network thread is joined before the members its
    // observers use go away.
    tcp::Client client;
};

}  // namespace tq
