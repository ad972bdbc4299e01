// The quick button that finishes for free the first building upgrade whose time left lies within
// the lord's free time, showing how many qualify.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class FunctionQueue;
class Label;

class FreeLvUpQuickBtn : public Component {
public:
    static constexpr float duration = 1.0F;

    Handle<Node> btn;
    Handle<Label> count;

    void AnalysisQueue();
    void SetBuildLvUpFunctionList();
    bool IsBuildLvUpFunctionInQueue() const { return !buildLvUpFunctions.IsEmpty(); }
    List<Ref<FunctionQueue>> GetFreeFunctionsInQueue() const;
    int CountFreeFunctionInQueue() const { return GetFreeFunctionsInQueue().Count(); }
    static bool IsFunctionEnableFreeLvUp(const Ref<FunctionQueue>& queue);
    static std::int64_t GetBuildLvUpEndMilliSecondTime(const Ref<FunctionQueue>& queue);
    static std::int64_t GetServerMilliSecondTime();
    static float GetFreeSecondTime();
    void HideOrShowQuickBtn(bool show) { btn->SetActive(show); }
    void SetFreeCountText(int n);
    void FreeSpeedUpClick();

    float currentTime = 0;
    List<Ref<FunctionQueue>> buildLvUpFunctions;

protected:
    void OnEnable() override;

private:
    void Update() override;
    Task<> QuestToServerFromFunction(Ref<FunctionQueue> queue);
    void OnQueueChange(const List<Ref<FunctionQueue>>&) { AnalysisQueue(); }
    void MoveCameraToBuild(int buildPos);
};

}  // namespace r47
