/*
 * Runs three panels that improve one piece of equipment: level-up, strengthening and enchanting.
 * In each, ShowData stores the piece in currItem and fills the preview and the cost from the
 * tables; the click method then checks that piece and the cost and sends the request through
 * ItemManager. A successful reply is fed back into ShowData, so the panel moves on to the piece's
 * new state. The input mask belongs to the shared canvas root and not to a panel, so each click
 * method removes it on exit and OnDisable removes it too.
 */
#include "game/forge/windows/equip_pages.h"

#include "app/language_manager.h"
#include "catalog/ac_audio.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "engine/widgets/toggle.h"
#include "game/common/heroes/hero.h"
#include "game/common/items/item_manager.h"
#include "game/forge/blacksmith_manager.h"
#include "game/forge/windows/equip_cells.h"
#include "game/forge/windows/equip_window.h"
#include "texts/forge.h"
#include "texts/items.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/items.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

R47_COMPONENT(EquipLvUpPanel, Component,
              Fields(info, cost, EffectWaitTime, select, TipsTxt, attGrid, attMod, curItem,
                     nextItem, arrow, curLv, nextLv, btnSelect),
              Methods(EquipUpLevel));
R47_COMPONENT(EquipStengthenPanel, Component,
              Fields(info, cost, EffectWaitTime, selectAll, TipsTxtAll, TipsTxt, attGrid, attMod,
                     curItem, nextItem, arrow, curStar, nextStar, leftBtn, rightBtn, ConsumObj),
              Methods(EquipQHUpLevel));
R47_COMPONENT(EquipMagicPanel, Component, Fields(info, cost, fumoMod), Methods(FMClick));

namespace {

using namespace TabtoyLoaderExtension;
using Sound = AC_Audio::Items;

// Upper bound for the level that the strengthening preview looks up, whatever cap the piece has.
constexpr int MaxStrengthening = 9;

// Reads the value the piece has now, not one from the level tables. A piece without equipment
// data, or without this property, counts as 0.
float PresentValue(const Ref<ItemBase>& piece, int key) {
    const Ref<wire::EquipInfo>& equip = piece->itemData->equip;
    if (!equip) {
        return 0;
    }
    const Ref<wire::Propertys> prop =
        equip->props.Find([&](const Ref<wire::Propertys>& p) { return p->key == key; });
    return prop ? prop->value : 0;
}

// Adds the plus sign that number formatting leaves out: 12 becomes "+12" and 0 becomes "+0", while
// a negative value keeps its own minus.
std::string Signed(float value) { return (value >= 0 ? "+" : "") + GeneralNumber(value); }

// Shows one row of each entry through a pool.
template <class Fill>
void Lay(std::optional<GamePool<UpStarAddAttr>>& pool, const Handle<UpStarAddAttr>& mod,
         const Handle<Node>& grid, List<Handle<UpStarAddAttr>>& shown, int count, Fill fill) {
    // The pool is created on the first call and parented to the grid. Later calls return the old
    // rows, hand out as many as needed and fill each one before it is recorded; a count of 0
    // leaves the list empty.
    if (!pool) {
        pool.emplace(mod->node(), grid, 0);
    }
    pool->RecycleItems(shown);
    shown.Clear();
    for (int i = 0; i < count; ++i) {
        const Handle<UpStarAddAttr> row = pool->GetItem();
        fill(*row, i);
        shown.Add(row);
    }
    pool->ClearTmpRecycledItem();
}

}  // namespace

// --- level-up ---------------------------------------------------------------------------------

List<EquipLvUpPanel::PropData> EquipLvUpPanel::Compare(std::string_view current,
                                                       std::string_view next,
                                                       const Ref<ItemBase>& piece) {
    // Merges two table strings into one entry per property key, in the order in which keys first
    // appear. If the current level has key 1 at 100 and the next has key 1 at 130 and key 2 at 5,
    // the result has two entries: key 1 with both values and key 2 with only its next value
    // written.
    List<PropData> props;
    // Finds or creates the entry for a key. The returned reference points into the list, which a
    // later Add may move, so callers write through it at once and do not keep it.
    const auto entry = [&](int key) -> PropData& {
        const int at = props.FindIndex([&](const PropData& data) { return data.key == key; });
        if (at >= 0) {
            return props[at];
        }
        props.Add({.key = key, .currentVal = PresentValue(piece, key)});
        return props[props.Count() - 1];
    };
    for (const ParseExcelStringTool::Paras& pair :
         ParseExcelStringTool::ParseItemStrToListParas(current)) {
        entry(pair.key).startLvVal = pair.val;
    }
    for (const ParseExcelStringTool::Paras& pair :
         ParseExcelStringTool::ParseItemStrToListParas(next)) {
        entry(pair.key).nextLvVal = pair.val;
    }
    return props;
}

