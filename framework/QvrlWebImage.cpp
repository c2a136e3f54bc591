#include "framework/QvrlWebImage.h"

#include <algorithm>
#include <memory>

#include "framework/QvrlWebImageDelegate.h"
#include "platform/engine/Downloader.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/TextureCache.h"

namespace QuorvelLib {
namespace {

constexpr float kFadeInSeconds = 0.3f;

// The waiting lists and the downloads under way, by URL. Never destroyed, so that a widget that
// outlives static destruction still finds them; a test reset empties both (destroying a
// downloader cancels its download).
struct Downloads {
    QvrlWebImage::WaitingLists waiting;
    std::map<std::string, std::unique_ptr<engine::Downloader>> running;
};

Downloads& downloads() {
    static Downloads* all = [] {
        auto* created = new Downloads();
        engine::Runtime::onReset([created] {
            created->running.clear();
            created->waiting.clear();
        });
        return created;
    }();
    return *all;
}

}  // namespace

QvrlWebImage* QvrlWebImage::create() {
    auto* image = new QvrlWebImage();
    return engine::finishCreate(image, image->init());
}

QvrlWebImage::~QvrlWebImage() {
    leaveWaitingLists();
    engine::safeRelease(defaultFrame_);
    engine::safeRelease(currentImage_);
}

QvrlWebImage::WaitingLists& QvrlWebImage::alldownloadfile() {
    return downloads().waiting;
}

size_t QvrlWebImage::downloadsUnderWay() {
    return downloads().running.size();
}

bool QvrlWebImage::isDownloading(const std::string& url) {
    return downloads().running.count(url) != 0;
}

void QvrlWebImage::setDefaultSpriteFrame(engine::SpriteFrame* frame) {
    if (frame) frame->retain();
    engine::safeRelease(defaultFrame_);
    defaultFrame_ = frame;
}

void QvrlWebImage::setUrl(const std::string& url) {
    if (url != url_) url_ = url;
}

void QvrlWebImage::setLocalFilePath(const std::string& path) {
    if (path != localFilePath_) localFilePath_ = path;
}

void QvrlWebImage::setCurrentImage(engine::Node* node) {
    if (!node) {
        if (!currentImage_) return;
        removeAllChildrenWithCleanup(true);
        engine::safeRelease(currentImage_);
        return;
    }
    if (!currentImage_) setContentSize(node->getContentSize());
    if (node != currentImage_) {
        engine::RefGuard keep(node);  // it may be one of the children removed here
        removeAllChildrenWithCleanup(true);
        addChild(node, 0);
        const engine::Vec2& anchor = getAnchorPoint();
        const engine::Size& size = getContentSize();
        node->setAnchorPoint(anchor);
        node->setPosition(size.width * anchor.x, size.height * anchor.y);
        node->retain();
        engine::safeRelease(currentImage_);
        currentImage_ = node;
        // Cascade switches set through the widget belonged to the previous picture.
        Layer::setCascadeColorEnabled(true);
        Layer::setCascadeOpacityEnabled(true);
    }
    updateLimitScale();
}

void QvrlWebImage::setSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return;
    setCurrentImage(engine::Sprite::createWithSpriteFrame(frame));
}

void QvrlWebImage::updateLimitScale() {
    if (width_ == 0 || height_ == 0 || !currentImage_) return;
    const engine::Size& size = currentImage_->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    setScale(static_cast<float>(width_) / size.width, static_cast<float>(height_) / size.height);
}

void QvrlWebImage::showDefaultFrame() {
    if (defaultFrame_) setSpriteFrame(defaultFrame_);
}

void QvrlWebImage::updateContent() {
    leaveWaitingLists();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!boundleFilePath_.empty() && files->isFileExist(boundleFilePath_)) {
        engine::TextureCache::shared().addImage(boundleFilePath_);
        localFilePath_ = boundleFilePath_;
        loadingCallBack(nullptr);
        return;
    }
    if (!localFilePath_.empty() && files->isFileExist(localFilePath_)) {
        showDefaultFrame();
        asyncUpdateImage();
        return;
    }
    showDefaultFrame();
    if (url_.empty()) return;
    requestDownload();
}

void QvrlWebImage::requestDownload() {
    if (isDownloading(url_)) {
        alldownloadfile()[url_].push_back(this);
        return;
    }
    // No download under way: a first request, or one whose earlier download finished but whose
    // cache file has gone since.
    alldownloadfile()[url_] = {this};
    startDownload(url_, localFilePath_);
}

