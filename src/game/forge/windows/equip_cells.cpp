/*
 * Fills the small cells of the equipment pages: a caller passes an id, a count or parsed entries,
 * and the cell writes them at once to its labels, sprites and child nodes. Nodes are reused
 * between calls, the stars by hiding spare copies and the cost row through pools, so what an
 * earlier call left behind has to be reset. The cost row also refills a marker list that
 * EquipAbstractInfo holds, and its ShowItem must run before ShowEffect, which relies on the count
 * stored there.
 */
#include "game/forge/windows/equip_cells.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/linear_layout.h"
#include "engine/widgets/toggle.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_cells.h"
#include "game/common/items/item_manager.h"
#include "game/forge/blacksmith_manager.h"
#include "game/forge/windows/equip_window.h"
#include "texts/forge.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"

namespace r47 {

R47_COMPONENT(EquipStars, Component,
              Fields(spacing, light, dark, lightStar, darkStar, showDarkStar));
R47_COMPONENT(EquipItemIconAndBG, Component, Fields(icon, Bg));
// Members under Optional may be missing from a layout and are tested before use below; those under
// Fields are used without a test. Moving one from Fields to Optional needs a test at each use.
R47_COMPONENT(EquipGemHole, Component, Fields(Icon), Optional(Lock));
R47_RECORD(UIGemItem::Data, Fields(icon, title, desc, value));
R47_COMPONENT(UIGemItem, Component, Fields(data));
R47_COMPONENT(FumoAttrUI, Component, Fields(desc, attrVal), Optional(title, toggle));
R47_COMPONENT(EquipCostContent, Component, Fields(itemGrid, itemMod), Optional(effGrid, effMod));

using namespace TabtoyLoaderExtension;

std::string GeneralNumber(float value) { return Format("{0}", value); }

// --- stars ------------------------------------------------------------------------------------

void EquipStars::ShowData(int count, int max, bool show) {
    // Set before the counts, because Fit reads it. With the dark row off, a dark count of 10 left
    // from an earlier call must not widen a row of 3 lit stars.
    showDarkStar = show;
    // Each star is a copy of its own: the lit ones are never more than the row's, whatever the
    // count that the server gave.
    SetLightCount(std::min(count, max));
    dark->SetActive(show);
    if (show) {
        SetDarkCount(max);
    }
}

void EquipStars::ShowData(int count, int max, float value, bool show) {
    // The gap goes first, so that the widths worked out while the stars are laid already use it.
    SetSpacing(value);
    ShowData(count, max, show);
}

// Shows exactly `count` copies of the star in the row. Copies are hidden rather than destroyed:
// with 5 present, a count of 3 hides two, and a later count of 7 shows all 5 and makes 2 more.
void EquipStars::Lay(const Handle<Node>& row, const Handle<Node>& star, int count) {
    star->SetActive(false);
    int shown = 0;
    for (int i = 0; i < row->ChildCount(); ++i) {
        const Handle<Node> child = row->Child(i);
        // The pattern star may itself be a child of the row. It stays hidden and is not counted,
        // or the row would come out one star short.
        if (child == star) {
            continue;
        }
        child->SetActive(shown < count);
        ++shown;
    }
    for (; shown < count; ++shown) {
        // A copy of the hidden pattern must be switched on by hand.
        Instantiate(star, row)->SetActive(true);
    }
}

// The stars take the width of the row they make, so that a column that centres them centres the
// stars, where the lit ones began at the left of a wider box.
void EquipStars::Fit() {
    // The longer visible row sets the width. For 3 stars 20 wide with a gap of 4 it is 3 * 20 + 2
    // * 4 = 68. No stars give 0, where the formula would give minus one gap. Lit stars are taken
    // to be as wide as dark ones.
    const int count = std::max(lightCount_, showDarkStar ? darkCount_ : 0);
    const Handle<HorizontalLayout> row = dark->GetComponent<HorizontalLayout>();
    // The layout's real gap wins over `spacing`, which may not have been applied to it yet.
    const float gap = row ? row->Gap() : spacing;
    node()->SetWidth(count > 0 ? static_cast<float>(count) * darkStar->Size().x +
                                     static_cast<float>(count - 1) * gap
                               : 0);
}

void EquipStars::SetLightCount(int count) {
    // A negative count becomes 0, also when it comes from a negative cap in ShowData.
    lightCount_ = std::max(count, 0);
    Lay(light, lightStar, lightCount_);
    Fit();
}

void EquipStars::SetDarkCount(int count) {
    darkCount_ = std::max(count, 0);
    Lay(dark, darkStar, darkCount_);
    Fit();
}

void EquipStars::SetSpacing(float value) {
    spacing = value;
    // Both rows get the same gap, or the lit stars would drift off the dark ones beneath.
    for (const Handle<Node>& row : {light, dark}) {
        if (const Handle<HorizontalLayout> layout = row->GetComponent<HorizontalLayout>()) {
            layout->SetGap(value);
        }
    }
    Fit();
}

void EquipStars::Clear() {
    SetLightCount(0);
    SetDarkCount(0);
}

// --- icons ------------------------------------------------------------------------------------

void EquipItemIconAndBG::ShowData(int equipId) {
    const Ref<ItemDefine> row = ToItemDefine(equipId);
    // An id without a row leaves the icon and frame as they are.
    if (!row) {
        return;
    }
    Bg->SetSprite(UIUtils::GetItemIconBgByQuatity(row->grade, ItemIconType::Item));
    icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->iconName));
}

