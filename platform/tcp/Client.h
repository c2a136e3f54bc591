#pragma once
// An asynchronous TCP client for a length-headed frame stream, with one network thread, a
// connect time-out, a silence time-out and automatic reconnection. start() returns at once; the
// outcome of every connect attempt, the end of a connection and every received frame reach the
// observers, which run on the network thread. send() may be called from any thread.
//
// A peer that has gone without closing (its host gone, a half-open connection) or that no
// longer reads is found by the socket itself: TCP keepalive probes an idle connection, and sent
// bytes that stay unacknowledged past the send time-out end it; either way it is reported with
// timed_out. A silence time-out, off unless set, drops a connection on which no byte arrives
// for that long, for peers that owe the client bytes at an interval.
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
        // TCP keepalive: once nothing has been received for keepAliveIdle, the system probes
        // the peer every keepAliveInterval and ends the connection after keepAliveCount probes
        // without an answer. An idle of 0 leaves keepalive off.
        std::chrono::seconds keepAliveIdle{0};
        std::chrono::seconds keepAliveInterval{10};
        int keepAliveCount = 6;
        // Sent bytes that stay unacknowledged this long end the connection (also while the
        // peer's window stays shut); 0 keeps the system's default, many minutes.
        std::chrono::milliseconds sendTimeout{0};
        // Seconds of the client's time in one real second: every duration above runs this many
        // times faster (the keepalive figures in whole seconds, at least 1). 1 in use; tests
        // raise it to play minutes in seconds.
        double timeScale = 1.0;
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

    // What the socket of the current connection took, read back from it after it was set up;
    // all zero while not connected.
    struct SocketOptions {
        bool keepAlive = false;
        int keepAliveIdleSeconds = 0;
        int keepAliveIntervalSeconds = 0;
        int keepAliveCount = 0;
        int sendTimeoutMs = 0;
    };
    SocketOptions socketOptions() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tcp
