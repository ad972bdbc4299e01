/*
 * Draws a hero's equipment tab: the slots, the active suit bonuses and the buttons that dress or
 * undress everything at once. Show fills the whole tab from ItemManager and runs again on item
 * changes, except while DressAll holds canRefresh down. Operations compare a copy of the hero's
 * attributes from before with those after; Changes turns the difference into entries, and
 * Hero2EquipChangeShow queues them and lets them rise one by one. The equipment header uses
 * Changes for its own comparison too.
 */
#include "game/forge/windows/hero2_equip_view.h"

#include <cmath>

#include "app/language_manager.h"
#include "catalog/ac_audio.h"
#include "catalog/audio_manager_extension.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "game/common/heroes/equip_attr_name_and_num.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/forge/blacksmith_manager.h"
#include "game/forge/windows/equip_window.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "texts/forge.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/waiting_view.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/items.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(Hero2EquipChangeShow, Component,
              Fields(itemMod, posAnimationCurve, alphaAnimationCurve, scaleAnimationCurve, maxPosY,
                     minPosY, Red, Green, DisTime, LifeTime),
              Optional(Effect));
R47_COMPONENT(Hero2EquipUiitem, Component, Fields(Pos, Equips, AddObg, BgObg),
              Optional(selectBg, EquipView), Methods(OnClick));
R47_COMPONENT(Hero2EquipView, HeroPage,
              Fields(EquipUiitems, EquipAttrNameAndNums, ColorDesTxt, RedPoint, equipUpShow,
                     OneKeyDress, OneKeyDisDress),
              Methods(OnOneKeyDress, OnOneKeyDisDress));

namespace {

using namespace TabtoyLoaderExtension;
using Sound = AC_Audio::Items;

// Positions run from 1 to this number.
constexpr int BodyPositions = 6;
constexpr int CombatPower = static_cast<int>(wire::propKey::CombatPower);
constexpr int Outfit = static_cast<int>(wire::ItemType::ItemOutfit);

ItemManager& Items() { return Manager<ItemManager>(); }

bool IsOutfit(const Ref<ItemBase>& item) {
    const Ref<ItemDefine> row = item->ItemDefine();
    return row && row->kind == Outfit;
}

// An item without a table row gets 0, which lies outside the body positions.
int PositionOf(const Ref<ItemBase>& item) {
    const Ref<ItemDefine> row = item->ItemDefine();
    return row ? row->position : 0;
}

// A copy that later pushes cannot change.
wire::HeroInfoOne Snapshot(const Hero& hero) {
    // The plain copy still points to the hero's own property objects, so the next step replaces
    // each with a copy.
    wire::HeroInfoOne copy = *hero.dynamicData();
    copy.props = copy.props.Select(
        [](const Ref<wire::Propertys>& prop) { return Share(wire::Propertys(*prop)); });
    return copy;
}

}  // namespace

// --- the floating list ------------------------------------------------------------------------

void Hero2EquipChangeShow::Show(const List<EquipChange>& propList, bool isAdd) {
    // Until the first Show there is no pool, and Update returns at once.
    if (!_pool) {
        _pool.emplace(itemMod->node(), itemMod->node()->Parent(), 0);
    }
    // Entries join the end of the queue, so a second operation waits its turn instead of cutting
    // off the first.
    queue.AddRange(propList);
    if (isAdd && Effect) {
        Effect->Play();
    }
}

