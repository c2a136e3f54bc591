// Widgets that take input: text fields with the input method (attach, typing, deleting, the
// length limit, the done key, detaching, their events, the cursor and the placeholder colour
// in the draw log) and sliders (events from touches only, the float slider).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/InputMethod.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/TextField.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/Input.h"
#include "tests/support/NodeState.h"
#include "tests/support/Tap.h"

namespace {

using engine::InputMethod;
using engine::Size;
using engine::Vec2;
using engine::ui::Slider;
using engine::ui::TextField;
using engine::ui::TextFieldEventType;

// The returned words are the middle part of the "name.event:text" entries that TextFieldTest
// collects in heard_, so renaming one here means changing the expected lists in the tests too.
const char* eventName(TextFieldEventType type) {
    switch (type) {
        case TextFieldEventType::AttachWithIME:
            return "attach";
        case TextFieldEventType::DetachWithIME:
            return "detach";
        case TextFieldEventType::InsertText:
            return "insert";
        case TextFieldEventType::DeleteBackward:
            return "delete";
    }
    // A value outside the four cases shows up as "?" in a failed comparison. The switch has no
    // default, which lets a compiler that checks enum switches point out a newly added event type.
    return "?";
}

// The input method's record as "attach:name" / "detach:name".
std::vector<std::string> imeLog() {
    std::vector<std::string> out;
    for (const InputMethod::Record& r : InputMethod::shared().log()) {
        // Anything that is not an Attach record is printed as a detach, so a third kind of record
        // would need its own word here.
        out.push_back(std::string(r.what == InputMethod::Record::What::Attach ? "attach:" : "detach:") +
                      r.name);
    }
    return out;
}

// Puts one named, empty text field on a running stage for each test. Field events land in heard_
// in the order they are raised, while imeLog() reads the input method's own record of the same
// attach and detach steps.
class TextFieldTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = startStage();
        field_ = makeField("inputtext", Vec2(400, 300));
    }

    // Fields made here all report into the one heard_ list, so a test with two fields can check
    // the order of events across them. The name tells the entries apart.
    TextField* makeField(const std::string& name, const Vec2& position) {
        TextField* f = TextField::create("Say something", "", 20);
        f->setName(name);
        f->setContentSize(Size(400, 40));
        f->setPosition(position);
        // The field's text is read when the event arrives, so an insert or delete entry shows the
        // text after the edit: typing "Hi " into the empty field gives "inputtext.insert:Hi ". The
        // lambda captures the fixture, so events must not outlive it.
        f->addEventListener([this](engine::Ref* sender, TextFieldEventType type) {
            heard_.push_back(static_cast<TextField*>(sender)->getName() + "." + eventName(type) + ":" +
                             static_cast<TextField*>(sender)->getString());
        });
        // scene_ has to be set before this, which is why SetUp starts the stage before it makes
        // the first field.
        scene_->addChild(f);
        return f;
    }

    engine::Scene* scene_ = nullptr;
    TextField* field_ = nullptr;
    std::vector<std::string> heard_;
};

TEST_F(TextFieldTest, ATapOpensTheKeyboardAndTypingEditsTheTextWithEvents) {
    // Nothing is attached: typing goes nowhere.
    testsupport::typeText("lost");
    // The same text is missing from the list of events below as well: typing with no field
    // attached neither edits nor raises anything.
    EXPECT_EQ(field_->getString(), "");

    ASSERT_TRUE(testsupport::tap(field_));
    EXPECT_TRUE(field_->isAttachedWithIME());
    EXPECT_EQ(InputMethod::shared().attached(), field_);
    testsupport::typeText("Hi ");
    testsupport::typeText("足球");
    testsupport::typeDelete();
    // Deleting takes a whole character, not a byte: from "Hi 足球" the last one goes and 足 stays
    // intact.
    EXPECT_EQ(field_->getString(), "Hi 足");
    // The length counts code points: H, i, the space and 足 make 4, although the string takes 6
    // bytes in UTF-8.
    EXPECT_EQ(field_->getStringLength(), 4u);
    // The done key closes the keyboard after the text before it.
    testsupport::typeText("!\nignored");
    EXPECT_FALSE(field_->isAttachedWithIME());
    EXPECT_FALSE(InputMethod::shared().isOpen());
    // The keyboard was closed by the line break, so this reaches no field, just as "ignored" after
    // the break did not.
    testsupport::typeText("after");
    EXPECT_EQ(field_->getString(), "Hi 足!");

    // Each typed string raises one insert however many characters it has. The "!" is inserted
    // before the detach, so the detach entry already carries the final text.
    EXPECT_EQ(heard_, (std::vector<std::string>{"inputtext.attach:", "inputtext.insert:Hi ",
                                                "inputtext.insert:Hi 足球", "inputtext.delete:Hi 足",
                                                "inputtext.insert:Hi 足!", "inputtext.detach:Hi 足!"}));
    EXPECT_EQ(imeLog(), (std::vector<std::string>{"attach:inputtext", "detach:inputtext"}));

    // Text set in code raises nothing.
    heard_.clear();
    field_->setString("set");
    EXPECT_TRUE(heard_.empty());
}

