/*
 * Runs the hero window: a list of owned heroes or of hero fragments, the figure of the chosen one
 * and the tabs with his details. Refresh builds, sorts and filters the entries and ends in
 * SetSelectedId, which redraws the list, settles the tabs and fills the details.
 * ShowHeroSelectView switches between choosing and details. The shared _selectedId is a hero's id
 * in the hero lists, an item's id in the fragment list and 0 for nothing, so GetHeroIdByAnyId
 * translates it. Update polls the countdown and the loading of the figure.
 */
#include "game/heroes/windows/hero2_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/city.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/common_utils.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "game/common/faces/heroes.h"
#include "game/common/heroes/hero_page.h"
#include "game/common/heroes/hero_show.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/heroes/hero_traits.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_controler.h"
#include "game/common/items/item_show_view.h"
#include "game/heroes/hero2_skill_view.h"
#include "game/heroes/hero_trait_window.h"
#include "game/heroes/windows/hero2_jiban_view.h"
#include "game/heroes/windows/hero_attribute_views.h"
#include "game/heroes/windows/hero_awaken_view.h"
#include "game/heroes/windows/hero_base_attribut_view.h"
#include "game/heroes/windows/hero_figure.h"
#include "game/heroes/windows/hero_rebirth_window.h"
#include "game/heroes/windows/hero_reset_window.h"
#include "game/heroes/windows/hero_star_view.h"
#include "game/heroes/windows/hero_state_actions.h"
#include "game/heroes/windows/hero_trials_view.h"
#include "net/server_time.h"
#include "net/wire/heroes.h"
#include "net/wire/officials.h"
#include "texts/city.h"
#include "texts/common.h"
#include "texts/heroes.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/text/text_effects.h"
#include "ui/unlock/ui_btn_unlock_utils.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/gestures.h"
#include "ui/widgets/help_panels.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

R47_RECORD(HeroStateAndStateName, Fields(State, StateName, Color, StateNameId));
R47_RECORD(Hero2WindowObjBindState, Fields(Obj), Optional(ShowState));
R47_COMPONENT(Hero2ListViewItem, BaseListViewItem,
              Fields(ItemView, HeroShow, RedPoint, CanStarObj, CanComposeObj, heroStateObj),
              Optional(Win, stateTxts), Methods(OnClicked, HighLight));
R47_COMPONENT(
    Hero2Window, WindowBase,
    Fields(ListView, LeftToggle, MidUpToggle, SortToggle, SortToggle2, RightViewToggle,
           ShowHeroDetailBtnObj, ShowHeroDetailBtnObj2, clickNoDragPanel, BgImg, RenderTextureTool,
           HeroShow, HeroOnRightParent, HeroOnLeftParent, NotEmptyObjs, EmptyObjs,
           ViewsWhenSelectHero, LeftSideHeroAndFrag, HeroList, RighyViewsParentTran, HeroFightTxt,
           TraitImgMod, ShowDetalRedPoint, StarRedPoint, EquipRedPoint, LvRedPoint, skillRedPoint,
           TrialsRedPoint, AwakenRedPoint, ChangeHeroLeftBtn, ChangeHeroRightBtn),
    Optional(maskObj, lvUpEffct, startUpEffct, stateUI, heroNameTxt, ComposeBtnObj,
             HeroBaseAttributHaveHeroView, HeroBaseAttributView, Hero2StarView, Hero2SkillView,
             Hero2JibanView, HeroStateText, HeroStateAndStateNameProfile, Hero2WindowObjBindStates,
             tipMsgPanel, tipMsgPanelText, tipMsgPanelTitleText),
    Methods(OnShowHeroDetailBtnClicked, OnBackButtonClicked, OnChangeHeroBtnClicked, OnHeroDesBtn,
            OnComposeHeroBtnClick, OnHeroRansomButtonClicked, OnHeroResetClick,
            OnAttakButtonClicked, OnHeroRebirthClicked, OnHeroSaveClicked, TipMsgShow, HideTip));

// Null while no hero window is open or when the window has no mask.
Handle<Node> UIUtils::HeroWindowMask() {
    const Handle<Hero2Window> window = UIManager::Instance().FindWindow<Hero2Window>();
    return window ? window->maskObj : nullptr;
}

// Picks one of the window's searches by number, each over the rows now on screen. Null without a
// window, for an unknown number or when no row fits.
Handle<Node> UIUtils::GetHeroWithType(int type) {
    const Handle<Hero2Window> window = UIManager::Instance().FindWindow<Hero2Window>();
    if (!window) {
        return nullptr;
    }
    Handle<Hero2ListViewItem> row;
    switch (type) {
    case 1:
        row = window->GetCanEquipUpHeroItem();
        break;
    case 2:
        row = window->GetCanStarUpHeroItem();
        break;
    case 3:
        row = window->GetCanEquipOffHeroItem();
        break;
    case 4:
        row = window->GetCanMagicHeroItem();
        break;
    case 5:
        row = window->GetCanStrenthUpHeroItem();
        break;
    case 6:
        row = window->GetCanGemHeroItem();
        break;
    default:
        break;
    }
    return row ? row->node() : nullptr;
}

namespace {

using namespace TabtoyLoaderExtension;
using wire::ItemType;

// One for each case of ShowRightView. UpdateTabAvailability uses the enum's values as indices into
// the toggles, so there must be at least this many.
constexpr int RightViewCount = 8;
// Unlocks the trials of a five-star hero.
constexpr int TrialsUnlockId = 61;
// How far to the right the figure and the tabs start before they slide to their place.
constexpr float SlideFrom = 500;
constexpr float SlideTime = 0.3F;
// Goes to whichever key is chosen, not just to the level. At 100 it outweighs the others together,
// 50 + 10 + 1, and so decides whenever the two heroes differ in it.
constexpr int LevelWeight = 100;
// The two keys that are not chosen, fight first, then grade, then level.
constexpr int SecondWeight = 10;
// The remaining key met first takes 10 and the next one 50. When sorting by level, fight gets 10
// and grade 50, so among equal levels the grade decides before the fight.
constexpr int ThirdWeight = 50;

// Gives just the sign, so that a large difference in power cannot outgrow the weight of another
// key.
int Cmp(float a, float b) { return a < b ? -1 : (a > b ? 1 : 0); }

// A missing row counts as no fragment.
bool IsFragment(const Ref<ItemDefine>& item) {
    return item && item->kind == static_cast<int>(ItemType::ItemHerosp);
}

// Either manager may be absent, which is why the callers test the handle before use.
Handle<ItemManager> Items() { return FindManager<ItemManager>(); }
Handle<HeroTrainManager> Heroes() { return FindManager<HeroTrainManager>(); }

}  // namespace

