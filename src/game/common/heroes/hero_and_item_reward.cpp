/*
 * Reveals won rewards one after another, each popping into its own cell. Show builds a cell and a
 * RewardItem for each reward and links the items through NextItem; the next Update starts the
 * first. An item is in State 0 before its pop, 1 during it and 2 after it, and finishing starts
 * the next one or, at the end of the chain, calls OnSHowingFinished. Heroes first pass through
 * ShowHero, which flies a large model to the cell. OnSkip breaks the chain through skiped_ and
 * sets the cells to their final pose.
 */
#include "game/common/heroes/hero_and_item_reward.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/items/item_show_view.h"
#include "texts/items.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

R47_RECORD(HeroVisitRewardColors,
           Fields(ColorType, Icon_yanwu_color, Icon_kuangkuang_color, Icon_quanquan_color,
                  Icon_lizi_color, Model_huawen_color, Model_shizi_color, Model_yanwu_color),
           Fields(Model_glow_color, Model_bao_color, Model_lizi_color, Model_yanwu_alp_color,
                  Model_shandian_color, Equip_Effect_color));
R47_CLASS(HeroVisitRewardColorProfile, Asset, Fields(colors));
R47_COMPONENT(HeroAndItemReward, Component,
              Fields(ItemShowMod, ScaleCurve, ZRotationCurve, HeroShowCurve, HeroModPositionCurve,
                     AnimationTime, HeadAnimationTime, HeroVisitRewardColorProfile, SkippBtn,
                     TwoBottomButtons),
              Optional(HeadItem, HeroParticleSystemTran, RenderTextureTool, HeroRanderTextrue,
                       TestAim, HeroName, heroTypeImg, heroDistanceTypeText),
              Methods(OnSkip, OnConfirm));

namespace {

// The spin curve is read in half turns and set in degrees, as the reveal has always done.
constexpr float SpinScale = 3.1415927F;
// Picks the tint when no table row supplies a grade.
constexpr int UnknownRewardGrade = 5;
// Matched by index with the colours in SetParticleSystemColor, so both lists must keep the same
// order.
constexpr const char* CellParticles[] = {
    "choujiang_suipian/yanwu", "choujiang_suipian/yanwu/kuangkuang",
    "choujiang_suipian/yanwu/quanquan", "choujiang_suipian/yanwu/lizi"};
// Matched by index with the tints in ShowHero.
constexpr const char* HeroParticles[] = {"huawen",           "huawen/shizi",   "huawen/yanwu",
                                         "huawen/glow",      "huawen/bao",     "huawen/lizi",
                                         "huawen/yanwu_alp", "huawen/shandian"};

// Compared with the type number in the server's reward, so the order fixes the values 0, 1 and 2.
enum RewardType { ItemReward, HeroReward, HeroAsItems };

void Tint(const Handle<Node>& root, const char* path, Color color, bool play) {
    const Handle<Node> node = root ? root->Find(path) : nullptr;
    if (const Handle<ParticleSystem> particles =
            node ? node->GetComponent<ParticleSystem>() : nullptr) {
        // Set before Play, so that the effect starts in its new colour.
        particles->startColor = color;
        if (play) {
            particles->Play(false);
        }
    }
}

// OnEnable and OnDisable call this as a pair, which holds item tips back while the window is up.
// The root is tested because it may be absent at either moment.
void PauseItemTips(bool pause) {
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (root && root->tipsItemMsg) {
        if (pause) {
            root->tipsItemMsg->Pause(true);
        } else {
            root->tipsItemMsg->Resume();
        }
    }
}

}  // namespace

void RewardItem::Start() {
    if (!view || view->Skipped()) {
        return;
    }
    // RevealHero reads this after a failure: a 0 still standing means that the pop has not begun.
    State = 0;
    if (ShowHeroMode) {
        // Not awaited; the pop is started from within, once the model has arrived. The coroutine
        // holds its own Ref, so the item outlives a Show that clears the lists meanwhile.
        RevealHero(this);
        return;
    }
    OnStartAnimation();
}

