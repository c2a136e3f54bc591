#pragma once
// A developer's test scene that nothing in the game opens: pushed by hand on a device to try
// three platform pieces: unpacking a zip archive (from the developer's archive path into the
// developer's target folder, both settings that are empty by default, so nothing is unpacked
// unless a developer sets them), a raw keyboard listener (the left arrow opens the chat
// screen), and the answer of the chat-server address request, which starts the chat client.
// It has no layout and runs no per-frame work.
#include <string>

#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_ScrollView.h"

namespace tq {

class MenuAndroidTest : public MenuCommon {
public:
    static constexpr int kChatAddressCode = 128;

    // The developer settings of the unpacking test; both empty by default.
    static void setTestArchive(const std::string& archivePath, const std::string& targetFolder);
    static const std::string& getTestArchivePath() { return s_archivePath; }
    static const std::string& getTestTargetFolder() { return s_targetFolder; }
    // Unpacks the archive into the folder when both are set and the archive exists; prints
    // "成功" or "失败". True when something was unpacked.
    static bool test();

    MenuAndroidTest();

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    virtual void registerCallBackFuncs() {}
    void up() override {}
    void down() override {}
    void left() override {}
    void right() override {}
    virtual void exitgame(engine::Ref* sender) {}
    void showpos() {}

private:
    static std::string s_archivePath;
    static std::string s_targetFolder;

    keyControl_ScrollView keyState;
    bool onceOnly = false;
};

}  // namespace tq