bool EquipGemHole::Show(const Ref<ItemBase>& item, int pos) {
    const Ref<wire::EquipCellBean> bean = BlackSmithManager::GetGemBean(item, pos);
    // Hidden before the test, so a reused cell doesn't keep the gem of its previous socket when
    // this one has none.
    Icon->SetActive(false);
    if (Lock) {
        Lock->SetActive(false);
    }
    if (!bean || bean->valId < 1) {
        return false;
    }
    Icon->SetActive(true);
    Icon->SetSprite(UIUtils::GetItemIconByConfigID(bean->valId));
    return true;
}

// --- sockets ----------------------------------------------------------------------------------

void UIGemItem::SetTitle(int pos) { data.title->SetText(Localized(Texts::GemHoleTitle, pos)); }

void UIGemItem::DefaultData(int, bool enable) {
    data.value->SetText("");
    // Scaled to nothing instead of switched off, so the node stays active; ShowData sets the scale
    // back to 1 for a gem.
    data.icon->node()->SetLocalScale(0);
    data.desc->SetText(Localized(enable ? Texts::GemHoleEmpty : Texts::GemHoleClosed));
}

void UIGemItem::ShowData(int gemId, int pos) {
    SetTitle(pos);
    if (gemId <= 0) {
        // Only 0 counts as open here: 0 gives the empty text, -1 the closed one.
        DefaultData(pos, gemId == 0);
        return;
    }
    const Ref<ItemDefine> gem = Manager<ItemManager>().GetItemDefineByID(gemId);
    if (!gem) {
        return;
    }
    data.icon->node()->SetLocalScale(1);
    data.icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(gem->iconName));
    if (const auto attr =
            BlackSmithManager::GetAttrNameAndNumberOfGem(BlackSmithManager::GetGemEntity(gem))) {
        data.desc->SetText(attr->first);
        data.value->SetText(Format("+{0}", attr->second));
    }
}

// --- enchantments -----------------------------------------------------------------------------

void FumoAttrUI::SetData(const ParseExcelStringTool::Paras& paras, int slot, float maxVal) {
    pos = slot;
    desc->SetText(paras.strKey);
    std::string text = "+" + GeneralNumber(paras.val);
    if (toggle) {
        // A refilled row starts unselected, whatever the row showed before.
        toggle->SetOn(false);
    }
    if (title) {
        title->SetText(Localized(Texts::FumoSlotTitle, slot));
    }
    // With a value of 12.5 and a ceiling of 20 the text is "+12.5" followed by the ceiling text
    // with 20.
    if (maxVal != 0) {
        text += Localized(Texts::FumoCeiling, GeneralNumber(maxVal));
    }
    attrVal->SetText(text);
}

void FumoAttrUI::Default(int slot) {
    pos = slot;
    desc->SetText(Localized(Texts::FumoEmpty));
    attrVal->SetText("");
    if (title) {
        title->SetText(Localized(Texts::FumoSlotTitle, slot));
    }
}

// Also hides the row. SetData and Default don't show it again, so the caller has to.
void FumoAttrUI::Clear() {
    desc->SetText(Localized(Texts::FumoCleared));
    attrVal->SetText("");
    SetActive(false);
}

// --- the cost row -----------------------------------------------------------------------------

void EquipCostContent::ShowItem(const List<ParseExcelStringTool::Paras>& itemparas) {
    // Made on first use, since the pool needs itemMod and itemGrid, which are not yet set when the
    // component is constructed.
    if (!cells_) {
        cells_.emplace(itemMod->node(), itemGrid, 0);
    }
    // A reference to a list held outside this cell. Each call replaces its contents, so the
    // markers are those of the cost row filled last.
    List<Handle<Node>>& markers = EquipAbstractInfo::equipFlyEffect();
    markers.Clear();
    enaugh = true;
    count = itemparas.Count();
    // The old cells go back before new ones are taken, so they can serve again;
    // ClearTmpRecycledItem ends the round and must stay after the last GetItem.
    cells_->RecycleItems(shown_);
    shown_.Clear();
    for (const ParseExcelStringTool::Paras& entry : itemparas) {
        const Handle<UIItem> cell = cells_->GetItem();
        shown_.Add(cell);
        if (const Handle<Node> marker = cell->node()->Find("qianghua_zidan")) {
            markers.Add(marker);
            // A reused cell may still have its marker moved or visible, so it is put back to its
            // start.
            marker->SetLocalPosition({0, 20, 0});
            marker->SetActive(false);
        }
        // The cast drops a fraction: 2.7 asks for 2.
        const int need = static_cast<int>(entry.val);
        cell->SetData(entry.key, need);
        // One short entry settles it, as nothing in the loop sets the flag back to true. Holding
        // exactly the amount needed is enough.
        if (UIUtils::GetItemNumByConfigId(entry.key) < need) {
            enaugh = false;
        }
    }
    cells_->ClearTmpRecycledItem();
}

void EquipCostContent::ShowEffect() {
    if (!effMod || !effGrid) {
        return;
    }
    if (!effectPool_) {
        effectPool_.emplace(effMod->node(), effGrid, 0);
    }
    // Returns the effects already out, so a second call doesn't double them. One is then shown for
    // each entry of the last ShowItem.
    HideEffect();
    for (int i = 0; i < count; ++i) {
        effects_.Add(effectPool_->GetItem());
    }
}

void EquipCostContent::HideEffect() {
    // There is nothing to return before the first ShowEffect has made the pool.
    if (!effectPool_) {
        return;
    }
    effectPool_->RecycleItems(effects_);
    effects_.Clear();
    effectPool_->ClearTmpRecycledItem();
}

}  // namespace r47