// A hero whose reveal fails still pops into his cell, so that the rewards after him come too.
Task<void> RewardItem::RevealHero(Ref<RewardItem> item) {
    bool failed = false;
    try {
        co_await item->view->ShowHero(item);
    } catch (const std::exception& error) {
        Log::Error("{0}", error.what());
        failed = true;
    }
    // A failure after the pop began must not start it again, or the cell would replay and its
    // successor would be started twice.
    if (failed && item->State == 0) {
        item->OnStartAnimation();
    }
}

void RewardItem::OnStartAnimation() {
    // Asked again because a skip may have come while the hero was on show.
    if (!view || view->Skipped()) {
        return;
    }
    State = 1;
    startTime_ = static_cast<float>(Time::Now());
    // A HeroReward had its sound in ShowHero and lands silently; a HeroAsItems plays that sound
    // and this one too.
    if (Data && Data->type != HeroReward) {
        AudioManagerExtension::PlaySound(AC_Audio::Items::zhaomuwujiang_01);
    }
    SetParticleSystemColor();
}

void RewardItem::SetParticleSystemColor() {
    if (!ColorConfig) {
        return;
    }
    const Color colors[] = {ColorConfig->Icon_yanwu_color, ColorConfig->Icon_kuangkuang_color,
                            ColorConfig->Icon_quanquan_color, ColorConfig->Icon_lizi_color};
    for (int index = 0; index < 4; ++index) {
        // Only recolours the effect and does not start it, so OnSkip can call this for cells in
        // any state.
        Tint(Transform, CellParticles[index], colors[index], false);
    }
}

void RewardItem::Update() {
    if (State != 1) {
        return;
    }
    float t = static_cast<float>(Time::Now()) - startTime_;
    // The time is clamped so that the last pose is read at the end of the curves: with a duration
    // of 0.5 and t at 0.53, progress is 1 and not 1.06. OnFinished sets State 2, so no later frame
    // corrects the pose.
    if (t > AnimationTime) {
        OnFinished();
        t = AnimationTime;
    }
    if (!Transform || !view) {
        return;
    }
    const float progress = t / AnimationTime;
    Transform->SetLocalScale(view->ScaleCurve.Evaluate(progress));
    Transform->SetLocalEulerAngles({0, 0, view->ZRotationCurve.Evaluate(progress) * SpinScale});
}

void RewardItem::OnFinished() {
    State = 2;
    StartNext();
}

void RewardItem::StartNext() {
    if (NextItem) {
        NextItem->Start();
    } else if (view) {
        view->OnSHowingFinished();
    }
}

void HeroAndItemReward::OnEnable() { PauseItemTips(true); }

void HeroAndItemReward::OnDisable() { PauseItemTips(false); }

// Completion means that the reveal is set up, not that it has ended; isShowing tells that. An
// exception is logged here and does not reach the caller.
Task<void> HeroAndItemReward::Show(List<Ref<wire::RollReward>> showList) {
    try {
        // Remembers where the hero model starts its flight, as ShowHero moves it away each time.
        RenderTextureToolInitPostion = TestAim ? TestAim->Position() : Vector3();
        TwoBottomButtons->SetActive(false);
        isShowing = true;
        for (const Handle<ItemShowView>& cell : itemShowViews_) {
            if (cell) {
                // Cells of an earlier run go first, so the window can be shown again with another
                // list.
                Destroy(cell->node());
            }
        }
        itemShowViews_.Clear();
        items_.Clear();
        rewardItems_.Clear();
        SkippBtn->SetActive(true);
        // The template stays hidden; AddReward activates its copies.
        ItemShowMod->SetActive(false);
        for (const Ref<wire::RollReward>& reward : showList) {
            AddReward(reward);
        }
        // Only a flag: Update starts the first item, after the whole chain has been linked.
        startFrom0_ = true;
        skiped_ = false;
        // Runs alongside the reveal and is not waited for.
        ShoeHeandImgAnimation();
    } catch (const std::exception& error) {
        Log::Info("{0}", error.what());
    }
    co_return;
}

