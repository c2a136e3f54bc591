// The chat screen's message views (MenuChat.h): laying messages out, building their rows as
// they come into view, drawing what arrives while a view is on screen, and the emoticons.
#include <algorithm>
#include <cctype>

#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "net/TcpClientManager.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/social/MenuChat.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kFocusOrigin(100, 0);
// The shown stand-in of an emoticon code: five spaces.
const char* const kPlaceholder = "     ";
constexpr float kAvatarScale = 0.3f;
// Rows up to this far below the view are built before they show.
constexpr float kBuildMargin = 100.0f;

// Height of one row: 20 for the line with name and time, then the text plus 20, but at least 54 so
// the picture fits. A text 24 high gives 20 + 54 = 74, one 60 high gives 20 + 80 = 100. Layout
// calls this with mesgheight and drawing with the label's measured height, so rows meet without
// gaps only while those two agree.
float rowStep(double textHeight) {
    return 20.0f + std::max(float(textHeight) + 20.0f, 54.0f);
}

// Returns the holder at once and leaves filling it to setWebimageAvatar. The scale sits on the
// holder, so it applies to whatever is put inside.
engine::Node* profilePicture(const std::string& profile, const engine::Vec2& at) {
    engine::Node* holder = engine::Node::create();
    holder->setPosition(at);
    holder->setScale(kAvatarScale);
    GlobalData::sharedGlobalData()->setWebimageAvatar(profile, holder);
    return holder;
}

// Code points before a byte offset of the text, without line breaks: the index of the letter
// that starts there.
size_t letterIndexAt(const std::string& text, size_t byte) {
    size_t index = 0;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes (10xxxxxx) do not count, so a character of several bytes is one
        // letter. In "é\nab" the b starts at byte 4 but is letter 2: é and a come before it, the
        // line break is left out.
        if ((c & 0xC0) != 0x80 && c != '\n') ++index;
    }
    return index;
}

}  // namespace

// Looks a view up without creating it, unlike viewOf, so it can be used to ask whether a chat has
// a view at all.
MenuChat::MessageView* MenuChat::messageView(int key) {
    auto found = views.find(key);
    return found == views.end() ? nullptr : &found->second;
}

// An unknown key gets a fresh default entry here. Pointers in that entry, such as the scroll view,
// still have to be tested before use.
MenuChat::MessageView& MenuChat::viewOf(int key) {
    return views[key];
}

// Resets only the two numbers realsetinfo works with. Rows already drawn or pending stay where
// they are.
void MenuChat::resetLayout(int key) {
    MessageView& view = viewOf(key);
    view.freeSpace = kViewHeight;
    view.contentHeight = 0.0f;
}

void MenuChat::bindView(int key, engine::ui::ScrollView* scroll) {
    MessageView& entry = viewOf(key);
    entry.view = scroll;
    // A new focus list replaces the old one, which is destroyed with its registered buttons. The
    // scroll view may be null when the page is of another type; the layout then still counts, but
    // nothing is drawn.
    entry.focus = std::make_unique<ChatListFocus>();
    entry.focus->scrollView = scroll;
    // Pending rows keep their foot as y and their height as key, so a row is built as soon as
    // any part of it comes within the band.
    entry.rows.bind(
        scroll, [this, key](const JiLvinfo& row) { buildPending(key, row); }, kBuildMargin);
    entry.rows.setExtent([](const JiLvinfo& row) { return float(row.key); });
}

// Reserves the place of one more message at the bottom and returns the y of its top edge, measured
// upwards from the foot of the content. With 100 free and a step of 74 it returns 100 and leaves
// 26. The next step of 74 no longer fits: everything moves up by 74 - 26 = 48, the first row's top
// goes to 148, and the new row stands on the floor with its top at 74.
float MenuChat::realsetinfo(int key, const clubsim::structs::AMessage& message) {
    MessageView& entry = viewOf(key);
    const float step = rowStep(message.mesgheight);
    entry.contentHeight += step;
    if (entry.freeSpace - step < 0) {
        const float shift = step - entry.freeSpace;
        if (entry.view) {
            entry.view->setInnerContainerSize(engine::Size(kInnerWidth, entry.contentHeight));
            for (engine::Node* row : entry.view->getInnerContainer()->getChildren())
                row->setPositionY(row->getPositionY() + shift);
        }
        // Pending rows have no node yet, so the loop above misses them. They are copied out before
        // the clear and queued again with the same shift, or they would later be built on top of
        // their neighbours.
        std::vector<JiLvinfo> pending = entry.rows.pending();
        entry.rows.clear();
        for (JiLvinfo row : pending) {
            row.y += shift;
            entry.rows.add(row);
        }
        // From now on the content is full, so every further message shifts all rows by its whole
        // step.
        entry.freeSpace = 0;
        return step;
    }
    const float top = entry.freeSpace;
    entry.freeSpace -= step;
    return top;
}

