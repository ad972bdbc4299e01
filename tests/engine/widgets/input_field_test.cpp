/*
 * Sends key strokes, typed text and taps through the input system to a focused field and checks
 * its text, its label and its events. The fixture builds the field with a label and a placeholder
 * and taps it, so each test starts in the middle of editing. Typed text takes effect only once a
 * frame has run, which the helper for typing sees to.
 */
#include "engine/widgets/input_field.h"

#include "engine/canvas/label.h"
#include "engine/input/text_input.h"
#include "tests/engine/widgets/stage.h"

namespace r47 {
namespace {

using testing::ElementsAre;

class InputFieldTest : public Stage {
protected:
    InputFieldTest() {
        // The loop goes over pointers because the handles inside the field itself are to be set,
        // not copies of them.
        for (Handle<Label>* label : {&field->label, &field->placeholder}) {
            *label = Node::Create("label", field->node())->AddComponent<Label>();
            (*label)->node()->Fill();
        }
        Tap({10, 10});
    }

    static void Type(std::string_view text) {
        RawInput::Text(text);
        Frames();
    }

    Handle<InputField> field = Panel(root, {0, 0, 200, 40})->AddComponent<InputField>();
};

TEST_F(InputFieldTest, EditsAtTheCaretAndReportsOnlyRealChanges) {
    const auto changes = Record(field->onValueChanged);
    const auto ends = Record(field->onEndEdit);
    // Nothing stands before the caret, so this reports no change.
    Strike(Key::Backspace);
    Type("赵云x");
    EXPECT_FALSE(field->placeholder->node()->ActiveSelf());
    Strike(Key::Backspace);
    Strike(Key::Left);
    Type("子");
    // Selects from the caret to the end, here one character, which the next typing replaces.
    Strike(Key::End, Key::Shift);
    Type("龙");
    // A tap at the left edge puts the caret before the first character, so Delete removes that
    // one.
    Tap({1, 20});
    Strike(Key::Delete);
    field->SetText("子龙");
    Strike(Key::Enter);
    // Enter has ended the editing, so this text goes nowhere.
    Type("lost");
    EXPECT_THAT(*changes, ElementsAre("赵云x", "赵云", "赵子云", "赵子龙", "子龙"));
    EXPECT_THAT(*ends, ElementsAre("子龙"));
}

TEST_F(InputFieldTest, FiltersWhatIsPasted) {
    // A limit of 0 means none. A minus survives only in front and only the first point is kept;
    // the limit of 3 counts characters, not bytes, after line break and tab are dropped.
    const std::tuple<InputContent, int, const char*, const char*> cases[] = {
        {InputContent::Integer, 0, "-1-2.a3", "-123"},
        {InputContent::Decimal, 0, "1.2.3", "1.23"},
        {InputContent::Alphanumeric, 0, "a 1_汉B", "a1B"},
        {InputContent::Standard, 3, "关\n羽\t张飞", "关羽张"},
    };
    for (const auto& [content, limit, pasted, expected] : cases) {
        field->contentType = content;
        field->characterLimit = limit;
        Clipboard::SetText(pasted);
        // Selecting all makes each paste replace the previous case's text, which then takes up no
        // room under the limit.
        Strike(Key::A, Key::Control);
        Strike(Key::V, Key::Control);
        EXPECT_EQ(field->Text(), expected);
    }
    Strike(Key::Left, Key::Shift);
    Strike(Key::X, Key::Control);
    EXPECT_EQ(field->Text() + "|" + Clipboard::Text(), "关羽|张");
}

TEST_F(InputFieldTest, APasswordIsNeitherShownNorCopied) {
    field->contentType = InputContent::Password;
    Type("abc");
    Strike(Key::A, Key::Control);
    Strike(Key::C, Key::Control);
    EXPECT_EQ(field->label->Text(), "•••");
    EXPECT_EQ(Clipboard::Text(), "");
}

TEST_F(InputFieldTest, ShowsACompositionWithoutTakingIt) {
    Type("a");
    RawInput::Composition("han");
    // While a composition is open, Backspace leaves the field's own text alone; otherwise the "a"
    // would be gone.
    Strike(Key::Backspace);
    EXPECT_EQ(field->label->Text(), "ahan");
    EXPECT_EQ(field->Text(), "a");
    Type("汉");
    EXPECT_EQ(field->label->Text(), "a汉");
}

TEST_F(InputFieldTest, EscapeEndsTheEditingBeforeItGoesBack) {
    Strike(Key::Escape);
    EXPECT_FALSE(field->IsFocused() || Input::BackPressed());
    Strike(Key::Escape);
    EXPECT_TRUE(Input::BackPressed());
}

TEST_F(InputFieldTest, KeepsTheCaretInView) {
    const auto caretAt = [&](int position) {
        const Rect caret = field->label->Arranged().CaretRect(position);
        // Converted to the screen, so that the shift of the label inside the field is included.
        return Canvases::LocalToScreen(field->label->node(), caret.Min());
    };
    Type(std::string(80, 'm'));
    EXPECT_NEAR(caretAt(80).x, 198, 1);
    Strike(Key::Left);
    // The caret moved to 79, which is still in view, so the text must not shift.
    EXPECT_NEAR(caretAt(80).x, 198, 1);
    Strike(Key::Home);
    EXPECT_NEAR(caretAt(0).x, 0, 1);

    field->multiline = true;
    field->label->SetAlignment(TextAnchor::UpperLeft);
    Strike(Key::End);
    Strike(Key::Enter);
    // The new line lies below the field's 40 units until the label moves up; the caret's lower
    // edge then meets the field's bottom at 0.
    EXPECT_NEAR(caretAt(81).y, 0, 1);
    Tap({500, 500});
    EXPECT_NEAR(field->label->node()->Size().y, 40, 0.01);
}

}  // namespace
}  // namespace r47
