/*
 * Carries a set of server addresses to the places the game reads them from, and describes products
 * for the payment dialog out of the game's configuration. The addresses come from one base or from
 * the environment and go out in two steps, first into the SDK's answer, later into the state store
 * and the URL table. The dialog gets its products through the function installed at the end.
 */
#include "tools/gameserver/ClientWiring.h"

#include <rapidjson/document.h>

#include <cstdlib>

#include "game/GlobalData.h"
#include "net/Server.h"
#include "platform/android/SdkPort.h"
#include "tools/records/RecordJson.h"

namespace clubsim::gameserver {

ClientAddresses ClientAddresses::of(const std::string& base) {
    ClientAddresses addresses;
    addresses.loginServer = base;
    addresses.accountServer = base;
    addresses.pictureBase = base;
    return addresses;
}

ClientAddresses ClientAddresses::fromEnvironment() {
    auto value = [](const char* name) {
        const char* text = std::getenv(name);
        return text ? std::string(text) : std::string();
    };
    ClientAddresses addresses;
    addresses.loginServer = value("CLUBSIM_LOGIN_SERVER");
    // Without a login server the other two variables are not read, so testing loginServer alone
    // tells whether addresses were given.
    if (addresses.loginServer.empty()) return addresses;
    addresses.accountServer = value("CLUBSIM_ACCOUNT_SERVER");
    if (addresses.accountServer.empty()) addresses.accountServer = addresses.loginServer;
    addresses.pictureBase = value("CLUBSIM_PICTURE_BASE");
    if (addresses.pictureBase.empty()) addresses.pictureBase = addresses.loginServer;
    return addresses;
}

void scriptPlatformLogin(const ClientAddresses& addresses) {
    rapidjson::Document answer(rapidjson::kObjectType);
    auto& a = answer.GetAllocator();
    answer.AddMember("loginServer", rapidjson::Value(addresses.loginServer.c_str(), a), a);
    answer.AddMember("ChannelName", rapidjson::Value(addresses.channelName.c_str(), a), a);
    answer.AddMember("userId", "", a);
    answer.AddMember("bossId", "", a);
    answer.AddMember("BeiAnHao", "", a);
    android::SdkPort::shared().setAnswer(android::SdkMethod::initstr, tools::records::writeJsonLine(answer));
}

void wireGameStore(const ClientAddresses& addresses) {
    tq::GlobalData::sharedGlobalData()->setQvrAccountServer(addresses.accountServer);
    tq::Server::sharedServer()->seturlTex(addresses.pictureBase);
}

// Packs are searched before plans, so a key in both gives the pack. With ShopUnit "USD", a pack of
// Count 300, Extra 30 and Cost 5 becomes "300 diamonds + 30" at "5 USD"; with no unit set, the
// price is just "5".
std::optional<android::PaymentDialog::Product> platformProductOf(const std::string& productKey) {
    tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
    const std::string unit = store->getPackageSpecial().ShopUnit;
    auto price = [&unit](int cost) { return std::to_string(cost) + (unit.empty() ? "" : " " + unit); };
    const auto& config = store->getGlobalVals();
    for (const auto& pack : config.ShopDef) {
        if (pack.AppleKey != productKey) continue;
        std::string title = std::to_string(pack.Count) + " diamonds";
        if (pack.Extra > 0) title += " + " + std::to_string(pack.Extra);
        return android::PaymentDialog::Product{title, price(pack.Cost)};
    }
    for (const auto& plan : config.PaymentPlans) {
        if (plan.AppleKey != productKey) continue;
        // A plan without a title shows its key, so the dialog still has a text to name it by.
        return android::PaymentDialog::Product{plan.Title.empty() ? productKey : plan.Title, price(plan.Cost)};
    }
    return std::nullopt;
}

void installPaymentDialog() {
    android::PaymentDialog::install(platformProductOf);
}

}  // namespace clubsim::gameserver
