/*
 * Shows the honours of one kind at a time, each row with a progress bar and a chest for each step.
 * A tab's choice runs through Select to the list, its rows and their chests, and one click handler
 * is passed down the same way. A pressed chest calls that handler, which brings its drop, honour
 * id and target back to the window. The window opens a preview, and from there the claim is sent
 * and the items are shown.
 */
#include "game/quests/achievements/achievement_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/faces/items.h"
#include "game/common/jumps.h"
#include "game/common/quests/task_row.h"
#include "texts/heroes.h"
#include "texts/quests.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/number_texts.h"

namespace r47 {

using AchievementItemData = AchievementItem::TransformData;
R47_RECORD(AchievementItemData, Fields(contentTxt, numTxt, iconImg, progressImg, gridCount));
R47_COMPONENT(AchievementRewardItem, UIRewardItemBase, Optional(lineObj, width));
R47_COMPONENT(AchievementItem, Component, Fields(data));
R47_COMPONENT(AchievementListView, RecyclingList, Optional(bottomObj));
R47_COMPONENT(AchievementWindow, WindowBase, Fields(toggleGroup, view), Methods(OnClose));

namespace {

AchievementManager& Honors() { return Manager<AchievementManager>(); }

}  // namespace

R47_JUMP("OpenAchievementWindow", [](const JumpArgs&) {
    if (const Handle<AchievementWindow> window =
            UIManager::Instance().OpenWindow<AchievementWindow>()) {
        window->ShowData();
    }
});

// A chest.

void AchievementRewardItem::SetData(const Ref<wire::HonorAward>& data, int id, int current,
                                    int maxvalue, int currentIndex, int max,
                                    HonorChestClick onClick) {
    // honorData and score must be set before SetPosition and SetState, which read them.
    honorData = data;
    honorId = id;
    dropId = data->award;
    score = data->tarVal;
    OnClick = std::move(onClick);
    node()->name = Format("step{0}", score);
    valueLbl->SetText(UIUtils::ResourceFormatByInt(score));
    UIRewardItemBase::SetState(current, score, data->state == 2);
    SetPosition(currentIndex, max, maxvalue);
    // Runs after the base class's SetState, so this choice of stateSelect is the one that stands.
    SetState(current);
}

// Chests stand at equal distances whatever their targets, matching the equal shares in
// AchievementItem::Fill. With width 600 and three steps they stand at 200, 400 and 600. The line
// is hidden on a chest whose target is the honour's maximum.
void AchievementRewardItem::SetPosition(int current, int max, int maxvalue) {
    const float at = max > 0 ? static_cast<float>(current) * width / static_cast<float>(max) : 0;
    node()->SetAnchoredPosition({at, 0});
    if (lineObj) {
        lineObj->SetActive(score < maxvalue);
    }
}

void AchievementRewardItem::SetState(int current) {
    if (!stateSelect) {
        return;
    }
    // A claimed step stays Recieved whatever the progress. Otherwise, for a target of 50, progress
    // 49 shows Doing and 50 shows Done.
    stateSelect->Show(static_cast<int>(honorData->state == 2 ? AwardItemState::Recieved
                                       : current < score     ? AwardItemState::Doing
                                                             : AwardItemState::Done));
}

// The score sent along is the step's target, by which the server request later names the step.
// UnCompleteBtn opens the same preview, but with claiming turned off.
void AchievementRewardItem::GotBtn() {
    OnClick(Manager<DropManager>().GetGroupDataById(dropId), honorId, score, true);
}

void AchievementRewardItem::UnCompleteBtn() {
    OnClick(Manager<DropManager>().GetGroupDataById(dropId), honorId, score, false);
}

// A row.

void AchievementItem::ShowData(const Ref<HonorData>& honor, int, HonorChestClick onClick) {
    honorData = honor;
    InitData(std::move(onClick));
}

void AchievementItem::InitData(HonorChestClick onClick) {
    if (!honorData) {
        // A row without an honour or without progress is hidden, not left with the content of its
        // earlier use.
        node()->SetActive(false);
        return;
    }
    data.contentTxt->SetText(Localized(honorData->honorDefine->descId));
    const Ref<wire::SC_HonorOne>& honor = honorData->honorOne;
    if (!honor) {
        node()->SetActive(false);
        return;
    }
    // Rows are reused, and an earlier use may have hidden this one.
    node()->SetActive(true);
    node()->name = Format("honor{0}", honorData->honorDefine->id);
    data.numTxt->SetText(
        UIUtils::ResourceFormatByInt(TaskRow::Done(honor->currVal, honor->maxVal)) + "/" +
        UIUtils::ResourceFormatByInt(honor->maxVal));
    if (const Ref<Sprite> icon = AC_UI::GetAssetFromUI<Sprite>(honorData->honorDefine->icon)) {
        // When no icon is found the image keeps the sprite it has.
        data.iconImg->SetSprite(icon);
    }
    InitSliderProgress();
    InitItems(std::move(onClick));
}

// A step whose target equals the one before it, or a first target of 0, has no length: it counts
// as reached, so that the fill stays a number.
float AchievementItem::Fill(const wire::SC_HonorOne& honor) {
    // Each step takes an equal share of the bar, filled in proportion between the target before it
    // and its own. With targets 10, 30 and 100 and progress 20, k is 1, c is 10 and d is 30, so
    // the fill is 1/3 plus half of 1/3, or 0.5.
    const List<Ref<wire::HonorAward>>& steps = honor.awards;
    const int n = steps.Count();
    // Progress past the maximum counts as the maximum: with a last target and maximum of 100,
    // progress 150 still finds the last step and fills the bar.
    const int p = std::min(honor.currVal, honor.maxVal);
    const int k = steps.FindIndex(
        [&](const Ref<wire::HonorAward>& step) { return step && step->tarVal >= p; });
    if (n == 0 || k < 0) {
        return 0;
    }
    const float share = 1.0F / static_cast<float>(n);
    // The first step starts from 0, as does one whose predecessor is null.
    const int c = k > 0 && steps[k - 1] ? steps[k - 1]->tarVal : 0;
    const int d = steps[k]->tarVal;
    // Without this case the division below would be by zero. Targets 0 and 10 with progress 0 give
    // 1/2.
    if (d == c) {
        return share * static_cast<float>(k + 1);
    }
    return share * static_cast<float>(k) +
           share * static_cast<float>(p - c) / static_cast<float>(d - c);
}

void AchievementItem::InitSliderProgress() {
    data.progressImg->SetFillAmount(Fill(*honorData->honorOne));
}

void AchievementItem::InitItems(HonorChestClick onClick) {
    const Ref<wire::SC_HonorOne>& honor = honorData->honorOne;
    const int n = honor->awards.Count();
    // The grid must have its n items before ItemUsed is indexed below.
    data.gridCount->SetCount(n);
    for (int at = 0; at < n; ++at) {
        const Handle<AchievementRewardItem> chest =
            data.gridCount->ItemUsed[at]->GetComponent<AchievementRewardItem>();
        if (chest && honor->awards[at]) {
            // Positions count from 1, so that the last chest stands at the bar's end. The handler
            // is copied and not moved, since every chest needs it.
            chest->SetData(honor->awards[at], honor->honrId, honor->currVal, honor->maxVal, at + 1,
                           n, onClick);
        }
    }
}

// The list.

void AchievementListView::ShowData(int type, HonorChestClick onClick) {
    // The kind and the handler are kept because rows are filled later too, and UpdateData uses
    // them again.
    currentType = type;
    OnClick = std::move(onClick);
    datas = Honors().GetHonors(type);
    SetCount(datas.Count(), true);
}

// Reads the current kind's honours again after a change, with the kind and handler of the last
// ShowData.
void AchievementListView::UpdateData() {
    datas = Honors().GetHonors(currentType);
    SetCount(datas.Count(), false);
}

void AchievementListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<AchievementItem> item =
            row->node()->GetComponentInChildren<AchievementItem>()) {
        // An index past the end gives a null honour, which InitData answers by hiding the row.
        item->ShowData(datas.GetOr(index), index, OnClick);
    }
}

