#pragma once
// The one network thread behind the HTTP client and the downloader: it runs every transfer with
// libcurl's multi interface, so any number of them are in flight at once, and hands each result
// to the transfer's completion on that thread. Nothing here touches engine objects; the
// completions post to the main thread themselves. Started on the first transfer; reset() (also
// run by Runtime::resetAll()) aborts every transfer and stops the thread.
//
// Every transfer speaks http or https only, on redirects too (at most kMaxRedirects of them);
// any other scheme ("file://", "ftp://", ...) fails with libcurl's code 1 before anything is
// read. Time-outs: connecting (name lookup and handshakes included) may take the connect
// time-out, once per connection; after that the read time-out is a time without data: the
// transfer fails with code 28 only when nothing has come in or gone out for that long, however
// long the whole transfer takes. The body may hold at most the job's maxBodyBytes: a larger
// answer, announced or streaming without end, fails with code 63 as soon as it passes the
// limit, and the memory kept for it never grows beyond the limit; the header lines of an answer
// may take at most kMaxHeaderBytes. libcurl's C callbacks never let an exception out.
#include <cstddef>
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
    // Longest time without data once connected; 0 means no limit.
    long readTimeoutMs = 5000;
    // Largest body kept; a larger answer fails the transfer.
    size_t maxBodyBytes = 16 * 1024 * 1024;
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
    static constexpr long kMaxRedirects = 5;
    static constexpr size_t kMaxHeaderBytes = 64 * 1024;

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
