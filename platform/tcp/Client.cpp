/*
 * Runs a TCP client that carries framed messages, with the socket work of each start() on a
 * network thread of its own. That thread connects, feeds received bytes through the frame reader
 * to the receive observer, and reconnects after a delay if the settings ask for it. send() builds
 * a frame on the caller's thread and posts it to the network thread, which writes frames one after
 * another. Both sides meet in Client::Impl, through a mutex and a few atomics. stop() takes the
 * session out under the mutex, then joins its thread with the mutex free.
 */
#include "platform/tcp/Client.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>

namespace tcp {
// Named rather than anonymous: Client::Impl, declared in the header, holds a Session.
namespace clientdetail {

using Tcp = asio::ip::tcp;
using Frame = std::shared_ptr<const std::vector<uint8_t>>;

// One set of callbacks, published as a whole by bind() and run on the network thread.
struct Observers {
    Client::ConnectObserver connect;
    Client::DisconnectObserver disconnect;
    Client::ReceiveObserver receive;
};

class Session;

}  // namespace clientdetail

using clientdetail::Observers;
using clientdetail::Session;

// What the caller's threads and the network thread share. The network thread takes the mutex
// only briefly (to read the observers or store the connection details), never while an
// observer runs, so stop() may join it from a thread that holds no lock.
struct Client::Impl {
    mutable std::mutex mutex;
    Settings settings;
    // Replaced whole and never changed in place, so a thread that has copied the pointer can go on
    // using its set without the lock.
    std::shared_ptr<const Observers> observers;
    std::unique_ptr<Session> session;
    // Sessions stopped from their own network thread; joined by a later start(), stop() or the
    // destructor.
    std::vector<std::unique_ptr<Session>> retired;
    std::string localAddress;
    uint16_t localPort = 0;
    // Set by a failed connect or a drop and cleared by the next successful connect; stop() leaves
    // it as it is.
    std::error_code lastError;
    Client::SocketOptions socketOptions;

    // Tells whether the caller wants the client running: it stays false through drops and waits
    // for a reconnect, while connected follows the socket.
    std::atomic<bool> stopped{true};
    std::atomic<bool> connected{false};
    std::atomic<uint64_t> connection{0};  // number of the current (or last) connection
};

namespace clientdetail {

// A duration of the client's time as real time, at the settings' time scale.
template <class Duration>
Duration scaled(Duration duration, double scale) {
    // A scale of 10 turns 5000 ms into 500 ms. A scale of zero, below zero or NaN leaves the
    // duration as it is. Short durations can round to 0, as 4 ms does at scale 10.
    if (!(scale > 0.0) || scale == 1.0) return duration;
    return Duration(static_cast<typename Duration::rep>(std::llround(double(duration.count()) / scale)));
}

// Keepalive figures go to the socket in whole seconds: at least one.
int scaledSeconds(std::chrono::seconds duration, double scale) {
    // 60 s at scale 100 is 0.6 and rounds to 1; 10 s is 0.1, rounds to 0 and is lifted to 1.
    const double seconds = double(duration.count()) / (scale > 0.0 ? scale : 1.0);
    return std::max(1, int(std::lround(seconds)));
}

// Gives 0 when the option cannot be read, which looks the same as an option whose value is 0.
int readOption(int fd, int level, int name) {
    int value = 0;
    socklen_t length = sizeof value;
    return getsockopt(fd, level, name, &value, &length) == 0 ? value : 0;
}

// Keepalive and the send time-out on a connected socket, read back as the system took them.
// An option the system refuses stays at its default; the connection works without it.
Client::SocketOptions applySocketOptions(int fd, const Client::Settings& settings) {
    Client::SocketOptions taken;
    const double scale = settings.timeScale;
    // An idle time of zero leaves the keepalive options untouched.
    if (settings.keepAliveIdle.count() > 0) {
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
        const int idle = scaledSeconds(settings.keepAliveIdle, scale);
        const int interval = scaledSeconds(settings.keepAliveInterval, scale);
        const int count = std::max(1, settings.keepAliveCount);
#if defined(TCP_KEEPIDLE)
        setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
        taken.keepAliveIdleSeconds = readOption(fd, IPPROTO_TCP, TCP_KEEPIDLE);
#elif defined(TCP_KEEPALIVE)
        // Systems without TCP_KEEPIDLE that have TCP_KEEPALIVE take the idle time under this name,
        // also in seconds.
        setsockopt(fd, IPPROTO_TCP, TCP_KEEPALIVE, &idle, sizeof idle);
        taken.keepAliveIdleSeconds = readOption(fd, IPPROTO_TCP, TCP_KEEPALIVE);
#endif
#if defined(TCP_KEEPINTVL)
        setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
        taken.keepAliveIntervalSeconds = readOption(fd, IPPROTO_TCP, TCP_KEEPINTVL);
#endif
#if defined(TCP_KEEPCNT)
        setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
        taken.keepAliveCount = readOption(fd, IPPROTO_TCP, TCP_KEEPCNT);
#endif
        (void)interval;
        (void)count;
    }
    // Read outside the block above, so it reports the socket's real state even when the settings
    // ask for no keepalive.
    taken.keepAlive = readOption(fd, SOL_SOCKET, SO_KEEPALIVE) != 0;
#if defined(TCP_USER_TIMEOUT)
    if (settings.sendTimeout.count() > 0) {
        // In milliseconds and at least 1, since 0 would tell the system to use its own default:
        // 400 ms at scale 1000 rounds to 0 and becomes 1.
        const int ms = int(std::max<long long>(1, scaled(settings.sendTimeout, scale).count()));
        setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &ms, sizeof ms);
    }
    taken.sendTimeoutMs = readOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT);
#endif
    return taken;
}

