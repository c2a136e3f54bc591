#include "platform/engine/CurlWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/engine/Runtime.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The only schemes a transfer may use, for its own URL and for every redirect it follows.
constexpr char kAllowedProtocols[] = "http,https";
// The longest the network thread sleeps in one poll; a read time-out that falls due earlier
// shortens the wait.
constexpr long kPollMs = 1000;

}  // namespace

// One transfer in flight. libcurl's callbacks are static members so that they can reach the
// transfer's state; each of them catches everything, since an exception must never unwind
// through libcurl's C frames.
struct CurlWorker::Transfer {
    enum class Stop { None, BodyTooLarge, HeadersTooLarge, OutOfMemory };

    CurlJob job;
    Completion completion;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {0};
    CurlResult result;
    size_t headerBytes = 0;
    // Set when a callback ended the transfer, to report why.
    Stop stop = Stop::None;
    // False while a connection is being made, which the connect time-out bounds; the read
    // time-out counts only while connected.
    bool connected = false;
    Clock::time_point lastData = Clock::now();
    curl_off_t uploaded = 0;
    curl_off_t downloaded = 0;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    void sawData() { lastData = Clock::now(); }

    static size_t onBody(char* data, size_t size, size_t count, void* user) noexcept {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::vector<char>& body = t->result.body;
        // body.size() never exceeds the limit, so the subtraction cannot wrap.
        if (n > t->job.maxBodyBytes - body.size()) {
            t->stop = Stop::BodyTooLarge;
            return 0;
        }
        try {
            if (body.capacity() - body.size() < n) {
                // Doubling as usual, but the reservation never goes past the limit.
                const size_t doubled = std::max<size_t>(body.capacity() * 2, 16 * 1024);
                body.reserve(std::max(body.size() + n, std::min(t->job.maxBodyBytes, doubled)));
            }
            body.insert(body.end(), data, data + n);
        } catch (...) {
            t->stop = Stop::OutOfMemory;
            return 0;
        }
        t->sawData();
        return n;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) noexcept {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (n > kMaxHeaderBytes - t->headerBytes) {
            t->stop = Stop::HeadersTooLarge;
            return 0;
        }
        t->headerBytes += n;
        try {
            std::string line(data, n);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            if (!line.empty()) t->result.responseHeaders.push_back(std::move(line));
        } catch (...) {
            t->stop = Stop::OutOfMemory;
            return 0;
        }
        t->sawData();
        return n;
    }

    // Progress in either direction (the request body going out included) is data.
    static int onProgress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) noexcept {
        auto* t = static_cast<Transfer*>(user);
        if (dlnow != t->downloaded || ulnow != t->uploaded) {
            t->downloaded = dlnow;
            t->uploaded = ulnow;
            t->sawData();
        }
        return 0;
    }

    // A socket for a new connection (the first one, or one for a redirect): connecting again.
    static int onSocket(void* user, curl_socket_t, curlsocktype) noexcept {
        static_cast<Transfer*>(user)->connected = false;
        return CURL_SOCKOPT_OK;
    }

    // The connection is up (handshakes done) and the request is about to go out.
    static int onConnected(void* user, char*, char*, int, int) noexcept {
        auto* t = static_cast<Transfer*>(user);
        t->connected = true;
        t->sawData();
        return CURL_PREREQFUNC_OK;
    }

    // Sets up the easy handle; false when libcurl refuses a setting that the transfer relies on.
    bool prepare() {
        easy = curl_easy_init();
        if (!easy) return false;
        CURL* e = easy;
        bool ok = curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_URL, job.url.c_str()) == CURLE_OK;
        if (!ok) return false;
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        // No signals from libcurl; its sends use MSG_NOSIGNAL, so a peer that closes never
        // raises SIGPIPE either.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PRIVATE, this);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
        // An answer that announces a larger body is refused before any of it is read.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(e, CURLOPT_SOCKOPTFUNCTION, &Transfer::onSocket);
        curl_easy_setopt(e, CURLOPT_SOCKOPTDATA, this);
        curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &Transfer::onConnected);
        curl_easy_setopt(e, CURLOPT_PREREQDATA, this);
        for (const std::string& h : job.headers) headers = curl_slist_append(headers, h.c_str());
        // No "Expect: 100-continue" round trip for larger bodies: the headers go out as given.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
        if (job.method == CurlJob::Method::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, job.body.empty() ? "" : job.body.data());
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        return true;
    }

    // Fills the result from the transfer's outcome.
    void conclude(CURLcode code) {
        CurlResult& r = result;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.responseCode);
        if (code == CURLE_WRITE_ERROR && stop != Stop::None) {
            code = stop == Stop::OutOfMemory ? CURLE_OUT_OF_MEMORY : CURLE_FILESIZE_EXCEEDED;
        }
        r.transportCode = code;
        if (code == CURLE_FILESIZE_EXCEEDED) {
            r.errorText = stop == Stop::HeadersTooLarge
                              ? "answer headers larger than " + std::to_string(kMaxHeaderBytes) + " bytes"
                              : "answer larger than " + std::to_string(job.maxBodyBytes) + " bytes";
        } else if (code == CURLE_OUT_OF_MEMORY) {
            r.errorText = "out of memory while receiving the answer";
        } else if (code != CURLE_OK) {
            r.errorText = error[0] ? error : curl_easy_strerror(code);
        } else if (r.responseCode < 200 || r.responseCode > 299) {
            r.errorText = "HTTP status " + std::to_string(r.responseCode);
        } else {
            r.succeeded = true;
        }
        if (code == CURLE_FILESIZE_EXCEEDED || code == CURLE_OUT_OF_MEMORY) {
            // No part of an answer that was refused is handed on; its memory goes at once.
            std::vector<char>().swap(r.body);
        }
    }

    void concludeTimedOut() {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.responseCode);
        result.transportCode = CURLE_OPERATION_TIMEDOUT;
        result.errorText = "read timed out: no data for " + std::to_string(job.readTimeoutMs) + " ms";
    }
};

