/*
 * Shows the cities a lord holds, with their rewards to collect, and the details of a single city.
 * The two openers ask CityBetManager first and open a window when there is an answer to put in it.
 * CityOwnWindow sorts the answer into a guild list and a personal list, and currentIndex says
 * which of them is shown and collected. Collecting returns a new answer that passes through the
 * same ShowData as the manager's news. CityInfoWindow stores its answer with the city's table row,
 * and its Set methods draw from the two.
 */
#include "game/world/contest/city_own_windows.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/faces/items.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/city_bet_manager.h"
#include "game/world/world_map_control.h"
#include "net/wire/map_operations.h"
#include "net/wire/player.h"
#include "texts/common.h"
#include "texts/heroes.h"
#include "texts/world_contest.h"
#include "texts/world_ops.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/bonuses.h"
#include "ui/utils/items.h"
#include "ui/utils/motion.h"
#include "ui/utils/realm_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;

// The buff that lets a lord hold more cities.
constexpr int MoreCitiesBuff = 125;
// With SmallCity, one of the two types whose details show the first reward and the button for the
// defending army.
constexpr int CountyTown = 11003;
// Also decides the tab in CityOwnWindow: cities of this type are personal, those of the other
// types belong to the guild.
constexpr int SmallCity = 11004;
// What CS_CityAward collects: all of the personal tab, all of the guild tab, one city.
constexpr int CollectOne = 2;

Handle<CityBetManager> Bets() { return FindManager<CityBetManager>(); }

std::string NameWithType(const MapCityDefine& record) {
    return Localized(record.nameId) + "(" + UIUtils::GetCityTypeByInt(record.type) + ")";
}

// Gives null for a missing record, so callers need no check of their own before asking for the
// icon.
Ref<Sprite> CityIcon(const Ref<MapCityDefine>& record) {
    return record ? AC_UI::GetAssetFromUI<Sprite>(record->icon) : nullptr;
}

}  // namespace

R47_RECORD(CityOwnWindow::TransformData,
           Fields(toggleGroup, listView, noObj, recieveBtn, topObj, followObj, cityNum));
R47_COMPONENT(CityOwnWindow, WindowBase, Fields(data), Methods(OneKeyGot));
R47_COMPONENT(CityInfoItem, UIGridItemBase, Fields(item));
R47_RECORD(CityInfoWindow::TransformData,
           Fields(firstObj, gotObj, firstAward, fixPro, randomPro, randomAllPro, cityIcon, cord,
                  cityName, gangName, fight, propertyView, randonTitle, detailBtn));
R47_COMPONENT(CityInfoWindow, WindowBase, Fields(data),
              Methods(OnClick_SeeDefArmy, ShowRandomProperty, HideRandomProperty));

// The openers.

Task<> UIUtils::ShowCityInfo(int cityId) {
    const Handle<CityBetManager> bets = Bets();
    if (!bets) {
        co_return;
    }
    const Ref<wire::SC_SeeCity> answer = co_await bets->CityInfo(cityId);
    // Without an answer no window opens, so the lord never sees an empty one.
    if (!answer) {
        co_return;
    }
    if (const Handle<CityInfoWindow> window =
            UIManager::Instance().OpenWindow<CityInfoWindow>(Unmasked)) {
        window->ShowData(answer);
    }
}

Task<> UIUtils::ShowOwnCity() {
    const Handle<CityBetManager> bets = Bets();
    if (!bets) {
        co_return;
    }
    const Ref<wire::SC_ViewCity> answer = co_await bets->ViewCity();
    if (!answer) {
        co_return;
    }
    if (const Handle<CityOwnWindow> window =
            UIManager::Instance().OpenWindow<CityOwnWindow>({.loadMaskLayer = false})) {
        window->ShowData(answer);
    }
}

// A held city's row.

// The held cities.

void CityOwnWindow::DoEnable() {
    data.listView->showInfo = {
        this, [](const Ref<HeldCity>& city) { UIUtils::ShowCityInfo(city->cityId); }};
    data.listView->goTo = {this, [](const Ref<HeldCity>& city) {
                               WorldMapControl::EnterWorldMap(city->x, city->y, true);
                           }};
    // A press on the reward opens a view of it first. The request is sent from that view's
    // callback, with the items that the view hands back, and these are shown as the tip after the
    // collection.
    data.listView->collect = {
        this, [this](const Ref<HeldCity>& city) {
            UIUtils::OpenRewardView(
                UIUtils::ToFixedDropItemsList(city->awardId),
                {this, [this, city](List<IntPair> items) { Collect(city, std::move(items)); }},
                city->canGet, false, Localized(Texts::HandbookRewardTitle));
        }};
    Listen(data.toggleGroup->OnSelect, &CityOwnWindow::OnSelect);
    if (const Handle<CityBetManager> bets = Bets()) {
        // News from the manager redraws the window by the same path as the opener's answer.
        Listen(bets->OnCityChange, &CityOwnWindow::ShowData);
    }
}

