/*
 * Shows the units of the board: the object on its cell, the floating bar above it and the detail
 * panel's parts. A server record enters through SetData, which finds the cell, copies the values
 * into a WarCharactor that the bar shares, and then sets effects, forest fade and fog. The manager
 * takes objects from the army maker and files them by server id, once by side and once in all. A
 * unit that dies leaves the dictionaries at the next update, while a delayed call returns its
 * object to the maker.
 */
#include "game/warboard/board/war_charactor.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "config/tables/warboard.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "game/warboard/board/war_board_items.h"
#include "game/warboard/board/war_effects.h"
#include "game/warboard/board/war_fog_manager.h"
#include "game/warboard/board/war_obj_creater.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_manager.h"
#include "game/warboard/gods_war_util.h"
#include "game/warboard/war_map_data.h"
#include "net/wire/warboard.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/number_texts.h"

namespace r47 {

R47_COMPONENT(WarCharactorBase, Component, Optional(HpObj));
R47_RECORD(WarCharactorUI::TransformData,
           Fields(soldierIcon, heroName, selfHpSlider, enemyHpSlider, energyCount, charactor,
                  flagSelect, hpSelect, buffGrid, moreBuffs));
R47_COMPONENT(WarCharactorUI, Component, Fields(Root, data));
// Every part is optional, so each setter of the panel below tests its own part before use.
R47_RECORD(WarCharactorBaseUI::TransformData,
           Optional(soldierIcon, soldierName, soldierCount, soldierType, heroIcon, heroName,
                    hpSlider, actionCount));
R47_COMPONENT(WarCharactorBaseUI, Component, Fields(data));
R47_COMPONENT(WarCharactorItem, WarCharactorBase, Fields(HpUI, headIcon, Root));
R47_COMPONENT(WarCharactorManager, Component, Fields(hpParent));

namespace {

constexpr float ForestAlpha = 0.4F;
// A unit in forest is drawn faded.
constexpr int SenLin = 3;
// A dead unit's object goes back to its maker this long after its death begins.
constexpr float ReleaseAfterDeath = 0.5F;

// An empty name gives no sprite and skips the lookup.
Ref<Sprite> UISprite(const std::string& name) {
    return name.empty() ? nullptr : AC_UI::GetAssetFromUI<Sprite>(name);
}

// A record without a hero is kept with hero id 0, so callers have to cope with an id that has no
// row and gives null.
const Ref<HeroDefine> Hero(int heroId) { return TabtoyLoaderExtension::ToHeroDefine.Find(heroId); }

const Ref<SoldierDefine> Soldier(int soldId) {
    return TabtoyLoaderExtension::ToSoldierDefine.Find(soldId);
}

}  // namespace

// The base.

void WarCharactorBase::OnEnable() {
    // HpObj is shown and hidden together with the object here, because a node under another parent
    // would not follow it by itself.
    if (HpObj) {
        HpObj->SetActive(true);
    }
}

void WarCharactorBase::OnDisable() {
    if (HpObj) {
        HpObj->SetActive(false);
    }
}

void WarCharactorBase::SetData(const Ref<wire::GodsWarArea>& area) {
    if (!area) {
        return;
    }
    // posId is kept for the fog test as well. A record without a point gets 0.
    posId = area->currPoint ? GodsWarUtil::GodsWarPointToIntId(*area->currPoint) : 0;
    serverId = area->id;
    node()->name = Format("area{0}", serverId);
    isDied = GodsWarUtil::IsDied(area);
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    // With no board or no such cell, warTerrain becomes null. The error is logged, SetPosition
    // then keeps the old place, and the forest test reads the unit as standing in the open.
    warTerrain = board && board->DataManager ? board->DataManager->GetTerrain(posId) : nullptr;
    if (!warTerrain) {
        Log::Error("warTerrain == null {0} posid = {1} area point:{2}:{3}", true, posId,
                   area->currPoint ? area->currPoint->x : 0,
                   area->currPoint ? area->currPoint->y : 0);
    }
    SetPosition();
}

// A dead object takes no more records, which also keeps its death from being started again. The
// call to SetData is virtual, so units and camps each refresh in their own way.
void WarCharactorBase::UpdateNewArea() {
    if (isDied) {
        return;
    }
    if (const Handle<GodsWarManager> manager = FindManager<GodsWarManager>()) {
        SetData(manager->GetAreaFromAllById(serverId));
    }
}

// A point off the board leaves the object where it stood.
void WarCharactorBase::SetPosition() {
    if (!warTerrain) {
        return;
    }
    const Vector2 point = GodsWarUtil::ToVector2(warTerrain);
    node()->SetLocalPosition({point.x, point.y, 0});
}

// The floating bar.

float WarCharactorUI::Fill(const WarCharactor& charactor) {
    // Hero and soldiers share one bar. A hero with 300 of 500 and soldiers with 450 of 1000 give
    // 750 / 1500, so half the bar is filled. The sums are doubles, so that no fraction is cut off.
    const double most = static_cast<double>(charactor.heroHpMax) + charactor.soldNumMax;
    // Without a hero both maxima are 0; the bar is then empty and nothing is divided by zero.
    if (most <= 0) {
        return 0;
    }
    const double left = static_cast<double>(charactor.heroHp) + charactor.soldNum;
    return Clamp01(static_cast<float>(left / most));
}

// Energy outside the range still gives a valid number of pips: a negative value shows none, and
// one above MAX_ENERGY shows MAX_ENERGY.
int WarCharactorUI::Pips(int energy) { return Clamp(energy, 0, GodsWarUtil::MAX_ENERGY); }

// The setters read warCharactor without a test, so it must not be null. The bar holds the unit's
// own object and not a copy, but what is drawn changes only when this runs again.
void WarCharactorUI::ShowData(const Ref<WarCharactor>& charactor) {
    warCharactor = charactor;
    SetSoldierHp();
    SetEnergyCount();
    SetHeroName();
    SetSoldierIcon();
    SetFlag();
    SetBuff();
}

void WarCharactorUI::SetVisible(bool visible) { Root->SetActive(visible); }

void WarCharactorUI::SetSoldierHp() {
    const bool own = warCharactor->armyType == GodsWarUtil::ARMY_SELF;
    data.hpSelect->Show(own ? 1 : 2);
    // Only the slider of the unit's own side is filled; the other keeps its last amount. Any army
    // type other than ARMY_SELF counts as an enemy.
    if (const Handle<Image> fill = own ? data.selfHpSlider : data.enemyHpSlider) {
        fill->SetFillAmount(Fill(*warCharactor));
    }
}

void WarCharactorUI::SetEnergyCount() {
    data.energyCount->SetCount(Pips(warCharactor->energyCount));
}

void WarCharactorUI::SetHeroName() {
    if (!data.heroName) {
        return;
    }
    const Ref<HeroDefine> hero = Hero(warCharactor->heroId);
    const std::string name = hero ? LanguageManager::ToLanguage(hero->nameId) : std::string();
    // The bar has room for a name of length 1 only; the detail panel shows the whole name.
    data.heroName->SetText(Truncate(name, 1));
}

void WarCharactorUI::SetSoldierIcon() {
    data.soldierIcon->SetSprite(GodsWarUtil::SoldIdToSoldTypeIcon(warCharactor->soldId));
}

void WarCharactorUI::SetFlag() {
    data.flagSelect->Show(warCharactor->armyType == GodsWarUtil::ARMY_SELF ? 1 : 2);
}

void WarCharactorUI::SetBuff() {
    const List<Ref<wire::GodsWarBuffItem>>& buffs = warCharactor->buffs;
    // At most BarBuffs icons are shown. With two buffs more than that, the label gives 2 after the
    // plus sign; otherwise it is emptied and hidden.
    const int shown = std::min(buffs.Count(), BarBuffs);
    WarBuffIconManager::FillGrid(*data.buffGrid, buffs.GetRange(0, shown));
    data.moreBuffs->SetText(shown < buffs.Count() ? "+" + UIUtils::CountText(buffs.Count() - shown)
                                                  : "");
    data.moreBuffs->node()->SetActive(shown < buffs.Count());
}

// The manager puts the bar under hpParent, where it does not move with the unit, so its place is
// copied here each time. Both are local positions, so the two parents need the same origin and
// scale for the bar to sit right.
void WarCharactorUI::LateUpdate() {
    if (data.charactor) {
        const Vector3 unit = data.charactor->LocalPosition();
        const Vector2 offset = GodsWarUtil::HP_OFFSET_POS;
        node()->SetLocalPosition({unit.x + offset.x, unit.y + offset.y, 0});
    }
}

// The detail panel.

void WarCharactorBaseUI::SetSoldierIcon() {
    // Unlike the bar, the panel accepts having no unit: the row is then null and the part is
    // cleared.
    const Ref<SoldierDefine> soldier = warCharactor ? Soldier(warCharactor->soldId) : nullptr;
    if (data.soldierIcon) {
        data.soldierIcon->SetSprite(soldier ? UISprite(soldier->iconName) : nullptr);
    }
}

void WarCharactorBaseUI::SetSoldierName() {
    const Ref<SoldierDefine> soldier = warCharactor ? Soldier(warCharactor->soldId) : nullptr;
    if (data.soldierName) {
        data.soldierName->SetText(soldier ? LanguageManager::ToLanguage(soldier->nameId) : "");
    }
}

void WarCharactorBaseUI::SetSoldierType() {
    const Ref<SoldierDefine> soldier = warCharactor ? Soldier(warCharactor->soldId) : nullptr;
    if (data.soldierType) {
        // No unit or an unknown soldier is shown with the text of type 0.
        data.soldierType->SetText(
            TabtoyLoaderExtension::ToSoldierTypeStr(soldier ? soldier->type : 0));
    }
}

// Counts the soldiers alone, without the hero's health that the floating bar adds: 450 of 1000
// fill 0.45 here. With no unit the slider keeps its last amount.
void WarCharactorBaseUI::SetSoldierHp() {
    if (data.hpSlider && warCharactor) {
        data.hpSlider->SetFillAmount(
            warCharactor->soldNumMax > 0
                ? Clamp01(static_cast<float>(warCharactor->soldNum) / warCharactor->soldNumMax)
                : 0);
    }
}

void WarCharactorBaseUI::SetHeroIcon() {
    const Ref<HeroDefine> hero = warCharactor ? Hero(warCharactor->heroId) : nullptr;
    if (data.heroIcon) {
        data.heroIcon->SetSprite(hero ? UISprite(hero->headIcon) : nullptr);
    }
}

void WarCharactorBaseUI::SetHeroName() {
    const Ref<HeroDefine> hero = warCharactor ? Hero(warCharactor->heroId) : nullptr;
    if (data.heroName) {
        data.heroName->SetText(hero ? LanguageManager::ToLanguage(hero->nameId) : "");
    }
}

void WarCharactorBaseUI::SetEnergyCount() {
    if (data.actionCount && warCharactor) {
        // The number is written as it is, without the limit that Pips puts on the bar.
        data.actionCount->SetText(UIUtils::CountText(warCharactor->energyCount));
    }
}

// A unit.

void WarCharactorItem::SetData(const Ref<wire::GodsWarArea>& record) {
    if (!record) {
        return;
    }
    AnalysisBuffGot(*record);
    WarCharactorBase::SetData(record);
    area = record;
    SetCharactorData(record);
    HpUI->ShowData(warCharactor);
    SerHero();
    UpdateActionState();
    UpdateCampBuff();
    UpdateMapBuff();
    SetTreeState();
    UpdateFogView();
}

void WarCharactorItem::AnalysisBuffGot(const wire::GodsWarArea& record) {
    buffGot.Clear();
    for (const Ref<wire::GodsWarBuffItem>& buff : record.buffIds) {
        if (!buff) {
            continue;
        }
        // Buffs are matched by id alone: with 1 and 2 shown before and 2 and 3 in the record, only
        // 3 is new, and a changed count does not make a buff new. On a unit that has shown nothing
        // yet, all its buffs are new.
        const bool had = warCharactor &&
                         warCharactor->buffs.Exists([&buff](const Ref<wire::GodsWarBuffItem>& old) {
                             return old && old->id == buff->id;
                         });
        if (!had) {
            buffGot.Add(buff);
        }
    }
}

void WarCharactorItem::SetCharactorData(const Ref<wire::GodsWarArea>& record) {
    // Made once and then refilled, so the bar's reference stays good from one update to the next.
    if (!warCharactor) {
        warCharactor = New<WarCharactor>();
    }
    WarCharactor& shown = *warCharactor;
    const Ref<wire::GodsWarHero>& hero = record->hero;
    shown.Id = record->id;
    shown.warTerrain = warTerrain;
    // A record without a hero gives zeros in all the hero and soldier values, which the bar shows
    // as empty.
    shown.heroId = hero ? hero->heroId : 0;
    shown.heroHp = hero ? hero->heroHp : 0;
    shown.heroHpMax = hero ? hero->heroHpMax : 0;
    shown.soldId = hero ? hero->soldId : 0;
    shown.soldNum = hero ? hero->soldNum : 0;
    shown.soldNumMax = hero ? hero->soldNumMax : 0;
    shown.energyCount = record->energy;
    shown.isDied = record->isDie == GodsWarUtil::DIED_INDEX;
    shown.armyType = record->armyType;
    shown.buffs.Clear();
    // Null entries are dropped here, so the bar counts only real buffs.
    for (const Ref<wire::GodsWarBuffItem>& buff : record->buffIds) {
        if (buff) {
            shown.buffs.Add(buff);
        }
    }
    // Runs after the base has placed the unit, so the death effect appears on the cell of this
    // last record.
    if (shown.isDied) {
        Died();
    }
}

void WarCharactorItem::SerHero() {
    const Ref<HeroDefine> hero = Hero(warCharactor->heroId);
    headIcon->SetSprite(hero ? UISprite(hero->headIcon) : nullptr);
}

// A unit that cannot act is drawn grey, and so is every unit while there is no manager to ask.
void WarCharactorItem::UpdateActionState() {
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    if (manager && manager->CanAction(area)) {
        UISpecialEffectExtension::ResetSpecialEffect(headIcon);
    } else {
        UISpecialEffectExtension::SetSaturation(headIcon, 0);
    }
}

void WarCharactorItem::UpdateCampBuff() {
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    List<std::string> auras;
    if (board && board->DataManager && area && area->currPoint) {
        // Looks at the cells around the unit for army types of 1 or more and collects the effects
        // of their rows. Two neighbours with the same effect give it once.
        for (const Location& around :
             GodsWarUtil::GetAround(Location(area->currPoint->x, area->currPoint->y))) {
            const Ref<WarTerrain> cell = board->DataManager->GetTerrain(around);
            if (!cell || cell->ArmyType < 1) {
                continue;
            }
            const Ref<GodsWarArmyIconDefine> row =
                TabtoyLoaderExtension::ToGodsWarArmyIconDefine.Find(cell->ArmyType);
            if (row && !row->effect.empty() && !auras.Contains(row->effect)) {
                auras.Add(row->effect);
            }
        }
    }
    // Hiding everything first lets the effect of a camp go out once the unit has moved away from
    // it. The nodes stay in effects and are only switched on again when needed.
    HideEffect(true);
    for (const std::string& aura : auras) {
        SetBuff(aura);
    }
}

// Only buffs gained with this record show their effect. At the next SetData UpdateCampBuff hides
// it, and it is not shown again for a buff that the unit already had.
void WarCharactorItem::UpdateMapBuff() {
    for (const Ref<wire::GodsWarBuffItem>& buff : buffGot) {
        const Ref<GodsWarBuffDefine> row =
            TabtoyLoaderExtension::ToGodsWarBuffDefine.Find(buff->id);
        if (row && !row->effect.empty()) {
            SetBuff(row->effect);
        }
    }
}

void WarCharactorItem::SetTreeState() {
    const bool forest = warTerrain && warTerrain->TerrainType == SenLin;
    // Changes the alpha alone and keeps the picture's colour; outside the forest it goes back to
    // 1.
    headIcon->SetColor(headIcon->color().WithAlpha(forest ? ForestAlpha : 1));
}

void WarCharactorItem::UpdateFogView() {
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    // With no board or fog manager the unit stays hidden, so that nothing is given away before the
    // fog is known.
    const bool visible = board && board->FogManager && board->FogManager->IsLight(posId);
    Root->SetActive(visible);
    // The bar hangs under another parent than the unit, so hiding Root would not take it along.
    HpUI->SetVisible(visible);
    if (!visible) {
        HideEffect(true);
    }
}

void WarCharactorItem::SetBuff(const std::string& type) {
    // An effect already made is reused by its name. An entry whose node is gone counts as missing
    // and is made anew.
    if (const Handle<Node>* shown = effects.Find(type); shown && *shown) {
        (*shown)->SetActive(true);
        return;
    }
    CreateBuff(type);
}

void WarCharactorItem::CreateBuff(const std::string& effectName) {
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    if (!board || !board->EffectManager) {
        return;
    }
    const Handle<Node> effect =
        board->EffectManager->CreateEffectWithParent(effectName, node(), {0, 0, 0}, 0);
    // Only an effect that was really made is filed, so a failed one is tried again at the next
    // call.
    if (effect) {
        effect->SetActive(true);
        effects.Set(effectName, effect);
    }
}

void WarCharactorItem::HideEffect(bool hide) {
    for (const auto& [name, effect] : effects) {
        if (effect) {
            effect->SetActive(!hide);
        }
    }
}

// Gives the effects back for good, where HideEffect only switches them off. The dictionary is
// emptied even without a board, so no handle to a returned node stays behind.
void WarCharactorItem::ReleaseEffect() {
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    if (board && board->EffectManager) {
        for (const auto& [name, effect] : effects) {
            if (effect) {
                board->EffectManager->ReleaseEffect(effect);
            }
        }
    }
    effects.Clear();
}

void WarCharactorItem::Died() {
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    if (board && board->EffectManager) {
        // The effect is placed by position and not as a child of the unit, as it must not depend
        // on an object that soon goes back.
        board->EffectManager->CreateEffect(WarEffectType::Die, node()->LocalPosition(),
                                           GodsWarUtil::DIE_EFFECT_DURATION);
    }
    // Tied to this unit and its own manager, so that a board closed meanwhile is not reached.
    dying = Tweens::DelayedCall(ReleaseAfterDeath, {this, [this] {
                                                        if (owner) {
                                                            owner->ReleaseCharator(this);
                                                        }
                                                    }});
}

// The units of the board.

void WarCharactorManager::CreateCharator(const Ref<wire::GodsWarArea>& data) {
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    if (!data || !board || !board->ObjManager) {
        return;
    }
    board->ObjManager->armyCreater->CreateObj<WarCharactorItem>(
        {this, [this, data](Handle<WarCharactorItem> item, int) {
             // The delayed call of Died goes through owner, so each unit needs it set. SetData has
             // to precede AddToList, because the key is the server id that it stores.
             item->owner = this;
             item->SetData(data);
             item->HpUI->node()->SetParent(hpParent, false);
             AddToList(*data, item);
         }});
}

void WarCharactorManager::UpdateAllCharator() {
    // The dead are gathered first and removed after the loop, since removing from all while
    // walking it would upset the walk. Only the entries go here; the objects are returned by the
    // call that Died set up.
    List<int> died;
    for (const auto& [id, item] : all) {
        if (!item) {
            continue;
        }
        item->UpdateNewArea();
        if (item->isDied) {
            died.Add(id);
        }
    }
    for (const int id : died) {
        RemoveFromDictionary(id);
    }
}

// Returns the object only and leaves the dictionaries alone; they are cleared by
// RemoveFromDictionary or ReleaseAll.
void WarCharactorManager::ReleaseCharator(const Handle<WarCharactorItem>& charactorItem) {
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    if (charactorItem && board && board->ObjManager) {
        board->ObjManager->armyCreater->ReleaseObj(charactorItem->node());
    }
}

void WarCharactorManager::RemoveFromDictionary(int serverId) {
    // The side is not known from the id, so both side dictionaries are tried.
    enemys.Remove(serverId);
    selfs.Remove(serverId);
    all.Remove(serverId);
}

void WarCharactorManager::AddToList(const wire::GodsWarArea& area,
                                    const Handle<WarCharactorItem>& item) {
    // Every army type other than ARMY_SELF goes to enemys. A unit thus stands in two dictionaries,
    // and both entries have to go when it is removed.
    AddToDic(item, area.armyType == GodsWarUtil::ARMY_SELF ? selfs : enemys);
    AddToDic(item, all);
}

void WarCharactorManager::AddToDic(const Handle<WarCharactorItem>& item,
                                   Dict<int, Handle<WarCharactorItem>>& dic) {
    dic.Set(item->serverId, item);
}

// Walks a copy of the maker's list, because ReleaseObj may change that list during the loop. The
// list also reaches dying units that the dictionaries no longer hold.
void WarCharactorManager::ReleaseAll() {
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    if (board && board->ObjManager) {
        // Units that died are back already; the rest, and any still dying, go back now.
        for (const Handle<Node>& unit :
             List<Handle<Node>>(board->ObjManager->armyCreater->objLists)) {
            if (const Handle<WarCharactorItem> item =
                    unit ? unit->GetComponent<WarCharactorItem>() : nullptr) {
                // A delayed call left running would return the object a second time, perhaps when
                // it already stands for another unit.
                if (item->dying) {
                    item->dying->Kill();
                }
                item->ReleaseEffect();
                // Without the old values, all the buffs of the next unit to use this object count
                // as new. With isDied cleared, UpdateNewArea works on it again.
                item->warCharactor = nullptr;
                item->isDied = false;
            }
            board->ObjManager->armyCreater->ReleaseObj(unit);
        }
    }
    selfs.Clear();
    enemys.Clear();
    all.Clear();
}

// Destroys the units that are still filed instead of returning them to the maker as ReleaseAll
// does, and so needs no board to be there.
void WarCharactorManager::OnDestroy() {
    for (const auto* map : {&selfs, &enemys, &all}) {
        for (const auto& [id, item] : *map) {
            if (item) {
                Destroy(item->node());
            }
        }
    }
    selfs.Clear();
    enemys.Clear();
    all.Clear();
}

}  // namespace r47
