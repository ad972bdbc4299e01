/*
 * Plays the reveal of a gained hero or beauty, from opening the window to running the caller's
 * callback. Show only stores the request and sets the texts; Update waits a few frames and then
 * starts ShowAni, which loads the figure and hands over to OnStartShow. That call stamps the start
 * time and fires the coloured burst, after which Update drives scale, height and alpha from the
 * curves until the animation time is over. Close and CloseDisable do nothing while `_isAnimation`
 * is set, and otherwise end the show and run the callback.
 */
#include "game/heroes/windows/hero_gain_window.h"

#include "catalog/audio_manager_extension.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/faces/heroes.h"
#include "game/common/facts.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_and_item_reward.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/jumps.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/rich_texts.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

R47_COMPONENT(HeroGainWindow, WindowBase,
              Fields(rawImg, renderTextureTool, HeroParticleSystemTran, HeroVisitRewardColorProfile,
                     heroNameTxt, heroTypeImg, heroDistanceTypeText),
              Optional(scaleCurve, alphaCurve, positionYCurve, animationTime, posYone,
                       autoCloseTime, waitFrame),
              Methods(Close, CloseDisable, OnReAni));

namespace {

using namespace TabtoyLoaderExtension;

constexpr std::string_view AttackClip = "Attack";
constexpr std::string_view IdleClip = "Idle";

// The layers of the burst, by their paths below the holder, with the colour of each.
struct Layer {
    // The path is looked up from HeroParticleSystemTran, and the member pointer picks the matching
    // colour out of whichever grade's entry is in use.
    std::string_view path;
    Color HeroVisitRewardColors::* color;
};

constexpr Layer BurstLayers[] = {
    {"huawen", &HeroVisitRewardColors::Model_huawen_color},
    {"huawen/shizi", &HeroVisitRewardColors::Model_shizi_color},
    {"huawen/yanwu", &HeroVisitRewardColors::Model_yanwu_color},
    {"huawen/glow", &HeroVisitRewardColors::Model_glow_color},
    {"huawen/bao", &HeroVisitRewardColors::Model_bao_color},
    {"huawen/lizi", &HeroVisitRewardColors::Model_lizi_color},
    {"huawen/yanwu_alp", &HeroVisitRewardColors::Model_yanwu_alp_color},
    {"huawen/shandian", &HeroVisitRewardColors::Model_shandian_color},
};

}  // namespace

void UIUtils::OpenHeroGainWindow(int heroId, Action<> onFinishWin, bool autoClose) {
    if (const auto window = UIManager::Instance().OpenWindow<HeroGainWindow>(PopUp)) {
        window->Show(heroId, onFinishWin, autoClose);
    }
}

// A beauty's reveal closes by itself.
void UIUtils::ShowBeautyGet(int beautyId, Action<> onFinishWin) {
    if (const auto window = UIManager::Instance().OpenWindow<HeroGainWindow>(PopUp)) {
        // The two flags are autoClose and isBeauty; the second makes the id count as a beauty's
        // and not as a row of the hero table.
        window->Show(beautyId, onFinishWin, true, true);
    }
}

// The hero's id, and as the record what runs when the reveal closes.
R47_JUMP("OpenHeroGainWindow", [](const JumpArgs& args) {
    if (!args.Int(0)) {
        Log::Warning("The hero's reveal names no hero: \"{0}\"", args.Text(0));
        return;
    }
    // A record of another type gives an empty action, which Close and CloseDisable test for before
    // calling.
    UIUtils::OpenHeroGainWindow(
        *args.Int(0), args.record.Is<Action<>>() ? args.record.As<Action<>>() : Action<>());
});

std::optional<HeroVisitRewardColors> HeroGainWindow::GradeColors(int grade) const {
    if (!HeroVisitRewardColorProfile) {
        return std::nullopt;
    }
    return HeroVisitRewardColorProfile->colors.Find(
        [&](const HeroVisitRewardColors& entry) { return entry.ColorType == grade; });
}

void HeroGainWindow::ShowName(int id) {
    const Ref<HeroDefine> row = ToHeroDefine(id);
    if (!row) {
        return;
    }
    heroNameTxt->SetText(UIUtils::GetColoredNameOfHero(row));
    // Show hides this grandparent node and the distance text for a beauty, so both must be
    // switched on again when the same window next shows a hero.
    heroTypeImg->node()->Parent()->Parent()->SetActive(true);
    heroDistanceTypeText->SetActive(true);
    HeroHead::ShowType(heroTypeImg, heroDistanceTypeText, row);
}

void HeroGainWindow::Show(int id, Action<> onFinishWin, bool autoClose, bool isBeauty) {
    // Clearing this flag is what makes a later Update start the reveal for the new id.
    _showed = false;
    id_ = id;
    _onFisish = onFinishWin;
    autoClose_ = autoClose;
    _isBeauty = isBeauty;
    _isAnimation = true;
    ++showCount_;
    if (isBeauty) {
        heroNameTxt->SetText(facts::beautyName(id));
        heroTypeImg->node()->Parent()->Parent()->SetActive(false);
        heroDistanceTypeText->SetActive(false);
    } else {
        ShowName(id);
    }
    if (autoClose) {
        // The time runs from this call, so the loading of the figure and the grow-in count towards
        // it.
        FinishWindowInTime(autoCloseTime);
    }
}