// One run of the network thread, from start() to stop(): the io context, the socket, the
// timers and the frame reader. Everything but requestStop(), post() and join() runs on the
// network thread.
class Session {
public:
    // Works on its own copy of the settings, so a change made through the client's setters reaches
    // the next start(), not a running session.
    Session(Client::Impl& owner, const Client::Settings& settings, std::string host, int port)
        : owner_(owner),
          settings_(settings),
          host_(std::move(host)),
          port_(port),
          work_(asio::make_work_guard(io_)),
          socket_(io_),
          connectTimer_(io_),
          reconnectTimer_(io_),
          silenceTimer_(io_),
          reader_(settings.maxPayload, settings.initialReceiveBuffer) {}

    void begin() {
        // Queued before the thread starts, so the first thing the thread does is connect.
        asio::post(io_, [this] { attempt(); });
        thread_ = std::thread([this] { run(); });
    }

    void requestStop() {
        // The flag takes effect at once: handlers not yet run see it and no new observer call
        // begins. The socket and timers may only be touched on the network thread, so closing them
        // is posted there.
        stopping_ = true;
        asio::post(io_, [this] { shutdown(); });
    }

    // True inside an observer, where joining would make the thread wait for itself.
    bool onThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }

    void join() {
        if (thread_.joinable()) thread_.join();
    }

    void detach() {
        if (thread_.joinable()) thread_.detach();
    }

    uint64_t maxPayload() const { return settings_.maxPayload; }

    // The connection number travels with the frame, so enqueue() can discard a frame meant for a
    // connection that has since ended.
    void post(Frame frame, uint64_t connection) {
        asio::post(io_, [this, frame = std::move(frame), connection] { enqueue(frame, connection); });
    }

