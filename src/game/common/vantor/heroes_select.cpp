/*
 * Runs two pop-up pickers, one for heroes and one for kinds of soldiers, that hand the chosen
 * entries to a callback. ShowUI takes the choice so far, the limit and the ids to leave out,
 * builds currentList and gives the list view one number per line. A line passes its number up to
 * its window, whose ShowLine fills the cells. A click goes the other way, from the cell to Choose,
 * which decides whether selectDic changes; the cell flips its mark only when told that it did.
 * OnSure hands over the values of selectDic.
 */
#include "game/common/vantor/heroes_select.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "base/log.h"
#include "base/strings.h"
#include "catalog/ac_ui.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/widgets/toggle.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/soldier.h"
#include "net/wire/heroes.h"
#include "texts/city.h"
#include "texts/vantor.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

// Gives 0 for a hero without server data. Such heroes share one key in selectDic, so at most one
// of them can be chosen.
int HeroIdOf(const Ref<Hero>& hero) {
    return hero && hero->dynamicData() ? hero->dynamicData()->heroId : 0;
}

// Rounds up, so that a last line that is not full still counts: 7 entries at 3 per line give 9 / 3
// = 3 lines, and no entries give none. `perLine` must be at least 1.
int Lines(int count, int perLine) { return (count + perLine - 1) / perLine; }

// Builds every line anew for the new count.
void Refill(const Handle<ListView>& listView, bool& isInit, int lines) {
    if (!listView) {
        return;
    }
    // The list view gets bare row numbers; what a row shows is looked up by the window when the
    // line is filled.
    List<int> rows;
    for (int row = 0; row < lines; ++row) {
        rows.Add(row);
    }
    // Two fills with as many lines have the same numbers, 0, 1, 2, though the entries behind them
    // differ. Emptying the list in between keeps old lines from passing for current ones; the
    // first fill has none to drop.
    if (isInit) {
        listView->UpdateList(List<int>());
    }
    listView->UpdateList(rows);
    isInit = true;
}

Ref<Sprite> UiSprite(const std::string& name) {
    // An empty name or one that the catalog does not know gives no sprite, and the catalog is not
    // asked to load it.
    return !name.empty() && AC_UI::IsIn_AC_UI(name) ? AC_UI::GetAssetFromUI<Sprite>(name) : nullptr;
}

// What a picker does with a click: the choice changes when the count and the state allow it. A
// click that cannot change it is logged by the picker's own lines, given the id: `chosenTwice` for
// an entry chosen already, `neverChosen` for one deselected that was not chosen.
template <class T, class ChosenTwice, class NeverChosen>
bool Choose(Dict<int, T>& selectDic, int selectableNum, bool select, int id, const T& entry,
            const ChosenTwice& chosenTwice, const NeverChosen& neverChosen) {
    // The result is true only when selectDic has changed, and the cells rely on that to keep their
    // marks in step with it.
    if (select) {
        if (selectDic.ContainsKey(id)) {
            chosenTwice(id);
            return false;
        }
        // Tested after the duplicate check, so choosing an entry twice is logged and does not show
        // the tip. With a limit of 3 the fourth choice is refused, and a limit of 0 refuses all.
        if (selectDic.Count() >= selectableNum) {
            UIUtils::SimpleTips(Localized(Texts::PickerFull), 0.6F, 1.2F);
            return false;
        }
        selectDic.Add(id, entry);
        return true;
    }
    // Taking a choice back needs no room, so the limit plays no part here.
    if (selectDic.Remove(id)) {
        return true;
    }
    neverChosen(id);
    return false;
}

