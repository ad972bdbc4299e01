// The research screen: three tabs of technologies, each a tree that scrolls sideways. A cell opens
// the technology's research window, or its researching window while it runs.
#pragma once

#include "game/common/army/science_block_manager.h"
#include "game/common/army/science_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ScrollView;
class Timer;
class Toggle;

class ScienceItem : public BlockItemBase {
public:
    void ShowOrHideFreeBtn(const Ref<ScienceBlockData>& scienceData);
    void ShowFreeSpeedUpBtn(bool show);
    Ref<ScienceBlockData> scienceData() const { return blockData.As<ScienceBlockData>(); }

protected:
    void SetIsActivity() override;
    void UpdateData() override;
    void DoDisable() override;
    void HelpBtn() override;
    void FreeSpeedUpBtn() override;

private:
    Task<> AskHelp();
    Task<> SpeedUpFree();

    Handle<Timer> timer_;
};

// Lit once a technology that it starts from is learned and one that it leads to is learned or
// learnable.
class ScienceLine : public BlockLineBase {
public:
    bool IsGray() override;
};

class ScienceWindow : public WindowBase {
public:
    // In the order of the tabs: army, assistant, develop.
    List<Handle<Toggle>> tabs;
    Handle<Node> leftBtn;
    Handle<Node> rightBtn;
    Handle<ScrollView> scroll;
    Handle<ScienceBlockManager> blockManager;

    void ShowData();
    void DynamicCall(const List<std::string>& parameters) override;
    void UpdateData();
    void ToggleGroup(int tab);
    void OpenDetailView(int id);
    void ShowResearch(const Ref<ScienceBlockData>& scienceData);
    void ShowResearching(const Ref<ScienceBlockData>& scienceData);
    void UpdateResearching();
    void UpdateResearch() {}
    void OpenWindowWithScienceId(int scienceId);
    // The technology's cell, for pointing at; null when there is none.
    Handle<Node> MoveToScience(int scienceId);
    void ReturnBtn();

    // The open science window, if any.
    static Handle<ScienceWindow> Open();

    ScienceType type = ScienceType::Army;
    Ref<ScienceBlockData> currentData;

protected:
    void DoEnable() override;
    void Update() override;

private:
    float scrollX_ = -1;
};

}  // namespace r47
