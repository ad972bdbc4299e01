/*
 * Lets the player choose how many of an owned item to use, in a dialog and in the bag's own panel.
 * The dialog's Show sets up the item and slider, OnDataChanged recomputes the gain for a count,
 * and OnUseClicked hands the count to the caller's action or to ItemManager. In the panel's view
 * model, the text field and the slider both feed toUseItemNumber, whose change event writes the
 * number back to both. Typed counts are refused until refreshDialog has found an item.
 */
#include "game/items/windows/item_use_dialog_window.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/items/windows/back_pack_window.h"
#include "texts/common.h"
#include "texts/items.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(ItemUseDialogWindow, WindowBase, Fields(ItemShowView, viewCosumeButton, InputSlider),
              Optional(Tittle, CanGetSoulText, Describe, GainText),
              Methods(OnUseClicked, OnBlackBGClicked));

// Accepts exactly two numeric fields with a positive amount: "12:10000" gives 12 and 10000, while
// "12", "12:0" and "12:x" give none. The id is looked up in the item table too, so a returned pair
// names an existing item.
std::optional<IntPair> PackGain(const Ref<ItemDefine>& row) {
    if (!row || row->kind != static_cast<int>(wire::ItemType::ItemPack)) {
        return std::nullopt;
    }
    const List<std::string> fields = Split(row->data, ':');
    const std::optional<int> resource = fields.Count() == 2 ? TryParseInt(fields[0]) : std::nullopt;
    const std::optional<int> amount = fields.Count() == 2 ? TryParseInt(fields[1]) : std::nullopt;
    if (!resource || !amount || *amount <= 0 ||
        !TabtoyLoaderExtension::ToItemDefine.Find(*resource)) {
        return std::nullopt;
    }
    return IntPair{*resource, *amount};
}

// The fields are filled before the closing call to OnDataChanged, which reads isHeroFrag, the
// souls per fragment and the pack amount. Moving that call up would show a gain based on the
// previous item.
void ItemUseDialogWindow::Show(Ref<ItemBase> itemToUse, Action<int> confimAction, Action<> cancel,
                               int defaultNum, bool isHeroFrag) {
    this->isHeroFrag = isHeroFrag;
    if (CanGetSoulText) {
        CanGetSoulText->SetActive(isHeroFrag);
    }
    const Ref<ItemDefine> row = itemToUse->ItemDefine();
    if (isHeroFrag) {
        const Ref<ItemQuatityDefine> quality =
            TabtoyLoaderExtension::ToItemQuatityDefine(row->grade);
        oneFragSoulNum = quality ? quality->heroSoulNumber : 0;
        SetTittle(Localized(Texts::TakeApartTitle));
    } else {
        SetTittle(Localized(Texts::UseItemsTitle));
    }
    this->confimAction = std::move(confimAction);
    cancelAction = std::move(cancel);
    this->itemToUse = itemToUse;
    // Reset to 0 when there is no gain, so a reused dialog does not keep the last pack's figures.
    // Fragments skip the lookup because they show souls instead.
    const std::optional<IntPair> gain = isHeroFrag ? std::nullopt : PackGain(row);
    packResource = gain ? gain->x : 0;
    packAmount = gain ? gain->y : 0;
    if (Describe) {
        Describe->SetActive(!isHeroFrag);
        Describe->SetText(LanguageManager::ToLanguage(row->descId));
    }
    if (GainText) {
        GainText->SetActive(gain.has_value());
    }
    // Leaves before the slider is given a range with nothing in it. The cancel action is not
    // called on this path.
    if (itemToUse->ItemNumer() == 0) {
        UIUtils::SimpleTips(Texts::NothingToUse);
        FinishWindow();
        return;
    }
    ItemShowControler::Make()->SetItemUUID(itemToUse->id)->ShowItemToView(*ItemShowView);
    // The smallest of the three limits wins: 50 asked for, 30 held and an isBatch of 20 give a
    // maximum of 20.
    const int max = std::min({defaultNum, itemToUse->ItemNumer(), row->isBatch});
    // A useNum of 1 starts the slider at 1 even if more can be chosen; other items start at the
    // maximum. The inner min keeps the start at 0 when the maximum is 0.
    const int initial = row->useNum == 1 ? std::min(max, 1) : max;
    InputSlider->Set(0, max, this, initial, 1);
    if (InputSlider->MinNumText) {
        InputSlider->MinNumText->SetColor(Colors::White.WithAlpha(0));
    }
    InputSlider->Num.invokeThisValue();
    // Called directly so that the gain texts match the starting count before the player touches
    // the slider.
    OnDataChanged(InputSlider->Num.Value());
}

void ItemUseDialogWindow::SetTittle(std::string text) {
    if (Tittle) {
        Tittle->SetText(std::move(text));
    }
}

