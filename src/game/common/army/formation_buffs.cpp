/*
 * Turns a formation row or a list of hero ids into plain entries and shows entries as cells in a
 * grid, with a hint that opens on a tap. Texts and icon names are resolved while an entry is
 * built, so the cells need no table access. The list hands each entry to a fresh cell through
 * Init, keeps the cells it made, and destroys them before the next fill or when it is disabled.
 */
#include "game/common/army/formation_buffs.h"

#include "app/language_manager.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/heroes/hero_traits.h"
#include "ui/utils/icons.h"

namespace r47 {

using FormationBuffItemUI = FormationBuffItem::UI;
R47_RECORD(FormationBuffItemUI, Fields(icon, icon1, icon2, icon3, hint));
R47_COMPONENT(FormationBuffItem, Component, Fields(ui), Optional(hintPos),
              Methods(OnClick_ShowHint));
R47_COMPONENT(FormationBuffList, Component, Fields(item, grid));

// Gives null for a null row, so callers must check. iconType stays 0, which puts a formation's
// icon in the first frame.
Ref<FormationBuffData> FormationBuffUtils::ToFormationBuffData(const Ref<FomationDefine>& define) {
    if (!define) {
        return nullptr;
    }
    const Ref<FormationBuffData> data = New<FormationBuffData>();
    data->effect = LanguageManager::ToLanguage(define->desId);
    data->icon = define->icon;
    data->name = LanguageManager::ToLanguage(define->nameId);
    data->type = FormationBuffData::BuffType::Formation;
    return data;
}

List<Ref<FormationBuffData>> FormationBuffUtils::CreateBuffDataListByHeroes(
    const List<int>& heroes) {
    List<Ref<FormationBuffData>> list;
    for (const auto& [row, bonuses] : HeroTraits::GetTraiInfoOfArmy(heroes)) {
        const Ref<FormationBuffData> data = New<FormationBuffData>();
        data->effect = HeroTraits::GetTraitDes(row);
        data->icon = LanguageManager::ToLanguageAssetName(row->icon, false);
        data->name = LanguageManager::ToLanguage(row->nameId);
        data->type = FormationBuffData::BuffType::HeroType;
        data->iconType = row->iconColor;
        list.Add(data);
    }
    return list;
}

void FormationBuffItem::Init(const Ref<FormationBuffData>& entry) {
    data = entry;
    UpdateUI();
}

// All four frames get the sprite, but just the one whose index equals iconType is switched on: 2
// shows icon2, and a value outside 0 to 3 shows none.
void FormationBuffItem::UpdateUI() {
    const Ref<Sprite> sprite = UIUtils::GetIconByString(data->icon);
    const Handle<Image> frames[] = {ui.icon, ui.icon1, ui.icon2, ui.icon3};
    for (int i = 0; i < 4; ++i) {
        frames[i]->SetSprite(sprite);
        frames[i]->node()->SetActive(data->iconType == i);
    }
    ui.hint->node()->SetActive(false);
}

void FormationBuffItem::OnClick_ShowHint() {
    if (ui.hint->node()->ActiveSelf()) {
        ui.hint->node()->SetActive(false);
        return;
    }
    ShowHint();
}

void FormationBuffItem::ShowHint() {
    const Handle<Node> hint = ui.hint->node();
    hint->SetActive(true);
    ui.hint->SetText("<b>" + data->name + "</b>\n" + data->effect);
    // Passing false drops the old world position; the next line then places the hint relative to
    // this cell.
    hint->SetParent(node(), false);
    hint->SetLocalPosition(Vector3(hintPos, 0));
}

void FormationBuffList::SetData(const List<Ref<FormationBuffData>>& datas) {
    // Without this, a second call would add its cells below the old ones.
    Recycle();
    for (const Ref<FormationBuffData>& data : datas) {
        const Handle<Node> cell = Instantiate(item, grid);
        cell->SetActive(true);
        const Handle<FormationBuffItem> buff = cell->GetComponent<FormationBuffItem>();
        buff->Init(data);
        itemList.Add(buff);
    }
}

void FormationBuffList::Recycle() {
    for (const Handle<FormationBuffItem>& cell : itemList) {
        if (cell) {
            Destroy(cell->node());
        }
    }
    itemList.Clear();
}

void FormationBuffList::OnDisable() { Recycle(); }

}  // namespace r47
