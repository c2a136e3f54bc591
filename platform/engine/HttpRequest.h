#pragma once
// One HTTP request as the game builds it: type, URL, header lines, body, tag, user data and the
// handler of its answer. Reference counted: created holding one reference, which the creator
// gives up after HttpClient::send (the client keeps its own until the handler has run).
// Main thread only.
//
// The handler is bound to a target through the target's TargetHandle: once the target is
// destroyed, its answer is dropped. A screen base class keeps one TargetHandle member and binds
// every request it sends to it:
//     request->setResponseCallback(httpTarget_, this, &Scene::onHttpRequestCompleted);
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/TargetHandle.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { UNKNOWN, GET, POST };
    using ResponseHandler = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    // Whole header lines, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    // Keeps its own copy of the bytes.
    void setRequestData(const char* data, size_t length);
    const char* getRequestData() const { return body_.empty() ? nullptr : body_.data(); }
    size_t getRequestDataSize() const { return body_.size(); }
    const std::vector<char>& getRequestBody() const { return body_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    // Opaque to the engine; handed back unchanged with the answer.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // The handler runs only while the target's handle lives.
    void setResponseCallback(const TargetHandle& target, ResponseHandler handler);
    template <typename T>
    void setResponseCallback(const TargetHandle& target, T* object,
                             void (T::*method)(HttpClient*, HttpResponse*)) {
        setResponseCallback(target,
                            [object, method](HttpClient* c, HttpResponse* r) { (object->*method)(c, r); });
    }
    // A handler bound to no target, for callers that outlive every answer.
    void setResponseCallback(ResponseHandler handler);
    bool hasResponseCallback() const { return static_cast<bool>(handler_); }
    // False once the bound target is gone (true for an unbound handler).
    bool isTargetAlive() const { return !bound_ || target_.alive(); }
    const ResponseHandler& getResponseHandler() const { return handler_; }

private:
    Type type_ = Type::UNKNOWN;
    std::string url_;
    std::vector<std::string> headers_;
    std::vector<char> body_;
    std::string tag_;
    void* userData_ = nullptr;
    ResponseHandler handler_;
    TargetHandle::Link target_;
    bool bound_ = false;
};

}  // namespace engine
