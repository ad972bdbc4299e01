// The timed chests' page: a cell for each chest with its title, its window, its reward and what
// may be done with it now. A claim plays the opening, the reward flies off, and the items-gain
// window shows it. While shown, the page looks once a second whether a window has passed.
#pragma once

#include "bundles/go_pool.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/activities.h"
#include "engine/animation/curve.h"
#include "net/wire/activities.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class AnimatorAdapter;
class Image;
class Label;
class OnlineLimitWindow;

class OnlineLimitItem : public Component {
public:
    Handle<Image> tittleImg;
    // The reward's icon, which also flies off.
    Handle<Image> icon;
    Handle<Label> time;
    Handle<Label> numberTxt;
    // A marker of a chest not yet claimed, and where it stands.
    Handle<Node> toggle;
    Handle<Node> toggle_origin_pos;
    Handle<Node> toggle_open_pos;
    Handle<Node> rotateObj;
    // One for each state.
    Handle<Node> canntRecieve;
    Handle<Node> canRecieve;
    Handle<Node> costAndRecieve;
    Handle<Node> recieved;
    Handle<Node> itemFlyStartPos;
    Handle<OnlineLimitWindow> window;
    Handle<Node> itemRootPos;
    Handle<Node> openEffect;
    Handle<Node> rotateEffect;
    // Its clips: 0 the idle motion, 1 the opening, 2 the settling.
    Handle<AnimatorAdapter> animatorAdapter;

    Ref<wire::OnlineLimitPanel> _data;
    Ref<OnlineLimitDefine> _def;
    IntPair rewardItem;
    float aniFlyTime = 0.5F;
    float rotateVal = 720;
    int testIndex = 0;

    Task<> Show(Ref<wire::OnlineLimitPanel> data);
    void OnRecieveCilick() { Recieve(true); }
    void OnCostRecieveCilick() { Recieve(false); }
    // True for the free claim of a chest that can be claimed, false for the paid one of a chest
    // whose window has passed.
    Task<> Recieve(bool isFirstRecieve);
    Task<> ShowOpenAni();
    void IconClick();
    void TestAni() { ShowOpenAni(); }
    void TestAniAtapter();

private:
    void PlayClip(int index);
};

class OnlineLimitWindow : public Component, public ITabPageTemplate {
public:
    Handle<Node> itemflyEndPos;
    Curve flyXAniCurve;
    Curve flyYAniCurve;
    Handle<OnlineLimitItem> itemMod;

    // An opening plays; the checks wait.
    bool showAni = false;
    int lastUpdateTime = 0;

    Task<bool> WaitForShow() override;
    void Refresh();
    Task<> Show(Ref<wire::SC_OnlineLimitPanel> mes);
    // The cells shown, in the panel's order.
    const List<Handle<OnlineLimitItem>>& Cells() const { return cells_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::optional<GoPool<OnlineLimitItem>> pool_;
    List<Handle<OnlineLimitItem>> cells_;
};

}  // namespace r47
