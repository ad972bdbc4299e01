/*
 * Fills a window that turns treasure materials of one grade into another grade and sends the
 * request for it. A grade choice rebuilds the list of held materials and selects its first cell;
 * that selection, or a change of toggle, redraws the detail pane, which works out how many times
 * the operation can run and gives that range to the slider. The slider's number passes through
 * OnDataChanged, which fills the two item cells. A successful request rebuilds the list, so the
 * selection starts again from the first cell.
 */
#include "game/forge/windows/treasure_bag.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/toggle.h"
#include "game/common/forge/treasure_manager.h"
#include "game/common/items/item_manager.h"
#include "game/forge/windows/treasure_forging.h"
#include "texts/forge.h"
#include "ui/utils/icons.h"

namespace r47 {

R47_COMPONENT(TB_Item, Component, Fields(img_select, img_back, img_icon, text_num),
              Methods(OnItemClick));
R47_RECORD(TreasureBag::TBItemInfo, Fields(obj_, img_back, img_icon, text_tip));
R47_RECORD(TreasureBag::UI,
           Fields(gradeMono, itemMod, toggle_hecheng, toggle_fenjie, img_iconback, img_icon,
                  text_name, text_desc, obj_RBSelect, obj_RBLine, obj_RightBottom, obj_empty,
                  text_notic, tbi_current, tbi_next, img_arrow, text_sliderTip, slier, text_odds,
                  text_RBtip, btn_hecheng, btn_fenjie, obj_listEmpty));
R47_COMPONENT(TreasureBag, WindowBase, Fields(ui), Methods(OnClick_Hecheng, OnClick_Fenjie));

namespace {

using namespace TabtoyLoaderExtension;

Ref<PlayerTreasureItemDefine> MaterialRow(int itemId) {
    return TabtoyLoader::Config().PlayerTreasureItem.Find(
        [&](const Ref<PlayerTreasureItemDefine>& row) { return row->id == itemId; });
}

std::string ColourName(int grade) {
    const Ref<ItemQuatityDefine> quality = ToItemQuatityDefine(grade);
    return quality ? LanguageManager::ToLanguage(quality->colorNameId) : "";
}

int GradeOfItem(int itemId) {
    const Ref<ItemDefine> row = ToItemDefine.Find(itemId);
    return row ? row->grade : 0;
}

}  // namespace

// --- a material of the list -------------------------------------------------------------------

void TB_Item::SetItemData(const Ref<ItemBase>& item, bool select, int index,
                          Action<Handle<TB_Item>> onClick) {
    data = item;
    itemindex = index;
    call = std::move(onClick);
    SetSelect(select);
    const Ref<ItemDefine> row = item->ItemDefine();
    img_back->SetSprite(UIUtils::GetItemIconBgByQuatity(row->grade, ItemIconType::Item));
    img_icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->iconName));
    text_num->SetText(std::to_string(item->ItemNumer()));
}

void TB_Item::OnItemClick() {
    if (call) {
        call(this);
    }
}

// --- the cells of the operation ---------------------------------------------------------------

void TreasureBag::TBItemInfo::Show(const Ref<ItemDefine>& define) {
    obj_->SetActive(static_cast<bool>(define));
    if (!define) {
        return;
    }
    img_back->SetSprite(UIUtils::GetItemIconBgByQuatity(define->grade, ItemIconType::Item));
    img_icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(define->iconName));
}

void TreasureBag::TBItemInfo::SetData(const Ref<ItemDefine>& define, int num) {
    Show(define);
    text_tip->SetText(std::to_string(num));
}

// Here num counts compositions, not pieces: with makeConsume 5 and num 2 the need is 10, and a
// holding of 17 shows a green 10/17. The need comes first in the text and the holding second; a
// need above the holding turns red.
void TreasureBag::TBItemInfo::SetData_HCMaterials(const Ref<ItemBase>& item, int num) {
    Show(item->ItemDefine());
    const Ref<PlayerTreasureItemDefine> row = MaterialRow(item->ItemDefine()->id);
    const int need = num * (row ? row->makeConsume : 0);
    const int held = item->ItemNumer();
    text_tip->SetText(
        Format(held < need ? "<color=#e43b37>{0}</color>/{1}" : "<color=#67d940>{0}</color>/{1}",
               need, held));
}

// One breakdown uses one piece, so num is itself the amount spent. There is no red form because
// ShowRightDetail limits the slider to the number held.
void TreasureBag::TBItemInfo::SetData_FJMaterials(const Ref<ItemBase>& item, int num) {
    Show(item->ItemDefine());
    text_tip->SetText(Format("<color=#67d940>{0}</color>/{1}", num, item->ItemNumer()));
}