// Moves the rows in flight, returns those that are done, then starts at most one new row. A flying
// row carries its own state in spare fields: prop is the start time, prop2 the index and prop3 the
// count of its batch.
void Hero2EquipChangeShow::Update() {
    if (!_pool) {
        return;
    }
    const double now = Time::Now();
    for (const Handle<EquipAttrNameAndNum>& row : flying) {
        float t = static_cast<float>((now - row->prop) / LifeTime);
        // The row is capped at the end of its curves for this last pass. It is only marked here,
        // since removing it would change the list that the loop is walking.
        if (t > 1) {
            _markedToRecycleList.Add(row);
            t = 1;
        }
        // Earlier entries rise higher, so rows of one batch end at different heights: of three,
        // index 0 aims at minPosY + 3 * maxPosY and index 2 at minPosY + maxPosY, each scaled by
        // the curve.
        row->node()->SetLocalPosition(
            {0, (minPosY + maxPosY * (row->prop3 - row->prop2)) * posAnimationCurve.Evaluate(t),
             0});
        row->node()->SetLocalScale(scaleAnimationCurve.Evaluate(t));
        row->Num->SetAlpha(alphaAnimationCurve.Evaluate(t));
    }
    for (const Handle<EquipAttrNameAndNum>& row : _markedToRecycleList) {
        flying.Remove(row);
        _pool->RecycleItem(row);
    }
    if (!_markedToRecycleList.IsEmpty()) {
        _pool->ClearTmpRecycledItem();
        _markedToRecycleList.Clear();
    }
    // Keeps at least DisTime between two starts, however many entries wait.
    if (now - _lastFlyTime >= DisTime && !queue.IsEmpty()) {
        const EquipChange entry = queue.RemoveAt(0);
        const Handle<EquipAttrNameAndNum> row = _pool->GetItem();
        row->node()->SetLocalPosition({});
        // Scale and alpha begin at 0, so the row stays invisible until the next Update places it
        // on its curves.
        row->node()->SetLocalScale(0);
        row->ShowStr(UIUtils::PropertyName(entry.propKey), entry.text);
        row->Num->SetColor((entry.rose ? Green : Red).WithAlpha(0));
        row->prop = static_cast<float>(now);
        row->prop2 = static_cast<float>(entry.index);
        row->prop3 = static_cast<float>(entry.count);
        flying.Add(row);
        _lastFlyTime = now;
    }
}

// --- a slot -----------------------------------------------------------------------------------

void Hero2EquipUiitem::Show(const Ref<Hero>& hero) {
    equip = Items().GetItemOnHero(hero->Id()).Find([&](const Ref<ItemBase>& item) {
        return PositionOf(item) == Pos;
    });
    if (equip) {
        Equips->SetActive(true);
        // The slot has its own click action, so the item view must not open its details as well.
        Equips->clickShowDetail = false;
        ItemShowControler::Make()->SetItemUUID(equip->id)->ShowItemToView(*Equips);
        if (Equips->vNum) {
            Equips->vNum->SetText("");
        }
        BgObg->SetActive(false);
        AddObg->SetActive(false);
        // A copy for the callback, which keeps opening this piece even if the member is
        // reassigned.
        const Ref<ItemBase> piece = equip;
        onClickAction = {this, [piece, hero] { UIUtils::OpenEquipWindow(piece, hero); }};
        return;
    }
    Equips->SetActive(false);
    BgObg->SetActive(true);
    // Gathered when the slot is drawn and kept by the callback; an item change redraws the slot
    // and renews them.
    const List<Ref<ItemBase>> candidates = Items().GetItemsInBag().Where(
        [&](const Ref<ItemBase>& item) { return PositionOf(item) == Pos; });
    AddObg->SetActive(!candidates.IsEmpty());
    onClickAction = {
        this, [this, candidates, hero] {
            if (candidates.IsEmpty()) {
                UIUtils::SimpleTips(Texts::NoGearForSlot);
                return;
            }
            // Asked at the click and not while drawing, because the hero's state can change in
            // between.
            if (!HeroTrainManager::CanDress(*hero)) {
                UIUtils::SimpleTips(Texts::DressBusy);
                return;
            }
            const Handle<ItemSelelctWindow> picker =
                UIManager::Instance().OpenWindow<ItemSelelctWindow>({.oldTop = OldTop::Keep});
            if (picker) {
                // Set after opening, since the picker clears it in DoEnable. Through it the tab
                // plays the attribute changes once the piece is on.
                picker->EquipView = EquipView;
                picker->ShowEquip(wire::ItemType::ItemOutfit, static_cast<ItemBase::BodyPart>(Pos),
                                  nullptr, candidates, hero);
            }
        }};
}

void Hero2EquipUiitem::OnClick() {
    // Empty until Show has run for the first time.
    if (onClickAction) {
        onClickAction();
    }
}

// --- the tab ----------------------------------------------------------------------------------

void Hero2EquipView::OnEnable() {
    if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
        Listen(items->OnItemChangeAction, &Hero2EquipView::OnItemChange);
    }
}

// Takes the waiting view down if the tab goes away while a request is still running.
void Hero2EquipView::OnDisable() { SetMask(false); }

void Hero2EquipView::OnItemChange() {
    if (_hero) {
        Show(_hero);
    }
}

