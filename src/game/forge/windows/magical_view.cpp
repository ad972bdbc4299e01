#include "game/forge/windows/magical_view.h"

#include <cmath>

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/heroes/hero_handbook_manager.h"
#include "game/common/items/item_manager.h"
#include "game/forge/windows/hero2_treasure_view.h"
#include "texts/forge.h"

namespace r47 {

R47_COMPONENT(MagicalViewItem, Component,
              Fields(img_bg, img_icon, img_name, text_name, obj_peidai, obj_suo),
              Methods(OnBtnClick));
R47_COMPONENT(MagicalViewLineItem, ListRow);
R47_RECORD(MagicalView::AttributeData, Fields(obj, text_name, text_num));
R47_COMPONENT(MagicalView, HeroPage,
              Fields(listview, img_bg, img_icon, text_selectname, text_state, text_desc, attributes,
                     obj_add, obj_fjsx, img_add, text_sxdesc));

namespace {

using namespace TabtoyLoaderExtension;

constexpr int OutfitOnly = static_cast<int>(wire::ItemType::ItemOutfitonly);
constexpr Color Grey = Color::FromBytes(166, 166, 166, 255);
constexpr Color NameBack = Color::FromBytes(242, 246, 255, 255);

// Parts that are no number are dropped without an error: "3, x,5" gives 3 and 5.
List<int> HeroesOf(const std::string& heros) {
    List<int> heroes;
    for (const std::string& part : Split(heros, ',')) {
        if (const std::optional<int> id = TryParseInt(Trim(part))) {
            heroes.Add(*id);
        }
    }
    return heroes;
}

List<Ref<ItemBase>> Held(const Ref<ItemDefine>& item) {
    return item ? Manager<ItemManager>().GetItemBaseListByConfigId(item->id)
                : List<Ref<ItemBase>>();
}

// One copy worn by this hero is enough, however many others are held.
bool WornBy(const List<Ref<ItemBase>>& held, int heroId) {
    return held.Exists([&](const Ref<ItemBase>& each) { return each->itemData->heroId == heroId; });
}

// May be null, so each caller checks it before touching the event.
Handle<HeroHandbookManager> Handbook() { return FindManager<HeroHandbookManager>(); }

}  // namespace

// Finds the item that stands for a treasure: its kind and quality must fit, and the first number
// of its data must be the treasure's id, so data "12,3" fits id 12. It searches the item table on
// each call and gives null when no row fits.
Ref<ItemDefine> MagicalView::ItemOf(const Ref<EquipOnlyDefine>& define) {
    return TabtoyLoader::Config().Item.Find([&](const Ref<ItemDefine>& row) {
        return row->kind == OutfitOnly && row->grade == define->qual &&
               TryParseInt(Split(row->data, ',').First()) == define->id;
    });
}

// --- a cell -----------------------------------------------------------------------------------

void MagicalViewItem::SetItemData(const Ref<EquipOnlyDefine>& define, int index, bool select,
                                  int heroId) {
    _equipDefine = define;
    _index = index;
    const Ref<ItemDefine> item = MagicalView::ItemOf(define);
    if (item) {
        img_icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(item->iconName));
        text_name->SetText(LanguageManager::ToLanguage(item->nameId));
    }
    const List<Ref<ItemBase>> held = Held(item);
    // Cells are reused for other treasures, so both branches set both marks and all four colours;
    // one left out would keep the look of the previous treasure.
    if (!held.IsEmpty()) {
        obj_suo->SetActive(false);
        obj_peidai->SetActive(WornBy(held, heroId));
        img_bg->SetColor(Colors::White);
        img_icon->SetColor(Colors::White);
        img_name->SetColor(NameBack);
        text_name->SetColor(Colors::White);
    } else {
        obj_peidai->SetActive(false);
        obj_suo->SetActive(true);
        img_bg->SetColor(Grey);
        img_icon->SetColor(Grey);
        img_name->SetColor(Grey);
        text_name->SetColor(Grey);
    }
    if (select) {
        ShowSelected();
    } else {
        ShowUnselected();
    }
}

// Selection is shown by hiding the cell's background, and no separate flag is kept.
void MagicalViewItem::ShowSelected() { img_bg->node()->SetActive(false); }

void MagicalViewItem::ShowUnselected() { img_bg->node()->SetActive(true); }

