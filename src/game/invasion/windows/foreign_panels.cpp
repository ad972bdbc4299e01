/*
 * Turns the event's panel data and the config rows into lists of things to give, and the lord's
 * choice into a donation. An amount travels from ForeignInput through its row to the panel's
 * OnValueChange, which sums the rows for the preview and sets the look of the submit button;
 * SubmitBtn later reads the same rows again. The hero panel keeps a list of chosen heroes in place
 * of amounts. Show has to store the panel data before a list is filled, because the event id that
 * selects the config rows comes from it.
 */
#include "game/invasion/windows/foreign_panels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/language_manager.h"
#include "base/format.h"
#include "base/strings.h"
#include "catalog/ac_ui.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/soldier.h"
#include "game/invasion/foreign_manager.h"
#include "texts/guild.h"
#include "texts/invasion.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {

R47_COMPONENT(ForeignInput, Component,
              Fields(input, showTxt, addBtn, reduceBtn, addTxt, reduceTxt));
R47_COMPONENT(ForeignItemBase, UIGridItemBase, Fields(input, iconImage, nameTxt, OwnTxt),
              Optional(BgImage, item));
R47_COMPONENT(ForeignHeroItem, UIGridItemBase,
              Fields(iconImg, bgImg, nameTxt, select, timeTxt, toggle, selectImg),
              Optional(stateTxt));
R47_COMPONENT(ForeignBasePanel, Component,
              Fields(gridCount, submitBtn, btnSelect, noObj, noObjTxt));
R47_COMPONENT(ForeignResPanel, ForeignBasePanel);
R47_COMPONENT(ForeignItemPanel, ForeignBasePanel);
R47_COMPONENT(ForeignSoldierPanel, ForeignBasePanel);
R47_COMPONENT(ForeignHeroPanel, ForeignBasePanel, Fields(currentCount));

using namespace TabtoyLoaderExtension;

