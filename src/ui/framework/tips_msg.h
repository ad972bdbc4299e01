// The queue of short texts that appear over everything, rise and fade.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class TipsMsg : public Component {
public:
    // Has a label named "Content"; its copies stand beside it.
    Handle<Node> msgItem;

    void Show(std::string tipsContent, float durationTime, float fadeOutTime);
    // Drops what is pending and hides the newest, unless the queue has run out already.
    void Stop();

protected:
    void Awake() override;

private:
    struct Tips {
        std::string tipsContent;
        float durationTime = 0;
        float fadeOutTime = 0;
    };

    void LateUpdate() override;
    void ShowNext();
    void InitTips(const Tips& tips);

    // Used as a ring.
    List<Handle<Node>> listTipsObj_;
    int curTipsIndex_ = 0;
    List<Tips> listTips_;
    bool updateSwitch_ = false;
    float countDown_ = 0;
};

}  // namespace r47