void HeroAndItemReward::AddReward(const Ref<wire::RollReward>& reward) {
    const Handle<ItemShowView> cell = Instantiate(ItemShowMod, ItemShowMod->node()->Parent());
    // Active but scaled to nothing, so the cell has its place, which ShowHero needs as a target,
    // and stays unseen until its turn.
    cell->node()->SetLocalScale(0.0F);
    cell->SetActive(true);
    itemShowViews_.Add(cell);
    const auto step = New<RewardItem>();
    step->Transform = cell->node();
    step->view = this;
    // Linked before the new step is added, while Last is still the one before it.
    if (!items_.IsEmpty()) {
        items_.Last()->NextItem = step;
    }
    items_.Add(step);
    const Ref<ItemShowControler> controler = ItemShowControler::Make();
    controler->IsShowTips = false;
    int grade = UnknownRewardGrade;
    const Ref<HeroDefine> hero =
        reward->type == HeroReward || reward->type == HeroAsItems
            ? TabtoyLoaderExtension::ToHeroDefine.FromServer("a hero", reward->rwId)
            : nullptr;
    if (reward->type == HeroAsItems && hero) {
        // The pair holds an item id and a count; the cell shows these items in place of the hero.
        const Ref<IntPair> converted = ParseExcelStringTool::ToVec2(hero->visitConvert);
        if (converted) {
            controler->SetConfigID(converted->x, converted->y)->ShowItemToView(*cell);
            // The tint follows the grade of the item received, not that of the hero.
            const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine(converted->x);
            grade = item ? item->grade : grade;
        }
        // The hero still gets his large entrance, although only items land in the cell.
        step->ShowHeroMode = true;
    } else if (reward->type == HeroReward && hero) {
        UIUtils::ShowHeroToItemShow(hero, *cell, -1);
        if (cell->GetItemNameText()) {
            cell->GetItemNameText()->SetText(TabtoyLoaderExtension::HeroNameWithColor(hero));
        }
        step->ShowHeroMode = true;
        grade = hero->grade;
    } else if (reward->type == ItemReward) {
        if (const Ref<ItemDefine> item =
                TabtoyLoaderExtension::ToItemDefine.FromServer("an item", reward->rwId)) {
            controler->SetConfigID(reward->rwId, reward->rwNum)->ShowItemToView(*cell);
            grade = item->grade;
        }
    }
    // Done for a reward whose row came back null too, so its step still takes its turn and the
    // chain goes on.
    step->Data = reward;
    step->ColorConfig = GetColorOfGrade(grade);
    rewardItems_.Add(step);
}

// Without a profile or an entry for the grade there is no colour set, and the particles are left
// as they are.
std::optional<HeroVisitRewardColors> HeroAndItemReward::GetColorOfGrade(int grade) const {
    if (!HeroVisitRewardColorProfile) {
        return std::nullopt;
    }
    for (const HeroVisitRewardColors& colors : HeroVisitRewardColorProfile->colors) {
        if (colors.ColorType == grade) {
            return colors;
        }
    }
    return std::nullopt;
}

void HeroAndItemReward::Update() {
    if (skiped_) {
        return;
    }
    if (startFrom0_) {
        startFrom0_ = false;
        if (!items_.IsEmpty()) {
            items_.First()->Start();
        }
    }
    // A finishing step starts its successor, which stands later in this list, so a plain item
    // takes its first pose in the same frame.
    for (const Ref<RewardItem>& item : items_) {
        item->Update();
    }
}

