/*
 * Presents a team's bonuses in two ways: as lines that drift and fade over the screen, and as text
 * in a window. ShowEffectChange builds strings whose parts are joined by underscores, Play splits
 * them and takes an item from the pool for each, and Update moves the items and returns them when
 * their time is up. Init creates that pool, so it must have run before Play.
 */
#include "game/common/army/effect_change_animation.h"

#include "app/language_manager.h"
#include "bundles/scene_object_pool.h"
#include "config/tables/army.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "game/common/army/army_formation.h"
#include "game/common/heroes/hero_traits.h"
#include "texts/drill_ground.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/bonuses.h"
#include "ui/utils/tips.h"
#include "ui/widgets/help_panels.h"

namespace r47 {
namespace {

constexpr float LineSpacing = 25;
constexpr std::string_view AddKind = "Add";
constexpr std::string_view GainColor = "00FF00";

}  // namespace

R47_COMPONENT(EffectChangeItem, Component, Fields(background, desc, value));
R47_COMPONENT(EffectChangeAnimation, Component,
              Fields(item, posCurve, scaleCurve, alphaCurve, addColor, removeColor, stay, duration,
                     startPoint, endPoint));

void EffectChangeItem::Init(const std::string& descText, const std::string& valueText,
                            Color lineColor, Vector3 from, Vector3 to) {
    desc->SetText(descText);
    value->SetText(valueText);
    // A pooled item may come back with its value hidden by InitBuff, so it is switched on again
    // here.
    value->node()->SetActive(true);
    color = lineColor;
    start = from;
    end = to;
    node()->SetLocalPosition(start);
    // Scale zero keeps the line out of sight until the first UpdateAnimation.
    node()->SetLocalScale(Vector3(0));
}

void EffectChangeItem::InitBuff(const std::string& descText, Color lineColor, Vector3 from,
                                Vector3 to) {
    Init(descText, "", lineColor, from, to);
    // Must follow Init, which switches the value on.
    value->node()->SetActive(false);
}

// A posRate of 0 is the start and 1 the end; 0.5 lies halfway. The background and description are
// drawn white, while the value keeps its line's colour with its alpha scaled down.
void EffectChangeItem::UpdateAnimation(float posRate, float scaleRate, float alphaRate) {
    node()->SetLocalPosition(start + posRate * (end - start));
    node()->SetLocalScale(Vector3(scaleRate));
    background->SetColor(Color(1, 1, 1, alphaRate));
    desc->SetColor(Color(1, 1, 1, alphaRate));
    value->SetColor(color.WithAlpha(color.a * alphaRate));
}

void EffectChangeAnimation::Awake() { Init(); }

void EffectChangeAnimation::Init() {
    effects.Clear();
    removes.Clear();
    root = Node::Create("Root", node());
    root->SetLocalPosition(Vector3(0));
    root->SetLocalScale(Vector3(1));
    pool = SceneObjectPool::CreateSetScalePool("Pool", root, true);
}

void EffectChangeAnimation::Recycle(const Handle<EffectChangeItem>& ItemUI) {
    if (ItemUI) {
        pool->Release(ItemUI->node());
    }
}

// Starts over: lines still under way go back to the pool first, and the new ones share a single
// start time.
void EffectChangeAnimation::Play(const List<std::string>& contents) {
    _time = Time::Now();
    for (const Handle<EffectChangeItem>& line : effects) {
        Recycle(line);
    }
    effects.Clear();
    removes.Clear();
    for (int i = 0; i < contents.Count(); ++i) {
        // The parts are description, value and kind. An underscore inside a text would shift them,
        // and any kind but "Add" gets removeColor.
        const List<std::string> parts = Split(contents[i], "_");
        // Each line sits 25 below the one before, so the third is 50 lower than the first.
        const Vector3 offset(0, LineSpacing * static_cast<float>(i), 0);
        const Handle<EffectChangeItem> line =
            pool->Get(item->node(), root)->GetComponent<EffectChangeItem>();
        line->node()->SetActive(true);
        const Color lineColor = parts.GetOr(2) == AddKind ? addColor : removeColor;
        line->Init(parts.GetOr(0), parts.GetOr(1), lineColor, startPoint - offset,
                   endPoint - offset);
        // Staggers the lines: with a stay of 0.5, the third starts one second after the first.
        line->stay = stay * static_cast<float>(i);
        effects.Add(line);
    }
}

void EffectChangeAnimation::Update() {
    if (effects.IsEmpty()) {
        return;
    }
    const double now = Time::Now();
    for (const Handle<EffectChangeItem>& line : effects) {
        // Below zero until the line's turn comes. With a duration of 2, a t of 0.5 gives a rate of
        // 0.25.
        const float t = static_cast<float>(now - _time) - line->stay;
        const float r = t / duration;
        line->UpdateAnimation(posCurve.Evaluate(r), scaleCurve.Evaluate(r), alphaCurve.Evaluate(r));
        if (t >= duration) {
            // Only noted here, because removing from effects inside its own loop would break the
            // iteration.
            removes.Add(line);
        }
    }
    for (const Handle<EffectChangeItem>& line : removes) {
        Recycle(line);
        effects.Remove(line);
    }
    removes.Clear();
}

void UIUtils::ShowEffectChange(const Handle<EffectChangeAnimation>& animation,
                               const List<int>& heros, const List<int>& soldiers) {
    if (!animation) {
        return;
    }
    List<std::string> lines;
    if (const Ref<FomationDefine> row = ArmyFormationExtend::GetFormationDefine(soldiers)) {
        lines.Add(Format(LanguageManager::ToLanguage(Texts::DrillFormationLine),
                         LanguageManager::ToLanguage(row->nameId),
                         GetStringByEffect(row->effect, GainColor)) +
                  "_Add");
    }
    const auto [bonds, traits] = GetTeamBuffStr(heros);
    for (const std::string& bond : bonds) {
        lines.Add(LanguageManager::ToLanguage(Texts::DrillBondLine) + "_" + bond + "_Add");
    }
    for (const std::string& trait : traits) {
        lines.Add(LanguageManager::ToLanguage(Texts::DrillTraitLine) + "_" + trait + "_Add");
    }
    // Called even without lines, which clears whatever an earlier call still shows.
    animation->Play(lines);
}

void UIUtils::OpenTeamBuffWindow(const List<int>& heros, bool showEffect, bool showJiBan,
                                 bool showTeXing) {
    std::string text;
    // Writes the heading in any case, and a placeholder when there are no entries.
    const auto section = [&](int heading, const List<std::string>& entries) {
        text += LanguageManager::ToLanguage(heading) + "\n";
        if (entries.IsEmpty()) {
            text += Localized(Texts::NoneYet) + "\n";
        }
        for (const std::string& entry : entries) {
            text += entry + "\n";
        }
    };
    const auto [bonds, traits] = GetTeamBuffStr(heros);
    if (showEffect) {
        List<std::string> formation;
        // The formation comes from the team selected in the drill ground, not from `heros`;
        // without a selection the section shows its placeholder.
        const Ref<ArmyFormation> team = facts::selectedTeam();
        if (const Ref<FomationDefine> row = team ? team->FormationEffect() : nullptr) {
            formation.Add(LanguageManager::ToLanguage(row->desId));
        }
        section(Texts::TeamBuffFormation, formation);
    }
    if (showJiBan) {
        section(Texts::TeamBuffBonds, bonds);
    }
    if (showTeXing) {
        section(Texts::TeamBuffTraits, traits);
    }
    // Each requested section writes at least its heading, so the text is empty only when all three
    // flags are false.
    if (text.empty()) {
        SimpleTips(Localized(Texts::NoTeamBuff));
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<TipPanelColorWindow>(PopUp)) {
        window->Show(text, Localized(Texts::TeamBuffTitle));
    }
}

}  // namespace r47
