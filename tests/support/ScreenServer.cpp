/*
 * Answers the screens' HTTP calls by call code and records them. routeCalls ties a path to a code,
 * and a request on that path ends in replyFor, which logs it and then takes a queued reply or asks
 * the world. Tests fill the queues and read the log while requests arrive on server threads, so
 * mutex_ guards the queues, routes, log and world pointer.
 */
#include "tests/support/ScreenServer.h"

#include <cstdlib>

namespace testsupport {

namespace {

std::string pathOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? std::string("/") : url.substr(slash);
}

std::string percentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else if (text[i] == '+') {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// Pieces without an equals sign are dropped, and a repeated name keeps its last value.
std::map<std::string, std::string> SentRequest::form() const {
    std::map<std::string, std::string> pairs;
    size_t start = 0;
    while (start <= http.body.size() && !http.body.empty()) {
        size_t end = http.body.find('&', start);
        if (end == std::string::npos) end = http.body.size();
        const std::string pair = http.body.substr(start, end - start);
        const size_t equals = pair.find('=');
        if (equals != std::string::npos)
            pairs[percentDecoded(pair.substr(0, equals))] = percentDecoded(pair.substr(equals + 1));
        start = end + 1;
    }
    return pairs;
}

ScreenServer::ScreenServer() : http_(4) {}

ScreenServer::~ScreenServer() = default;

void ScreenServer::routeCalls(const std::map<int, std::string>& urls) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : urls) {
        const std::string path = pathOf(entry.second);
        // A path keeps the first code it was given, across later calls too, so running this again
        // after a table rebuild adds handlers only for new paths. Within one table the lowest code
        // wins, because the map is ordered.
        if (codeOfPath_.count(path)) continue;
        codeOfPath_[path] = entry.first;
        const int code = entry.first;
        http_.respondWith(path,
                          [this, code](const CapturedRequest& request) { return replyFor(code, request); });
    }
}

Reply ScreenServer::replyFor(int code, const CapturedRequest& request) {
    // The world is called after the lock is released, so its answer can use this server without
    // deadlocking on mutex_; the copied pointer keeps it alive if setWorld replaces it meanwhile.
    std::shared_ptr<ScreenWorld> world;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sent_.push_back(SentRequest{code, request});
        auto& queue = queues_[code];
        if (!queue.empty()) {
            Reply reply = queue.front();
            queue.pop_front();
            return reply;
        }
        world = world_;
    }
    Reply reply = Reply::error(404, "no answer for this call");
    if (world && world->answer(code, request, reply)) return reply;
    // Built anew, so whatever the world wrote into the reply before declining is not sent.
    return Reply::error(404, "no answer for this call");
}

void ScreenServer::answerBody(int code, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    queues_[code].push_back(Reply::ok(body));
}

void ScreenServer::failNext(int code) {
    std::lock_guard<std::mutex> lock(mutex_);
    queues_[code].push_back(Reply::error(500, "failed on purpose"));
}

void ScreenServer::failHeld(int code) {
    Reply reply = Reply::error(500, "failed on purpose");
    reply.held = true;
    std::lock_guard<std::mutex> lock(mutex_);
    queues_[code].push_back(reply);
}

size_t ScreenServer::queued(int code) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = queues_.find(code);
    return found == queues_.end() ? 0 : found->second.size();
}

void ScreenServer::setWorld(std::shared_ptr<ScreenWorld> world) {
    std::lock_guard<std::mutex> lock(mutex_);
    world_ = std::move(world);
}

std::vector<SentRequest> ScreenServer::sent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
}

std::vector<SentRequest> ScreenServer::sent(int code) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<SentRequest> of;
    for (const SentRequest& request : sent_) {
        if (request.code == code) of.push_back(request);
    }
    return of;
}

void ScreenServer::forgetSent() {
    std::lock_guard<std::mutex> lock(mutex_);
    sent_.clear();
}

}  // namespace testsupport
