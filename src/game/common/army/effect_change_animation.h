// A short column of bonus lines that a team gained or lost, each flying from a start point to an
// end point while it grows and fades along curves, one below the other and one after the other.
#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/component.h"

namespace r47 {

class Image;
class Label;
class SceneObjectPool;

class EffectChangeItem : public Component {
public:
    Handle<Image> background;
    Handle<Label> desc;
    Handle<Label> value;

    void Init(const std::string& descText, const std::string& valueText, Color lineColor,
              Vector3 from, Vector3 to);
    void InitBuff(const std::string& descText, Color lineColor, Vector3 from, Vector3 to);
    void UpdateAnimation(float posRate, float scaleRate, float alphaRate);

    Color color;
    Vector3 start{0};
    Vector3 end{0};
    // Its delay behind the first line, in seconds.
    float stay = 0;
};

class EffectChangeAnimation : public Component {
public:
    // Over the line's time from 0 to 1.
    Curve posCurve = Curve::Linear({{0, 0}, {1, 1}});
    Curve scaleCurve = Curve::Constant(1);
    Curve alphaCurve = Curve::Constant(1);
    Color addColor = {0.49F, 0.82F, 0.42F, 1};
    Color removeColor = {0.94F, 0.38F, 0.31F, 1};
    float stay = 0.2F;
    float duration = 1;
    Vector3 startPoint{0};
    Vector3 endPoint{0, 60, 0};
    Handle<EffectChangeItem> item;

    // Each line is "label_value_kind"; "Add" is a gain, any other kind a loss.
    void Play(const List<std::string>& contents);
    void Recycle(const Handle<EffectChangeItem>& ItemUI);

    int Playing() const { return effects.Count(); }

protected:
    void Awake() override;

private:
    void Update() override;
    void Init();

    Handle<SceneObjectPool> pool;
    Handle<Node> root;
    List<Handle<EffectChangeItem>> effects;
    List<Handle<EffectChangeItem>> removes;
    double _time = 0;
};

namespace UIUtils {

// Plays the lines of a team's formation, active bonds and active traits, all as gains.
void ShowEffectChange(const Handle<EffectChangeAnimation>& animation, const List<int>& heros,
                      const List<int>& soldiers);
// The panel that lists a team's formation effect, its active bonds and its active traits.
void OpenTeamBuffWindow(const List<int>& heros, bool showEffect, bool showJiBan, bool showTeXing);

}  // namespace UIUtils
}  // namespace r47
