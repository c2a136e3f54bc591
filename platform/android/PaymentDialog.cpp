/*
 * Answers the SDK's pay call with an on-screen dialog. The handler set by install() runs show(),
 * which builds the nodes, makes them the platform overlay and registers a key and a touch
 * listener. Both listeners end in confirm() or cancel(), which go through answer() to take the
 * dialog down and then deliver the result to the game's native. One static record holds the state
 * for all of this without a lock, so these functions belong on one thread.
 */
#include "platform/android/PaymentDialog.h"

#include <climits>

#include "platform/android/SdkPort.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Touch.h"

namespace android {
namespace {

// Heard before every listener of the app.
constexpr int kFirstOfAll = INT_MIN + 1;
constexpr float kPanelWidth = 720;
constexpr float kPanelHeight = 360;
constexpr float kButtonWidth = 220;
constexpr float kButtonHeight = 64;

// The pointers do not own what they point to, so they are cleared whenever the dialog goes. A
// non-null node is what marks a payment as waiting.
struct Shown {
    PaymentDialog::Catalogue catalogue;
    engine::Node* node = nullptr;  // held by the director's platform overlay
    engine::Node* payButton = nullptr;
    engine::Node* cancelButton = nullptr;
    engine::EventListenerKeyboard* keys = nullptr;
    engine::EventListenerTouchOneByOne* touches = nullptr;
    std::string product;
    std::string order;
    bool resetHooked = false;
};

Shown& shown() {
    static Shown state;
    return state;
}

// Clears the record without calling the dispatcher or the director, unlike takeDown(). The
// catalogue and resetHooked stay, since they belong to the installation and not to one payment.
void forgetDialog() {
    Shown& s = shown();
    s.node = nullptr;
    s.payButton = nullptr;
    s.cancelButton = nullptr;
    s.keys = nullptr;
    s.touches = nullptr;
    s.product.clear();
    s.order.clear();
}

engine::Label* text(engine::Node* parent, const std::string& words, float size, const engine::Color4B& colour,
                    float x, float y) {
    engine::Label* label = engine::Label::createWithSystemFont(words, "", size);
    label->setTextColor(colour);
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}

// A box of the colour holding what is added to it; the colour is the box's picture alone (a plain
// node holds both), so it does not tint the words on it.
engine::Node* box(engine::Node* parent, const std::string& name, const engine::Color4B& colour, float x, float y,
                  float width, float height) {
    engine::Node* holder = engine::Node::create();
    holder->setName(name);
    holder->setContentSize(engine::Size(width, height));
    holder->setPosition(x, y);
    holder->addChild(engine::LayerColor::create(colour, width, height));
    parent->addChild(holder);
    return holder;
}

engine::Node* button(engine::Node* parent, const std::string& name, const std::string& words,
                     const engine::Color4B& colour, float centreX, float centreY) {
    // Callers give the button's centre while box() takes its corner: a centre of (220, 70) becomes
    // 220 - 110 = 110 and 70 - 32 = 38.
    engine::Node* back = box(parent, name, colour, centreX - kButtonWidth / 2, centreY - kButtonHeight / 2,
                             kButtonWidth, kButtonHeight);
    text(back, words, 26, engine::Color4B(255, 255, 255, 255), kButtonWidth / 2, kButtonHeight / 2);
    return back;
}

bool hit(const engine::Node* node, const engine::Vec2& at) {
    if (!node) return false;
    const engine::Vec2 origin = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Size size = node->getContentSize();
    return engine::Rect(origin.x, origin.y, size.width, size.height).containsPoint(at);
}

// Takes the dialog off the screen and its listeners away; the product and order stay for the
// answer that follows.
void takeDown() {
    Shown& s = shown();
    engine::EventDispatcher& events = engine::EventDispatcher::shared();
    if (s.keys) events.removeEventListener(s.keys);
    if (s.touches) events.removeEventListener(s.touches);
    // The overlay is cleared only if it is still this dialog's, so one that has replaced it stays
    // up.
    if (s.node && engine::Director::shared().getPlatformOverlay() == s.node)
        engine::Director::shared().setPlatformOverlay(nullptr);
    s.node = nullptr;
    s.payButton = nullptr;
    s.cancelButton = nullptr;
    s.keys = nullptr;
    s.touches = nullptr;
}

// Waits for the delivery thread, so it returns only after the game's native has. A native that
// itself waited for this thread would never finish.
void answer(const char* result, const char* what) {
    Shown& s = shown();
    // A repeated answer, or one with no dialog up, ends here, so a payment yields at most one
    // result.
    if (!s.node) return;
    engine::log("platform: the payment of %s (order %s) %s", s.product.c_str(), s.order.c_str(), what);
    // The state is emptied after the log line has used it and before the delivery, so isShown() is
    // already false while the native runs.
    takeDown();
    s.product.clear();
    s.order.clear();
    // As the platform does it: from a thread of its own; the game queues it for its main thread.
    SdkPort::shared().deliverPayResultOnNewThread(result).wait();
}

}  // namespace

void PaymentDialog::install(Catalogue catalogue) {
    Shown& s = shown();
    s.catalogue = std::move(catalogue);
    // install() may run again to change the catalogue; the flag keeps the reset hook from being
    // registered twice.
    if (!s.resetHooked) {
        s.resetHooked = true;
        // A reset of the engine drops the overlay and every listener: nothing waits any more.
        engine::Runtime::onReset([] { forgetDialog(); });
    }
    // The pay call returns once the dialog is up; the result follows later through answer(). A
    // null or absent argument becomes an empty string.
    SdkPort::shared().setHandler(SdkMethod::pay, [](const std::vector<std::optional<std::string>>& args) {
        const std::string product = !args.empty() && args[0] ? *args[0] : std::string();
        const std::string order = args.size() > 1 && args[1] ? *args[1] : std::string();
        show(product, order);
        return std::optional<std::string>("");
    });
}

bool PaymentDialog::isShown() {
    return shown().node != nullptr;
}

std::string PaymentDialog::shownProduct() {
    return shown().product;
}

std::string PaymentDialog::shownOrder() {
    return shown().order;
}

engine::Node* PaymentDialog::node() {
    return shown().node;
}

void PaymentDialog::confirm() {
    answer(kPaid, "is confirmed");
}

void PaymentDialog::cancel() {
    answer(kCancelled, "is cancelled");
}

void PaymentDialog::show(const std::string& productKey, const std::string& order) {
    Shown& s = shown();
    // One payment at a time: a new one gives up the one still waiting.
    if (s.node) cancel();
    // Set after cancel(), which clears both fields for the payment it gives up.
    s.product = productKey;
    s.order = order;
    std::optional<Product> product = s.catalogue ? s.catalogue(productKey) : std::nullopt;
    if (!product) product = Product{productKey, ""};

    engine::Size win = engine::Director::shared().getWinSize();
    // Without a usable window size the layout assumes 1364 by 768, which puts the panel's corner
    // at (1364 - 720) / 2 = 322 and (768 - 360) / 2 = 204.
    if (win.width <= 0 || win.height <= 0) win = engine::Size(1364, 768);
    engine::Node* root = engine::Node::create();
    root->setName("platformPayment");
    root->setContentSize(win);
    root->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 170), win.width, win.height));
    engine::Node* panel = box(root, "platformPaymentPanel", engine::Color4B(38, 44, 60, 255),
                              (win.width - kPanelWidth) / 2, (win.height - kPanelHeight) / 2, kPanelWidth,
                              kPanelHeight);
    const engine::Color4B white(255, 255, 255, 255);
    const float mid = kPanelWidth / 2;
    text(panel, "Platform payment", 30, engine::Color4B(170, 190, 215, 255), mid, kPanelHeight - 40);
    text(panel, product->title, 34, white, mid, kPanelHeight - 110)->setName("platformPaymentProduct");
    if (!product->price.empty())
        text(panel, product->price, 34, engine::Color4B(255, 214, 90, 255), mid, kPanelHeight - 165)
            ->setName("platformPaymentPrice");
    // The buttons sit 140 either side of the middle at 360, so Pay spans 110 to 330 and Cancel 390
    // to 610, with a gap of 60. If a change made them overlap, the touch handler would take the
    // shared part as Pay, which it tests first.
    s.payButton = button(panel, "platformPaymentPay", "Pay (OK)", engine::Color4B(46, 140, 84, 255),
                         mid - 140, 70);
    s.cancelButton = button(panel, "platformPaymentCancel", "Cancel (Back)", engine::Color4B(120, 60, 60, 255),
                            mid + 140, 70);
    s.node = root;
    engine::Director::shared().setPlatformOverlay(root);

    // Every key and touch is the dialog's while it shows.
    engine::EventDispatcher& events = engine::EventDispatcher::shared();
    s.keys = engine::EventListenerKeyboard::create();
    s.keys->onKeyPressed = [](engine::KeyCode, engine::Event* event) { event->stopPropagation(); };
    // Answers on release, not on press: the listener goes away with the dialog, so answering on
    // the press would leave the matching release to the app's listeners.
    s.keys->onKeyReleased = [](engine::KeyCode code, engine::Event* event) {
        event->stopPropagation();
        if (code == engine::KeyCode::DpadCenter || code == engine::KeyCode::Enter) confirm();
        if (code == engine::KeyCode::Back) cancel();
    };
    events.addEventListenerWithFixedPriority(s.keys, kFirstOfAll);
    s.touches = engine::EventListenerTouchOneByOne::create();
    s.touches->setSwallowTouches(true);
    // Returning true claims the touch, which brings its end to onTouchEnded; with swallowing on,
    // later listeners do not get it.
    s.touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    s.touches->onTouchEnded = [](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 at = touch->getLocation();
        // Only the place of release counts. A touch let go outside both buttons leaves the dialog
        // waiting.
        if (hit(shown().payButton, at)) {
            confirm();
        } else if (hit(shown().cancelButton, at)) {
            cancel();
        }
    };
    events.addEventListenerWithFixedPriority(s.touches, kFirstOfAll);
    engine::log("platform: asks to pay for %s (%s%s%s), order %s", productKey.c_str(), product->title.c_str(),
                product->price.empty() ? "" : ", ", product->price.c_str(), order.c_str());
}

}  // namespace android
