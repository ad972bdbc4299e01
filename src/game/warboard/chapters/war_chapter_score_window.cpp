/*
 * Fills the result window from the server's end message and animates its headline picture.
 * ShowData switches the objects for victory or defeat, the stars and the rewards, waits for the
 * generals, and only then hands VicAndFailObj to the scale animation, which Update steps once a
 * frame. The two goto buttons close the window before they jump elsewhere, and a preview method
 * feeds ShowData a random result.
 */
#include "game/warboard/chapters/war_chapter_score_window.h"

#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/jumps.h"
#include "game/warboard/chapters/war_chapter_heros.h"
#include "game/warboard/gods_war_manager.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_RECORD(WarChapterScoreWindow::ScaleAnimation, Optional(AnimationTime, Curve));
R47_COMPONENT(WarChapterScoreWindow, WindowBase,
              Fields(rewardMod, victoryObjs, failedObjs, HerosShow, sObjs, VicAndFailObj),
              Optional(ImgeScaleAnimation),
              Methods(OnGoto1Click, OnGoto2Click, TestMes, Show, TestRandomData));

// A start time of -1 means not yet set, so Step takes it from the first frame in which it runs. A
// null node leaves an earlier animation as it was.
void WarChapterScoreWindow::ScaleAnimation::StartAni(const Handle<Node>& tra) {
    if (!tra) {
        return;
    }
    _tra = tra;
    _isPlaying = true;
    _startAniTime = -1;
}

void WarChapterScoreWindow::ScaleAnimation::Step() {
    if (!_isPlaying || !_tra) {
        return;
    }
    const auto now = static_cast<float>(Time::Now());
    if (_startAniTime < 0) {
        _startAniTime = now;
    }
    // A curve of no length has already played to its end.
    const float fraction = AnimationTime > 0 ? (now - _startAniTime) / AnimationTime : 1;
    // A late frame is held to the curve's end: 0.5 seconds into an animation of 0.4 gives 1.25,
    // evaluated as 1. The stop comes after the scale is set, so the final size is still applied.
    const float factor = Curve.Evaluate(std::min(fraction, 1.0F));
    _tra->SetLocalScale(factor);
    if (fraction >= 1) {
        _isPlaying = false;
    }
}

Task<> WarChapterScoreWindow::ShowData(Ref<wire::SC_GodsWarEnd> data) {
    const bool victory = data->isSucc == 1;
    const List<ActionEnum> poses = data->heros.Select(
        [victory](int) { return victory ? ActionEnum::Idle : ActionEnum::Controlled; });
    for (const Handle<Node>& shown : victoryObjs) {
        shown->SetActive(victory);
    }
    for (const Handle<Node>& shown : failedObjs) {
        shown->SetActive(!victory);
    }
    for (int i = 0; i < sObjs.Count(); ++i) {
        // A score of 2 lights the objects at 0 and 1 and turns the others off.
        sObjs[i]->SetActive(i < data->score);
    }
    // Built once and kept, so that a second result refills the same pool.
    if (!pool_) {
        pool_.emplace(rewardMod);
    }
    RewardRow::Fill(*pool_, data->items.Select([](const Ref<wire::GodsWarKV>& item) {
        return IntPair{item->key, item->val};
    }));
    // More generals than places show none, and the rest of the result still comes.
    if (data->heros.Count() <= WarChapterHeros::MaxHeroes) {
        co_await HerosShow->ShowHeros(data->heros, poses);
    }
    ImgeScaleAnimation.StartAni(VicAndFailObj);
    UIUtils::ResumeItemTips();
}

void WarChapterScoreWindow::OnGoto1Click() { Goto(TabtoyLoader::GlobalConfig()->gameFailGoto1); }

void WarChapterScoreWindow::OnGoto2Click() { Goto(TabtoyLoader::GlobalConfig()->gameFailGoto2); }

void WarChapterScoreWindow::Goto(const std::string& quickOpen) {
    FinishWindow();
    Jumps::Open("QuestsQuickOpen", {.texts = Split(quickOpen, ',')});
}

void WarChapterScoreWindow::TestMes() {
    Manager<GodsWarManager>().UpdateCurrentChapterId(0);
    FinishWindow();
}

void WarChapterScoreWindow::TestRandomData() {
    // Runs from 1 to 5 and then back to 1, as 5 % 5 + 1 is 1.
    num = num % 5 + 1;
    const List<Ref<HeroDefine>>& heroes = TabtoyLoader::Config().Hero;
    const List<Ref<ItemDefine>>& items = TabtoyLoader::Config().Item;
    auto end = New<wire::SC_GodsWarEnd>();
    end->insId = 10003;
    end->round = 10;
    end->score = 3;
    end->isSucc = Random::Range(-1.0F, 1.0F) <= 0 ? 1 : 0;
    for (int i = 0; i < num && heroes.Count() > 1; ++i) {
        const int index = Random::Range(0, heroes.Count() - 1);
        end->heros.Add(heroes[index]->id);
        // The index was drawn for the heroes' table, so a shorter items' table gives no reward for
        // it.
        if (index < items.Count()) {
            end->items.Add(Share(wire::GodsWarKV{.key = items[index]->id, .val = 100}));
        }
    }
    ShowData(end);
}

}  // namespace r47
