/*
 * Scales the graphics under a node by one fade factor and keeps particle nodes switched off until
 * they are shown. Start records the graphics with their alphas first and then follows testFade_,
 * which Update feeds from TestFade and whose change event calls TurneFade.
 */
#include "game/heroes/windows/scene_object_tree_fade.h"

#include "engine/canvas/graphic.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/wait.h"
#include "ui/utils/widget_chores.h"

namespace r47 {

R47_COMPONENT(SceneObjectTreeFade, Component, Optional(_thingsToHide, TestFade));

SceneObjectTreeFade::SceneObjectTreeFade() : testFade_(New<BindableProperty<float>>()) {}

void SceneObjectTreeFade::Start() {
    Init();
    // Set before the handler is added, so this first value causes no TurneFade call and the
    // graphics keep their recorded alphas.
    testFade_->SetValue(TestFade);
    testFade_->OnValueChanged.Add(this, [this](float, float fade) { TurneFade(fade); });
}

void SceneObjectTreeFade::Update() { testFade_->SetValue(TestFade); }

void SceneObjectTreeFade::Init() {
    UIUtils::ForEachTransform(node(), [this](Handle<Node> each) {
        for (const Ref<Component>& component : each->Components()) {
            if (const Handle<Graphic> graphic = Handle<Component>(component).As<Graphic>()) {
                _datas.Add({.Alpha = graphic->Alpha(), .Graphic = graphic});
            }
        }
        if (each->GetComponent<ParticleSystem>()) {
            _particls.Add(each);
            each->SetActive(false);
        }
    });
    for (const Handle<Node>& thing : _thingsToHide) {
        thing->SetActive(false);
    }
}

void SceneObjectTreeFade::TurneFade(float fade) {
    for (const SceneObjectTreeFadeTempAlphaData& data : _datas) {
        if (data.RenderType == SceneObjectTreeFadeTempAlphaData::RenderType::Graphic &&
            data.Graphic) {
            // Scaling from the recorded alpha keeps fades from compounding: 0.8 at fade 0.5 gives
            // 0.4, and a later fade of 1 gives 0.8 again.
            data.Graphic->SetAlpha(data.Alpha * fade);
        }
    }
}

void SceneObjectTreeFade::ShowParticles(bool apear) {
    for (const Handle<Node>& particles : _particls) {
        particles->SetActive(apear);
    }
    for (const Handle<Node>& thing : _thingsToHide) {
        thing->SetActive(apear);
    }
}

Task<> SceneObjectTreeFade::ShowP() {
    co_await Wait::Seconds(5, node());
    ShowParticles(true);
}

}  // namespace r47
