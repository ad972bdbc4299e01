/*
 * Fills the cells of hero lists and runs the slide of a visiting hero onto its target. A cell
 * takes its row through SetData, keeps a copy and hands that copy to the picker on a click. The
 * animation is a state machine driven by TestTime: Begin measures the distance, Update waits for
 * the start time, moves and fades, then stops.
 */
#include "game/heroes/windows/hero_visit_list_view_item.h"

#include "config/tables/heroes.h"
#include "engine/canvas/image.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/heroes/hero_show.h"
#include "game/heroes/hero_trait_window.h"
#include "game/heroes/windows/hero_select_window.h"
#include "game/heroes/windows/scene_object_tree_fade.h"
#include "ui/effects/ui_special_effect.h"

namespace r47 {

R47_COMPONENT(HeroVisitListViewItem, BaseListViewItem, Fields(heroShow), Optional(win),
              Methods(OnHeroClicted));
R47_COMPONENT(HeroVisitAnimation, Component,
              Fields(Fade, MoveAimPos, StartApearTime, MoveNeadTime, FadeCurve, MoveCurve, TestTime,
                     IsAutoPlay));

void HeroVisitListViewItem::SetData(const Any& row, Handle<ListView> list) {
    BaseListViewItem::SetData(row, list);
    data = row.As<SelectVisitHeroListData>();
    heroShow->SetHeroDefine(data.Hero, 1);
    heroShow->ShowSelectBG(data.IsSelected);
    // Only a cell with win set goes on to the colouring: 1 keeps full colour for a hero in
    // heroHave, 0 greys one that is not.
    if (!win || !data.Hero) {
        return;
    }
    const float saturation = win->heroHave.Contains(data.Hero->id) ? 1.0F : 0.0F;
    MaterialPool* pool = win->mPool ? &*win->mPool : nullptr;
    UISpecialEffectExtension::SetSaturation(heroShow->vHeadIcon, saturation, pool);
    if (heroShow->HeroHeadBgIcon) {
        UISpecialEffectExtension::SetSaturation(heroShow->HeroHeadBgIcon, saturation, pool);
    }
}

void HeroVisitListViewItem::OnHeroClicted() {
    if (data.contoler) {
        data.contoler->SelectHero(data);
    }
}

void HeroVisitAnimation::Start() { Begin(); }

Task<> HeroVisitAnimation::Begin() {
    // Until the next frame the state stays NotStarted and Update neither moves the object nor runs
    // the clock.
    co_await Wait::NextFrame(this);
    _state = MoveState::NotApeared;
    _moveDistance = node()->Position().x - (MoveAimPos ? MoveAimPos->Position().x : 0);
    _autoPlaying = IsAutoPlay;
}

void HeroVisitAnimation::Update() {
    _lastTime = _time;
    _time = TestTime;
    switch (_state) {
    case MoveState::NotApeared:
        if (TestTime >= StartApearTime) {
            _state = MoveState::Moving;
        }
        break;
    case MoveState::Moving: {
        const Vector3 aim = MoveAimPos ? MoveAimPos->Position() : Vector3();
        // A move time of 0 counts as finished at once instead of dividing by zero.
        const float t = MoveNeadTime != 0 ? (TestTime - StartApearTime) / MoveNeadTime : 1;
        if (Fade) {
            Fade->TurneFade(FadeCurve.Evaluate(t));
        }
        const float m = MoveCurve.Evaluate(t);
        // From x 300 to an aim at 100 the distance is 200, so a curve value of 0.25 gives 250 and
        // 1 gives 100.
        Vector3 at(aim.x + _moveDistance - m * _moveDistance, aim.y, aim.z);
        // Arrival is told by the place, not the time.
        if (at.x - aim.x <= 0) {
            OnFinished();
            if (Fade) {
                Fade->TurneFade(1);
                Fade->ShowParticles(true);
            }
            at = aim;
            _state = MoveState::end;
        }
        node()->SetPosition(at);
        break;
    }
    case MoveState::NotStarted:
    case MoveState::end:
        break;
    }
    if (_autoPlaying) {
        TestTime += Time::DeltaTime();
    }
}

}  // namespace r47
