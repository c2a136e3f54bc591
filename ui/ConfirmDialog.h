#pragma once
// The game's modal question: a screen pushed over the current menu with a title, a message and
// one to four buttons, each named by a button code that fixes its title and, for most codes,
// what it does (close, open a shop, restart, exit, open the update address). Codes without an
// action of their own go to the delegate with the dialog id and the caller's param. At most one
// confirm dialog is on top: a question asked while one is shown is dropped.
//
// Layout "res/uis/ccbConfirmDialog.csb": texts "title" and "msg", the node "btnGroup" that the
// buttons share out in equal cells; a plain frame with the same nodes when the file does not load.
#include <map>
#include <string>
#include <vector>

#include "framework/Scene.h"

namespace tq {

class ConfirmDialogDelegate {
public:
    virtual ~ConfirmDialogDelegate() = default;
    virtual void SolveConfirmDialogResult(int dialogId, int buttonCode, int param) = 0;
};

class ConfirmDialog : public QuorvelLib::Scene {
public:
    static constexpr const char* kLayout = "res/uis/ccbConfirmDialog.csb";
    static constexpr const char* kButtonPicture = "res/images/taskandchengjiu/anniu1.png";
    static constexpr const char* kButtonFont = "fonts/FZDaHei-B02S.TTF";
    static constexpr float kButtonFontSize = 28.0f;

    // Shows a dialog with the codes in the order given and returns it; nothing (null) when the
    // top screen already is a confirm dialog.
    static ConfirmDialog* confirm(const std::string& title, const std::string& message, int code1,
                                  ConfirmDialogDelegate* delegate, int dialogId, int param);
    static ConfirmDialog* confirm(const std::string& title, const std::string& message, int code1, int code2,
                                  ConfirmDialogDelegate* delegate, int dialogId, int param);
    static ConfirmDialog* confirm(const std::string& title, const std::string& message, int code1, int code2,
                                  int code3, ConfirmDialogDelegate* delegate, int dialogId, int param);
    static ConfirmDialog* confirm(const std::string& title, const std::string& message, int code1, int code2,
                                  int code3, int code4, ConfirmDialogDelegate* delegate, int dialogId,
                                  int param);

    // The damaged-file dialog: "A game file is damaged: <file>" with Restart (60) and Exit game
    // (70), for a screen that a damaged layout keeps from opening. It takes the place of a
    // confirm dialog on top (the screen may have been asked for by that dialog's button), and
    // is not shown again over the same one.
    static void damagedFile(const std::string& file);

    // The text shown for the message "update"; empty, nothing in the game assigns it.
    static std::string szDescript;

    // The title of a button code: a text id's wording, a fixed word, or "" for unknown codes.
    static std::string titleOf(int code);

    bool onInit() override;
    void onUpdate(float dt) override;

    virtual ConfirmDialogDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(ConfirmDialogDelegate* value) { delegate = value; }
    virtual int getParam() const { return param; }
    virtual void setParam(int value) { param = value; }
    virtual void registerCallBackFuncs() {}

    void appendButton(int code) { buttonCodes.push_back(code); }
    void initAllButton();
    void setMessage(const std::string& title, const std::string& message);
    // Puts the focus on the button of the code (nothing when the dialog has none). A question
    // whose confirming button destroys or spends starts on its close button this way, so that
    // Enter pressed out of habit closes it.
    void focusOnCode(int code);
    void onButton(engine::Ref* sender, engine::ui::TouchEventType type);

    const std::vector<int>& getButtonCodes() const { return buttonCodes; }
    // The message as it was asked for (before the markers "ERROR-81" and "update" are turned
    // into their texts).
    const std::string& getMessage() const { return askedMessage; }
    int getDialogId() const { return getTag(); }

private:
    static ConfirmDialog* show(const std::string& title, const std::string& message,
                               const std::vector<int>& codes, ConfirmDialogDelegate* delegate, int dialogId,
                               int param);
    void registerButtons();
    // The dialog's nodes ("title", "msg", "btnGroup" in a frame) when its layout did not load.
    static engine::Node* plainFrame();

    ConfirmDialogDelegate* delegate = nullptr;
    int param = 0;
    engine::Node* rootNode = nullptr;
    std::map<int, std::string> buttonLabels;
    std::vector<int> buttonCodes;
    std::string askedMessage;
};

}  // namespace tq
