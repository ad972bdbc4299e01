/*
 * Lets the player tick grades and then takes apart or recycles the matching bag items in one
 * request. EquipOneKeyWindow::Show builds one row per configured grade, and each row counts the
 * items that the chosen mode covers. Confirming collects the ticked grades, asks once, and passes
 * them to BlackSmithManager through TakePart or Recycle. While the window is open it holds back
 * the refresh of the blacksmith window that opened it, and DoDisable releases that again. An item
 * change runs Show anew, which rebuilds the rows and clears the ticks.
 */
#include "game/forge/windows/equip_one_key_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/faces/forge.h"
#include "game/common/items/item_manager.h"
#include "game/common/jumps.h"
#include "game/forge/blacksmith_manager.h"
#include "game/forge/windows/blacksmith_window.h"
#include "net/wire/equipment.h"
#include "texts/forge.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(EquipOneKeyItem, Component, Fields(SelectItems, UnSelectItems, name, num, Icon),
              Optional(shook), Methods(OnClick));
R47_COMPONENT(EquipOneKeyWindow, WindowBase, Fields(tittleTxt, btnTxt, ItemMod),
              Methods(OnCofirmClick, OnClose));

// Opens the window in hero take-apart mode. No blacksmith window is passed, so there is no refresh
// to hold back or release.
void UIUtils::OpenHeroEquipTakeApartWindow() {
    if (const auto window = UIManager::Instance().OpenWindow<EquipOneKeyWindow>(PopUp)) {
        window->Show(true, true, nullptr);
    }
}

R47_JUMP("OpenHeroEquipTakeApartWindow",
         [](const JumpArgs&) { UIUtils::OpenHeroEquipTakeApartWindow(); });

namespace {

using namespace TabtoyLoaderExtension;
using wire::ItemType;

// The one grade at which CanRecycle looks at what has been invested in a piece; pieces of other
// grades pass without that test.
constexpr int LowestRecycledGrade = 3;

// An item without a table row matches no kind.
bool IsKind(const Ref<ItemBase>& item, ItemType kind) {
    const Ref<ItemDefine> row = item->ItemDefine();
    return row && row->kind == static_cast<int>(kind);
}

std::string ColorName(int grade) {
    const Ref<ItemQuatityDefine> quality = ToItemQuatityDefine(grade);
    return quality ? ColorUtils::withColor(LanguageManager::ToLanguage(quality->colorNameId), grade)
                   : "";
}

}  // namespace

// A grade 3 piece counts only if something was put into it. At level 1 and qhLevel 1 with no gem
// it is left out; at level 2, or with one gem set, it is counted. A grade 4 piece counts at once.
bool EquipOneKeyItem::CanRecycle(const Ref<ItemBase>& item) {
    if (item->ItemDefine()->grade != LowestRecycledGrade) {
        return true;
    }
    const Ref<wire::EquipInfo>& equip = item->itemData->equip;
    if (!equip) {
        return false;
    }
    return equip->level > 1 || equip->qhLevel > 1 ||
           equip->gems.Exists([](const Ref<wire::EquipCellBean>& gem) { return gem->valId > 0; });
}

void EquipOneKeyItem::Select(bool isSelect) {
    for (const Handle<Node>& part : SelectItems) {
        part->SetActive(isSelect);
    }
    for (const Handle<Node>& part : UnSelectItems) {
        part->SetActive(!isSelect);
    }
}

void EquipOneKeyItem::Show(int grade, bool isHero, bool isTakeApart) {
    IsSelect = false;
    Select(false);
    // Items without a definition are dropped here, which CanRecycle relies on because it reads the
    // grade without a check.
    const List<Ref<ItemBase>> candidates =
        Manager<ItemManager>().GetItemsInBag().Where([&](const Ref<ItemBase>& item) {
            return item->ItemDefine() && item->ItemDefine()->grade == grade;
        });
    _itemnum = 0;
    for (const Ref<ItemBase>& item : candidates) {
        // Taking apart adds up stack sizes, while recycling counts pieces. Stacks of 30 and 5 show
        // x35; three eligible pieces show x3.
        if (isTakeApart) {
            if (IsKind(item, isHero ? ItemType::ItemHerosp : ItemType::ItemOutfit)) {
                _itemnum += item->ItemNumer();
            }
        } else if (IsKind(item, ItemType::ItemOutfit) && CanRecycle(item)) {
            ++_itemnum;
        }
    }
    num->SetText("x" + UIUtils::ResourceFormatByInt(_itemnum));
    Grade = grade;
    if (const Ref<ItemQuatityDefine> quality = ToItemQuatityDefine(grade)) {
        Icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(quality->poinIcon));
    }
    name->SetText(ColorName(grade));
}

