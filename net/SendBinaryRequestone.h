#pragma once
// The definition of the screen base's binary send, QuorvelLib::Scene::sendBinaryRequestone:
// encodes a request record and posts it from the sending screen under its call code. The net
// library holds its instance for every record of the request catalogue
// (SendBinaryRequestone.cpp), so senders need only framework/Scene.h; include this header to
// make an instance for a record outside the catalogue.
#include <boost/shared_array.hpp>
#include <cstddef>
#include <type_traits>

#include "codec/Thriftserialize.h"
#include "framework/Scene.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/Log.h"

namespace QuorvelLib {

// The body is the record's bare binary encoding, copied into the engine request, so the caller
// may destroy or change the record as soon as this returns. realsendBinary adds the header, the
// URL of the code, POST, the answer bound to this screen's handle and the code as the tag; the
// user data travels untouched. Nothing is logged of the body, which holds the login token.
// When the record cannot be encoded (null, or memory exhausted) nothing is posted and the
// screen is not called back: the failure is in the log.
template <class T>
void Scene::sendBinaryRequestone(int code, T request, void* userData) {
    static_assert(std::is_pointer<T>::value, "sendBinaryRequestone takes a pointer to the record");
    int length = 0;
    const boost::shared_array<char> body = Thriftserialize::serialize(request, &length);
    if (!body) {
        engine::log("sendBinaryRequestone failed, nothing posted for %d", code);
        return;
    }
    auto* http = new engine::HttpRequest();
    http->setUserData(userData);
    http->setRequestData(body.get(), static_cast<size_t>(length));
    realsendBinary(code, http);
}

}  // namespace QuorvelLib