// --- entries ---------------------------------------------------------------------------------

int Hero2ListViewData::FragNum() const { return ItemBase ? ItemBase->ItemNumer() : 0; }

// The hero's id, or for a fragment its table id, or 0 for an entry with neither.
std::int64_t Hero2ListViewData::Id() const { return Hero ? Hero->Id() : (Item ? Item->id : 0); }

// For a fragment, the id of the hero it belongs to, not that of the item.
int Hero2ListViewData::HeroId() const {
    return IsHero && Hero ? Hero->Id() : UIUtils::HeroIdOfItem(Item);
}

// Above 0 when x goes first. Both entries need a hero, as the functions below read him untested.
// By level, x of level 30 and grade 4 meets y of level 20, grade 5 and more power: 100 - 50 - 10
// leaves 40, and the table's order can change that by 1 at most, so x leads.
int Hero2ListViewData::ComparerNum(const Hero2ListViewData& x, const Hero2ListViewData& y,
                                   const Dict<int, int>& sortWightMap,
                                   const Dict<int, float>& /*delfSort*/) {
    const auto level = [](const Hero2ListViewData& d) {
        return static_cast<float>(d.Hero->dynamicData()->level);
    };
    const auto grade = [](const Hero2ListViewData& d) {
        return static_cast<float>(d.Hero->staticData()->grade);
    };
    const auto power = [](const Hero2ListViewData& d) {
        return static_cast<float>(d.Hero->GetCurrAttrVal(wire::propKey::CombatPower));
    };
    // This comparison has the weight 1 and so settles the order only when level, grade and power
    // are all equal.
    const auto order = [](const Hero2ListViewData& d) {
        return static_cast<float>(d.Hero->staticData()->order) / 10000.0F;
    };
    using Sort = Hero2Window::SortToggleEnum;
    return sortWightMap.GetOr(static_cast<int>(Sort::Level)) * Cmp(level(x), level(y)) +
           sortWightMap.GetOr(static_cast<int>(Sort::Grade)) * Cmp(grade(x), grade(y)) +
           sortWightMap.GetOr(static_cast<int>(Sort::fight)) * Cmp(power(x), power(y)) +
           Cmp(order(x), order(y));
}

// Numbers the heroes in the table's order, the first 0.1, the second 0.101 and so on. SortFrags
// subtracts the number, so that of two otherwise equal fragments the one whose hero comes earlier
// leads.
Dict<int, float> Hero2Window::DefaultSort() {
    Dict<int, float> order;
    float value = 0.1F;
    for (const Ref<HeroDefine>& row : TabtoyLoader::Config().Hero) {
        order.Set(row->id, value);
        value += 0.001F;
    }
    return order;
}

void Hero2Window::SortHeroes(List<Hero2ListViewData>& datas, SortToggleEnum sort) {
    Dict<int, int> weights;
    weights.Set(static_cast<int>(sort), LevelWeight);
    int next = SecondWeight;
    for (const SortToggleEnum key :
         {SortToggleEnum::fight, SortToggleEnum::Grade, SortToggleEnum::Level}) {
        // The chosen key is passed over and keeps its 100.
        if (key != sort) {
            weights.Set(static_cast<int>(key), next);
            next = ThirdWeight;
        }
    }
    const Dict<int, float> defaults = DefaultSort();
    // Above 0 means before, so the highest come first. Equal entries yield false both ways round,
    // as a sort's comparison must.
    datas.Sort([&](const Hero2ListViewData& x, const Hero2ListViewData& y) {
        return Hero2ListViewData::ComparerNum(x, y, weights, defaults) > 0;
    });
}

void Hero2Window::SortFrags(List<Hero2ListViewData>& datas, bool byGrade) {
    // Starts at 1, so that the share below is never divided by zero when no fragment is held.
    int maxNum = 1;
    for (const Hero2ListViewData& data : datas) {
        maxNum = std::max(maxNum, data.FragNum());
    }
    // By grade, a fragment of grade 4 with none held gets 1 + 4000, ahead of grade 3 with the
    // largest stack at 2 + 3000. By count, the largest stack gets 2000 and one half its size 1500,
    // and the grade adds only single points.
    const float gradeWeight = byGrade ? 1000.0F : 1.0F;
    const float countWeight = byGrade ? 1.0F : 1000.0F;
    const Dict<int, float> defaults = DefaultSort();
    const auto key = [&](const Hero2ListViewData& data) {
        const float share = static_cast<float>(data.FragNum()) / static_cast<float>(maxNum);
        return (share + 1.0F) * countWeight + static_cast<float>(data.Item->grade) * gradeWeight -
               defaults.GetOr(data.HeroId());
    };
    datas.Sort(
        [&](const Hero2ListViewData& x, const Hero2ListViewData& y) { return key(x) > key(y); });
}

// --- rows ------------------------------------------------------------------------------------

bool Hero2ListViewItem::canStar() const { return _data.Hero && _data.Hero->CanStar(); }

// This and the other tests of a row are false for a fragment, which has no hero in its entry.
bool Hero2ListViewItem::canEquipUp() const {
    return _data.Hero && !_data.Hero->CanDress().IsEmpty();
}

bool Hero2ListViewItem::canEquipOff() const {
    const Handle<ItemManager> items = Items();
    return _data.Hero && items && !items->GetItemOnHero(_data.Hero->Id()).IsEmpty();
}

void Hero2ListViewItem::SetData(const Any& data, Handle<r47::ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    if (Win) {
        // Enters the row among those that FirstShownRow searches; Refresh empties that list before
        // the rows are drawn anew.
        Win->inShowItems.Add(this);
    }
    // Taken over before the selection is compared, since Id() is answered by the entry.
    _data = data.As<Hero2ListViewData>();
    index = _data.index;
    ItemView->SetActive(!_data.IsHero);
    HeroShow->SetActive(_data.IsHero);
    const bool selected = Win && Win->SelectedId() == _data.Id();
    // The row may have shown another entry before, so both badges go dark and the branches below
    // light what applies.
    CanComposeObj->SetActive(false);
    CanStarObj->SetActive(false);
    const Ref<wire::HeroInfoOne> record = _data.Hero ? _data.Hero->dynamicData() : nullptr;
    // An armyId from 1 up is the number of the hero's team.
    if (_data.IsHero && record && record->armyId >= 1) {
        // The team's label gives way to the star badge: a hero who can gain a star shows that
        // badge instead.
        heroStateObj->SetActive(!_data.Hero->CanStar());
        for (const Handle<Label>& text : stateTxts) {
            text->SetText(Localized(Texts::HeroInTeam) + std::to_string(record->armyId));
        }
    } else {
        heroStateObj->SetActive(false);
    }
    if (_data.IsHero && _data.Hero) {
        Hero& hero = *_data.Hero;
        HeroShow->Show(hero, selected);
        HeroShow->nameTxt->SetText(HeroNameWithColor(hero.staticData()) + " " +
                                   UIUtils::LevelText(record ? record->level : 0));
        CanStarObj->SetActive(hero.CanStar());
    } else if (_data.Item) {
        // A fragment the player lacks has no stack, so FragNum makes its count 0 and it cannot be
        // composed.
        const Ref<ItemShowControler> cell =
            ItemShowControler::Make()->SetConfigID(_data.Item->id, _data.FragNum());
        cell->SetSelected(selected);
        cell->ShowItemToView(*ItemView);
        CanComposeObj->SetActive(_data.ItemBase && _data.ItemBase->CanCompseHero());
    }
    // Reads the set that Refresh fills before it draws the list.
    RedPoint->SetActive(_data.IsHero && Win && Win->RedPointHeros.Contains(_data.HeroId()));
}

