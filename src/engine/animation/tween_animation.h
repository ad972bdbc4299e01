// A tween of its own node that is described in a template.
#pragma once

#include "engine/animation/node_property.h"
#include "engine/animation/tween.h"

namespace r47 {

class TweenAnimation : public Component {
public:
    NodeProperty property = NodeProperty::Scale;
    // In the property's text form. One left empty is the node's value when it is first played.
    std::string from;
    std::string to;
    // Both are offsets from that value.
    bool relative = false;
    float duration = 0.3F;
    float delay = 0;
    Curve ease = Ease::OutQuad;
    // -1 for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    // Restarts whenever it is enabled.
    bool autoPlay = true;
    Event<> onComplete;

    void Play() { tween().Play(); }
    void Pause() { tween().Pause(); }
    // Shows the start value and waits.
    void Rewind() { tween().Rewind(); }
    void Restart() { tween().Restart(); }
    bool IsPlaying() const { return tween_ && tween_->IsPlaying(); }

private:
    void OnEnable() override;
    void OnDisable() override;

    Tween& tween();

    Handle<Tween> tween_;
    std::optional<Vector4> rest_;
};

}  // namespace r47
