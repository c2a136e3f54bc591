/*
 * Builds a private directory tree for a test, points the engine's file-utilities singleton at it,
 * and writes fixtures there with standard streams and the minizip API. That singleton is shared,
 * so with two objects alive the later one's roots win, and destroying either resets it for both.
 * Failures to create or write are reported as non-fatal test failures, so the calling test runs
 * on.
 */
#include "tests/support/TempRoots.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/engine/FileUtils.h"

namespace fs = std::filesystem;

namespace testsupport {

TempRoots::TempRoots() {
    std::error_code ec;
    // mkdtemp overwrites the six X characters in place, so the pattern must be a mutable string;
    // afterwards it holds the real directory name.
    std::string pattern = (fs::temp_directory_path(ec) / "clubsim-XXXXXX").string();
    if (!::mkdtemp(&pattern[0])) {
        ADD_FAILURE() << "cannot create a temporary directory from " << pattern;
    }
    base_ = pattern;
    writable_ = base_ + "/writable/";
    resources_ = base_ + "/resources";
    fs::create_directories(writable_, ec);
    fs::create_directories(resources_, ec);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Reset comes first because it restores the start-up state, which would discard roots set
    // before it.
    files->reset();
    files->setWritablePath(writable_);
    files->setResourceRoot(resources_);
}

TempRoots::~TempRoots() {
    engine::FileUtils::getInstance()->reset();
    std::error_code ec;
    fs::remove_all(base_, ec);
}

std::string TempRoots::putResource(const std::string& relativePath, const std::string& contents) const {
    const std::string path = resources_ + "/" + relativePath;
    writeFile(path, contents);
    return path;
}

std::string TempRoots::putWritable(const std::string& relativePath, const std::string& contents) const {
    const std::string path = writable_ + relativePath;
    writeFile(path, contents);
    return path;
}

void TempRoots::writeFile(const std::string& fullPath, const std::string& contents) {
    std::error_code ec;
    fs::create_directories(fs::path(fullPath).parent_path(), ec);
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // This also catches a failed open, since writing to an unopened stream sets its error state.
    if (!out) ADD_FAILURE() << "cannot write fixture " << fullPath;
    // Written beside the file utilities, as another program would: their lookups are stale.
    engine::FileUtils::getInstance()->forgetFoundPaths();
}

std::string TempRoots::readFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    // A missing file reads as an empty string, just like an empty one; exists() tells them apart.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempRoots::exists(const std::string& fullPath) {
    std::error_code ec;
    return fs::exists(fullPath, ec);
}

void TempRoots::writeZip(const std::string& fullPath,
                         const std::vector<std::pair<std::string, std::string>>& entries,
                         const std::string& comment) {
    std::error_code ec;
    fs::create_directories(fs::path(fullPath).parent_path(), ec);
    zipFile zip = zipOpen(fullPath.c_str(), APPEND_STATUS_CREATE);
    if (!zip) {
        ADD_FAILURE() << "cannot create zip " << fullPath;
        return;
    }
    for (const auto& entry : entries) {
        zip_fileinfo info{};
        int rc = zipOpenNewFileInZip(zip, entry.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                     Z_DEFLATED, Z_DEFAULT_COMPRESSION);
        // Directory entries and empty files have no bytes to write, but are still opened and
        // closed so that they appear in the archive.
        if (rc == ZIP_OK && !entry.second.empty()) {
            rc = zipWriteInFileInZip(zip, entry.second.data(), static_cast<unsigned>(entry.second.size()));
        }
        if (rc == ZIP_OK) rc = zipCloseFileInZip(zip);
        if (rc != ZIP_OK) ADD_FAILURE() << "cannot add " << entry.first << " to " << fullPath;
    }
    // Closing writes the zip's central directory, without which readers cannot list the entries.
    zipClose(zip, comment.empty() ? nullptr : comment.c_str());
    engine::FileUtils::getInstance()->forgetFoundPaths();
}

std::string TempRoots::damaged(const std::string& whole, const std::string& kind, std::mt19937& random) {
    std::string damaged = whole;
    if (kind == "cut") {
        // For 10 bytes the new length is 0 to 9, so the copy is always shorter.
        damaged.resize(std::uniform_int_distribution<size_t>(0, whole.size() - 1)(random));
    } else {
        const size_t at = std::uniform_int_distribution<size_t>(0, whole.size() - 1)(random);
        // The mask has exactly one bit set, so the byte always changes: 0x41 with bit 1 flipped
        // becomes 0x43.
        damaged[at] = char(uint8_t(damaged[at]) ^ (1u << (random() % 8)));
    }
    return damaged;
}

}  // namespace testsupport
