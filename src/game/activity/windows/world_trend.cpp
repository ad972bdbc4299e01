/*
 * Draws the parts of the world trend's screens from values that their callers pass in. A stage
 * button keeps its state and index from SetShow and reports the index through OnClickAction. The
 * rank window hands its rows one entry each of the event's reward list, a row builds a cell for
 * each item, and the player's own place comes separately from the server through ShowIndex.
 */
#include "game/activity/windows/world_trend.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/worldmap.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/slider.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_show_controler.h"
#include "game/common/items/item_show_view.h"
#include "net/server_connector.h"
#include "net/wire/worldmap.h"
#include "texts/activity.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(WorldTrendStatge, Component,
              Fields(Lock, NameText, HighLightImg, NormalLightImg, NorMalTextColor,
                     HighLightTextColor),
              Optional(ProgressBar, redPoint), Methods(OnButtonClicked, OnNormalButtonClicked));
R47_COMPONENT(StageDescriptionView, Component, Fields(Text));
R47_COMPONENT(WorldTrendScoreView, Component, Fields(Text, GotIcon, ItemShow), Optional(Slider),
              Methods(OnBottonClicked));
R47_COMPONENT(WorldTrendStages, Component);
R47_COMPONENT(WorldTrendRankElement, Component, Fields(ItemShowMod));
R47_COMPONENT(WorldTrendRankWindow, WindowBase, Fields(PlayerIndex, ElemList, VertLayout));

namespace {}  // namespace

// A locked stage shows the lock and the normal image but no name or progress bar. The current
// stage gets the highlight image and colour, a passed one the normal image and colour.
void WorldTrendStatge::SetShow(StageState state, const std::string& stageName, int index) {
    _state = state;
    _index = index;
    NameText->SetText(stageName);
    Lock->SetActive(state == StageState::StageLocked);
    NameText->SetActive(state != StageState::StageLocked);
    if (state == StageState::InThisStage) {
        NameText->SetColor(HighLightTextColor);
    } else if (state == StageState::Stagepassed) {
        NameText->SetColor(NorMalTextColor);
    }
    HighLightImg->SetActive(state == StageState::InThisStage);
    NormalLightImg->SetActive(state != StageState::InThisStage);
    // The bar is an optional field, so a stage may have none.
    if (ProgressBar) {
        ProgressBar->SetActive(state != StageState::StageLocked);
    }
}

void WorldTrendStatge::OnButtonClicked() {
    if (_state != StageState::StageLocked && OnClickAction) {
        OnClickAction(_index);
    }
}

// Unlike OnButtonClicked this passes on the tap of a locked stage too, so the receiver of
// OnClickAction must expect its index.
void WorldTrendStatge::OnNormalButtonClicked() {
    if (OnClickAction) {
        OnClickAction(_index);
    }
}

void StageDescriptionView::Show(const std::string& text) { Text->SetText(text); }

void WorldTrendScoreView::Show(std::int64_t scoreNum, int gropId, bool isGot,
                               std::int64_t thisScore) {
    Text->SetText(Localized(Texts::TrendScore, scoreNum, thisScore));
    GotIcon->SetActive(isGot);
    ItemShow->SetActive(!isGot);
    // A step whose drop group is empty keeps its icon.
    const List<IntPair> items = UIUtils::ToFixedDropItemsList(gropId);
    // The icon is that of the group's first item; once the reward is taken the image is hidden and
    // needs none.
    if (!isGot && !items.IsEmpty()) {
        ItemShow->SetSprite(UIUtils::GetItemIconByConfigID(items[0].x));
    }
}

void WorldTrendRankElement::Show(const List<IntPair>& items) {
    // ItemShowMod is only the template: it stays hidden, and the cells are copies of it under the
    // same parent.
    ItemShowMod->node()->SetActive(false);
    // The cells of an earlier showing go, rather than stay beside the new ones.
    for (const Handle<ItemShowView>& cell : _itemList) {
        if (cell) {
            Destroy(cell->node());
        }
    }
    _itemList.Clear();
    for (const IntPair& item : items) {
        const Handle<ItemShowView> cell = Instantiate(ItemShowMod, ItemShowMod->node()->Parent());
        cell->node()->SetLocalScale(ItemShowMod->node()->LocalScale());
        // The copy comes from a hidden template, so it has to be switched on.
        cell->node()->SetActive(true);
        New<ItemShowControler>()->SetConfigID(item.x, item.y)->ShowItemToView(*cell);
        _itemList.Add(cell);
    }
}

void WorldTrendRankWindow::OnStart() {
    WindowBase::OnStart();
    Fit();
}

Task<> WorldTrendRankWindow::Fit() {
    // Switching the group off for a frame makes it lay out its children afresh.
    VertLayout->SetEnabled(false);
    co_await Wait::NextFrame(this);
    VertLayout->SetEnabled(true);
}

void WorldTrendRankWindow::Show(int rolrEventId) {
    if (const Ref<RoleEventDefine> event = TabtoyLoaderExtension::ToRoleEventDefine(rolrEventId)) {
        const List<std::string> entries = Split(event->rankRewardList, ',');
        // Entries beyond the window's rows have no row to show them.
        for (int i = 0; i < entries.Count() && i < ElemList.Count(); ++i) {
            // An entry that is not a number becomes drop group 0: with the list 11,x,13 the rows
            // get the groups 11, 0 and 13.
            ElemList[i]->Show(UIUtils::ToFixedDropItemsList(TryParseInt(entries[i]).value_or(0)));
        }
    }
    // Not awaited, so the rewards do not wait for the player's place; it is asked for even when
    // the event id is unknown.
    ShowIndex();
}

Task<> WorldTrendRankWindow::ShowIndex() {
    const Ref<wire::SC_GetMyRank> reply =
        co_await Manager<ActivityManager>().AskWorldTrendRank(this);
    if (!reply) {
        UIUtils::SimpleTips(Localized(Texts::TrendRankFailed), 0.6F, 1.2F);
        co_return;
    }
    // Index 0 means that the player has no place.
    PlayerIndex->SetText(reply->index != 0
                             ? ToString(reply->index) + Localized(Texts::TrendRankSuffix)
                             : Localized(Texts::TrendNotRanked));
}

}  // namespace r47