void Hero2EquipView::Show(const Ref<Hero>& hero) {
    // DressAll can set off several item changes; redraws are held back until it ends and calls
    // OnItemChange itself. A different hero passed in meanwhile is ignored too.
    if (!canRefresh) {
        return;
    }
    // Must be stored before GetCanChangeItems is called below, as that reads the hero from here.
    _hero = hero;
    for (const Handle<Hero2EquipUiitem>& slot : EquipUiitems) {
        slot->EquipView = this;
        slot->Show(hero);
    }
    const bool badge = !hero->CanDress().IsEmpty();
    RedPoint->SetActive(badge);
    if (windowBadge) {
        windowBadge->SetActive(badge);
    }
    const List<Ref<ItemBase>> worn = Items().GetItemOnHero(hero->Id());
    OneKeyDisDress->SetActive(!worn.IsEmpty());
    OneKeyDress->SetActive(!GetCanChangeItems().IsEmpty());

    Dict<int, int> totals;
    List<std::string> names;
    for (const Ref<EquipSuitDefine>& suit : TabtoyLoader::Config().EquipSuit) {
        // A worn piece counts when both its grade and its type match the suit row.
        const int count = worn.Count([&](const Ref<ItemBase>& item) {
            const Ref<ItemDefine> row = item->ItemDefine();
            return row && row->grade == suit->quality &&
                   suit->equipType.Contains(UIUtils::GetEquipType(row));
        });
        // Each row is judged alone, so bonuses stack: four matching pieces satisfy a row that
        // needs 2 and one that needs 4, and +10 and +15 on one key add up to +25.
        if (count < suit->num) {
            continue;
        }
        for (const IntPair& pair : ParseExcelStringTool::GetIntVec2(suit->prop)) {
            totals.GetOrAdd(pair.x) += pair.y;
        }
        int type = 0;
        // The name comes from the last type other than 4; with no such type it is looked up with
        // 0.
        for (const int entry : suit->equipType) {
            if (entry != 4) {
                type = entry;
            }
        }
        const Ref<ItemQuatityDefine> quality = ToItemQuatityDefine(suit->quality);
        names.Add(Localized(Texts::SuitName,
                            quality ? LanguageManager::ToLanguage(quality->colorNameId) : "",
                            GetEquipTypeName(type)));
    }
    for (const Handle<EquipAttrNameAndNum>& row : EquipAttrNameAndNums) {
        row->SetActive(false);
    }
    ColorDesTxt->SetText(Localized(Texts::NoSuit));
    if (totals.IsEmpty()) {
        return;
    }
    ColorDesTxt->SetText(Localized(Texts::SuitActive) + Join(",", names));
    int i = 0;
    for (const auto& [key, value] : totals) {
        // Attributes beyond the rows in the layout are left out.
        if (!EquipAttrNameAndNums.HasIndex(i)) {
            break;
        }
        EquipAttrNameAndNums[i]->SetActive(true);
        EquipAttrNameAndNums[i]->ShowStr(UIUtils::PropertyName(key), "+" + std::to_string(value));
        ++i;
    }
}

// Looks at each body position in turn, over the outfits in the bag and those worn, and returns at
// most one piece for each. Without a hero the result is empty.
List<Ref<ItemBase>> Hero2EquipView::GetCanChangeItems() const {
    List<Ref<ItemBase>> result;
    if (!_hero) {
        return result;
    }
    const List<Ref<ItemBase>> worn = Items().GetItemOnHero(_hero->Id());
    List<Ref<ItemBase>> candidates = Items().GetItemsInBag().Where(IsOutfit);
    candidates.AddRange(worn);
    const int kind = _hero->staticData()->kind;
    for (int position = 1; position <= BodyPositions; ++position) {
        Ref<ItemBase> best;
        for (const Ref<ItemBase>& candidate : candidates) {
            if (PositionOf(candidate) != position) {
                continue;
            }
            if (!best) {
                best = candidate;
                continue;
            }
            const bool bestFits = GetEquitype(best) == kind;
            const bool candidateFits = GetEquitype(candidate) == kind;
            if (!bestFits && candidateFits) {
                best = candidate;
            } else if (candidate->itemData->equip && best->itemData->equip &&
                       candidate->itemData->equip->level > best->itemData->equip->level) {
                best = candidate;
            }
        }
        // If the piece found is already worn, the position needs no change; when this holds for
        // all positions, Show hides the dress button.
        if (best && !worn.Contains(best)) {
            result.Add(best);
        }
    }
    return result;
}

std::string Hero2EquipView::GetEquipTypeName(int type) {
    return EquipTables::GetEquipTypeName(type);
}

int Hero2EquipView::GetEquitype(const Ref<ItemBase>& equip) {
    return EquipTables::GetEquitype(equip);
}

void Hero2EquipView::SetMask(bool isOpen) {
    // The root can be missing, so this does nothing then; OnDisable may call it at such a time.
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->waitingView->Set(WaitingView::WaitType::WaitingTask, isOpen,
                               isOpen ? Localized(Texts::ChangingGear) : "");
    }
}

