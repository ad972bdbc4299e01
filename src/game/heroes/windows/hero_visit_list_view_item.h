// The cell of hero lists built from table rows, which the hero picker and the trait window share;
// and the fly-in of a visiting hero that templates place to run on its own.
#pragma once

#include "config/table_lists.h"
#include "engine/animation/curve.h"
#include "ui/lists/list_view.h"

namespace r47 {

class HeroSelectWindow;
class HeroShow;
class HeroTraitWindow;
class SceneObjectTreeFade;

struct SelectVisitHeroListData {
    bool IsSelected = false;
    Ref<HeroDefine> Hero;
    // The picker that owns the list; none in the trait window.
    Handle<HeroSelectWindow> contoler;
};

class HeroVisitListViewItem : public BaseListViewItem {
public:
    Handle<HeroShow> heroShow;
    SelectVisitHeroListData data;
    // Set in the trait window's cells, which grey the heroes that the player lacks.
    Handle<HeroTraitWindow> win;

    void SetData(const Any& row, Handle<ListView> list) override;
    void OnHeroClicted();
};

// After a start delay the object slides along x onto its target while its graphics fade in along
// a curve; on arrival they are shown whole and their particles come on.
class HeroVisitAnimation : public Component {
public:
    enum class MoveState { NotStarted, NotApeared, Moving, end };

    Handle<SceneObjectTreeFade> Fade;
    Handle<Node> MoveAimPos;
    // Seconds of the effect's clock.
    float StartApearTime = 0;
    float MoveNeadTime = 1;
    Curve FadeCurve = Curve::Linear({{0, 0}, {1, 1}});
    Curve MoveCurve = Curve::Linear({{0, 0}, {1, 1}});
    // The effect's clock, which it advances itself when IsAutoPlay, else is set from outside.
    float TestTime = 0;
    bool IsAutoPlay = true;

    MoveState State() const { return _state; }
    // Called on arrival; a hook for what a template adds.
    virtual void OnFinished() {}

protected:
    void Start() override;
    void Update() override;

private:
    Task<> Begin();

    float _time = 0;
    float _lastTime = 0;
    float _moveDistance = 0;
    bool _autoPlaying = false;
    MoveState _state = MoveState::NotStarted;
};

}  // namespace r47
