/*
 * Runs its unpacking attempt while the scene is being constructed, so setTestArchive has to be
 * called before the scene is created. The two paths are static: they outlast a scene and are
 * emptied by the engine's reset. After construction the scene only reacts, to a released key and
 * to the chat address answer, whose ip and port go to the TCP client.
 */
#include "screens/hub/MenuAndroidTest.h"

#include <rapidjson/document.h>

#include <cstdio>

#include "codec/TextTableFile.h"
#include "framework/DigestZip.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "net/TcpClientManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "ui/ScreenCreators.h"

namespace tq {

std::string MenuAndroidTest::s_archivePath;
std::string MenuAndroidTest::s_targetFolder;

void MenuAndroidTest::setTestArchive(const std::string& archivePath, const std::string& targetFolder) {
    // The initialiser of a static local runs once, so repeated calls still register a single reset
    // hook.
    static const bool registered = [] {
        engine::Runtime::onReset([] {
            s_archivePath.clear();
            s_targetFolder.clear();
        });
        return true;
    }();
    (void)registered;
    s_archivePath = archivePath;
    s_targetFolder = targetFolder;
}

bool MenuAndroidTest::test() {
    // False also covers an unset path and an absent archive; a result is printed only after an
    // unpacking attempt.
    if (s_archivePath.empty() || s_targetFolder.empty()) return false;
    if (!engine::FileUtils::getInstance()->isFileExist(s_archivePath)) return false;
    const bool unpacked = QuorvelLib::unZiptargetDir(s_archivePath, s_targetFolder, "");
    std::printf("%s\n", unpacked ? "成功" : "失败");
    return unpacked;
}

MenuAndroidTest::MenuAndroidTest() {
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    QuorvelLib::loadTextTable(texts, "res/texts/text.dat");
    texts->setLanguage(GlobalData::sharedGlobalData()->getPackageSpecial().Language);
    hideWebHint();
    onceOnly = true;
    test();
}

bool MenuAndroidTest::onInit() {
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [](engine::KeyCode, engine::Event*) {};
    keys->onKeyReleased = [](engine::KeyCode code, engine::Event*) {
        // The class overrides left() with an empty body, so the arrow key has its effect through
        // this listener alone.
        if (code == engine::KeyCode::LeftArrow) ScreenCreators::shared().push(ScreenType::MenuChat);
    };
    engine::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void MenuAndroidTest::onUpdate(float dt) {
    // The once-only flag is set at construction and never cleared: no per-frame work at all.
    if (onceOnly) return;
    MenuCommon::onUpdate(dt);
}

void MenuAndroidTest::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kChatAddressCode) return;
    const std::vector<char>& body = response->getResponseBody();
    rapidjson::Document answer;
    // The order of the tests matters: HasMember needs an object and GetString needs a string, so
    // each test protects the one after it.
    const bool ok = engine::parseJson(&answer, body.data(), body.size()) && answer.IsObject() &&
                    answer.HasMember("state") && answer["state"].IsString() &&
                    std::string(answer["state"].GetString()) == "ok";
    if (!ok) {
        engine::log("pose server  busy!!!!!!!!");
        return;
    }
    const std::string ip = answer.HasMember("ip") && answer["ip"].IsString() ? answer["ip"].GetString() : "";
    // An absent or non-integer port reads as 0, and so does a number too large for an int, because
    // IsInt is false for it.
    const int port = answer.HasMember("port") && answer["port"].IsInt() ? answer["port"].GetInt() : 0;
    TcpClientManager::getme()->init(ip, port);
}

}  // namespace tq
