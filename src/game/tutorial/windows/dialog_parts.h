// The pieces of the dialogue window: the typing of a line, the widgets of one side, and an answer.
#pragma once

#include "engine/scene/component.h"
#include "game/tutorial/dialog_items.h"

namespace r47 {

class Label;
class RawImage;

// Types a text into its label a character at a time; a rich-text tag goes in whole, so that a
// coloured word shows in one step with its opening and closing tags.
class DialogTyper : public Component {
public:
    Handle<Label> WordText;
    // Seconds between two steps.
    float TextInterval = 0.04F;

    // Ends when the text is typed out, or when the check, asked before each step, answers false.
    Task<> Run(std::string word, Callback<bool()> onEachCharCheck = nullptr);
};

// The widgets of one side of the window.
class DialogLayoutGroup : public Component {
public:
    Handle<Label> NameTxt;
    Handle<Node> PlayerRoleTrans;
    Handle<Node> GuideRoleTrans;
    Handle<RawImage> RenderTargetImage;
};

// One answer's button. It only asks whether the lord holds the items that the answer needs; the
// server takes them.
class AnswerItemView : public Component {
public:
    int Index = 0;
    Handle<Label> ButtonText;
    Action<int> OnAnswerItemClick;
    DialogAnswer Answer;

    // Throws a FormatError when the answer's text id is no decimal number.
    void Setup(int index, DialogAnswer answer, Action<int> onAnswerItemClick);
    void SetAnswerContent();
    bool IsItemEnaugh() const;
    void OnItemClick();

private:
    bool HasRequirement() const;
};

}  // namespace r47
