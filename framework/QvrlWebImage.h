#pragma once
// A layer that shows one picture taken from the first source that has it: a file among the
// game's resources (shown at once), a file in the download cache (loaded in the background), or
// a URL on the picture server, downloaded into the cache file and then loaded. A default sprite
// frame shows until the picture is there. Profile pictures and guild emblems use it.
//
// Downloads are shared: widgets that ask for a URL while it is being downloaded wait for that one
// download (alldownloadfile lists them per URL) and all fade the picture in when it arrives. A
// download runs to its end even when the widget that started it is gone; it calls back only the
// widgets still waiting, so a destroyed widget is never called, and nor is one that has since
// asked for another picture. A failed download drops the URL's entry, and a finished one whose
// cache file has gone is downloaded again, so a later request retries. Main thread only.
//
// Colour and opacity operations go to the picture shown, so a value set while no picture is shown
// is lost. The widget itself stays white and opaque and passes its parent's displayed colour and
// opacity on to the picture (the engine's cascade), which is what getDisplayedColor and
// getDisplayedOpacity answer: the picture's own displayed values would feed back into it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Layer.h"
#include "platform/engine/TargetHandle.h"

namespace engine {
class SpriteFrame;
}

namespace QuorvelLib {

class QvrlWebImageDelegate;

class QvrlWebImage : public engine::Layer {
public:
    // URL → the widgets waiting for its download, in request order.
    using WaitingLists = std::map<std::string, std::vector<QvrlWebImage*>>;

    static QvrlWebImage* create();
    QvrlWebImage() = default;
    ~QvrlWebImage() override;

    // The process-wide waiting lists (emptied by a test reset). An entry stays after a successful
    // download, with an empty list; a failed download removes it.
    static WaitingLists& alldownloadfile();
    // Whether a download of the URL is under way.
    static bool isDownloading(const std::string& url);
    // The downloads under way, over every URL.
    static size_t downloadsUnderWay();

    // Retained; shown while the picture is missing.
    virtual engine::SpriteFrame* getDefaultSpriteFrame() const { return defaultFrame_; }
    virtual void setDefaultSpriteFrame(engine::SpriteFrame* frame);

    virtual engine::Node* getCurrentImage() const { return currentImage_; }
    // Makes the node the picture shown, centred on the widget's anchor. The first picture gives the
    // widget its content size; a new one replaces every child. With width and height set, the
    // widget is scaled to show the picture that size. Null removes the picture.
    virtual void setCurrentImage(engine::Node* node);

    // No setter reloads anything: call updateContent.
    virtual const std::string& getUrl() const { return url_; }
    virtual void setUrl(const std::string& url);
    virtual const std::string& getLocalFilePath() const { return localFilePath_; }
    virtual void setLocalFilePath(const std::string& path);
    virtual const std::string& getBoundleFilePath() const { return boundleFilePath_; }
    virtual void setBoundleFilePath(const std::string& path) { boundleFilePath_ = path; }
    // The wanted display size; 0 in either leaves the picture unscaled.
    virtual int getWidth() const { return width_; }
    virtual void setWidth(int width) { width_ = width; }
    virtual int getHeight() const { return height_; }
    virtual void setHeight(int height) { height_ = height; }
    // Not owned.
    virtual QvrlWebImageDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(QvrlWebImageDelegate* delegate) { delegate_ = delegate; }

    // Shows the first available source: the resource file at once, else the cache file once
    // loaded in the background, else the URL's download (started or joined); the default frame
    // shows meanwhile. A widget waits for one picture at a time: this withdraws it from every
    // waiting list first.
    virtual void updateContent();

    // Shows a new sprite of the frame; nothing for a null frame.
    void setSpriteFrame(engine::SpriteFrame* frame);
    void updateLimitScale();
    // Loads the cache file in the background; loadingCallBack shows it.
    void asyncUpdateImage();
    // Shows the texture cached under the local file path, fading it in when a download just
    // finished; nothing when there is none. The argument is not used.
    void loadingCallBack(engine::Ref* unused);
    // What a finished download does for this widget: fade pending, background load, delegate.
    void downover();
    void updateImagesVisibility() {}
    bool isFadePending() const { return fadePending_; }

    // --- Colour and opacity, forwarded to the picture -----------------------------------------
    void setColor(const engine::Color3B& color) override;
    const engine::Color3B& getColor() const override;
    void setCascadeColorEnabled(bool enabled) override;
    bool isCascadeColorEnabled() const override;
    // 0 while no picture is shown.
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;
    // True while no picture is shown.
    void setCascadeOpacityEnabled(bool enabled) override;
    bool isCascadeOpacityEnabled() const override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override;

private:
    void showDefaultFrame();
    void requestDownload();
    void leaveWaitingLists();
    static void startDownload(const std::string& url, const std::string& storagePath);
    static void onDownloadSucceeded(const std::string& url);
    static void onDownloadFailed(const std::string& url);

    engine::SpriteFrame* defaultFrame_ = nullptr;
    // A child of the widget; retained as well, so that removing it from outside cannot leave
    // this pointer dangling.
    engine::Node* currentImage_ = nullptr;
    std::string url_;
    std::string localFilePath_;
    std::string boundleFilePath_;
    int width_ = 0;
    int height_ = 0;
    QvrlWebImageDelegate* delegate_ = nullptr;
    bool fadePending_ = false;
    // Drops this widget's background texture loads when it is destroyed.
    engine::TargetHandle handle_;
};

}  // namespace QuorvelLib
