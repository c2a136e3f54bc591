// The TCP client against a small frame server on 127.0.0.1: connecting, frames both ways,
// reconnection, refused and hanging connects, illegal heads and stopping.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include "platform/tcp/Client.h"
#include "platform/tcp/FrameCodec.h"
#include "platform/tcp/FrameError.h"
#include "platform/tcp/FrameReader.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using Tcp = asio::ip::tcp;

Bytes bytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// What the client's observers and the server saw, with a bounded wait for a condition.
struct Journal {
    // Guards every field below. The observers write on the client's network thread and the
    // server's handlers on the server thread, while the test thread reads.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::error_code> connects;  // one per attempt; empty code = success
    std::vector<std::error_code> disconnects;
    std::vector<Bytes> clientReceived;
    // One entry per call of the fixture's observers, so a test can check that they all ran on the
    // same thread.
    std::vector<std::thread::id> observerThreads;
    int accepted = 0;
    std::vector<Bytes> serverReceived;

    // Applies the change under the lock and notifies after releasing it, so a woken waiter does
    // not block at once on the same mutex. The change must not call record() or waitFor() itself:
    // the mutex is not recursive.
    void record(const std::function<void()>& change) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            change();
        }
        changed.notify_all();
    }
    // The condition runs with the mutex held, so it reads the fields directly and must not lock
    // again. The answer is the condition's last value: false means it still did not hold after 10
    // seconds. The lock is released on return, so a test that reads on while observers may still
    // write takes it again.
    bool waitFor(const std::function<bool()>& condition) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 10s, condition);
    }
    // Takes no lock, so the caller must hold the mutex, as conditions given to waitFor() do.
    // Failed attempts are skipped: two refusals followed by an empty code count as 1.
    int successes() {
        int n = 0;
        for (const auto& e : connects) n += e ? 0 : 1;
        return n;
    }
};

// A frame server on its own thread: accepts connections, decodes what they send into the
// journal, and writes raw bytes to the newest connection on request.
class LoopbackServer {
public:
    // The work guard exists before the thread starts; without it run() would find nothing to do
    // and return before the first task is posted.
    explicit LoopbackServer(Journal& journal)
        : journal_(journal),
          work_(asio::make_work_guard(io_)),
          acceptor_(io_),
          thread_([this] { io_.run(); }) {}

    ~LoopbackServer() {
        // Closing the sockets makes the pending accept and reads finish with an error, and their
        // handlers then start nothing new. Had they stayed open, they would keep run() busy after
        // the guard is released and the join would never return.
        onServer([this] {
            closeAll();
            std::error_code ignored;
            acceptor_.close(ignored);
        });
        work_.reset();
        thread_.join();
    }

    // Listens on 127.0.0.1 at the port (0: an ephemeral one); answers the port.
    uint16_t open(uint16_t port = 0) {
        // The task writes the port actually bound back into the parameter by reference. That is
        // sound because onServer() returns only once the task has run.
        onServer([&] {
            Tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
            acceptor_.open(endpoint.protocol());
            // Lets a test listen again on a port that was in use a moment ago, as the
            // refused-connection test does with its probed port.
            acceptor_.set_option(Tcp::acceptor::reuse_address(true));
            acceptor_.bind(endpoint);
            acceptor_.listen();
            port = acceptor_.local_endpoint().port();
            accept();
        });
        return port;
    }

    void closeListener() {
        onServer([this] {
            std::error_code ignored;
            acceptor_.close(ignored);
        });
    }

    void closeConnections() {
        // The listener stays open, so a client that reconnects is accepted again.
        onServer([this] { closeAll(); });
    }

    void sendRaw(const Bytes& data) {
        onServer([&] {
            ASSERT_FALSE(connections_.empty());
            std::error_code error;
            // A blocking write on the server thread: when sendRaw() returns without an error, all
            // bytes have been handed to the socket. Successive calls therefore keep their order on
            // the stream.
            asio::write(connections_.back()->socket, asio::buffer(data), error);
            ASSERT_FALSE(error) << error.message();
        });
    }

    void sendFrame(const Bytes& payload) { sendRaw(tcp::FrameCodec::frame(payload.data(), payload.size())); }