// Queues held messages without building them. The index kept in a row is its place in held, so
// held must keep its order while rows are pending. A later message that overflows the view also
// shifts the rows queued before it, through realsetinfo.
void MenuChat::layOutHeld(int key) {
    MessageView& entry = viewOf(key);
    for (size_t i = 0; i < entry.held.size(); ++i) {
        const float top = realsetinfo(key, entry.held[i]);
        // The step loses its fraction here, but the same whole number is taken off the top now and
        // added back in buildPending. A top of 100 with a step of 74.5 is stored as foot 26 and
        // height 74, and comes back as 100.
        const int step = int(rowStep(entry.held[i].mesgheight));
        entry.rows.add(JiLvinfo{0, top - float(step), int(i), step, 0});
    }
    if (entry.view) entry.view->jumpToPercentVertical(100.0f);
}

// The views are bound before layOutHeld because realsetinfo resizes the scroll view and the
// pending rows need their build callback. Page 0 is the world chat, page 2 the union chat.
void MenuChat::refreshMessageList() {
    bindView(TcpClientManager::kWorldKey, dynamic_cast<engine::ui::ScrollView*>(pages[0]));
    bindView(TcpClientManager::kUnionKey, dynamic_cast<engine::ui::ScrollView*>(pages[2]));
    viewOf(TcpClientManager::kWorldKey).held = TcpClientManager::getme()->getWorldMessages();
    viewOf(TcpClientManager::kUnionKey).held = TcpClientManager::getme()->getUnionMessages();
    layOutHeld(TcpClientManager::kWorldKey);
    layOutHeld(TcpClientManager::kUnionKey);
}

// The first message of a sender decides the name and picture kept for that id; later ones do not
// replace them.
void MenuChat::rememberSender(const clubsim::structs::structClienInfo& sender) {
    if (profileById.count(sender.UserId)) return;
    profileById[sender.UserId] = sender.Profile;
    nameById[sender.UserId] = sender.UserName;
}

void MenuChat::buildPending(int key, const JiLvinfo& row) {
    MessageView& entry = viewOf(key);
    // A row whose message is out of range, or whose view is missing, is dropped quietly.
    if (row.index < 0 || size_t(row.index) >= entry.held.size() || !entry.view) return;
    const clubsim::structs::AMessage& message = entry.held[size_t(row.index)];
    const bool isPublic = key == TcpClientManager::kWorldKey || key == TcpClientManager::kUnionKey;
    const float top = row.y + float(row.key);
    if (message.ClientInfo.UserId == ownUserId) {
        addmemessage(message, entry.view, top, isPublic);
        return;
    }
    rememberSender(message.ClientInfo);
    addothermessage(message, entry.focus.get(), entry.view, top, isPublic);
}

void MenuChat::drawFresh(int key, bool isPublic) {
    MessageView& entry = viewOf(key);
    if (entry.fresh.empty()) return;
    // The fresh messages are taken out before any row is drawn, so none is drawn twice. The clear
    // after the move makes the member surely empty, which a move alone does not promise.
    const std::vector<clubsim::structs::AMessage> fresh = std::move(entry.fresh);
    entry.fresh.clear();
    for (const auto& message : fresh) {
        const float top = realsetinfo(key, message);
        if (!entry.view) continue;
        if (message.ClientInfo.UserId == ownUserId) {
            addmemessage(message, entry.view, top, isPublic);
        } else {
            rememberSender(message.ClientInfo);
            addothermessage(message, entry.focus.get(), entry.view, top, isPublic);
        }
    }
    if (entry.view) entry.view->jumpToPercentVertical(100.0f);
}

void MenuChat::dongtaicreatedata() {
    const int key = currentListKey;
    auto found = views.find(key);
    // find is used instead of viewOf so that a list without a view gets no empty entry from being
    // asked about.
    if (found == views.end() || found->second.fresh.empty()) return;
    drawFresh(key, key == TcpClientManager::kWorldKey || key == TcpClientManager::kUnionKey);
}

void MenuChat::createhaoyourightmsg(int userId) {
    // Private chats are keyed by the other user's id, so the id serves directly as the view key.
    drawFresh(userId, false);
}

engine::Label* MenuChat::makeTextLabel(const std::string& text, float wrap) {
    engine::Label* label = engine::Label::createWithTTF(text, assets[0], kFontSize, engine::Size(wrap, 0));
    return label;
}

