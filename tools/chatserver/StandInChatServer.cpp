/*
 * Runs a small chat server on one asio thread that owns the connections, the kept private messages
 * and the block and friend lists. A read loop per connection passes bytes to a frame reader; a
 * completed payload is decoded by its kind byte, acted on, then added to the journal. Answers and
 * relayed records leave through a write queue per connection. Other threads get in by two ways:
 * posting work to the server thread and waiting for it, or reading the journal under its mutex. A
 * server that has been started and stopped cannot be started again.
 */
#include "tools/chatserver/StandInChatServer.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include "codec/Thriftserialize.h"
#include "net/ChatRows.h"
#include "platform/tcp/FrameReader.h"

namespace tools {
namespace {

using Tcp = asio::ip::tcp;
using clubsim::structs::AMessage;
using clubsim::structs::ChatRequest;
using clubsim::structs::MSG_TYPE;
using clubsim::structs::REQ_TYPE;
using Bytes = std::vector<uint8_t>;

constexpr char kHeartbeatText[] = "heart";
constexpr int8_t kRefusesPrivate = 127;

template <class T>
Bytes encode(const T& record) {
    // The record goes out bare, with no kind byte in front. The bytes are copied, so the
    // serializer's array may go when this returns.
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&record, &length);
    return Bytes(bytes.get(), bytes.get() + length);
}

// Skips the kind byte, so the payload must hold at least one byte. received() keeps to that: it
// decodes only after matching the first byte.
template <class T>
bool decode(T* record, const Bytes& payload) {
    return Thriftserialize::deserialize(record, reinterpret_cast<const char*>(payload.data()) + 1,
                                        int(payload.size()) - 1);
}

// A decimal number that is the whole text; false for anything else.
bool wholeNumber(const std::string& text, long long* value) {
    // strtoll reads no digits from an empty text and stops at its end, which the check below would
    // take for a good 0.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    long long n = std::strtoll(text.c_str(), &end, 10);
    // Text left over after the digits fails: "12x" and "12 " are refused, while " 12" and "-5"
    // pass, since strtoll takes leading space and a sign. On failure the caller's value stays
    // untouched.
    if (errno == ERANGE || *end != '\0') return false;
    *value = n;
    return true;
}

// The registration's flat array [partner, highest id, partner, highest id, ...]; pairs that do
// not read as numbers are skipped.
std::map<int, int64_t> knownIds(const std::string& text) {
    std::map<int, int64_t> known;
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return known;
    std::vector<long long> numbers;
    std::string inner = text.substr(1, text.size() - 2);
    size_t begin = 0;
    // The <= lets an empty last piece be looked at too, so "[7,12,]" is refused rather than read
    // as "[7,12]".
    while (begin <= inner.size()) {
        size_t comma = inner.find(',', begin);
        if (comma == std::string::npos) comma = inner.size();
        long long n = 0;
        // One unreadable piece empties the whole result, and "[]" ends here as well. The user then
        // counts as having no messages yet.
        if (!wholeNumber(inner.substr(begin, comma - begin), &n)) return {};
        numbers.push_back(n);
        begin = comma + 1;
    }
    // "[7,12,9,30]" gives {7: 12, 9: 30}. An odd number at the end has no partner to pair with and
    // is dropped: "[7,12,9]" gives {7: 12}.
    for (size_t i = 0; i + 1 < numbers.size(); i += 2) known[int(numbers[i])] = numbers[i + 1];
    return known;
}

}  // namespace

bool StandInChatServer::Arrival::isHeartbeat() const {
    // The text alone does not decide: the same word sent to a guild or a friend is a normal
    // message and is relayed. act() leaves a heartbeat unanswered, though it is journalled.
    return kind == '0' && decoded && chat.ReqType == REQ_TYPE::REQ_MESSAGE &&
           chat.Message == kHeartbeatText && chat.MessageType == MSG_TYPE::MT_GLOBAL && chat.FriendId == 0 &&
           chat.ExtParam0.empty();
}

bool StandInChatServer::Arrival::isRegistration() const {
    return kind == '0' && decoded && chat.ReqType == REQ_TYPE::REQ_REGISTER;
}

int StandInChatServer::Journal::heartbeats() const {
    return int(
        std::count_if(arrivals.begin(), arrivals.end(), [](const Arrival& a) { return a.isHeartbeat(); }));
}