void Hero2ListViewItem::OnClicked() {
    if (!Win) {
        return;
    }
    // The tap selects in any case; the question below follows only for a stack that is large
    // enough to make its hero.
    Win->SetSelectedId(_data.Id());
    if (!_data.ItemBase || !_data.ItemBase->CanCompseHero()) {
        return;
    }
    const Ref<HeroDefine> hero = ToHeroDefine(_data.HeroId());
    // The answer holds the stack itself, because by then this row may be showing another entry.
    const Ref<r47::ItemBase> item = _data.ItemBase;
    UIUtils::MsgWindowAsk(Localized(Texts::AskComposeFragment, ItemNameWithColor(_data.Item),
                                    hero ? HeroNameWithColor(hero) : ""),
                          {Win, [item] { ItemBase::ComposeHero(item); }});
}

void Hero2ListViewItem::HighLight() { HeroShow->nameTxt->SetText("=="); }

// --- the window ------------------------------------------------------------------------------

List<Handle<UIToggleGroup>> Hero2Window::ToggleGroups() const {
    return {LeftToggle, MidUpToggle, RightViewToggle, SortToggle, SortToggle2};
}

void Hero2Window::OnAwake() {
    if (lvUpEffct) {
        lvUpEffct->SetActive(false);
    }
    if (startUpEffct) {
        startUpEffct->SetActive(false);
    }
}

// Counterpart of DoDisable. Any change to a hero or to the items leads to a full Refresh, which
// keeps the selection.
void Hero2Window::DoEnable() {
    InstallToggleHandlers();
    if (const Handle<HeroTrainManager> heroes = Heroes()) {
        Listen(heroes->oneHeroEvent, &Hero2Window::Refresh);
        Listen(heroes->action_jumptab, &Hero2Window::OnJumpTab);
    }
    if (const Handle<ItemManager> items = Items()) {
        Listen(items->OnItemChangeAction, &Hero2Window::Refresh);
    }
    // Item tips stay paused while the window is enabled; DoDisable resumes them, so the two calls
    // must stay paired.
    UIUtils::PauseItemTips(false);
    if (const Handle<ClickNoDragPanel> tap = clickNoDragPanel->GetComponent<ClickNoDragPanel>()) {
        tap->onClick = {this, &Hero2Window::OnShowHeroDetailBtnClicked};
    }
    // Done here as well as in OnAwake, so that an effect left running does not greet the next
    // opening.
    if (lvUpEffct) {
        lvUpEffct->SetActive(false);
    }
    if (startUpEffct) {
        startUpEffct->SetActive(false);
    }
}

void Hero2Window::DoDisable() {
    // Forgets which figure is shown, so that the next opening loads it again.
    ResetHeroModSelect();
    UIUtils::ResumeItemTips();
}

// The figure is polled on each frame, so a hero chosen while another is loading gets his turn when
// that load ends.
void Hero2Window::Update() {
    UpdateTime();
    UpdateLoadHeroModel();
}

// Set replaces the handler that was there, so DoEnable and ResetStates can both call this without
// a toggle answering twice.
void Hero2Window::InstallToggleHandlers() {
    LeftToggle->OnSelect.Set({this, &Hero2Window::OnLeftToggle});
    MidUpToggle->OnSelect.Set({this, &Hero2Window::OnHeroTypeToggle});
    RightViewToggle->OnSelect.Set({this, &Hero2Window::OnRightViewType});
    SortToggle->OnSelect.Set({this, &Hero2Window::OnSortType});
    SortToggle2->OnSelect.Set({this, &Hero2Window::OnFragSort});
}

void Hero2Window::RemoveToggleHandlers() {
    for (const Handle<UIToggleGroup>& group : ToggleGroups()) {
        group->OnSelect.Clear();
    }
}

// Reads the flag and clears it in one step, so that one request scrolls the list back once.
bool Hero2Window::SholdResetScroll() { return std::exchange(_sholdResetScroll, false); }

// With `isOpen` the window starts afresh; the toggles pass false and so keep the lists and orders
// they have set. The mode is settled before Refresh, because SetSelectedId asks for it to decide
// what to show.
void Hero2Window::Show(bool isOpen) {
    if (isOpen) {
        ResetStates();
    }
    ShowHeroSelectView(true);
    Refresh();
}

// The first parameter is the number of a tab, shown for the first hero of the list. The tab is
// selected last, since entering the details selects RightViewType on its own.
void Hero2Window::DynamicCall(const List<std::string>& params) {
    Show(true);
    if (params.IsEmpty()) {
        return;
    }
    ShowHeroSelectView(false);
    RightViewToggle->Select(ParseInt(params.First()));
}

void Hero2Window::OnJumpTab(RightViewEnum type) { RightViewToggle->Select(static_cast<int>(type)); }

void Hero2Window::ResetStates() {
    // With 0, the next Refresh chooses the first entry.
    _selectedId = 0;
    ResetHeroModSelect();
    LeftType = LeftToggleEnum::Hero;
    SortTyoe = SortToggleEnum::Level;
    RightViewType = RightViewEnum::Attri;
    // Off while the groups return to their first item, so that no handler can call Show in the
    // middle of the reset.
    RemoveToggleHandlers();
    for (const Handle<UIToggleGroup>& group : ToggleGroups()) {
        group->SelectWithoutCallback(0);
    }
    InstallToggleHandlers();
    // The first sorting toggle serves the heroes, the second the fragments, and the reset returns
    // to the heroes.
    SortToggle->SetActive(true);
    SortToggle2->SetActive(false);
    // Null until the treasure tab has been opened for the first time.
    if (treasureView_) {
        treasureView_->Release();
    }
    if (HeroBaseAttributView) {
        HeroBaseAttributView->Reset();
    }
    if (HeroBaseAttributHaveHeroView) {
        HeroBaseAttributHaveHeroView->Reset();
    }
    if (Hero2StarView) {
        Hero2StarView->Reset();
    }
}

