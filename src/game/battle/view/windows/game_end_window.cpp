/*
 * Shows a battle's result step by step: sound and banner, layout, stars, the level bar, then the
 * rewards, and at the end the tip that lets the player leave. ShowGameEnd starts Run and hands
 * back a task that the player's tap completes, not the end of the showing. TapScreenTip is the
 * gate between the two, since OnClickMask ignores taps until it is active. Run switches it on at
 * its end, and DoReactive does so when the showing was abandoned.
 */
#include "game/common/faces/battle/game_end_window.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "core/audio_manager.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/scene/wait.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "game/common/items/game_end_item_container.h"
#include "game/common/jumps.h"
#include "game/common/signals.h"

namespace r47 {

using namespace battle;

R47_COMPONENT(GameEndWindow, WindowBase,
              Fields(skeletonWin, skeletonLose, LevelBar, ItemContainer, TapScreenTip, ExpModel,
                     ItemModel, SupperLoserNode, NormalNode),
              Optional(SymbolAnimationCurve, NormalMiddle02, NoExpMiddle02),
              Methods(OnClickMask, OnGoto1Click, OnGoto2Click));

namespace {
constexpr float SecondBannerDelay = 1.3F;
constexpr float PauseBeforeTip = 1;
}  // namespace

// A new source is made for each showing, and its task is taken before Run starts, so the caller
// waits for this showing's tap.
Task<> GameEndWindow::ShowGameEnd(GameEndData endData) {
    isClicked = false;
    tapped_ = TaskSource<>(Handle<Object>(this));
    const Task<> tapped = tapped_.GetTask();
    showing_ = Run(this, std::move(endData));
    return tapped;
}

void GameEndWindow::DoReactive() {
    // Hidden under another window, the showing was cut short where it stood.
    if (tapped_.IsPending() && showing_.IsAbandoned()) {
        // Without the tip OnClickMask would refuse each tap, and whoever awaits ShowGameEnd would
        // wait on.
        TapScreenTip->SetActive(true);
    }
}

// Picks the two animations, A and B, in the player's language. For the prefix "win" the first is
// the language name of "winA"; if the skeleton lacks it, or it ends in "__4", "winA__1" is used
// instead.
std::pair<std::string, std::string> GameEndWindow::BannerAnimations(const SkeletonGraphic& skeleton,
                                                                    const std::string& prefix) {
    const auto pick = [&](const std::string& letter) {
        const std::string name = LanguageManager::ToLanguageAssetName(prefix + letter);
        if (!skeleton.HasAnimation(name) || name.ends_with("__4")) {
            return prefix + letter + "__1";
        }
        return name;
    };
    return {pick("A"), pick("B")};
}

void GameEndWindow::HandleSound(bool isWinner) {
    AudioManager::PauseBgm();
    AudioManagerExtension::PlaySound(isWinner ? AC_Audio::Items::battleWin
                                              : AC_Audio::Items::battleFail);
}

// Shrinks the symbol from 3.5 times its size to 1 while it fades in: halfway the scale is 3.5 -
// 2.5 * 0.5 = 2.25 and the alpha 0.5. The clamp holds both in range when the curve overshoots.
Task<> GameEndWindow::SymbolAnim(Handle<Node> target, Handle<Image> image) {
    constexpr float From = 3.5F;
    constexpr float Duration = 0.5F;
    target->SetLocalScale(From);
    const Handle<Tween> tween =
        Tweens::Value(this, 0, 1, Duration, {target, [=](float p) {
                                                 const float t = std::clamp(p, 0.0F, 1.0F);
                                                 target->SetLocalScale(From + (1 - From) * t);
                                                 if (image) {
                                                     image->SetAlpha(t);
                                                 }
                                             }});
    tween->SetEase(SymbolAnimationCurve);
    co_await tween;
}

void GameEndWindow::PlayBanner(bool isWinner) {
    skeletonWin->SetActive(isWinner);
    skeletonLose->SetActive(!isWinner);
    SkeletonGraphic& skeleton = isWinner ? *skeletonWin : *skeletonLose;
    const auto [first, second] = BannerAnimations(skeleton, isWinner ? "win" : "lose");
    skeleton.SetAnimation(0, first, false);
    // The second animation is queued on the same track behind the first and loops, so the banner
    // stays in motion while the window is open.
    skeleton.AddAnimation(0, second, true, SecondBannerDelay);
}

void GameEndWindow::Layout(const GameEndData& endData) {
    // Emptied first, so a showing without experience does not keep the levels worked out for an
    // earlier one.
    levelOutput_ = {};
    const bool bareDefeat = !endData.IsWinner && !endData.HasExp() && !endData.HasItem();
    SupperLoserNode->SetActive(bareDefeat);
    NormalNode->SetActive(!bareDefeat);
    if (bareDefeat) {
        return;
    }
    ExpModel->SetActive(endData.HasExp());
    if (endData.HasExp()) {
        levelOutput_ = PlayerManager::CalculatePlayerLevelOutput(endData.NowLevel, endData.NowExp,
                                                                 endData.AddExp);
        LevelBar->Init(endData.AddExp, levelOutput_);
    }
    // The rewards' heading stands with them in their holder: no heading over an empty row.
    ItemModel->SetActive(endData.HasItem());
    ItemContainer->node()->SetActive(endData.HasItem());
    if (endData.HasItem()) {
        // The rewards move to another place when no experience block is shown with them.
        ItemModel->SetAnchoredPosition(endData.HasExp() ? NormalMiddle02 : NoExpMiddle02);
        ItemContainer->Init();
    }
}

// The data comes by value, because the coroutine still reads it after ShowGameEnd has returned.
Task<> GameEndWindow::Run(Handle<GameEndWindow> self, GameEndData endData) {
    try {
        self->HandleSound(endData.IsWinner);
        self->TapScreenTip->SetActive(false);
        self->PlayBanner(endData.IsWinner);
        self->Layout(endData);
        co_await self->ShowStars(endData);
        co_await self->HandleUserDate(endData);
        // Asking the whole hierarchy also counts a hidden parent, so no time is spent on filling a
        // bar that is out of sight.
        if (self->LevelBar->node()->ActiveInHierarchy()) {
            co_await self->LevelBar->Show(endData.AddExp, self->levelOutput_);
        }
        if (self->ItemContainer->node()->ActiveInHierarchy()) {
            List<ItemConfigIdAndNumber> items;
            for (const Ref<wire::ItemSturct>& item : endData.Items) {
                if (item) {
                    items.Add({.ItemConfigId = item->itemid, .ItemNum = item->itemNum});
                }
            }
            co_await self->ItemContainer->Show(items);
        }
    } catch (const std::exception& error) {
        // Whatever failed, the player is not left on the window for good.
        Log::Error("The end of the battle could not be shown whole: {0}", error.what());
    }
    co_await Wait::Seconds(PauseBeforeTip, self);
    self->TapScreenTip->SetActive(true);
}

void GameEndWindow::OnClickMask() {
    if (TapScreenTip->ActiveSelf()) {
        isClicked = true;
        tapped_.SetResult();
    }
}

// The target comes from the global config as one text cut at its commas, so "a,b" gives the jump
// two texts.
void GameEndWindow::OnGoto1Click() {
    signals::battleEndLinkTaken.Raise(1);
    Jumps::Open("QuestsQuickOpen",
                {.texts = Split(TabtoyLoader::GlobalConfig()->gameFailGoto1, ',')});
}

void GameEndWindow::OnGoto2Click() {
    signals::battleEndLinkTaken.Raise(2);
    Jumps::Open("QuestsQuickOpen",
                {.texts = Split(TabtoyLoader::GlobalConfig()->gameFailGoto2, ',')});
}

}  // namespace r47