// Shows a line's cells for the entries of its row, hiding those past the end of the list.
template <class Cell, class T, class Chosen, class Click>
void FillLine(const List<Handle<Cell>>& cells, int row, int perRow, const List<Ref<T>>& entries,
              Chosen chosen, const Click& click) {
    // A negative row leaves the cells as they are.
    if (row < 0) {
        return;
    }
    for (int k = 0; k < cells.Count(); ++k) {
        const Handle<Cell>& cell = cells[k];
        // At 4 per row, cell 1 of row 2 shows entry 2 * 4 + 1 = 9. With 10 entries in the list,
        // cell 2 would be entry 10 and is hidden.
        const int i = row * perRow + k;
        // A line may hold more cells than a row uses. Without the first test, a fifth cell of row
        // 0 at 4 per row would show entry 4, which belongs to row 1. A null entry leaves its cell
        // hidden too.
        const bool shown = k < perRow && i < entries.Count() && entries[i];
        cell->node()->SetActive(shown);
        if (shown) {
            cell->SetItemData(entries[i], chosen(entries[i]), i, click);
        }
    }
}

}  // namespace

void HeroesSelect_HeroItem::SetItemData(const Ref<Hero>& hero, bool select, int itemIndex,
                                        const Action_SelectHero<bool, Ref<Hero>>& call) {
    data = hero;
    selected = select;
    index = itemIndex;
    selectCall = call;
    const Ref<HeroDefine>& define = hero->staticData();
    HeroHead::ShowOrEmpty(img_back, img_head, define, 0);
    if (text_name) {
        // A hero without server data is shown with level 0.
        const int level = hero->dynamicData() ? hero->dynamicData()->level : 0;
        text_name->SetText(Format("{0} {1}", TabtoyLoaderExtension::HeroNameWithColor(define),
                                  UIUtils::LevelText(level)));
    }
    if (img_select) {
        img_select->SetActive(selected);
    }
}

void HeroesSelect_HeroItem::OnItemClick() {
    if (!selectCall) {
        Log::Error("当前回调函数为null");
        return;
    }
    // The picker is asked for the opposite of the present mark, and the mark flips only if it
    // agrees. A click refused for a full choice therefore leaves the cell unmarked.
    if (selectCall(!selected, data)) {
        selected = !selected;
        if (img_select) {
            img_select->SetActive(selected);
        }
    }
}

void HeroesSelect_SoldItem::SetItemData(const Ref<SoldierDefine>& sold, bool select, int itemIndex,
                                        const Action_SelectHero<bool, Ref<SoldierDefine>>& call) {
    data = sold;
    selected = select;
    index = itemIndex;
    selectCall = call;
    if (obj_select) {
        obj_select->SetActive(selected);
    }
    if (img_headbg) {
        img_headbg->SetSprite(UIUtils::GetItemIconBgByQuatity(sold->quality, ItemIconType::Sold));
    }
    if (img_head) {
        img_head->SetSprite(UiSprite(sold->iconName));
    }
    if (text_name) {
        text_name->SetText(Localized(sold->nameId));
    }
    if (text_num) {
        // Stays 0 when the manager is absent or its list has no entry of this kind. The first
        // match gives the number; further entries are not added up.
        int count = 0;
        if (const Handle<SoldierManager> soldiers = FindManager<SoldierManager>()) {
            for (const Ref<Soldier>& soldier : soldiers->GetAllFineSoldier()) {
                if (soldier->soldierId == sold->id) {
                    count = soldier->num;
                    break;
                }
            }
        }
        text_num->SetText(std::to_string(count));
    }
}

void HeroesSelect_SoldItem::OnItemClick() {
    if (!selectCall) {
        Log::Error("当前回调函数为null");
        return;
    }
    // `selected` still holds the old state during the call, so the picker gets the state that is
    // wanted, not the present one.
    if (selectCall(!selected, data)) {
        selected = !selected;
        if (obj_select) {
            obj_select->SetActive(selected);
        }
    }
}

void HeroesSelect_HeroLine::SetData(const Any& data, Handle<ListView> list) {
    BaseListViewItem::SetData(data, list);
    // The window is found among the parents, so a line placed outside its picker fills no cells.
    if (const Handle<HeroesSelectHero> window = node()->GetComponentInParent<HeroesSelectHero>()) {
        window->ShowLine(Handle<HeroesSelect_HeroLine>(this), data.As<int>());
    }
}

