/*
 * Edits a text through keys, typed text, the clipboard and the pointer. The text and the selection
 * are the state; the label merely displays them, along with any unfinished input-method
 * composition. User edits pass through Replace, which applies the field's limits, while SetText
 * bypasses them. Both end in Show, which rewrites the label and then places the caret and scrolls
 * it into view. Focus begins in OnSelect and ends in OnDeselect.
 */
#include "engine/widgets/input_field.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/input/text_input.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

constexpr float CaretWidth = 2;
constexpr float SelectionAlpha = 0.3F;
// One full blink: 0.53 seconds lit, then 0.53 dark.
constexpr double BlinkSeconds = 1.06;
constexpr char32_t MaskCharacter = U'•';

}  // namespace

// Draws the caret, or the selection, over the label that is its parent.
class CaretGraphic : public Graphic {
public:
    // Lets presses pass through the caret to what lies beneath.
    CaretGraphic() { raycastTarget = false; }

    void SetRects(List<Rect> rects) {
        rects_ = std::move(rects);
        SetMeshDirty();
    }

protected:
    void PopulateMesh(GraphicMesh& mesh) override {
        for (const Rect& rect : rects_) {
            mesh.AddRect(rect, color());
        }
    }

private:
    List<Rect> rects_;
};

R47_COMPONENT(CaretGraphic, Graphic);
R47_COMPONENT(InputField, Control,
              Fields(label, contentType, characterLimit, multiline, readOnly, onValueChanged,
                     onEndEdit),
              Optional(placeholder), Properties(Text));

void InputField::SetText(std::string_view text) {
    if (text_ != text) {
        SetTextWithoutNotify(text);
        // Handlers get a copy, so one that sets the text again does not change the argument under
        // the others.
        onValueChanged.Invoke(std::string(text_));
    }
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    if (text_ != text) {
        text_ = std::string(text);
        selection_.MoveTo(Length(text_));
        Show();
    }
}

void InputField::Focus() {
    EventSystem::SetSelected(node());
    // Called directly as well; if selecting has already focused the field, the check in OnSelect
    // makes this a no-op.
    OnSelect();
}

void InputField::Unfocus() {
    if (EventSystem::Selected() == node()) {
        EventSystem::SetSelected(nullptr);
    }
}

// Does not call the base handler, so a field never counts as held nor takes the pressed look from
// a press.
void InputField::OnPointerDown(const PointerEvent& event) {
    Focus();
    PutCaretAt(event.position, Input::GetKey(Key::Shift));
}

void InputField::OnDrag(const PointerEvent& event) { PutCaretAt(event.position, true); }

// A single-line field wants just those drags that run more sideways than up or down: 30 across and
// 10 down is taken, 10 across and 30 down is not.
bool InputField::WantsDrag(const PointerEvent& event) {
    const Vector2 way = glm::abs(event.position - event.pressPosition);
    return focused_ && (multiline || way.x > way.y);
}

void InputField::OnSelect() {
    if (focused_ || !TakesInput()) {
        return;
    }
    focused_ = true;
    // The caret starts at the end; after a pointer press, PutCaretAt then moves it to the point.
    selection_.MoveTo(Length(text_));
    TextInput::Start(Canvases::ScreenRect(node()));
    Show();
}

void InputField::OnDeselect() {
    // Clearing the flag in the test makes a repeated call harmless, so onEndEdit is raised once
    // for each focus.
    if (!std::exchange(focused_, false)) {
        return;
    }
    TextInput::Stop();
    composition_.clear();
    Show();
    // Comes last, when the field has already settled, so a handler may safely read it or focus it
    // again.
    onEndEdit.Invoke(std::string(text_));
}

bool InputField::OnKey(Key key) {
    // While the input method composes, the keys are its own.
    if (!focused_ || !composition_.empty()) {
        return focused_;
    }
    if (Input::GetKey(Key::Control) && OnShortcut(key)) {
        return true;
    }
    if (key == Key::Enter && multiline) {
        Replace("\n");
    } else if (key == Key::Enter || key == Key::Escape) {
        // Escape ends editing just as Enter does; the edits are kept.
        Unfocus();
    } else if (key == Key::Backspace || key == Key::Delete) {
        if (selection_.IsEmpty() && !readOnly) {
            // Moving the caret without the anchor selects one step, which Replace then deletes: in
            // "abc" with the caret at 2, Backspace selects "b". A read-only field skips this, or a
            // selection would be left behind.
            selection_.caret = *CaretAfter(key == Key::Delete ? Key::Right : Key::Left);
        }
        Replace("");
    } else if (const std::optional<int> caret = CaretAfter(key)) {
        selection_.MoveTo(*caret, Input::GetKey(Key::Shift));
        Show();
    }
    // A focused field claims even the keys it has no use for.
    return true;
}