void Hero2Window::OnLeftToggle(const std::string& type) {
    ResetHeroModSelect();
    const auto left = static_cast<LeftToggleEnum>(ParseInt(type));
    // Choosing the same list again keeps the selection and just redraws. A change drops it, since
    // a hero's id means something else in the fragment list.
    if (left != LeftType) {
        LeftType = left;
        SetSelectedId(0);
        // Must follow SetSelectedId(0), which would use up the flag on the old entries. Set here,
        // it lasts until the call at the end of Refresh, when the new list is in place.
        SetSholdResetScroll(true);
        SortToggle->SetActive(left != LeftToggleEnum::Frag);
        SortToggle2->SetActive(left == LeftToggleEnum::Frag);
    }
    Show(false);
}

// As in OnLeftToggle, a real change drops the selection, so that the first hero of the new order
// is chosen, and asks for the scroll afterwards.
void Hero2Window::OnSortType(const std::string& type) {
    ResetHeroModSelect();
    const auto sort = static_cast<SortToggleEnum>(ParseInt(type));
    if (sort != SortTyoe) {
        SortTyoe = sort;
        SetSelectedId(0);
        SetSholdResetScroll(true);
    }
    Show(false);
}

void Hero2Window::OnFragSort(const std::string& value) {
    ResetHeroModSelect();
    // "0" stands for the order by grade, any other value for that by count.
    const bool byGrade = value == "0";
    if (byGrade != IsFageSortByGrad) {
        IsFageSortByGrad = byGrade;
        SetSelectedId(0);
        SetSholdResetScroll(true);
    }
    Show(false);
}

void Hero2Window::OnHeroTypeToggle(const std::string& /*type*/) {}

// Rebuilds the entries from the managers and tables, then sorts, filters and numbers them, and
// leaves the drawing to SetSelectedId. Without a manager its part of the list is empty.
void Hero2Window::Refresh() {
    List<Hero2ListViewData> datas;
    const Handle<HeroTrainManager> heroes = Heroes();
    const Handle<ItemManager> items = Items();
    RedPointHeros = heroes ? heroes->GetAllNewHero() : HashSet<int>();
    if (LeftType == LeftToggleEnum::Frag) {
        // The ids of the fragments in the bag. The second loop skips them and adds the rest of the
        // table's fragments as entries without a stack.
        HashSet<int> held;
        if (items) {
            for (const Ref<ItemBase>& item : items->GetItemsInBag()) {
                if (IsFragment(item->ItemDefine())) {
                    held.Add(item->ItemDefine()->id);
                    datas.Add({.Item = item->ItemDefine(),
                               .ItemBase = item,
                               .CanCompose = item->CanCompseHero()});
                }
            }
        }
        for (const Ref<ItemDefine>& row : TabtoyLoader::Config().Item) {
            if (IsFragment(row) && !held.Contains(row->id)) {
                datas.Add({.Item = row});
            }
        }
    } else if (heroes) {
        for (const Ref<Hero>& hero : heroes->heroList) {
            datas.Add({.Hero = hero});
        }
    }
    // IsHero follows the kind of list, and the rows use it to choose between the hero's card and
    // the item's cell.
    for (Hero2ListViewData& data : datas) {
        data.IsHero = LeftType != LeftToggleEnum::Frag;
    }
    if (LeftType == LeftToggleEnum::Frag) {
        SortFrags(datas, IsFageSortByGrad);
    } else {
        SortHeroes(datas, SortTyoe);
    }
    // The far list keeps the heroes whose `leixing` is 2 and the near list those with 1; a hero
    // without a table row is left out of both.
    if (LeftType == LeftToggleEnum::far || LeftType == LeftToggleEnum::near) {
        const int leixing = LeftType == LeftToggleEnum::far ? 2 : 1;
        datas = datas.Where([&](const Hero2ListViewData& data) {
            const Ref<HeroDefine> row = ToHeroDefine(data.HeroId());
            return row && row->leixing == leixing;
        });
    }
    // Numbered after the filter, so that an index is the entry's place in the list as shown;
    // FirstShownRow goes by it.
    for (int i = 0; i < datas.Count(); ++i) {
        datas[i].index = i;
    }
    _listViewDatas = std::move(datas);
    // Has to come before SetSelectedId, whose redraw makes the rows enter themselves again.
    inShowItems.Clear();
    if (_listViewDatas.IsEmpty()) {
        SetSelectedId(0);
    } else {
        // An earlier selection outlives a refresh, so an event does not throw the player back to
        // the first entry.
        SetSelectedId(_selectedId != 0 ? _selectedId : _listViewDatas.First().Id());
    }
}

void Hero2Window::RedrawList() {
    // A list that is not awake yet is passed over. The entries stay in _listViewDatas, where the
    // next redraw finds them.
    if (ListView->IsAwake()) {
        ListView->UpdateList(_listViewDatas);
    }
}

// True for choosing from the list, false for the details of the chosen hero.
void Hero2Window::ShowHeroSelectView(bool isSelectView) {
    // The negative scale mirrors the background, as the figure changes sides between the modes.
    BgImg->SetLocalScale(Vector3(isSelectView ? 1.0F : -1.0F, 1, 1));
    IsInSelectHeroView = isSelectView;
    for (const Handle<Node>& part :
         {ShowHeroDetailBtnObj, ShowHeroDetailBtnObj2, LeftSideHeroAndFrag, HeroList}) {
        part->SetActive(isSelectView);
    }
    for (const Handle<Node>& part : ViewsWhenSelectHero) {
        part->SetActive(isSelectView);
    }
    // Each mode's columns take the room of the other's.
    HeroOnLeftParent->SetActive(!isSelectView);
    HeroOnRightParent->Parent()->SetActive(isSelectView);
    RighyViewsParentTran->Parent()->Parent()->SetActive(!isSelectView);
    if (ComposeBtnObj) {
        ComposeBtnObj->SetActive(isSelectView && LeftType == LeftToggleEnum::Frag);
    }
    // Null for a fragment whose hero the player does not own; the tabs and the state panel then
    // stay hidden.
    const Ref<Hero> hero = OwnedHeroOf(_selectedId);
    RightViewToggle->SetActive(!isSelectView && hero);
    if (stateUI) {
        stateUI->SetActive(!isSelectView && hero);
    }
    // The figure changes parents first, so that the slide below brings it to the middle of its new
    // column.
    HeroShow->SetParent(isSelectView ? HeroOnRightParent : HeroOnLeftParent);
    RedrawList();
    Tweens::LocalMove(HeroShow, Vector3(), SlideTime);
    // Comes last because it reads the mode set above: it hides the tabs while choosing and fills
    // one in the details.
    RefreshRight();
}