void EquipLvUpPanel::OnDisable() {
    // The panel can close while an effect is still running, so both the mask and the effect are
    // cleared here.
    UICanvasRoot::HideMask();
    cost->HideEffect();
}

void EquipLvUpPanel::ShowData(const Ref<ItemBase>& itemBase) {
    UICanvasRoot::HideMask();
    cost->HideEffect();
    currItem = itemBase;
    info->ShowData(itemBase);
    const Ref<ItemDefine> row = itemBase->ItemDefine();
    const int type = UIUtils::GetEquipType(row);
    // A piece without equipment data is treated as level 0.
    const int level = itemBase->itemData->equip ? itemBase->itemData->equip->level : 0;
    const Handle<BlackSmithManager> smith = FindManager<BlackSmithManager>();
    if (!smith) {
        return;
    }
    const Ref<EquipBaseEntity> now = smith->GetEquipByLv(row->position, type, level, true);
    const Ref<EquipBaseEntity> next = smith->GetEquipByLv(row->position, type, level + 1, false);
    if (!now || !now->DefineData) {
        return;
    }
    // A missing table row for the next level is what marks the piece as fully levelled.
    _max = !next || !next->DefineData;
    // The next level is an advance when its row has a higher quality than the current one. The
    // piece then turns into another item, which changes the level text, the button state and the
    // item previewed.
    const bool advance = !_max && next->DefineData->quality > now->DefineData->quality;
    arrow->SetActive(!_max);
    nextItem->SetActive(!_max);
    select->Show(_max ? 2 : 1);
    if (_max) {
        TipsTxt->SetText(Localized(Texts::EquipTopLevel));
    }
    curLv->SetText(Localized(Texts::ItemLevel, level));
    if (!_max) {
        nextLv->SetText(
            Localized(advance ? Texts::EquipAdvanceLevel : Texts::ItemLevel, level + 1));
        btnSelect->Show(advance ? 2 : 1);
    }
    curItem->ShowData(row->id);
    if (!_max) {
        int nextId = row->id;
        if (advance) {
            // The second comma-separated field of data names the item that the piece advances to:
            // "7,1205" gives 1205. If it is missing, not a number or not positive, the error is
            // logged and the preview keeps the present item.
            const std::optional<int> read = TryParseInt(Split(row->data, ',').GetOr(1));
            if (read && *read > 0) {
                nextId = *read;
            } else {
                Log::Error("{0}{1}", LogText(Texts::EquipAdvanceUnreadable, row->id), row->data);
            }
        }
        nextItem->ShowData(nextId);
    }
    const List<PropData> props =
        Compare(now->DefineData->prop, _max ? "" : next->DefineData->prop, itemBase);
    Lay(attPool_, attMod, attGrid, atts_, props.Count(), [&](UpStarAddAttr& cell, int i) {
        // The gain is the difference between the two table values, while the first number is what
        // the piece really has. Table values of 100 and 130 show "+30" beside the present value.
        const PropData& data = props[i];
        cell.Show(UIUtils::PropertyName(data.key), GeneralNumber(data.currentVal),
                  _max ? "" : Signed(data.nextLvVal - data.startLvVal));
    });
    if (!_max) {
        // The price of a level stands in the row of the level being left, unlike strengthening,
        // which reads it from the level being reached.
        cost->ShowItem(ParseExcelStringTool::ParseItemStrToListParas(now->DefineData->consume));
    }
}

// Checks run from the firmest limit to the one easiest to mend: top level, hero cap, then
// materials, each with its own tip. The request goes out only when all of them pass, and oper is
// handed on unchanged.
Task<> EquipLvUpPanel::EquipUpLevel(int oper) {
    if (!currItem) {
        co_return;
    }
    if (_max) {
        UIUtils::SimpleTips(Texts::EquipMaxed);
        co_return;
    }
    const int level = currItem->itemData->equip ? currItem->itemData->equip->level : 0;
    // Reaching the cap is enough to stop: with a cap of 40, a level 40 piece is refused and a
    // level 39 piece may go up.
    if (level >= Hero::ToCanLevelUpMaxLevel()) {
        UIUtils::SimpleTips(Texts::EquipHeroCap);
        co_return;
    }
    if (!cost->enaugh) {
        UIUtils::SimpleTips(Texts::EquipUpShort);
        co_return;
    }
    const Ref<ItemBase> result = co_await Manager<ItemManager>().EquipUpLv(currItem, oper);
    // A null result means that the upgrade did not happen, so there is no sound, mask or redraw.
    if (!result) {
        co_return;
    }
    AudioManagerExtension::PlaySound(Sound::zhuangbei_shengji);
    UICanvasRoot::OpenMask();
    // The mask goes however the wait ends, also when the page goes first.
    const ScopeExit unmask([] { UICanvasRoot::HideMask(); });
    cost->ShowEffect();
    // The wait comes before the redraw, so the old numbers stay on screen while the effect plays.
    co_await Wait::Seconds(EffectWaitTime, this);
    ShowData(result);
    cost->HideEffect();
}

