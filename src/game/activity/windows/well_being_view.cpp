/*
 * Lists the welfare rows with their gold, conditions and claim state, and lets the player claim
 * them. WellBeingView sorts the config rows and gives them to the grid; each WellBeingListItem
 * then looks up its own state in the manager's wellData, not in the panel passed to the view. A
 * claim redraws nothing itself: the view draws again when OnRewardChange fires.
 */
#include "game/activity/windows/well_being_view.h"

#include "app/language_manager.h"
#include "config/tables/activities.h"
#include "config/tabtoy_loader.h"
#include "core/color_utils.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/activity/wellbeing_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_show_view.h"
#include "net/wire/items.h"
#include "texts/activity.h"
#include "texts/army.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

using WellBeingListItemData = WellBeingListItem::TransformData;
R47_RECORD(WellBeingListItemData,
           Fields(item, content, num, select, GotBtn, HeroStateAndStateNameProfile));
R47_COMPONENT(WellBeingListItem, UIGridItemBase, Fields(data), Methods(WellBeingBtn));
R47_COMPONENT(WellBeingView, Component, Fields(gridCount, numGroup));

namespace {

WellbeingManager& Welfare() { return Manager<WellbeingManager>(); }

// The masks of the row's states for its select group.
int MaskOf(int state) {
    // The masks are separate bits, one for each known state; 0 stands for a state that has none.
    switch (state) {
    case 1:
        return 1;
    case 0:
        return 2;
    case -1:
        return 4;
    default:
        return 0;
    }
}

constexpr int GoldResID = static_cast<int>(wire::ItemResType::Gold);

// The hero states whose colours the conditions borrow.
constexpr int IdleColour = 0;
constexpr int DispatchColour = 2;
constexpr int DefendColour = 7;

}  // namespace

void WellBeingListItem::ShowData(const Any& row) {
    define = row.As<Ref<WellbeingDefine>>();
    data.item->SetConfigId(GoldResID, define->gold, true);
    std::string conditions;
    // A requirement applies from 1 up, and those that apply are joined in the order money, vip,
    // card. The money and card pieces are coloured whole, the vip piece only in its number.
    if (define->money >= 1) {
        conditions += GetColorWithHeroState(Format(Localized(Texts::WellBeingMoneyCondition),
                                                   Localized(Texts::WellBeingAnyRecharge)),
                                            IdleColour);
    }
    if (define->vip >= 1) {
        conditions += Format(Localized(Texts::WellBeingVipCondition),
                             GetColorWithHeroState(Format("{0}", define->vip), DispatchColour));
    }
    if (define->card >= 1) {
        conditions += GetColorWithHeroState(
            Format(Localized(Texts::WellBeingCardCondition), Localized(Texts::WellBeingMonthCard)),
            DefendColour);
    }
    // The connector links the conditions to the count, so without conditions it is empty too.
    const std::string connector = conditions.empty() ? "" : Localized(Texts::AllOfJoin);
    data.content->SetText(
        Format(Localized(Texts::WellBeingConditions), conditions, connector,
               GetColorWithHeroState(Format("{0}", define->buynum), DispatchColour)));
    const Ref<wire::SC_GetWellbeingPanel>& panel = Welfare().wellData;
    // Without a panel, or without an entry for this id, the row keeps state 0 and is shown with
    // mask 2.
    int state = 0;
    if (panel) {
        for (const Ref<wire::RewardProto>& entry : panel->rewards) {
            if (entry->id == define->id) {
                state = entry->state;
            }
        }
    }
    SetState(state);
    // With 30 counted towards a target of 100 this reads 30/100; without a panel the count is 0.
    data.num->SetText(Format("{0}/{1}", panel ? panel->num : 0, define->buynum));
}

void WellBeingListItem::SetState(int state) {
    // A state without a mask leaves the group as it was.
    if (const int mask = MaskOf(state); mask != 0) {
        data.select->Show(mask);
    }
}

// The first profile entry with this state gives the colour; without a profile or such an entry the
// text comes back plain.
std::string WellBeingListItem::GetColorWithHeroState(std::string_view text, int state) const {
    const Ref<HeroStateAndObjectsToShowProfile>& profile = data.HeroStateAndStateNameProfile;
    if (profile) {
        for (const HeroStateAndStateName& entry : profile->HeroStateAndObjects) {
            if (static_cast<int>(entry.State) == state) {
                return ColorUtils::withColor(text, entry.Color);
            }
        }
    }
    return std::string(text);
}

Task<> WellBeingListItem::Claim() {
    // Kept in a local, since ShowData can give this item another row while the claim waits, and
    // the tip must show the gold of the row that was claimed.
    const Ref<WellbeingDefine> row = define;
    if (!row) {
        co_return;
    }
    const Ref<wire::SC_GetWellbeingReward> reply = co_await Welfare().GetWellbeingReward(row->id);
    if (reply && reply->result) {
        UIUtils::SimpleItemTips(GoldResID, row->gold, 0.2F, 2.0F);
    }
}

Task<bool> WellBeingView::WaitForShow() {
    const Ref<wire::SC_GetWellbeingPanel> panel = co_await Welfare().GetWellbeingPanel();
    if (panel) {
        ShowData(panel);
    }
    co_return panel != nullptr;
}

void WellBeingView::OnEnable() {
    Listen(Welfare().OnRewardChange, &WellBeingView::ShowData);
    // A panel that the manager already holds is drawn at once, without waiting for the event.
    if (Welfare().wellData) {
        ShowData(Welfare().wellData);
    }
}

void WellBeingView::ShowData(Ref<wire::SC_GetWellbeingPanel> panel) {
    if (!panel) {
        return;
    }
    List<Ref<WellbeingDefine>> rows(TabtoyLoader::Config().Wellbeing);
    rows.SortBy([](const Ref<WellbeingDefine>& row) { return row->id; });
    gridCount->SetCount(rows);
    numGroup->Set(panel->num, true);
}

}  // namespace r47