void Hero2Window::OnShowHeroDetailBtnClicked() { ShowHeroSelectView(false); }

// The details lead back to the list, and the list out of the window.
void Hero2Window::OnBackButtonClicked() {
    if (IsInSelectHeroView) {
        FinishWindow();
    } else {
        ShowHeroSelectView(true);
    }
}

// In the hero lists the id is already the hero's; in the fragment list the item's row leads to
// him. OwnedHeroOf takes a result of 0 as no hero.
int Hero2Window::GetHeroIdByAnyId(std::int64_t id) const {
    if (LeftType != LeftToggleEnum::Frag) {
        return static_cast<int>(id);
    }
    const Handle<ItemManager> items = Items();
    const Ref<ItemDefine> row = items ? items->GetItemDefineByID(static_cast<int>(id)) : nullptr;
    return UIUtils::HeroIdOfItem(row);
}

Ref<HeroDefine> Hero2Window::GetHeroDefById(std::int64_t id) const {
    return ToHeroDefine(GetHeroIdByAnyId(id));
}

// Null when nothing is chosen, when the hero manager is absent or when the player does not own the
// hero.
Ref<Hero> Hero2Window::OwnedHeroOf(std::int64_t id) const {
    const Handle<HeroTrainManager> heroes = Heroes();
    const int heroId = GetHeroIdByAnyId(id);
    return heroes && heroId != 0 ? heroes->GetHeroById(heroId) : nullptr;
}

// The one place where a selection takes effect. Calling it with the same id is the normal way to
// redraw after a change: the parts are filled again, but the hero is not asked for and the tabs do
// not slide.
void Hero2Window::SetSelectedId(std::int64_t value) {
    const std::int64_t old = _selectedId;
    _selectedId = value;
    // Set before RefreshRight, which leads to OnRightViewType, where the flag is read.
    _sholdRightAnimation = value != old;
    // Follows the assignment above, so that the rows compare themselves with the new id.
    RedrawList();
    // The flag is tested first and so is used up even when the list is not awake.
    if (SholdResetScroll() && ListView->IsAwake()) {
        ListView->SetRootPosY(0);
    }
    const bool empty = value == 0;
    for (const Handle<Node>& part : EmptyObjs) {
        part->SetActive(empty);
    }
    for (const Handle<Node>& part : NotEmptyObjs) {
        part->SetActive(!empty);
    }
    ShowHeroDetailBtnObj->SetActive(!empty && IsInSelectHeroView);
    ShowHeroDetailBtnObj2->SetActive(!empty && IsInSelectHeroView);
    const Ref<Hero> hero = OwnedHeroOf(value);
    // Goes before RefreshRight, because it may move RightViewType to another tab, which
    // RefreshRight then selects.
    UpdateTabAvailability(hero);
    if (!empty) {
        ShowHeroDetail(value != old);
        RefreshRight();
    }
    ShowChangeHeroIndexBtn();
    RightViewToggle->SetActive(hero && !empty && !IsInSelectHeroView);
}

// Of Star, Trials and Awaken an owned hero has exactly one tab on show, according to his stars.
void Hero2Window::UpdateTabAvailability(const Ref<Hero>& hero) {
    const List<Handle<UIToggleItem>>& tabs = RightViewToggle->items();
    if (tabs.Count() < RightViewCount) {
        Log::Error("检查界面，RightViewToggle下item数量不对");
        return;
    }
    const auto show = [&](RightViewEnum tab, bool shown) {
        tabs[static_cast<int>(tab)]->SetActive(shown);
    };
    // Moves an open tab that is about to vanish to the one taking its place: with Star open, a
    // step to an awakened hero opens Awaken.
    const auto retarget = [&](RightViewEnum from1, RightViewEnum from2, RightViewEnum to) {
        if (RightViewType == from1 || RightViewType == from2) {
            RightViewType = to;
        }
    };
    // Without an owned hero the toggles are left as they are, and just the remembered tab returns
    // to Star.
    if (!hero) {
        retarget(RightViewEnum::Awaken, RightViewEnum::Trials, RightViewEnum::Star);
        return;
    }
    const int star = hero->dynamicData()->star;
    const int god = hero->dynamicData()->godStar;
    // Five stars without a god star give Trials once that is unlocked, and Star until then. Five
    // stars with a god star give Awaken, and four stars give Star whatever else holds.
    if (star >= 5 && god == 0 && UIBtnUnlockUtils::IsUnlockId(TrialsUnlockId)) {
        show(RightViewEnum::Star, false);
        show(RightViewEnum::Awaken, false);
        show(RightViewEnum::Trials, true);
        retarget(RightViewEnum::Star, RightViewEnum::Awaken, RightViewEnum::Trials);
    } else if (star < 5 || god < 1) {
        show(RightViewEnum::Star, true);
        show(RightViewEnum::Awaken, false);
        show(RightViewEnum::Trials, false);
        retarget(RightViewEnum::Awaken, RightViewEnum::Trials, RightViewEnum::Star);
    } else {
        show(RightViewEnum::Star, false);
        show(RightViewEnum::Awaken, true);
        show(RightViewEnum::Trials, false);
        retarget(RightViewEnum::Trials, RightViewEnum::Star, RightViewEnum::Awaken);
    }
}

