/*
 * Shows the kinds of prayer, sends a prayer to the server and plays the copper it brings. The
 * manager's data reaches PrayView::ShowData, which sorts it by type and gives each entry to the
 * cell at the same position. A tap runs PrayItem::Pray, which checks the count and the free wait,
 * awaits the reply and then plays an effect on a pooled copy of the cell's template. The copy goes
 * back to the pool by a timer, which has to outlast the effect.
 */
#include "game/activity/windows/pray_view.h"

#include "app/language_manager.h"
#include "bundles/scene_object_pool.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/items.h"
#include "core/timer.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "game/activity/pray_manager.h"
#include "game/common/city/my_city_res_view.h"
#include "texts/activity.h"
#include "ui/badges/red_point_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {

using PrayEffectItemData = PrayEffectItem::Data;
using PrayItemData = PrayItem::Data;
using PrayViewData = PrayView::Data;
R47_RECORD(PrayEffectItemData,
           Fields(trailSelect, icon, num, crit, critObj, lightEff, trailEff, coinEff, itemAnimation,
                  target),
           Optional(res));
// A cell may lack any of the optional parts, and the code tests each before use. One without
// FreePrayCDText goes by its count alone.
R47_RECORD(PrayItemData, Fields(coinIcon, coinText, prayCount, item, select_),
           Optional(costIcon, prayCost, res, FreePrayCDText, redPoint, cdObj));
R47_RECORD(PrayViewData, Fields(items, resView, resView_gold));
R47_COMPONENT(PrayEffectItem, Component, Fields(data));
R47_COMPONENT(PrayItem, Component, Fields(data), Methods(PrayOne));
R47_COMPONENT(PrayView, Component, Fields(data));

namespace {

// Item ids: copper is what a prayer brings, gold is what the cost is counted in.
constexpr int Copper = 12;
constexpr int Gold = 10;
// The first-visit dialog of the page.
constexpr int FirstDialogId = 4;

PrayManager& Prayers() { return Manager<PrayManager>(); }

// Null if the item has no config row.
Ref<Sprite> IconOf(int itemId) {
    const Ref<ItemDefine> row = TabtoyLoaderExtension::ToItemDefine(itemId);
    return row ? AC_UI::GetAssetFromUI<Sprite>(row->iconName) : nullptr;
}

}  // namespace

// The first argument is not used. A crit of 1 takes trail 1 and hides the multiplier; a crit of 2
// takes trail 2 and shows X2.
void PrayEffectItem::ShowData(int, int num, int crit) {
    data.trailSelect->Show(crit < 2 ? 1 : 2);
    data.icon->SetSprite(IconOf(Copper));
    data.num->SetText(Format("{0}", num));
    data.crit->SetText(Format("X{0}", crit));
    data.critObj->SetActive(crit > 1);
    // A pooled copy may still have parts on from its last run; Play switches them on again one by
    // one.
    for (const Handle<Node>& part :
         {data.trailEff, data.lightEff, data.coinEff, data.itemAnimation}) {
        part->SetActive(false);
    }
    data.coinEff->SetPosition(data.target->Position());
    data.trailEff->SetLocalPosition(Vector3(0, 180, 0));
    Play();
}

// The steps take about 0.45, 0.3, 0.45 and 0.2 seconds, 1.4 in all and a frame more. That must
// stay below the 2 seconds after which PrayItem::Pray releases the copy.
Task<> PrayEffectItem::Play() {
    const Handle<Node> self = node();
    co_await Wait::NextFrame(self);
    data.lightEff->SetActive(true);
    co_await Wait::Seconds(0.45F, self);
    data.itemAnimation->SetActive(true);
    data.trailEff->SetActive(true);
    co_await Wait::Seconds(0.3F, self);
    co_await Tweens::Move(data.trailEff, data.target->Position(), 0.45F)->SetEase(Ease::InCubic);
    // The waits are given the node but the move is not, so the node is tested before its parts are
    // touched.
    if (!self) {
        co_return;
    }
    data.coinEff->SetActive(true);
    data.trailEff->SetActive(false);
    co_await Wait::Seconds(0.2F, self);
    // Comes last, so the counter is updated with true only after the coins have appeared.
    if (data.res) {
        data.res->UpdateRes(true);
    }
}

void PrayItem::Awake() { pool_ = SceneObjectPool::CreateSetActivePool("pool", node(), true); }