// Distance between the leftmost and rightmost letter positions, over all lines. Positions at 10,
// 30 and 50 give 40, and a single letter gives 0; the width of the glyphs is not in it, so callers
// add their own margin.
float MenuChat::letterSpan(const engine::Label* label) {
    const auto& letters = label->getLetters();
    if (letters.empty()) return 0.0f;
    float low = letters.front().x;
    float high = low;
    for (const auto& letter : letters) {
        low = std::min(low, letter.x);
        high = std::max(high, letter.x);
    }
    return high - low;
}

engine::Node* MenuChat::addmemessage(const clubsim::structs::AMessage& message, engine::ui::ScrollView* view,
                                     float y, bool isPublic) {
    const float w = isPublic ? kPublicRowWidth : kPrivateRowWidth;
    const float wrap = isPublic ? kPublicWrap : kPrivateWrap;
    std::vector<Emoticon> emoticons;
    engine::Label* text = makeTextLabel(replacebiaoqing(message.Message, &emoticons), wrap);
    text->setName("text");
    text->setTextColor(message.ClientInfo.ServerId == -1 ? engine::Color4B(255, 0, 0, 255)
                                                         : engine::Color4B::white());
    text->setAnchorPoint(engine::Vec2(1, 1));
    const float textHeight = text->getContentSize().height;
    const float textWidth = letterSpan(text);
    auto* bubble = engine::ui::Scale9Sprite::create(assets[4]);
    bubble->setContentSize(engine::Size(textWidth + 60.0f, textHeight + 10.0f));
    // The label hangs by its right edge, so a short text in a box of full wrap width would not sit
    // in its bubble. A span of 100 gets a bubble 160 wide and a label 140 wide. Height and span
    // are measured before this narrowing.
    if (textWidth + 40.0f < kPublicWrap) text->setWidth(textWidth + 40.0f);
    const float h = rowStep(textHeight);

    engine::Node* row = engine::Node::create();
    row->setName("ownMessage");
    row->setContentSize(engine::Size(w, h));
    // Anchored at its top left corner, so y can be the top that realsetinfo returned. The children
    // are placed from the row's lower left corner, hence the h minus something.
    row->setAnchorPoint(engine::Vec2(0, 1));
    row->setPosition(engine::Vec2(0, y));
    auto* frame = engine::Sprite::create(assets[2]);
    frame->setPosition(engine::Vec2(w - 27.0f, h - 27.0f));
    row->addChild(frame);
    row->addChild(profilePicture(message.ClientInfo.Profile, engine::Vec2(w - 27.0f, h - 27.0f)));
    engine::Label* time = engine::Label::createWithTTF(message.Time, assets[0], kFontSize);
    time->setName("time");
    time->setAnchorPoint(engine::Vec2(1, 1));
    time->setPosition(engine::Vec2(w - 65.0f, h));
    row->addChild(time);
    bubble->setAnchorPoint(engine::Vec2(1, 1));
    bubble->setPosition(engine::Vec2(w - 65.0f, h - 20.0f));
    row->addChild(bubble);
    auto* tail = engine::Sprite::create(assets[6]);
    tail->setAnchorPoint(engine::Vec2(0, 1));
    tail->setPosition(engine::Vec2(w - 65.0f, h - 25.0f));
    row->addChild(tail);
    text->setPosition(engine::Vec2(w - 65.0f, h - 25.0f));
    row->addChild(text);
    // This must come after the label has its final width, since the pictures are placed by letter
    // positions.
    addbiaoqing(text, emoticons);
    view->addChild(row);
    return row;
}

