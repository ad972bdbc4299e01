/*
 * Runs a text dialog that checks its input on every change and hands the accepted text to one of
 * two callbacks. Show stores the rules, works out whether the item asked for is at hand, and
 * starts the checking; Regix keeps the verdict and its marks up to date; the button checks once
 * more, closes the window and calls back. The window takes no payment itself: it only picks the
 * callback by whether the item suffices.
 */
#include "game/player/windows/change_name_window.h"

#include "app/language_manager.h"
#include "base/pattern.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/input_field.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_manager.h"
#include "texts/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

constexpr float ParagraphHeight = 190;

std::string Colored(std::string_view text, bool good) {
    return ColorUtils::withColor(text, good ? "2F7A3C" : "A82F24");
}

}  // namespace

R47_COMPONENT(ChangeNameWindow, WindowBase,
              Fields(Input, OkObj, NotOkObj, ConfimButton, TextDescriptonText, TittleText,
                     CostItemObj, CostItem, CostNum, ConfirmButtonText),
              Methods(OnChangeButtonClicked, OnClose));

void ChangeNameWindow::Show(std::string tittle, std::string textDescripton, std::string regexPatten,
                            Confirm onConfirm, int itemConfigID, Confirm onByItemConfirm,
                            bool isLine, std::string delfutString, int itemNum, int longestUnits) {
    // A paragraph gets a taller field; the width stays as laid out.
    if (!isLine) {
        Input->node()->SetSize({Input->node()->Size().x, ParagraphHeight});
    }
    defaultString_ = delfutString;
    // Set silently, because on a second Show the old listener would still be attached and would
    // check the new text against the old pattern.
    Input->SetTextWithoutNotify(delfutString);
    onConfirm_ = std::move(onConfirm);
    onByItemConfim_ = std::move(onByItemConfirm);
    regexPatten_ = std::move(regexPatten);
    longestUnits_ = longestUnits;
    TittleText->SetText(std::move(tittle));
    TextDescriptonText->SetText(std::move(textDescripton));

    // Stays true when no item is asked for, so that the button then leads to `onConfirm`.
    isItemEnough_ = true;
    CostItemObj->SetActive(itemConfigID >= 1);
    if (itemConfigID >= 1) {
        const ItemManager& items = Manager<ItemManager>();
        CostItem->SetSprite(items.GetSpriteByConfigID(itemConfigID));
        const Ref<ItemBase> held = items.GetItemBaseByModelID(itemConfigID);
        const int count = held ? held->ItemNumer() : 0;
        // With 3 needed, 5 held is enough and 2 is not. Holding none is never enough, even if
        // `itemNum` is 0. The label reads needed before held, as in "3/5".
        isItemEnough_ = count != 0 && count >= itemNum;
        CostNum->SetText(Colored(
            Format("{0}/{1}", itemNum, count != 0 ? UIUtils::ResourceFormatByInt(count) : "0"),
            isItemEnough_));
    }
    ConfirmButtonText->SetText(Localized(isItemEnough_ ? Texts::InputConfirm : Texts::InputBuy));
    Input->onValueChanged.RemoveAll(this);
    Input->onValueChanged.Add(this, [this](const std::string&) { Regix(); });
    // Run once by hand, since the silent text above raised no change and the marks would show
    // nothing of it.
    Regix();
}

// The limit counts UTF-16 units, so a character outside the basic plane, as most emoji are, counts
// as two: with a limit of 4, two of them fit and three do not.
void ChangeNameWindow::Regix() {
    const std::string text = Input->Text();
    isTextOk_ = (longestUnits_ == 0 || Utf8::Utf16Units(text) <= longestUnits_) &&
                Pattern(regexPatten_).IsMatch(text);
    OkObj->SetActive(isTextOk_);
    NotOkObj->SetActive(!isTextOk_);
    // Both marks can only be seen while their parent is active.
    OkObj->Parent()->SetActive(true);
}

// The order decides which tip is shown: an empty text gets its own tip rather than the mismatch
// one, and a text left unchanged is only reported as such if it matches.
void ChangeNameWindow::OnChangeButtonClicked() {
    Regix();
    const std::string text = Input->Text();
    if (text.empty()) {
        UIUtils::SimpleTips(Localized(Texts::InputEmpty));
    } else if (!isTextOk_) {
        UIUtils::SimpleTips(Localized(Texts::InputMismatch));
    } else if (text == defaultString_) {
        UIUtils::SimpleTips(Localized(Texts::InputUnchanged));
    } else {
        // The callback is copied out and `text` is a local, so neither depends on the window's
        // members after FinishWindow. As the window is finished first, the callback is free to
        // open another.
        const Confirm confirm = isItemEnough_ ? onConfirm_ : onByItemConfim_;
        FinishWindow();
        if (confirm) {
            confirm(text, true);
        }
    }
}

void UIUtils::OpenTextInputWindow(std::string tittle, std::string textDescripton,
                                  std::string regexPatten, Action<std::string, bool> onConfirm,
                                  int itemConfigId, Action<std::string, bool> onByItemConfirm,
                                  bool isLine, std::string defaultString, int itemNum,
                                  int longestUnits) {
    // If the window does not open, neither callback is ever called.
    if (const auto window = UIManager::Instance().OpenWindow<ChangeNameWindow>(PopUp)) {
        window->Show(std::move(tittle), std::move(textDescripton), std::move(regexPatten),
                     std::move(onConfirm), itemConfigId, std::move(onByItemConfirm), isLine,
                     std::move(defaultString), itemNum, longestUnits);
    }
}

}  // namespace r47
