// The result of a chapter, opened when the board closes on its end: victory or defeat, the stars
// won, the rewards, the generals of the chapter, and two ways to grow stronger.
#pragma once

#include "bundles/go_pool.h"
#include "engine/animation/curve.h"
#include "net/wire/warboard.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ItemShowView;
class WarChapterHeros;

class WarChapterScoreWindow : public WindowBase {
public:
    // Pops a picture in along a curve of its scale.
    struct ScaleAnimation {
        float AnimationTime = 0.4F;
        Curve Curve;
        float _startAniTime = -1;
        Handle<Node> _tra;
        bool _isPlaying = false;

        void StartAni(const Handle<Node>& tra);
        // One frame's step; the first one starts the clock.
        void Step();
    };

    Handle<ItemShowView> rewardMod;
    List<Handle<Node>> victoryObjs;
    List<Handle<Node>> failedObjs;
    Handle<WarChapterHeros> HerosShow;
    List<Handle<Node>> sObjs;
    ScaleAnimation ImgeScaleAnimation;
    Handle<Node> VicAndFailObj;
    // The count of the last sample shown by the preview.
    int num = 0;

    Task<> ShowData(Ref<wire::SC_GodsWarEnd> data);
    void OnGoto1Click();
    void OnGoto2Click();
    // Makes the newest open chapter the current one, and closes.
    void TestMes();
    void Show() {}
    // A made-up result with one to five generals and rewards, one more at each call.
    void TestRandomData();

protected:
    void DoEnable() override {}
    void Update() override { ImgeScaleAnimation.Step(); }

private:
    void Goto(const std::string& quickOpen);

    std::optional<GoPool<ItemShowView>> pool_;
};

}  // namespace r47
