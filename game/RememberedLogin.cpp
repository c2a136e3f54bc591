/*
 * Removes the record file and the stored password entry as two independent steps, whose failures
 * are logged and combined into one result.
 */
#include "game/RememberedLogin.h"

#include "framework/CCFileManager.h"
#include "platform/android/CredentialStore.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace tq {

std::string RememberedLogin::path() {
    return QuorvelLib::CCFileManager::getPathInLibrary("save") + kFileName;
}

bool RememberedLogin::forget() {
    const std::string file = path();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    bool gone = true;
    // A missing file counts as gone. A file that can't be removed only clears the flag, so the
    // password entry is still erased below.
    if (files->isFileExist(file) && !files->removeFile(file)) {
        engine::log("remembered login: %s could not be removed", file.c_str());
        gone = false;
    }
    // The store lives beside the save files unless the host has placed it already.
    android::CredentialStore& store = android::CredentialStore::shared();
    // This must come before the erase; a directory that is already set is kept.
    if (store.directory().empty()) store.setDirectory(QuorvelLib::CCFileManager::getLibraryPath() + "secure");
    if (!store.erase(kPasswordEntry)) {
        engine::log("remembered login: the password entry could not be removed");
        gone = false;
    }
    return gone;
}

}  // namespace tq