void HeroesSelect_SoldLine::SetData(const Any& data, Handle<ListView> list) {
    BaseListViewItem::SetData(data, list);
    if (const Handle<HeroesSelectSold> window = node()->GetComponentInParent<HeroesSelectSold>()) {
        // The line's data is the row number that Refill put in the list, so it must be read as an
        // int.
        window->ShowLine(Handle<HeroesSelect_SoldLine>(this), data.As<int>());
    }
}

void HeroesSelectHero::ShowUI(const List<Ref<Hero>>& selectlist,
                              const Action<List<Ref<Hero>>>& onSure, int most,
                              const std::optional<HashSet<int>>& excludeId) {
    selectableNum = most;
    selectDic.Clear();
    for (const Ref<Hero>& hero : selectlist) {
        if (hero) {
            // A hero given twice is kept once. The limit is not applied here: if more come in than
            // `most` allows, they all stay, and nothing can be added until enough are taken back.
            // An excluded hero in `selectlist` gets no cell, yet counts towards the limit and is
            // handed back by OnSure.
            selectDic.TryAdd(HeroIdOf(hero), hero);
        }
    }
    call = onSure;
    // A list of its own, so that sorting leaves the heroes' manager's order alone.
    currentList.Clear();
    if (const Handle<HeroTrainManager> heroes = FindManager<HeroTrainManager>()) {
        for (const Ref<Hero>& hero : heroes->heroList) {
            // Without a set of exclusions every hero of the manager's list is offered.
            if (hero && (!excludeId || !excludeId->Contains(hero->Id()))) {
                currentList.Add(hero);
            }
        }
    }
    // The strongest come first. The comparison is strict, as sorting requires, so heroes of equal
    // power do not count as before each other.
    currentList.Sort([](const Ref<Hero>& a, const Ref<Hero>& b) {
        return a->GetCurrAttrVal(wire::propKey::CombatPower) >
               b->GetCurrAttrVal(wire::propKey::CombatPower);
    });
    // Comes last, because the lines read currentList and selectDic through ShowLine when they are
    // filled.
    Refill(listView, isInit, LineCount());
}

int HeroesSelectHero::LineCount() const { return Lines(currentList.Count(), mItemCountPerRow); }

void HeroesSelectHero::ShowLine(const Handle<HeroesSelect_HeroLine>& line, int row) {
    FillLine(
        line->mItemList, row, mItemCountPerRow, currentList,
        [this](const Ref<Hero>& hero) { return selectDic.ContainsKey(HeroIdOf(hero)); },
        Action_SelectHero<bool, Ref<Hero>>{this, &HeroesSelectHero::OnHeroItemClick});
}

bool HeroesSelectHero::OnHeroItemClick(bool select, const Ref<Hero>& hero) {
    return Choose(
        selectDic, selectableNum, select, HeroIdOf(hero), hero,
        [](int id) { Log::Error("当前英雄已经选择 {0}", id); },
        [](int id) { Log::Error("该英雄没有选择过 {0}", id); });
}

void HeroesSelectHero::OnSure() {
    if (call) {
        // An empty choice is reported too, as an empty list.
        call(selectDic.Values());
    }
    FinishWindow();
}

void HeroesSelectSold::ShowUI(const List<Ref<SoldierDefine>>& selectlist,
                              const Action<List<Ref<SoldierDefine>>>& onSure, int most,
                              const std::optional<HashSet<int>>& exclude) {
    excludeId = exclude;
    selectableNum = most;
    call = onSure;
    // The choice starts afresh from `selectlist`, so nothing chosen in an earlier showing remains.
    selectDic.Clear();
    for (const Ref<SoldierDefine>& sold : selectlist) {
        if (sold) {
            selectDic.TryAdd(sold->id, sold);
        }
    }
    if (toggle_dao) {
        // Set without a notification, so that the list is not filled here and again by the call
        // below. That call is needed in either case, since the toggle may have been on already.
        toggle_dao->SetOnWithoutNotify(true);
    }
    OnToggleChange();
}

