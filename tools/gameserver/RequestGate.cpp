#include "tools/gameserver/RequestGate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace clubsim::gameserver {
namespace {

using Clock = std::chrono::steady_clock;

// A refused connection is read and its bytes dropped this long after the answer, so that the
// client reads the answer instead of a reset.
constexpr std::chrono::milliseconds kDrainTime{1000};
// A chunk-size line longer than this is not a size.
constexpr size_t kMaxChunkLine = 1024;

std::string lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return text.substr(begin, end - begin);
}

RequestExtent refused(int status) {
    RequestExtent extent;
    extent.kind = RequestExtent::Refused;
    extent.status = status;
    return extent;
}

RequestExtent whole(size_t size) {
    RequestExtent extent;
    extent.kind = RequestExtent::Whole;
    extent.size = size;
    return extent;
}

// The chunked body from `pos` on: whole, partial or refused.
RequestExtent measureChunked(const std::string& bytes, size_t pos, const GateLimits& limits) {
    size_t total = 0;
    while (true) {
        const size_t lineEnd = bytes.find("\r\n", pos);
        if (lineEnd == std::string::npos)
            return bytes.size() - pos > kMaxChunkLine ? refused(400) : RequestExtent();
        if (lineEnd - pos > kMaxChunkLine) return refused(400);
        std::string line = bytes.substr(pos, lineEnd - pos);
        line = trimmed(line.substr(0, line.find(';')));
        if (line.empty() || line.size() > 16 || !std::all_of(line.begin(), line.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c));
            }))
            return refused(400);
        const size_t size = size_t(std::stoull(line, nullptr, 16));
        if (size > limits.maxBodyBytes || total + size > limits.maxBodyBytes) return refused(413);
        total += size;
        const size_t data = lineEnd + 2;
        if (size == 0) {
            // Trailer lines, then an empty line.
            if (bytes.compare(data, 2, "\r\n") == 0) return whole(data + 2);
            const size_t end = bytes.find("\r\n\r\n", data);
            if (end != std::string::npos) return whole(end + 4);
            return bytes.size() - data > limits.maxHeaderBytes ? refused(431) : RequestExtent();
        }
        if (bytes.size() < data + size + 2) return RequestExtent();
        if (bytes.compare(data + size, 2, "\r\n") != 0) return refused(400);
        pos = data + size + 2;
    }
}

void closeSocket(int socket) {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

void setBlocking(int socket, bool blocking) {
    const int flags = ::fcntl(socket, F_GETFL, 0);
    if (flags >= 0) ::fcntl(socket, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

void sendAll(int socket, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += size_t(n);
    }
}

std::string gateAnswer(int status) {
    const std::string body = std::string(gateStatusText(status)) + ".";
    return "HTTP/1.1 " + std::to_string(status) + " " + gateStatusText(status) +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

const char* gateStatusText(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
    }
}

RequestExtent measureRequest(const std::string& bytes, const GateLimits& limits) {
    const size_t headerEnd = bytes.find("\r\n\r\n");
    if (headerEnd == std::string::npos)
        return bytes.size() > limits.maxHeaderBytes ? refused(431) : RequestExtent();
    const size_t bodyStart = headerEnd + 4;
    if (bodyStart > limits.maxHeaderBytes) return refused(431);
    bool chunked = false, encoded = false, hasLength = false;
    size_t length = 0;
    size_t pos = bytes.find("\r\n") + 2;  // past the request line
    while (pos < headerEnd + 2) {
        const size_t end = bytes.find("\r\n", pos);
        const std::string line = bytes.substr(pos, end - pos);
        pos = end + 2;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = lower(trimmed(line.substr(0, colon)));
        const std::string value = lower(trimmed(line.substr(colon + 1)));
        if (name == "transfer-encoding") {
            encoded = true;
            // Chunked must be the last coding; anything else cannot be framed.
            const size_t comma = value.rfind(',');
            chunked = trimmed(comma == std::string::npos ? value : value.substr(comma + 1)) == "chunked";
        } else if (name == "content-length") {
            if (value.empty() || value.size() > 19 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return refused(400);
            const size_t given = size_t(std::stoull(value));
            if (hasLength && given != length) return refused(400);
            hasLength = true;
            length = given;
        }
    }
    // Both framings at once is how requests are smuggled: refused.
    if (encoded && (hasLength || !chunked)) return refused(400);
    if (chunked) return measureChunked(bytes, bodyStart, limits);
    if (length > limits.maxBodyBytes) return refused(413);
    if (bytes.size() < bodyStart + length) return RequestExtent();
    return whole(bodyStart + length);
}

RequestGate::RequestGate(GateLimits limits, Answer answer, Note note)
    : limits_(limits), answer_(std::move(answer)), note_(std::move(note)) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = pipeEnds[0];
        wakeWrite_ = pipeEnds[1];
    }
    reader_ = std::thread([this] { readLoop(); });
    for (size_t i = 0; i < std::max<size_t>(1, limits_.workers); ++i)
        workers_.emplace_back([this] { workLoop(); });
}

RequestGate::~RequestGate() {
    stop();
    if (wakeRead_ >= 0) ::close(wakeRead_);
    if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

size_t RequestGate::held() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

void RequestGate::wake() {
    const char byte = 1;
    if (wakeWrite_ >= 0 && ::write(wakeWrite_, &byte, 1) < 0) {
        // A full pipe already wakes the reader.
    }
}

void RequestGate::admit(int socket) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!stopping_ && held_ < limits_.maxConnections) {
            ++held_;
            arrived_.push_back(socket);
            wake();
            return;
        }
    }
    // Past the bound: answered at once, never queued. What the client already sent is read and
    // dropped, so that the close does not reset the connection before the answer is read.
    sendAll(socket, gateAnswer(503));
    ::shutdown(socket, SHUT_WR);
    char scratch[4096];
    while (::recv(socket, scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
    }
    ::close(socket);
    if (note_) note_("{\"error\":\"too many connections held\",\"status\":503}");
}

