/*
 * Stores the chat history's records on disk as Thrift binary data. The public overloads fix the
 * record type and pass it to one template for reading and one for writing, so both records follow
 * the same path and report failure as false.
 */
#include "net/ChatHistoryFiles.h"

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <memory>

#include "codec/Thriftserialize.h"
#include "platform/engine/FileUtils.h"

namespace tq {
namespace {

template <class T>
bool readRecord(T* record, const std::string& path) {
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return false;
    return Thriftserialize::deserialize(record, path.c_str());
}

template <class T>
bool writeRecord(const T& record, const std::string& path) {
    // Errors thrown while encoding become false here. Encoding finishes in memory before the file
    // is touched.
    try {
        auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>(1024);
        apache::thrift::protocol::TBinaryProtocol protocol(buffer);
        record.write(&protocol);
        uint8_t* bytes = nullptr;
        uint32_t size = 0;
        buffer->getBuffer(&bytes, &size);
        // bytes points into memory owned by buffer, so buffer must outlive this call.
        return engine::FileUtils::getInstance()->writeBytesToFile(bytes, size, path);
    } catch (...) {
        return false;
    }
}

}  // namespace

bool ChatHistoryFiles::read(clubsim::structs::ChatRequest* record, const std::string& path) {
    return readRecord(record, path);
}

bool ChatHistoryFiles::read(DayIndex* record, const std::string& path) {
    return readRecord(record, path);
}

bool ChatHistoryFiles::write(const clubsim::structs::ChatRequest& record, const std::string& path) {
    return writeRecord(record, path);
}

bool ChatHistoryFiles::write(const DayIndex& record, const std::string& path) {
    return writeRecord(record, path);
}

}  // namespace tq
