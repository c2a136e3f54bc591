#pragma once
// The TV platform's own payment dialog, as the SDK stand-in shows it when the game asks it to pay:
// over the game (the director's platform overlay), the product and its price, paid only when the
// remote's centre (or Enter) confirms, given up with Back. The platform's result then goes to the
// game the way the platform delivers it, from a thread of its own: {"payResult":"true"} for a
// confirmed payment, {"payResult":"cancel"} for one given up. While it shows, every key and touch
// is the dialog's: the game hears none of them.
//
// install() makes the dialog the SDK's answer to pay (SdkPort's pay handler); the catalogue says
// what a product key is, as a platform's product list does. A product the catalogue does not
// know shows its key alone, still to be confirmed. Main thread only; a runtime reset takes the
// dialog away and uninstalls nothing (the SDK's own reset brings back its default answer).
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Node;
}

namespace android {

class PaymentDialog {
public:
    struct Product {
        std::string title;  // "1280 diamonds"
        std::string price;  // "128 USD"
    };
    using Catalogue = std::function<std::optional<Product>(const std::string& productKey)>;

    static constexpr const char* kPaid = R"({"payResult":"true"})";
    static constexpr const char* kCancelled = R"({"payResult":"cancel"})";

    // Makes the dialog the answer to every pay call from now on.
    static void install(Catalogue catalogue);
    // Whether a payment waits for the player's answer, and its product and order.
    static bool isShown();
    static std::string shownProduct();
    static std::string shownOrder();
    // The dialog's node while it shows (its title, product and price texts), else null.
    static engine::Node* node();

    // The player's answers, as the remote's keys give them.
    static void confirm();
    static void cancel();

    // Shows the dialog for the product and order (what the pay handler does).
    static void show(const std::string& productKey, const std::string& order);
};

}  // namespace android
