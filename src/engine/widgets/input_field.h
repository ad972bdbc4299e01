// A control in which the player types.
#pragma once

#include "engine/widgets/control.h"
#include "engine/widgets/text_editing.h"

namespace r47 {

class CaretGraphic;
class Label;

// `label` should fill a parent that masks it: a text too long for it is shifted to show the caret.
class InputField : public Control, public IDragHandler {
public:
    Handle<Label> label;
    // Shown while there is no text.
    Handle<Label> placeholder;
    InputContent contentType = InputContent::Standard;
    // In characters; 0 for no limit. It binds what is typed and pasted, not SetText.
    int characterLimit = 0;
    bool multiline = false;
    bool readOnly = false;

    Event<std::string> onValueChanged;
    // Enter was pressed, or the field lost the focus.
    Event<std::string> onEndEdit;

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool IsFocused() const { return focused_; }
    void Focus();
    void Unfocus();

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool WantsDrag(const PointerEvent& event) override;

    void OnSelect() override;
    void OnDeselect() override;
    bool OnKey(Key key) override;
    void OnText(std::string_view text) override;
    void OnComposition(std::string_view text) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override { stale_ = true; }

private:
    void LateUpdate() override;

    bool OnShortcut(Key key);
    std::optional<int> CaretAfter(Key key);
    void PutCaretAt(Vector2 screenPoint, bool selects);
    void Replace(std::string_view typed);
    void Show();
    void ShowCaret();
    void Reveal(std::optional<int> position);

    std::string text_;
    TextSelection selection_;
    std::string composition_;
    Handle<CaretGraphic> caret_;
    // How far the label is extended to the left and upwards to bring the caret into view.
    Vector2 shift_;
    double caretMovedAt_ = 0;
    bool focused_ = false;
    bool stale_ = false;
};

}  // namespace r47
