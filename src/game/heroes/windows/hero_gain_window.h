// The reveal of a hero newly gained: his figure grows in over a burst of his grade's colours, with
// his name and kind, strikes once and settles; a tap, a set time or the caller closes it.
#pragma once

#include "engine/animation/curve.h"
#include "ui/framework/window_base.h"

namespace r47 {

class HeroVisitRewardColorProfile;
struct HeroVisitRewardColors;
class Image;
class Label;
class RawImage;
class RenderTextureTool;

class HeroGainWindow : public WindowBase {
public:
    Handle<RawImage> rawImg;
    Handle<RenderTextureTool> renderTextureTool;
    Handle<Node> HeroParticleSystemTran;
    Ref<r47::HeroVisitRewardColorProfile> HeroVisitRewardColorProfile;
    Curve scaleCurve = Ease::OutBack;
    Curve alphaCurve = Ease::Linear;
    Curve positionYCurve = Curve::Constant(0);
    float animationTime = 1;
    float posYone = 0;
    Handle<Label> heroNameTxt;
    Handle<Image> heroTypeImg;
    Handle<Label> heroDistanceTypeText;
    float autoCloseTime = 5;
    int waitFrame = 2;

    void Show(int id, Action<> onFinishWin, bool autoClose, bool isBeauty = false);
    Task<> ShowAni(int id);
    void OnReAni() { ShowAni(id_); }
    void OnStartShow(const HeroVisitRewardColors& colorConfig);
    void OnEndShow() {}
    // Refused while the figure grows in.
    void Close();
    void CloseDisable();
    Task<> FinishWindowInTime(float seconds);
    Task<> ShowIdleAfterTime(float seconds, Action<> then);

    bool IsAnimating() const { return _isAnimation; }
    int shownId() const { return id_; }

protected:
    void Update() override;

private:
    void ShowName(int id);
    // The profile's colours of a grade; nothing without a profile or such a grade.
    std::optional<HeroVisitRewardColors> GradeColors(int grade) const;

    int id_ = 0;
    bool _isBeauty = false;
    bool autoClose_ = false;
    Action<> _onFisish;
    bool _showed = false;
    bool _isAnimation = false;
    double _startTime = 0;
    int frame_ = 0;
    // Counts the shows, so that the timed close of one never closes a later one.
    int showCount_ = 0;
};

}  // namespace r47
