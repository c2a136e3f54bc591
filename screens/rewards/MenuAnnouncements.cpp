// The notice viewer and the notice page drawing it shares with the notice centre
// (MenuAnnouncements.h). Layout "res/uis/ccbAnnouncements.csb".
#include "screens/rewards/MenuAnnouncements.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "framework/BareName.h"
#include "framework/CCFileManager.h"
#include "framework/QvrlWebImage.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;
using Notice = clubsim::transport::getSystemNotice::SystemNotice;

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
constexpr const char* kPlaceholder = "res/images/card/card_01.png";
constexpr const char* kPictureFolder = "res/images/profiles/";
constexpr const char* kPictureCache = "datas/res/images/profiles";
// The length of "[Txt]" and "[Img]"; the closing tags, with their slash, are one longer. Both
// parsers below cut by these lengths, so a new tag has to keep to them.
constexpr size_t kTagLength = 5;
constexpr size_t kClosingLength = 6;

const std::vector<Notice>& notices() {
    return GlobalData::sharedGlobalData()->getAnnouncements();
}

}  // namespace

// --- The notice page ------------------------------------------------------------------------

engine::Color4B NoticePage::colourOf(int32_t rgb) {
    // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0xFF8000 gives 255, 128, 0. The
    // top byte is ignored and the colour is opaque.
    const auto bits = uint32_t(rgb);
    return engine::Color4B(uint8_t((bits >> 16) & 0xff), uint8_t((bits >> 8) & 0xff), uint8_t(bits & 0xff),
                           255);
}

