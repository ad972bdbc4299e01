// The lord picks a new portrait from a carousel of every avatar, with the price of a change.
#pragma once

#include "config/tables/player.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;
class TouchablePanel;

struct PlayerShowEntity {
    Ref<PlayerShowDefine> Config;
};

// InStatic leaves the row where it is until a press or SetPIndex; ControlByScroll follows the
// finger; ControlByAuto eases towards pIndex_.
enum class PlayerChangeShowState { InStatic, ControlByScroll, ControlByAuto, ControlBySpeed };

class PlayerChangeShowWindow : public WindowBase {
public:
    // In the order of the cells, so pIndex_ is valid for both this list and allImagesList_.
    List<PlayerShowEntity> ChooseAbleSprites;
    Handle<Node> RightButton;
    Handle<Node> LeftNutton;
    Handle<Node> Content;
    Handle<Image> ModImg;
    Handle<TouchablePanel> TouchablePanel;
    Handle<Button> ChangeShowButton;
    Handle<Node> LeftMark;
    Handle<Node> RightMark;
    Handle<Label> GoldText;
    Handle<Image> GoldIcon;
    // An id of the PlayerShow table, not a position in the row.
    int ThisShowId = 0;
    Vector3 SpineScale{1};
    Vector3 SpineLocalPosition{0};
    Handle<Node> CenterItem;
    Color NotCenterColor{1, 1, 1, 0.5F};
    float CenterScale = 0.3F;
    // The share of the remaining distance covered per second, not a speed in pixels: the row slows
    // as it nears its target.
    float AutoMoveSpeedPerPixel = 10;

    PlayerChangeShowWindow() { CacheType = UICacheType::NoCache; }

    int PIndex() const { return pIndex_; }
    void SetPIndex(int index);
    void RefreshArrow(int index);
    void ButtonClicek(int deltIndex);
    void OnChangeButtonClicked();
    void OnCloseAction() { FinishWindow(); }
    void OnConfirm();

    // The content's x that centres a cell: index 3 at width 200 gives -600.
    float GetPosXFromIndex(int index) const { return -elemWidth_ * static_cast<float>(index); }
    int GetNearlyIndexOfLocal(float x) const;
    int GetNearlyIndexOfWorld(float w) const;
    PlayerChangeShowState State() const { return state_; }

protected:
    void OnStart() override;
    void DoDisable() override;
    void Update() override;

private:
    void InitShow();
    void SetContentPos(float x);
    float GetLocalFromWorld(float w) const;
    void RawImgsViewUpdate();

    List<Handle<Image>> allImagesList_;
    // Holds just the figures that could be created, so a position here need not match the cell's.
    List<Handle<Node>> allSpines_;
    int pIndex_ = 0;
    int thisIndex_ = 0;
    // Both widths are divisors, hence the defaults other than zero until InitShow measures them.
    float elemWorldWidth_ = 1;
    float elemWidth_ = 200;
    // The panel's world position that corresponds to a content x of 0.
    Vector3 touchPanelInitPosition_{0};
    PlayerChangeShowState state_ = PlayerChangeShowState::ControlByAuto;
    float staticX_ = 0;
    bool laskFramTouched_ = false;
    Vector3 touchedTimePosition_{0};
};

}  // namespace r47
