/*
 * Stores a request's body and its answer handler, together with whether that handler depends on a
 * target.
 */
#include "platform/engine/HttpRequest.h"

namespace engine {

void HttpRequest::setRequestData(const char* data, size_t length) {
    if (!data || length == 0) {
        body_.clear();
        return;
    }
    body_.assign(data, data + length);
}

void HttpRequest::setResponseCallback(const TargetHandle& target, ResponseHandler handler) {
    handler_ = std::move(handler);
    target_ = target.link();
    bound_ = true;
}

void HttpRequest::setResponseCallback(ResponseHandler handler) {
    handler_ = std::move(handler);
    // Drops an earlier target, so its end no longer silences the answer.
    target_ = TargetHandle::Link();
    bound_ = false;
}

}  // namespace engine