// "a/b/c.png" gives "c.png". Text without a slash comes back whole, and text ending in a slash
// gives an empty name.
std::string NoticePage::fileNameOf(const std::string& url) {
    const size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// Accepts an optional sign and digits only. strtol alone would read "12px" as 12 and skip leading
// blanks, so the characters are checked first. On failure the caller's height is left untouched.
bool NoticePage::readHeight(const std::string& text, int& height) {
    size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (start >= text.size()) return false;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error would be
    // taken for this one.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Both tests are needed: where long is 32 bits wide an overflow shows only as ERANGE, and
    // where it is wider 3000000000 converts without error but does not fit an int.
    if (errno == ERANGE || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    height = int(value);
    return true;
}

// Takes the segments off the front of the text one by one and stacks them downwards from y = 0.
// The page ends at the first thing that is not a complete, non-empty segment; what was drawn
// before it stays. Returns the number of segments placed.
int NoticePage::drawNoticeBody(engine::Node* content,
                               const clubsim::transport::getSystemNotice::NoticeColor& body) {
    if (!content) return 0;
    content->removeAllChildren();
    content->setCascadeColorEnabled(false);
    content->setCascadeOpacityEnabled(false);
    const engine::Color4B colour = colourOf(body.Color);
    // A working copy, because getcontent cuts each segment off it while the notice itself must
    // stay whole for the next visit.
    std::string rest = body.Content;
    float y = 0;
    int drawn = 0;
    for (;;) {
        const int kind = MenuAnnouncements::hasnextbiaoqian(rest);
        if (kind == 0) break;
        const std::string segment = MenuAnnouncements::getcontent(rest, kind);
        if (segment.empty()) break;
        if (kind == 2) {
            // A picture segment is the height, a comma, then the address: "120,a/b.png" gives 120
            // and "a/b.png". Without a comma the whole segment serves as both, so it has to be a
            // number to get past the height check.
            const size_t comma = segment.find(',');
            const std::string heightText = comma == std::string::npos ? segment : segment.substr(0, comma);
            const std::string url = comma == std::string::npos ? segment : segment.substr(comma + 1);
            int h = 0;
            if (!readHeight(heightText, h)) {
                engine::log("notice: the picture height \"%s\" is not a number; the page ends here",
                            heightText.c_str());
                break;
            }
            QuorvelLib::QvrlWebImage* image = QuorvelLib::QvrlWebImage::create();
            if (!image) break;
            image->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            image->setCurrentImage(engine::Sprite::create(kPlaceholder, engine::Rect(0, 0, 1, 1)));
            // The picture is anchored at its centre, so it is set half its height below the
            // current edge. With y = -40 and a height of 120 the centre is at -100 and the next
            // segment starts at -160.
            image->setPosition(engine::Vec2(0, y - float(h / 2)));
            const std::string name = fileNameOf(url);
            // Added before the name is checked, so a refused picture still shows the placeholder
            // and takes up its height.
            content->addChild(image);
            // The name is appended to the two folder paths, so only a name that passes this check
            // is used for them. The address is set and updateContent called after both paths are
            // in place.
            if (QuorvelLib::isBareName(name)) {
                image->setBoundleFilePath(std::string(kPictureFolder) + name);
                image->setLocalFilePath(QuorvelLib::CCFileManager::getPathInCache(kPictureCache) + name);
                image->setUrl(url);
                image->updateContent();
            } else {
                engine::log("notice: the picture name \"%s\" is not a bare name, the placeholder shows",
                            name.c_str());
            }
            y -= float(h);
        } else {
            auto* label = engine::ui::Text::create(segment, kFont, kFontSize);
            if (!label) break;
            label->setTextAreaSize(engine::Size(kWrapWidth, 0));
            label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
            label->setTextColor(colour);
            // Anchored at its top edge, the label hangs down from y. Its height depends on how the
            // text wraps, so it is read only after the wrap width is set.
            label->setPosition(engine::Vec2(0, y));
            content->addChild(label);
            y -= label->getContentSize().height;
        }
        ++drawn;
    }
    return drawn;
}

void NoticePage::drawNotice(engine::Node* root, const Notice& notice) {
    if (auto* title = seek<engine::ui::Text>(root, "title")) {
        title->setString(notice.Title.Content);
        title->setTextColor(colourOf(notice.Title.Color));
    }
    drawNoticeBody(seek<engine::Node>(root, "content"), notice.Contents);
}

// --- The viewer -----------------------------------------------------------------------------

MenuAnnouncements::MenuAnnouncements() : pageCount(int(notices().size())) {}

bool MenuAnnouncements::onInit() {
    // Cleared before the layout is loaded, so the notices count as seen even when the layout fails
    // and the screen does not open.
    GlobalData::sharedGlobalData()->setHasNewAnnouncement(false);
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    initAnnouncements();
    hideWebHint();
    return true;
}

void MenuAnnouncements::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuAnnouncements::initbutton() {
    // Without a notice there is no page to turn: the page buttons and the counter are not shown
    // and the remote does not stop on them (Back leaves).
    const bool paged = !notices().empty();
    if (auto* counter = seek<engine::Node>(getRootNode(), "curPage")) counter->setVisible(paged);
    for (const char* name : {"btnPrePage", "btnNextPage"}) {
        auto* button = seek<engine::ui::Button>(getRootNode(), name);
        if (!button) continue;
        button->setVisible(paged);
        if (!paged) continue;
        enableoutline(button);
        const bool previous = std::string(name) == "btnPrePage";
        // The direction is captured by value, since the loop's variables are gone by the time a
        // button is pressed.
        button->addTouchEventListener([this, previous](engine::Ref* sender, TouchEventType type) {
            if (previous) {
                onPrePage(sender, type);
            } else {
                onNextPage(sender, type);
            }
        });
        registersimplebutton(name, button, engine::Vec2(100, 0));
    }
    initex(this);
}

void MenuAnnouncements::initAnnouncements() {
    // The hub opens the viewer only after notices were stored; without one there is no page.
    const auto& list = notices();
    // Tested against the stored list itself, not pageCount, so a list that has become shorter
    // since construction is not read past its end.
    if (pageIndex < 0 || size_t(pageIndex) >= list.size()) return;
    if (auto* counter = seek<engine::ui::Text>(getRootNode(), "curPage"))
        counter->setString(QuorvelLib::string_format("%d/%d", pageIndex + 1, pageCount));
    NoticePage::drawNotice(getRootNode(), list[size_t(pageIndex)]);
}

void MenuAnnouncements::onPrePage(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // On the first page the press is heard but turns nothing; there is no wrap to the last page.
    if (pageIndex <= 0) return;
    --pageIndex;
    initAnnouncements();
}

void MenuAnnouncements::onNextPage(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // With 3 pages, index 2 is the last. With none the limit is -1, so the index does not move.
    if (pageIndex >= pageCount - 1) return;
    ++pageIndex;
    initAnnouncements();
}

// Tells which tag the text starts with: 1 for text, 2 for a picture, 0 for neither. Only the very
// first characters count and the case must match, so even a blank between two segments gives 0 and
// ends the page. The text is not changed.
int MenuAnnouncements::hasnextbiaoqian(std::string& rest) {
    if (rest.size() < kTagLength) return 0;
    const std::string head = rest.substr(0, kTagLength);
    if (head == "[Txt]") return 1;
    if (head == "[Img]") return 2;
    return 0;
}

// Returns what stands between the tags and cuts the segment off rest. For "[Txt]Hi[/Txt]" the
// closing tag is at 7, so two characters from 5 on are taken and rest goes on from 13, here empty.
// The first closing tag ends the segment, so tags of one kind cannot be nested. Without a closing
// tag the result is empty and rest stays as it is.
std::string MenuAnnouncements::getcontent(std::string& rest, int kind) {
    const char* closing = kind == 1 ? "[/Txt]" : kind == 2 ? "[/Img]" : nullptr;
    if (!closing) return std::string();
    const size_t at = rest.find(closing);
    if (at == std::string::npos) return std::string();
    // A closing tag inside the opening one ("[Txt" cut short) leaves nothing to take.
    const std::string content = at > kTagLength ? rest.substr(kTagLength, at - kTagLength) : std::string();
    rest = rest.substr(at + kClosingLength);
    return content;
}

}  // namespace tq