void CityOwnWindow::ShowData(const Ref<wire::SC_ViewCity>& answer) {
    // A missing answer keeps the rows already shown.
    if (!answer) {
        return;
    }
    // An answer holds the full set of cities, so both lists are rebuilt and not added to.
    gangs.Clear();
    personals.Clear();
    for (const Ref<wire::ViewCityInfo>& city : answer->citys) {
        const Ref<MapCityDefine> record =
            city ? ToMapCityDefine.FromServer("a held city", city->cityId) : nullptr;
        // Missing entries and cities without a table row are dropped here. The code that later
        // walks the two lists relies on this and reads the entries without a check; the dropped
        // ones do not count in SetCityNum either.
        if (!record) {
            continue;
        }
        (record->type == SmallCity ? personals : gangs).Add(city);
    }
    // The tab is kept, so a collection or other news does not throw the lord back to the first
    // one.
    ShowListView(currentIndex);
    SetCityNum();
}

void CityOwnWindow::ShowListView(int tab) {
    SetBtn();
    // Any tab number other than PersonalTab, a stray one included, shows the guild's cities.
    const List<Ref<wire::ViewCityInfo>>& rows = tab != PersonalTab ? gangs : personals;
    data.listView->ShowData(rows.Select(
        [](const Ref<wire::ViewCityInfo>& city) { return HeldCity::Of(city->cityId, *city); }));
    // The note for an empty list and the parts around a filled one exclude each other.
    data.noObj->SetActive(rows.Count() < 1);
    data.topObj->SetActive(rows.Count() > 0);
    data.followObj->SetActive(rows.Count() > 0);
}

void CityOwnWindow::SetCityNum() {
    const Handle<BuffManager> buffs = FindManager<BuffManager>();
    const Ref<wire::Additive> more = buffs ? buffs->GetBuffByType(MoreCitiesBuff) : nullptr;
    // The limit is the configured number plus the buff's value, which counts as 0 without the
    // buff. With 3 configured, a buff of 2 and 4 cities held, the label ends in 4/5. Both lists
    // are counted, whichever tab is open.
    const int limit = (more ? more->value : 0) + TabtoyLoader::GlobalConfig()->cityZLnum;
    data.cityNum->SetText(Format("{0}{1}/{2}", Localized(Texts::CityHeldCount),
                                 gangs.Count() + personals.Count(), limit));
}

void CityOwnWindow::SetBtn() {
    // One city with canGet exactly 1 is enough to enable collecting for the shown tab; GetAwards
    // applies the same test, so button and tip agree.
    const bool any =
        Shown().Exists([](const Ref<wire::ViewCityInfo>& city) { return city->canGet == 1; });
    data.recieveBtn->SetStatus(!any, !any);
    if (const Handle<Button> button = data.recieveBtn->button) {
        button->SetInteractable(any);
    }
}

void CityOwnWindow::OnSelect(std::string value) {
    // Set before the list is drawn, because SetBtn is given no tab and CollectAll later sends this
    // number. Text that is not a number selects tab 0.
    currentIndex = TryParseInt(value).value_or(0);
    ShowListView(currentIndex);
}

List<IntPair> CityOwnWindow::GetAwards() const {
    List<IntPair> items;
    const Handle<DropManager> drops = FindManager<DropManager>();
    for (const Ref<wire::ViewCityInfo>& city : Shown()) {
        if (city->canGet == 1 && drops) {
            // The items are appended city by city without merging, so two cities that give the
            // same item yield two entries.
            items.AddRange(drops->GetFixedtems(city->awardId));
        }
    }
    return items;
}

void CityOwnWindow::OneKeyGot() { CollectAll(); }

Task<> CityOwnWindow::CollectAll() {
    // What the rows show to collect, before the answer changes them.
    const List<IntPair> items = GetAwards();
    const Handle<CityBetManager> bets = Bets();
    if (!bets) {
        co_return;
    }
    // City 0 stands for no single city. The tab number doubles as the kind of collection, beside
    // CollectOne's 2, so the tabs cannot be renumbered without changing what the request collects.
    const Ref<wire::SC_ViewCity> answer = co_await bets->GetCityAward(0, currentIndex);
    if (!answer) {
        co_return;
    }
    // Shown after the answer has come, so a failed request announces no items.
    UIUtils::SimpleItemTipsResList(items);
    ShowData(answer);
}

// The city and the items are taken by value, so that the coroutine still holds them after the
// wait.
Task<> CityOwnWindow::Collect(Ref<HeldCity> city, List<IntPair> items) {
    const Handle<CityBetManager> bets = Bets();
    if (!bets) {
        co_return;
    }
    const Ref<wire::SC_ViewCity> answer = co_await bets->GetCityAward(city->cityId, CollectOne);
    if (!answer) {
        co_return;
    }
    // The window is looked up anew, as it may have been closed during the wait. Nothing after the
    // wait uses this object's own members, and the tip appears even when no window is open.
    if (const Handle<CityOwnWindow> window = UIManager::Instance().FindWindow<CityOwnWindow>()) {
        window->ShowData(answer);
    }
    UIUtils::SimpleItemTipsResList(items);
}