void EquipOneKeyItem::OnClick() {
    // A grade with nothing to process cannot be ticked, so it does not reach the confirm step; the
    // row shakes instead where that effect is bound.
    if (_itemnum == 0) {
        if (shook) {
            shook->Shook(1);
        }
        return;
    }
    IsSelect = !IsSelect;
    Select(IsSelect);
}

void EquipOneKeyWindow::DoEnable() {
    Listen(Manager<ItemManager>().OnItemChangeAction, &EquipOneKeyWindow::OnItemCHange);
}

void EquipOneKeyWindow::DoDisable() {
    if (_w) {
        // The block is lifted before the update is triggered, so the blacksmith window catches up
        // with the changes made meanwhile while it is free to refresh. Clearing _w afterwards
        // keeps a second disable from repeating this.
        _w->refreshBlock = false;
        _w->OnItemChange();
    }
    _w = nullptr;
}

std::string EquipOneKeyWindow::CmdName() const {
    return Localized(_isTakeApart ? Texts::OneKeyTakeApart : Texts::OneKeyRecycle);
}

void EquipOneKeyWindow::Show(bool isHero, bool isTakeApart, Handle<BlackSmithWindow> w) {
    _w = w;
    if (_w) {
        // Held until DoDisable, so this window has to be disabled for the blacksmith window to
        // refresh normally again.
        _w->refreshBlock = true;
    }
    _isHero = isHero;
    _isTakeApart = isTakeApart;
    tittleTxt->SetText(Localized(Texts::OneKeyTitle, CmdName()));
    btnTxt->SetText(Localized(Texts::OneKeyTitle, CmdName()));
    if (!_pool) {
        _pool.emplace(ItemMod->node(), ItemMod->node()->Parent(), 0);
    }
    // The old rows go back before new ones are taken, so the loop can reuse them; the clearing
    // call has to follow the last GetItem.
    _pool->RecycleItems(rows_);
    rows_.Clear();
    // The setting is a comma-separated list of grades. Parts that are not numbers are skipped, so
    // "3,4,x" gives two rows.
    for (const std::string& part : Split(TabtoyLoader::GlobalConfig()->oneKeyEquipGrade, ',')) {
        const std::optional<int> grade = TryParseInt(part);
        if (!grade) {
            continue;
        }
        const Handle<EquipOneKeyItem> row = _pool->GetItem();
        row->node()->name = Format("grade{0}", *grade);
        row->Show(*grade, isHero, isTakeApart);
        rows_.Add(row);
    }
    _pool->ClearTmpRecycledItem();
}

Task<> EquipOneKeyWindow::OnCofirmClick() {
    // The grades are copied out of the rows before the question opens. An item change during the
    // wait rebuilds the rows and clears their ticks, and the player's choice would be lost with
    // them.
    List<int> grades;
    for (const Handle<EquipOneKeyItem>& row : rows_) {
        if (row->IsSelect) {
            grades.Add(row->Grade);
        }
    }
    if (grades.IsEmpty()) {
        UIUtils::SimpleTips(Texts::OneKeyPickGrade);
        co_return;
    }
    List<std::string> warned;
    for (const int grade : grades) {
        const Ref<ItemQuatityDefine> quality = ToItemQuatityDefine(grade);
        // Grades flagged in the quality table are named in the question, so that the player sees
        // them before agreeing.
        if (quality && quality->isAskWhenBreak == 1) {
            warned.Add(ColorName(grade));
        }
    }
    // With no flagged grade the question carries no warning; otherwise the names are joined by
    // commas and closed with a line break.
    const std::string warning =
        warned.IsEmpty() ? "" : Localized(Texts::OneKeyWarning) + Join(",", warned) + "\r\n";
    if (!co_await UIUtils::MsgWindowAskAwait(
            Localized(_isHero ? Texts::OneKeyHeroAsk : Texts::OneKeyGearAsk, CmdName(), warning))) {
        co_return;
    }
    if (_isTakeApart) {
        co_await TakePart(grades);
    } else {
        co_await Recycle(grades);
    }
}

// The list is taken by value so that the coroutine owns it across the wait. The hero flag goes
// along because taking apart covers both fragments and outfits.
Task<> EquipOneKeyWindow::TakePart(List<int> grades) {
    if (co_await Manager<BlackSmithManager>().TakeApartGrades(grades, _isHero)) {
        UIUtils::SimpleTips(Texts::SmithTakenApart);
    }
}

// Needs no hero flag, since the rows count only outfits in this mode. The tip appears only when
// the request succeeds.
Task<> EquipOneKeyWindow::Recycle(List<int> grades) {
    if (co_await Manager<BlackSmithManager>().RecycleGrades(grades)) {
        UIUtils::SimpleTips(Texts::SmithRecycled);
    }
}

}  // namespace r47