private:
    void run() {
        for (;;) {
            try {
                io_.run();
                return;
            } catch (...) {
                // Handlers report through error codes; only an allocation failure lands here, and
                // the io context may simply be run again.
            }
        }
    }

    // Handlers check this first: closing the socket completes pending operations later, when the
    // client may be stopped, disconnected or on a newer connection.
    bool current(uint64_t connection) const {
        return !stopping_ && owner_.connected && connection == connection_;
    }

    std::shared_ptr<const Observers> observers() {
        std::lock_guard<std::mutex> lock(owner_.mutex);
        return owner_.observers;
    }

    template <typename Member, typename... Args>
    void notify(Member member, const Args&... args) {
        // The lock is released before the observer runs, so the observer may itself call bind(),
        // send() or stop(). The copied pointer keeps the set alive even if bind() replaces it
        // meanwhile.
        std::shared_ptr<const Observers> bound = observers();
        if (stopping_ || !bound || !((*bound).*member)) return;
        try {
            ((*bound).*member)(args...);
        } catch (...) {
            // An observer's failure must not end the network thread.
        }
    }

    void setLastError(const std::error_code& error) {
        std::lock_guard<std::mutex> lock(owner_.mutex);
        owner_.lastError = error;
    }

    void attempt() {
        if (stopping_) return;
        // Numbers the attempt, so that handlers left over from an earlier one can recognise
        // themselves and do nothing.
        const uint64_t id = ++attempt_;
        timedOut_ = false;
        std::error_code error;
        std::vector<Tcp::endpoint> endpoints;
        // A bad port takes the same path as a network failure: last error, connect observer and,
        // if enabled, another try later.
        if (port_ < 1 || port_ > 65535) {
            error = std::make_error_code(std::errc::invalid_argument);
        } else {
            // A literal IPv4 or IPv6 address needs no lookup; an error here only means that the
            // host is to be treated as a name.
            asio::ip::address address = asio::ip::make_address(host_, error);
            if (!error) {
                endpoints.emplace_back(address, static_cast<uint16_t>(port_));
            } else {
                // Names are resolved here, on the network thread, so that no other thread is needed.
                error.clear();
                Tcp::resolver resolver(io_);
                Tcp::resolver::results_type results = resolver.resolve(host_, std::to_string(port_), error);
                for (const auto& entry : results) endpoints.push_back(entry.endpoint());
                if (!error && endpoints.empty()) error = asio::error::host_not_found;
            }
        }
        if (error) {
            connectFailed(error);
            return;
        }
        // One time limit for all endpoints together. It starts after the name lookup, so the
        // lookup's time is not counted.
        connectTimer_.expires_after(scaled(settings_.connectTimeout, settings_.timeScale));
        connectTimer_.async_wait([this, id](const std::error_code& e) {
            if (e || stopping_ || id != attempt_) return;
            timedOut_ = true;
            std::error_code ignored;
            // Closing the socket makes the pending connect finish with an error, which brings
            // control to the completion handler below.
            socket_.close(ignored);
        });
        asio::async_connect(
            socket_, endpoints,
            [this, id](const std::error_code&, const Tcp::endpoint&) {
                // Asked before each endpoint; false once the time is up, so a host with several
                // addresses does not go on to the next one after the close.
                return !(timedOut_ && id == attempt_);
            },
            [this, id](std::error_code e, const Tcp::endpoint&) {
                if (stopping_ || id != attempt_) return;
                connectTimer_.cancel();
                // The closed socket reports some other error, so the real cause is put in its
                // place for the observer and lastError().
                if (timedOut_) e = asio::error::timed_out;
                if (e) {
                    connectFailed(e);
                } else {
                    connected();
                }
            });
    }

    void connectFailed(const std::error_code& error) {
        // Leaves the socket closed, ready to be opened again by the next attempt.
        std::error_code ignored;
        socket_.close(ignored);
        owner_.connected = false;
        setLastError(error);
        notify(&Observers::connect, error);
        scheduleReconnect();
    }

    void connected() {
        std::error_code error;
        Tcp::endpoint local = socket_.local_endpoint(error);
        // The reader, the write queue and the writing flag outlive a connection, so each new one
        // starts with them cleared; half a frame from before must not run into the new stream.
        reader_.reset();
        writes_.clear();
        writing_ = false;
        // The counter lives in Impl and goes on across sessions, so a number is not used again
        // after a restart.
        connection_ = ++owner_.connection;
        const Client::SocketOptions options = applySocketOptions(socket_.native_handle(), settings_);
        {
            std::lock_guard<std::mutex> lock(owner_.mutex);
            owner_.localAddress = error ? std::string() : local.address().to_string();
            owner_.localPort = error ? 0 : local.port();
            owner_.lastError.clear();
            owner_.socketOptions = options;
        }
        // Set only after the number and details are stored: a sender that sees true finds the new
        // connection's number, and the connect observer can already read the local address.
        owner_.connected = true;
        lastReceived_ = std::chrono::steady_clock::now();
        notify(&Observers::connect, std::error_code());
        if (!current(connection_)) return;  // an observer stopped the client
        watchSilence(connection_);
        read(connection_);
    }

    // Ends the connection once nothing has arrived for the silence time-out. The timer is set
    // for the earliest moment that can be; when bytes came meanwhile it is set again.
    void watchSilence(uint64_t connection) {
        const std::chrono::milliseconds silence = scaled(settings_.silenceTimeout, settings_.timeScale);
        // A time-out of zero or less, also after scaling, switches the watch off.
        if (silence.count() <= 0) return;
        silenceTimer_.expires_at(lastReceived_ + silence);
        silenceTimer_.async_wait([this, connection, silence](const std::error_code& e) {
            if (e || !current(connection)) return;
            // With a 10 s time-out and bytes last seen at 7 s, the timer set for 10 s finds only 3
            // s of silence and is set again for 17 s.
            if (std::chrono::steady_clock::now() - lastReceived_ >= silence) {
                dropped(asio::error::timed_out);
                return;
            }
            watchSilence(connection);
        });
    }

    void read(uint64_t connection) {
        if (!current(connection)) return;
        // One read is pending at a time; the handler asks for the next after the bytes are dealt
        // with, so the reader's space is not written to while commit() works on it.
        socket_.async_read_some(asio::buffer(reader_.space(), reader_.spaceSize()),
                                [this, connection](const std::error_code& e, size_t size) {
                                    if (!current(connection)) return;
                                    if (e) {
                                        dropped(e);
                                        return;
                                    }
                                    // Any bytes count as life, even those that do not complete a
                                    // frame.
                                    lastReceived_ = std::chrono::steady_clock::now();
                                    bool legal =
                                        reader_.commit(size, [this](const uint8_t* payload, size_t n) {
                                            // Runs inside commit() on the network thread, so a
                                            // slow observer holds back further reads, writes and
                                            // timers.
                                            notify(&Observers::receive, payload, n);
                                        });
                                    if (!current(connection)) return;  // an observer stopped the client
                                    // After bytes the reader rejects, the connection is ended
                                    // rather than read further.
                                    if (!legal) {
                                        dropped(reader_.error());
                                        return;
                                    }
                                    read(connection);
                                });
    }

    void dropped(const std::error_code& error) {
        // A read, a write and the silence timer may all notice the same ending; only the first
        // gets past this line, so the disconnect observer hears of it once.
        if (!owner_.connected) return;
        owner_.connected = false;
        silenceTimer_.cancel();
        std::error_code ignored;
        socket_.close(ignored);
        writes_.clear();
        writing_ = false;
        {
            std::lock_guard<std::mutex> lock(owner_.mutex);
            owner_.lastError = error;
            owner_.localAddress.clear();
            owner_.localPort = 0;
            owner_.socketOptions = Client::SocketOptions();
        }
        // Comes after the state is updated, so the observer sees isConnected() false and the cause
        // in lastError().
        notify(&Observers::disconnect, error);
        scheduleReconnect();
    }

    void scheduleReconnect() {
        // Checked after the observer has run, so a stop() made inside it prevents another attempt.
        if (stopping_ || !settings_.reconnect) return;
        const uint64_t id = attempt_;
        reconnectTimer_.expires_after(scaled(settings_.reconnectDelay, settings_.timeScale));
        // Each failed attempt or drop sets this timer once, so with reconnect on, attempts go on
        // at a fixed delay until the client is stopped.
        reconnectTimer_.async_wait([this, id](const std::error_code& e) {
            if (e || stopping_ || id != attempt_) return;
            attempt();
        });
    }

    void enqueue(const Frame& frame, uint64_t connection) {
        if (!current(connection)) return;
        writes_.push_back(frame);
        // While a write is under way its handler picks up the new frame; starting a second one
        // here could mix the bytes of two frames.
        if (!writing_) writeNext(connection);
    }

    void writeNext(uint64_t connection) {
        if (writes_.empty()) {
            writing_ = false;
            return;
        }
        writing_ = true;
        // The handler holds this pointer too, so the bytes stay valid when dropped() or shutdown()
        // clears the queue during the write.
        Frame frame = writes_.front();
        // Asio sends with MSG_NOSIGNAL on Linux and Android and opens sockets with SO_NOSIGPIPE
        // on the BSDs, so a peer that has closed gives an error here, never SIGPIPE.
        asio::async_write(socket_, asio::buffer(*frame),
                          [this, connection, frame](const std::error_code& e, size_t) {
                              if (!current(connection)) return;
                              if (e) {
                                  dropped(e);
                                  return;
                              }
                              // A frame leaves the queue only when fully written, so the front is
                              // the one being sent.
                              writes_.pop_front();
                              writeNext(connection);
                          });
    }

    // Ends the session without calling the disconnect observer: a stop asked for by the caller is
    // not reported as a drop.
    void shutdown() {
        stopping_ = true;
        connectTimer_.cancel();
        reconnectTimer_.cancel();
        silenceTimer_.cancel();
        std::error_code ignored;
        socket_.close(ignored);
        writes_.clear();
        owner_.connected = false;
        {
            std::lock_guard<std::mutex> lock(owner_.mutex);
            owner_.localAddress.clear();
            owner_.localPort = 0;
            owner_.socketOptions = Client::SocketOptions();
        }
        work_.reset();  // run() returns once the cancelled operations have completed
    }

    Client::Impl& owner_;
    const Client::Settings settings_;
    const std::string host_;
    const int port_;
    // Declared before the work guard, socket and timers, which are built on it, so it is made
    // before them and destroyed after them.
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    Tcp::socket socket_;
    asio::steady_timer connectTimer_;
    asio::steady_timer reconnectTimer_;
    asio::steady_timer silenceTimer_;
    std::chrono::steady_clock::time_point lastReceived_;
    FrameReader reader_;
    std::deque<Frame> writes_;
    bool writing_ = false;
    uint64_t attempt_ = 0;
    bool timedOut_ = false;
    uint64_t connection_ = 0;
    // Atomic because requestStop() sets it from the caller's thread while the network thread reads
    // it; it is never set back, so each start() needs a new session.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace clientdetail