void InputField::OnText(std::string_view text) {
    if (focused_) {
        // Finished text takes the composition's place, so that must be gone before Replace redraws
        // the label.
        composition_.clear();
        Replace(text);
    }
}

void InputField::OnComposition(std::string_view text) {
    if (focused_ && !readOnly) {
        composition_ = text;
        Show();
    }
}

void InputField::OnEnable() {
    Control::OnEnable();
    Show();
}

void InputField::OnDisable() {
    Control::OnDisable();
    Unfocus();
}

void InputField::LateUpdate() {
    if (!focused_) {
        return;
    }
    // Whether input is allowed also depends on canvas groups, so it is checked each frame.
    if (!TakesInput()) {
        return Unfocus();
    }
    if (std::exchange(stale_, false)) {
        Show();
    }
    // Time counts from the caret's last update, so it stays lit while the user types or moves it.
    // A selection does not blink.
    const bool lit =
        std::fmod(Time::UnscaledNow() - caretMovedAt_, BlinkSeconds) < BlinkSeconds / 2;
    if (caret_) {
        caret_->SetEnabled(lit || !selection_.IsEmpty());
    }
}

bool InputField::OnShortcut(Key key) {
    if (key == Key::A) {
        selection_ = {0, Length(text_)};
        Show();
    } else if (key == Key::V) {
        if (const std::string pasted = Clipboard::Text(); !pasted.empty()) {
            Replace(pasted);
        }
    } else if (key != Key::C && key != Key::X) {
        // Unclaimed keys go back to OnKey, so Control with an arrow still moves the caret.
        return false;
    } else if (!selection_.IsEmpty() && contentType != InputContent::Password) {
        const int start = selection_.Start();
        Clipboard::SetText(Substring(text_, start, selection_.End() - start));
        if (key == Key::X) {
            Replace("");
        }
    }
    return true;
}

// Gives the caret position a key leads to, or nothing for other keys. It reads positions from the
// label, which match those in the text just while no composition is shown; OnKey makes sure of
// that.
std::optional<int> InputField::CaretAfter(Key key) {
    const TextLayout& layout = label->Arranged();
    // Without Shift, an arrow leaves a selection at its edge: from a selection of 2 to 5, Left
    // gives 2 and Right gives 5.
    const bool collapses = !selection_.IsEmpty() && !Input::GetKey(Key::Shift);
    const Rect caret = layout.CaretRect(selection_.caret);
    const Vector2 line(0, caret.height);
    switch (key) {
    case Key::Left:
        return collapses ? selection_.Start() : layout.StepCaret(selection_.caret, -1);
    case Key::Right:
        return collapses ? selection_.End() : layout.StepCaret(selection_.caret, 1);
    case Key::Up:
        // The y axis points up, so the line above lies one caret height higher.
        return layout.NearestCaret(caret.Center() + line);
    case Key::Down:
        return layout.NearestCaret(caret.Center() - line);
    case Key::Home:
        // Home and End go to the ends of the whole text, not of the line.
        return 0;
    case Key::End:
        return Length(text_);
    default:
        return std::nullopt;
    }
}

void InputField::PutCaretAt(Vector2 screenPoint, bool selects) {
    // A composition shifts the label's positions away from those of the text, so the pointer is
    // ignored meanwhile.
    if (!focused_ || !composition_.empty()) {
        return;
    }
    if (const std::optional<Vector2> point = Canvases::ScreenToLocal(label->node(), screenPoint)) {
        selection_.MoveTo(label->Arranged().NearestCaret(*point), selects);
        Show();
    }
}

void InputField::Replace(std::string_view typed) {
    if (readOnly) {
        return;
    }
    const std::string edited =
        ReplaceSelection(text_, selection_, typed, {contentType, characterLimit, multiline});
    // Compares the old text with the new, so input that the limits reject raises no event.
    const bool changed = std::exchange(text_, edited) != edited;
    // The label is brought up to date before handlers run.
    Show();
    if (changed) {
        onValueChanged.Invoke(edited);
    }
}

