// What the battle does to the camera's picture as a whole: its shakes.
#pragma once

#include "base/base.h"
#include "engine/scene/node.h"

namespace r47 {
class Tween;
}

namespace r47::battle {

class GameplayCameraEffect final : public Component {
public:
    float ShakeDuration = 0.5F;
    float ShakeStrength = 0.3F;
    Handle<Node> CameraShakeNode;

    // A new shake replaces the one that runs.
    void Shake();
    void ShakeHalf();
    bool IsShaking() const { return static_cast<bool>(shakeTweener_); }

protected:
    void OnDisable() override;

private:
    void StartShake(float duration, float strength);

    Handle<Tween> shakeTweener_;
};

}  // namespace r47::battle
