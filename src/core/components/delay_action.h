// Hides or destroys its node some time after that became active.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

enum class DelayActionEnum { Hide, Destroy };

class DelayAction : public Component {
public:
    // Switches the node off and on again, which restarts the delay and the effect.
    void Reset();

    float Time = 0;
    DelayActionEnum ActionEnum = DelayActionEnum::Hide;
    float CurrentTime = 0;

protected:
    void OnEnable() override { CurrentTime = 0; }

private:
    void Update() override;
};

}  // namespace r47
