// The guild's castle on the world map: its level pages with experience, defence, reach and buffs,
// its place, and building, placing, moving, donating experience and raising the shield; and the
// armies stationed in it.
#pragma once

#include "config/tables/guild.h"
#include "game/guild/windows/gang_window.h"
#include "net/wire/army.h"
#include "net/wire/guild.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Button;
class ButtonEffect;
class Image;
class Label;
class MyCityResView;
class UITextSlider;

// The value of a page's experience or defence bar: full on a level that the castle has passed,
// the castle's own on its level, none above.
int GangCastleBarValue(int pageLevel, int castleLevel, int full, int own);

class GangFlagBuffItem : public UIGridItemBase {
public:
    using UIGridItemBase::ShowData;
    // False when the buff has nothing to show.
    bool ShowData(int buffId);

    Handle<Label> text;
};

class GangFlagWindow : public GangBaseWindow {
public:
    struct TransformData {
        Handle<Image> flag;
        Handle<Label> TitleTxt;
        Handle<Label> timeTitleTxt;
        Handle<Label> timeTxt;
        Handle<Label> btnTxt;
        Handle<Node> timeObj;
        Handle<Button> openBtn;
        Handle<Label> descTxt;
        Handle<Button> leftBtn;
        Handle<Button> rightBtn;
        Handle<Label> rightTitleTxt;
        Handle<UITextSlider> expSlider;
        Handle<Button> expBtn;
        Handle<Node> expTimeObj;
        Handle<Label> expTime;
        Handle<UITextSlider> defenceSlider;
        Handle<Label> defenceRecover;
        Handle<Label> location;
        Handle<Button> locationBtn;
        Handle<Button> locChangeBtn;
        Handle<Label> buffArea;
        Handle<UIGridCount> buffGrid;
        Handle<Button> createBtn;
        Handle<Node> rightObj;
        Handle<Node> noObj;
        Handle<MyCityResView> gangFund;
        Handle<Node> noPosition;
        Handle<Button> moveBtn;
    };

    // Asks for a guild's castle, 0 for the player's own, and opens the panel on it; without an
    // answer it opens nothing, and says so when asked to.
    static Task<> Open(std::int64_t gangId, bool tipWhenRefused);

    void ShowData(const Ref<wire::SC_GangCastlePanel>& shown);
    void InitData();
    void LeftClick();
    void RightClick();
    void AddExp();
    void OpenShield();
    void ToWorld();
    void CreateCastle();
    void ChangeCastleLoc();
    void CloseBtn() { FinishWindow(); }

    TransformData data;
    Ref<wire::SC_GangCastlePanel> flagData;
    int currentIndex = 0;
    int maxIndex = 0;
    Ref<GangCastleDefine> flagDefine;
    bool current = false;
    bool isSelf = false;

protected:
    void DoOnEnable() override;

private:
    const wire::GangCantleBase& Base() const;
    void SetBtn();
    void SetShieldRunning();
    void SetShieldCooling();
    void SetShieldReady();
    void SetExp();
    void SetExpTime(std::int64_t end);
    void SetBuffCount();
    void SetMoveFlag();
};

class GangFlagTeamItem : public UIGridItemBase {
public:
    struct TransformData {
        Handle<Image> head;
        Handle<Label> nameTxt;
        Handle<Label> teamName;
        Handle<Label> power;
        Handle<Button> callBtn;
        Handle<Button> detailBtn;
    };

    using UIGridItemBase::ShowData;
    void ShowData(const Ref<wire::OtherArmyInfo>& army);
    void CallBack();
    void ShowDetail();

    TransformData data;
    Ref<wire::OtherArmyInfo> armyData;

protected:
    void OnEnable() override;
};

class GangFlagTeamWindow : public GangBaseWindow {
public:
    struct TransformData {
        Handle<Image> flag;
        Handle<Label> TitleTxt;
        Handle<Button> joinBtn;
        Handle<UITextSlider> defenceSlider;
        Handle<Label> teamCount;
        Handle<UIGridCount> teamGrid;
        Handle<Node> noTeamObj;
        Handle<Label> descTxt;
    };

    // Asks for the armies of the player's castle and opens the window on them; `march` sends the
    // chosen team there. Nothing opens without an answer.
    static Task<> Open(Action<int> march);

    void ShowData(const Ref<wire::SC_GangCastleArmys>& shown, Action<int> onClick);
    void InitData(const Ref<wire::SC_GangCastleArmys>& shown);
    void Join();
    void CloseBtn() { FinishWindow(); }

    TransformData data;
    Ref<wire::SC_GangCastleArmys> flagData;
    Ref<GangCastleDefine> flagDefine;
    Action<int> OnClick;

protected:
    void DoOnEnable() override;
};

}  // namespace r47