void InputField::Show() {
    if (!label || !IsAwake()) {
        return;
    }
    std::u32string shown = Utf8::Decode(text_);
    const int length = std::ssize(shown);
    // The text may have become shorter: with a length of 3, a caret at 5 moves to 3. The insertion
    // below relies on this.
    selection_ = {std::min(selection_.anchor, length), std::min(selection_.caret, length)};
    // The composition goes into the label alone, not into the text, until it is finished.
    shown.insert(selection_.caret, Utf8::Decode(composition_));
    if (contentType == InputContent::Password) {
        // Done after the insertion, so composed characters are masked too. One mark per character
        // keeps the caret positions unchanged.
        shown.assign(shown.size(), MaskCharacter);
    }
    // Typed tags must appear as typed; as mark-up they would vanish and upset the positions.
    label->SetRichText(false);
    label->SetWrap(multiline);
    label->SetText(Utf8::Encode(shown));
    if (placeholder) {
        placeholder->SetActive(shown.empty());
    }
    ShowCaret();
}

void InputField::ShowCaret() {
    if (!focused_) {
        Reveal(std::nullopt);
        if (caret_) {
            caret_->SetEnabled(false);
        }
        return;
    }
    // Made at the first focus. As a child of the label with the same pivot and area, it can use
    // the layout's rectangles unconverted and moves along when the text scrolls.
    if (!caret_) {
        caret_ = Node::Create("Caret", label->node())->AddComponent<CaretGraphic>();
        caret_->node()->SetPivot(label->node()->Pivot());
        caret_->node()->Fill();
    }
    const int position = selection_.caret + Length(composition_);
    // Must precede reading the layout, because scrolling changes the label's rectangle.
    Reveal(position);
    const TextLayout& layout = label->Arranged();
    if (selection_.IsEmpty() && composition_.empty()) {
        Rect bar = layout.CaretRect(position);
        bar.width = CaretWidth;
        caret_->SetRects({bar});
        caret_->SetColor(label->color());
    } else {
        // Marks the selection, or the composed part from the caret to its end.
        caret_->SetRects(composition_.empty()
                             ? layout.RangeRects(selection_.Start(), selection_.End())
                             : layout.RangeRects(selection_.caret, position));
        caret_->SetColor(label->color().WithAlpha(SelectionAlpha));
    }
    caret_->SetEnabled(true);
    caretMovedAt_ = Time::UnscaledNow();
}

// Without a position, the text's start is shown.
void InputField::Reveal(std::optional<int> position) {
    Node& text = *label->node();
    // Scrolls by pushing the label's left edge left and its top edge up, leaving the opposite
    // edges in place. `shift_` holds the total, so just the difference is applied.
    const auto shiftTo = [&](Vector2 shift) {
        const Vector2 more = shift - std::exchange(shift_, shift);
        text.SetOffsets(text.OffsetMin() - Vector2(more.x, 0),
                        text.OffsetMax() + Vector2(0, more.y));
    };
    const Vector2 before = shift_;
    if (before != Vector2(0)) {
        // Undone first, so that everything below is measured on the unscrolled text.
        shiftTo({0, 0});
    }
    if (!position) {
        return;
    }
    // As little movement as shows the caret, and never further than the text's end needs.
    const Rect view = text.LocalRect();
    const Rect caret = label->Arranged().CaretRect(*position);
    const Rect end = label->Arranged().CaretRect(Length(label->Text()));
    // How far the text must move left, or up, for a rectangle to fit: in a view from 0 to 200, a
    // caret at 230 needs 230 + 2 - 200 = 32.
    const auto needed = [&](const Rect& rect) {
        return Vector2(rect.x + CaretWidth - view.Max().x, view.y - rect.y);
    };
    // Going further would push the caret out on the near side or leave blank space after the end.
    const Vector2 most =
        glm::min(Vector2(caret.x - view.x, view.Max().y - caret.Max().y), needed(end));
    // Keeps the previous scroll where it can: with the text's end at 300, a caret at 230 gives a
    // shift of 32, and moving it back to 50 leaves 32 in place.
    Vector2 shift = glm::max(glm::max(glm::min(before, most), needed(caret)), Vector2(0));
    // Multiline text scrolls up and down, a single line sideways.
    shift[multiline ? 0 : 1] = 0;
    if (shift != Vector2(0)) {
        shiftTo(shift);
    }
}

}  // namespace r47
