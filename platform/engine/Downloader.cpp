#include "platform/engine/Downloader.h"

#include <curl/curl.h>

#include "platform/engine/CurlWorker.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Runtime.h"

namespace engine {
namespace {

std::vector<Downloader::Task>& started() {
    static std::vector<Downloader::Task>* tasks = [] {
        auto* created = new std::vector<Downloader::Task>();
        Runtime::onReset([created] { created->clear(); });
        return created;
    }();
    return *tasks;
}

}  // namespace

Downloader::~Downloader() {
    for (const auto& entry : pending_) CurlWorker::shared().cancel(entry.first);
}

void Downloader::setTimeoutsMs(long connectMs, long readMs) {
    connectTimeoutMs_ = connectMs;
    readTimeoutMs_ = readMs;
}

std::vector<Downloader::Task> Downloader::startedTasks() {
    return started();
}

std::shared_ptr<const Downloader::Task> Downloader::createDownloadFileTask(const std::string& url,
                                                                           const std::string& storagePath,
                                                                           const std::string& identifier) {
    auto task = std::make_shared<Task>();
    task->id = CurlWorker::nextId();
    task->requestURL = url;
    task->storagePath = storagePath;
    task->identifier = identifier;
    started().push_back(*task);
    pending_.emplace(task->id, task);

    const TargetHandle::Link link = handle_.link();
    const uint64_t id = task->id;
    auto post = [link, this, id](CurlResult&& result) {
        auto shared = std::make_shared<CurlResult>(std::move(result));
        Runtime::postToMainThread([link, this, id, shared] {
            // The file landed (or a partial one went): lookups made before may be stale, also
            // when the downloader is gone.
            FileUtils::getInstance()->forgetFoundPaths();
            if (link.alive()) finish(id, *shared);
        });
    };
    if (url.empty() || storagePath.empty()) {
        const std::string description = url.empty() ? "no URL" : "no storage path";
        Runtime::postToMainThread([link, this, id, description] {
            if (!link.alive()) return;
            if (std::shared_ptr<const Task> t = takePending(id)) fail(*t, kErrorInvalidTask, 0, description);
        });
        return task;
    }
    CurlJob job;
    job.id = id;
    job.url = url;
    job.outputPath = storagePath;
    job.connectTimeoutMs = connectTimeoutMs_;
    job.readTimeoutMs = readTimeoutMs_;
    job.maxBodyBytes = kMaxFileBytes;
    CurlWorker::shared().submit(std::move(job), post);
    return task;
}

std::shared_ptr<const Downloader::Task> Downloader::takePending(uint64_t id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return nullptr;
    std::shared_ptr<const Task> task = it->second;
    pending_.erase(it);
    return task;
}

void Downloader::finish(uint64_t id, const CurlResult& result) {
    const std::shared_ptr<const Task> task = takePending(id);
    if (!task) return;
    if (result.succeeded) {
        // Copied first: the callback may destroy this downloader.
        SuccessCallback success = onFileTaskSuccess;
        if (success) success(*task);
        return;
    }
    if (result.fileError != 0) {
        fail(*task, kErrorFileOperation, result.fileError, result.errorText);
    } else if (result.transportCode != CURLE_OK) {
        fail(*task, kErrorNetwork, result.transportCode, result.errorText);
    } else {
        fail(*task, kErrorHttpStatus, static_cast<int>(result.responseCode), result.errorText);
    }
}

void Downloader::fail(const Task& task, int code, int internalCode, const std::string& description) {
    ErrorCallback error = onTaskError;
    if (error) error(task, code, internalCode, description);
}

}  // namespace engine
