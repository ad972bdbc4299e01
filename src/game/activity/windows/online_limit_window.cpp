/*
 * Draws the timed chests from the panel that the manager holds and rebuilds the cells whenever
 * that panel changes. The page hands each chest to a pooled cell, which finds its config row and
 * shows the look for the chest's state. A claim goes from the cell to the manager; once it
 * succeeds the cell plays its opening and asks for the panel again. Cell and page share showAni,
 * which holds back the page's checks while an opening plays.
 */
#include "game/activity/windows/online_limit_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/activity/online_limit_manager.h"
#include "game/common/faces/items.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "texts/activity.h"
#include "ui/effects/ui_effects.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/widgets/animator_adapter.h"

namespace r47 {

// The animator may be left unset, so ShowOpenAni and PlayClip test it before use.
R47_COMPONENT(OnlineLimitItem, Component,
              Fields(tittleImg, icon, time, numberTxt, toggle, toggle_origin_pos, toggle_open_pos,
                     rotateObj, canntRecieve, canRecieve, costAndRecieve, recieved, itemFlyStartPos,
                     itemRootPos, openEffect, rotateEffect, aniFlyTime, rotateVal),
              Optional(animatorAdapter, testIndex),
              Methods(OnRecieveCilick, OnCostRecieveCilick, IconClick, TestAni, TestAniAtapter));
R47_COMPONENT(OnlineLimitWindow, Component,
              Fields(itemflyEndPos, flyXAniCurve, flyYAniCurve, itemMod));

namespace {

// The introduction that the page plays the first time a player sees it.
constexpr int FirstDialogId = 44;

OnlineLimitManager& Chests() { return Manager<OnlineLimitManager>(); }

void PlaceAt(const Handle<Node>& node, const Handle<Node>& at) {
    node->SetPosition(at->Position());
}

}  // namespace

Task<> OnlineLimitItem::Show(Ref<wire::OnlineLimitPanel> data) {
    // Kept before the early returns below, because Recieve works from _data and _def and does
    // nothing while either is null.
    _data = data;
    PlaceAt(toggle,
            data->state == OnlineLimitManager::Claimed ? toggle_open_pos : toggle_origin_pos);
    // Cells are pooled, and an opening may have left this node turned.
    rotateObj->SetLocalEulerAngles(Vector3(0));
    _def = TabtoyLoader::Config().OnlineLimit.Find(
        [&](const Ref<OnlineLimitDefine>& row) { return row->id == data->id; });
    // A chest that cannot be drawn shows nothing of the one that the cell showed before.
    for (const Handle<Node>& state : {canntRecieve, canRecieve, costAndRecieve, recieved}) {
        state->SetActive(false);
    }
    if (!_def) {
        Log::Error("can not find data");
        co_return;
    }
    tittleImg->SetSprite(
        AC_UI::GetAssetFromUI<Sprite>(LanguageManager::ToLanguageAssetName(_def->tittleImg)));
    time->SetText(Format(Localized(Texts::ChestWindow), _def->start, _def->end));
    // In each pair x is the item's id and y its amount. Only the first pair is drawn, flown and
    // shown as gained.
    const List<IntPair> rewards = ParseExcelStringTool::GetIntVec2(_def->reward);
    if (rewards.IsEmpty()) {
        Log::Error("no reward");
        co_return;
    }
    openEffect->SetActive(false);
    rewardItem = rewards.First();
    icon->SetActive(true);
    PlaceAt(icon->node(), itemRootPos);
    icon->SetSprite(UIUtils::GetItemIconByConfigID(rewardItem.x));
    numberTxt->SetText(UIUtils::ResourceFormatByInt(rewardItem.y));
    for (const Handle<Node>& grey : {recieved, canntRecieve}) {
        if (const auto effect = grey->GetComponentInChildren<ButtonEffect>()) {
            effect->SetStatus(true, true);
        }
    }
    switch (data->state) {
    case OnlineLimitManager::Waiting:
        canntRecieve->SetActive(true);
        break;
    case OnlineLimitManager::Claimable:
        canRecieve->SetActive(true);
        break;
    case OnlineLimitManager::Missed:
        costAndRecieve->SetActive(true);
        break;
    // The icon was switched on above for the other states, so this one has to hide it again.
    case OnlineLimitManager::Claimed:
        recieved->SetActive(true);
        icon->SetActive(false);
        break;
    default:
        break;
    }
    // What follows runs a frame later; until then the marker and the rotating effect keep the
    // visibility they had.
    co_await Wait::NextFrame(this);
    const bool claimed = data->state == OnlineLimitManager::Claimed;
    toggle->SetActive(!claimed);
    rotateEffect->SetActive(!claimed);
    if (!claimed) {
        PlayClip(0);
    }
}

// Both kinds of claim end in OpenChest. The paid one first lists the price, such as two costs
// joined by a comma, and a refusal ends it before any request is sent.
Task<> OnlineLimitItem::Recieve(bool isFirstRecieve) {
    if (!_data || !_def) {
        co_return;
    }
    if (!isFirstRecieve) {
        List<std::string> parts;
        for (const IntPair& cost : ParseExcelStringTool::GetIntVec2(_def->consume)) {
            parts.Add(TabtoyLoaderExtension::ItemNameWithColor(
                          TabtoyLoaderExtension::ToItemDefine(cost.x)) +
                      " x" + UIUtils::ResourceFormatByInt(cost.y));
        }
        if (!co_await UIUtils::MsgWindowAskAwait(
                Format(Localized(Texts::ChestLateAsk), Join(",", parts)))) {
            co_return;
        }
    }
    if (!co_await Manager<OnlineLimitManager>().OpenChest(_data->id, isFirstRecieve, this)) {
        co_return;
    }
    // Whichever claim state was shown goes dark before the opening, as the new panel comes only
    // after it.
    canRecieve->SetActive(false);
    costAndRecieve->SetActive(false);
    co_await ShowOpenAni();
    // Asked after the opening, since a changed panel makes the window recycle its cells, this one
    // among them.
    Chests().AskMes();
}

// Resets the chest, plays clip 1 for its length, flies the icon to the page's end point, then
// plays clip 2 and shows the gain. It needs window to be set, for the flag, the end point and the
// curves.
Task<> OnlineLimitItem::ShowOpenAni() {
    // Stops the checks in OnlineLimitWindow::Update. It is cleared after the flight, and also by
    // the window's Show, so a rebuild brings the checks back.
    window->showAni = true;
    openEffect->SetActive(false);
    icon->SetActive(false);
    PlaceAt(toggle, toggle_origin_pos);
    rotateObj->SetLocalEulerAngles(Vector3(0));
    co_await Wait::NextFrame(this);
    co_await Wait::NextFrame(this);
    openEffect->SetActive(true);
    // The clip's length is the wait before the flight; without an animator it is 0 and the flight
    // follows at once.
    const float opening = animatorAdapter ? animatorAdapter->PlayAnimationByIndex(1) : 0;
    co_await Wait::Seconds(opening, this);
    // Not awaited: the turn runs alongside the flight and lasts as long. The default 720 degrees
    // make two full turns, so the node ends at the angle it began with.
    Tweens::RotateBy(rotateObj, Vector3(0, 0, rotateVal), aniFlyTime);
    icon->SetActive(true);
    const Vector3 start = itemFlyStartPos->Position();
    const Vector3 end = window->itemflyEndPos->Position();
    icon->node()->SetPosition(start);
    const double began = Time::Now();
    // Progress is elapsed time over aniFlyTime: with 0.5 s, 0.2 s gives 0.4, while 0.55 s gives
    // 1.1, which is cut to 1 and marks the last step. The curves are thus read at exactly 1 before
    // the loop ends.
    for (bool last = false; !last;) {
        co_await Wait::NextFrame(this);
        float progress = static_cast<float>((Time::Now() - began) / aniFlyTime);
        if (progress > 1) {
            progress = 1;
            last = true;
        }
        // x and y follow separate curves, so the path can bend; z stays at the start's.
        icon->node()->SetPosition(
            start + Vector3((end.x - start.x) * window->flyXAniCurve.Evaluate(progress),
                            (end.y - start.y) * window->flyYAniCurve.Evaluate(progress), 0));
    }
    icon->SetActive(false);
    PlayClip(2);
    window->showAni = false;
    UIUtils::ShowItemGotWindow({rewardItem}, false);
}

void OnlineLimitItem::IconClick() { UIUtils::OpenItemDetailWindow(rewardItem.x, false); }

void OnlineLimitItem::TestAniAtapter() { PlayClip(testIndex); }

// An index outside the clips, such as -1 or the clip count, is ignored, as is a missing animator.
void OnlineLimitItem::PlayClip(int index) {
    if (animatorAdapter && index >= 0 && index < animatorAdapter->clips.Count()) {
        animatorAdapter->PlayAnimationByIndex(index);
    }
}

// Returns true even when no panel came; Show then leaves the page without cells.
Task<bool> OnlineLimitWindow::WaitForShow() {
    co_await Chests().AskMes();
    Refresh();
    co_return true;
}

void OnlineLimitWindow::OnEnable() { Listen(Chests().onMesChange, &OnlineLimitWindow::Refresh); }

void OnlineLimitWindow::Refresh() { Show(Chests().mes); }

Task<> OnlineLimitWindow::Show(Ref<wire::SC_OnlineLimitPanel> mes) {
    // The pool is made on the first call, from the template cell.
    if (!pool_) {
        pool_.emplace(itemMod);
    }
    pool_->RecycleAll();
    cells_.Clear();
    showAni = false;
    if (!mes) {
        co_return;
    }
    for (const Ref<wire::OnlineLimitPanel>& chest : mes->state) {
        const Handle<OnlineLimitItem> cell = pool_->Get(true);
        // Set before the cell is shown, because its opening reads the window.
        cell->window = this;
        cells_.Add(cell);
        cell->Show(chest);
    }
    co_await UIUtils::ShowFirstDialog(FirstDialogId);
}

void OnlineLimitWindow::Update() {
    if (showAni) {
        return;
    }
    // Compares whole seconds, so the check runs at most once in each: 12.9 counts as 12, and 13.0
    // starts the next.
    const int second = static_cast<int>(Time::Now());
    if (second != lastUpdateTime) {
        lastUpdateTime = second;
        Chests().UpdateCheckData();
    }
}

}  // namespace r47
