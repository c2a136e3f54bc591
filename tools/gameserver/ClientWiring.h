#pragma once
// Points the game at the stand-in servers, the way scripts/run and the tests do: the login
// server's address goes into the platform SDK stand-in's initialisation answer (the game reads it
// from there at start-up, as on a device), the account-service base into the state store's
// QvrAccountServer setting (no answer carries it), and the picture base into the URL table.
// The chosen game server and its chat address then come from the server list the login server
// answers.
#include <optional>
#include <string>

#include "platform/android/PaymentDialog.h"

namespace clubsim::gameserver {

struct ClientAddresses {
    std::string loginServer;    // "http://127.0.0.1:<port>"
    std::string accountServer;  // the account service's base
    std::string pictureBase;    // the picture server's base
    std::string channelName = "standin";

    // One stand-in server answers all three.
    static ClientAddresses of(const std::string& base);
    // CLUBSIM_LOGIN_SERVER, CLUBSIM_ACCOUNT_SERVER and CLUBSIM_PICTURE_BASE (the last two default
    // to the first); empty when CLUBSIM_LOGIN_SERVER is not set.
    static ClientAddresses fromEnvironment();
};

// Scripts the SDK stand-in's initialisation answer. Call it before the platform bridge
// initialises (Iapmgr::init), so that the start-up's loadConfig reads the login server.
void scriptPlatformLogin(const ClientAddresses& addresses);
// Sets the account-service base of the state store and the picture base of the URL table; call
// it after the state store exists (the runtime's reset drops both).
void wireGameStore(const ClientAddresses& addresses);

// The platform's view of a product key, as its product list would hold it, from the game's
// configuration: a diamond pack of ShopDef ("1280 diamonds" and "128 USD", the bonus added to its
// title) or a month-card plan of PaymentPlans (its title and price), in the channel's ShopUnit;
// nothing for any other key.
std::optional<android::PaymentDialog::Product> platformProductOf(const std::string& productKey);
// The platform's payment dialog as the SDK's answer to pay, with the products above.
void installPaymentDialog();

}  // namespace clubsim::gameserver
