/*
 * Connects the game to the environment in two steps around the launch: makeGameApplication
 * prepares the platform's answers and then runs the native entry, and wireLaunchedGame sets the
 * addresses once the launched game has its store and URL table. Swapping the steps would leave the
 * launch without its answers or the addresses without a place to go. gameScreenBusy can be asked
 * at any time after that, as it only reads state.
 */
#include "app/desktop/GameStart.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>

#include "app/AppEntry.h"
#include "app/GameApplication.h"
#include "framework/Director.h"
#include "framework/QvrlWebImage.h"
#include "framework/Scene.h"
#include "net/Iapmgr.h"
#include "net/Server.h"
#include "platform/android/SdkPort.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "tools/gameserver/ClientWiring.h"
#include "tools/walk/WalkWorld.h"
#include "ui/NotificationScene.h"

namespace desktop {

namespace {

std::string environment(const char* name) {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    // Callers therefore see unset and empty as the same.
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string platformInitAnswer(const std::string& loginServer, const std::string& platformUser) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    json.Key("loginServer");
    // The writer escapes quotes and backslashes, so the values need no preparation. Passing the
    // lengths saves it from searching for the terminating zero.
    json.String(loginServer.c_str(), static_cast<rapidjson::SizeType>(loginServer.size()));
    json.Key("userId");
    json.String(platformUser.c_str(), static_cast<rapidjson::SizeType>(platformUser.size()));
    json.Key("ChannelName");
    json.String("desktop");
    json.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::unique_ptr<engine::Application> makeGameApplication() {
    const clubsim::gameserver::ClientAddresses addresses =
        clubsim::gameserver::ClientAddresses::fromEnvironment();
    if (!addresses.loginServer.empty()) {
        std::string user = environment("CLUBSIM_PLATFORM_USER");
        if (user.empty()) user = "desktop-player";
        android::SdkPort::shared().setAnswer(android::SdkMethod::initstr,
                                             platformInitAnswer(addresses.loginServer, user));
        engine::log("desktop host: the platform answers with the login server %s",
                    addresses.loginServer.c_str());
    } else {
        engine::log("desktop host: CLUBSIM_LOGIN_SERVER is not set; the game has no login server");
    }
    // The platform asks the player in its own payment dialog, with the product and its price
    // (the remote confirms or gives up; docs/platform-android.md). CLUBSIM_PLATFORM_PAYMENT
    // "refuse" answers every payment as failed, "pay" pays every order at once, both from a
    // thread of the platform's own, for scripted runs.
    const std::string payment = environment("CLUBSIM_PLATFORM_PAYMENT");
    // Any other value, unset included, leads to the dialog.
    if (payment == "refuse" || payment == "pay") {
        const bool refuse = payment == "refuse";
        android::SdkPort::shared().setHandler(
            android::SdkMethod::pay, [refuse](const std::vector<std::optional<std::string>>&) {
                android::SdkPort::shared()
                    .deliverPayResultOnNewThread(refuse ? R"({"payResult":"false"})" : R"({"payResult":"true"})")
                    .get();
                return std::optional<std::string>("");
            });
    } else {
        clubsim::gameserver::installPaymentDialog();
    }
    // The entry creates the application that takeApplication then hands over, so the answers and
    // handlers above must be set before it runs.
    clubsim_android_app_init(nullptr);
    return takeApplication();
}

void wireLaunchedGame() {
    // Set before the early return below, so the game can end the host even without a login server.
    Iapmgr::getme()->setDirectorEnd([] { engine::Director::shared().end(); });
    const clubsim::gameserver::ClientAddresses addresses =
        clubsim::gameserver::ClientAddresses::fromEnvironment();
    if (addresses.loginServer.empty()) return;
    clubsim::gameserver::wireGameStore(addresses);
    // The launch built the URL table from the built-in account base; build it again.
    tq::Server::sharedServer()->refreshUrls();
    engine::log("desktop host: the account service is %s, the pictures come from %s",
                addresses.accountServer.c_str(), addresses.pictureBase.c_str());
}

bool gameScreenBusy() {
    if (QuorvelLib::QvrlWebImage::downloadsUnderWay() > 0) return true;
    const tq::NotificationScene* overlay = tq::NotificationScene::shared();
    if (overlay && overlay->isLoadingShown()) return true;
    // The cast gives null when no scene is running or when it is of another class; such a scene
    // has no request count and is taken as not busy.
    const auto* screen = dynamic_cast<const QuorvelLib::Scene*>(engine::Director::shared().getRunningScene());
    return screen && screen->getWebLockCount() > 0;
}

void installGameServices() {
    clubsim::walk::installScreenServices();
}

}  // namespace desktop
