#include "framework/DigestZip.h"

#include <cstdio>
#include <vector>

#include "framework/CCFileManager.h"
#include "framework/StringUtils.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Md5.h"
#include "platform/engine/ZipReader.h"

namespace QuorvelLib {
namespace {

// An absolute name, or one with a ".." component, would be written outside the target.
bool staysInsideTarget(const std::string& entryName) {
    if (!entryName.empty() && entryName[0] == '/') return false;
    for (const std::string& component : split(entryName.c_str(), '/')) {
        if (component == "..") return false;
    }
    return true;
}

// Existence as the C library sees the path that the entry is then written to.
bool canOpenForReading(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// Every folder on the way to a file entry, from the outermost in.
bool makeEntryFolders(const std::string& targetDir, const std::string& entryName) {
    for (size_t slash = entryName.find('/'); slash != std::string::npos;
         slash = entryName.find('/', slash + 1)) {
        const std::string folder = targetDir + entryName.substr(0, slash);
        if (!canOpenForReading(folder) && !CCFileManager::makeDir(folder.c_str())) return false;
    }
    return true;
}

// The current entry's bytes into a new file. A short write or bytes that fail the entry's
// checksum count as a failure: the file on disk is then not the archived one.
bool writeEntry(engine::ZipReader& zip, const std::string& outPath) {
    if (!zip.openCurrentEntry()) return false;
    FILE* out = std::fopen(outPath.c_str(), "wb");
    if (!out) {
        zip.closeCurrentEntry();
        return false;
    }
    std::vector<char> chunk(engine::ZipReader::kReadChunkSize);
    bool written = true;
    int n;
    while ((n = zip.readCurrentEntry(chunk.data(), engine::ZipReader::kReadChunkSize)) > 0) {
        if (std::fwrite(chunk.data(), 1, size_t(n), out) != size_t(n)) {
            written = false;
            break;
        }
    }
    if (n < 0) written = false;
    if (std::fclose(out) != 0) written = false;
    const bool checked = zip.closeCurrentEntry();
    return written && checked;
}

bool failUnzip(const char* what, const std::string& detail) {
    engine::log("unZip failed,,%s,,%s", what, detail.c_str());
    return false;
}

}  // namespace

std::string getFullPath(const char* name) {
    return engine::FileUtils::getInstance()->fullPathForFilename(name ? name : "");
}

std::string getFileMd5(const char* path) {
    return engine::Md5::ofFile(path ? path : "");
}

namespace {

bool unpack(const std::string& archivePath, const std::string& targetDir);

}  // namespace

bool unZiptargetDir(const std::string& archivePath, const std::string& targetDir, const std::string&) {
    const bool unpacked = unpack(archivePath, targetDir);
    // Files were written beside the file utilities (all of them, or some before a failure).
    engine::FileUtils::getInstance()->forgetFoundPaths();
    return unpacked;
}

namespace {

bool unpack(const std::string& archivePath, const std::string& targetDir) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string fullTarget = files->fullPathForFilename(targetDir);
    if (fullTarget.empty()) fullTarget = targetDir;
    if (!files->isDirectoryExist(fullTarget)) CCFileManager::makeDir(fullTarget.c_str());
    // Entry names are appended directly; without the separator they would land beside the
    // target instead of inside it.
    const std::string base = targetDir.empty() || targetDir.back() == '/' ? targetDir : targetDir + "/";

    std::string archive = files->fullPathForFilename(archivePath);
    if (archive.empty()) archive = archivePath;
    engine::ZipReader zip;
    if (!zip.open(files->getSuitableFOpen(archive))) return failUnzip("open", archivePath);
    engine::ZipGlobalInfo global;
    if (!zip.getGlobalInfo(global)) return failUnzip("global info", archivePath);

    for (unsigned long i = 0; i < global.entryCount; ++i) {
        engine::ZipEntryInfo info;
        char name[engine::ZipReader::kNameBufferSize];
        if (!zip.getCurrentEntryInfo(info, name, sizeof name)) return failUnzip("entry info", archivePath);
        const std::string entryName = name;
        if (!staysInsideTarget(entryName)) return failUnzip("entry outside the target", entryName);
        const std::string outPath = base + entryName;
        if (!entryName.empty() && entryName.back() == '/') {
            if (!CCFileManager::makeDir(outPath.c_str())) return failUnzip("folder", outPath);
        } else {
            if (!makeEntryFolders(base, entryName)) return failUnzip("folder", outPath);
            if (!writeEntry(zip, outPath)) return failUnzip("entry", outPath);
        }
        if (i + 1 < global.entryCount && !zip.goToNextEntry()) return failUnzip("next entry", archivePath);
    }
    return true;
}

}  // namespace

bool unZip(const std::string&, const std::string&) {
    return true;
}

bool unZip(const std::string&, int, const std::string&) {
    return true;
}

std::string compress_string(const std::string&, int) {
    return std::string();
}

std::string decompress_string(const std::string&) {
    return std::string();
}

}  // namespace QuorvelLib