std::vector<const StandInChatServer::Arrival*> StandInChatServer::Journal::registrations() const {
    std::vector<const Arrival*> found;
    for (const Arrival& a : arrivals) {
        // The pointers lead into this journal's own arrivals, so they hold only as long as that
        // Journal lives and its arrivals do not change. Keep the copy from journal() in a variable
        // before calling this.
        if (a.isRegistration()) found.push_back(&a);
    }
    return found;
}

struct StandInChatServer::Impl {
    struct Write {
        std::shared_ptr<const Bytes> bytes;
        std::function<void()> written;
    };

    // Kept alive by the shared pointers its pending handlers hold, so a handler that runs after
    // close() still finds a valid object.
    struct Connection {
        Connection(asio::io_context& io, int number, uint64_t maxPayload)
            : number(number), socket(io), reader(maxPayload) {}
        int number;
        Tcp::socket socket;
        tcp::FrameReader reader;
        // The entry at the front stays queued while its bytes are being written; it is removed
        // when the write completes.
        std::deque<Write> writes;
        bool writing = false;
        bool registered = false;
        int userId = 0;
        int unionId = 0;
    };
    using ConnectionPtr = std::shared_ptr<Connection>;

    struct Blocks {
        bool refusesPrivate = false;
        std::set<int> users;
    };

    explicit Impl(Options o) : options(o), work(asio::make_work_guard(io)), acceptor(io) {}

    Options options;
    // Declared before the work guard, the acceptor and the connections, since those are built on
    // it and must be destroyed before it.
    asio::io_context io;
    // Keeps run() from returning while nothing is pending; stop() resets it to let the thread end.
    asio::executor_work_guard<asio::io_context::executor_type> work;
    Tcp::acceptor acceptor;
    std::thread thread;
    uint16_t port = 0;
    bool stopped = false;

    // Guards the journal and nothing else. The maps below have no lock, which is why they may be
    // touched on the server thread only.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    Journal journal;

    // Server thread only.
    std::map<int, ConnectionPtr> connections;
    int nextConnection = 0;
    int64_t lastMessageId = 0;
    std::map<std::pair<int, int>, std::deque<ChatRequest>> conversations;  // by (lower, higher) user id
    std::map<int, Blocks> blocks;
    std::map<int, std::vector<int>> friends;

    template <class F>
    void record(F change) {
        {
            // The lock is released before the notify, so a woken waiter does not run straight into
            // it.
            std::lock_guard<std::mutex> lock(mutex);
            change(journal);
        }
        changed.notify_all();
    }

    // Runs the work on the server thread and waits for it.
    void onServer(const std::function<void()>& work) {
        // Without a running thread nobody would carry out the work and the wait below would not
        // end, so the work is dropped. Must not be called on the server thread, which would then
        // wait for itself. The captures by reference hold because this waits until the work is
        // done.
        if (!thread.joinable()) return;
        std::promise<void> done;
        asio::post(io, [&] {
            work();
            done.set_value();
        });
        done.get_future().wait();
    }

    void accept() {
        // The number is taken for good only once a client is accepted. One accept is pending at a
        // time, so no two connections share a number.
        auto connection = std::make_shared<Connection>(io, nextConnection + 1, options.maxPayload);
        acceptor.async_accept(connection->socket, [this, connection](const std::error_code& error) {
            if (error) return;  // the listener was closed
            ++nextConnection;
            connections[connection->number] = connection;
            record([](Journal& j) {
                ++j.accepted;
                ++j.open;
            });
            read(connection);
            accept();
        });
    }

    void read(const ConnectionPtr& c) {
        c->socket.async_read_some(asio::buffer(c->reader.space(), c->reader.spaceSize()),
                                  [this, c](const std::error_code& error, size_t size) {
                                      if (error) {
                                          close(c);
                                          return;
                                      }
                                      if (options.keepRawBytes) {
                                          // Nothing has been committed yet, so space() still
                                          // points at the bytes just read.
                                          const uint8_t* bytes = c->reader.space();
                                          record([&](Journal& j) {
                                              Bytes& raw = j.rawBytes[c->number];
                                              raw.insert(raw.end(), bytes, bytes + size);
                                          });
                                      }
                                      // One read may complete no payload or several; received()
                                      // runs for each payload, in order, before the next read
                                      // starts.
                                      bool legal = c->reader.commit(size, [&](const uint8_t* p, size_t n) {
                                          received(c, Bytes(p, p + n));
                                      });
                                      if (!legal || !c->socket.is_open()) {
                                          close(c);
                                          return;
                                      }
                                      read(c);
                                  });
    }