void PrayItem::ShowData(const Ref<wire::PrayInfo>& info) {
    prayData = info;
    data.coinIcon->SetSprite(IconOf(Copper));
    const Ref<ItemDefine> copper = TabtoyLoaderExtension::ToItemDefine(Copper);
    // Without a config row for copper the amount stands without a name.
    data.coinText->SetText(
        Format("{0} {1}", info->baseCopper, copper ? Localized(copper->nameId) : ""));
    data.prayCount->SetText(Format(Localized(Texts::PrayLeft), info->num));
    // State 2 is for no prayers left and state 1 for some. ApplyFreeTime sets it again for a cell
    // with a free wait.
    data.select_->Show(info->num < 1 ? 2 : 1);
    if (data.prayCost) {
        data.prayCost->SetText(UIUtils::GetItemNumNeedString(info->gold, Gold, false));
    }
    if (data.costIcon) {
        data.costIcon->SetSprite(IconOf(Gold));
    }
    if (!data.FreePrayCDText) {
        return;
    }
    const std::int64_t left = Prayers().FreeLeft();
    ApplyFreeTime(left);
    // The timer component is reused if the label has one, so showing the cell again restarts its
    // countdown and adds no second.
    data.FreePrayCDText->node()->GetOrAddComponent<UITextTime>()->SetTimeWithRemainMillisecond(
        left, {this, [this](std::int64_t remain) {
                   remain = std::max<std::int64_t>(remain, 0);
                   // Whole seconds, rounded down: 12,999 ms reads 12s, and the last 999 ms read 0s
                   // while the prayer still waits.
                   data.FreePrayCDText->SetText(Format("{0}s", remain / 1000));
                   if (remain <= 0) {
                       // The wait is over, so the countdown hides, and state and badge turn if
                       // prayers are left.
                       ApplyFreeTime(remain);
                   }
               }});
}

// With 2 prayers left, 5000 ms of wait show the countdown and state 2, and 0 ms show state 1 and
// the badge. With none left it is state 2 with neither, whatever the time.
void PrayItem::ApplyFreeTime(std::int64_t left) {
    const int num = prayData ? prayData->num : 0;
    if (data.cdObj) {
        data.cdObj->SetActive(left >= 1 && num > 0);
    }
    data.select_->Show(left > 0 || num < 1 ? 2 : 1);
    if (data.redPoint) {
        data.redPoint->SetActive(left <= 0 && num > 0);
    }
}

// A second tap while the first prayer waits would pay for two and show one.
Task<> PrayItem::Pray() {
    if (!prayData || praying_) {
        co_return;
    }
    if (prayData->num < 1) {
        UIUtils::SimpleTips(Localized(Texts::PrayNoneLeft));
        co_return;
    }
    // The free wait holds back the free type only; the other types can be prayed meanwhile.
    if (Prayers().FreeLeft() > 0 && prayData->type == PrayManager::FreeType) {
        UIUtils::SimpleTips(Localized(Texts::PrayNotYet));
        co_return;
    }
    if (data.res) {
        data.res->UpdateRes(false);
    }
    praying_ = true;
    const Ref<wire::SC_ParyOne> reply = co_await Prayers().PrayOne(prayData->type);
    // Cleared before the reply is looked at, so a failed prayer can be tried again.
    praying_ = false;
    // No reply or no copper: no effect plays and the badge is not refreshed.
    if (!reply || reply->copper <= 0) {
        co_return;
    }
    Manager<RedPointManager>().RedPointItemCallBack(PrayManager::PrayBadge);
    // The copy hangs beside the template, so several effects can overlap.
    const Handle<Node> copy = pool_->Get(data.item->node(), data.item->node()->Parent());
    copy->SetActive(true);
    copy->GetComponent<PrayEffectItem>()->ShowData(prayData->type, reply->copper, reply->double_);
    const Handle<SceneObjectPool> pool = pool_;
    // The cell itself is not captured. The copy and the pool may both be gone after two seconds,
    // so each is tested before the release.
    Timer::DelayAction(2,
                       {copy,
                        [copy, pool] {
                            if (copy && pool) {
                                pool->Release(copy);
                            }
                        }},
                       "", true);
}

// Without data the page hides itself and reports that it cannot be shown.
Task<bool> PrayView::WaitForShow() {
    const Ref<wire::SC_PrayInfo> info = co_await Prayers().GetPrayInfo();
    if (!info) {
        node()->SetActive(false);
        co_return false;
    }
    co_return true;
}

void PrayView::OnEnable() {
    Listen(Prayers().OnPrayDataChange, &PrayView::ShowData);
    data.resView->Init(Copper);
    data.resView_gold->Init(Gold);
    // Draws what the manager already holds, which may be null; later changes come through the
    // listener.
    ShowData(Prayers().prayData);
}

Task<> PrayView::ShowData(Ref<wire::SC_PrayInfo> prayData) {
    if (!prayData) {
        co_return;
    }
    // Sorted in a list of its own: types 3, 1, 2 fill the cells as 1, 2, 3.
    List<Ref<wire::PrayInfo>> infos(prayData->infos);
    infos.SortBy([](const Ref<wire::PrayInfo>& info) { return info->type; });
    // Stops at the shorter of the two lists; cells beyond the entries keep what they showed.
    for (int i = 0; i < infos.Count() && i < data.items.Count(); ++i) {
        data.items[i]->ShowData(infos[i]);
    }
    co_await UIUtils::ShowFirstDialog(FirstDialogId);
}

}  // namespace r47
