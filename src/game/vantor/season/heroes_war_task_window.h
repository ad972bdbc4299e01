// The match's task: the one held, with its requirement, progress, reward and state, the time left
// and the ways to claim it, finish it for gold or go to its city; or, with none held, the rules and
// the tasks taken against the limit, with the button that takes one. Every new record of the
// tasks redraws it.
#pragma once

#include "config/tables/tripartite.h"
#include "game/common/claim_guard.h"
#include "net/wire/tripartite.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Label;

class HeroesWarTaskWindow : public WindowBase {
public:
    // The task's states on the wire.
    static constexpr int Running = 1;
    static constexpr int Claimable = 2;
    static constexpr int Done = 3;
    static constexpr int Failed = 4;

    struct TransformData {
        Handle<Node> TaskView;
        Handle<Node> RecieveView;
        Handle<UIGridCount> descGrid;
        Handle<Label> recieveTimes;
        Handle<Label> taskRequire;
        Handle<UIGridCount> rewardGrid;
        Handle<Node> LostObj;
        Handle<Node> RecieveObj;
        Handle<Node> DoingObj;
        Handle<Label> lastTime;
        Handle<Label> goldNeed;
        Handle<Node> completeObj;
        Handle<Label> recieveTimesLost;
        Handle<Label> progress;
        Handle<Node> goBtn;
    };
    TransformData data;
    Ref<wire::KC_HeroesWarQuests> warTask;
    Ref<HeroesWarTaskDefine> warDefine;

    // The HUD's button: the tasks asked for, and the window with the answer.
    static Task<> OpenWindow();
    void ShowData(const Ref<wire::KC_HeroesWarQuests>& warData);
    Task<> Click_GetTask();
    Task<> Click_Recieve();
    Task<> Click_QuickRecieve();
    void ClickQuickGo();
    Task<> UpdateRemoteData();
    void OnClose() { FinishWindow(); }

protected:
    void DoEnable() override;

private:
    void SetTask();
    void SetRecieve();
    // A claim, at once for gold or not, one at a time.
    Task<bool> Award(int id, bool isQuick);

    ClaimGuard claim_;
    // The end of a running task for which the tasks were last asked anew: a record that comes back
    // with the same passed end is shown as it stands, and not asked for again.
    std::int64_t refetchedFor_ = -1;
};

}  // namespace r47
