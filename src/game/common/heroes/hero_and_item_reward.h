// The reveal of a draw's rewards: cells pop in one after another, and a hero first flies in as his
// figure from the middle of the screen to his cell.
#pragma once

#include "engine/animation/curve.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "net/wire/heroes.h"

namespace r47 {

// Declares the view that plays the reveal of drawn rewards, the object that stands for one
// reward's turn, and the colour table the turns draw on. Turns are linked one to the next through
// NextItem, and each holds a handle back to the view, where the curves, the hero figure and the
// skip flag live. Showing the list, showing a hero and loading his figure are coroutines, so they
// can still be suspended while the per-frame Update methods run.
class HeroAndItemReward;
class Image;
class ItemShowView;
class Label;
class RenderTextureTool;

// The particle colours of the reveal for one quality.
struct HeroVisitRewardColors {
    int ColorType = 0;
    Color Icon_yanwu_color;
    Color Icon_kuangkuang_color;
    Color Icon_quanquan_color;
    Color Icon_lizi_color;
    Color Model_huawen_color;
    Color Model_shizi_color;
    Color Model_yanwu_color;
    Color Model_glow_color;
    Color Model_bao_color;
    Color Model_lizi_color;
    Color Model_yanwu_alp_color;
    Color Model_shandian_color;
    Color Equip_Effect_color;
};

class HeroVisitRewardColorProfile : public Asset {
public:
    List<HeroVisitRewardColors> colors;
};

// One reward's turn in the chain of the reveal.
class RewardItem : public Object {
public:
    Handle<Node> Transform;
    Handle<HeroAndItemReward> view;
    float AnimationTime = 0.5F;
    Ref<RewardItem> NextItem;
    // 0 waiting, 1 popping in, 2 done.
    int State = 0;
    // Starts without a value, and GetColorOfGrade may return none, so test it before reading a
    // colour.
    std::optional<HeroVisitRewardColors> ColorConfig;
    Ref<wire::RollReward> Data;
    bool ShowHeroMode = false;

    void Start();
    void OnStartAnimation();
    void SetParticleSystemColor();
    void Update();
    void OnFinished();
    void StartNext();

private:
    // Static, with the item passed as a Ref by value, so the suspended coroutine holds its own
    // reference instead of relying on a bare this.
    static Task<void> RevealHero(Ref<RewardItem> item);

    float startTime_ = 0;
};

class HeroAndItemReward : public Component {
public:
    Handle<ItemShowView> ItemShowMod;
    // OutBack overshoots its end before settling, so a scale driven by it briefly passes full
    // size.
    Curve ScaleCurve = Ease::OutBack;
    Curve ZRotationCurve = Curve::Constant(0);
    Curve HeroShowCurve = Ease::OutBack;
    Curve HeroModPositionCurve = Ease::InOutCubic;
    float AnimationTime = 2;
    float HeadAnimationTime = 1;
    Handle<Node> HeadItem;
    Ref<HeroVisitRewardColorProfile> HeroVisitRewardColorProfile;
    Handle<Node> HeroParticleSystemTran;
    Handle<RenderTextureTool> RenderTextureTool;
    Handle<Node> HeroRanderTextrue;
    Handle<Node> TestAim;
    Vector3 RenderTextureToolInitPostion;
    Handle<Label> HeroName;
    Handle<Image> heroTypeImg;
    Handle<Label> heroDistanceTypeText;
    Handle<Node> SkippBtn;
    Handle<Node> TwoBottomButtons;
    bool isShowing = false;

    // Takes the list by value, so the coroutine keeps no reference into the caller while it is
    // suspended.
    Task<void> Show(List<Ref<wire::RollReward>> showList);
    Task<void> ShowHero(Ref<RewardItem> item);
    Task<void> LoadHeroMod(int heroId);
    void CloseHeroMod();
    Task<void> ShoeHeandImgAnimation();
    void OnSkip();
    void OnConfirm();
    void OnSHowingFinished();
    std::optional<HeroVisitRewardColors> GetColorOfGrade(int grade) const;

    bool Skipped() const { return skiped_; }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddReward(const Ref<wire::RollReward>& reward);

    List<Handle<ItemShowView>> itemShowViews_;
    List<Ref<RewardItem>> items_;
    List<Ref<RewardItem>> rewardItems_;
    bool startFrom0_ = false;
    bool skiped_ = false;
    bool isHeadAnimation_ = false;
};

}  // namespace r47
