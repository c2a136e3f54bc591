/*
 * Runs an httplib server on a thread of its own and answers from scripts the test registers by
 * path. A single handler, run on the library's worker threads, copies the request, lets handle()
 * record it and choose a reply, then turns that reply into a plain, broken or streamed answer.
 * Test threads and workers share the scripts, the captured requests and the counters under mutex_,
 * and a change that can end a wait is followed by a notify on changed_. Destruction sets stopping_
 * first, so that blocked workers leave before the threads are joined.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

// Returns the first match when a header is repeated. A header sent with an empty value looks the
// same here as an absent one; hasHeader() tells them apart.
std::string CapturedRequest::header(const std::string& name) const {
    for (const auto& h : headers) {
        if (strcasecmp(h.first.c_str(), name.c_str()) == 0) return h.second;
    }
    return "";
}

bool CapturedRequest::hasHeader(const std::string& name) const {
    for (const auto& h : headers) {
        if (strcasecmp(h.first.c_str(), name.c_str()) == 0) return true;
    }
    return false;
}

Reply Reply::ok(std::string body, std::string contentType) {
    Reply r;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

Reply Reply::error(int status, std::string body) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = "text/plain";
    return r;
}

Reply Reply::closeConnection() {
    Reply r;
    r.kind = Kind::CloseConnection;
    return r;
}

Reply Reply::slow(std::chrono::milliseconds delay, std::string body) {
    Reply r = ok(std::move(body));
    r.delay = delay;
    return r;
}

Reply Reply::heldUntilReleased(std::string body) {
    Reply r = ok(std::move(body));
    r.held = true;
    return r;
}

Reply Reply::redirect(std::string location, int status) {
    Reply r = error(status);
    r.headers.emplace_back("Location", std::move(location));
    return r;
}

Reply Reply::sized(size_t bytes) {
    Reply r;
    r.kind = Kind::Stream;
    r.streamBytes = bytes;
    return r;
}

// The total is announced up front: trickle(4, 10, 50ms) promises 40 bytes and sends four chunks of
// 10, each after 50 ms.
Reply Reply::trickle(size_t chunks, size_t chunkBytes, std::chrono::milliseconds interval) {
    Reply r = sized(chunks * chunkBytes);
    r.chunkBytes = chunkBytes;
    r.chunkInterval = interval;
    return r;
}

Reply Reply::endless(size_t chunkBytes) {
    Reply r;
    r.kind = Kind::Stream;
    r.withoutEnd = true;
    r.chunkBytes = chunkBytes;
    return r;
}

// The letter depends on the position in the whole body, not in the chunk, so chunks join without a
// seam and a test can compute any slice: offset 25 with length 3 gives "zab".
std::string Reply::streamBody(size_t offset, size_t length) {
    std::string bytes(length, 'a');
    for (size_t i = 0; i < length; ++i) bytes[i] = char('a' + (offset + i) % 26);
    return bytes;
}

Reply& Reply::withHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

LoopbackHttpServer::LoopbackHttpServer(size_t threads) : server_(std::make_unique<httplib::Server>()) {
    // The library takes ownership of the pool it gets from this factory.
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_->set_keep_alive_max_count(1);
    auto handler = [this](const httplib::Request& in, httplib::Response& out) {
        CapturedRequest request;
        request.method = in.method;
        request.path = in.path;
        request.target = in.target;
        request.body = in.body;
        for (const auto& h : in.headers) request.headers.emplace_back(h.first, h.second);
        Reply reply;
        // Blocks this worker through any delay or hold, so no part of the answer goes out before
        // then.
        handle(request, reply);
        // Leaves before the status and headers are copied, so those set on such a reply are not
        // sent.
        if (reply.kind == Reply::Kind::CloseConnection) {
            // Announce a body, then give up before any byte of it: the client sees the
            // connection close in the middle of the answer.
            out.set_content_provider(64, "application/octet-stream",
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        out.status = reply.status;
        for (const auto& h : reply.headers) out.set_header(h.first.c_str(), h.second);
        if (reply.kind != Reply::Kind::Stream) {
            out.set_content(reply.body, reply.contentType.c_str());
            return;
        }
        // The library calls this when it is finished with the streamed answer. The success flag is
        // ignored, so a body cut short counts as ended too.
        auto ended = [this](bool) { streamEnded(); };
        if (reply.withoutEnd) {
            // The provider runs after this handler has returned, so it holds its own copy of the
            // reply. It is called again with a growing offset until done() ends the body; the last
            // chunk is trimmed to land on the limit, so chunks of 30 MiB go out as 30, 30 and 4.
            out.set_chunked_content_provider(
                reply.contentType.c_str(),
                [this, reply](size_t offset, httplib::DataSink& sink) {
                    if (offset >= kEndlessLimit) {
                        sink.done();
                        return true;
                    }
                    return streamChunk(reply, offset, std::min(reply.chunkBytes, kEndlessLimit - offset),
                                       sink);
                },
                ended);
        } else {
            // Here length is what remains of the announced size: 150 bytes in chunks of 64 go out
            // as 64, 64 and 22.
            out.set_content_provider(
                reply.streamBytes, reply.contentType.c_str(),
                [this, reply](size_t offset, size_t length, httplib::DataSink& sink) {
                    return streamChunk(reply, offset, std::min(reply.chunkBytes, length), sink);
                },
                ended);
        }
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);

    int listenSocket = -1;
    // This callback replaces the library's default socket options, so it applies them itself. It
    // runs inside bind_to_any_port() below, which is how listenSocket gets its value.
    server_->set_socket_options([&listenSocket](int sock) {
        httplib::default_socket_options(sock);
        listenSocket = sock;
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        ADD_FAILURE() << "the loopback server cannot bind to 127.0.0.1";
        return;
    }
    // The library listens with a backlog of 5; many clients connecting at once would see their
    // connection attempts dropped and retried a second later. Listening again raises the backlog.
    if (listenSocket >= 0) ::listen(listenSocket, SOMAXCONN);
    thread_ = std::thread([this] {
        // A write to a client that has gone raises SIGPIPE in the writing thread, and the
        // library's sends do not ask for none. Blocked here, and so in the worker threads that
        // this thread starts, the signal stays pending and the write fails with EPIPE instead.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        server_->listen_after_bind();
    });
    // stop() only takes effect once the accept loop runs, so wait for it (bounded).
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!server_->is_running()) ADD_FAILURE() << "the loopback server did not start";
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // Set under the lock so that a worker between testing stopping_ and going to sleep cannot
        // miss the wake-up. This must come before the join, which would otherwise wait for a held
        // answer that nobody releases.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    // There is no thread to join when the bind failed.
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::respond(const std::string& path, Reply reply) {
    respondWith(path, [reply](const CapturedRequest&) { return reply; });
}

// Fills the queue before registering the responder, so no request finds the new responder with
// nothing queued. A second call for the same path discards the replies left over. The lock is
// dropped in between because respondWith() takes the same non-recursive mutex.
void LoopbackHttpServer::respondQueue(const std::string& path, std::vector<Reply> replies) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queues_[path] = std::deque<Reply>(replies.begin(), replies.end());
    }
    respondWith(path, [this, path](const CapturedRequest&) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::deque<Reply>& queue = queues_[path];
        if (queue.empty()) return Reply::error(500, "no reply queued");
        Reply next = queue.front();
        queue.pop_front();
        return next;
    });
}

void LoopbackHttpServer::respondWith(const std::string& path, Responder responder) {
    std::lock_guard<std::mutex> lock(mutex_);
    responders_[path] = std::move(responder);
}

// Matches the path exactly, without the query. The responder is copied out, so replacing it during
// a call does not disturb that call.
Reply LoopbackHttpServer::replyFor(const CapturedRequest& request) {
    Responder responder;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = responders_.find(request.path);
        if (it != responders_.end()) responder = it->second;
    }
    // Called without the lock: a responder may use the server (a queue does).
    return responder ? responder(request) : Reply::error(404, "no responder for " + request.path);
}

// The request is recorded and announced before its reply is chosen, so waitForRequests() can
// return while the answer is still pending. The matched flag is settled under the same lock as the
// recording.
void LoopbackHttpServer::handle(const CapturedRequest& incoming, Reply& reply) {
    CapturedRequest request = incoming;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        request.matched = responders_.count(request.path) > 0;
        requests_.push_back(request);
    }
    changed_.notify_all();
    reply = replyFor(request);

    std::unique_lock<std::mutex> lock(mutex_);
    if (reply.delay.count() > 0) {
        // Other events notify changed_ as well; the predicate keeps them from cutting the delay
        // short, and only shutdown does.
        changed_.wait_for(lock, reply.delay, [this] { return stopping_; });
    }
    if (reply.held) {
        // Tickets make releases first come, first served. With tickets 0, 1 and 2 waiting,
        // releaseOne() raises releasedTickets_ from 0 to 1 and only ticket 0 passes; releaseAll()
        // raises it to 3, and a later answer draws ticket 3 and waits.
        const size_t ticket = nextHeldTicket_++;
        ++waitingHeld_;
        changed_.notify_all();
        changed_.wait(lock, [this, ticket] { return stopping_ || ticket < releasedTickets_; });
        // Runs once the worker has woken, so heldCount() can still include an answer for a moment
        // after its release.
        --waitingHeld_;
    }
}

bool LoopbackHttpServer::streamChunk(const Reply& reply, size_t offset, size_t length,
                                     httplib::DataSink& sink) {
    // The pause comes before the chunk, the first one included. The wait yields true only on
    // shutdown, which ends the body early.
    if (reply.chunkInterval.count() > 0) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (changed_.wait_for(lock, reply.chunkInterval, [this] { return stopping_; })) return false;
    } else {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return false;
    }
    const std::string chunk = Reply::streamBody(offset, length);
    // Written without the lock: a client that reads slowly can block this call, and holding the
    // mutex would stall the other requests and the test's own queries. Bytes are counted only
    // after the write succeeds.
    if (!sink.write(chunk.data(), chunk.size())) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        streamedBytes_ += chunk.size();
    }
    changed_.notify_all();
    return true;
}

void LoopbackHttpServer::streamEnded() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++streamsEnded_;
    }
    changed_.notify_all();
}

size_t LoopbackHttpServer::streamedBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return streamedBytes_;
}

// The count is a total since construction, not since the last call. On a timeout the result is the
// condition's value at that moment.
bool LoopbackHttpServer::waitForStreamsEnded(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [this, count] { return streamsEnded_ >= count; });
}

std::vector<CapturedRequest> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

size_t LoopbackHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

// Also a running total: after 2 requests, waiting for 3 more means asking for 5.
bool LoopbackHttpServer::waitForRequests(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [this, count] { return requests_.size() >= count; });
}

size_t LoopbackHttpServer::heldCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return waitingHeld_;
}

// Unlike the totals above, this compares the number waiting right now, which falls again after a
// release.
bool LoopbackHttpServer::waitForHeld(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [this, count] { return waitingHeld_ >= count; });
}

void LoopbackHttpServer::releaseOne() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The bound keeps a release with nothing outstanding from being saved up, which would let
        // the next held answer straight through.
        if (releasedTickets_ < nextHeldTicket_) ++releasedTickets_;
    }
    changed_.notify_all();
}

void LoopbackHttpServer::releaseAll() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        releasedTickets_ = nextHeldTicket_;
    }
    changed_.notify_all();
}

// Binding to port 0 lets the system choose, and getsockname() reads the choice back. Returns -1
// when any step fails.
int LoopbackHttpServer::unusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    // Bound but never listening, and closed at once: nothing accepts on this port.
    ::close(fd);
    return port;
}

}  // namespace testsupport
