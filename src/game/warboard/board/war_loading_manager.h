// The banner that announces each turn: the player's round with its number, or the enemy's with a
// row of dots that runs while it shows.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class Label;
class Tween;

namespace wire {
struct SC_GodsWarInfo;
}

class WarLoadingManager : public Component {
public:
    static constexpr int maxPointCount = 3;

    Ref<wire::SC_GodsWarInfo> currentRound;
    float Duration = 2;
    Handle<Node> enemyObj;
    Handle<Node> nextObj;
    Handle<Label> roundText;
    Handle<Label> enemyText;
    float currentTime = 0;
    float pointDuration = 0.5F;
    bool isEnemy = false;
    int pointCount = 0;

    // Shows the notice; `OnComplete` runs `duration` seconds of real time later, and with
    // `AutoClose` the banner then hides.
    void ShowData(const Ref<wire::SC_GodsWarInfo>& round, float duration, Action<> OnComplete,
                  bool AutoClose);
    // Hides the banner and calls off the completions still to come, so that nothing of a board
    // that has ended starts again.
    void StopLoadingAnimation();

    void NextRound();
    void EnemyRound();
    void AddPoint(int point);
    void Stop();

protected:
    void Update() override;

private:
    void DoRoundAniamtion(Action<> OnComplete, bool AutoClose);

    List<Handle<Tween>> pending_;
};

}  // namespace r47