Client::Client() : Client(Settings()) {}

Client::Client(const Settings& settings) : impl_(new Impl) {
    impl_->settings = settings;
}

Client::~Client() {
    stop();
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Normally stop() has joined every session and nothing is left; an entry remains only when
    // this runs on that session's own thread.
    if (impl_->retired.empty()) return;
    // Destroyed from inside an observer: the network thread is still running on this very stack.
    // Leave it and its state behind rather than free what it is using.
    for (auto& session : impl_->retired) session->detach();
    for (auto& session : impl_->retired) session.release();
    impl_.release();
}

// Takes effect with the next start(), which hands the session a copy.
void Client::setSettings(const Settings& settings) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->settings = settings;
}

Client::Settings Client::settings() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->settings;
}

void Client::setConnectTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->settings.connectTimeout = timeout;
}

void Client::setReconnect(bool reconnect, std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->settings.reconnect = reconnect;
    impl_->settings.reconnectDelay = delay;
}

void Client::bind(ConnectObserver onConnect, DisconnectObserver onDisconnect, ReceiveObserver onReceive) {
    auto observers = std::make_shared<const Observers>(
        Observers{std::move(onConnect), std::move(onDisconnect), std::move(onReceive)});
    // The new set is built before the lock is taken, which keeps the locked part to a pointer
    // move; later notifications use it, even in a running session.
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->observers = std::move(observers);
}