void HeroesSelectSold::OnToggleChange() {
    const auto on = [](const Handle<Toggle>& toggle) { return toggle && toggle->IsOn(); };
    // The first toggle found on decides: with toggle_dao and toggle_gong both on, the type is 1.
    // With none on it is 0.
    const int type = on(toggle_dao)     ? 1
                     : on(toggle_qiang) ? 2
                     : on(toggle_gong)  ? 3
                     : on(toggle_qi)    ? 4
                                        : 0;
    // Only the offered list follows the toggles. selectDic is left alone, so kinds chosen under
    // another arm stay chosen and go on counting towards the limit.
    currentList.Clear();
    for (const Ref<SoldierDefine>& row : TabtoyLoader::Config().Soldier) {
        // Offers a kind only if the city can train it now and it has a battle figure, the same two
        // conditions that Soldier::GetSoldierUnlockState looks at.
        if (row && row->type == type && Soldier::CanSoldierTraining(row) &&
            !Trim(row->battleModel).empty() && (!excludeId || !excludeId->Contains(row->id))) {
            currentList.Add(row);
        }
    }
    Refill(listView, isInit, LineCount());
}

int HeroesSelectSold::LineCount() const { return Lines(currentList.Count(), mItemCountPerRow); }

void HeroesSelectSold::ShowLine(const Handle<HeroesSelect_SoldLine>& line, int row) {
    FillLine(
        line->mItemList, row, mItemCountPerRow, currentList,
        [this](const Ref<SoldierDefine>& sold) { return selectDic.ContainsKey(sold->id); },
        Action_SelectHero<bool, Ref<SoldierDefine>>{this, &HeroesSelectSold::OnSoldItemClick});
}

bool HeroesSelectSold::OnSoldItemClick(bool select, const Ref<SoldierDefine>& sold) {
    // A null row falls back to the key 0, so that its id is not read.
    return Choose(
        selectDic, selectableNum, select, sold ? sold->id : 0, sold,
        [](int id) { Log::Error("当前士兵已经选择 {0}", id); },
        [](int id) { Log::Error("该士兵没有选择过 {0}", id); });
}

void HeroesSelectSold::OnSure() {
    if (call) {
        // Holds the choices from all arms, not just those of the list on show.
        call(selectDic.Values());
    }
    OnClose();
}

void UIUtils::OpenHeroesSelectHero(const List<Ref<Hero>>& selectlist,
                                   const Action<List<Ref<Hero>>>& call, int selectableNum,
                                   const std::optional<HashSet<int>>& excludeId) {
    // If no window opens, `call` is not kept anywhere and is not run.
    if (const auto window = UIManager::Instance().OpenWindow<HeroesSelectHero>(PopUp)) {
        window->ShowUI(selectlist, call, selectableNum, excludeId);
    }
}

void UIUtils::OpenHeroesSelectSold(const List<Ref<SoldierDefine>>& selectlist,
                                   const Action<List<Ref<SoldierDefine>>>& call, int selectableNum,
                                   const std::optional<HashSet<int>>& excludeId) {
    if (const auto window = UIManager::Instance().OpenWindow<HeroesSelectSold>(PopUp)) {
        // Opening alone shows no entries: ShowUI brings the callback and the limit and fills the
        // list.
        window->ShowUI(selectlist, call, selectableNum, excludeId);
    }
}

R47_COMPONENT(HeroesSelect_HeroItem, Component, Fields(img_select, img_back, img_head, text_name),
              Methods(OnItemClick));
R47_COMPONENT(HeroesSelect_SoldItem, Component,
              Fields(obj_select, img_headbg, img_head, text_name, text_num), Methods(OnItemClick));
R47_COMPONENT(HeroesSelect_HeroLine, BaseListViewItem, Fields(mItemList));
R47_COMPONENT(HeroesSelect_SoldLine, BaseListViewItem, Fields(mItemList));
R47_COMPONENT(HeroesSelectHero, WindowBase, Fields(listView), Methods(OnSure, OnClose));
R47_COMPONENT(HeroesSelectSold, WindowBase,
              Fields(toggle_dao, toggle_qiang, toggle_gong, toggle_qi, listView),
              Methods(OnSure, OnClose, OnToggleChange));

}  // namespace r47
