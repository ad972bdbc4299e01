/*
 * Lists the finishers of one stage level with the reward of each place, and claims the lord's own.
 * Draw stores id and level, fetches the ranking, refills pooled rows and finds the lord's place;
 * Claim depends on all three of these values, so a Draw has to finish first, and it ends with
 * another Draw. Rewards come from the config table by level and 1-based place, both for the cells
 * of a row and for the tip after a claim, not from the server's reply.
 */
#include "game/hero_visit/windows/tigger_hero_rank_window.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/seasonal.h"
#include "config/tabtoy_loader.h"
#include "core/date_time_utils.h"
#include "engine/canvas/label.h"
#include "game/common/hero_visit/tigger_hero_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "texts/activity.h"
#include "texts/hero_visit.h"
#include "texts/player.h"
#include "ui/effects/ui_effects.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(TiggerHeroRankItem, Component,
              Fields(threeIcon, indexTxt, nameText, timeText, reward),
              Optional(gotRewardButtonTxt));
R47_COMPONENT(TiggerHeroRankWindow, WindowBase,
              Fields(rankItemMod, myRankItem, gotBtn, myIndex, emptyObj),
              Methods(OnGetRewardClick));

namespace {

// At least this many places are listed, finishers or not.
constexpr int ListedPlaces = 20;

// Pads 7 to "07" and leaves 12 as it is.
std::string TwoDigits(int value) { return Format("{0}{1}", value < 10 ? "0" : "", value); }

// Level, then place; the first row of a pair wins.
const Dict<int, Dict<int, Ref<TiggerHeroRankRewardDefine>>>& RewardIndex() {
    // Built once, on the first call, so the config has to be loaded by then; later calls share the
    // same index.
    static const Dict<int, Dict<int, Ref<TiggerHeroRankRewardDefine>>> index = [] {
        Dict<int, Dict<int, Ref<TiggerHeroRankRewardDefine>>> built;
        for (const Ref<TiggerHeroRankRewardDefine>& row :
             TabtoyLoader::Config().TiggerHeroRankReward) {
            built.TryAdd(row->level, {});
            built[row->level].TryAdd(row->rank, row);
        }
        return built;
    }();
    return index;
}

List<IntPair> RewardOf(int level, int place) {
    const Ref<TiggerHeroRankRewardDefine> row =
        TiggerHeroRankWindow::GetRewrdDefByLevelAndIndex(level, place);
    return row ? ParseExcelStringTool::GetIntVec2(row->rankReward, ',', ':') : List<IntPair>();
}

}  // namespace

DateTime TiggerHeroRankItem::GetDateOfMilTime(std::int64_t milTime) {
    // Whole division drops the milliseconds: 61999 becomes second 61.
    return DateTimeUtils::ToSecDataTime(milTime / 1000);
}

GamePool<ItemShowView>& TiggerHeroRankItem::RewardPool() {
    if (!pool) {
        pool.emplace(reward->node(), reward->node()->Parent(), 0);
    }
    return *pool;
}

void TiggerHeroRankItem::Show(int index, const Ref<wire::PlayerTiggerRankData>& d,
                              const wire::TiggerHeroFinish& oneRankData) {
    indexTxt->SetText(std::to_string(index));
    // Places 1 to 3 hide the number and light an icon instead: index 2 lights threeIcon[1], while
    // index 4 shows "4".
    indexTxt->SetActive(index > 3);
    for (int k = 0; k < threeIcon.Count(); ++k) {
        threeIcon[k]->SetActive(k + 1 == index);
    }
    if (d) {
        nameText->SetText(d->name);
        const DateTime at = GetDateOfMilTime(d->time);
        timeText->SetText(Localized(Texts::VisitFinishedAt, at.Year(), TwoDigits(at.Month()),
                                    TwoDigits(at.Day()), TwoDigits(at.Hour()),
                                    TwoDigits(at.Minute()), TwoDigits(at.Second())));
    } else {
        nameText->SetText(Localized(Texts::MergeVacant));
        timeText->SetText("");
    }
    GamePool<ItemShowView>& cells = RewardPool();
    // The old cells go back and the list is emptied before new ones are taken, so redrawing a row
    // does not pile up cells.
    cells.RecycleItems(std::exchange(_rewards, {}));
    // A vacant place gets its cells too, since they depend on level and place alone.
    for (const auto& [itemId, count] : RewardOf(oneRankData.level, index)) {
        const Handle<ItemShowView> cell = cells.GetItem();
        RewardRow::Show(*cell, {itemId, count});
        _rewards.Add(cell);
    }
    cells.ClearTmpRecycledItem();
}