Task<> HeroGainWindow::ShowAni(int id) {
    const Handle<HeroGainWindow> self = this;
    renderTextureTool->SetActive(false);
    std::optional<HeroVisitRewardColors> colors;
    std::string model;
    if (_isBeauty) {
        if (const std::optional<facts::BeautyLook> look = facts::beautyLook(id)) {
            model = look->model;
            colors = GradeColors(look->grade);
        }
    } else if (const Ref<HeroDefine> row = ToHeroDefine(id)) {
        ShowName(id);
        model = row->model;
        colors = GradeColors(row->grade);
    }
    renderTextureTool->SetActive(true);
    co_await renderTextureTool->SetModelAsync(model, 1.0F, true, false);
    // The window may be gone by the time the model has loaded, so no member is touched before this
    // check.
    if (!self) {
        co_return;
    }
    const Handle<Node> figure = renderTextureTool->CurrGo();
    if (!figure) {
        // A missing figure is logged, but the burst and the fade-in of the name still run.
        Log::Error("hero model of id:{0} is null", id);
    } else if (!_isBeauty) {
        const Handle<Animator> animator = figure->GetComponentInChildren<Animator>();
        if (animator && animator->FindClip(AttackClip)) {
            animator->Play(AttackClip);
            // The idle clip is due when the attack clip has played its full length, then blends in
            // over 0.2 seconds. The animator is tested again because the figure may have been
            // replaced or removed in the meantime.
            ShowIdleAfterTime(animator->FindClip(AttackClip)->length, {this, [animator] {
                                                                           if (animator) {
                                                                               animator->CrossFade(
                                                                                   IdleClip, 0.2F);
                                                                           }
                                                                       }});
        }
    }
    renderTextureTool->SetActive(true);
    // Hidden at scale 0 until the next Update applies the curves, so the figure does not flash up
    // at full size first.
    rawImg->node()->SetLocalScale(0);
    // A grade without an entry in the profile falls back to a default-built set of colours.
    OnStartShow(colors.value_or(HeroVisitRewardColors{}));
}

void HeroGainWindow::OnStartShow(const HeroVisitRewardColors& colorConfig) {
    _startTime = Time::Now();
    _isAnimation = true;
    for (const Layer& layer : BurstLayers) {
        if (const Handle<Node> node = HeroParticleSystemTran->Find(layer.path)) {
            if (const Handle<ParticleSystem> particles = node->GetComponent<ParticleSystem>()) {
                // Colours go in before Play below, so the burst starts in those of the grade. A
                // layer whose node or particle system is absent is skipped.
                particles->startColor = colorConfig.*layer.color;
            }
        }
    }
    if (const Handle<Node> root = HeroParticleSystemTran->Find("huawen")) {
        if (const Handle<ParticleSystem> particles = root->GetComponent<ParticleSystem>()) {
            particles->Play();
        }
    }
    AudioManagerExtension::PlaySound(AC_Audio::Items::zhaomuwujiang_02);
}

void HeroGainWindow::Update() {
    // With `waitFrame` at 2 the first two updates only count and the third starts the reveal. The
    // counter is not reset by Show, so a second show in the same window does not wait again.
    if (frame_ < waitFrame) {
        ++frame_;
        return;
    }
    if (!_showed && id_ != 0) {
        // The grow-in is measured from the reveal's start, which the load comes before.
        _showed = true;
        ShowAni(id_);
        return;
    }
    if (!_isAnimation) {
        return;
    }
    // An animation time of zero or less counts as finished at once, which also avoids a division
    // by zero.
    const float t =
        animationTime > 0 ? static_cast<float>(Time::Now() - _startTime) / animationTime : 1.0F;
    // Capped so that a late frame still lands on the curves' end values: with a time of 1 second,
    // a frame at 1.3 seconds evaluates them at 1, and the test on `t` below then ends the
    // animation.
    const float k = std::min(t, 1.0F);
    const float y = positionYCurve.Evaluate(k);
    const float s = scaleCurve.Evaluate(k);
    const float a = alphaCurve.Evaluate(k);
    rawImg->node()->SetLocalScale(s);
    rawImg->node()->SetLocalPosition(Vector3(0, posYone * y, 0));
    rawImg->SetColor(Color(1, 1, 1, a));
    heroNameTxt->SetAlpha(a);
    if (t >= 1) {
        _isAnimation = false;
        OnEndShow();
    }
}

void HeroGainWindow::Close() {
    if (_isAnimation) {
        return;
    }
    rawImg->node()->SetLocalScale(0);
    // Copied before the window is finished, so the callback does not depend on a member of a
    // closed window. It runs last, when this window is already out of the way.
    const Action<> finished = _onFisish;
    FinishWindow();
    if (finished) {
        finished();
    }
}

void HeroGainWindow::CloseDisable() {
    if (_isAnimation) {
        return;
    }
    // Here the window is only hidden and not finished, so the callback can be called straight from
    // the member.
    SetActive(false);
    if (_onFisish) {
        _onFisish();
    }
}

Task<> HeroGainWindow::FinishWindowInTime(float seconds) {
    // Only the show that asked for it is closed: a later one has its own time, or none.
    const int show = showCount_;
    co_await Wait::Seconds(seconds, this);
    // If Show ran again during the wait, the count has moved on, say from 1 to 2, and this older
    // timer leaves the window alone.
    if (show == showCount_) {
        Close();
    }
}

Task<> HeroGainWindow::ShowIdleAfterTime(float seconds, Action<> then) {
    co_await Wait::Seconds(seconds, this);
    if (then) {
        then();
    }
}

}  // namespace r47
