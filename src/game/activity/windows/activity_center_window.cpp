/*
 * Lists the current activities as pooled entries that pop in one after another, and opens an
 * activity's own window on a click. Each time the window is enabled it requests the activity list,
 * then Show binds every entry and reveals the usable ones. Refresh works out whether an entry is
 * unlocked and keeps the text explaining why not, which Click shows later. The scroll position is
 * kept across the rebuilds, so that returning from an event's window does not lose the player's
 * place.
 */
#include "game/activity/windows/activity_center_window.h"

#include "app/language_manager.h"
#include "bundles/scene_object_pool.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/worldmap.h"
#include "core/common_utils.h"
#include "core/date_time_utils.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "engine/widgets/scroll_view.h"
#include "texts/activity.h"
#include "texts/ui_utils.h"
#include "ui/badges/red_point_item.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/activities.h"
#include "ui/utils/realm_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(ActivityCenterUIItem, Component,
              Fields(titleName, desc, time, bgIcon, city, cityType, pointItem), Methods(Click));
R47_COMPONENT(ActivityCenterWindow, WindowBase,
              Fields(activityItemTemplate, activityItemPoolParent));

namespace {

constexpr std::string_view TimeFormat = "MM/dd HH:mm:ss";
constexpr float PopInPause = 0.05F;
constexpr float PopInSeconds = 0.3F;

std::string Stamp(std::int64_t milliseconds) {
    return DateTimeUtils::ToMilliDateTimeStrFormat(milliseconds, TimeFormat);
}

}  // namespace

bool ActivityCenterUIItem::IsEqualActiveId(int id) const {
    // An entry that has no activity yet, or whose activity has no table row, matches no id.
    const Ref<ActivityDefine> row = activityInstance ? activityInstance->activityDefine() : nullptr;
    return row && row->id == id;
}

void ActivityCenterUIItem::Set(const Ref<ActivityInstance>& instance) {
    activityInstance = instance;
    Refresh();
}

bool ActivityCenterUIItem::IsCity() const {
    return activityInstance->infoData->actId == CityActivityId;
}

void ActivityCenterUIItem::AnalysisCityParam() {
    const List<std::string> parts = Split(activityInstance->infoData->parm, '|');
    // For "a|b" the type is "a" and the ids are "b". With fewer than two parts both are cleared,
    // since a reused entry would otherwise keep those of its previous activity.
    if (parts.Count() >= 2) {
        actType = parts[0];
        cityIds = parts[1];
    } else {
        actType.clear();
        cityIds.clear();
    }
}

void ActivityCenterUIItem::Refresh() {
    const Ref<ActivityDefine> row = activityInstance->activityDefine();
    if (!row) {
        // Without a table row there is nothing to draw, and the entry stays out of the pop-in.
        active_ = false;
        node()->SetActive(false);
        return;
    }
    const bool isCity = IsCity();
    AnalysisCityParam();
    SetName(Localized(row->nameId), isCity);
    SetDesc(Localized(row->ruleDescId), isCity);
    SetTime();
    SetIcon(row->icon);
    SetPoint();
    // Also fills `activeStr_`, the text that Click shows for a locked entry.
    active_ = UIUtils::AnalysisAllUnlockLevel(row, activeStr_);
    node()->SetActive(active_);
}

void ActivityCenterUIItem::SetName(const std::string& name, bool isCity) {
    // Both nodes are switched every time, because a pooled entry may have shown the other kind
    // before.
    titleName->SetActive(!isCity);
    titleName->SetText(name);
    city->SetActive(isCity);
    if (isCity) {
        cityType->SetText(Localized(IsZhouFu() ? Texts::PrefectureSeat : Texts::ImperialCity));
    }
}

void ActivityCenterUIItem::SetDesc(const std::string& text, bool isCity) {
    if (!isCity) {
        desc->SetText(text);
        return;
    }
    List<std::string> names;
    for (const Ref<MapCityDefine>& row :
         UIUtils::GetCurrentActivityCity(activityInstance->infoData->parm)) {
        if (row) {
            names.Add(Localized(row->nameId));
        }
    }
    // When no city can be named, the rule text stands in.
    desc->SetText(names.IsEmpty() ? text : Join("  ", names));
}

void ActivityCenterUIItem::SetTime() {
    const Ref<ActivityDefine> row = activityInstance->activityDefine();
    const Ref<wire::ActivityInfo>& info = activityInstance->infoData;
    // A permanent activity shows no date. Of the others, one that has not opened shows its next
    // opening, and the rest show their closing time.
    if (row->beginType == 0) {
        time->SetText(Localized(Texts::ActivityPermanent));
    } else if (activityInstance->activityState() == ActivityState::NoOpen) {
        time->SetText("<color=white>" + Localized(Texts::ActivityOpensAt) + ": </color>" +
                      Stamp(info->nextOpenTime));
    } else {
        time->SetText("<color=white>" + Localized(Texts::ActivityEndsAt) + ": </color>" +
                      Stamp(info->closeTime));
    }
}

void ActivityCenterUIItem::SetIcon(const std::string& iconName) {
    bgIcon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(iconName));
}

void ActivityCenterUIItem::SetPoint() {
    type = activityInstance->activityDefine()->redpoint;
    if (type == 0) {
        // Switched off explicitly, as a reused entry may still have the badge of its last
        // activity.
        pointItem->SetEnabled(false);
        return;
    }
    pointItem->SetEnabled(true);
    pointItem->redType = type;
    pointItem->UpdateOrCreate();
}

