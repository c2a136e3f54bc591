#pragma once
// The base class of every screen: lifecycle hooks around the engine's enter and exit, the
// screen below it on the framework's scene stack, the count of requests that show the
// overlay's loading panel, HTTP requests whose answers come back to one virtual handler,
// layout loading with the back and help buttons wired, and the layered background: the
// screens below the running one drawn once into a shared snapshot that the engine shows
// behind it under a veil.
//
// Creating a screen: new, then setInitParams() and onInit() (through initChecked()); when both
// answer true the screen is autoreleased and handed to Director (pushScene, replaceScene, ...),
// else it is deleted. Openers do this through the one create-and-push step (framework/ScreenOpen.h),
// which also tells the player when a layout did not load.
//
// Lifecycle, in this order:
//   enter: the engine's enter; keypad on; the frame tick scheduled; onReturnRunning() when
//          the screen had left the running state (then the flag is cleared); onEnterExt().
//   each frame (the tick): nothing while the engine runs a scene transition; otherwise
//          onReturnRunning() when still due, onUpdate(dt), then, in the running screen only
//          (not the overlay), the sound fades (SoundUtils::updateVolume): once per frame.
//   exit:  keypad off; onExitExt(); accelerometer off; the tick unscheduled; "has paused
//          running" set; the engine's exit.
// A covered screen is exited by the engine, so onReturnRunning() runs exactly once when it
// runs again, in its enter or in its first tick, whichever comes first.
//
// Requests: every answer is bound to the screen's TargetHandle, so an answer that arrives
// after the screen was destroyed is dropped, never delivered (user data that points into the
// screen is then never read). The request count only changes through the show and hide
// operations and the base handler's failure path, and never stays below 0.
//
// Snapshot: the render hook (called for the running screen each frame) redraws the snapshot
// when the running screen's parent is not the one it shows, after refreshParentBuffer(), and
// when the screen it showed runs itself again; otherwise the same snapshot is reused. The
// director draws the background before the running screen, so a snapshot drawn in a frame
// shows from the next frame on. Destroying any screen drops the snapshot.
#include <map>
#include <string>
#include <vector>

#include "framework/KeyMgr.h"
#include "platform/engine/Mat4.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TargetHandle.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
class Ref;
class RenderTexture;
class Renderer;
class Timeline;
}  // namespace engine

namespace QuorvelLib {

class OverlayServices;

// The renderer and eye transform of the frame being drawn, kept by the render hook so that
// the parents can be drawn into the snapshot with them.
extern engine::Renderer* myrenderer;
extern engine::Mat4 myeyeTransform;

class Scene : public engine::Scene, public KeyMgr {
public:
    // The single header of every binary request.
    static constexpr const char* kBinaryContentType = "Content-Type: text/xml";

    Scene();
    ~Scene() override;

    virtual Scene* getParentScene() const { return m_parentScene; }
    virtual void setParentScene(Scene* parent) { m_parentScene = parent; }
    virtual int getWebLockCount() const { return m_webLockCount; }
    virtual void setWebLockCount(int count) { m_webLockCount = count; }
    virtual bool getHasPausedRunning() const { return m_hasPausedRunning; }
    virtual void setHasPausedRunning(bool paused) { m_hasPausedRunning = paused; }
    // Dead once this screen is destroyed: for whoever remembers a screen across frames, since a
    // screen made later may be given a destroyed one's address.
    engine::TargetHandle::Link lifeLink() const { return m_life.link(); }

    // Selling hooks of the bag and card-draw screens; nothing here.
    virtual void chushouplayercard(int playerId) {}
    virtual void chushougoods(int goodsId) {}

    // The screen builds itself here; false makes the creator delete it. A screen answers false
    // as soon as its layout did not load (`if (layoutFailed()) return false;` right after
    // loadCSB), so nothing of it is set up, sent or shown without its controls.
    virtual bool onInit() { return true; }
    // How openers run onInit: false as well when a layout it loaded did not load (see
    // loadCSB), so a damaged file takes the opener's failure path even where onInit went on.
    bool initChecked() { return onInit() && m_layoutFailure.empty(); }
    // End of every enter.
    virtual void onEnterExt() {}
    // During every exit.
    virtual void onExitExt() {}
    // Once when the screen runs again after it left the running state.
    virtual void onReturnRunning() {}
    virtual bool setInitParams() { return true; }
    // Every frame outside transitions; the base runs the key navigator's update.
    virtual void onUpdate(float dt);
    virtual bool shouldRotateScene(bool rotate) { return rotate; }
    virtual void onSimpleAnimationEnd() {}
    // Around this screen's drawing into the snapshot of a screen above it.
    virtual void beforeRenderAsParent() {}
    virtual void afterRenderAsParent() {}
    // Called by the render hook before the screen draws: drops the background when this
    // screen is the one the snapshot shows, then brings the snapshot up to date.
    virtual void prepareVisit();

    // The answer to every request this screen sent. The base logs "receiveurl % s"; on a
    // transport failure it lowers the request count (hiding the panel at 0) and logs the URL,
    // the response code and the error text. Overrides call it first and read the answer only
    // when the transport succeeded.
    virtual void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // The back button ("fanhui"): on touch-ended, the exit sound and a pop of the scene stack.
    virtual void onBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // The remote's back key: onBack with no sender and touch-ended.
    void back() override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void render(engine::Renderer& renderer, const engine::Mat4& eyeTransform,
                const engine::Mat4* eyeProjection) override;

