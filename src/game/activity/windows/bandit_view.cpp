/*
 * Fills the bandit hunt's page and its target cells. Both the awaited reply and later pushes end
 * in BanditView::SetData, which keeps the panel and has Init sort the targets, set the countdown
 * and hand the list to the grid. Each cell draws itself from its own entry and sends its own
 * claim. The pausing_ flag, set by WaitForShow and cleared by AllowExit, tells OnEnable and
 * OnDisable whether the page is holding back the item tips.
 */
#include "game/activity/windows/bandit_view.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/activities.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/activity/bandit_manager.h"
#include "game/common/faces/world.h"
#include "net/wire/worldmap.h"
#include "texts/activity.h"
#include "texts/items.h"
#include "ui/effects/ui_effects.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/sliders.h"

namespace r47 {

using BanditListItemUI = BanditListItem::UI;
using BanditViewUI = BanditView::UI;
R47_RECORD(BanditListItemUI, Fields(reawrds, btnShowName, button, getBtn, unfinishedBtn, slider,
                                    progress, describe, state1, state2, redpoint));
R47_RECORD(BanditViewUI, Fields(countdown, banditList), Optional(topImage));
R47_COMPONENT(BanditListItem, EasyGridItem, Fields(ui), Methods(OnClick_GetReward));
R47_COMPONENT(BanditView, Component, Fields(ui), Methods(OnClick_Goto));

namespace {

BanditManager& Bandits() { return Manager<BanditManager>(); }

}  // namespace

void BanditListItem::SetData(const Any& entry) {
    data = entry.As<Ref<wire::BanditOne>>();
    RefreshUI();
}

// State 0 is unfinished, 1 can be claimed and 2 has been claimed. With 3 done of 5 the label reads
// 3/5 and the slider stands at 3 between 0 and 5. If the target has no table row, the cell stays
// as it was.
void BanditListItem::RefreshUI() {
    const Ref<BanditDefine> row = TabtoyLoaderExtension::ToBanditDefine(data->id);
    if (!row) {
        return;
    }
    // A pair that is not two numbers is left out.
    ui.reawrds->UpdateList(ParseExcelStringTool::GetIntVec2(row->award));
    ui.describe->SetText(Localized(row->descId));
    ui.progress->SetText(Format("{0}/{1}", data->currNum, row->num));
    ui.slider->Init(static_cast<float>(data->currNum), 0, static_cast<float>(row->num));
    ui.state1->SetActive(data->state == 0);
    ui.unfinishedBtn->SetActive(data->state == 0);
    ui.state2->SetActive(data->state != 0);
    ui.getBtn->SetActive(data->state != 0);
    ui.redpoint->SetActive(data->state == 1);
    if (data->state == 1) {
        ui.button->SetStatus(false, false);
        ui.btnShowName->SetText(Localized(Texts::RewardReceive));
    } else if (data->state == 2) {
        ui.button->SetStatus(true, true);
        ui.btnShowName->SetText(Localized(Texts::VisitRewardTaken));
    }
}

void BanditListItem::OnClick_GetReward() {
    if (!data) {
        return;
    }
    if (data->state == 0) {
        UIUtils::SimpleTips(Localized(Texts::BanditUnfinished));
        return;
    }
    // The claim names the target by idx, not by id, which is the key of its table row.
    Bandits().Send_GetRewardItem(data->idx);
}

void BanditView::Awake() { Bandits().push_callback = {this, &BanditView::SetData}; }

// A null reply returns false before the tips are paused, so a page that got no panel does not hold
// them back.
Task<bool> BanditView::WaitForShow() {
    const Ref<wire::SC_BanditPanel> panel = co_await Bandits().Send_GetBanditPanel();
    data = panel;
    if (!panel) {
        co_return false;
    }
    SetData(panel);
    pausing_ = true;
    UIUtils::PauseItemTips(true);
    co_return true;
}

bool BanditView::AllowExit() {
    // Cleared first, so that an OnDisable that follows the exit does not resume the tips a second
    // time.
    pausing_ = false;
    UIUtils::ResumeItemTips();
    return true;
}

void BanditView::OnEnable() {
    if (pausing_) {
        UIUtils::PauseItemTips(false);
    }
}

// Left for the world map, or hidden with its window: the tips of the rest of the game go on.
void BanditView::OnDisable() {
    if (pausing_) {
        UIUtils::ResumeItemTips();
    }
}

// The panel must not be null: Init reads it unchecked. WaitForShow tests its reply before coming
// here.
void BanditView::SetData(Ref<wire::SC_BanditPanel> panel) {
    data = std::move(panel);
    Init();
}

void BanditView::Init() {
    bandits = List<Ref<wire::BanditOne>>(data->bos);
    bandits.SortBy([](const Ref<wire::BanditOne>& target) { return target->id; });
    UIUtils::SetCountDownTimeWithEndCh(ui.countdown, data->endTime);
    ui.banditList->UpdateList(bandits);
}

Task<> BanditView::Goto() {
    // Taken before the wait; nothing after it reads a member, so the search does not need the page
    // to outlive the move to the map. The list is in id order: with 1 claimed and 2 and 3
    // unfinished, the search is for 2.
    const List<Ref<wire::BanditOne>> targets = bandits;
    co_await UIUtils::EnterWorldMapAt(-1, -1, true);
    const Ref<wire::BanditOne> next =
        targets.Find([](const Ref<wire::BanditOne>& target) { return target->state == 0; });
    const Ref<BanditDefine> row = next ? TabtoyLoaderExtension::ToBanditDefine(next->id) : nullptr;
    if (!row) {
        UIUtils::SimpleTips(Localized(Texts::BanditAllHunted));
        co_return;
    }
    UIUtils::SendWorldSearch(wire::CS_Search{.sceneType = row->type, .level = row->lv, .arg = -1});
}

}  // namespace r47