// A city's details.

void CityInfoItem::ShowData(const Any& value) { ShowData(value.AsOr<std::string>()); }

void CityInfoItem::ShowData(const std::string& text) { item->SetText(text); }

void CityInfoWindow::ShowData(const Ref<wire::SC_SeeCity>& answer) {
    if (!answer) {
        return;
    }
    const Ref<MapCityDefine> record = ToMapCityDefine.FromServer("a city", answer->cityId);
    // A city without a table row changes nothing, and the window keeps what it showed.
    if (!record) {
        return;
    }
    // Both are stored once both checks have passed, so the steps below can use them without checks
    // and they describe the same city.
    cityData = answer;
    define = record;
    SetLeftInfo();
    const bool small = define->type == CountyTown || define->type == SmallCity;
    data.firstObj->SetActive(small);
    SetFirstAward();
    SetFixPro();
    SetRandomPro();
    SetDetailBtn();
    // The panel of all possible bonuses starts closed, and is filled when ShowRandomProperty opens
    // it.
    data.propertyView->SetActive(false);
}

void CityInfoWindow::SetLeftInfo() {
    data.cityIcon->SetSprite(CityIcon(define));
    data.cord->SetText(Format("({0},{1})", cityData->x, cityData->y));
    data.cityName->SetText(NameWithType(*define));
    // A city that nobody holds comes with an empty holder name and is shown as the system's.
    data.gangName->SetText(cityData->holdName.empty() ? Localized(Texts::System)
                                                      : cityData->holdName);
    data.fight->SetText(Format("{0}", cityData->power));
}

void CityInfoWindow::SetFirstAward() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    // The mark for a reward already taken appears when IsFirstAward is false for this city;
    // without a player manager it stays hidden.
    data.gotObj->SetActive(player && !player->IsFirstAward(define->id, false));
    const Handle<DropManager> drops = FindManager<DropManager>();
    // Without a drop manager the row is filled with an empty list, which replaces the rewards of
    // the city shown before.
    const List<IntPair> items = drops ? drops->GetAllItems(define->firstAward) : List<IntPair>();
    RewardRow::Fill(*data.firstAward, items);
}

void CityInfoWindow::SetFixPro() {
    fixProLists = UIUtils::GetFixPro(define->id);
    data.fixPro->SetCount(fixProLists);
}

namespace {

// The lines of the city's possible bonuses; a bonus without a row keeps an empty line.
List<std::string> EffectLines(const MapCityDefine& define, std::optional<Color> color) {
    // One line per effect keeps the order of define.effects, and FillLines hides the empty ones.
    // With a colour the description is written in it, without one the plain form is used.
    return define.effects.Select([&](int effect) {
        const Ref<AdditiveDefine> row = ToAdditiveDefine.Find(effect);
        if (!row) {
            return std::string();
        }
        return color ? UIUtils::GetAdditiveDes(row, *color) : UIUtils::GetAdditiveDes(row);
    });
}

void FillLines(const Handle<UIGridCount>& grid, const List<std::string>& lines) {
    grid->SetCount(lines);
    // The loop is held to the shorter of the two lists, so neither is read past its end.
    for (int index = 0; index < grid->ItemUsed.Count() && index < lines.Count(); ++index) {
        // Visibility is set both ways, since a cell hidden for an empty line may be reused for a
        // full one. Of three lines with the second empty, the first and third stay visible.
        grid->ItemUsed[index]->SetActive(!lines[index].empty());
    }
}

}  // namespace

void CityInfoWindow::SetRandomPro() {
    data.randonTitle->SetText(Localized(Texts::CityRandomBonuses));
    // The same effects fill two grids: here in green within the window, and in SetAllRandomPro
    // without a set colour in the panel that opens over it.
    FillLines(data.randomPro, EffectLines(*define, ColorUtils::GREEN));
}

void CityInfoWindow::SetAllRandomPro() {
    FillLines(data.randomAllPro, EffectLines(*define, std::nullopt));
}

void CityInfoWindow::SetDetailBtn() {
    data.detailBtn->SetActive(define->type == CountyTown || define->type == SmallCity);
}

void CityInfoWindow::OnClick_SeeDefArmy() {
    if (const Handle<DrillGroundManager> drill = FindManager<DrillGroundManager>();
        drill && define) {
        // Needs a city drawn before, as its id comes from the table row; otherwise the press does
        // nothing.
        drill->Send_SeeCityArmy(define->id);
    }
}

void CityInfoWindow::ShowRandomProperty() {
    if (define) {
        // Filled at each opening, so the lines are those of the city now shown.
        SetAllRandomPro();
    }
    data.propertyView->SetActive(true);
    UIUtils::OutBounce(data.propertyView);
}

void CityInfoWindow::HideRandomProperty() { data.propertyView->SetActive(false); }

}  // namespace r47