TEST_F(TextFieldTest, TheLengthLimitCountsCodePoints) {
    field_->setMaxLength(3);
    field_->attachWithIME();
    testsupport::typeText("球队");
    // Two of the three places are taken, so only the first letter of "ab" fits; the rest is cut
    // instead of the whole string being refused.
    testsupport::typeText("ab");
    EXPECT_EQ(field_->getString(), "球队a");
    // Full: nothing is inserted and no event is raised.
    heard_.clear();
    testsupport::typeText("c");
    EXPECT_TRUE(heard_.empty());
    // The limit holds for text set in code too: six letters are cut to three.
    field_->setString("abcdef");
    EXPECT_EQ(field_->getString(), "abc");
    // Deleting an empty field raises nothing.
    field_->setString("");
    testsupport::typeDelete();
    // heard_ has not been cleared since the full field refused "c", so this also covers the two
    // setString calls in between.
    EXPECT_TRUE(heard_.empty());
}

TEST_F(TextFieldTest, OneFieldHoldsTheKeyboardAtATimeAndLosesItWhenItLeaves) {
    TextField* other = makeField("edtSearch", Vec2(400, 500));
    field_->attachWithIME();
    // The first field is detached before the second reports its attach, as the order of the first
    // three entries in the expected list shows.
    other->attachWithIME();
    EXPECT_FALSE(field_->isAttachedWithIME());
    testsupport::typeText("x");
    EXPECT_EQ(other->getString(), "x");
    EXPECT_EQ(field_->getString(), "");

    // Back on a screen: the field gives up the keyboard.
    other->detachWithIME();
    // The second detach finds the field already detached: it adds no event and does not raise
    // detachCount.
    other->detachWithIME();
    field_->attachWithIME();
    // Leaving the stage detaches the field and still raises its detach event, the last entry
    // expected below. Nothing after this uses field_ again.
    field_->removeFromParent();
    EXPECT_FALSE(InputMethod::shared().isOpen());
    EXPECT_EQ(heard_, (std::vector<std::string>{
                          "inputtext.attach:", "inputtext.detach:", "edtSearch.attach:", "edtSearch.insert:x",
                          "edtSearch.detach:x", "inputtext.attach:", "inputtext.detach:"}));
    // The three attaches are inputtext, edtSearch and inputtext again, each matched by one detach.
    // The counts are checked before the loose field below adds its own.
    EXPECT_EQ(InputMethod::shared().attachCount(), 3u);
    EXPECT_EQ(InputMethod::shared().detachCount(), 3u);

    // A field destroyed while attached (never on stage) leaves nothing behind.
    TextField* loose = TextField::create();
    loose->attachWithIME();
    // No parent holds the loose field, so it is gone once the frame has run.
    testsupport::step();
    EXPECT_FALSE(InputMethod::shared().isOpen());
    // There is nothing to compare here: the call would reach a destroyed field if the input method
    // still kept its pointer.
    testsupport::typeText("safe");
}