    uint16_t lastRemotePort() {
        uint16_t port = 0;
        // The server's view of the client's port. It needs an accepted connection, so wait for the
        // server's accept and not just for the client's success.
        onServer([&] { port = connections_.back()->socket.remote_endpoint().port(); });
        return port;
    }

private:
    // One connection with its own reader, so a frame cut off by a disconnect cannot run into the
    // next connection's bytes.
    struct Connection {
        explicit Connection(asio::io_context& io) : socket(io) {}
        Tcp::socket socket;
        tcp::FrameReader reader;
    };

    // Runs on the server thread, which owns the sockets and the list. Clearing the list does not
    // yet destroy a connection whose read is pending: the handler holds a shared pointer until it
    // has run.
    void closeAll() {
        for (auto& c : connections_) {
            std::error_code ignored;
            c->socket.close(ignored);
        }
        connections_.clear();
    }

    // Runs the task on the server thread and waits for it, which keeps socket and list access on
    // one thread and makes captures by reference valid. Calling it from the server thread itself
    // would deadlock, since the wait would block the thread that has to run the task.
    void onServer(const std::function<void()>& task) {
        std::promise<void> done;
        asio::post(io_, [&] {
            task();
            done.set_value();
        });
        done.get_future().wait();
    }

    void accept() {
        // The connection is made before anyone connects because the accept needs a socket to fill.
        // The handler's copy of the pointer keeps it alive until then.
        auto connection = std::make_shared<Connection>(io_);
        acceptor_.async_accept(connection->socket, [this, connection](const std::error_code& error) {
            if (error) return;
            // Listed before it is journalled: a test woken by the new count may call sendRaw() at
            // once and must find this connection last in the list.
            connections_.push_back(connection);
            journal_.record([&] { ++journal_.accepted; });
            read(connection);
            // Each accept serves one connection, so the next is started here. An error, such as
            // the acceptor being closed, ends the chain.
            accept();
        });
    }

    void read(const std::shared_ptr<Connection>& c) {
        c->socket.async_read_some(
            asio::buffer(c->reader.space(), c->reader.spaceSize()),
            [this, c](const std::error_code& error, size_t size) {
                if (error) return;
                // One read may complete no frame, one or several; the callback runs for each
                // completed payload and copies it into the journal.
                c->reader.commit(size, [this](const uint8_t* p, size_t n) {
                    journal_.record([&] { journal_.serverReceived.emplace_back(p, p + n); });
                });
                read(c);
            });
    }

    Journal& journal_;
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    Tcp::acceptor acceptor_;
    std::vector<std::shared_ptr<Connection>> connections_;
    // Declared last so that it starts after the members its thread uses have been built.
    std::thread thread_;
};

class TcpClient : public ::testing::Test {
protected:
    void SetUp() override {
        tcp::Client::Settings settings;
        settings.connectTimeout = 2s;
        settings.reconnect = true;
        settings.reconnectDelay = 20ms;
        // Set before any start. The 20 ms delay keeps the reconnecting tests quick, while 2 s
        // leaves ample time for a local connect.
        client.setSettings(settings);
        client.bind(
            [this](const std::error_code& e) {
                journal.record([&] {
                    journal.connects.push_back(e);
                    journal.observerThreads.push_back(std::this_thread::get_id());
                });
            },
            [this](const std::error_code& e) {
                journal.record([&] {
                    journal.disconnects.push_back(e);
                    journal.observerThreads.push_back(std::this_thread::get_id());
                });
            },
            [this](const uint8_t* p, size_t n) {
                journal.record([&] {
                    journal.clientReceived.emplace_back(p, p + n);
                    journal.observerThreads.push_back(std::this_thread::get_id());
                });
            });
    }

    bool waitForSuccesses(int count) {
        // Counts add up over the whole test, so the first reconnection is awaited with 2, not with
        // 1 again.
        return journal.waitFor([&] { return journal.successes() >= count; });
    }
    // Both ends have seen the connection: the client's observer and the server's accept.
    bool waitForConnections(int count) {
        // Both counts are needed because the system can complete a connect before the server's
        // accept handler has run. A test that then uses the server's newest connection could find
        // none.
        return journal.waitFor([&] { return journal.successes() >= count && journal.accepted >= count; });
    }

    // The order matters at the end of a test: members are destroyed in reverse, so the client goes
    // first, then the server, and the journal both of them write to goes last.
    Journal journal;
    LoopbackServer server{journal};
    tcp::Client client;
};

