/*
 * Shows one amount and animates its changes. New amounts reach Show from the listened events or
 * from an owner; Show drops repeats, writes the signed difference and either sets the number or
 * lets ShowAnimation set it at the end. oldNum_ is the amount on screen, newNum_ the one that a
 * running change ends on. While the view is blocked, amounts are only remembered, and the release
 * plays the last one.
 */
#include "game/common/city/my_city_res_view.h"

#include "app/language_manager.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/resource_utils.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "texts/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"

namespace r47 {
namespace {

constexpr int GoldId = 10;
// 999999 still shows in the item's own form; 1000000 is the first amount to use the short form.
constexpr int ShortFormAbove = 999999;

}  // namespace

R47_COMPONENT(MyCityResView, Component, Fields(Icon, NumText, AddNumText),
              Optional(ResId, EventTrigger, IsEventTriggerShowAnimation, AddButton, AnimationTime,
                       AddNumTextPosYMax, AddTextScaleCurve, AddTextPositionYCurve,
                       IconScaleYCurve),
              Methods(OnAddButtonClicked, BuyFund));

void MyCityResView::Awake() {
    if (ResId > 0) {
        Init(ResId);
    }
}

void MyCityResView::OnEnable() {
    // A flag left true by an animation cut short would keep Show from starting another one. Being
    // enabled also lifts a block.
    isShowing_ = false;
    blocked_ = false;
    AddNumText->node()->SetLocalScale(0);
    Icon->node()->SetLocalScale(1);
    if (!EventTrigger) {
        return;
    }
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        Listen(player->OnPlayerOrSourceChange, &MyCityResView::ResourceOrItemChangeEvent);
    }
    if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
        Listen(items->OnItemChangeAction, &MyCityResView::ResourceOrItemChangeEvent);
    }
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        Listen(gang->OnGangHouseChange, &MyCityResView::ResourceOrItemChangeEvent);
    }
    Init(ResId);
}

int MyCityResView::CurrentAmount() const { return UIUtils::GetItemNumByConfigId(ResId); }

Handle<MyCityResView> MyCityResView::Init(int resid) {
    ResId = resid;
    Icon->SetSprite(UIUtils::GetItemIconByConfigID(resid));
    AddNumText->node()->SetLocalScale(0);
    Icon->node()->SetLocalScale(1);
    SetItemNum(CurrentAmount());
    return this;
}

void MyCityResView::SetItemNum(int num) {
    NumText->SetText(num > ShortFormAbove ? UIUtils::ResourceFormatByInt(num)
                                          : UIUtils::GetItemNumStringByConfigId(ResId, num));
    oldNum_ = num;
}

void MyCityResView::Show(int newNum, bool showAnimation) {
    // Only the latest amount is kept: blocked at 100, then given 150 and 130, the release shows a
    // single +30.
    if (blocked_) {
        cachedNewNum_ = newNum;
        return;
    }
    // While a change runs, a new amount is measured against where that change will end, so that
    // one that goes back to the shown amount is not lost.
    if (newNum == Target()) {
        return;
    }
    // Measured from the number on screen: with 100 shown and a change to 150 running, a new 180
    // reads as +80.
    const int change = newNum - oldNum_;
    AddNumText->SetText(
        ColorUtils::withColor((change >= 0 ? "+" : "") + UIUtils::ResourceFormatByInt(change),
                              change >= 0 ? "7CD06A" : "F0604F"));
    // Set before the branch, since a running animation reads it at its end and would otherwise
    // write an older amount over this one.
    newNum_ = newNum;
    if (showAnimation) {
        if (!isShowing_) {
            ShowAnimation();
        }
    } else {
        SetItemNum(newNum);
    }
}

Task<> MyCityResView::ShowAnimation() {
    isShowing_ = true;
    const double start = Time::Now();
    try {
        // Driven by the clock, so the length does not hang on the frame rate. With an
        // AnimationTime of 0 the loop is skipped, nothing is divided by it and the number is set
        // at once.
        for (double elapsed = 0; elapsed < AnimationTime; elapsed = Time::Now() - start) {
            const float t = static_cast<float>(elapsed) / AnimationTime;
            AddNumText->node()->SetLocalScale(AddTextScaleCurve.Evaluate(t));
            const float rise = AddTextPositionYCurve.Evaluate(t) * AddNumTextPosYMax;
            AddNumText->node()->SetLocalPosition({-rise, rise, 0});
            Icon->node()->SetLocalScale(IconScaleYCurve.Evaluate(t));
            co_await Wait::NextFrame(node());
        }
    } catch (const std::exception& error) {
        Log::Warning("MyCityResView: {0}", error.what());
    }
    // t stays below 1 in the loop and an exception can end it early, so the resting scales are set
    // explicitly here.
    AddNumText->node()->SetLocalScale(0);
    Icon->node()->SetLocalScale(1);
    isShowing_ = false;
    SetItemNum(newNum_);
}

void MyCityResView::Block() {
    blocked_ = true;
    // If no change is running and no amount comes in, the release finds the shown amount unchanged
    // and plays nothing.
    cachedNewNum_ = oldNum_;
}

void MyCityResView::RemoveBlockAndShow() {
    if (blocked_) {
        // Cleared first, or Show would only store the amount again.
        blocked_ = false;
        Show(cachedNewNum_, true);
    }
}

// Gold leads to the shop, an item not marked as a resource to its detail window, and a resource to
// the use window. That window gets its title as the first text and the keys of SupplyMap after it.
void MyCityResView::OnAddButtonClicked() {
    if (ResId == GoldId) {
        Jumps::Open("OpenRmbShopWindow");
        return;
    }
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine(ResId);
    if (!item || item->isResItem != 1) {
        Jumps::Open("OpenItemDetailWindow", {.texts = {std::to_string(ResId), "0"}});
        return;
    }
    const Ref<GameResource> resource =
        GameResourceContainer::Instance().GetResourceByType(static_cast<wire::ItemResType>(ResId));
    List<std::string> texts = {Localized(Texts::ResourceSupplyTitle)};
    if (resource) {
        for (const int supply : resource->SupplyMap.Keys()) {
            texts.Add(std::to_string(supply));
        }
    }
    Jumps::Open("OpenItemByAndUseWindow", {.texts = std::move(texts)});
}

Task<> MyCityResView::BuyFund() {
    const Ref<wire::SC_GangBuyFundRecord> record =
        co_await Manager<GangManager>().GetShoppingRecord();
    Jumps::Open("OpenGangShopWindow", {.record = record});
}

}  // namespace r47
