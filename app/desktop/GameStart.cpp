#include "app/desktop/GameStart.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>

#include "app/AppEntry.h"
#include "app/GameApplication.h"
#include "platform/android/SdkPort.h"
#include "platform/engine/Log.h"

namespace desktop {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string platformInitAnswer(const std::string& loginServer, const std::string& platformUser) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    json.Key("loginServer");
    json.String(loginServer.c_str(), static_cast<rapidjson::SizeType>(loginServer.size()));
    json.Key("userId");
    json.String(platformUser.c_str(), static_cast<rapidjson::SizeType>(platformUser.size()));
    json.Key("ChannelName");
    json.String("desktop");
    json.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::unique_ptr<engine::Application> makeGameApplication() {
    const std::string loginServer = environment("CLUBSIM_LOGIN_SERVER");
    if (!loginServer.empty()) {
        std::string user = environment("CLUBSIM_PLATFORM_USER");
        if (user.empty()) user = "desktop-player";
        android::SdkPort::shared().setAnswer(android::SdkMethod::initstr,
                                             platformInitAnswer(loginServer, user));
        engine::log("desktop host: the platform answers with the login server %s", loginServer.c_str());
    } else {
        engine::log("desktop host: CLUBSIM_LOGIN_SERVER is not set; the game has no login server");
    }
    clubsim_android_app_init(nullptr);
    return takeApplication();
}

}  // namespace desktop