TEST_F(TextFieldTest, ThePlaceholderShowsInItsColourAndTheCursorOnlyWhileAttached) {
    field_->setCursorEnabled(true);
    field_->setPlaceHolderColor(engine::Color4B(171, 171, 171, 32));
    field_->setTextColor(engine::Color4B(10, 20, 30, 255));
    // The draw log describes a drawn frame, so the colours set above show up in it only after a
    // step.
    testsupport::step();
    {
        const testsupport::DrawLogReader log;
        const engine::DrawEntry* entry = log.find(field_);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->kind, "textField");
        EXPECT_EQ(entry->text, "Say something");
        // With no text the entry carries the placeholder and its colour, alpha 32 included; the
        // text colour set above plays no part until something is typed.
        EXPECT_EQ(entry->textColor, engine::Color4B(171, 171, 171, 32));
        EXPECT_EQ(entry->fontSize, 20.0f);
        // An enabled cursor alone is not enough: the field must also be attached.
        EXPECT_EQ(log.count("textCursor"), 0);
    }
    field_->attachWithIME();
    testsupport::typeText("abcd");
    {
        const testsupport::DrawLogReader log;
        const engine::DrawEntry* entry = log.find(field_);
        // No step stands between the typing and this read, so the check relies on the typing
        // helper having drawn a frame.
        EXPECT_EQ(entry->text, "abcd");
        EXPECT_EQ(entry->textColor, engine::Color4B(10, 20, 30, 255));
        const auto cursors = log.ofKind("textCursor");
        ASSERT_EQ(cursors.size(), 1u);
        // Four letters of 10 at size 20, from the field's left edge (x 200) in a field 40 high.
        EXPECT_EQ(cursors[0]->transform.transformPoint(Vec2()), Vec2(240, 290));
        // The cursor is as high as the font size and centred in the field: the field spans y 280
        // to 320, the cursor y 290 to 310.
        EXPECT_EQ(cursors[0]->contentSize, Size(2, 20));
    }
    // The field stays attached, so it is this switch alone that takes the cursor away.
    field_->setCursorEnabled(false);
    testsupport::step();
    EXPECT_EQ(testsupport::DrawLogReader().count("textCursor"), 0);
    const testsupport::NodeState state = testsupport::describe(field_);
    EXPECT_EQ(state.text, "abcd");
    // The described state keeps the placeholder even while typed text is shown in its place.
    EXPECT_EQ(state.placeholder, "Say something");
    EXPECT_TRUE(state.attachedWithIME);
}

TEST_F(TextFieldTest, AFieldWithoutASizeTakesTheSizeOfWhatItShows) {
    TextField* f = TextField::create("name", "", 20);
    // With no text the placeholder is measured: four letters at half the font size, 4 × 10 = 40
    // wide and 20 high.
    EXPECT_EQ(f->getContentSize(), Size(40, 20));
    f->setString("longer name");
    // The size follows each change of text: eleven characters, the space counted, give 11 × 10 =
    // 110.
    EXPECT_EQ(f->getContentSize(), Size(110, 20));
}

class SliderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = startStage();
        // 200 wide at world x 100..300.
        slider_ = Slider::create();
        slider_->setName("Slider");
        slider_->setContentSize(Size(200, 20));
        slider_->setPosition(200, 400);
        // Only the percent at the time of the event is kept, so one entry in heard_ stands for one
        // raised event.
        slider_->addEventListener([this](engine::Ref* sender, engine::ui::SliderEventType) {
            heard_.push_back(static_cast<Slider*>(sender)->getPercent());
        });
        scene_->addChild(slider_);
    }

    // Turns a percent into a touch point on the bar's middle line: 44 gives world x 100 + 2 × 44 =
    // 188. Values outside 0 to 100 are allowed and land beyond the bar, 130 at x 360.
    Vec2 atPercent(float percent) const { return testsupport::viewPoint(Vec2(100 + 2 * percent, 400)); }

    engine::Scene* scene_ = nullptr;
    Slider* slider_ = nullptr;
    std::vector<int> heard_;
};