    void close(const ConnectionPtr& c) {
        // Makes a second close harmless: closing the socket also fails the pending read and write,
        // whose handlers call close() again. Without this, `open` would be counted down more than
        // once.
        if (connections.erase(c->number) == 0) return;
        std::error_code ignored;
        c->socket.close(ignored);
        std::deque<Write> unwritten;
        unwritten.swap(c->writes);
        for (Write& w : unwritten) {
            // sendRaw() waits for this call, so a write that will not happen must still report
            // back or that thread would wait forever.
            if (w.written) w.written();
        }
        record([](Journal& j) { --j.open; });
    }

    void closeAll() {
        std::vector<ConnectionPtr> open;
        // Copied first because close() erases from the map, which would break a loop running over
        // it.
        for (auto& entry : connections) open.push_back(entry.second);
        for (auto& c : open) close(c);
    }

    ConnectionPtr find(int number) {
        if (connections.empty()) return nullptr;
        // Numbers only grow and the map is sorted by them, so the last entry is the newest
        // connection still open.
        if (number == 0) return connections.rbegin()->second;
        auto found = connections.find(number);
        return found == connections.end() ? nullptr : found->second;
    }

    // Queues the bytes; `written` runs once they are written or the connection has gone.
    void write(const ConnectionPtr& c, Bytes bytes, std::function<void()> written = nullptr) {
        c->writes.push_back({std::make_shared<const Bytes>(std::move(bytes)), std::move(written)});
        // A write under way picks up the new entry when it completes. Starting a second
        // async_write on the same socket could mix the bytes of two frames.
        if (!c->writing) writeNext(c);
    }

    void writeNext(const ConnectionPtr& c) {
        if (c->writes.empty()) {
            c->writing = false;
            return;
        }
        c->writing = true;
        // The handler holds this pointer too, so the bytes outlive the write even when close()
        // empties the queue meanwhile.
        std::shared_ptr<const Bytes> next = c->writes.front().bytes;
        asio::async_write(c->socket, asio::buffer(*next),
                          [this, c, next](const std::error_code& error, size_t) {
                              if (error || c->writes.empty()) {  // the connection was closed meanwhile
                                  close(c);
                                  return;
                              }
                              Write done = std::move(c->writes.front());
                              c->writes.pop_front();
                              if (done.written) done.written();
                              writeNext(c);
                          });
    }

    void deliver(const ConnectionPtr& c, const ChatRequest& record) {
        Bytes payload = encode(record);
        write(c, tcp::FrameCodec::frame(payload.data(), payload.size()));
    }

    void deliverToUser(int userId, const ChatRequest& record) {
        // A user may be registered on several connections, and each gets the record. With none,
        // nothing is sent, and a private message waits in its conversation until the user
        // registers.
        for (auto& entry : connections) {
            if (entry.second->registered && entry.second->userId == userId) deliver(entry.second, record);
        }
    }

    void received(const ConnectionPtr& c, Bytes payload) {
        Arrival arrival;
        arrival.connection = c->number;
        arrival.kind = payload.empty() ? 0 : char(payload[0]);
        switch (arrival.kind) {
            case '0':
                arrival.decoded = decode(&arrival.chat, payload);
                break;
            case '1':
                arrival.decoded = decode(&arrival.blockList, payload);
                break;
            case '2':
                arrival.decoded = decode(&arrival.friendList, payload);
                break;
            default:
                break;
        }
        arrival.payload = std::move(payload);
        // Acting comes before journalling, so whoever sees an arrival in the journal knows that
        // its effects are in place and its answers queued. It also has to, as the arrival is moved
        // away in the next step.
        if (arrival.decoded && !options.silent) act(c, arrival);
        record([&](Journal& j) { j.arrivals.push_back(std::move(arrival)); });
    }