void ActivityCenterUIItem::Click() {
    const Ref<ActivityDefine> row = activityInstance->activityDefine();
    if (!row) {
        return;
    }
    const Ref<wire::ActivityInfo>& info = activityInstance->infoData;
    // The activity's own state is answered before the unlock condition, so a closed activity tells
    // its opening time even to a player who has not unlocked it.
    switch (activityInstance->activityState()) {
    case ActivityState::NoOpen:
        UIUtils::SimpleTips(
            Format(Localized(Texts::ActivityNotOpenYet), Stamp(info->nextOpenTime)));
        return;
    case ActivityState::NoCond:
        UIUtils::SimpleTips(Localized(Texts::ActivityNoCondition));
        return;
    default:
        break;
    }
    if (!row->unlock.IsEmpty() && !active_) {
        if (!activeStr_.empty()) {
            UIUtils::SimpleTips(activeStr_);
        }
        return;
    }
    if (!row->windowName.empty()) {
        // A `windowName` of "A|2" opens A with the parameter "2". City activities pass the
        // server's `parm` instead, or nothing when it is blank.
        const List<std::string> parts = Split(row->windowName, '|');
        List<std::string> params;
        if (IsCity()) {
            if (!CommonUtils::IsNullOrAllSpace(info->parm)) {
                params.Add(info->parm);
            }
        } else if (parts.Count() >= 2) {
            params.Add(parts[1]);
        }
        UIManager::Instance().OpenWindowByStrAndParam(parts[0], params);
    }
    AudioManagerExtension::PlaySound(AC_Audio::Items::dianji);
    if (pointItem && type != 0) {
        pointItem->Click();
    }
}

void ActivityCenterWindow::DoEnable() {
    WindowBase::DoEnable();
    // The pool and the scroll view are set up at the first enabling and kept for later ones.
    if (!activityItemPool_) {
        activityItemPool_ = SceneObjectPool::CreateSetActivePool("activityItemPool", node(), true);
        scroll_ = activityItemPoolParent->GetComponentInParent<ScrollView>();
    }
    AskAndShow();
}

Task<> ActivityCenterWindow::AskAndShow() {
    if (co_await Manager<ActivityManager>().RequestActivityList()) {
        co_await Show();
    }
}

Task<> ActivityCenterWindow::Show() {
    const List<Ref<ActivityInstance>> activities = Manager<ActivityManager>().GetAmazingActivity();
    listGo = activityItemPool_->ConstrainAndGetList<ActivityCenterUIItem>(
        activityItemTemplate, activityItemPoolParent, activities.Count(),
        {this, [&](const Handle<ActivityCenterUIItem>& entry, int i) {
             entry->Set(activities[i]);
             // Must follow Set, whose Refresh switches an unlocked entry on; the loop below
             // reveals it in its turn.
             entry->node()->SetActive(false);
         }});
    KeepPlace();
    // Walks a copy, because the loop waits between entries and another Show may replace `listGo`
    // meanwhile.
    for (const Handle<ActivityCenterUIItem>& entry : List<Handle<ActivityCenterUIItem>>(listGo)) {
        if (!entry || !entry->Active()) {
            continue;
        }
        co_await Wait::Seconds(PopInPause, this);
        // The entry may have been destroyed during the wait, so its handle is tested again.
        if (!entry) {
            continue;
        }
        // Shrunk before it is switched on, so it does not appear at full size first. Entries start
        // about 0.05 s apart and grow for 0.3 s, so around six are growing at once.
        entry->node()->SetLocalScale(Vector3(0.5F));
        entry->node()->SetActive(true);
        Tweens::Scale(entry->node(), Vector3(1), PopInSeconds);
        KeepPlace();
    }
}

// The list is made again each time the centre comes back, and grows as the entries pop in: it
// would spring back to its top. A player who scrolls it meanwhile takes it from there.
void ActivityCenterWindow::KeepPlace() {
    if (!scroll_) {
        return;
    }
    if (scroll_->IsDragging()) {
        place_ = scroll_->Offset(1);
        return;
    }
    scroll_->SetOffset(1, place_);
}

void ActivityCenterWindow::DoDisable() {
    WindowBase::DoDisable();
    // Hidden under an event's window, it comes back where it was; closed, it opens at the top.
    place_ = scroll_ && winStatus == WindowStatus::Hide ? scroll_->Offset(1) : 0;
    // Dimmed under a box, it stays drawn with its entries. Each entry by itself: while the window
    // is being destroyed they stay where they are.
    if (activityItemPool_ && !node()->ActiveInHierarchy()) {
        activityItemPool_->ReleaseAllChildren(activityItemPoolParent, activityItemTemplate);
    }
}

void ActivityCenterWindow::OnDestroy() {
    // There is no pool if the window was never enabled.
    if (activityItemPool_) {
        Destroy(activityItemPool_->node());
    }
    WindowBase::OnDestroy();
}

Handle<Node> ActivityCenterWindow::GetActiveItem(int activeId) const {
    const Handle<ActivityCenterUIItem> entry =
        listGo.Find([&](const Handle<ActivityCenterUIItem>& item) {
            // The handle is tested first, since the list can hold entries that are already
            // destroyed. Hidden entries are found as well: the node returned may be locked or
            // still waiting to pop in.
            return item && item->IsEqualActiveId(activeId);
        });
    return entry ? entry->node() : nullptr;
}

}  // namespace r47