TEST_F(SliderTest, TouchesRaiseTheEventAndCodeDoesNot) {
    slider_->setPercent(30);
    slider_->setPercent(130);
    // 130 is clamped to 100, so the drag below starts from a full slider.
    EXPECT_EQ(slider_->getPercent(), 100);
    EXPECT_TRUE(heard_.empty());

    // Down at 44 %, moves to 44 % (no change), 60 % and past the end, up there.
    testsupport::drag({atPercent(44), atPercent(44), atPercent(60), atPercent(130)});
    // The press itself jumps to 44, the repeated point changes nothing and raises nothing, and the
    // last point is clamped from 130 to 100.
    EXPECT_EQ(heard_, (std::vector<int>{44, 60, 100}));

    heard_.clear();
    testsupport::slideTo(slider_, 25);
    EXPECT_EQ(heard_, std::vector<int>{25});
    // This raises events as a touch does, but only for a change: the slider is at 25 already, so
    // only the 26 is heard.
    slider_->setPercentByUser(25);
    slider_->setPercentByUser(26);
    EXPECT_EQ(heard_, (std::vector<int>{25, 26}));
    EXPECT_EQ(testsupport::describe(slider_).percent, 26.0f);

    // A disabled slider neither claims the touch nor moves.
    heard_.clear();
    slider_->setEnabled(false);
    testsupport::drag({atPercent(80), atPercent(90)});
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(slider_->getPercent(), 26);
    // Nor does one disabled while the finger is on it.
    slider_->setEnabled(true);
    testsupport::touchBegan(atPercent(80));
    // The press at 80 has already moved the slider and raised its event; from here on the rest of
    // the same touch is ignored.
    slider_->setEnabled(false);
    testsupport::touchMoved(atPercent(90));
    testsupport::touchEnded(atPercent(90));
    EXPECT_EQ(heard_, std::vector<int>{80});
    EXPECT_EQ(slider_->getPercent(), 80);
}

TEST_F(SliderTest, TheSliderDrawsItsPartsAtThePercent) {
    slider_->loadProgressBarTexture("progress.png");
    slider_->loadSlidBallTextureNormal("ball.png");
    slider_->setPercent(25);
    testsupport::step();
    const testsupport::DrawLogReader log;
    ASSERT_EQ(log.ofKind("slider").size(), 1u);
    EXPECT_EQ(log.ofKind("slider")[0]->percent, 25.0f);
    const auto progress = log.ofKind("sliderProgress");
    ASSERT_EQ(progress.size(), 1u);
    // The filled part is 25 % of the 200 wide bar, 50, at the bar's full height.
    EXPECT_EQ(progress[0]->contentSize, Size(50, 20));
    EXPECT_EQ(progress[0]->texture, "progress.png");
    const auto ball = log.ofKind("sliderBall");
    ASSERT_EQ(ball.size(), 1u);
    // The ball (no picture: no size) sits at 25 % of the bar, half way up: world (150, 400).
    EXPECT_EQ(ball[0]->transform.transformPoint(Vec2()), Vec2(150, 400));
}

TEST_F(SliderTest, AFloatSliderMapsTheBarOntoItsRange) {
    auto* bet = engine::ui::FloatSlider::create();
    bet->setContentSize(Size(200, 20));
    bet->setPosition(200, 200);
    bet->setMinimumValue(10);
    bet->setMaximumValue(50);
    // No value has been set yet, so the slider stands at its minimum.
    EXPECT_EQ(bet->getValue(), 10.0f);
    // The listener captures this list by reference, so it must be alive whenever the slider can
    // raise an event.
    std::vector<float> values;
    bet->addValueChangedListener([&values](engine::Ref* sender, engine::ui::FloatSliderEventType) {
        values.push_back(static_cast<engine::ui::FloatSlider*>(sender)->getValue());
    });
    scene_->addChild(bet);

    bet->setValue(20);
    bet->setValue(99);
    EXPECT_EQ(bet->getValue(), 50.0f);
    // Neither the plain change to 20 nor the one clamped from 99 to 50 raises an event, because
    // both come from code.
    EXPECT_TRUE(values.empty());
    testsupport::slideTo(bet, 30.0f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 30.0f);
    // The shown percent is the value's place in the range: (30 − 10) / (50 − 10) = 50 %.
    EXPECT_EQ(bet->getShownPercent(), 50.0f);
    // Not a number is dropped without an event. It compares unequal to everything, so a plain
    // check for a changed value would let it through.
    bet->setValueByUser(NAN);
    EXPECT_EQ(values.size(), 1u);
    // A narrower range clamps the value into it.
    bet->setMaximumValue(20);
    // The value was 30 from the slide above and now stops at the new maximum.
    EXPECT_EQ(bet->getValue(), 20.0f);
}

}  // namespace
