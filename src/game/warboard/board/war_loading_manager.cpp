/*
 * Shows the banner that announces whose round it is and calls back after a set time. ShowData
 * stores the round and the duration before DoRoundAniamtion reads them, schedules the end and
 * picks the own or the enemy half. For an enemy round isEnemy lets Update add dots to the text
 * until Stop clears it.
 */
#include "game/warboard/board/war_loading_manager.h"

#include "app/language_manager.h"
#include "engine/animation/tween.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "net/wire/warboard.h"
#include "texts/warboard_board.h"

namespace r47 {

R47_COMPONENT(WarLoadingManager, Component, Fields(enemyObj, nextObj, roundText, enemyText),
              Optional(pointDuration));

namespace {

constexpr int PlayerSide = 6;

}  // namespace

void WarLoadingManager::ShowData(const Ref<wire::SC_GodsWarInfo>& round, float duration,
                                 Action<> OnComplete, bool AutoClose) {
    currentRound = round;
    Duration = duration;
    node()->SetActive(true);
    DoRoundAniamtion(std::move(OnComplete), AutoClose);
}

void WarLoadingManager::DoRoundAniamtion(Action<> OnComplete, bool AutoClose) {
    // The completion is scheduled before anything else, so that a bad notice cannot lose it.
    const Handle<Node> banner = node();
    // Only handles gone empty are dropped; calls still waiting stay listed, so that
    // StopLoadingAnimation can reach them.
    pending_.RemoveAll([](const Handle<Tween>& tween) { return !tween; });
    pending_.Add(Tweens::DelayedCall(Duration, {this, [this, OnComplete, AutoClose, banner] {
                                                    if (OnComplete) {
                                                        OnComplete();
                                                    }
                                                    // The completion runs first and may destroy the
                                                    // banner, hence the check before Stop touches the
                                                    // node. Without AutoClose the banner stays up until
                                                    // it is stopped.
                                                    if (AutoClose && banner) {
                                                        Stop();
                                                    }
                                                }}));
    // A null round counts as the enemy's, so the own branch can read the round number without a
    // check.
    const bool own = currentRound && currentRound->armyType == PlayerSide;
    enemyObj->SetActive(!own);
    nextObj->SetActive(own);
    if (!own) {
        enemyText->SetText(Localized(Texts::WarEnemyRound));
        EnemyRound();
    } else {
        roundText->SetText(Localized(Texts::WarOwnRound, currentRound->round));
        NextRound();
    }
}

void WarLoadingManager::StopLoadingAnimation() {
    // Waiting calls are cancelled before the banner is hidden, so their completions do not follow
    // later.
    for (const Handle<Tween>& tween : std::exchange(pending_, {})) {
        if (tween) {
            tween->Kill();
        }
    }
    Stop();
}

void WarLoadingManager::NextRound() { isEnemy = false; }

void WarLoadingManager::EnemyRound() {
    currentTime = 0;
    isEnemy = true;
    pointCount = 0;
}

void WarLoadingManager::AddPoint(int point) {
    // Counts up to the maximum, then starts again without dots: a maximum of 3 would give 1, 2, 3,
    // 0, 1.
    pointCount = point + 1 > maxPointCount ? 0 : point + 1;
    enemyText->SetText(Localized(Texts::WarEnemyRound) + std::string(pointCount, '.'));
    currentTime = 0;
}

void WarLoadingManager::Stop() {
    isEnemy = false;
    node()->SetActive(false);
}

void WarLoadingManager::Update() {
    if (!isEnemy) {
        return;
    }
    currentTime += Time::DeltaTime();
    // AddPoint sets the clock back to 0, so a long frame adds one dot at most and its surplus time
    // is dropped.
    if (currentTime > pointDuration) {
        AddPoint(pointCount);
    }
}

}  // namespace r47