// --- the window -------------------------------------------------------------------------------

void TreasureBag::DoEnable() {
    // Both toggles share one handler, which ignores the one being switched off, so a switch that
    // raises two events redraws the pane once.
    ui.toggle_hecheng->onValueChanged.Add(WhileEnabled(), [this](bool on) { OnToggleChange(on); });
    ui.toggle_fenjie->onValueChanged.Add(WhileEnabled(), [this](bool on) { OnToggleChange(on); });
}

// The mode is read from this toggle each time and kept nowhere else, so breaking down is in effect
// whenever it is off.
bool TreasureBag::Composing() const { return ui.toggle_hecheng->IsOn(); }

void TreasureBag::ShowUI(int grade) {
    mGrade = grade;
    ui.gradeMono->ShowGradeItems(grade, {this, [this](int chosen) { ChangeGrade(chosen); }});
    ShowListView();
}

void TreasureBag::ChangeGrade(int grade) {
    if (grade != mGrade) {
        ShowUI(grade);
    }
}

void TreasureBag::ShowListView() {
    // Dropped before the cells are recycled: a reused cell could equal the old selection, and
    // OnItemClickCall would then return early and leave the pane showing old numbers.
    item_select = nullptr;
    currentList = Manager<ItemManager>()
                      .GetItemsByItemType(wire::ItemType::ItemTreasureUp)
                      .Where([this](const Ref<ItemBase>& item) {
                          return item->ItemDefine()->grade == mGrade;
                      });
    // Negating the count sorts the largest holding first: 5, 12 and 3 come out as 12, 5, 3.
    currentList.SortBy([](const Ref<ItemBase>& item) { return -item->ItemNumer(); });
    // Built once, at the first listing, from the template cell and its parent; later listings
    // reuse it.
    if (!pool_) {
        pool_.emplace(ui.itemMod->node(), ui.itemMod->node()->Parent(), 0);
    }
    pool_->RecycleItems(cells_);
    cells_.Clear();
    for (int i = 0; i < currentList.Count(); ++i) {
        const Handle<TB_Item> cell = pool_->GetItem();
        cell->node()->name = Format("material{0}", i);
        cell->SetItemData(currentList[i], false, i,
                          {this, [this](Handle<TB_Item> chosen) { OnItemClickCall(chosen); }});
        cells_.Add(cell);
    }
    pool_->ClearTmpRecycledItem();
    ui.obj_listEmpty->SetActive(currentList.IsEmpty());
    if (cells_.IsEmpty()) {
        ShowRightDetail();
    } else {
        OnItemClickCall(cells_.First());
    }
}

void TreasureBag::OnItemClickCall(Handle<TB_Item> cell) {
    if (!cell || cell == item_select) {
        return;
    }
    if (item_select) {
        item_select->SetSelect(false);
    }
    item_select = cell;
    cell->SetSelect(true);
    ShowRightDetail();
}

void TreasureBag::OnToggleChange(bool isOn) {
    if (isOn) {
        ShowRightDetail();
    }
}

