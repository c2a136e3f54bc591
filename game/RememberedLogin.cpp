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
    if (files->isFileExist(file) && !files->removeFile(file)) {
        engine::log("remembered login: %s could not be removed", file.c_str());
        gone = false;
    }
    if (!android::CredentialStore::shared().erase(kPasswordEntry)) {
        engine::log("remembered login: the password entry could not be removed");
        gone = false;
    }
    return gone;
}

}  // namespace tq
