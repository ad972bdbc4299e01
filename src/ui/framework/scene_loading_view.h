// What covers the screen while one scene gives way to another: the bar of the load with its
// percentage, and the indicators that come once the view has finished opening.
#pragma once

#include "app/scene_director.h"
#include "engine/scene/component.h"

namespace r47 {

class Animator;
class Label;
class ProgressBar;
class ProgressiveUpdater;

// A pair of clouds of the loading art, played forwards or backwards, that tells when they are
// nearly done.
class SceneLoadingCloudAnimation : public Component {
public:
    Handle<Animator> animator1;
    Handle<Animator> animator2;
    // Set once the first animator is past 80 % of its state, until the next play.
    bool IsComplete = false;

    void Paly(bool reverse);

private:
    void Update() override;
};

class SceneLoadingView : public Component, public ILoadingView {
public:
    // Has the scene director open the canvas root's view for the switches that show one.
    static void ServeSceneDirector();

    Handle<Label> ProgressTxt;
    Handle<r47::ProgressBar> ProgressBar;
    Handle<Node> Indicators;
    // The opening motion: the view is open once it has reached its target.
    Handle<ProgressiveUpdater> Updater;

    // The clouds of the view's art; it may have none.
    Handle<SceneLoadingCloudAnimation> Clouds;

    // Each opening starts again at 0 %.
    Task<> Open();
    // The text shows what is given, as "120%"; the bar stops at its ends.
    void SetProgress(float progress) override;
    void SetComplete() override;
};

}  // namespace r47