Task<> Hero2EquipView::OnOneKeyDress() {
    if (!_hero) {
        co_return;
    }
    if (!HeroTrainManager::CanDress(*_hero)) {
        UIUtils::SimpleTips(Texts::OneKeyBusy);
        co_return;
    }
    co_await DressAll(
        _hero->Id(), GetCanChangeItems().Select([](const Ref<ItemBase>& item) { return item->id; }),
        true, Texts::OneKeyDressFailed);
}

Task<> Hero2EquipView::OnOneKeyDisDress() {
    if (!_hero) {
        co_return;
    }
    if (!HeroTrainManager::CanDress(*_hero)) {
        UIUtils::SimpleTips(Texts::OneKeyBusy);
        co_return;
    }
    List<Ref<ItemBase>> worn = Items().GetItemOnHero(_hero->Id());
    worn.SortBy(PositionOf);
    // Passes 0 as the hero, where dressing passes the hero's id, and false so that the gain effect
    // is not played.
    co_await DressAll(0, worn.Select([](const Ref<ItemBase>& item) { return item->id; }), false,
                      Texts::OneKeyUndressFailed);
}

// Blocks input and redraws, takes the old values, waits for the request and then undoes the block
// on success and failure alike. Callers must have checked that a hero is set.
Task<> Hero2EquipView::DressAll(int heroId, List<std::int64_t> ids, bool isAdd, int failText) {
    // Held locally, so the result is matched to the hero for whom the request began.
    const Ref<Hero> hero = _hero;
    SetMask(true);
    canRefresh = false;
    // Taken before the request, as the old values cannot be recovered afterwards.
    const wire::HeroInfoOne before = Snapshot(*hero);
    const bool done = co_await Manager<BlackSmithManager>().DressAll(heroId, ids);
    SetMask(false);
    canRefresh = true;
    // The manager and the hero are looked up again, since either may be gone after the wait; a
    // missing hero is reported like a failure.
    const Ref<Hero> now = FindManager<HeroTrainManager>()
                              ? Manager<HeroTrainManager>().GetHeroById(hero->Id())
                              : nullptr;
    if (done && now) {
        ShowEquipAnimation(before, *now->dynamicData(), isAdd);
    } else {
        UIUtils::SimpleTips(failText);
    }
    if (now) {
        _hero = now;
    }
    // Runs in both cases to make up for the redraws that were held back, and after the hero has
    // been replaced so that the new object is drawn.
    OnItemChange();
}

List<EquipChange> Hero2EquipView::Changes(const List<Ref<wire::Propertys>>& before,
                                          const List<Ref<wire::Propertys>>& after) {
    // Merges both lists by key with 0 for a missing side, so a lost attribute comes out as a fall
    // and a new one as a rise.
    Dict<int, std::pair<float, float>> values;
    for (const Ref<wire::Propertys>& prop : before) {
        values.GetOrAdd(prop->key).first = prop->value;
    }
    for (const Ref<wire::Propertys>& prop : after) {
        values.GetOrAdd(prop->key).second = prop->value;
    }
    // Collected first, because each entry needs the final count of the batch to find its height in
    // the floating list.
    List<std::pair<int, float>> kept;
    for (const auto& [key, pair] : values) {
        const float difference = pair.second - pair.first;
        if (difference != 0 && key != CombatPower) {
            kept.Add({key, difference});
        }
    }
    List<EquipChange> entries;
    for (int i = 0; i < kept.Count(); ++i) {
        const float difference = kept[i].second;
        // The fraction is cut towards zero: 10 to 12.7 gives +2, and 12.7 to 10 gives -2. A rise
        // of 0.4 is still listed, as +0.
        const int whole = static_cast<int>(std::trunc(difference));
        entries.Add({.propKey = kept[i].first,
                     .text = difference >= 0 ? "+" + std::to_string(whole) : std::to_string(whole),
                     .index = i,
                     .count = kept.Count(),
                     .rose = difference >= 0});
    }
    return entries;
}

void Hero2EquipView::ShowEquipAnimation(const wire::HeroInfoOne& oldHero,
                                        const wire::HeroInfoOne& newHero, bool isAdd) {
    const List<EquipChange> entries = Changes(oldHero.props, newHero.props);
    // No difference means neither list nor sound.
    if (entries.IsEmpty()) {
        return;
    }
    equipUpShow->Show(entries, isAdd);
    AudioManagerExtension::PlaySound(Sound::beibao_xuanzhong);
}

}  // namespace r47