// Mirror image of addmemessage: picture on the left, bubble and text hanging by their left edges,
// so the label needs no narrowing. In public lists the picture is also a working button.
engine::Node* MenuChat::addothermessage(const clubsim::structs::AMessage& message, ChatListFocus* focus,
                                        engine::ui::ScrollView* view, float y, bool isPublic) {
    const float w = isPublic ? kPublicRowWidth : kPrivateRowWidth;
    const float wrap = isPublic ? kPublicWrap : kPrivateWrap;
    std::vector<Emoticon> emoticons;
    engine::Label* text = makeTextLabel(replacebiaoqing(message.Message, &emoticons), wrap);
    text->setName("text");
    text->setTextColor(engine::Color4B::white());
    text->setAnchorPoint(engine::Vec2(0, 1));
    const float textHeight = text->getContentSize().height;
    const float textWidth = letterSpan(text);
    const float h = rowStep(textHeight);

    engine::Node* row = engine::Node::create();
    row->setName("otherMessage");
    row->setContentSize(engine::Size(w, h));
    row->setAnchorPoint(engine::Vec2(0, 1));
    row->setPosition(engine::Vec2(0, y));
    auto* avatar = engine::ui::Button::create(assets[1], assets[1], assets[1]);
    avatar->setName("avatarButton");
    // The tag carries the sender's id on the button that is handed to TouxiangInfo.
    avatar->setTag(message.ClientInfo.UserId);
    // Touches pass on to the scroll view, so a drag that starts on a picture still scrolls the
    // list.
    avatar->setSwallowTouches(false);
    avatar->setPosition(engine::Vec2(27.0f, h - 27.0f));
    if (isPublic) {
        avatar->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { TouxiangInfo(sender, type); });
        if (focus)
            focus->registersimplebutton(QuorvelLib::i2string(message.ClientInfo.UserId).c_str(), avatar,
                                        kFocusOrigin);
    }
    row->addChild(avatar);
    row->addChild(profilePicture(message.ClientInfo.Profile, engine::Vec2(27.0f, h - 27.0f)));
    engine::Label* header = engine::Label::createWithTTF(
        QuorvelLib::string_format("%s   %s", message.ClientInfo.UserName.c_str(), message.Time.c_str()),
        assets[0], kFontSize);
    header->setName("header");
    header->setAnchorPoint(engine::Vec2(0, 1));
    header->setPosition(engine::Vec2(65.0f, h));
    row->addChild(header);
    auto* bubble = engine::ui::Scale9Sprite::create(assets[3]);
    bubble->setContentSize(engine::Size(textWidth + 60.0f, textHeight + 10.0f));
    bubble->setAnchorPoint(engine::Vec2(0, 1));
    bubble->setPosition(engine::Vec2(65.0f, h - 20.0f));
    row->addChild(bubble);
    auto* tail = engine::Sprite::create(assets[5]);
    tail->setAnchorPoint(engine::Vec2(1, 1));
    tail->setPosition(engine::Vec2(65.0f, h - 25.0f));
    row->addChild(tail);
    text->setPosition(engine::Vec2(75.0f, h - 25.0f));
    row->addChild(text);
    addbiaoqing(text, emoticons);
    view->addChild(row);
    return row;
}

// Swaps each leading run of valid "#number#" codes for five spaces and notes where they went. "hi
// #12# yo" becomes "hi ", five spaces and " yo", with the entry 12, length 4, start 3. The first
// pair of signs that is no valid code ends the search, so "#a#1#" stays as it is.
std::string MenuChat::replacebiaoqing(const std::string& text, std::vector<Emoticon>* emoticons) {
    std::string shown;
    size_t from = 0;
    size_t open = text.find('#');
    size_t close = open == std::string::npos ? std::string::npos : text.find('#', open + 1);
    while (open != std::string::npos && close != std::string::npos) {
        const std::string code = text.substr(open + 1, close - open - 1);
        if (code.empty() ||
            !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
            break;
        // std::stoi throws on a number too large for int; six digits always fit.
        if (code.size() > 6) {
            engine::log("chat emoticon code not readable: %s", code.c_str());
            break;
        }
        const int value = std::stoi(code);
        if (value < 1 || value > kEmoticons) break;
        shown += text.substr(from, open - from);
        // The start is a byte offset in the shown text, so it is taken before the placeholder is
        // appended.
        if (emoticons) emoticons->push_back(Emoticon{value, int(close - open + 1), shown.size()});
        shown += kPlaceholder;
        from = close + 1;
        open = text.find('#', from);
        close = open == std::string::npos ? std::string::npos : text.find('#', open + 1);
    }
    // Whatever follows the last code is copied unchanged; without codes this is the whole text.
    shown += text.substr(from);
    return shown;
}

void MenuChat::addbiaoqing(engine::Label* label, const std::vector<Emoticon>& emoticons) {
    const std::string& shown = label->getString();
    const auto& letters = label->getLetters();
    for (const Emoticon& emoticon : emoticons) {
        auto picture = emoticonPictures.find(QuorvelLib::i2string(emoticon.code));
        // A code without a picture ends the drawing here, and the emoticons after it keep their
        // blank space too.
        if (picture == emoticonPictures.end()) return;
        const size_t index = letterIndexAt(shown, emoticon.start);
        if (index >= letters.size()) return;
        const engine::Label::Letter& letter = letters[index];
        auto* sprite = engine::Sprite::create(picture->second);
        sprite->setName("emoticon");
        sprite->setAnchorPoint(engine::Vec2(0, 1));
        // One line high, on the placeholder's first letter.
        const float line = label->getLineHeight();
        if (sprite->getContentSize().height > 0) sprite->setScale(line / sprite->getContentSize().height);
        sprite->setPosition(engine::Vec2(letter.x - letter.advance / 2.0f, letter.y + line / 2.0f));
        label->addChild(sprite);
    }
}

}  // namespace tq