namespace {

constexpr int Usable = 1;
constexpr int Disabled = 2;

// An empty name gives no sprite and skips the asset lookup.
Ref<Sprite> UISprite(std::string_view name) {
    return name.empty() ? nullptr : AC_UI::GetAssetFromUI<Sprite>(name);
}

// Sums are kept in 64 bits while the preview takes ints, so a sum of 3000000000 is handed on as
// 2147483647 and does not wrap to a negative number.
int Saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

// --- the amount ---

void ForeignInput::Show(int start, int step, int maximum, Action<> callback) {
    // A row without a config entry passes a step of 0. Raising it to 1 keeps the division in
    // SetInputText defined.
    minNum = std::max(1, step);
    maxNum = maximum;
    // Taken over before SetInputText compares old with new, so the callback fires only if the cut
    // changes the start value. The rows start at 0, and filling a list therefore causes no recount
    // for each row.
    currentNum = start;
    OnChange = std::move(callback);
    addTxt->SetText("+" + UIUtils::ResourceFormatByInt(step));
    reduceTxt->SetText("-" + UIUtils::ResourceFormatByInt(step));
    SetInputText(std::min(start, maximum));
}

// The division rounds down to whole steps. With a step of 100 and a maximum of 250 the top is 200:
// 230 becomes 200, 300 is held at 200 and -100 is raised to 0. A maximum below one step leaves 0
// as the only amount.
void ForeignInput::SetInputText(std::int64_t amount) {
    const std::int64_t step = std::max(1, minNum);
    const std::int64_t top = std::max<std::int64_t>(0, maxNum / step * step);
    const int next = static_cast<int>(std::clamp<std::int64_t>(amount / step * step, 0, top));
    const int before = currentNum;
    // Stored before OnChange runs, because the panel reads currentNum back from inside that
    // callback.
    currentNum = next;
    // Written without notifying, since InputChange would otherwise copy the plain digits into
    // showTxt in the middle of the update.
    input->SetTextWithoutNotify(std::to_string(next));
    showTxt->SetText(UIUtils::ResourceFormatByInt(next));
    if (next != before && OnChange) {
        OnChange();
    }
}

// Widened before the addition, so an amount near the top of int cannot overflow; SetInputText then
// cuts the result to the maximum.
void ForeignInput::Add() { SetInputText(static_cast<std::int64_t>(currentNum) + minNum); }

void ForeignInput::Reduce() { SetInputText(static_cast<std::int64_t>(currentNum) - minNum); }

// Beyond the range of an amount a number would be no integer of its own: it stands at the nearest
// end, and SetInputText cuts it to the steps.
std::int64_t ForeignInput::ParseAmount(std::string_view text) {
    // Read as a floating number, so "12.7" and "1e3" are accepted as well as plain digits. Reading
    // ends at the first character that does not fit: "120abc" counts as 120.
    const std::string trimmed = Trim(text);
    double value = 0;
    const char* end = trimmed.data() + trimmed.size();
    if (const auto [at, error] = std::from_chars(trimmed.data(), end, value);
        trimmed.empty() || (error != std::errc() && error != std::errc::result_out_of_range) ||
        std::isnan(value)) {
        return 0;
    }
    if (trimmed.starts_with('-') && value == 0) {
        return 0;
    }
    // Both ends are compared before the cast, because converting a double that does not fit the
    // integer type is undefined. A typed 3000000000 becomes 2147483647 here.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    // The cast drops the fraction toward zero, so 12.7 gives 12.
    return static_cast<std::int64_t>(value);
}

void ForeignInput::Input(const std::string& text) { SetInputText(ParseAmount(text)); }

// While the lord is typing, only the shown text follows. currentNum and the preview stay as they
// were until the edit ends and Input cuts the amount.
void ForeignInput::InputChange(const std::string& text) { showTxt->SetText(text); }

void ForeignInput::OnEnable() {
    Listen(addBtn->onClick, &ForeignInput::Add);
    Listen(reduceBtn->onClick, &ForeignInput::Reduce);
    Listen(input->onEndEdit, &ForeignInput::Input);
    Listen(input->onValueChanged, &ForeignInput::InputChange);
}

// Switching the input off drops the choice. If the amount was not 0, OnChange runs and the panel
// counts its rows again.
void ForeignInput::OnDisable() { SetInputText(0); }

// --- a row ---

int ForeignItemBase::currentNum() const { return input->currentNum; }

// The number of whole steps in the chosen amount. With operMin 100 and 300 chosen it is 3, so a
// prestige of 5 earns 15 honour. A missing row or a step of 0 gives 0, which also keeps the
// division defined.
std::int64_t ForeignItemBase::Units() const {
    return define && define->operMin != 0 ? currentNum() / define->operMin : 0;
}

std::int64_t ForeignItemBase::currentHonor() const {
    return define ? Units() * define->prestige : 0;
}

std::int64_t ForeignItemBase::currentDefence() const {
    return define ? Units() * define->defense : 0;
}

void ForeignItemBase::Show(const Ref<WokouJXDefine>& row, int id, int owned, Action<> change) {
    // The id, the row and the callback are in place before the input is set up, because a change
    // of the amount leads back to the panel, which reads them through this row.
    itemId = id;
    define = row;
    OnChange = std::move(change);
    // The owned count is the input's maximum. The lambda looks at OnChange when it is called, so a
    // row without a listener stays silent.
    input->Show(0, row ? row->operMin : 0, owned, {this, [this] {
                                                       if (OnChange) {
                                                           OnChange();
                                                       }
                                                   }});
    // The kind of donation decides which table supplies the icon and the name. A kind outside
    // these three leaves the row's look untouched.
    switch (row ? row->funcType : 0) {
    case ForeignMnager::DonateResources:
        SetRes(id, owned);
        break;
    case ForeignMnager::DonateSoldiers:
        SetSoldier(id, owned);
        break;
    case ForeignMnager::DonateItems:
        SetItem(id, owned);
        break;
    default:
        break;
    }
}

// Resources are looked up in the item table too, so they share SetItemInfo with the items.
void ForeignItemBase::SetRes(int id, int owned) { SetItemInfo(ToItemDefine.Find(id), owned); }

// Without a table row the icon and the name keep what they showed before; the owned count is
// written either way.
void ForeignItemBase::SetItemInfo(const Ref<ItemDefine>& row, int owned) {
    if (row) {
        iconImage->SetSprite(UISprite(row->iconName));
        nameTxt->SetText(Localized(row->nameId));
    }
    OwnTxt->SetText(UIUtils::ResourceFormatByInt(owned));
}

void ForeignItemBase::SetSoldier(int id, int owned) {
    if (const Ref<SoldierDefine> row = ToSoldierDefine.Find(id)) {
        iconImage->SetSprite(UISprite(row->iconName));
        nameTxt->SetText(Localized(row->nameId));
    }
    OwnTxt->SetText(UIUtils::ResourceFormatByInt(owned));
}

void ForeignItemBase::SetItem(int id, int owned) {
    const Ref<ItemDefine> row = ToItemDefine.Find(id);
    // The background and the item view are both optional parts of a row. The background shows only
    // in a row without an item view, and an unknown item takes the look of grade 0.
    if (BgImage) {
        BgImage->SetSprite(UIUtils::GetItemIconBgByQuatity(row ? row->grade : 0));
        BgImage->SetActive(!item);
    }
    if (item) {
        item->SetConfigId(id, 0, true);
        // Emptied after SetConfigId, so that nothing it may have put into the head stays visible.
        if (item->ItemIconHead) {
            item->ItemIconHead->SetText("");
        }
        if (item->ItemIconHeadBg) {
            item->ItemIconHeadBg->SetActive(false);
        }
    }
    SetItemInfo(row, owned);
}

// --- a hero ---

void ForeignHeroItem::Show(std::int64_t, const Ref<Hero>& shown,
                           Action<Handle<ForeignHeroItem>> change) {
    // The hero must not be null, as it is read without a check below. Its static data and its
    // record may both be missing: then the name is empty, or the hero counts as not sent.
    hero = shown;
    OnValueChange = std::move(change);
    const Ref<HeroDefine>& row = hero->staticData();
    HeroHead::ShowOrEmpty(bgImg, iconImg, row, 0);
    nameTxt->SetText(row ? ColorUtils::withColor(Localized(row->nameId), row->grade) : "");
    const Ref<wire::HeroInfoOne>& record = hero->dynamicData();
    const bool sent = record && record->state == wire::HeroState::Waididef;
    select->SetActive(sent);
    timeTxt->SetActive(sent);
    // Has to follow the two SetActive calls: for a time already past, SetTimeTxt hides both marks
    // again.
    if (sent) {
        SetTimeTxt(record->stateTimeEnd);
    }
}

// The end is a timestamp in milliseconds.
void ForeignHeroItem::SetTimeTxt(std::int64_t end) {
    const Handle<UITextTime> clock = timeTxt->node()->GetOrAddComponent<UITextTime>();
    // A time already past stops the clock, which may still be running for an earlier end, and
    // hides the marks at once.
    if (UIUtils::ClientTimeMillisecond() >= end) {
        clock->Stop();
        select->SetActive(false);
        timeTxt->SetActive(false);
        return;
    }
    clock->SetTimeWithTarMilliTimestamp(
        end,
        {this, [this](std::int64_t left) {
             // Divided before the cast, so the narrowing to int works on seconds: 65500 ms left
             // shows as 65 seconds.
             timeTxt->SetText(UIUtils::ToTimespanFormatStrInShort(static_cast<int>(left / 1000)));
             if (left < 1) {
                 select->SetActive(false);
                 timeTxt->SetActive(false);
             }
         }});
}

// Passes on the row and not the new state, because the panel reads the toggle itself and may set
// it back.
void ForeignHeroItem::Select(bool) {
    if (OnValueChange) {
        OnValueChange(Handle<ForeignHeroItem>(this));
    }
}

void ForeignHeroItem::OnEnable() { Listen(toggle->onValueChanged, &ForeignHeroItem::Select); }

// --- the panels ---

void ForeignBasePanel::Show(const Ref<wire::SC_WKMainPanel>& panel, Preview change) {
    // Only stores its arguments. The panels built on this one call it first and then fill their
    // lists, which need EventId from this data.
    foreignData = panel;
    OnChange = std::move(change);
}

// The index must lie below the count last given to the grid. The result is empty when the cell
// carries no ForeignItemBase, so callers test it.
Handle<ForeignItemBase> ForeignBasePanel::RowAt(int index) const {
    return gridCount->ItemUsed[index]->GetComponent<ForeignItemBase>();
}

void ForeignBasePanel::OnValueChange() {
    std::int64_t honour = 0;
    std::int64_t defence = 0;
    for (const Handle<ForeignItemBase>& row : lists) {
        if (row) {
            honour += row->currentHonor();
            defence += row->currentDefence();
        }
    }
    if (OnChange) {
        OnChange(Saturated(honour), Saturated(defence));
    }
    // Honour alone decides the look: a choice that earns defence but no honour still shows the
    // button as disabled.
    btnSelect->Show(honour >= 1 ? Usable : Disabled);
}

// SubmitBtn is virtual, so a click on the hero panel's button reaches that panel's own version.
void ForeignBasePanel::AddListener() { Listen(submitBtn->onClick, &ForeignBasePanel::SubmitBtn); }

void ForeignBasePanel::RemoveListener() {}

void ForeignBasePanel::FillItemRows(int type) {
    noObj->SetActive(false);
    const int id = EventId();
    const List<Ref<WokouJXDefine>> rows = TabtoyLoader::Config().WokouJX.Where(
        [&](const Ref<WokouJXDefine>& row) { return row->id == id && row->funcType == type; });
    // Rows of an earlier fill must go first, or the sums and the donation could count a reused row
    // twice.
    lists.Clear();
    gridCount->SetCount(rows.Count());
    for (int i = 0; i < rows.Count(); ++i) {
        if (const Handle<ForeignItemBase> row = RowAt(i)) {
            lists.Add(row);
            // The row's kind serves as the item id for the look, for the owned count and for the
            // donation. OnValueChange is virtual, so on the item panel this callback reaches the
            // override there.
            row->Show(rows[i], rows[i]->kind, UIUtils::GetItemNumByConfigId(rows[i]->kind),
                      {this, &ForeignBasePanel::OnValueChange});
        }
    }
    // The rows start at 0 without reporting it, so one recount here resets the preview and the
    // button.
    OnValueChange();
}

// Sends amounts, not steps: 300 chosen in steps of 100 goes out as 300. Rows left at 0 are
// skipped, and if none remain a tip appears and no request is made.
void ForeignBasePanel::SubmitBtn() {
    List<Ref<wire::WKKeyValue>> entries;
    for (const Handle<ForeignItemBase>& row : lists) {
        if (row && row->currentNum() >= 1) {
            entries.Add(
                Share(wire::WKKeyValue{.id = row->currentItemId(), .num = row->currentNum()}));
        }
    }
    if (entries.IsEmpty()) {
        UIUtils::SimpleTips(Localized(Texts::ForeignNothingChosen));
        return;
    }
    Donate(currentFunc, std::move(entries));
}

// The page refills itself from the panel that the server pushes before it answers.
Task<> ForeignBasePanel::Donate(int type, List<Ref<wire::WKKeyValue>> entries) {
    co_await Manager<ForeignMnager>().Donate(EventId(), type, std::move(entries));
}

// currentFunc has to match the kind that fills the list, because SubmitBtn later sends the chosen
// rows under it.
void ForeignResPanel::Show(const Ref<wire::SC_WKMainPanel>& panel, Preview change) {
    ForeignBasePanel::Show(panel, std::move(change));
    currentFunc = ForeignMnager::DonateResources;
    SetRes();
}

void ForeignResPanel::SetRes() { FillItemRows(ForeignMnager::DonateResources); }

void ForeignItemPanel::Show(const Ref<wire::SC_WKMainPanel>& panel, Preview change) {
    ForeignBasePanel::Show(panel, std::move(change));
    currentFunc = ForeignMnager::DonateItems;
    SetItems();
}

void ForeignItemPanel::SetItems() { FillItemRows(ForeignMnager::DonateItems); }

void ForeignItemPanel::OnValueChange() {
    // The base sets the button by honour, so the check has to come after it to have the last word.
    // The preview still shows what the choice would earn.
    ForeignBasePanel::OnValueChange();
    if (!foreignData || foreignData->canFG == 0) {
        btnSelect->Show(Disabled);
    }
}

void ForeignSoldierPanel::Show(const Ref<wire::SC_WKMainPanel>& panel, Preview change) {
    ForeignBasePanel::Show(panel, std::move(change));
    currentFunc = ForeignMnager::DonateSoldiers;
    SetSoldier();
}

// The list follows the lord's idle soldiers, not the config table as in FillItemRows. Without a
// soldier manager it is empty and the notice shows.
void ForeignSoldierPanel::SetSoldier() {
    const Handle<SoldierManager> soldiers = FindManager<SoldierManager>();
    const List<Ref<Soldier>> idle = soldiers ? soldiers->GetIdleSoldier() : List<Ref<Soldier>>{};
    noObj->SetActive(idle.IsEmpty());
    if (idle.IsEmpty()) {
        noObjTxt->SetText(Localized(Texts::ForeignNoIdleSoldier));
    }
    lists.Clear();
    gridCount->SetCount(idle.Count());
    for (int i = 0; i < idle.Count(); ++i) {
        const Ref<SoldierDefine>& soldier = idle[i]->staticData();
        // A soldier's level selects the row that sets its step and its earnings, while the
        // donation sends the soldier's own id.
        const Ref<WokouJXDefine> row =
            soldier ? ToWokouJXDefine.Find(EventId(), ForeignMnager::DonateSoldiers, soldier->level)
                    : nullptr;
        if (const Handle<ForeignItemBase> cell = RowAt(i)) {
            lists.Add(cell);
            cell->Show(row ? row : Share(WokouJXDefine{.funcType = ForeignMnager::DonateSoldiers}),
                       idle[i]->soldierId, idle[i]->num, {this, &ForeignBasePanel::OnValueChange});
        }
    }
    OnValueChange();
}

void ForeignHeroPanel::Show(const Ref<wire::SC_WKMainPanel>& panel, Preview change) {
    ForeignBasePanel::Show(panel, std::move(change));
    SetHeros();
}

void ForeignHeroPanel::AddListener() {
    ForeignBasePanel::AddListener();
    // A change to a hero rebuilds the list while the panel is open. Without the manager the panel
    // simply does not follow changes.
    if (const Handle<HeroTrainManager> heroes = FindManager<HeroTrainManager>()) {
        Listen(heroes->oneHeroEvent, &ForeignHeroPanel::OnHeroInfoChange);
    }
}

bool ForeignHeroPanel::SortsBefore(Hero& a, Hero& b) {
    const auto sent = [](Hero& hero) {
        // A hero without a record counts as not sent.
        return hero.dynamicData() && hero.dynamicData()->state == wire::HeroState::Waididef;
    };
    if (sent(a) != sent(b)) {
        return sent(a);
    }
    const int powerA = a.GetCurrAttrVal(wire::propKey::CombatPower);
    const int powerB = b.GetCurrAttrVal(wire::propKey::CombatPower);
    if (powerA != powerB) {
        return powerA > powerB;
    }
    const int gradeA = a.staticData() ? a.staticData()->grade : 0;
    const int gradeB = b.staticData() ? b.staticData()->grade : 0;
    if (gradeA != gradeB) {
        return gradeA > gradeB;
    }
    // Two heroes with different ids never tie, so equal power and grade cannot make rows swap
    // places between refreshes.
    return a.Id() < b.Id();
}

void ForeignHeroPanel::SetHeros() {
    built_ = true;
    // Each rebuild drops the lord's choice and starts again from the preselected hero, also when a
    // hero event caused it.
    currentHero.Clear();
    const Handle<HeroTrainManager> manager = FindManager<HeroTrainManager>();
    // Keeps heroes that are idle or already on the wall. It also ensures that each listed hero has
    // a record, which the sent check below reads without a test.
    List<Ref<Hero>> heroes = manager ? manager->heroList.Where([](const Ref<Hero>& hero) {
        const Ref<wire::HeroInfoOne>& record = hero->dynamicData();
        return record && (record->state == wire::HeroState::Idle ||
                          record->state == wire::HeroState::Waididef);
    })
                                     : List<Ref<Hero>>{};
    noObj->SetActive(heroes.IsEmpty());
    if (heroes.IsEmpty()) {
        noObjTxt->SetText(Localized(Texts::ForeignNoHero));
    }
    const auto sent = [](const Ref<Hero>& hero) {
        return hero->dynamicData()->state == wire::HeroState::Waididef;
    };
    // The number on the wall comes from the event's data, not from the listed heroes, and is 0
    // while that data is missing.
    dispatchHeroCount = foreignData && foreignData->stageHP ? foreignData->stageHP->heroNum : 0;
    const List<Ref<WokouConfDefine>>& settings = TabtoyLoader::Config().WokouConf;
    // The limit stands in the first settings row. Without one it is 0, and no hero can be chosen.
    max = settings.IsEmpty() ? 0 : settings[0]->heroDefNumMax;
    currentCount->SetText(Format("{0}/{1}", dispatchHeroCount, max));
    // While no hero of the list is on the wall, the manager's order is kept.
    if (heroes.Exists(sent)) {
        heroes.Sort([](const Ref<Hero>& a, const Ref<Hero>& b) { return SortsBefore(*a, *b); });
    }
    gridCount->SetCount(heroes.Count());
    heroItems.Clear();
    Handle<ForeignHeroItem> preselected;
    for (int i = 0; i < heroes.Count(); ++i) {
        const Handle<ForeignHeroItem> row = gridCount->ItemUsed[i]->GetComponent<ForeignHeroItem>();
        if (!row) {
            continue;
        }
        heroItems.Add(row);
        // Set without notifying, because OnHeroChange would alter currentHero while the list is
        // still being built.
        row->toggle->SetOnWithoutNotify(false);
        row->toggle->SetInteractable(!sent(heroes[i]));
        row->selectImg->SetActive(!sent(heroes[i]));
        row->Show(0, heroes[i], {this, &ForeignHeroPanel::OnHeroChange});
        // The first hero not yet sent is chosen in advance if there is room: with 4 of 5 places
        // taken one is chosen, with 5 of 5 none.
        if (!preselected && !sent(heroes[i]) && dispatchHeroCount < max) {
            preselected = row;
            currentHero.Add(heroes[i]);
            row->toggle->SetOnWithoutNotify(true);
        }
    }
    CaculateValue();
}

void ForeignHeroPanel::CaculateValue() {
    btnSelect->Show(currentHero.IsEmpty() ? Disabled : Usable);
    std::int64_t honour = 0;
    for (const Ref<Hero>& hero : currentHero) {
        const int grade = hero->staticData() ? hero->staticData()->grade : 0;
        // The honour depends on the hero's grade. A grade without a row adds nothing, and a hero
        // without static data is looked up as grade 0.
        if (const Ref<WokouJXDefine> row =
                ToWokouJXDefine.Find(EventId(), ForeignMnager::DonateHeroes, grade)) {
            honour += row->prestige;
        }
    }
    // With 3 heroes on the wall, 2 chosen and a limit of 5 the text reads "3+2/5", the "+2" in
    // green; with none chosen it is "3/5".
    const std::string added =
        currentHero.IsEmpty()
            ? std::string()
            : ColorUtils::withColor(Format("+{0}", currentHero.Count()), ColorUtils::GREEN);
    currentCount->SetText(Format("{0}{1}/{2}", dispatchHeroCount, added, max));
    if (OnChange) {
        OnChange(Saturated(honour), Saturated(honour));
    }
}

void ForeignHeroPanel::OnHeroChange(const Handle<ForeignHeroItem>& row) {
    // The toggle is compared with the list, so a repeated event neither adds a hero twice nor
    // removes one that is not there.
    const bool chosen = currentHero.Contains(row->hero);
    if (row->toggle->IsOn() && !chosen) {
        // Heroes on the wall and chosen ones share the limit. With a limit of 5, 3 on the wall and
        // 2 chosen, the next toggle is turned back off without another event.
        if (currentHero.Count() + dispatchHeroCount >= max) {
            row->toggle->SetOnWithoutNotify(false);
            UIUtils::SimpleTips(Localized(Texts::ForeignHeroesFull));
        } else {
            currentHero.Add(row->hero);
        }
    } else if (!row->toggle->IsOn() && chosen) {
        currentHero.Remove(row->hero);
    }
    CaculateValue();
}

// May run before Show, since listening starts when the panel is enabled; SetHeros then works with
// event id 0 and no heroes counted on the wall.
void ForeignHeroPanel::OnHeroInfoChange(const Ref<Hero>&) { SetHeros(); }

void ForeignHeroPanel::SubmitBtn() {
    if (!built_) {
        UIUtils::SimpleTips(Localized(Texts::GangHeroNone));
        return;
    }
    // The kind is given directly, because this panel does not set currentFunc. Each hero goes out
    // as its id with a count of 1.
    Donate(ForeignMnager::DonateHeroes, currentHero.Select([](const Ref<Hero>& hero) {
        return Share(wire::WKKeyValue{.id = hero->Id(), .num = 1});
    }));
}

}  // namespace r47
