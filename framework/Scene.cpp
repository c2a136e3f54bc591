/*
 * Drives a screen's frame tick, its HTTP traffic, its layout and the picture drawn behind it.
 * Three senders fill a request differently and meet in sendAnswerTo, whose tag lets
 * onHttpRequestCompleted recover the call code. The request count is per screen while the loading
 * panel belongs to the overlay, so the code that counts an answer off also decides whether the
 * panel goes. Rendering runs from render through prepareVisit and updateBackground to
 * renderParent; the snapshot, its lock and the current renderer are unsynchronised state shared by
 * the screens.
 */
#include "framework/Scene.h"

#include <cstdlib>

#include "framework/Director.h"
#include "framework/OverlayServices.h"
#include "framework/RequestUrls.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "platform/engine/Director.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/WidgetSearch.h"

namespace QuorvelLib {

// Borrowed, and null until a first screen renders; renderParent draws nothing while it is null.
engine::Renderer* myrenderer = nullptr;
engine::Mat4 myeyeTransform;

engine::RenderTexture* Scene::s_parentBuffer = nullptr;
Scene* Scene::s_crtParentBufferUser = nullptr;
// Held while updateBackground works on the snapshot, so a nested call returns instead of drawing
// into a buffer already being drawn.
bool Scene::s_lockBuffer = false;

namespace {

constexpr int kRequestTimeoutSeconds = 5;
// The declared pointer type picks the float overload, since the class also exposes the engine's
// scheduleUpdate. onEnter and onExit share the constant, so the tick scheduled is the one
// unscheduled.
constexpr void (Scene::*kFrameTick)(float) = &Scene::scheduleUpdate;

// The snapshot is process-wide; a reset of the runtime drops it like a new process.
void registerSnapshotReset() {
    // A static initialiser runs once, so one hook is registered however many screens are
    // constructed.
    static const bool registered = [] {
        engine::Runtime::onReset([] {
            engine::safeRelease(Scene::s_parentBuffer);
            Scene::s_crtParentBufferUser = nullptr;
            Scene::s_lockBuffer = false;
            myrenderer = nullptr;
            myeyeTransform = engine::Mat4();
        });
        return true;
    }();
    (void)registered;
}

// Plain ASCII ranges keep the result independent of the locale, which isalnum would not.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string percentEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type keeps bytes from 0x80 up positive, so the shift gives a valid index: 0xE9
    // gives 14 and 9, hence "%E9". A space, 0x20, becomes "%20", not "+".
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

// The form body of a POST: see sendPostRequest in the header.
std::string formBody(const std::map<std::string, std::string>* params) {
    if (!params) return std::string();
    auto binary = params->find("binary");
    if (binary != params->end()) return binary->second;
    std::string body;
    for (const auto& [key, value] : *params) {
        // A non-empty body means a pair was written, since even an empty key and value add "=".
        // {b: "x y", a: "1"} gives "a=1&b=x%20y".
        if (!body.empty()) body += '&';
        body += percentEncode(key);
        body += '=';
        body += percentEncode(value);
    }
    return body;
}

// Text that does not start with a number gives 0, the same code the answer handler uses when a
// response has no request.
int codeOfTag(const std::string& tag) {
    return static_cast<int>(std::strtol(tag.c_str(), nullptr, 10));
}

std::string urlOf(int code) {
    return RequestUrls::current().getRequestUrl(code);
}

}  // namespace

Scene::Scene() {
    registerSnapshotReset();
    engine::Scene::init();
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(kRequestTimeoutSeconds);
    client->setTimeoutForRead(kRequestTimeoutSeconds);
    // Only realsendBinary attaches this list; the GET and form senders leave the request's headers
    // alone.
    m_requestHeaders.push_back(kBinaryContentType);
    initex(this);
}

Scene::~Scene() {
    // A screen that goes while its answers are out never hears them: the loading panel it
    // raised (which swallows Back and the centre key) comes down with it, unless a screen
    // still on the stack waits for answers of its own.
    if (m_webLockCount > 0 && this != Director::getNotificationScene()) {
        bool othersWait = false;
        for (const Scene* other : Director::s_sceneStack)
            othersWait = othersWait || (other != this && other->getWebLockCount() > 0);
        if (OverlayServices* overlay = othersWait ? nullptr : overlayServices()) {
            engine::log("a screen went with %d answers out: the loading panel is hidden", m_webLockCount);
            overlay->hideWebLoading();
        }
    }
    m_intTable.clear();
    m_stringTable.clear();
    // Any screen's end drops the snapshot; the running screen draws a new one when it needs it.
    engine::safeRelease(s_parentBuffer);
    // Cleared together with the buffer: otherwise a newly created, still empty buffer could pass
    // for an up-to-date picture of this parent, and the pointer could outlive its screen.
    s_crtParentBufferUser = nullptr;
    removeAllChildrenWithCleanup(true);
    // The root was owned as a child, so the pointer is dead once the children are removed.
    m_rootNode = nullptr;
    // The director may still hold the dropped snapshot as its background. A running screen with a
    // parent sets a new one at its next render, because the recorded parent is now null.
    engine::Director::shared().setBackgroundNode(nullptr);
}

// The cast gives null both when no overlay is registered and when it lacks these services, so
// callers test the result.
OverlayServices* Scene::overlayServices() {
    return dynamic_cast<OverlayServices*>(Director::getNotificationScene());
}

// --- Lifecycle ----------------------------------------------------------------------------

void Scene::onEnter() {
    engine::Scene::onEnter();
    setKeypadEnabled(true);
    schedule(kFrameTick);
    // False on a first enter. The hook runs before the flag is cleared, so it can still read the
    // flag as true.
    if (m_hasPausedRunning) {
        onReturnRunning();
        m_hasPausedRunning = false;
    }
    onEnterExt();
}

void Scene::onExit() {
    setKeypadEnabled(false);
    onExitExt();
    setAccelerometerEnabled(false);
    unschedule(kFrameTick);
    // Set after the tick is unscheduled, so no tick of this exit can use up the flag meant for the
    // next enter.
    m_hasPausedRunning = true;
    engine::Scene::onExit();
}

void Scene::cleanup() {
    engine::Scene::cleanup();
}

void Scene::scheduleUpdate(float dt) {
    // Returning before the flag is looked at keeps a due onReturnRunning pending until the
    // transition ends.
    if (Director::isRunningTransitionScene()) return;
    // onEnter normally cleared the flag already; this catches one set since, for example through
    // setHasPausedRunning.
    if (m_hasPausedRunning) {
        onReturnRunning();
        m_hasPausedRunning = false;
    }
    onUpdate(dt);
    // The fades step once per frame: in the running screen's tick, not again in the overlay's.
    if (engine::Director::shared().getRunningScene() == this) SoundUtils::updateVolume(dt);
}

void Scene::onUpdate(float dt) {
    updata(dt, true);
}

// --- Request count ------------------------------------------------------------------------

void Scene::showWebHint() {
    showWebHintNoLocker();
    engine::log("showWebHint %d", m_webLockCount);
}

void Scene::hideWebHint() {
    lowerWebLockCount(true);
}

void Scene::showWebHintNoLocker() {
    // The panel is asked for on each call, not just the first. Without an overlay the count still
    // rises, so shows and hides stay paired.
    if (OverlayServices* overlay = overlayServices()) overlay->showWebLoading();
    ++m_webLockCount;
}

void Scene::hideWebHintNoLocker() {
    lowerWebLockCount(false);
}

// From 2 the count drops to 1 and the panel stays; from 1 it reaches 0 and the panel goes. A
// surplus hide from 0 logs -1, is set back to 0 and hides the panel again.
void Scene::lowerWebLockCount(bool logged) {
    --m_webLockCount;
    if (logged) engine::log("hideWebHint %d", m_webLockCount);
    if (m_webLockCount <= 0) {
        m_webLockCount = 0;
        if (OverlayServices* overlay = overlayServices()) overlay->hideWebLoading();
    }
}

// --- Requests -----------------------------------------------------------------------------

void Scene::sendAnswerTo(engine::HttpRequest* request, int code) {
    request->setResponseCallback(m_httpTarget, this, &Scene::onHttpRequestCompleted);
    request->setTag(i2string(code));
    engine::HttpClient::getInstance()->send(request);
    // Gives up the reference that came with new, so no sender may touch the request after calling
    // this.
    request->release();
}

void Scene::sendRequest(int code, const std::string& url) {
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    engine::log("sendRequest,,%s", url.c_str());
    sendAnswerTo(request, code);
}

void Scene::realsendBinary(int code, engine::HttpRequest* request) {
    // Nothing is sent for null, so no answer will arrive for this code either.
    if (!request) return;
    request->setHeaders(m_requestHeaders);
    const std::string url = urlOf(code);
    request->setUrl(url);
    engine::log("sendBinaryRequest,,%s", url.c_str());
    request->setRequestType(engine::HttpRequest::Type::POST);
    sendAnswerTo(request, code);
}

void Scene::sendPostRequest(int code, const std::map<std::string, std::string>* params, void* userData) {
    auto* request = new engine::HttpRequest();
    const std::string url = urlOf(code);
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::POST);
    request->setUserData(userData);
    const std::string body = formBody(params);
    // The explicit size lets a "binary" value contain zero bytes without being cut short.
    request->setRequestData(body.data(), body.size());
    engine::log("sendPostRequest,,%s", url.c_str());
    sendAnswerTo(request, code);
}

