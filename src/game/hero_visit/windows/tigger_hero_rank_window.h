// The finish ranking of one hero-visit stage: the first lords to finish it, each with the time and
// the reward of the place, the lord's own place, and the claim of its reward.
#pragma once

#include "base/date_time.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"
#include "net/wire/seasonal.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class ButtonEffect;
class ItemShowView;
class Label;

class TiggerHeroRankItem : public Component {
public:
    List<Handle<Node>> threeIcon;
    Handle<Label> indexTxt;
    Handle<Label> nameText;
    Handle<Label> timeText;
    Handle<ItemShowView> reward;
    Handle<Label> gotRewardButtonTxt;

    // `index` counts from 1; `d` is none past the last finisher.
    void Show(int index, const Ref<wire::PlayerTiggerRankData>& d,
              const wire::TiggerHeroFinish& oneRankData);
    GamePool<ItemShowView>& RewardPool();
    const List<Handle<ItemShowView>>& rewards() const { return _rewards; }

    // The local time of a moment in milliseconds, in whole seconds.
    static DateTime GetDateOfMilTime(std::int64_t milTime);

private:
    std::optional<GamePool<ItemShowView>> pool;
    List<Handle<ItemShowView>> _rewards;
};

class TiggerHeroRankWindow : public WindowBase {
public:
    Handle<TiggerHeroRankItem> rankItemMod;
    Handle<TiggerHeroRankItem> myRankItem;
    Handle<ButtonEffect> gotBtn;
    Handle<Node> myIndex;
    Handle<Node> emptyObj;
    int level = 0;
    int id = 0;
    int myRankIndex = -1;

    void Show(int stageLevel, int stageId) { Draw(stageLevel, stageId); }
    void OnGetRewardClick() { Claim(); }
    // The reward of a place of a level; none, with an error in the log, without a row.
    static Ref<TiggerHeroRankRewardDefine> GetRewrdDefByLevelAndIndex(int level, int index);

    const List<Handle<TiggerHeroRankItem>>& rows() const { return _rows; }

private:
    Task<> Draw(int stageLevel, int stageId);
    Task<> Claim();

    std::optional<GamePool<TiggerHeroRankItem>> _pool;
    List<Handle<TiggerHeroRankItem>> _rows;
};

}  // namespace r47
