#include "platform/engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "platform/engine/CurlWorker.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/Runtime.h"

namespace engine {

HttpClient* HttpClient::getInstance() {
    static HttpClient* instance = [] {
        // The worker registers its reset hook first, so the client's hook (run earlier, in
        // reverse order) drops the requests before the worker stops.
        CurlWorker::shared();
        auto* created = new HttpClient();
        Runtime::onReset([created] { created->reset(); });
        return created;
    }();
    return instance;
}

void HttpClient::reset() {
    std::map<uint64_t, HttpRequest*> dropped;
    dropped.swap(pending_);
    for (auto& entry : dropped) {
        CurlWorker::shared().cancel(entry.first);
        entry.second->release();
    }
    connectTimeoutMs_ = kDefaultTimeoutMs;
    readTimeoutMs_ = kDefaultTimeoutMs;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    const uint64_t id = CurlWorker::nextId();
    pending_.emplace(id, request);

    auto post = [](CurlResult&& result) {
        auto shared = std::make_shared<CurlResult>(std::move(result));
        Runtime::postToMainThread([shared] { HttpClient::getInstance()->deliver(*shared); });
    };
    if (request->getRequestType() == HttpRequest::Type::UNKNOWN) {
        CurlResult result;
        result.id = id;
        result.transportCode = CURLE_UNSUPPORTED_PROTOCOL;
        result.errorText = "request type not set";
        post(std::move(result));
        return;
    }
    CurlJob job;
    job.id = id;
    job.method =
        request->getRequestType() == HttpRequest::Type::POST ? CurlJob::Method::Post : CurlJob::Method::Get;
    job.url = request->getUrl();
    job.headers = request->getHeaders();
    job.body = request->getRequestBody();
    job.connectTimeoutMs = std::max(connectTimeoutMs_, s_timeoutFloorMs);
    job.readTimeoutMs = std::max(readTimeoutMs_, s_timeoutFloorMs);
    job.maxBodyBytes = kMaxAnswerBytes;
    CurlWorker::shared().submit(std::move(job), post);
}

void HttpClient::deliver(CurlResult& result) {
    auto it = pending_.find(result.id);
    if (it == pending_.end()) return;  // dropped by a reset
    HttpRequest* request = it->second;
    pending_.erase(it);

    auto* response = new HttpResponse(request);
    // The response now holds the request; give up the reference taken in send().
    request->release();
    response->setSucceed(result.succeeded);
    response->setResponseCode(result.responseCode);
    response->setTransportResult(result.transportCode);
    response->setErrorBuffer(result.errorText);
    response->setResponseData(std::move(result.body));
    response->setResponseHeaders(std::move(result.responseHeaders));
    // Keeps the response (and with it the request) alive even if the handler throws.
    std::unique_ptr<HttpResponse, void (*)(HttpResponse*)> guard(response,
                                                                 [](HttpResponse* r) { r->release(); });
    if (!request->hasResponseCallback() || !request->isTargetAlive()) return;
    // A copy, so that a handler that rebinds the request does not destroy itself while running.
    HttpRequest::ResponseHandler handler = request->getResponseHandler();
    handler(this, response);
}

}  // namespace engine
