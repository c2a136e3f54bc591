#include "framework/CCFileManager.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace QuorvelLib {
namespace {

std::string text(const char* path) {
    return path ? std::string(path) : std::string();
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// Index of the later of the last "/" and the last "\", or npos.
size_t lastSeparator(const std::string& path) {
    return path.find_last_of("/\\");
}

// The folder below base, made when missing; its text followed by "/".
std::string folderIn(const std::string& base, const char* name) {
    const std::string folder = base + text(name);
    CCFileManager::makeDir(folder.c_str());
    return folder + "/";
}

}  // namespace

std::string CCFileManager::getFileExt(const char* path) {
    const std::string p = text(path);
    const size_t dot = p.rfind('.');
    return dot == std::string::npos ? std::string() : p.substr(dot);
}

std::string CCFileManager::getFileNameWithoutExt(const char* path) {
    std::string p = text(path);
    const size_t dot = p.rfind('.');
    if (dot != std::string::npos) p.erase(dot);
    const size_t sep = lastSeparator(p);
    return sep == std::string::npos ? p : p.substr(sep + 1);
}

std::string CCFileManager::getFileName(const char* path) {
    const std::string p = text(path);
    const size_t sep = lastSeparator(p);
    return sep == std::string::npos ? p : p.substr(sep + 1);
}

std::string CCFileManager::getFileDir(const char* path) {
    const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(text(path));
    const size_t sep = lastSeparator(full);
    return sep == std::string::npos ? std::string("./") : full.substr(0, sep);
}

std::string CCFileManager::getParentPath(const char* path) {
    std::string p = text(path);
    while (!p.empty() && isSeparator(p.back())) p.pop_back();
    const size_t sep = lastSeparator(p);
    return sep == std::string::npos ? std::string() : p.substr(0, sep);
}

bool CCFileManager::makeDir(const char* path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string dir = text(path);
    if (files->isDirectoryExist(dir)) return true;
    const std::string parent = getParentPath(dir.c_str());
    if (!parent.empty() && !files->isDirectoryExist(parent)) makeDir(parent.c_str());
    files->createDirectory(dir);
    if (files->isDirectoryExist(dir)) return true;
    engine::log("makeDir failed,,%s", dir.c_str());
    return false;
}

std::string CCFileManager::getLibraryPath() {
    return folderIn(engine::FileUtils::getInstance()->getWritablePath(), "/Library");
}

std::string CCFileManager::getCachePath() {
    return folderIn(getLibraryPath(), "Cache");
}

std::string CCFileManager::getDocumentPath() {
    return folderIn(engine::FileUtils::getInstance()->getWritablePath(), "/Documents");
}

std::string CCFileManager::getPathInLibrary(const char* name) {
    return folderIn(getLibraryPath(), name);
}

std::string CCFileManager::getPathInCache(const char* name) {
    return folderIn(getCachePath(), name);
}

std::string CCFileManager::getPathInDocument(const char* name) {
    return folderIn(getDocumentPath(), name);
}

}  // namespace QuorvelLib