// Reads the selection back from the background node, so anything else that toggles that node would
// change the answer too.
bool MagicalViewItem::Selected() const { return !img_bg->node()->ActiveSelf(); }

void MagicalViewItem::OnBtnClick() {
    if (const Handle<HeroHandbookManager> handbook = Handbook()) {
        // The cell doesn't know its page; it sends itself through the manager, and the page moves
        // the selection.
        handbook->magicalItemClick.Invoke(this);
    }
}

void MagicalViewLineItem::Init(int childnum) {
    // Set before the check, so a line whose child count is wrong is logged once and stays without
    // cells instead of being tried again on each fill.
    inited = true;
    if (node()->ChildCount() != childnum) {
        Log::Error("HeroHandbookLineItem 子级数量[{0}]和配置数量[{1}]不等", node()->ChildCount(),
                   childnum);
        return;
    }
    for (int i = 0; i < childnum; ++i) {
        // Child i becomes column i, so the order of the children in the line decides the order of
        // the treasures.
        mItemList.Add(node()->Child(i)->GetComponent<MagicalViewItem>());
    }
}

// --- the page ---------------------------------------------------------------------------------

void MagicalView::OnEnable() {
    if (const Handle<HeroHandbookManager> handbook = Handbook()) {
        handbook->magicalItemClick.Add(this, &MagicalView::ChangeSelect);
    }
}

void MagicalView::OnDisable() {
    if (const Handle<HeroHandbookManager> handbook = Handbook()) {
        // Takes back exactly what OnEnable added; otherwise a page enabled twice would handle one
        // click twice.
        handbook->magicalItemClick.Remove(this, &MagicalView::ChangeSelect);
    }
}

void MagicalView::Show(const Ref<HeroHandbookClientData>& data) {
    currentHero = data;
    _currentList.Clear();
    if (!data || !data->Config) {
        return;
    }
    // Only the first row of a group is asked for its heroes, and then the whole group is taken, so
    // the rows of one group have to agree on whom they belong to.
    for (const auto& [id, group] : GetEquipOnly()) {
        if (!group.IsEmpty() && HeroesOf(group.First()->heros).Contains(data->Config->id)) {
            _currentList.AddRange(group);
        }
    }
    // The negated quality puts the highest first: qualities 3, 5 and 4 come out as 5, 4, 3.
    _currentList.SortBy([](const Ref<EquipOnlyDefine>& row) { return -row->qual; });
    // Cleared before the list is filled, because filling entry 0 sets it again; done afterwards,
    // it would wipe the new selection.
    _selectItem = nullptr;
    // Rounds up so that a part-filled last line counts: 7 treasures at 3 per line give (7 + 2) / 3
    // = 3 lines, and none give 0.
    const int lines = (_currentList.Count() + mItemCountPerRow - 1) / mItemCountPerRow;
    // The callback is handed over on the first pass only. Later passes go through a count of 0
    // before the new one, since two heroes can need the same number of lines for different
    // treasures.
    if (_listInited) {
        listview->SetCount(0, true);
        listview->SetCount(lines, true);
    } else {
        listview->Show(lines, {this, &MagicalView::OnGetItemByIndex});
        _listInited = true;
    }
    // Comes after the list calls, which pick the first cell; with no treasures nothing is picked
    // and the details are hidden.
    ShowSelectInfo();
}

Handle<ListRow> MagicalView::OnGetItemByIndex(Handle<RecyclingList> list, int index) {
    if (index < 0) {
        return nullptr;
    }
    const Handle<ListRow> row = list->TakeRow("MagicalLineItem");
    const Handle<MagicalViewLineItem> line = row.As<MagicalViewLineItem>();
    if (!line) {
        return row;
    }
    if (!line->inited) {
        line->Init(mItemCountPerRow);
    }
    const int heroId = currentHero && currentHero->Config ? currentHero->Config->id : 0;
    for (int c = 0; c < line->mItemList.Count(); ++c) {
        const int entry = index * mItemCountPerRow + c;
        const Handle<MagicalViewItem>& cell = line->mItemList[c];
        if (entry < _currentList.Count()) {
            cell->SetItemData(_currentList[entry], entry, entry == 0, heroId);
            cell->node()->SetActive(true);
            if (entry == 0) {
                _selectItem = cell;
            }
        } else {
            // Past the end of the list the cell is hidden, not removed, as the line may be reused
            // where all its cells are needed.
            cell->node()->SetActive(false);
        }
    }
    return row;
}