    static long long userOf(const std::string& text) {
        // Text that is not a whole number gives 0, and the list is then filed under user 0.
        long long id = 0;
        return wholeNumber(text, &id) ? id : 0;
    }

    void act(const ConnectionPtr& c, const Arrival& arrival) {
        if (arrival.kind == '1') {
            // A new list replaces the earlier one in full, flag and users alike. The connection
            // need not have registered first.
            Blocks& b = blocks[int(userOf(arrival.blockList.Message))];
            b.refusesPrivate = arrival.blockList.Result == kRefusesPrivate;
            b.users.clear();
            for (const auto& blocked : arrival.blockList.BlackList) b.users.insert(blocked.Id);
            return;
        }
        if (arrival.kind == '2') {
            std::vector<int>& list = friends[int(userOf(arrival.friendList.Message))];
            list.clear();
            for (const auto& f : arrival.friendList.Friends) list.push_back(f.Id);
            return;
        }
        const ChatRequest& chat = arrival.chat;
        if (chat.ReqType == REQ_TYPE::REQ_REGISTER) {
            registerUser(c, chat);
        } else if (chat.ReqType == REQ_TYPE::REQ_MESSAGE && c->registered && !arrival.isHeartbeat()) {
            relay(c, chat);
        }
    }

    void registerUser(const ConnectionPtr& c, const ChatRequest& chat) {
        c->registered = true;
        c->userId = chat.ClientInfo.UserId;
        c->unionId = chat.ClientInfo.UnionId;
        std::map<int, int64_t> known = knownIds(chat.ExtParam0);
        ChatRequest answer;
        answer.ReqType = REQ_TYPE::REQ_REGISTER;
        for (const auto& conversation : conversations) {
            int a = conversation.first.first;
            int b = conversation.first.second;
            if (a != c->userId && b != c->userId) continue;
            int partner = a == c->userId ? b : a;
            // Partners not named in the registration count from 0, so all messages kept with them
            // are sent. If user 5 names 12 for partner 7 and messages 11, 12 and 13 are kept, only
            // 13 goes out.
            int64_t highest = known.count(partner) ? known[partner] : 0;
            for (const ChatRequest& message : conversation.second) {
                if (message.MessageId > highest)
                    answer.Messages.FriendMessages[partner].push_back(tq::ChatRows::fromRecord(message));
            }
        }
        // Sent even when there are no messages to pass on, as the answer also confirms the
        // registration.
        deliver(c, answer);
    }

    void relay(const ConnectionPtr& c, ChatRequest chat) {
        chat.ClientInfo.Token.clear();
        // The sender is the user this connection registered, whatever id the record itself
        // carries.
        chat.ClientInfo.UserId = c->userId;
        // One counter serves all kinds of message, so ids rise within every conversation, which
        // the comparison in registerUser() relies on. Refused messages use up an id too.
        chat.MessageId = ++lastMessageId;
        switch (chat.MessageType) {
            case MSG_TYPE::MT_GLOBAL:
                for (auto& entry : connections) {
                    if (entry.second->registered) deliver(entry.second, chat);
                }
                break;
            case MSG_TYPE::MT_UNION:
                // Union id 0 stands for no union here; without this check all users with 0 would
                // receive each other's messages.
                if (c->unionId == 0) break;
                for (auto& entry : connections) {
                    if (entry.second->registered && entry.second->unionId == c->unionId)
                        deliver(entry.second, chat);
                }
                break;
            case MSG_TYPE::MT_FRIEND: {
                // A blocked sender is refused; one who refuses private messages refuses them from
                // strangers only: a friend on the addressee's own friend list (what its client
                // last sent, never what the sender claims) still reaches it.
                const Blocks& addressee = blocks[chat.FriendId];
                const std::vector<int>& theirFriends = friends[chat.FriendId];
                const bool isFriend =
                    std::find(theirFriends.begin(), theirFriends.end(), c->userId) != theirFriends.end();
                // A block weighs more than friendship: a friend in `users` is refused as well. The
                // sender gets its own record back, marked as an error, and nothing is kept.
                if ((addressee.refusesPrivate && !isFriend) || addressee.users.count(c->userId)) {
                    chat.ReqType = REQ_TYPE::REQ_ERROR;
                    deliver(c, chat);
                    break;
                }
                // Ordering the pair puts both directions in one conversation: 9 writing to 4 and 4
                // writing to 9 both use the key (4, 9).
                std::deque<ChatRequest>& kept =
                    conversations[{std::min(c->userId, chat.FriendId), std::max(c->userId, chat.FriendId)}];
                kept.push_back(chat);
                while (kept.size() > options.keptPerConversation) kept.pop_front();
                deliverToUser(chat.FriendId, chat);
                // The sender gets a copy with the new id on its connections too. A message to
                // oneself has already been delivered by the line above.
                if (chat.FriendId != c->userId) deliverToUser(c->userId, chat);
                break;
            }
            default:
                break;
        }
    }
};