void ItemUseDialogWindow::OnDataChanged(int newNum) {
    if (isHeroFrag && CanGetSoulText) {
        CanGetSoulText->SetText(
            Localized(Texts::SoulsGained, UIUtils::ResourceFormatByInt(newNum * oneFragSoulNum)));
    }
    if (GainText && packAmount > 0) {
        const Ref<ItemDefine> resource = TabtoyLoaderExtension::ToItemDefine.Find(packResource);
        // Widened to 64 bits before multiplying: 300,000 packs of 10,000 make 3,000,000,000, which
        // does not fit a 32-bit int.
        GainText->SetText(Localized(Texts::ResourceGain,
                                    UIUtils::GroupedCount(std::int64_t{newNum} * packAmount),
                                    resource ? LanguageManager::ToLanguage(resource->nameId) : ""));
    }
}

void ItemUseDialogWindow::OnUseClicked() {
    const int count = InputSlider->Num.Value();
    // The slider's range starts at 0, so zero can be chosen. It is refused with a tip and the
    // dialog stays open for another choice.
    if (count == 0) {
        UIUtils::SimpleTips(Texts::CountIsZero);
        return;
    }
    if (confimAction) {
        confimAction(count);
    } else if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
        items->UseItem(itemToUse, count);
    }
    FinishWindow();
}

void ItemUseDialogWindow::OnBlackBGClicked() {
    if (cancelAction) {
        cancelAction();
    }
    AudioManagerExtension::PlaySound(AC_Audio::Items::tips_guanbi);
    FinishWindow();
}

void ItemUseDialogWindow::DynamicCall(const List<std::string>& params) {
    const int configId = ParseInt(params.GetOr(0));
    const int defaultNum = params.Count() > 1 ? ParseInt(params[1]) : 1;
    const Handle<ItemManager> items = FindManager<ItemManager>();
    const Ref<ItemBase> item = items ? items->GetItemBaseByModelID(configId) : nullptr;
    if (!item) {
        // Closed before throwing, so that no unfilled dialog stays on screen when the item is not
        // in the bag.
        FinishWindow();
        throw Error(Localized(Texts::ItemNotInBag));
    }
    Show(item, nullptr, nullptr, defaultNum, false);
}

ItemUseDialogViewModel::ItemUseDialogViewModel(Handle<BackPackWindow> view) : view(view) {
    view->itemUseNumberInput->onValueChanged.Add(this, &ItemUseDialogViewModel::OnInputChanged);
    view->itemUseNumberSlider->onValueChanged.Add(this, &ItemUseDialogViewModel::OnSliderChanged);
    toUseItemNumber.OnValueChanged.Add(this, [this](int, int now) { OnNumberChanged(now); });
}

// Text that is not a number becomes -1, which chageNum refuses just like a number out of range.
// Either way the field goes back to the last accepted count: with 30 held and 5 accepted, typing
// "abc" or "99" restores 5.
void ItemUseDialogViewModel::OnInputChanged(const std::string& text) {
    std::optional<int> number = TryParseInt(text);
    if (!number) {
        Log::Info("物品输入数量不是数字！");
    }
    try {
        chageNum(number.value_or(-1));
    } catch (const Error&) {
        Log::Info("物品输入数量不合理！");
        view->itemUseNumberInput->SetText(ToString(toUseItemNumber.Value()));
    }
}

void ItemUseDialogViewModel::OnSliderChanged(float value) {
    // The cast drops the fraction, so a slider at 4.9 counts as 4.
    toUseItemNumber.SetValue(static_cast<int>(value));
}

void ItemUseDialogViewModel::OnNumberChanged(int now) {
    // Set without notifying, or the slider would report the change back through OnSliderChanged.
    view->itemUseNumberSlider->SetValueWithoutNotify(static_cast<float>(now));
    view->itemUseNumberInput->SetText(ToString(now));
}

void ItemUseDialogViewModel::refreshDialog() {
    const Handle<ItemManager> items = FindManager<ItemManager>();
    // Cleared when the chosen item is not found. The panel then keeps its old contents, but
    // chageNum refuses input because there is no item.
    itemInUse = items ? items->GetItemBaseByID(view->ChosenItemId()) : nullptr;
    if (!itemInUse) {
        return;
    }
    const int count = itemInUse->ItemNumer();
    // Both limits go in before the value, so that the value is set against this item's range and
    // not the previous one's. The panel starts at the full count held.
    view->itemUseNumberSlider->SetMaxValue(static_cast<float>(count));
    view->itemUseNumberSlider->SetMinValue(1);
    view->itemUseNumberSlider->SetValue(static_cast<float>(count));
    view->itemUseMaxText->SetText(ToString(count));
    view->itemUseDialogIcon->SetSprite(BackPackWindow::getIconSpritByID(itemInUse->ModelID()));
    const Ref<ItemDefine> row = itemInUse->ItemDefine();
    view->itemUseDialogItemName->SetText(LanguageManager::ToLanguage(row->nameId));
    view->itemUseDialogItemDescribt->SetText(LanguageManager::ToLanguage(row->descId));
}

// Checks before it stores, so a refused number leaves the property, and with it the slider and the
// text, at the last accepted count.
void ItemUseDialogViewModel::chageNum(int num) {
    if (!itemInUse || num < 1 || num > itemInUse->ItemNumer()) {
        throw Error("number err");
    }
    toUseItemNumber.SetValue(num);
}

}  // namespace r47
