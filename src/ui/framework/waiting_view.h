// Blocks the screen for as long as there is any reason to wait.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class CanvasGroup;
class Label;

class WaitingView : public Component {
public:
    // Each is a bit.
    enum class WaitType {
        None = 0,
        Message = 1,
        PlatformApi = 2,
        Loading = 4,
        Network = 8,
        WaitingTask = 16,
        Buzhen = 32,
        Purchase = 64,
    };

    // Has the canvas root's view follow the game-server connection, and tips tell of time-outs.
    static void WatchConnection();

    Handle<Label> WaitingTxt;
    // What is seen of it. That fades in late, so that a quick answer does not flash the screen.
    Handle<CanvasGroup> looks;
    Handle<Node> spinner;

    int IsWaiting() const { return isWaiting_; }
    // The text is always that of the latest call.
    void Set(WaitType waitType, bool open, std::string info = "");

protected:
    void OnEnable() override;

private:
    void Update() override;

    int isWaiting_ = 0;
    float shownFor_ = 0;
};

}  // namespace r47