    // The frame tick (see the lifecycle above).
    void scheduleUpdate(float dt);
    using engine::Scene::scheduleUpdate;

    // Request count and the overlay's loading panel.
    void showWebHint();  // shows the panel, count + 1, logs "showWebHint %d"
    void hideWebHint();  // count - 1, logs "hideWebHint %d"; at 0 or less: 0 and panel hidden
    void showWebHintNoLocker();
    void hideWebHintNoLocker();

    // Senders. Each request carries the call code as decimal text in its tag and is answered
    // to onHttpRequestCompleted; none of them changes the request count.
    //
    // A GET of the URL as given (not looked up); logs "sendRequest,,%s". No headers.
    void sendRequest(int code, const std::string& url);
    // Completes and posts a request that the caller created (its one reference is given up
    // here) with the body and any user data already set: the screen's request headers, the
    // URL of the code, logs "sendBinaryRequest,,%s", POST, callback, tag, send.
    void realsendBinary(int code, engine::HttpRequest* request);
    // A form POST to the URL of the code with the user data attached; logs
    // "sendPostRequest,,%s". The body is key=value pairs in key order joined by "&", keys and
    // values percent-encoded (all but letters, digits and "-._~"). A parameter named "binary"
    // makes its value, byte for byte, the whole body. A null map gives an empty body.
    void sendPostRequest(int code, const std::map<std::string, std::string>* params, void* userData);

    // Encodes the request record (T is a pointer to it) and posts it under the call code,
    // with the user data attached. Declared here and defined by the server connection layer,
    // which owns the record encoders and instantiates this once per request record type.
    // What each definition must do, in this order:
    //   1. encode the bare record (Thrift binary protocol through its write, no envelope,
    //      into a memory buffer of 1024 initial bytes) and copy exactly the bytes written;
    //   2. create an engine::HttpRequest (new, one reference held), type unset, user data set
    //      to userData (null stays null), request data set to a copy of the encoded bytes;
    //   3. call realsendBinary(code, request), which sets the header "Content-Type: text/xml",
    //      the URL of the code from the installed RequestUrls, POST, the callback bound to
    //      this screen, the code as the tag, sends, and gives up the reference.
    // The record is only read; the caller may destroy it as soon as the call returns. The
    // 5-second connect and read time-outs are set on the HTTP client by every screen's
    // constructor. It neither counts nor shows anything: a screen that waits for the answer
    // calls showWebHint() itself, as a rule right after the send. An encoding error leaves
    // before any request exists and passes to the caller.
    template <class T>
    void sendBinaryRequestone(int code, T request, void* userData);

    // Loads the layout file (logs "enter CSB file,,%s"), keeps it as the layout root and adds
    // it to the screen. A widget named "fanhui" anywhere in it gets onBack as its touch
    // listener, one named "onHelp" gets onHelp. With a timeline: the file's timeline runs on
    // the root playing the named animation (looped as asked) and is returned; else null. A
    // layout that cannot be loaded adds nothing, gives null, is logged with its file and kept
    // as layoutFailure(): the screen is not set up, and its opener takes its failure path.
    engine::Timeline* loadCSB(const char* file, bool withTimeline = false, bool loop = false,
                              const std::string& animation = std::string());
    // A part of the screen from its own layout file (a map, a row the screen cannot do
    // without), not added anywhere: a file that does not load gives null and is kept as
    // layoutFailure(), as loadCSB does, so the screen is refused in the same way.
    engine::Node* loadLayoutPart(const std::string& file);
    // The layout file loadCSB or loadLayoutPart could not load; empty while none failed.
    const std::string& layoutFailure() const { return m_layoutFailure; }
    bool layoutFailed() const { return !m_layoutFailure.empty(); }
    // The help button: on touch-ended, the click sound and the overlay's help for the id in
    // the sender's tag.
    void onHelp(engine::Ref* sender, engine::ui::TouchEventType type);

    // Snapshot of the screens below.
    void updateBackground();
    void renderParent();
    // Makes the running screen redraw the snapshot in its next frame; for screens that
    // changed something that shows through.
    static void refreshParentBuffer();

    engine::Node* getRootNode() const { return m_rootNode; }
    const std::vector<std::string>& getRequestHeaders() const { return m_requestHeaders; }
    std::map<std::string, int>& getIntTable() { return m_intTable; }
    std::map<std::string, std::string>& getStringTable() { return m_stringTable; }

    // The overlay's services, or null when the registered overlay offers none.
    static OverlayServices* overlayServices();

    static engine::RenderTexture* s_parentBuffer;
    static Scene* s_crtParentBufferUser;
    static bool s_lockBuffer;

protected:
    Scene* m_parentScene = nullptr;
    int m_webLockCount = 0;
    bool m_hasPausedRunning = false;
    int m_spareInt = 0;
    // Named numbers and texts that screens keep for themselves. A stored text stays in place
    // while its entry exists, so a pointer to it can travel as a request's user data.
    std::map<std::string, int> m_intTable;
    std::map<std::string, std::string> m_stringTable;
    // Not owned: a child of the screen.
    engine::Node* m_rootNode = nullptr;
    std::vector<std::string> m_requestHeaders;
    std::string m_layoutFailure;

private:
    void sendAnswerTo(engine::HttpRequest* request, int code);
    void lowerWebLockCount(bool logged);

    engine::TargetHandle m_httpTarget;
    engine::TargetHandle m_life;
};

}  // namespace QuorvelLib
