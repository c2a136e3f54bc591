#pragma once
// The system notices the login stored (GlobalData::getAnnouncements), one page at a time: a page
// counter, the notice's coloured title and its body, written in a small markup of text and
// picture segments. The hub opens it over itself while the store's new-notice flag is set; the
// viewer clears the flag, so it shows once per new set of notices. It sends nothing.
//
// Layout "res/uis/ccbAnnouncements.csb": texts "curPage" and "title", the node "content" that
// the body hangs from, the page buttons "btnPrePage" and "btnNextPage", back "fanhui".
//
// Body markup: "[Txt]text[/Txt]" and "[Img]height,url[/Img]" segments one after the other. The
// reader (hasnextbiaoqian, getcontent, drawNoticeBody) is shared with the notice centre.
#include <string>

#include "getSystemNotice_types.h"
#include "ui/MenuCommon.h"

namespace engine {
class Node;
}

namespace tq {

// What one notice page draws into a layout: "title" (text and colour) and the body under
// "content" (its children replaced). Both the viewer and the notice centre's first tab use it.
class NoticePage {
public:
    static constexpr const char* kFont = "fonts/FZDaHei-B02S.TTF";
    static constexpr float kFontSize = 20;
    // Text segments wrap at this width, so a long line stays inside the body's frame.
    static constexpr float kWrapWidth = 900;

    // 0xRRGGBB as a colour; the top byte is not read, the opacity is always full.
    static engine::Color4B colourOf(int32_t rgb);
    // The picture's file name: what follows the URL's last "/" (the whole URL without one).
    static std::string fileNameOf(const std::string& url);
    // Reads the segment height: a decimal int (optional sign, digits only, in range); false
    // otherwise.
    static bool readHeight(const std::string& text, int& height);
    // Replaces the children of content by the body's segments, hanging down from its origin.
    // Reading stops at the first place that opens no segment, at an empty segment, at a missing
    // closing tag, and at a picture whose height is not a decimal int. A picture whose file name
    // is not a bare name keeps the placeholder: no file is read and nothing is downloaded.
    // Returns the number of segments drawn.
    static int drawNoticeBody(engine::Node* content,
                              const clubsim::transport::getSystemNotice::NoticeColor& body);
    // Title and body of the notice into the layout under root.
    static void drawNotice(engine::Node* root,
                           const clubsim::transport::getSystemNotice::SystemNotice& notice);
};

class MenuAnnouncements : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbAnnouncements.csb";

    MenuAnnouncements();

    bool onInit() override;
    void onUpdate(float dt) override;
    virtual void initAnnouncements();

    void initbutton();
    void onPrePage(engine::Ref* sender, engine::ui::TouchEventType type);
    void onNextPage(engine::Ref* sender, engine::ui::TouchEventType type);

    // The kind of the segment that opens rest: 1 "[Txt]", 2 "[Img]", 0 anything else.
    static int hasnextbiaoqian(std::string& rest);
    // The content of the segment of that kind that opens rest, which then holds what follows
    // its closing tag; empty (rest unchanged) without the closing tag or for another kind.
    static std::string getcontent(std::string& rest, int kind);

    int getPageIndex() const { return pageIndex; }
    int getPageCount() const { return pageCount; }

private:
    int pageIndex = 0;
    int pageCount = 0;
};

}  // namespace tq