namespace {

// Writes the body next to the target and renames it over the target, so readers never see a
// partial file. Returns errno on failure, 0 on success.
int writeOutput(const std::string& path, const std::vector<char>& body) {
    const std::string temporary = path + ".part";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return errno ? errno : EIO;
    const bool written = body.empty() || std::fwrite(body.data(), 1, body.size(), f) == body.size();
    int error = written ? 0 : (errno ? errno : EIO);
    if (std::fclose(f) != 0 && error == 0) error = errno ? errno : EIO;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno ? errno : EIO;
    if (error != 0) std::remove(temporary.c_str());
    return error;
}

}  // namespace

CurlWorker& CurlWorker::shared() {
    static CurlWorker worker;
    return worker;
}

uint64_t CurlWorker::nextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

CurlWorker::CurlWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // The network thread posts into the main-thread queue: make sure that queue is built before
    // this object, so it is destroyed after this object stops the thread at exit.
    Runtime::pendingMainThreadTasks();
    Runtime::onReset([this] { reset(); });
}

CurlWorker::~CurlWorker() {
    stopThread();
    curl_global_cleanup();
}

void CurlWorker::ensureStarted() {
    // Called with mutex_ held.
    if (thread_.joinable()) return;
    multi_ = curl_multi_init();
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
}

void CurlWorker::wake() {
    // Called with mutex_ held; curl_multi_wakeup may be called from any thread.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlWorker::submit(CurlJob job, Completion completion) {
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    transfer->completion = std::move(completion);
    transfer->result.id = transfer->job.id;
    std::lock_guard<std::mutex> lock(mutex_);
    ensureStarted();
    incoming_.push_back(std::move(transfer));
    wake();
}

void CurlWorker::cancel(uint64_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(incoming_.begin(), incoming_.end(),
                           [id](const std::unique_ptr<Transfer>& t) { return t->job.id == id; });
    if (it != incoming_.end()) {
        incoming_.erase(it);
        return;
    }
    cancelled_.push_back(id);
    wake();
}

size_t CurlWorker::activeCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return active_ + incoming_.size();
}

void CurlWorker::reset() {
    stopThread();
}

void CurlWorker::stopThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable()) return;
        stopping_ = true;
        wake();
    }
    thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.clear();
    cancelled_.clear();
    active_ = 0;
    stopping_ = false;
}

void CurlWorker::run() {
    CURLM* multi = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        multi = static_cast<CURLM*>(multi_);
    }
    std::map<uint64_t, std::unique_ptr<Transfer>> active;
    auto drop = [&](uint64_t id) {
        auto it = active.find(id);
        if (it == active.end()) return;
        curl_multi_remove_handle(multi, it->second->easy);
        active.erase(it);
    };
    // Hands the result on and forgets the transfer.
    auto complete = [&](Transfer* t) {
        CurlResult& r = t->result;
        if (r.succeeded && !t->job.outputPath.empty()) {
            r.fileError = writeOutput(t->job.outputPath, r.body);
            if (r.fileError != 0) {
                r.succeeded = false;
                r.errorText =
                    std::string("cannot write ") + t->job.outputPath + ": " + std::strerror(r.fileError);
            }
            r.body.clear();
        }
        Completion completion = std::move(t->completion);
        CurlResult result = std::move(r);
        drop(result.id);
        try {
            if (completion) completion(std::move(result));
        } catch (...) {
            // Only an allocation failure gets here; the network thread must go on.
        }
    };

    for (;;) {
        std::vector<std::unique_ptr<Transfer>> added;
        std::vector<uint64_t> cancelled;
        bool stopping;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            added.swap(incoming_);
            cancelled.swap(cancelled_);
            stopping = stopping_;
            // Counted at once, so that activeCount() never reads zero while a transfer that
            // left the queue has not yet been reported.
            active_ = active.size() + added.size();
        }
        if (stopping) break;
        for (uint64_t id : cancelled) drop(id);
        for (auto& t : added) {
            Transfer* raw = t.get();
            if (!raw->prepare()) {
                raw->result.transportCode = CURLE_FAILED_INIT;
                raw->result.errorText = curl_easy_strerror(CURLE_FAILED_INIT);
                try {
                    raw->completion(std::move(raw->result));
                } catch (...) {
                }
                continue;
            }
            raw->sawData();
            curl_multi_add_handle(multi, raw->easy);
            active.emplace(raw->job.id, std::move(t));
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            t->conclude(msg->data.result);
            complete(t);
        }

        // The read time-out: a connected transfer on which nothing moved for that long ends.
        const Clock::time_point now = Clock::now();
        long waitMs = kPollMs;
        std::vector<Transfer*> silent;
        for (auto& entry : active) {
            Transfer& t = *entry.second;
            if (!t.connected || t.job.readTimeoutMs <= 0) continue;
            const auto due = t.lastData + std::chrono::milliseconds(t.job.readTimeoutMs);
            if (now >= due) {
                silent.push_back(&t);
            } else {
                const long left = static_cast<long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count());
                waitMs = std::min(waitMs, std::max(1L, left + 1));
            }
        }
        for (Transfer* t : silent) {
            t->concludeTimedOut();
            complete(t);
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            active_ = active.size();
        }
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(waitMs), nullptr);
    }

    for (auto& entry : active) curl_multi_remove_handle(multi, entry.second->easy);
    active.clear();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        multi_ = nullptr;
    }
    curl_multi_cleanup(multi);
}

}  // namespace engine