Ref<TiggerHeroRankRewardDefine> TiggerHeroRankWindow::GetRewrdDefByLevelAndIndex(int level,
                                                                                 int index) {
    const Dict<int, Ref<TiggerHeroRankRewardDefine>>* places = RewardIndex().Find(level);
    const Ref<TiggerHeroRankRewardDefine>* row = places ? places->Find(index) : nullptr;
    if (!row) {
        // Draw asks for every listed place, so a level with rewards for 10 places logs this at
        // least ten times for a list of 20; RewardOf turns the null into an empty list.
        Log::Error("找不到level={0} index = {1}的数据", level, index);
        return nullptr;
    }
    return *row;
}

Task<> TiggerHeroRankWindow::Draw(int stageLevel, int stageId) {
    id = stageId;
    level = stageLevel;
    const Handle<TiggerHeroRankWindow> self = this;
    const Ref<wire::SC_TiggerHeroFinishRank> reply =
        co_await TiggerHeroManager::GetStageRank(id, self);
    if (!self) {
        co_return;
    }
    if (!reply) {
        FinishWindow();
        co_return;
    }
    if (!_pool) {
        _pool.emplace(rankItemMod->node(), rankItemMod->node()->Parent(), 0);
    }
    _pool->RecycleItems(std::exchange(_rows, {}));
    const Ref<wire::TiggerHeroFinish> entry = reply->rank.Find(
        [&](const Ref<wire::TiggerHeroFinish>& one) { return one->level == level; });
    // A level absent from the reply and one without finishers look the same; the rows of an
    // earlier Draw were already given back above.
    if (!entry || entry->playerData.IsEmpty()) {
        emptyObj->SetActive(true);
        myRankItem->SetActive(false);
        _pool->ClearTmpRecycledItem();
        co_return;
    }
    emptyObj->SetActive(false);
    myRankIndex = -1;
    Ref<wire::PlayerTiggerRankData> mine;
    // Three finishers give 20 rows, 17 of them vacant; 35 finishers give 35 rows.
    const int shown = std::max(ListedPlaces, entry->playerData.Count());
    for (int i = 0; i < shown; ++i) {
        const Handle<TiggerHeroRankItem> row = _pool->GetItem();
        const Ref<wire::PlayerTiggerRankData> d = entry->playerData.GetOr(i);
        row->Show(i + 1, d, *entry);
        _rows.Add(row);
        // myrank counts from 0 and myRankIndex from 1, so 4 becomes place 5. A value outside the
        // list leaves -1, which hides the lord's own row.
        if (i == entry->myrank) {
            myRankIndex = i + 1;
            mine = d;
        }
    }
    _pool->ClearTmpRecycledItem();
    myRankItem->SetActive(myRankIndex > 0);
    if (myRankIndex > 0) {
        myRankItem->Show(myRankIndex, mine, *entry);
        gotBtn->SetStatus(entry->reward != 1, entry->reward != 1);
        myIndex->SetActive(true);
    }
}

Task<> TiggerHeroRankWindow::Claim() {
    const Handle<TiggerHeroRankWindow> self = this;
    const bool claimed = co_await TiggerHeroManager::ClaimRankReward(id);
    if (!self) {
        co_return;
    }
    if (claimed) {
        // Read before the redraw below, which resets myRankIndex. A place without a reward row
        // gives an empty list and no tip.
        const List<IntPair> items = RewardOf(level, myRankIndex);
        if (!items.IsEmpty()) {
            UIUtils::SimpleItemTipsResList(items);
        }
    } else {
        UIUtils::SimpleTips(Localized(Texts::VipClaimFailed), 0.6F, 1.2F);
    }
    // Success and failure both redraw, so the claim button follows the server's reward field. Draw
    // takes the level first; both parameters are ints, so swapped arguments would still compile.
    co_await Draw(level, id);
}

}  // namespace r47
