// The detail of a gathering in progress: the spot's kind, name, place and reserves, the speed,
// the amount gathered so far, which runs on while the window is open, the amount at the end, the
// time left, and the gathering army, with a button that calls it back.
#pragma once

#include "core/timer.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

namespace wire {
struct SC_CheckGatherInfo;
}

class Image;
class Label;

// One troop group of the army at the spot: its soldiers' kind and count. The hero is carried and
// not shown.
class MonsterListItem : public UIGridItemBase {
public:
    struct Data {
        int heroId = 0;
        int soldierId = 0;
        int soldierNum = 0;
    };
    struct UI {
        Handle<Image> icon;
        Handle<Label> name;
        Handle<Label> soldierNum;
    };

    void ShowData(const Any& value) override { SetData(value.AsOr<Data>()); }
    void SetData(Data slot);

    UI ui;
    Data data;
};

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
        // One row for each troop group of the army.
        Handle<UIGridCount> armyInfo;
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
};

}  // namespace r47