TEST_F(TcpClient, IsStoppedAndDiscardsSendsBeforeTheFirstStart) {
    EXPECT_TRUE(client.isStopped());
    EXPECT_FALSE(client.isConnected());
    EXPECT_FALSE(client.send("x", 1));
    EXPECT_EQ("", client.localAddress());
    EXPECT_EQ(0, client.localPort());
    EXPECT_FALSE(client.lastError());
}

TEST_F(TcpClient, ExchangesFramesBothWaysOnTheNetworkThread) {
    uint16_t port = server.open();
    client.start("127.0.0.1", port);
    EXPECT_FALSE(client.isStopped());
    ASSERT_TRUE(waitForConnections(1));
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ("127.0.0.1", client.localAddress());
    EXPECT_EQ(server.lastRemotePort(), client.localPort());

    // Payloads are copied before send() returns: the caller's buffer may change at once.
    std::vector<Bytes> sent = {Bytes(), bytes("abc"), Bytes(300, 7), Bytes(70000, 9)};
    for (const Bytes& payload : sent) {
        Bytes buffer = payload;
        ASSERT_TRUE(client.send(buffer.data(), buffer.size()));
        std::fill(buffer.begin(), buffer.end(), 0xEE);
    }
    ASSERT_TRUE(journal.waitFor([&] { return journal.serverReceived.size() == sent.size(); }));
    EXPECT_EQ(sent, journal.serverReceived);

    // Two frames in one write, an empty frame, then one frame written in three parts.
    Bytes two = tcp::FrameCodec::frame("one", 3);
    Bytes second = tcp::FrameCodec::frame("two", 3);
    two.insert(two.end(), second.begin(), second.end());
    server.sendRaw(two);
    server.sendFrame(Bytes());
    Bytes large(1000, 5);
    Bytes framed = tcp::FrameCodec::frame(large.data(), large.size());
    // The cuts fall after 2 and after 500 bytes, so the client has to keep an unfinished frame
    // across reads.
    server.sendRaw(Bytes(framed.begin(), framed.begin() + 2));
    server.sendRaw(Bytes(framed.begin() + 2, framed.begin() + 500));
    server.sendRaw(Bytes(framed.begin() + 500, framed.end()));
    // Four frames: "one", "two", the empty one and the large one, which counts once although it
    // was written in three parts.
    ASSERT_TRUE(journal.waitFor([&] { return journal.clientReceived.size() == 4; }));
    EXPECT_EQ((std::vector<Bytes>{bytes("one"), bytes("two"), Bytes(), large}), journal.clientReceived);
    EXPECT_TRUE(client.isConnected());  // an empty frame is a frame, not an error

    client.stop();
    EXPECT_TRUE(client.isStopped());
    EXPECT_FALSE(client.isConnected());
    EXPECT_FALSE(client.send("x", 1));
    std::lock_guard<std::mutex> lock(journal.mutex);
    EXPECT_TRUE(journal.disconnects.empty());  // stopping is not reported
    // The observers share one thread, and it is not the test's.
    for (const auto& id : journal.observerThreads) {
        EXPECT_EQ(journal.observerThreads.front(), id);
        EXPECT_NE(std::this_thread::get_id(), id);
    }
}

TEST_F(TcpClient, SendsFromSeveralThreadsArriveWholeAndInOrderPerThread) {
    uint16_t port = server.open();
    client.start("127.0.0.1", port);
    ASSERT_TRUE(waitForSuccesses(1));
    constexpr int kThreads = 4;
    constexpr int kFrames = 50;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([this, t] {
            for (int i = 0; i < kFrames; ++i) {
                // Thread 2's frame 7 is "2:7" followed by 200 times 'p'. The differing lengths
                // make mixed-up writes show as a wrong text or a broken frame.
                std::string payload = std::to_string(t) + ":" + std::to_string(i) + std::string(t * 100, 'p');
                client.send(payload.data(), payload.size());
            }
        });
    }
    for (auto& s : senders) s.join();
    // All 200 frames must arrive; a single discarded send would let this wait run out.
    ASSERT_TRUE(journal.waitFor([&] { return journal.serverReceived.size() == kThreads * kFrames; }));
    std::vector<int> next(kThreads, 0);
    for (const Bytes& frame : journal.serverReceived) {
        std::string text(frame.begin(), frame.end());
        // The first character is the thread number, which works while kThreads is at most 10.
        int t = text[0] - '0';
        // Frames of different threads may alternate freely, but within one thread the numbers must
        // run 0, 1, 2 without a gap or repeat.
        ASSERT_EQ(std::to_string(t) + ":" + std::to_string(next[t]) + std::string(t * 100, 'p'), text);
        ++next[t];
    }
}