void TreasureBag::ShowRightDetail() {
    // Shows a message in place of the slider and buttons. Each use returns at once, so that later
    // steps do not bring the operation panel back.
    const auto notice = [this](int text) {
        ui.obj_RightBottom->SetActive(false);
        ui.obj_empty->SetActive(true);
        ui.text_notic->SetText(Localized(text));
    };
    if (!item_select) {
        ui.obj_RBSelect->SetActive(false);
        ui.obj_RBLine->SetActive(false);
        notice(Composing() ? Texts::TreasureBagNothingToCompose : Texts::TreasureBagNothingToBreak);
        return;
    }
    const Ref<ItemBase> material = item_select->data;
    const Ref<ItemDefine> row = material->ItemDefine();
    ui.obj_RBSelect->SetActive(true);
    ui.obj_RBLine->SetActive(true);
    ui.img_iconback->SetSprite(UIUtils::GetItemIconBgByQuatity(mGrade, ItemIconType::Item));
    ui.img_icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->iconName));
    ui.text_name->SetText(LanguageManager::ToLanguage(row->nameId));
    ui.text_desc->SetText(LanguageManager::ToLanguage(row->descId));
    const Ref<PlayerTreasureItemDefine> r = MaterialRow(row->id);
    const List<Ref<ItemQuatityDefine>>& ladder = TabtoyLoader::Config().ItemQuatity;
    if (Composing()) {
        if (!ladder.IsEmpty() && mGrade == ladder.Last()->level) {
            notice(Texts::TreasureBagTopGrade);
            return;
        }
        // A material that composes into nothing goes no further; one held short of a composition
        // offers nothing to do.
        if (!r || r->make == 0 || r->makeConsume <= 0) {
            notice(Texts::TreasureBagTopGrade);
            return;
        }
        // Whole compositions only: 17 held at 5 each gives 3, and the 2 left over stay unused. The
        // test above keeps the divisor above zero.
        const int n = material->ItemNumer() / r->makeConsume;
        if (n < 1) {
            notice(Texts::TreasureBagTooFew);
            return;
        }
        ui.img_arrow->SetLocalEulerAngles({});
        ui.text_sliderTip->SetText(Localized(Texts::TreasureBagComposeCount));
        // Integer division drops the fraction: a makePer of 2550 is shown as 25.
        ui.text_odds->SetText(Localized(Texts::TreasureBagOdds, r->makePer / 100));
        ui.text_RBtip->SetText(Localized(Texts::TreasureBagComposeTip, r->makeConsume,
                                         ColourName(mGrade), ColourName(GradeOfItem(r->make))));
        // The slider runs from 1 to n, the most the holding allows, and reports to this window
        // through INumInputSliderAction.
        ui.slier->Set(1, n, this, n, 1);
        ui.obj_empty->SetActive(false);
        ui.obj_RightBottom->SetActive(true);
        ui.btn_hecheng->SetActive(true);
        ui.btn_fenjie->SetActive(false);
    } else {
        // Rung 0 of the ladder is passed over, as in the grade bar, so rung 1 is the lowest grade
        // and cannot be broken down.
        if (ladder.HasIndex(1) && mGrade == ladder[1]->level) {
            notice(Texts::TreasureBagLowestGrade);
            return;
        }
        const int n = material->ItemNumer();
        if (!r || r->cut == 0 || n < 1) {
            notice(Texts::TreasureBagLowestGrade);
            return;
        }
        // Breaking down keeps the material in tbi_next and shows its product in tbi_current, so
        // the arrow is turned round.
        ui.img_arrow->SetLocalEulerAngles({0, 180, 0});
        ui.text_sliderTip->SetText(Localized(Texts::TreasureBagBreakCount));
        ui.text_odds->SetText(Localized(Texts::TreasureBagOdds, r->cutPer / 100));
        ui.text_RBtip->SetText(Localized(Texts::TreasureBagBreakTip,
                                         ColourName(GradeOfItem(r->cut)), r->cutNum,
                                         ColourName(mGrade)));
        ui.slier->Set(1, n, this, n, 1);
        ui.obj_empty->SetActive(false);
        ui.obj_RightBottom->SetActive(true);
        ui.btn_hecheng->SetActive(false);
        ui.btn_fenjie->SetActive(true);
    }
    // Fills both cells from the slider's present number, so they are right even before the player
    // moves it.
    OnDataChanged(ui.slier->Num.Value());
}

void TreasureBag::OnDataChanged(int value) {
    if (!item_select) {
        return;
    }
    const Ref<ItemBase> material = item_select->data;
    const Ref<PlayerTreasureItemDefine> r = MaterialRow(material->ItemDefine()->id);
    if (!r) {
        return;
    }
    if (Composing()) {
        ui.tbi_current.SetData_HCMaterials(material, value);
        ui.tbi_next.SetData(ToItemDefine.Find(r->make), value);
    } else {
        // Each piece broken gives cutNum products: value 3 with cutNum 4 shows 12.
        ui.tbi_current.SetData(ToItemDefine.Find(r->cut), value * r->cutNum);
        ui.tbi_next.SetData_FJMaterials(material, value);
    }
}

// Takes 0 for composing and 1 for breaking down, as passed by the two click handlers. A missing
// selection or a slider at 0 sends nothing.
Task<> TreasureBag::Send(int type) {
    if (!item_select) {
        co_return;
    }
    const int value = ui.slier->Num.Value();
    if (value == 0) {
        co_return;
    }
    // Read before the wait, since the list and the selection can change while the answer is on its
    // way.
    const int itemId = item_select->data->ItemDefine()->id;
    if (co_await Manager<TreasureManager>().Send_CS_PlayerTreasureMake(itemId, value, type)) {
        ShowListView();
    }
}

}  // namespace r47
