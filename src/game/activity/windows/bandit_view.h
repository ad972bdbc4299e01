// The bandit hunt's page: the time left and a cell for each target with its reward, its progress
// and its claim; the go control searches the world map for the first target still to hunt.
#pragma once

#include "net/wire/activities.h"
#include "ui/lists/easy_grid.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class ButtonEffect;
class Image;
class Label;
class SliderPro;

class BanditListItem : public EasyGridItem {
public:
    using EasyGridItem::SetData;

    struct UI {
        Handle<EasyGrid> reawrds;
        Handle<Label> btnShowName;
        Handle<ButtonEffect> button;
        Handle<Node> getBtn;
        Handle<Node> unfinishedBtn;
        Handle<SliderPro> slider;
        Handle<Label> progress;
        Handle<Label> describe;
        Handle<Node> state1;
        Handle<Node> state2;
        Handle<Node> redpoint;
    };

    UI ui;
    Ref<wire::BanditOne> data;

    void SetData(const Any& entry) override;
    void RefreshUI();
    void OnClick_GetReward();
};

class BanditView : public Component, public ITabPageTemplate {
public:
    struct UI {
        Handle<Label> countdown;
        Handle<Image> topImage;
        Handle<EasyGrid> banditList;
    };

    UI ui;
    Ref<wire::SC_BanditPanel> data;
    // By their table row, not by the server's index.
    List<Ref<wire::BanditOne>> bandits;

    Task<bool> WaitForShow() override;
    bool AllowExit() override;

    void SetData(Ref<wire::SC_BanditPanel> panel);
    void OnClick_Goto() { Goto(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    Task<> Goto();

    // Shown and not yet left: the ordinary item tips wait.
    bool pausing_ = false;
};

}  // namespace r47