TEST_F(TcpClient, ReconnectsAfterTheServerClosesTheConnection) {
    uint16_t port = server.open();
    client.start("127.0.0.1", port);
    // The server must have accepted too, or closeConnections() could find nothing to close.
    ASSERT_TRUE(waitForConnections(1));
    server.closeConnections();
    ASSERT_TRUE(journal.waitFor([&] { return journal.disconnects.size() == 1; }));
    ASSERT_TRUE(waitForConnections(2));
    ASSERT_TRUE(client.send("again", 5));
    ASSERT_TRUE(journal.waitFor([&] { return journal.serverReceived.size() == 1; }));
    EXPECT_EQ(bytes("again"), journal.serverReceived[0]);
    std::lock_guard<std::mutex> lock(journal.mutex);
    EXPECT_EQ(std::error_code(asio::error::eof), journal.disconnects[0]);
    // The successful reconnection has cleared the error that the disconnect left.
    EXPECT_FALSE(client.lastError());
}

TEST_F(TcpClient, RetriesARefusedConnectionUntilTheServerAppears) {
    // Take a free port, then leave it closed.
    uint16_t port = 0;
    {
        Journal scratch;
        LoopbackServer probe(scratch);
        port = probe.open();
    }
    client.start("127.0.0.1", port);
    // A second attempt proves the retry; one failure alone would not.
    ASSERT_TRUE(journal.waitFor([&] { return journal.connects.size() >= 2; }));
    EXPECT_EQ(std::error_code(asio::error::connection_refused), client.lastError());
    {
        std::lock_guard<std::mutex> lock(journal.mutex);
        EXPECT_EQ(0, journal.successes());
        EXPECT_EQ(std::error_code(asio::error::connection_refused), journal.connects[0]);
        EXPECT_TRUE(journal.disconnects.empty());  // failed attempts only reach the connect observer
    }
    // The same port again, so that the client's running retries find it without a new start.
    server.open(port);
    ASSERT_TRUE(waitForSuccesses(1));
    EXPECT_TRUE(client.isConnected());
    EXPECT_FALSE(client.lastError());
}

TEST_F(TcpClient, AnIllegalHeadDropsTheConnectionWhichThenReconnects) {
    tcp::Client::Settings settings = client.settings();
    // The limit holds in both directions: send() refuses a larger payload, and a received head
    // announcing one drops the connection.
    settings.maxPayload = 1000;
    client.setSettings(settings);
    uint16_t port = server.open();
    client.start("127.0.0.1", port);
    ASSERT_TRUE(waitForConnections(1));
    // One byte over the limit of 1000.
    EXPECT_FALSE(client.send(Bytes(1001).data(), 1001));  // not sent: the peer would refuse it
    server.sendFrame(bytes("before"));
    server.sendRaw({0xFF, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00});  // 64 MB announced
    ASSERT_TRUE(journal.waitFor([&] { return journal.disconnects.size() == 1; }));
    EXPECT_EQ(std::error_code(tcp::FrameError::TooLarge), client.lastError());
    ASSERT_TRUE(waitForSuccesses(2));
    std::lock_guard<std::mutex> lock(journal.mutex);
    EXPECT_EQ(std::error_code(tcp::FrameError::TooLarge), journal.disconnects[0]);
    // The valid frame ahead of the illegal head was still delivered, and nothing came of the head
    // itself.
    EXPECT_EQ(std::vector<Bytes>{bytes("before")}, journal.clientReceived);
}

// A listener whose accept queue is full drops further connection requests, so a connect
// attempt towards it stays pending.
class HangingListener {
public:
    // The filler connects without anyone calling accept, because the system completes the
    // handshake by itself. It then stays in the queue and takes up its room for as long as this
    // object lives.
    HangingListener() : acceptor_(io_), filler_(io_) {
        Tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
        acceptor_.open(endpoint.protocol());
        acceptor_.bind(endpoint);
        acceptor_.listen(0);
        filler_.connect(acceptor_.local_endpoint());
    }
    uint16_t port() const { return acceptor_.local_endpoint().port(); }

private:
    asio::io_context io_;
    Tcp::acceptor acceptor_;
    Tcp::socket filler_;
};