void Client::start(const std::string& host, int port) {
    // Ends an earlier run first, and before the lock, since stop() takes the same mutex, which
    // cannot be locked twice by one thread.
    stop();
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->session = std::make_unique<Session>(*impl_, impl_->settings, host, port);
    impl_->stopped = false;
    // Still under the mutex, so a stop() from another thread finds the session only after its
    // thread handle is set.
    impl_->session->begin();
}

void Client::stop() {
    std::unique_ptr<Session> session;
    std::vector<std::unique_ptr<Session>> retired;
    {
        // Only takes ownership here. The network thread needs this mutex to finish, so joining it
        // with the mutex held would block both for good.
        std::lock_guard<std::mutex> lock(impl_->mutex);
        session = std::move(impl_->session);
        retired.swap(impl_->retired);
        impl_->stopped = true;
    }
    if (session) {
        session->requestStop();
        retired.push_back(std::move(session));
    }
    // Right away, also when the network thread (inside an observer) cannot be joined here.
    impl_->connected = false;
    std::vector<std::unique_ptr<Session>> keep;
    for (auto& s : retired) {
        // Called from an observer of this session: the thread has to return from the observer
        // before it can end, so the session is kept for a later join.
        if (s->onThisThread()) {
            keep.push_back(std::move(s));
        } else {
            s->join();
        }
    }
    // Frees the joined sessions; those moved to keep have left null pointers behind.
    retired.clear();
    if (keep.empty()) return;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    for (auto& s : keep) impl_->retired.push_back(std::move(s));
}

bool Client::send(const void* data, size_t size) {
    // A null pointer is accepted with size 0, which sends an empty payload.
    if ((data == nullptr && size > 0) || !impl_->connected) return false;
    try {
        // Keeps the session alive while the frame is posted, as stop() needs this mutex to take it
        // away. Sends from several threads are queued in the order they get the lock.
        std::lock_guard<std::mutex> lock(impl_->mutex);
        Session* session = impl_->session.get();
        if (session == nullptr || size > session->maxPayload()) return false;
        // The frame has its own copy of the data, so the caller may reuse the buffer on return.
        // True means queued, not delivered: the frame is lost if the connection ends first.
        session->post(std::make_shared<const std::vector<uint8_t>>(FrameCodec::frame(data, size)),
                      impl_->connection.load());
        return true;
    } catch (...) {
        return false;  // out of memory: dropped like a send while disconnected
    }
}

bool Client::isStopped() const {
    return impl_->stopped;
}

// A snapshot that can be out of date at once, so callers still have to check what send() returns.
bool Client::isConnected() const {
    return impl_->connected;
}

std::string Client::localAddress() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->localAddress;
}

uint16_t Client::localPort() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->localPort;
}

std::error_code Client::lastError() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->lastError;
}

Client::SocketOptions Client::socketOptions() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->socketOptions;
}

}  // namespace tcp
