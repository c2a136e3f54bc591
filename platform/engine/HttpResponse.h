#pragma once
// The answer to one HttpRequest, handed to the request's handler on the main thread. Success
// means an answer with a 2xx status arrived; no connection, a time-out, a broken transfer and an
// HTTP error status are failures, with the status (0 when none came) and an error text. The
// body stays valid while the handler runs (longer if the handler retains the response).
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class HttpRequest;

class HttpResponse : public Ref {
public:
    // Retains the request for as long as the response lives.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    bool isSucceed() const { return succeeded_; }
    long getResponseCode() const { return responseCode_; }
    const std::string& getErrorBuffer() const { return errorBuffer_; }
    // libcurl's result code for the transfer (0 when it went through, 28 for a time-out, ...).
    int getTransportResult() const { return transportResult_; }
    std::vector<char>* getResponseData() { return &body_; }
    const std::vector<char>& getResponseBody() const { return body_; }
    std::string getResponseDataString() const { return std::string(body_.begin(), body_.end()); }
    // Status line and header lines as received, without line ends.
    const std::vector<std::string>& getResponseHeaders() const { return headers_; }

    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setErrorBuffer(const std::string& text) { errorBuffer_ = text; }
    void setTransportResult(int code) { transportResult_ = code; }
    void setResponseData(std::vector<char> body) { body_ = std::move(body); }
    void setResponseHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }

private:
    HttpRequest* request_;
    bool succeeded_ = false;
    long responseCode_ = 0;
    int transportResult_ = 0;
    std::string errorBuffer_;
    std::vector<char> body_;
    std::vector<std::string> headers_;
};

}  // namespace engine
