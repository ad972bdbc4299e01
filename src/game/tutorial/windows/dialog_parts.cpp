/*
 * Types a line of text into a label in timed steps, and runs an answer's button from its text to
 * the report of its choice. The typer builds the text in a buffer and writes it to the label after
 * each step, asking its caller's check before the next one. An answer view is filled by Setup,
 * which stores the answer before composing the button's text from it. A click counts the held
 * items again and passes on only the answer's index; nothing here takes items away.
 */
#include "game/tutorial/windows/dialog_parts.h"

#include "app/language_manager.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "texts/items.h"
#include "texts/tutorial.h"
#include "ui/utils/items.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(DialogTyper, Component, Fields(WordText, TextInterval));
R47_COMPONENT(DialogLayoutGroup, Component,
              Fields(NameTxt, PlayerRoleTrans, GuideRoleTrans, RenderTargetImage));
R47_COMPONENT(AnswerItemView, Component, Fields(ButtonText), Methods(OnItemClick));

namespace {

// The bytes of the character that a byte begins.
std::size_t CharLength(unsigned char lead) {
    // ASCII and a stray continuation byte both count as one byte, so the typing moves on even in
    // malformed UTF-8. A lead byte of 0xC3 gives 2, 0xE4 gives 3 and 0xF0 gives 4.
    if (lead < 0xC0) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    return lead < 0xF0 ? 3 : 4;
}

}  // namespace

Task<> DialogTyper::Run(std::string word, Callback<bool()> onEachCharCheck) {
    // The typer may be hidden with its window while it types: its waits are nobody's, and it asks
    // for itself after each.
    const Handle<DialogTyper> self(this);
    std::string buffer;
    buffer.reserve(word.size());
    std::size_t i = 0;
    while (i < word.size()) {
        // A false answer leaves the label with what was typed so far; putting up the whole text is
        // up to the caller.
        if (onEachCharCheck && !onEachCharCheck()) {
            co_return;
        }
        if (word[i] == '<') {
            // Up to and with the second '>': an opening tag, the word and its closing tag.
            std::size_t end = word.find('>', i);
            if (end != std::string::npos) {
                end = word.find('>', end + 1);
            }
            // Without a second '>' the rest of the text goes in as one step, so a lone '<' cannot
            // stall the loop.
            end = end == std::string::npos ? word.size() - 1 : end;
            buffer.append(word, i, end - i + 1);
            i = end + 1;
        } else {
            // Capped at the bytes left, for a text that ends in the middle of a character.
            const std::size_t length = std::min(CharLength(word[i]), word.size() - i);
            buffer.append(word, i, length);
            i += length;
        }
        WordText->SetText(buffer);
        co_await Wait::Seconds(TextInterval);
        if (!self) {
            co_return;
        }
    }
}

void AnswerItemView::Setup(int index, DialogAnswer answer, Action<int> onAnswerItemClick) {
    Index = index;
    Answer = std::move(answer);
    SetAnswerContent();
    OnAnswerItemClick = std::move(onAnswerItemClick);
}

bool AnswerItemView::HasRequirement() const {
    if (!Answer.consumeItems) {
        return false;
    }
    for (const IntPair& pair : *Answer.consumeItems) {
        if (pair.x > 0) {
            return true;
        }
    }
    return false;
}

// Builds the text anew from the answer, so it can be called again to refresh the held or lacking
// note without adding a second one.
void AnswerItemView::SetAnswerContent() {
    std::string text = LanguageManager::ToLanguage(ParseInt(Answer.answerContent));
    if (HasRequirement()) {
        const bool enough = IsItemEnaugh();
        text += " " + ColorUtils::withColor(
                          Localized(enough ? Texts::AnswerItemsHeld : Texts::AnswerItemsLacking),
                          enough ? ColorUtils::GREEN : ColorUtils::RED);
    }
    ButtonText->SetText(std::move(text));
}

// Each pair is an item id and the number needed, checked by itself: with a pair of (5, 3) and two
// of item 5 held, the answer is false. An id of 0 asks for nothing.
bool AnswerItemView::IsItemEnaugh() const {
    if (!Answer.consumeItems) {
        return true;
    }
    for (const IntPair& pair : *Answer.consumeItems) {
        if (pair.x != 0 && UIUtils::GetItemNumByConfigId(pair.x) < pair.y) {
            return false;
        }
    }
    return true;
}

void AnswerItemView::OnItemClick() {
    // The count may have changed since the button was filled, so it is taken again here; a refused
    // click also rewrites the note on the button.
    if (!IsItemEnaugh()) {
        UIUtils::SimpleTips(Localized(Texts::NothingToUse), 0.6F, 1.2F);
        SetAnswerContent();
        return;
    }
    if (OnAnswerItemClick) {
        OnAnswerItemClick(Index);
    }
}

}  // namespace r47