void AchievementListView::OnBottom(bool reached) {
    RecyclingList::OnBottom(reached);
    if (bottomObj) {
        bottomObj->SetActive(reached);
    }
}

// The preview.

void HonorClaim::ShowReward(const DropGroupData* dropData, int honorId, int target, bool canGot,
                            Action<List<IntPair>> recieve) {
    // Remembers which step the preview shows, for Claim takes no id or target of its own. A drop
    // that was not found opens an empty preview.
    id = honorId;
    score = target;
    UIUtils::OpenRewardView(dropData ? dropData->fixItems : List<IntPair>(), std::move(recieve),
                            canGot, false, Localized(Texts::HandbookRewardTitle),
                            Localized(Texts::QuestRewardButton));
}

Task<bool> HonorClaim::Claim(List<IntPair> tips) {
    // The request holds copies, so a preview of another step opened meanwhile cannot change what
    // is claimed.
    const int honorId = id;
    const int target = score;
    return TaskRow::Claim(guard, Unowned([honorId, target] {
                              return Manager<AchievementManager>().HonorAward(honorId, target);
                          }),
                          std::move(tips), 0);
}

// The window.

void AchievementWindow::DoEnable() {
    toggleGroup->OnSelect.Add(WhileEnabled(), [this](const std::string& type) { Select(type); });
    Listen(Honors().OnHonorChange, &AchievementWindow::OnOneDataChanged);
}

void AchievementWindow::ShowData() {
    currentType = static_cast<int>(HonorType::Army);
    // Kinds count from 1 and tabs from 0: kind 3 selects tab 2, while kinds 0 and 1 both select
    // tab 0.
    toggleGroup->Select(std::max(0, Honors().GetRedPointType() - 1));
}

void AchievementWindow::Select(std::string type) {
    // A text that is no number falls back to kind 0.
    currentType = TryParseInt(type).value_or(0);
    view->ShowData(currentType,
                   {this, [this](const DropGroupData* drop, int id, int score, bool canGot) {
                        ShowReward(drop, id, score, canGot);
                    }});
    // Scrolling comes after the list is filled, as the index belongs to the new kind's honours. It
    // leads to the first one with a claimable step, or to the top.
    view->ScrollTo(Honors().GetRedpointIndexByType(currentType));
}

void AchievementWindow::ShowReward(const DropGroupData* dropData, int id, int score, bool canGot) {
    // The preview's callback returns without waiting for the claim; Recieve goes on by itself.
    claim.ShowReward(dropData, id, score, canGot, {this, [this](List<IntPair> items) {
                                                       [[maybe_unused]] const Task<> got =
                                                           Recieve(items);
                                                   }});
}

Task<> AchievementWindow::Recieve(List<IntPair> items) {
    // No tips are passed to the claim, because the window opened next shows the items. A failed
    // claim shows no items.
    if (co_await claim.Claim({})) {
        UIUtils::ShowItemGotWindow(items, false);
    }
}

// Only the base class reads the parameters; the tab is chosen as in any other opening.
void AchievementWindow::DynamicCall(const List<std::string>& param) {
    WindowBase::DynamicCall(param);
    ShowData();
}

}  // namespace r47
