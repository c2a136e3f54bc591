// The state store's start-up load and its two small save files: the six data tables, the
// sprite index, the settings ("config") and the pending purchase receipts ("save1"). The
// account store's file is read here and kept by GlobalDataAccounts.cpp.
#include <rapidjson/document.h>

#include "codec/CCFileManagerRecords.h"
#include "codec/DataTables.h"
#include "framework/CCFileManager.h"
#include "framework/SoundUtils.h"
#include "game/GlobalData.h"
#include "net/Iapmgr.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"

namespace tq {
namespace {

const char kConfigFile[] = "config";
const char kReceiptsFile[] = "save1";
const char kSpriteIndex[] = "res/texts/sprite.json";

// A failed write is logged by the file template and leaves the old file as it was.
template <class T>
bool saveRecord(T* record, const char* fileName) {
    const std::string path = GlobalData::getSavePath() + fileName;
    return QuorvelLib::CCFileManager::serializeToFile(record, path.c_str());
}

// The receipts are paid orders the server has not confirmed yet: they are kept in two checked
// copies, so that one damaged file loses none of them.
bool saveReceipts(clubsim::structs::IapReceipts* receipts) {
    const std::string path = GlobalData::getSavePath() + kReceiptsFile;
    return QuorvelLib::CCFileManager::serializeToCheckedFile(receipts, path.c_str());
}

}  // namespace

bool GlobalData::loadConfig() {
    const bool tablesLoaded = loadDataTables();

    const std::string saveDir = getSavePath();
    const std::string receiptsPath = saveDir + kReceiptsFile;
    bool unreadable = false;
    QuorvelLib::CCFileManager::deserializeFromCheckedFile(&SavedIAPReceipts, receiptsPath.c_str(), &unreadable);
    if (unreadable) {
        // Both copies damaged: the orders in them cannot be polled from here. Their bytes stay set
        // aside, and the server's list of unsettled orders (the user values' OrdersNeedReceive,
        // handed to the overlay's forced check) still settles each of them.
        engine::log("pending purchase receipts unreadable; left to the server's order check");
    }
    loadAccountSystem();

    Iapmgr* bridge = Iapmgr::getme();
    LoginServer = bridge->loginServer;
    if (bridge->ChannelName.empty()) {
        // An empty answer would empty the channel of every request header.
        engine::log("loadConfig: the platform reported no channel name, keeping %s",
                    PackageSpecial.ChannelName.c_str());
    } else {
        PackageSpecial.__set_ChannelName(bridge->ChannelName);
    }
    LoginServerIp = LoginServer;

    const std::string configPath = saveDir + kConfigFile;
    if (engine::FileUtils::getInstance()->isFileExist(configPath)) {
        QuorvelLib::CCFileManager::deserializeFromFile(&Config, configPath.c_str());
    }

    engine::log("server,,%s,,ChannelName,,%s", LoginServer.c_str(), PackageSpecial.ChannelName.c_str());
    QuorvelLib::SoundUtils::loadSwitches(*this);
    loadSpriteIndex();
    return tablesLoaded;
}

bool GlobalData::loadDataTables() {
    Thriftserialize::DataTableRecords tables;
    tables.formations = &FormationSystem;
    tables.tactics = &TacticsSystem;
    tables.skills = &SkillSystem;
    tables.avatars = &AvatarSystem;
    tables.commandSeqs = &CommandSeqSystem;
    tables.packageSpecial = &PackageSpecial;
    const bool allLoaded = Thriftserialize::loadDataTables(tables);
    // Walked in key order, so of two formations with one UID the higher key names it. The
    // other tables do not depend on the map, so it is built once they are all in.
    for (const auto& entry : FormationSystem.Id2DefaultFormations) {
        FormatioId2NameMap[int(entry.second.UID)] = entry.second.Name;
    }
    return allLoaded;
}

void GlobalData::loadSpriteIndex() {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(kSpriteIndex);
    rapidjson::Document document;
    if (!engine::parseJson(&document, text) || !document.IsArray()) {
        engine::log("loadConfig: %s holds no picture list", kSpriteIndex);
        return;
    }
    const rapidjson::SizeType count = document.Size();
    for (rapidjson::SizeType i = 0; i < count; i += 2) {
        if (i + 1 >= count) {
            engine::log("loadConfig: %s ends with a picture name without a file, skipped", kSpriteIndex);
            break;
        }
        const rapidjson::Value& name = document[i];
        const rapidjson::Value& file = document[i + 1];
        if (!name.IsString() || !file.IsString()) {
            engine::log("loadConfig: entry %u of %s is not a pair of texts, skipped", unsigned(i),
                        kSpriteIndex);
            continue;
        }
        const std::string key(name.GetString(), name.GetStringLength());
        if (SpriteMap.find(key) != SpriteMap.end()) engine::log("重复添加，重复添加图片,%s", key.c_str());
        SpriteMap[key] = "images/" + std::string(file.GetString(), file.GetStringLength());
    }
}

bool GlobalData::saveConfig() {
    return saveRecord(&Config, kConfigFile);
}

bool GlobalData::saveNewIAPReceipts(std::string& receiptKey, std::string& productId,
                                    std::string& receiptContent) {
    const int32_t userId = AccountSystem.ActiveLoginInfo.UserId;
    clubsim::structs::Receipt& receipt = SavedIAPReceipts.Receipts[userId][receiptKey];
    receipt.__set_ProductId(productId);
    receipt.__set_ReceiptContent(receiptContent);
    SavedIAPReceipts.__isset.Receipts = true;
    return saveReceipts(&SavedIAPReceipts);
}

bool GlobalData::deleteIAPReceipt(const std::string& receiptKey) {
    auto user = SavedIAPReceipts.Receipts.find(AccountSystem.ActiveLoginInfo.UserId);
    if (user == SavedIAPReceipts.Receipts.end()) return true;
    if (user->second.erase(receiptKey) == 0) return true;
    return saveReceipts(&SavedIAPReceipts);
}

}  // namespace tq
