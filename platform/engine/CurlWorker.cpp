#include "platform/engine/CurlWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/engine/Runtime.h"

namespace engine {

struct CurlWorker::Transfer {
    CurlJob job;
    Completion completion;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {0};
    CurlResult result;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::vector<char>*>(user);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* lines = static_cast<std::vector<std::string>*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) lines->push_back(line);
    return size * count;
}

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

bool prepare(void* transferPtr, CurlJob& job, CURL*& easy, curl_slist*& headers, char* error,
             CurlResult& result) {
    easy = curl_easy_init();
    if (!easy) return false;
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transferPtr);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
    // The whole transfer may take the connect allowance plus the read allowance, so a slow
    // connect does not eat into the time left for the answer.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.connectTimeoutMs + job.readTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &result.responseHeaders);
    for (const std::string& h : job.headers) headers = curl_slist_append(headers, h.c_str());
    // No "Expect: 100-continue" round trip for larger bodies: the headers go out as given.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (job.method == CurlJob::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.empty() ? "" : job.body.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    return true;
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
            if (!prepare(raw, raw->job, raw->easy, raw->headers, raw->error, raw->result)) {
                raw->result.transportCode = CURLE_FAILED_INIT;
                raw->result.errorText = curl_easy_strerror(CURLE_FAILED_INIT);
                raw->completion(std::move(raw->result));
                continue;
            }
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
            CurlResult& r = t->result;
            const CURLcode code = msg->data.result;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.responseCode);
            r.transportCode = code;
            if (code != CURLE_OK) {
                r.errorText = t->error[0] ? t->error : curl_easy_strerror(code);
            } else if (r.responseCode < 200 || r.responseCode > 299) {
                r.errorText = "HTTP status " + std::to_string(r.responseCode);
            } else {
                r.succeeded = true;
            }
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
            completion(std::move(result));
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            active_ = active.size();
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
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
