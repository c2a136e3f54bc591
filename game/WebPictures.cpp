/*
 * Shows named pictures through a web image node placed under a holder. The public setters first
 * find or create that node, then pass it to fill, which checks the name, works out a URL, a
 * resource path and a cache path, adjusts them to the lookup mode and has the node update. A name
 * that is not bare never becomes part of a path or URL; the placeholder shows instead.
 */
#include "game/WebPictures.h"

#include <cstdio>

#include "framework/BareName.h"
#include "framework/CCFileManager.h"
#include "framework/QvrlWebImage.h"
#include "net/Server.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"

namespace tq {
namespace {

// Every byte but letters, digits and "-._~" as %XX.
std::string percentEncoded(const std::string& text) {
    std::string encoded;
    // The bytes are read as unsigned because a negative char would widen to eight hex digits. Byte
    // E4 gives "%E4", which with its terminator exactly fills the four-char buffer.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += char(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}

std::string pictureBase() {
    const char* base = Server::sharedServer()->geturlTex();
    // Building a std::string from a null pointer is undefined, so a null base becomes an empty
    // one.
    return base != nullptr ? base : "";
}

std::string cacheFile(const char* directory, const std::string& file) {
    return QuorvelLib::CCFileManager::getPathInCache(directory) + file;
}

}  // namespace

// Returns the holder's first web picture or creates one, so repeated calls on a holder refill one
// node instead of stacking pictures. The cascade settings are changed only when a new picture is
// made.
QuorvelLib::QvrlWebImage* WebPictures::addWebImage(engine::Node* holder) {
    if (!holder) {
        engine::log("addWebImage: no holder");
        return nullptr;
    }
    // Only a web picture is reused: any other child is the layout's own.
    for (engine::Node* child : holder->getChildren()) {
        if (auto* image = dynamic_cast<QuorvelLib::QvrlWebImage*>(child)) return image;
    }
    holder->setCascadeColorEnabled(false);
    holder->setCascadeOpacityEnabled(false);
    QuorvelLib::QvrlWebImage* image = QuorvelLib::QvrlWebImage::create();
    if (!image) return nullptr;
    image->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    image->setCurrentImage(engine::Sprite::create(kPlaceholderFile, engine::Rect(0, 0, 1, 1)));
    holder->addChild(image);
    return image;
}

// A null holder needs no check here: addWebImage logs it and returns null, and fill ignores a null
// image.
void WebPictures::setWebimageAvatar(const std::string& name, engine::Node* holder) {
    fill(addWebImage(holder), Kind::Profile, name, Lookup::Plain);
}

// A null name is treated as an empty one, which shows the placeholder without a log line.
void WebPictures::setEmblem(const char* name, engine::Node* holder) {
    fill(addWebImage(holder), Kind::Emblem, name != nullptr ? name : "", Lookup::Plain);
}

void WebPictures::addgoodCommodity(engine::Node* holder, const std::string& name) {
    fill(addWebImage(holder), Kind::Commodity, name, Lookup::Plain);
}

// Only the URL takes the encoded name; the resource and cache paths keep the raw one. For "a
// b.png" as a Profile, the URL ends in "a%20b.png" and the resource is "res/images/profiles/a
// b.png".
WebPictures::Places WebPictures::placesOf(Kind kind, const std::string& name) {
    const std::string base = pictureBase();
    const std::string encoded = percentEncoded(name);
    switch (kind) {
        case Kind::Profile:
            return {base + "/tq/playerProfile/" + encoded, "res/images/profiles/" + name,
                    cacheFile("datas/res/images/profiles", name)};
        case Kind::LargeProfile:
            return {base + "/tq/playerProfile/hd/" + encoded, "res/images/profiles/hd/" + name,
                    cacheFile("datas/res/images/profiles/hd", name)};
        // Emblem names come without an extension, so ".png" is added to all three places.
        case Kind::Emblem:
            return {base + "/tq/emblem/" + encoded + ".png", "res/images/emblems/" + name + ".png",
                    cacheFile("emblem", name + ".png")};
        // Shares its URL and cache file with Profile and differs only in the resource path, so a
        // change to the cache location of one must be made to the other.
        case Kind::Commodity:
            return {base + "/tq/playerProfile/" + encoded, "res/images/card/" + name,
                    cacheFile("datas/res/images/profiles", name)};
        case Kind::GradeLeague:
            return {base + "/tq/gradeLeagues/" + encoded, "res/images/resui/icon/" + name,
                    cacheFile("datas/res/images/gradeLeague", name)};
    }
    return {};
}

void WebPictures::fill(QuorvelLib::QvrlWebImage* image, Kind kind, const std::string& name, Lookup lookup) {
    if (!image) return;
    if (!QuorvelLib::isBareName(name)) {
        // An empty name is a record without a picture: the placeholder is its picture, no fault.
        if (!name.empty())
            engine::log("web picture: \"%s\" is not a bare name, the placeholder shows", name.c_str());
        showPlaceholder(image);
        return;
    }
    Places places = placesOf(kind, name);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    switch (lookup) {
        case Lookup::Plain:
            break;
        case Lookup::ResourceFirst:
        case Lookup::ResourceFirstAtOnce:
            // An existing resource replaces the download: the URL is cleared and the cache place
            // points at the resource's full path. ResourceFirst also clears the resource place,
            // while ResourceFirstAtOnce keeps it. If the resource is missing, all three places
            // stay as they are under Plain.
            if (files->isFileExist(places.resource)) {
                places.url.clear();
                places.cache = files->fullPathForFilename(places.resource);
                if (lookup == Lookup::ResourceFirst) places.resource.clear();
            }
            break;
        // Nothing checks here that the resource exists; with the URL empty, both file places name
        // the same path.
        case Lookup::ResourceOnly:
            places.url.clear();
            places.cache = places.resource;
            break;
    }
    // All three are set on every fill, so a refilled picture never keeps a place of the last one.
    image->setUrl(places.url);
    image->setBoundleFilePath(places.resource);
    image->setLocalFilePath(places.cache);
    image->updateContent();
}

void WebPictures::showPlaceholder(QuorvelLib::QvrlWebImage* image) {
    if (!image) return;
    image->setUrl("");
    image->setBoundleFilePath("");
    image->setLocalFilePath("");
    // Leaves any download it waited for, so a late picture cannot replace the placeholder.
    image->updateContent();
    image->setCurrentImage(engine::Sprite::create(kPlaceholderFile, engine::Rect(0, 0, 1, 1)));
}

}  // namespace tq