// `isNew` tells a change of selection from a mere redraw of the same one.
void Hero2Window::ShowHeroDetail(bool isNew) {
    const int heroId = GetHeroIdByAnyId(_selectedId);
    const Ref<HeroDefine> define = ToHeroDefine(heroId);
    if (isNew) {
        // Just a wish: UpdateLoadHeroModel picks it up on a later frame and starts the loading.
        toShowheroModelHeroId = heroId;
        // The hero is asked for only on a new selection. A Refresh set off by a hero event comes
        // with the same id and so does not ask again.
        if (LeftType != LeftToggleEnum::Frag) {
            HeroTrainManager::AskHero(static_cast<int>(_selectedId));
        }
    }
    HeroTraitIcons::Show(TraitImgMod, _traitPool, _traitsShown,
                         define ? define->texin : List<int>(),
                         {this, &Hero2Window::ShowTraitHeros});
    // All seven go dark first, which is also their final state for fragments.
    for (const Handle<Node>& badge : {ShowDetalRedPoint, StarRedPoint, EquipRedPoint, LvRedPoint,
                                      skillRedPoint, TrialsRedPoint, AwakenRedPoint}) {
        badge->SetActive(false);
    }
    const Ref<Hero> hero = OwnedHeroOf(_selectedId);
    if (LeftType != LeftToggleEnum::Frag && hero) {
        const bool dress = !hero->CanDress().IsEmpty();
        const bool exp = hero->CanExpUp();
        const bool star = hero->CanStar();
        EquipRedPoint->SetActive(dress);
        StarRedPoint->SetActive(star);
        LvRedPoint->SetActive(exp);
        skillRedPoint->SetActive(hero->CanUpgradeSkill());
        TrialsRedPoint->SetActive(hero->canTrials());
        AwakenRedPoint->SetActive(hero->canAwaken());
        // The badge on the way to the details sums up equipment, experience and stars; skills,
        // trials and awakening are marked on their own tabs alone.
        ShowDetalRedPoint->SetActive(dress || exp || star);
    }
    ShowState(hero);
    if (heroNameTxt) {
        heroNameTxt->SetText(define ? HeroNameWithColor(define) : "");
    }
    // For a hero the player does not own, the pointer is null and only the table row describes
    // him.
    HeroFightTxt->SetNum(define ? HeroTrainManager::GetFight(define, hero.Get()) : 0, !isNew);
    if (IsInSelectHeroView) {
        // While choosing, the figure comes in from the right on each redraw, and
        // OnHeroDetailRefresh is told when it has arrived.
        HeroShow->SetLocalPosition(Vector3(SlideFrom, 0, 0));
        Tweens::LocalMove(HeroShow, Vector3(), SlideTime)
            ->OnComplete({this, [this] {
                              if (OnHeroDetailRefresh) {
                                  OnHeroDetailRefresh();
                              }
                          }});
    }
}

void Hero2Window::ShowTraitHeros(int traitId) { HeroTraitIcons::OpenHeroesOf(traitId); }

void Hero2Window::OnHeroDesBtn() {
    // The text comes from the hero's table row, so it can be read for a fragment's hero too.
    const Ref<HeroDefine> define = GetHeroDefById(_selectedId);
    if (!define) {
        return;
    }
    if (const auto tip = UIManager::Instance().OpenWindow<TipPanelColorWindow>(PopUp)) {
        tip->Show(LanguageManager::ToLanguage(define->biographyId),
                  LanguageManager::ToLanguage(define->nameId));
    }
}

void Hero2Window::RefreshRight() {
    ChangeHeroLeftBtn->Parent()->SetActive(!IsInSelectHeroView);
    if (IsInSelectHeroView) {
        HideRightViews();
        return;
    }
    // The selection runs OnRightViewType, which draws the tab. The Hero list returns to the tab
    // last open, the other lists open tab 0.
    RightViewToggle->Select(LeftType == LeftToggleEnum::Hero ? static_cast<int>(RightViewType) : 0);
}

void Hero2Window::HideRightViews() {
    // Goes through the children and not the known views, so that pages loaded later under the same
    // parent are hidden as well.
    for (int i = 0; i < RighyViewsParentTran->ChildCount(); ++i) {
        RighyViewsParentTran->Child(i)->SetActive(false);
    }
}

void Hero2Window::OnRightViewType(const std::string& type) {
    RightViewType = static_cast<RightViewEnum>(ParseInt(type));
    const Ref<HeroDefine> define = GetHeroDefById(_selectedId);
    const Ref<Hero> hero = OwnedHeroOf(_selectedId);
    // Everything is hidden before one view is shown, so that two tabs never lie over each other.
    HideRightViews();
    ShowRightView(RightViewType, hero, define);
    // The column slides in after a change of hero; a redraw of the same one leaves it in place.
    if (_sholdRightAnimation) {
        RighyViewsParentTran->SetLocalPosition(Vector3(SlideFrom, 0, 0));
        Tweens::LocalMove(RighyViewsParentTran, Vector3(), SlideTime);
    }
}

// Some views are part of the window and may be left out of it; the equipment, treasure, awakening
// and trials pages are loaded on the first visit and kept.
void Hero2Window::ShowRightView(RightViewEnum type, const Ref<Hero>& hero,
                                const Ref<HeroDefine>& define) {
    switch (type) {
    // The one tab with a second view, for a hero not owned, which is drawn from his table row.
    case RightViewEnum::Attri:
        if (hero && HeroBaseAttributHaveHeroView) {
            HeroBaseAttributHaveHeroView->SetActive(true);
            HeroBaseAttributHaveHeroView->Show(hero);
        } else if (!hero && define && HeroBaseAttributView) {
            HeroBaseAttributView->SetActive(true);
            HeroBaseAttributView->Show(nullptr, define);
        }
        break;
    case RightViewEnum::Skill:
        if (hero && Hero2SkillView) {
            Hero2SkillView->SetActive(true);
            Hero2SkillView->Show(hero);
        }
        break;
    case RightViewEnum::Star:
        if (hero && Hero2StarView) {
            Hero2StarView->ResetHero();
            Hero2StarView->SetActive(true);
            Hero2StarView->Show(hero);
        }
        break;
    case RightViewEnum::Equip:
        // Stored in the field, so that later visits show the same page again instead of loading
        // another.
        if (!equipView_) {
            equipView_ =
                AC_UI::Container()->GetAsset<HeroPage>("Hero2EquipView", RighyViewsParentTran);
        }
        if (hero && equipView_) {
            // The page gets the badge of its own tab, which belongs to this window.
            equipView_->windowBadge = EquipRedPoint;
            equipView_->SetActive(true);
            equipView_->ShowHero(hero);
        }
        break;
    case RightViewEnum::jiban:
        if (hero && Hero2JibanView) {
            Hero2JibanView->SetActive(true);
            Hero2JibanView->Show(hero);
        }
        break;
    case RightViewEnum::treasure:
        if (!treasureView_) {
            treasureView_ =
                AC_UI::Container()->GetAsset<HeroPage>("Hero2treasureView", RighyViewsParentTran);
        }
        if (hero && treasureView_) {
            treasureView_->SetActive(true);
            treasureView_->ShowHero(hero);
        }
        break;
    case RightViewEnum::Awaken:
        if (!awakenView_) {
            awakenView_ = AC_UI::Container()->GetAsset<HeroAwakenView>("HeroAwakenView",
                                                                       RighyViewsParentTran);
        }
        if (awakenView_) {
            awakenView_->SetActive(true);
            awakenView_->Show(hero);
        }
        break;
    case RightViewEnum::Trials:
        if (!trialsView_) {
            trialsView_ = AC_UI::Container()->GetAsset<HeroTrialsView>("HeroTrialsView",
                                                                       RighyViewsParentTran);
        }
        if (trialsView_) {
            trialsView_->SetActive(true);
            trialsView_->Show(hero);
        }
        break;
    }
}

