#pragma once
// Downloads files over HTTP on the network thread (CurlWorker) and reports each task's outcome
// on the main thread, through the success or the error callback. On success the file is in
// place at the storage path (written whole through a temporary file; its directory must exist).
// Destroying the downloader cancels its tasks: no callback of it runs afterwards, including
// answers already waiting in the main-thread queue.
//
// Transfers follow the HTTP client's rules (CurlWorker.h): http and https only, the read
// time-out is a time without data, and a file larger than kMaxFileBytes fails (kErrorNetwork,
// internal code 63) without writing anything.
//
// Errors: kErrorInvalidTask (no URL or storage path; internal code 0), kErrorNetwork (no
// connection, time-out, broken transfer, a refused scheme, a file over the limit; internal
// code = libcurl's result), kErrorHttpStatus
// (internal code = the status), kErrorFileOperation (internal code = errno).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/TargetHandle.h"

namespace engine {

struct CurlResult;

class Downloader {
public:
    struct Task {
        uint64_t id = 0;
        std::string requestURL;
        std::string storagePath;
        std::string identifier;
    };

    enum ErrorCode {
        kErrorInvalidTask = 1,
        kErrorNetwork = 2,
        kErrorHttpStatus = 3,
        kErrorFileOperation = 4
    };

    using SuccessCallback = std::function<void(const Task& task)>;
    using ErrorCallback = std::function<void(const Task& task, int errorCode, int errorCodeInternal,
                                             const std::string& description)>;

    static constexpr long kDefaultConnectTimeoutMs = 5000;
    static constexpr long kDefaultReadTimeoutMs = 30000;
    // Downloads are pictures; a file larger than this is refused.
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

    Downloader() = default;
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    std::shared_ptr<const Task> createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                                       const std::string& identifier = "");

    SuccessCallback onFileTaskSuccess;
    ErrorCallback onTaskError;

    // Read when a task is created.
    void setTimeoutsMs(long connectMs, long readMs);
    size_t pendingTaskCount() const { return pending_.size(); }

    // Every task created by any downloader since the last Runtime::resetAll(), in creation order.
    static std::vector<Task> startedTasks();

private:
    std::shared_ptr<const Task> takePending(uint64_t id);
    void finish(uint64_t id, const CurlResult& result);
    void fail(const Task& task, int code, int internalCode, const std::string& description);

    long connectTimeoutMs_ = kDefaultConnectTimeoutMs;
    long readTimeoutMs_ = kDefaultReadTimeoutMs;
    std::map<uint64_t, std::shared_ptr<const Task>> pending_;
    TargetHandle handle_;
};

}  // namespace engine
