#include "tools/gameserver/Server.h"

#include <httplib.h>
#include <signal.h>

#include <chrono>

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

}  // namespace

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
    http_ = std::make_unique<httplib::Server>();
    http_->new_task_queue = [] { return new httplib::ThreadPool(8); };
    GameService& service = *service_;
    auto handler = [&service](const httplib::Request& in, httplib::Response& out) {
        serve(service, in, out);
    };
    for (const char* pattern : {".*"}) {
        http_->Get(pattern, handler);
        http_->Post(pattern, handler);
        http_->Delete(pattern, handler);
    }
    http_->set_payload_max_length(4 * 1024 * 1024);
    http_->set_keep_alive_max_count(1);
    const int bound = port == 0 ? http_->bind_to_any_port("127.0.0.1")
                                : (http_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        error_ = "cannot listen on 127.0.0.1:" + std::to_string(port);
        http_.reset();
        return 0;
    }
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
    http_.reset();
    port_ = 0;
}

std::string Server::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

}  // namespace clubsim::gameserver