// An id that is not in the list counts as the first entry.
int Hero2Window::GetHeroIndex() const {
    for (int i = 0; i < _listViewDatas.Count(); ++i) {
        if (_listViewDatas[i].Id() == _selectedId) {
            return i;
        }
    }
    return 0;
}

// The first entry has no left arrow and the last no right one, so a single entry has neither. The
// test of `n` covers the empty list, where the index is 0 as well.
void Hero2Window::ShowChangeHeroIndexBtn() {
    const int i = GetHeroIndex();
    const int n = _listViewDatas.Count();
    ChangeHeroLeftBtn->SetActive(i != 0);
    ChangeHeroRightBtn->SetActive(n >= 1 && i + 1 != n);
}

void Hero2Window::OnChangeHeroBtnClicked(bool isLeft) {
    const int next = GetHeroIndex() + (isLeft ? -1 : 1);
    // The arrows are hidden at the ends, so this catches a call that comes from elsewhere or after
    // the list has shrunk.
    if (!_listViewDatas.HasIndex(next)) {
        Log::Error("没有可切换的武将: {0}", next);
        return;
    }
    SetSelectedId(_listViewDatas[next].Id());
}

void Hero2Window::OnComposeHeroBtnClick() {
    // The selection is the fragment's table id: find the bag's stack of it.
    const Handle<ItemManager> items = Items();
    const Ref<ItemBase> item =
        items ? items->GetItemBaseByModelID(static_cast<int>(_selectedId)) : nullptr;
    // A fragment listed from the table alone has no stack in the bag.
    if (!item) {
        UIUtils::SimpleTips(Localized(Texts::NoFragmentHeld));
        return;
    }
    if (item->ItemNumer() < 1) {
        return;
    }
    const int need = ItemBase::GetHeroFragNumNeed(item->ItemDefine());
    // An exact match is enough: with 20 needed, 20 held leads to the question and 19 to the tip.
    // The question names the number needed, not the number held.
    if (item->ItemNumer() >= need) {
        UIUtils::MsgWindowAsk(
            Localized(Texts::AskComposeHero, need, ItemNameWithColor(item->ItemDefine())),
            {this, [item] { ItemBase::ComposeHero(item); }});
    } else {
        UIUtils::SimpleTips(Localized(Texts::FragmentsTooFew));
    }
}

// --- the figure ------------------------------------------------------------------------------

void Hero2Window::UpdateLoadHeroModel() {
    // NextModel weighs the figure shown, the load under way and the hero wanted. Without a model
    // name there is nothing to start on this frame.
    if (const std::optional<std::string> model =
            HeroFigure::NextModel(_inShowModelHeroId, _inLoading, toShowheroModelHeroId)) {
        LoadHeroByName(*model);
    }
}

// _inLoading stays true until the figure has come, which tells the polling in Update that a load
// is under way.
Task<void> Hero2Window::LoadHeroByName(std::string model) {
    _inLoading = true;
    // The window may be destroyed during the wait, so its members are touched afterwards only if
    // the handle still holds.
    const Handle<Hero2Window> self = this;
    co_await HeroFigure::Load(RenderTextureTool, std::move(model));
    if (self) {
        _inLoading = false;
    }
}

// Clears the id of the figure shown, so that it differs from the one wanted and the same hero can
// be loaded again.
void Hero2Window::ResetHeroModSelect() {
    if (_inShowModelHeroId) {
        _inShowModelHeroId = 0;
    }
}

// --- the tutorial's pointer ------------------------------------------------------------------

Handle<Hero2ListViewItem> Hero2Window::FirstShownRow(FunctionRef<bool(Hero2ListViewItem&)> test) {
    // Rows that have been destroyed since they were entered are left out here.
    List<Handle<Hero2ListViewItem>> rows;
    for (const Handle<Hero2ListViewItem>& row : inShowItems) {
        if (row) {
            rows.Add(row);
        }
    }
    // Rows enter themselves in the order they are filled, which need not be that on screen, so
    // they are put in list order to find the topmost.
    rows.SortBy([](const Handle<Hero2ListViewItem>& row) { return row->index; });
    for (const Handle<Hero2ListViewItem>& row : rows) {
        // The hero is checked before `test` runs, which lets the tests below use him without
        // checking again.
        if (row->node()->ActiveInHierarchy() && row->data().Hero && test(*row)) {
            return row;
        }
    }
    return nullptr;
}

Handle<Hero2ListViewItem> Hero2Window::GetCanStarUpHeroItem() {
    return FirstShownRow([](Hero2ListViewItem& row) { return row.canStar(); });
}

Handle<Hero2ListViewItem> Hero2Window::GetCanEquipUpHeroItem() {
    return FirstShownRow([](Hero2ListViewItem& row) { return row.canEquipUp(); });
}

Handle<Hero2ListViewItem> Hero2Window::GetCanEquipOffHeroItem() {
    return FirstShownRow([](Hero2ListViewItem& row) { return row.canEquipOff(); });
}

// When no hero passes, the first row whose hero wears something is given instead. The searches for
// strengthening and gems do the same.
Handle<Hero2ListViewItem> Hero2Window::GetCanMagicHeroItem() {
    const Handle<Hero2ListViewItem> row =
        FirstShownRow([](Hero2ListViewItem& r) { return r.data().Hero->CanFumo(); });
    return row ? row : GetCanEquipOffHeroItem();
}

Handle<Hero2ListViewItem> Hero2Window::GetCanStrenthUpHeroItem() {
    const Handle<Hero2ListViewItem> row =
        FirstShownRow([](Hero2ListViewItem& r) { return r.data().Hero->CanStrenthUp(); });
    return row ? row : GetCanEquipOffHeroItem();
}

Handle<Hero2ListViewItem> Hero2Window::GetCanGemHeroItem() {
    const Handle<Hero2ListViewItem> row =
        FirstShownRow([](Hero2ListViewItem& r) { return r.data().Hero->CanGem(); });
    return row ? row : GetCanEquipOffHeroItem();
}

// --- the state panel -------------------------------------------------------------------------

const List<HeroStateAndStateName>& Hero2Window::HeroStateAndStateNames() const {
    // Static, so that the reference returned stays valid for a window without a profile.
    static const List<HeroStateAndStateName> none;
    return HeroStateAndStateNameProfile ? HeroStateAndStateNameProfile->HeroStateAndObjects : none;
}

