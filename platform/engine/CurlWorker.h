#pragma once
// The one network thread behind the HTTP client and the downloader: it runs every transfer with
// libcurl's multi interface, so any number of them are in flight at once, and hands each result
// to the transfer's completion on that thread. Nothing here touches engine objects; the
// completions post to the main thread themselves. Started on the first transfer; reset() (also
// run by Runtime::resetAll()) aborts every transfer and stops the thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct CurlJob {
    enum class Method { Get, Post };
    uint64_t id = 0;
    Method method = Method::Get;
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
    long connectTimeoutMs = 5000;
    long readTimeoutMs = 5000;
    // When set, a successful answer's body is written to this file (through a temporary file
    // renamed over it, so a failed transfer never leaves a partial file) instead of returned.
    std::string outputPath;
};

struct CurlResult {
    uint64_t id = 0;
    // The transfer finished and the status is 2xx (and the output file was written, if any).
    bool succeeded = false;
    // HTTP status; 0 when no answer came (no connection, time-out).
    long responseCode = 0;
    // libcurl's result code; 0 when the transfer itself went through.
    int transportCode = 0;
    std::string errorText;
    std::vector<char> body;
    std::vector<std::string> responseHeaders;
    // errno of a failed write of the output file; 0 otherwise.
    int fileError = 0;
};

class CurlWorker {
public:
    using Completion = std::function<void(CurlResult&&)>;

    static CurlWorker& shared();
    static uint64_t nextId();

    // Queues the transfer; the completion runs on the network thread unless the transfer is
    // cancelled or the worker reset first.
    void submit(CurlJob job, Completion completion);
    // Aborts a queued or running transfer; its completion does not run afterwards.
    void cancel(uint64_t id);
    void reset();
    // Transfers queued or running whose completion has not run yet.
    size_t activeCount() const;

    ~CurlWorker();

private:
    struct Transfer;
    CurlWorker();
    void ensureStarted();
    void run();
    void stopThread();
    void wake();

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::vector<uint64_t> cancelled_;
    size_t active_ = 0;
    bool stopping_ = false;
    void* multi_ = nullptr;
    std::thread thread_;
};

}  // namespace engine