void MagicalView::ChangeSelect(Handle<MagicalViewItem> cell) {
    // Clicking another cell unmarks the old one first. With nothing selected the clicked cell is
    // just taken, and clicking the selected cell again only redraws it.
    if (_selectItem && _selectItem != cell) {
        _selectItem->ShowUnselected();
        _selectItem = cell;
    } else if (!_selectItem) {
        _selectItem = cell;
    }
    _selectItem->ShowSelected();
    ShowSelectInfo();
}

void MagicalView::ShowSelectInfo() {
    // A hero without a treasure leaves the detail empty.
    const Ref<EquipOnlyDefine> define = _selectItem ? _selectItem->equipDefine() : nullptr;
    const bool shown = define != nullptr;
    for (const Handle<Node>& part : {img_bg->node(), img_icon->node(), text_selectname->node(),
                                     text_state->node(), text_desc->node()}) {
        part->SetActive(shown);
    }
    if (!define) {
        for (const AttributeData& row : attributes) {
            row.obj->SetActive(false);
        }
        obj_add->SetActive(false);
        obj_fjsx->SetActive(false);
        return;
    }
    const Ref<ItemQuatityDefine> quality = QualityByLevel.Find(define->qual);
    const Ref<ItemDefine> item = ItemOf(define);
    if (quality) {
        img_bg->SetSprite(AC_UI::GetAssetFromUI<Sprite>(quality->itemIcon));
    }
    if (item) {
        img_icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(item->iconName));
        text_selectname->SetText(ItemNameWithColor(item));
        text_desc->SetText(LanguageManager::ToLanguage(item->descId));
    }
    const List<Ref<ItemBase>> held = Held(item);
    const int heroId = currentHero && currentHero->Config ? currentHero->Config->id : 0;
    // Worn means worn by this page's hero; a copy on another hero reads as merely held.
    text_state->SetText(Localized(held.IsEmpty()         ? Texts::MagicalNotHeld
                                  : WornBy(held, heroId) ? Texts::MagicalWorn
                                                         : Texts::MagicalHeld));
    List<std::pair<int, int>> props;
    if (const Ref<EquipOnlyCatchData> data = Hero2treasureView::GetData(define)) {
        for (const auto& [key, value] : data->MinProps()) {
            props.Add({key, value});
        }
    }
    // Sorting by attribute id fixes the order of the rows, whatever order MinProps yields.
    props.SortBy([](const std::pair<int, int>& prop) { return prop.first; });
    // Runs over the rows of the layout, not the attributes: with 4 rows, 3 attributes hide the
    // last row, and a fifth attribute would not be shown.
    for (int k = 0; k < attributes.Count(); ++k) {
        const AttributeData& row = attributes[k];
        row.obj->SetActive(k < props.Count());
        if (k < props.Count()) {
            const Ref<PropertyDefine> property = ToPropertyDefine(props[k].first);
            row.text_name->SetText(
                (property ? LanguageManager::ToLanguage(property->nameId) : std::string()) + ":");
            row.text_num->SetText(std::to_string(props[k].second));
        }
    }
    const bool hasStar = !Trim(define->starProp).empty();
    obj_add->SetActive(hasStar);
    obj_fjsx->SetActive(hasStar);
    if (!hasStar) {
        return;
    }
    const List<std::string> ids = Split(define->starProp, ',');
    // The text comes from the last id listed, so "101,102,103" shows the bonus of 103. An id that
    // can't be read becomes 0, and if no star row is found the description stays empty.
    const Ref<EquipOnlyStarDefine> star =
        ToEquipOnlyStarDefine.Find(TryParseInt(Trim(ids.Last())).value_or(0));
    if (quality) {
        img_add->SetSprite(AC_UI::GetAssetFromUI<Sprite>(quality->poinIcon));
    }
    // Without a quality row the text falls back to white and an empty colour name.
    text_sxdesc->SetText(Localized(Texts::TreasureStarBonus, quality ? quality->code : "ffffff",
                                   quality ? LanguageManager::ToLanguage(quality->colorNameId) : "",
                                   star ? LanguageManager::ToLanguage(star->descId) : ""));
}

}  // namespace r47