void QvrlWebImage::leaveWaitingLists() {
    for (auto& entry : alldownloadfile()) {
        std::vector<QvrlWebImage*>& list = entry.second;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void QvrlWebImage::startDownload(const std::string& url, const std::string& storagePath) {
    auto downloader = std::make_unique<engine::Downloader>();
    downloader->onFileTaskSuccess = [url](const engine::Downloader::Task&) { onDownloadSucceeded(url); };
    downloader->onTaskError = [url](const engine::Downloader::Task& task, int code, int internalCode,
                                    const std::string& description) {
        engine::log(
            "downloader task failed : %s, identifier(%s) error code(%d), internal error code(%d) desc(%s)",
            task.requestURL.c_str(), task.identifier.c_str(), code, internalCode, description.c_str());
        onDownloadFailed(url);
    };
    downloader->createDownloadFileTask(url, storagePath, url);
    downloads().running[url] = std::move(downloader);
}

void QvrlWebImage::onDownloadSucceeded(const std::string& url) {
    // The downloader calling us allows being destroyed inside its callback.
    downloads().running.erase(url);
    // One widget at a time from the live list: a delegate may destroy or re-target others.
    for (;;) {
        auto it = alldownloadfile().find(url);
        if (it == alldownloadfile().end() || it->second.empty()) return;
        QvrlWebImage* image = it->second.front();
        it->second.erase(it->second.begin());
        engine::RefGuard keep(image);
        image->downover();
    }
}

void QvrlWebImage::onDownloadFailed(const std::string& url) {
    downloads().running.erase(url);
    alldownloadfile().erase(url);
}

void QvrlWebImage::asyncUpdateImage() {
    engine::TextureCache::shared().addImageAsync(
        localFilePath_, [this](engine::Texture2D*) { loadingCallBack(nullptr); }, handle_.link());
}

void QvrlWebImage::loadingCallBack(engine::Ref*) {
    if (localFilePath_.empty()) return;
    engine::Texture2D* texture = engine::TextureCache::shared().getTextureForKey(localFilePath_);
    if (!texture) return;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    if (!sprite) return;
    setCurrentImage(sprite);
    if (fadePending_) {
        fadePending_ = false;
        sprite->setOpacity(0);
        sprite->stopAllActions();
        sprite->runAction(engine::FadeIn::create(kFadeInSeconds));
    }
    updateLimitScale();
}

void QvrlWebImage::downover() {
    fadePending_ = true;
    asyncUpdateImage();
    if (delegate_) delegate_->onWebImageDownloaded(this);
}

// --- Colour and opacity ---------------------------------------------------------------------

void QvrlWebImage::setColor(const engine::Color3B& color) {
    if (currentImage_) currentImage_->setColor(color);
}

const engine::Color3B& QvrlWebImage::getColor() const {
    return currentImage_ ? currentImage_->getColor() : Layer::getColor();
}

void QvrlWebImage::setCascadeColorEnabled(bool enabled) {
    if (!currentImage_) return;
    currentImage_->setCascadeColorEnabled(enabled);
    Layer::setCascadeColorEnabled(enabled);
}

bool QvrlWebImage::isCascadeColorEnabled() const {
    return currentImage_ ? currentImage_->isCascadeColorEnabled() : Layer::isCascadeColorEnabled();
}

void QvrlWebImage::setOpacity(uint8_t opacity) {
    if (currentImage_) currentImage_->setOpacity(opacity);
}

uint8_t QvrlWebImage::getOpacity() const {
    return currentImage_ ? currentImage_->getOpacity() : 0;
}

void QvrlWebImage::setCascadeOpacityEnabled(bool enabled) {
    if (!currentImage_) return;
    currentImage_->setCascadeOpacityEnabled(enabled);
    Layer::setCascadeOpacityEnabled(enabled);
}

bool QvrlWebImage::isCascadeOpacityEnabled() const {
    return currentImage_ ? currentImage_->isCascadeOpacityEnabled() : true;
}

void QvrlWebImage::setOpacityModifyRGB(bool modify) {
    if (currentImage_) currentImage_->setOpacityModifyRGB(modify);
}

bool QvrlWebImage::isOpacityModifyRGB() const {
    return currentImage_ ? currentImage_->isOpacityModifyRGB() : Layer::isOpacityModifyRGB();
}

}  // namespace QuorvelLib