TEST_F(TcpClient, AConnectAttemptTimesOutAndCanBeStoppedWhilePending) {
    HangingListener listener;
    tcp::Client waiting;
    std::atomic<int> waitingReports{0};
    waiting.bind([&](const std::error_code&) { ++waitingReports; }, nullptr, nullptr);
    waiting.setConnectTimeout(30s);
    waiting.start("127.0.0.1", listener.port());  // returns although the attempt cannot finish

    // Without reconnection there is exactly one attempt, so the wait for one report cannot be
    // overtaken by a second.
    client.setReconnect(false, 0ms);
    client.setConnectTimeout(100ms);
    client.start("127.0.0.1", listener.port());
    ASSERT_TRUE(journal.waitFor([&] { return journal.connects.size() == 1; }));
    EXPECT_EQ(std::error_code(asio::error::timed_out), journal.connects[0]);
    EXPECT_FALSE(client.isConnected());

    // The other client's attempt has been pending at least as long; stopping it ends it quietly.
    EXPECT_FALSE(waiting.isStopped());
    // Only some 100 ms of this client's 30 s have passed, so its attempt ends through stop() and
    // not through its own timeout.
    waiting.stop();
    EXPECT_TRUE(waiting.isStopped());
    EXPECT_EQ(0, waitingReports.load());
}

TEST_F(TcpClient, StopFromInsideAnObserverEndsTheClient) {
    uint16_t port = server.open();
    // Atomic because the observer reads it on the network thread while the test changes it.
    std::atomic<bool> stopInside{true};
    client.bind(
        [&](const std::error_code& e) {
            // Stops before journalling: once the test sees the success, stop() has already
            // returned inside the observer and isStopped() can be checked without a further wait.
            if (!e && stopInside) client.stop();
            journal.record([&] { journal.connects.push_back(e); });
        },
        nullptr, nullptr);
    client.start("127.0.0.1", port);
    ASSERT_TRUE(waitForSuccesses(1));
    EXPECT_TRUE(client.isStopped());
    EXPECT_FALSE(client.isConnected());
    stopInside = false;
    client.start("127.0.0.1", port);  // joins the old network thread, then connects again
    // The journal still holds the first connection, so the second start brings the counts to 2.
    ASSERT_TRUE(waitForConnections(2));
}

TEST_F(TcpClient, ASilentConnectionIsDroppedAndEveryByteCountsAsLife) {
    tcp::Client::Settings settings = client.settings();
    // Three times the 100 ms gap between the bytes below, which leaves room for a late wake-up of
    // the sleeping thread.
    settings.silenceTimeout = 300ms;
    client.setSettings(settings);
    uint16_t port = server.open();
    client.start("127.0.0.1", port);
    ASSERT_TRUE(waitForConnections(1));

    // One frame a byte at a time, 100 ms apart: a second in all, but never 300 ms without a byte.
    Bytes frame = tcp::FrameCodec::frame("trickled", 8);
    for (uint8_t byte : frame) {
        std::this_thread::sleep_for(100ms);
        server.sendRaw({byte});
    }
    ASSERT_TRUE(journal.waitFor([&] { return journal.clientReceived.size() == 1; }));
    {
        std::lock_guard<std::mutex> lock(journal.mutex);
        EXPECT_TRUE(journal.disconnects.empty());
    }

    // Then nothing: the connection counts as dead and is made again.
    const auto silentSince = std::chrono::steady_clock::now();
    ASSERT_TRUE(journal.waitFor([&] { return journal.disconnects.size() == 1; }));
    // The client's silence began with the last byte, slightly before this clock was read. If 20 ms
    // lay between them, a drop after 300 ms measures as 280 ms, so the bound sits a little below
    // the timeout.
    EXPECT_GE(std::chrono::steady_clock::now() - silentSince, 250ms);
    ASSERT_TRUE(waitForConnections(2));
    std::lock_guard<std::mutex> lock(journal.mutex);
    // An established connection that falls silent is reported to the disconnect observer, with the
    // same code that a connect attempt running out of time gives to the connect observer.
    EXPECT_EQ(std::error_code(asio::error::timed_out), journal.disconnects[0]);
}

}  // namespace