// Composes the line that tells the hero's state. UpdateTime then adds the countdown to it.
void Hero2Window::ShowState(const Ref<Hero>& hero) {
    if (stateUI) {
        stateUI->SetActive(hero && !IsInSelectHeroView);
    }
    // Switched off first, so that without a hero Update writes no further time into the label.
    isTimeShow = false;
    _hero = hero;
    if (!hero) {
        return;
    }
    const Ref<wire::HeroInfoOne>& record = hero->dynamicData();
    // A state without a row has an empty name and is drawn in white.
    const HeroStateAndStateName* row = HeroStateActions::FindState(HeroStateAndStateNames(), *hero);
    std::string name = row ? LanguageManager::ToLanguage(row->StateNameId) : "";
    // In this state the name depends on the team: 0 means in none, 1 in a team at home, whose
    // number is added, and anything else a team that is away.
    if (record->state == wire::HeroState::JoinWar) {
        switch (hero->IsInWar()) {
        case 0:
            name = Localized(Texts::HeroNotInTeam);
            break;
        case 1:
            name = Localized(Texts::HeroInTeam) + std::to_string(record->armyId);
            break;
        default:
            name = Localized(Texts::HeroTeamAway);
            break;
        }
    }
    // The plain form, which two states replace: JoinArmy adds the army's number and Dispatch the
    // name of the building, left empty if the table lacks it.
    std::string full = Localized(Texts::Bracketed, name);
    if (record->state == wire::HeroState::JoinArmy) {
        full = Localized(Texts::HeroInArmy, name, record->armyId);
    } else if (record->state == wire::HeroState::Dispatch) {
        const Ref<BuildingConfigDefine> building = ToBuildingConfigDefine(record->buildType);
        full = Localized(
            Texts::Bracketed,
            Format("{0} {1}", name, building ? LanguageManager::ToLanguage(building->nameId) : ""));
    }
    // Kept without the time, since UpdateTime builds the label from it again for every new second.
    stateLine_ = full;
    stateColor_ = row ? row->Color : Colors::White;
    HeroStateText->SetText(full);
    HeroStateText->SetColor(stateColor_);
    isTimeShow = true;
    // Forgets the last second written. If the new hero has as many seconds left as the one before,
    // the label would otherwise stay without its countdown.
    _waidiTineCountDown.reset();
    UpdateTime();
    AdapterUiObjects(hero);
}

// Runs on every frame but writes the label only when the number of seconds has changed.
void Hero2Window::UpdateTime() {
    if (!isTimeShow || !_hero || !_hero->dynamicData()) {
        return;
    }
    const std::int64_t left = _hero->dynamicData()->stateTimeEnd - UIUtils::ClientTimeMillisecond();
    // The time left is in milliseconds, and the division drops the fraction towards zero: -500
    // gives 0 and still counts as time to show, while -1500 gives -1, which leaves the state's
    // line alone.
    const int seconds = left / 1000 < 0 ? -1 : UIUtils::SecondsToShow(left);
    if (_waidiTineCountDown == seconds) {
        return;
    }
    _waidiTineCountDown = seconds;
    HeroStateText->SetText(seconds >= 0
                               ? stateLine_ + "  " + UIUtils::ToTimespanFormatStr(seconds, false)
                               : stateLine_);
}

// Shows the objects bound to the hero's present state. An object bound to no state stays hidden.
void Hero2Window::AdapterUiObjects(const Ref<Hero>& hero) {
    for (const Hero2WindowObjBindState& entry : Hero2WindowObjBindStates) {
        entry.Obj->SetActive(hero && !entry.ShowState.IsEmpty() &&
                             entry.ShowState.Contains(hero->dynamicData()->state));
    }
}

void Hero2Window::OnHeroRansomButtonClicked() {
    HeroStateActions::AskRansom(OwnedHeroOf(_selectedId), this);
}

void Hero2Window::SendRansonMes() {
    if (const Ref<Hero> hero = OwnedHeroOf(_selectedId)) {
        HeroStateActions::SendRansom(hero->Id());
    }
}

void Hero2Window::OnAttakButtonClicked(const std::string& type) {
    const Ref<Hero> hero = OwnedHeroOf(_selectedId);
    if (!hero) {
        return;
    }
    // The type chooses the caption alone; the picking of an army is the same for all three.
    const int caption = type == "rescue"    ? Texts::RescueCaption
                        : type == "revenge" ? Texts::RevengeCaption
                                            : Texts::WarningOfAttack;
    HeroStateActions::PickArmyFor(hero->Id(), Localized(caption));
}

void Hero2Window::OnHeroRebirthClicked() { HeroReBirthWindow::Open(OwnedHeroOf(_selectedId), 1); }

void Hero2Window::OnHeroSaveClicked() { HeroReBirthWindow::Open(OwnedHeroOf(_selectedId), 2); }

void Hero2Window::TipMsgShow(int msgId) {
    const Ref<TipMsgDefine> row = UIUtils::GetTipMsgDefineById(msgId);
    // The two labels are written without a test of their own, so a window that has the panel must
    // have both of them.
    if (!row || !tipMsgPanel) {
        return;
    }
    tipMsgPanel->SetActive(true);
    tipMsgPanelText->SetText(LanguageManager::ToLanguage(row->contentId));
    tipMsgPanelTitleText->SetText(LanguageManager::ToLanguage(row->titleId));
}

void Hero2Window::HideTip() {
    if (tipMsgPanel) {
        tipMsgPanel->SetActive(false);
    }
}

// Leads to the preview of a reset. A hero with a god star is asked about first, as his reset is of
// the other kind.
Task<> Hero2Window::OnHeroResetClick() {
    const Ref<Hero> hero = OwnedHeroOf(_selectedId);
    if (!hero) {
        co_return;
    }
    if (hero->dynamicData()->godStar < 1) {
        co_await DoReset(false);
        co_return;
    }
    const Handle<Hero2Window> self = this;
    // The window is tested after the answer, since it may have been closed while the question
    // stood.
    if (co_await UIUtils::MsgWindowAskAwait(Localized(Texts::ResetAwakenedAsk)) && self) {
        co_await DoReset(true);
    }
}

Task<> Hero2Window::DoReset(bool god) {
    const Handle<Hero2Window> self = this;
    // Taken before the wait, so that the preview is shown for the hero it was asked for even if
    // the selection has moved on.
    const int id = GetHeroIdByAnyId(_selectedId);
    const auto reply = co_await HeroTrainManager::AskResetPreview(id, god);
    // The preview is taken only while the window is there.
    if (!self || !reply) {
        co_return;
    }
    // Nothing has been reset at this point: the window opened here receives the preview, the hero
    // and the kind of reset.
    if (const auto window = UIManager::Instance().OpenWindow<HeroResetWindow>(PopUp)) {
        window->Show(reply, id, god);
    }
}

}  // namespace r47
