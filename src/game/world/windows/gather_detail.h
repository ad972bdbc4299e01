// The detail of a gathering in progress: the spot's kind, name, place and reserves, the speed,
// the amount gathered so far, which runs on while the window is open, the amount at the end, the
// time left, and the gathering army, with a button that calls it back.
#pragma once

#include "core/timer.h"
#include "ui/framework/window_base.h"

namespace r47 {

namespace wire {
struct SC_CheckGatherInfo;
}

class Image;
class Label;

class GatherDetail : public WindowBase {
public:
    struct UI {
        Handle<Image> typeIcon;
        Handle<Image> resourceIcon;
        Handle<Image> miniIcon;
        Handle<Label> name;
        Handle<Label> position;
        Handle<Label> reserves;
        Handle<Label> costTime;
        Handle<Label> speed;
        Handle<Label> targetCount;
        Handle<Label> currentCount;
        // One row of the army's soldiers, copied for each slot.
        Handle<Node> armyRow;
        Handle<Node> armyInfo;
    };

    void Init(Ref<wire::SC_CheckGatherInfo> info);
    void OnClick_Recall();
    void Recall();
    void OnClick_Close() { Close(); }
    void Close() { FinishWindow(); }

    UI ui;
    Ref<wire::SC_CheckGatherInfo> data;
    int currentArmyId = 0;

protected:
    void DoDisable() override;

private:
    void RefreshInfo();
    void RefreshArmyInfo();

    Handle<Timer> animation_;
    List<Handle<Node>> rows_;
};

}  // namespace r47