Task<void> HeroAndItemReward::ShowHero(Ref<RewardItem> item) {
    // Tested after each wait, because the window may be destroyed meanwhile and its members must
    // not be touched then.
    const Handle<HeroAndItemReward> self = this;
    if (skiped_) {
        co_return;
    }
    if (item->ColorConfig) {
        const HeroVisitRewardColors& colors = *item->ColorConfig;
        const Color tints[] = {colors.Model_huawen_color,    colors.Model_shizi_color,
                               colors.Model_yanwu_color,     colors.Model_glow_color,
                               colors.Model_bao_color,       colors.Model_lizi_color,
                               colors.Model_yanwu_alp_color, colors.Model_shandian_color};
        for (int index = 0; index < 8; ++index) {
            Tint(HeroParticleSystemTran, HeroParticles[index], tints[index], true);
        }
    }
    AudioManagerExtension::PlaySound(AC_Audio::Items::zhaomuwujiang_02);
    // The previous hero left the model at his cell, so it goes back to the start first.
    if (HeroRanderTextrue) {
        HeroRanderTextrue->SetPosition(RenderTextureToolInitPostion);
    }
    if (RenderTextureTool) {
        RenderTextureTool->node()->Parent()->SetActive(true);
    }
    if (const Ref<HeroDefine> hero = TabtoyLoaderExtension::ToHeroDefine.Find(item->Data->rwId)) {
        if (HeroName) {
            HeroName->SetText(
                ColorUtils::withColor(LanguageManager::ToLanguage(hero->nameId), hero->grade));
        }
        HeroHead::ShowType(heroTypeImg, heroDistanceTypeText, hero);
        // Not awaited: the flight runs on its own clock while the model loads.
        LoadHeroMod(hero->id);
    }
    const Vector3 target = item->Transform ? item->Transform->Position() : Vector3();
    const double start = Time::Now();
    while (self && !skiped_ && Time::Now() - start <= AnimationTime) {
        const float progress = static_cast<float>((Time::Now() - start) / AnimationTime);
        if (HeroRanderTextrue) {
            HeroRanderTextrue->SetLocalScale(HeroShowCurve.Evaluate(progress));
            // Moves from start to target by the curve's share: from 0 to 10, a value of 0.25 gives
            // 2.5.
            HeroRanderTextrue->SetPosition(RenderTextureToolInitPostion +
                                           (target - RenderTextureToolInitPostion) *
                                               HeroModPositionCurve.Evaluate(progress));
        }
        co_await Wait::NextFrame(self);
    }
    // A skip leads here as well: the model is put away, and OnStartAnimation asks Skipped itself
    // before it pops the cell.
    if (self) {
        CloseHeroMod();
        item->OnStartAnimation();
    }
}

Task<void> HeroAndItemReward::LoadHeroMod(int heroId) {
    const Ref<HeroDefine> hero = TabtoyLoaderExtension::ToHeroDefine(heroId);
    if (hero && RenderTextureTool && !hero->model.empty()) {
        co_await RenderTextureTool->SetModelAsync(hero->model, 1, false, false);
    }
}

void HeroAndItemReward::CloseHeroMod() {
    if (RenderTextureTool) {
        RenderTextureTool->node()->Parent()->SetActive(false);
    }
}

Task<void> HeroAndItemReward::ShoeHeandImgAnimation() {
    // A second Show during the pulse must not start another loop on the same node.
    if (isHeadAnimation_ || !HeadItem) {
        co_return;
    }
    const Handle<HeroAndItemReward> self = this;
    isHeadAnimation_ = true;
    const double start = Time::Now();
    while (self && HeadItem && Time::Now() - start < HeadAnimationTime) {
        HeadItem->SetLocalScale(
            ScaleCurve.Evaluate(static_cast<float>((Time::Now() - start) / HeadAnimationTime)));
        co_await Wait::NextFrame(self);
    }
    if (self) {
        if (HeadItem) {
            // The loop ends short of progress 1, so the exact size is set by hand.
            HeadItem->SetLocalScale(1);
        }
        isHeadAnimation_ = false;
    }
}

void HeroAndItemReward::OnSkip() {
    // Set first, so that Update and the loop in ShowHero stop and do not overwrite the poses
    // below.
    skiped_ = true;
    for (const Ref<RewardItem>& item : rewardItems_) {
        if (item->Transform) {
            item->Transform->SetLocalScale(1);
            item->Transform->SetLocalEulerAngles({});
        }
        // Cells whose turn never came have not been tinted yet.
        item->SetParticleSystemColor();
    }
    OnSHowingFinished();
}

void HeroAndItemReward::OnSHowingFinished() {
    // Reached from the last item or from a skip; from here on OnConfirm gives no tip.
    isShowing = false;
    SkippBtn->SetActive(false);
    TwoBottomButtons->SetActive(true);
}

void HeroAndItemReward::OnConfirm() {
    if (isShowing) {
        UIUtils::SimpleTips(Texts::RevealRunning);
    }
}

}  // namespace r47
