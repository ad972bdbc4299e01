// Clicks when the button on its node is pressed, or its toggle is switched on.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class UIButtonAudio : public Component {
public:
    // Empty for silence.
    std::string audioItem = "dianji";

protected:
    void Start() override;

private:
    void PlaySound() const;
    void OnToggled(bool isOn) const;
};

}  // namespace r47
