#pragma once
// The state store on a temporary writable directory and resource root: record files written
// and read the way the game keeps them (one bare binary record, or a checked copy framing one),
// and the save directory.
#include <gtest/gtest.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <memory>
#include <string>

#include "codec/CheckedSaveFile.h"
#include "platform/engine/FileUtils.h"
#include "tests/game/StoreTest.h"
#include "tests/support/TempRoots.h"

namespace storetest {

template <class T>
std::string bytesOf(const T& record) {
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    record.write(&protocol);
    return buffer->getBufferAsString();
}

// The record of a save file's bytes: a checked copy's frame is checked and taken off first.
template <class T>
T recordOf(const std::string& file) {
    std::string bytes = file;
    if (Thriftserialize::CheckedSaveFile::looksFramed(file))
        EXPECT_TRUE(Thriftserialize::CheckedSaveFile::unframe(file, &bytes, nullptr)) << "a copy that checks";
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>(
        reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data())), uint32_t(bytes.size()));
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    T record;
    record.read(&protocol);
    return record;
}

class StoreFilesTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        roots = std::make_unique<testsupport::TempRoots>();
    }
    void TearDown() override {
        roots.reset();
        StoreTest::TearDown();
    }

    // A new process on the same device: every singleton starts afresh over the same files.
    void restart() {
        engine::Runtime::resetAll();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(roots->writablePath());
        files->setResourceRoot(roots->resourceRoot());
        begin();
    }

    // Library/save/ of the writable directory, as the game names it.
    std::string savePath(const std::string& name) const {
        return roots->writablePath() + "Library/save/" + name;
    }
    void putSave(const std::string& name, const std::string& bytes) const {
        roots->putWritable("Library/save/" + name, bytes);
    }
    std::string readSave(const std::string& name) const {
        return testsupport::TempRoots::readFile(savePath(name));
    }
    bool saveExists(const std::string& name) const { return testsupport::TempRoots::exists(savePath(name)); }

    std::unique_ptr<testsupport::TempRoots> roots;
};

}  // namespace storetest