// The two fixed log formats keep their space flag, which printf ignores for %s.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
void Scene::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    if (!response) return;
    engine::HttpRequest* request = response->getHttpRequest();
    const int code = request ? codeOfTag(request->getTag()) : 0;
    const std::string url = urlOf(code);
    engine::log("receiveurl % s", url.c_str());
    // Success leaves the count alone: the override that handles the answer calls the hide
    // operation matching its show.
    if (response->isSucceed()) return;
    const int before = m_webLockCount;
    m_webLockCount = before - 1;
    // Applies the rule of lowerWebLockCount without its log line: with 2 out the panel stays, with
    // 1 or 0 it is hidden and the count ends at 0. An override that also hides on failure would
    // count the same answer twice.
    if (before <= 1) {
        if (OverlayServices* overlay = overlayServices()) overlay->hideWebLoading();
        m_webLockCount = 0;
    }
    engine::log("%s,response code: %ld,error buffer : % s", url.c_str(), response->getResponseCode(),
                response->getErrorBuffer().c_str());
}
#pragma GCC diagnostic pop

// --- Layout and buttons -------------------------------------------------------------------

engine::Timeline* Scene::loadCSB(const char* file, bool withTimeline, bool loop,
                                 const std::string& animation) {
    // Building a std::string from a null pointer is undefined, so null becomes an empty path.
    const std::string path = file ? file : "";
    engine::log("enter CSB file,,%s", path.c_str());
    engine::Node* root = loadLayoutPart(path);
    if (!root) return nullptr;
    m_rootNode = root;
    addChild(root);
    using engine::ui::Lookup;
    if (engine::ui::Widget* backButton = engine::ui::findWidgetByName(root, "fanhui", Lookup::Optional)) {
        // Captures a bare this, relying on the button living below a child that the destructor
        // removes. onBack is virtual, so a subclass's override receives the touch.
        backButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onBack(sender, type); });
    }
    if (engine::ui::Widget* helpButton = engine::ui::findWidgetByName(root, "onHelp", Lookup::Optional)) {
        helpButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onHelp(sender, type); });
    }
    // Null can mean no timeline was wanted, none could be created, or the layout failed;
    // layoutFailed() tells the last case apart.
    if (!withTimeline) return nullptr;
    engine::Timeline* timeline = engine::LayoutLoader::createTimeline(path);
    if (!timeline) return nullptr;
    root->runAction(timeline);
    timeline->play(animation, loop);
    return timeline;
}