void RequestGate::release() {
    std::lock_guard<std::mutex> lock(mutex_);
    --held_;
}

void RequestGate::refuse(int socket, int status) {
    sendAll(socket, gateAnswer(status));
    ::shutdown(socket, SHUT_WR);
    if (note_) note_("{\"error\":\"request refused\",\"status\":" + std::to_string(status) + "}");
}

bool RequestGate::readSome(int socket, Pending& pending) {
    char buffer[64 * 1024];
    while (true) {
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n <= 0) {
            // The client went away before its request was whole.
            ::close(socket);
            release();
            return false;
        }
        pending.bytes.append(buffer, size_t(n));
        const RequestExtent extent = measureRequest(pending.bytes, limits_);
        if (extent.kind == RequestExtent::Refused) {
            refuse(socket, extent.status);
            pending.bytes.clear();
            pending.headersDone = true;
            pending.draining = true;
            pending.accepted = Clock::now();
            return true;
        }
        if (extent.kind == RequestExtent::Whole) {
            pending.bytes.resize(extent.size);
            setBlocking(socket, true);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                whole_.emplace_back(socket, std::move(pending.bytes));
            }
            work_.notify_one();
            return false;
        }
        pending.headersDone = pending.bytes.find("\r\n\r\n") != std::string::npos;
    }
    return true;
}

void RequestGate::readLoop() {
    std::vector<pollfd> fds;
    while (true) {
        std::vector<int> arrived;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            arrived.swap(arrived_);
        }
        const Clock::time_point now = Clock::now();
        for (int socket : arrived) {
            setBlocking(socket, false);
            Pending pending;
            pending.accepted = now;
            reading_[socket] = std::move(pending);
        }
        // Deadlines passed: a request not whole in time, or a refused connection drained enough.
        Clock::time_point next = now + std::chrono::seconds(1);
        for (auto it = reading_.begin(); it != reading_.end();) {
            Pending& pending = it->second;
            const Clock::time_point deadline =
                pending.accepted + (pending.draining      ? kDrainTime
                                    : pending.headersDone ? limits_.requestTimeout
                                                          : limits_.headerTimeout);
            if (deadline > now) {
                next = std::min(next, deadline);
                ++it;
                continue;
            }
            if (pending.draining) {
                ::close(it->first);
                release();
                it = reading_.erase(it);
                continue;
            }
            refuse(it->first, 408);
            pending.bytes.clear();
            pending.draining = true;
            pending.accepted = now;
            next = std::min(next, now + kDrainTime);
            ++it;
        }
        fds.clear();
        fds.push_back(pollfd{wakeRead_, POLLIN, 0});
        for (const auto& entry : reading_) fds.push_back(pollfd{entry.first, POLLIN, 0});
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
        const int ready = ::poll(fds.data(), nfds_t(fds.size()), int(std::max<long long>(1, wait)));
        if (ready <= 0) continue;
        if (fds[0].revents) {
            char scratch[256];
            while (::read(wakeRead_, scratch, sizeof scratch) > 0) {
            }
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            auto found = reading_.find(fds[i].fd);
            if (found == reading_.end()) continue;
            Pending& pending = found->second;
            if (pending.draining) {
                char scratch[64 * 1024];
                ssize_t n = 0;
                while ((n = ::recv(fds[i].fd, scratch, sizeof scratch, 0)) > 0) {
                }
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                    ::close(fds[i].fd);
                    release();
                    reading_.erase(found);
                }
                continue;
            }
            if (!readSome(fds[i].fd, pending)) reading_.erase(found);
        }
    }
    for (const auto& entry : reading_) {
        closeSocket(entry.first);
        release();
    }
    reading_.clear();
    std::vector<int> arrived;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        arrived.swap(arrived_);
    }
    for (int socket : arrived) {
        closeSocket(socket);
        release();
    }
}

void RequestGate::workLoop() {
    while (true) {
        std::pair<int, std::string> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            work_.wait(lock, [this] { return stopping_ || !whole_.empty(); });
            if (stopping_) return;
            job = std::move(whole_.front());
            whole_.pop_front();
        }
        answer_(job.first, std::move(job.second));
        release();
    }
}

void RequestGate::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ && !reader_.joinable()) return;
        stopping_ = true;
    }
    wake();
    work_.notify_all();
    if (reader_.joinable()) reader_.join();
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
    workers_.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& job : whole_) {
        closeSocket(job.first);
        --held_;
    }
    whole_.clear();
}

}  // namespace clubsim::gameserver