// --- strengthening ----------------------------------------------------------------------------

void EquipStengthenPanel::OnDisable() {
    UICanvasRoot::HideMask();
    cost->HideEffect();
}

void EquipStengthenPanel::ShowData(const Ref<ItemBase>& itemBase) {
    currItem = itemBase;
    info->ShowData(itemBase);
    const Ref<ItemDefine> row = itemBase->ItemDefine();
    const int cap = EquipTables::FindEquipQHMaxLevelByQuality(row->grade, row->position);
    // A cap of 0 means that this grade and position cannot be strengthened. The panel switches to
    // its notice and the remaining parts are left unfilled.
    if (cap == 0) {
        selectAll->Show(2);
        TipsTxtAll->SetText(Localized(Texts::QhNone));
        return;
    }
    selectAll->Show(1);
    // Here q is the present level and n the one previewed. With q = 4 and a cap of 7, n is 5, the
    // stars show 4 and 5, and the next row supplies the cost. With q = 7 the piece is at its cap,
    // because 8 > 7, and the stars show 7 of 7.
    const int q = itemBase->itemData->equip ? itemBase->itemData->equip->qhLevel : 0;
    const int n = std::clamp(q + 1, 0, MaxStrengthening);
    const Ref<EquipQHDefine> now = EquipTables::ToEquipQhDefineByLevel(q, row->position);
    const Ref<EquipQHDefine> next = EquipTables::ToEquipQhDefineByLevel(n, row->position);
    const bool atCap = q + 1 > cap;
    curStar->ShowData(atCap ? cap : std::max(n - 1, 0), cap, true);
    TipsTxt->node()->Parent()->SetActive(atCap);
    if (atCap) {
        TipsTxt->SetText(Localized(Texts::QhTop));
    }
    for (const Handle<ButtonEffect>& button : {leftBtn, rightBtn}) {
        button->SetStatus(atCap, atCap);
    }
    ConsumObj->SetActive(!atCap);
    arrow->SetActive(!atCap);
    nextItem->SetActive(!atCap);
    if (!atCap) {
        nextStar->ShowData(n, cap, true);
    }
    curItem->ShowData(row->id);
    if (!atCap) {
        nextItem->ShowData(row->id);
    }
    // At the cap there is no next step, so the present row is used just to list which properties
    // are affected. A missing row gives an empty list.
    const Ref<EquipQHDefine> shown = atCap ? now : next;
    const List<ParseExcelStringTool::Paras> gains =
        shown ? ParseExcelStringTool::ParseAttrStrToListParas(shown->prop1)
              : List<ParseExcelStringTool::Paras>();
    Lay(attPool_, attMod, attGrid, atts_, gains.Count(), [&](UpStarAddAttr& cell, int i) {
        const ParseExcelStringTool::Paras& gain = gains[i];
        const float present = PresentValue(itemBase, gain.key);
        // The table value is added to what the piece has, so it acts as a step and not as a total:
        // 200 with a gain of 15 previews 215. The level-up panel subtracts two table values
        // instead.
        cell.Show(gain.strKey, GeneralNumber(present),
                  atCap ? "" : GeneralNumber(present + gain.val));
    });
    if (!atCap && next) {
        cost->ShowItem(ParseExcelStringTool::ParseItemStrToListParas(next->consume));
    }
}

// Refuses pieces that cannot be strengthened, then those at the top, then a cost that is not
// covered, before anything is sent.
Task<> EquipStengthenPanel::EquipQHUpLevel(int oper) {
    if (!currItem) {
        co_return;
    }
    if (!currItem->CanIntensify()) {
        UIUtils::SimpleTips(Texts::QhGrade);
        co_return;
    }
    if (currItem->IsMaxQHLevel()) {
        UIUtils::SimpleTips(Texts::EquipMaxed);
        co_return;
    }
    if (!cost->enaugh) {
        UIUtils::SimpleTips(Texts::QhShort);
        co_return;
    }
    // Unlike level-up, the mask and the effect start before the request, so input is blocked while
    // the reply is pending. The guard removes the mask on every way out of the coroutine.
    UICanvasRoot::OpenMask();
    const ScopeExit unmask([] { UICanvasRoot::HideMask(); });
    cost->ShowEffect();
    const Ref<ItemBase> result = co_await Manager<ItemManager>().EquipQHLv(currItem, oper);
    if (result) {
        AudioManagerExtension::PlaySound(Sound::zhuangbei_qianghua);
    }
    // The wait also runs after a failed request, so the effect that has already started can play;
    // only the sound and the redraw depend on success.
    co_await Wait::Seconds(EffectWaitTime, this);
    if (result) {
        ShowData(result);
    }
    cost->HideEffect();
}

