#include "tools/gameserver/Server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "tools/gameserver/RequestGate.h"

namespace clubsim::gameserver {
namespace {

void serve(GameService& service, const httplib::Request& in, httplib::Response& out) {
    HttpCall call;
    call.method = in.method;
    call.path = in.path;
    call.body = in.body;
    call.remoteAddress = in.remote_addr;
    for (const auto& param : in.params) call.params[param.first] = param.second;
    // The form posts carry their fields in the body, whatever their content type says.
    if (call.method == "POST" && !in.body.empty() && in.body.find('\0') == std::string::npos) {
        httplib::Params fields;
        httplib::detail::parse_query_text(in.body, fields);
        for (const auto& field : fields) call.params[field.first] = field.second;
    }
    HttpReply reply = service.handle(call);
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    if (reply.drop) {
        // A body is announced and never sent: the client sees the connection close mid-answer.
        out.set_content_provider(64, "application/octet-stream",
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    out.status = reply.status;
    out.set_content(reply.body, reply.contentType.c_str());
}

// One whole request read by the gate, as the HTTP library's stream: reads come from the bytes,
// writes go to the socket (with the write time-out).
class BufferedStream : public httplib::Stream {
public:
    BufferedStream(int socket, std::string request) : socket_(socket), request_(std::move(request)) {}

    bool is_readable() const override { return read_ < request_.size(); }
    bool is_writable() const override { return !broken_; }
    ssize_t read(char* ptr, size_t size) override {
        const size_t n = std::min(size, request_.size() - read_);
        std::copy_n(request_.data() + read_, n, ptr);
        read_ += n;
        return ssize_t(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        size_t sent = 0;
        while (sent < size && !broken_) {
            const ssize_t n = ::send(socket_, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                broken_ = true;
                break;
            }
            sent += size_t(n);
        }
        return broken_ ? -1 : ssize_t(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        address(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        address(::getsockname, ip, port);
    }
    socket_t socket() const override { return socket_; }

private:
    template <class Get>
    void address(Get get, std::string& ip, int& port) const {
        sockaddr_storage storage{};
        socklen_t length = sizeof storage;
        ip.clear();
        port = 0;
        if (get(socket_, reinterpret_cast<sockaddr*>(&storage), &length) != 0) return;
        char text[INET6_ADDRSTRLEN] = {};
        if (storage.ss_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(&storage);
            ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
            port = ntohs(in->sin_port);
        } else if (storage.ss_family == AF_INET6) {
            const auto* in = reinterpret_cast<const sockaddr_in6*>(&storage);
            ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
            port = ntohs(in->sin6_port);
        }
        ip = text;
    }

    int socket_;
    std::string request_;
    size_t read_ = 0;
    bool broken_ = false;
};

// Accepted connections run the accept loop's task at once: the task only hands the socket to the
// gate, which never blocks.
class AtOnce : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

}  // namespace

// The HTTP library's server with its connection handling replaced by the gate: the library parses
// and routes whole requests the gate has read.
class GatedHttp : public httplib::Server {
public:
    explicit GatedHttp(RequestGate*& gate) : gate_(gate) {
        new_task_queue = [] { return new AtOnce(); };
    }

    // The library listens with a backlog of five; a burst of connections (the gate takes them as
    // fast as they come) needs the system's full queue.
    void widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

    void answer(int socket, std::string request) {
        BufferedStream stream(socket, std::move(request));
        bool closed = true;
        process_request(stream, true, closed, nullptr);
        ::shutdown(socket, SHUT_WR);
        // What the client sends after the request is read and dropped, so that the close does not
        // reset the connection before the answer is read.
        pollfd fd{socket, POLLIN, 0};
        char scratch[4096];
        while (::poll(&fd, 1, 100) > 0 && ::recv(socket, scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
        }
        ::close(socket);
    }

private:
    bool process_and_close_socket(socket_t sock) override {
        gate_->admit(sock);
        return true;
    }

    RequestGate*& gate_;
};

Server::Server(ServerOptions options) : service_(new GameService(std::move(options))) {}

Server::~Server() {
    stop();
}

uint16_t Server::start(uint16_t port) {
    stop();
    error_.clear();
    if (!service_->open(&error_)) return 0;
    // A client that goes away mid-answer must not end the process.
    signal(SIGPIPE, SIG_IGN);
    GatedHttp* http = new GatedHttp(gateRef_);
    http_.reset(http);
    GateLimits limits = service_->options().gate;
    // Never more connections than the process may open files, less a margin for everything else.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
        limits.maxConnections =
            std::min<size_t>(limits.maxConnections, files.rlim_cur > 128 ? size_t(files.rlim_cur) - 128 : 1);
    GameService& service = *service_;
    gate_ = std::make_unique<RequestGate>(
        limits, [http](int socket, std::string request) { http->answer(socket, std::move(request)); },
        [&service](const std::string& line) { service.note(line); });
    gateRef_ = gate_.get();
    auto handler = [&service](const httplib::Request& in, httplib::Response& out) {
        serve(service, in, out);
    };
    for (const char* pattern : {".*"}) {
        http_->Get(pattern, handler);
        http_->Post(pattern, handler);
        http_->Delete(pattern, handler);
    }
    http_->set_payload_max_length(limits.maxBodyBytes);
    http_->set_keep_alive_max_count(1);
    const int bound = port == 0 ? http_->bind_to_any_port("127.0.0.1")
                                : (http_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        error_ = "cannot listen on 127.0.0.1:" + std::to_string(port);
        gate_.reset();
        gateRef_ = nullptr;
        http_.reset();
        return 0;
    }
    http->widenBacklog();
    port_ = uint16_t(bound);
    service_->setSelfBase(baseUrl());
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    for (int i = 0; i < 500 && !http_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return port_;
}

void Server::stop() {
    if (http_) http_->stop();
    if (thread_.joinable()) thread_.join();
    // The answers in progress use the library's server: the gate's workers end first.
    gate_.reset();
    gateRef_ = nullptr;
    http_.reset();
    port_ = 0;
}

size_t Server::heldConnections() const {
    return gate_ ? gate_->held() : 0;
}

std::string Server::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

}  // namespace clubsim::gameserver
