/*
 * Pairs one retain of the request with one release, and accepts a null request.
 */
#include "platform/engine/HttpResponse.h"

#include "platform/engine/HttpRequest.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_) request_->release();
}

}  // namespace engine