engine::Node* Scene::loadLayoutPart(const std::string& file) {
    engine::Node* node = engine::LayoutLoader::createNode(file);
    if (!node) {
        // The first file that failed is the one the player is told about.
        if (m_layoutFailure.empty()) m_layoutFailure = file;
        engine::log("layout \"%s\" did not load: the screen is not set up", file.c_str());
    }
    return node;
}

void Scene::onHelp(engine::Ref* sender, engine::ui::TouchEventType type) {
    // The listener hears every phase of a touch; acting on the end alone gives one sound and one
    // action per tap.
    if (type != engine::ui::TouchEventType::Ended) return;
    SoundUtils::playSfx(kSoundMenuClick);
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A null or non-node sender still gets the click sound but opens no help, as there is no tag
    // to read.
    if (!button) return;
    if (OverlayServices* overlay = overlayServices()) overlay->getHelp(button->getTag());
}

void Scene::onBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    SoundUtils::playSfx(kSoundExit);
    // The pop comes last, so nothing here uses the screen after it leaves the stack. The sender is
    // never read, which lets back() pass null.
    Director::popScene();
}

void Scene::back() {
    onBack(nullptr, engine::ui::TouchEventType::Ended);
}

// --- Snapshot of the screens below --------------------------------------------------------

void Scene::render(engine::Renderer& renderer, const engine::Mat4& eyeTransform,
                   const engine::Mat4* eyeProjection) {
    // Stored before prepareVisit, because renderParent draws the screens below with these values
    // in the same call.
    myrenderer = &renderer;
    myeyeTransform = eyeTransform;
    prepareVisit();
    engine::Scene::render(renderer, eyeTransform, eyeProjection);
}

