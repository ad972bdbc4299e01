// Presents newly gained titles one after another: each grows in, waits for a tap, and flies off.
#pragma once

#include "engine/animation/curve.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Label;
class TitleModule;

class TitleGetNewWindow : public WindowBase {
public:
    // The badge's scale while it comes in.
    Curve _curve = Curve::Linear({{0, 0}, {0.25F, 1.2F}, {0.4F, 1}});
    Handle<Label> _clickText;
    Handle<TitleModule> module;
    Handle<Node> effect;
    Handle<Node> headpos;

    TitleGetNewWindow() { CacheType = UICacheType::NoCache; }

    void ShowNewTitle(int titleid);
    // Only while the badge waits for the tap.
    void OnClose();

protected:
    void OnAwake() override;

private:
    Task<> Present(bool leaving);
    Task<> Blink();

    Vector3 startpos_;
    bool showing_ = false;
    bool showlabel_ = false;
    List<int> queue_id_;
};

}  // namespace r47