StandInChatServer::StandInChatServer() : StandInChatServer(Options()) {}

StandInChatServer::StandInChatServer(Options options) : impl_(new Impl(options)) {}

StandInChatServer::~StandInChatServer() {
    stop();
}

uint16_t StandInChatServer::start(uint16_t port) {
    Impl& s = *impl_;
    // A second start changes nothing and answers the port in use, even if another was asked for.
    if (s.thread.joinable()) return s.port;
    if (s.stopped) return 0;
    std::error_code error;
    Tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    s.acceptor.open(endpoint.protocol(), error);
    if (!error) s.acceptor.set_option(Tcp::acceptor::reuse_address(true), error);
    if (!error) s.acceptor.bind(endpoint, error);
    if (!error) s.acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        // Closing lets a later start() open the acceptor afresh, so a failed start may be tried
        // again, for example with another port.
        s.acceptor.close(error);
        return 0;
    }
    // Asked of the socket because port 0 lets the system choose.
    s.port = s.acceptor.local_endpoint(error).port();
    // Queued before the thread exists, so nothing else can be touching the server's state yet.
    s.accept();
    s.thread = std::thread([&s] {
        // An exception from a handler leaves run(); calling it again goes on with the remaining
        // handlers. A normal return means that stop() has released the work guard and nothing is
        // pending.
        for (;;) {
            try {
                s.io.run();
                return;
            } catch (...) {
                // An allocation failure in a handler; the server goes on.
            }
        }
    });
    return s.port;
}

void StandInChatServer::stop() {
    Impl& s = *impl_;
    if (!s.thread.joinable()) return;
    // Closing happens on the server thread, which owns the sockets. Only then is the guard
    // released: with a read or accept still pending, run() would not return and join() would hang.
    s.onServer([&s] {
        s.closeAll();
        std::error_code ignored;
        s.acceptor.close(ignored);
    });
    s.work.reset();
    s.thread.join();
    s.stopped = true;
}

uint16_t StandInChatServer::port() const {
    return impl_->port;
}

StandInChatServer::Journal StandInChatServer::journal() const {
    // The answer is a copy made under the lock, so the caller can walk it while the server goes on
    // journalling.
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->journal;
}

bool StandInChatServer::waitFor(const std::function<bool(const Journal&)>& condition,
                                std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    // The condition runs on the calling thread with the mutex held. It must not call journal() or
    // waitFor(), which would lock the same mutex again.
    return impl_->changed.wait_for(lock, timeout, [&] { return condition(impl_->journal); });
}

void StandInChatServer::sendRecord(const ChatRequest& record, int connection) {
    Bytes payload = encode(record);
    sendRaw(tcp::FrameCodec::frame(payload.data(), payload.size()), connection);
}

void StandInChatServer::sendRaw(const std::vector<uint8_t>& bytes, int connection) {
    std::promise<void> written;
    bool queued = false;
    // Finding the connection and queueing happen in one piece of work, so the connection cannot
    // close in between.
    impl_->onServer([&] {
        Impl::ConnectionPtr c = impl_->find(connection);
        if (!c) return;
        queued = true;
        impl_->write(c, bytes, [&written] { written.set_value(); });
    });
    // Waits here and not inside the posted work, since the write completes on the server thread,
    // which must be free to run it. With no such connection, or no running server, this returns at
    // once.
    if (queued) written.get_future().wait();
}

void StandInChatServer::closeConnections() {
    // The listener stays open, so clients can connect again straight away.
    impl_->onServer([this] { impl_->closeAll(); });
}

}  // namespace tools
