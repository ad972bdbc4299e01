// The back key: each press closes something, leads back to the city, or asks whether to quit.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class WindowBase;

class GameQuit : public Component {
public:
    // Each tells whether it has dealt with the press. The window is the top one, and may be empty.
    static bool LoginSceneFunction(const Handle<WindowBase>& window);
    static bool MainCityFunction();
    static bool WorldMapFunction();
    static bool FinishWindowFunction(const Handle<WindowBase>& window);
    // The name of what the player must not leave by the back key, over the window of that name;
    // empty for nothing.
    static std::string FindBarrier(const std::string& window);

private:
    void Update() override;
};

}  // namespace r47