// --- enchanting -------------------------------------------------------------------------------

Dict<int, float> EquipMagicPanel::MaxFumoValues() {
    // Collects the highest value that the enchanting table gives for each property key, over all
    // rows.
    Dict<int, float> most;
    for (const Ref<EquipFMDefine>& row : TabtoyLoader::Config().EquipFM) {
        for (const ParseExcelStringTool::Paras& pair :
             ParseExcelStringTool::ParseAttrStrToListParas(row->prop)) {
            if (!most.ContainsKey(pair.key)) {
                // Seeding with the lowest float lets the first real value win even when it is
                // negative: -5 and -3 give -3, where a start of 0 would wrongly stay 0.
                most.Add(pair.key, std::numeric_limits<float>::lowest());
            }
            float& value = most.GetOrAdd(pair.key);
            value = std::max(value, pair.val);
        }
    }
    return most;
}

void EquipMagicPanel::OnDisable() {
    UICanvasRoot::HideMask();
    cost->HideEffect();
}

void EquipMagicPanel::ShowData(const Ref<ItemBase>& itemBase) {
    const Dict<int, float> ceilings = MaxFumoValues();
    currItem = itemBase;
    if (info) {
        info->ShowData(itemBase);
    }
    if (!fumoPool) {
        fumoPool.emplace(fumoMod->node(), fumoMod->node()->Parent(), 0);
    }
    const Ref<EquipFMExtDefine> slots = EquipTables::FumoSlotsOf(itemBase->ItemDefine()->grade);
    // A quality without slots shows none, and offers nothing to enchant.
    fumoPool->RecycleItems(rows_);
    rows_.Clear();
    if (!slots) {
        fumoPool->ClearTmpRecycledItem();
        // The cost is emptied before it is hidden, so the price of the piece shown before does not
        // remain in it.
        cost->ShowItem({});
        cost->SetActive(false);
        return;
    }
    const Dict<int, std::optional<FumoData>> fumos = itemBase->PropsFumo();
    // Slots are numbered from 1, and the same number is the key into the enchantments and the
    // position sent with the request.
    for (int k = 1; k <= slots->count; ++k) {
        const Handle<FumoAttrUI> row = fumoPool->GetItem();
        const std::optional<FumoData> data = fumos.GetOr(k);
        if (data && !data->parasList.IsEmpty()) {
            const ParseExcelStringTool::Paras& first = data->parasList.First();
            // Only the first property of a slot is shown, together with the highest value the
            // table allows for that property.
            row->SetData(first, k, ceilings.GetOr(first.key));
        } else {
            // An absent or empty enchantment gets the default look. Its toggle is switched off
            // because the row comes from the pool and may still be on from an earlier use.
            row->Default(k);
            if (row->toggle) {
                row->toggle->SetOn(false);
            }
        }
        rows_.Add(row);
    }
    fumoPool->ClearTmpRecycledItem();
    // Ticks the slot that was enchanted last, so the player can repeat it after a redraw. This
    // runs once all rows are built, so that filling them cannot undo it; if no row has that
    // position, none is ticked here.
    for (const Handle<FumoAttrUI>& row : rows_) {
        if (row->pos == _selectedPos && row->toggle) {
            row->toggle->SetOn(true);
        }
    }
    cost->SetActive(true);
    cost->ShowItem(ParseExcelStringTool::ParseItemStrToListParas(slots->consume));
}

Task<> EquipMagicPanel::FMClick() {
    if (!currItem) {
        co_return;
    }
    // Takes the first row whose toggle is on; rows without a toggle cannot be chosen.
    const Handle<FumoAttrUI> selected = rows_.Find(
        [](const Handle<FumoAttrUI>& row) { return row->toggle && row->toggle->IsOn(); });
    if (!selected) {
        UIUtils::SimpleTips(Texts::FumoPickSlot);
        co_return;
    }
    if (!cost->enaugh) {
        UIUtils::SimpleTips(Texts::FumoShort);
        co_return;
    }
    UICanvasRoot::OpenMask();
    const ScopeExit unmask([] { UICanvasRoot::HideMask(); });
    cost->ShowEffect();
    // Stored before the request because ShowData recycles the rows and then reads this position to
    // tick the slot again.
    _selectedPos = selected->pos;
    const Ref<ItemBase> result = co_await Manager<ItemManager>().EquipFumo(currItem, _selectedPos);
    if (result) {
        AudioManagerExtension::PlaySound(Sound::zhuangbei_fumo);
        // The redraw comes before the wait here, so the new values are already visible while the
        // effect runs on.
        ShowData(result);
    }
    // A fixed second, waited after a failed request as well, before the effect is hidden.
    co_await Wait::Seconds(1, this);
    cost->HideEffect();
}

}  // namespace r47
