#pragma once
// An asynchronous TCP client for a length-headed frame stream, with one network thread, a
// connect time-out, a silence time-out and automatic reconnection. start() returns at once; the
// outcome of every connect attempt, the end of a connection and every received frame reach the
// observers, which run on the network thread. send() may be called from any thread.
//
// A connection on which no byte arrives for the silence time-out counts as dead: it is closed
// and reported with timed_out, like a connection the peer closed, so that a server that has
// gone silent or whose side is half open is noticed and, with reconnect on, connected again.
// Writes never raise SIGPIPE: the sockets send with MSG_NOSIGNAL (SO_NOSIGPIPE where that is
// the platform's form), so a peer that closes is an error code, not a signal.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "platform/tcp/FrameCodec.h"
#include "platform/tcp/FrameReader.h"

namespace tcp {

class Client {
public:
    // After every connect attempt: an empty error on success, else why it failed (timed_out
    // when the connect time-out ran out).
    using ConnectObserver = std::function<void(const std::error_code& error)>;
    // When an established connection ends: closed by the peer, a failed read or write, an
    // illegal frame head (a FrameError), or silence for the silence time-out (timed_out). A
    // failed attempt is reported by the connect observer.
    using DisconnectObserver = std::function<void(const std::error_code& error)>;
    // Once per complete frame, with its payload (head removed); the bytes are valid during the call.
    using ReceiveObserver = std::function<void(const uint8_t* payload, size_t size)>;

    struct Settings {
        std::chrono::milliseconds connectTimeout{30000};
        bool reconnect = false;  // try again after a failed attempt or a lost connection
        std::chrono::milliseconds reconnectDelay{2000};
        // A connection on which nothing arrives for this long is dropped; 0 never drops one.
        std::chrono::milliseconds silenceTimeout{0};
        uint64_t maxPayload = kDefaultMaxPayload;  // longer frames are illegal both ways
        size_t initialReceiveBuffer = kInitialReceiveBuffer;
    };

    Client();
    explicit Client(const Settings& settings);
    // Stops the client. Must not run on the network thread (that is, inside an observer).
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Settings take effect at the next start().
    void setSettings(const Settings& settings);
    Settings settings() const;
    void setConnectTimeout(std::chrono::milliseconds timeout);
    void setReconnect(bool reconnect, std::chrono::milliseconds delay);

    // Replaces the observers bound before; may be called at any time.
    void bind(ConnectObserver onConnect, DisconnectObserver onDisconnect, ReceiveObserver onReceive);

    // Starts connecting to host:port on the network thread and returns at once; a running
    // client is stopped first. Host names other than numeric addresses are resolved on the
    // network thread (a stop() during such a lookup waits for it to end). start() and stop()
    // are called from one owning thread.
    void start(const std::string& host, int port);
    // Closes the connection, ends reconnection and joins the network thread. No observer runs
    // once stop() has returned, and the stop itself is not reported. Called from an observer it
    // only ends the work; the thread is joined by the next start(), stop() or the destructor.
    void stop();

    // Frames a copy of the payload and queues it for the connection; answers false (and drops
    // the payload) when not connected or when the payload is over the frame limit.
    bool send(const void* data, size_t size);

    // True before the first start() and after stop().
    bool isStopped() const;
    bool isConnected() const;
    // The local end of the current connection; "" and 0 while not connected.
    std::string localAddress() const;
    uint16_t localPort() const;
    // The most recent failure (connect or disconnect); cleared by a successful connect.
    std::error_code lastError() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tcp