void Scene::prepareVisit() {
    // With B above A the snapshot shows A. Once A runs again it must not appear behind itself, and
    // forgetting it here makes a later screen above A draw A's new look.
    if (this == s_crtParentBufferUser) {
        s_crtParentBufferUser = nullptr;
        engine::Director::shared().setBackgroundNode(nullptr);
    }
    updateBackground();
}

void Scene::updateBackground() {
    engine::Director& director = engine::Director::shared();
    if (!m_parentScene) {
        director.setBackgroundNode(nullptr);
        return;
    }
    if (s_lockBuffer) return;
    // Every path from here must reach the release at the end; an early return in between would
    // leave the lock set and stop snapshot updates for all screens.
    s_lockBuffer = true;
    if (!s_parentBuffer) {
        s_parentBuffer = engine::RenderTexture::create(
            static_cast<int>(Director::s_designWidth), static_cast<int>(Director::s_designHeight),
            engine::PixelFormat::RGBA8888, engine::DepthStencilFormat::Depth24Stencil8);
        // Without a design size (before start-up sets it) there is no snapshot to draw.
        if (s_parentBuffer) s_parentBuffer->retain();
    }
    // The direct parent is the key to the snapshot: while it is unchanged, later frames skip the
    // redraw.
    if (s_parentBuffer && m_parentScene != s_crtParentBufferUser) {
        // The static pointer's own reference keeps the buffer alive when its old parent lets go.
        if (s_parentBuffer->getParent()) s_parentBuffer->removeFromParentAndCleanup(false);
        // Clearing to opaque black leaves no trace of the previous picture where the parents draw
        // nothing.
        s_parentBuffer->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0);
        renderParent();
        s_parentBuffer->end();
        s_crtParentBufferUser = m_parentScene;
        s_parentBuffer->setTextureFilter(engine::TextureFilter::Linear);
        director.setBackgroundNode(s_parentBuffer);
        s_parentBuffer->setPosition(engine::Vec2(Director::s_designWidth / 2, Director::s_designHeight / 2));
        s_parentBuffer->setScale(1.0f);
    }
    s_lockBuffer = false;
}

void Scene::renderParent() {
    if (!myrenderer) return;
    std::vector<Scene*> chain;
    // Collected from nearest to farthest, then drawn in reverse: with C running above B above A,
    // the chain is B, A and A is drawn first. The parent links must end in null, or this loop
    // would not stop.
    for (Scene* parent = m_parentScene; parent; parent = parent->getParentScene()) chain.push_back(parent);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Scene* parent = *it;
        parent->beforeRenderAsParent();
        // visit rather than render, so a parent's own render hook does not run and replace the
        // snapshot state halfway through.
        parent->visit(*myrenderer, myeyeTransform, 0);
        parent->afterRenderAsParent();
    }
}

void Scene::refreshParentBuffer() {
    // Null never equals an existing parent, so the next updateBackground redraws into the same
    // buffer without allocating another.
    s_crtParentBufferUser = nullptr;
}

}  // namespace QuorvelLib
