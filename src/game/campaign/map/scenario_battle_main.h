// The window over the scenario map while a scenario runs: the lord's armies down the left, each
// with its state and the actions that the state allows; the scenario's name, difficulty, the time
// left and the stars that it would give now at the top right; its goal and targets, and the jade
// seal's contenders where it has the seal, on the right. It plays the count before the start and
// blocks the map until then, opens the help, and asks before the lord gives the scenario up.
#pragma once

#include "engine/animation/curve.h"
#include "net/wire/scenario.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;
class ScenarioBattleManager;
class Timer;

// An army of the lord's: on the HUD, or inside the city battle window (`InFightUI`).
class SB_MainTeamItem : public Component {
public:
    bool InFightUI = false;
    Handle<Image> img_headback;
    Handle<Image> img_head;
    Handle<Image> img_soldierType;
    Handle<Label> text_level;
    Handle<Image> img_progress;
    Handle<Image> img_state;
    Handle<Node> btn_kuaijie;
    Handle<Node> btn_zhaohuan;
    Handle<Node> btn_dantiao;
    Handle<Node> btn_chakan;
    Handle<Node> btn_zanting;
    Ref<wire::PlotFightArmyInfo> info;

    void SetData(const Ref<wire::PlotFightArmyInfo>& _info);
    void UpdateArmyInfo(int armyIndex);
    void OnClick_Head();
    void OnClick_Kuaijie();
    void OnClick_Zhaohuan();
    void OnClick_Dantiao();
    void OnClick_Chakan();
    void OnClick_Zanting();

    // The state's picture, before the language's variant, or none where the state leaves it.
    static std::optional<std::string> StateSprite(int state, bool inFight);
    // The buttons that a state shows, of kuaijie, zhaohuan, dantiao, chakan and zanting.
    static std::string StateButtons(int state, bool inFight, int fightType);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> Refill(Ref<wire::PlotFightArmyInfo> army);
};

// A contender for the jade seal: its lord, and while he holds the seal, its mark and countdown.
class SB_MainYuxiItem : public Component {
public:
    Handle<Image> img_headback;
    Handle<Image> img_head;
    Handle<Label> text_name;
    Handle<Node> obj_yuxi;
    Handle<Label> text_time;
    int npcId = 0;
    Handle<Timer> timer;

    void SetData(int npcid);
    void OnYuxiEvent(const Ref<wire::SC_PlotFightYuXiInfo>& info);
    // Minutes and seconds, two digits each; the minutes grow past two.
    static std::string GetTimeStr(int second);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class ScenarioBattleMain : public WindowBase {
public:
    struct UI {
        List<Handle<SB_MainTeamItem>> teamItems;
        Handle<Image> img_name;
        Handle<Label> text_time;
        Handle<Image> img_diffituclty;
        List<Handle<Image>> img_stars;
        Handle<Node> obj_target;
        Handle<Label> text_target;
        List<Handle<Label>> text_awards;
        Handle<Node> obj_yuxi;
        List<Handle<SB_MainYuxiItem>> yuxiItems;
        List<Handle<Image>> timeIcons;
        Handle<Node> obj_cancelenable;
    };

    UI ui;
    Handle<Timer> timer;
    int currentStar = 0;
    float aniMax = 2.5F;
    Curve timeCountDownAni = Ease::OutBack;

    void ShowUI(bool canenable);
    Task<> ShowTimeCountDown();
    void CanEnable();
    void ShowLeft();
    // An army of the lord's that came after the cells were filled, given by an event, takes the
    // first hidden cell.
    void GiveArmyACell(int armyIndex);
    void ShowTopRight();
    void ShowRight();
    void UpdateStars();
    void UpdateTarget();
    // The text of a target's line, empty for a target of no known kind.
    static std::string TargetLine(const Ref<wire::PlotFightTarget>& target);
    void OnTimerEnd();
    void OnClose();
    // The back key asks to quit, as the close button does: the map has no window to go back to.
    void CloseByBackKey() override { OnClose(); }
    void ShowPPT();
    // The boxes on the screen, in pixels, of the parts shown over the map: the army cells, the
    // name and time, the goal and targets, and the seal's contenders.
    List<Rect> CoveredRects() const;

    // The stars for the seconds elapsed, by the scenario's "stars:seconds" pairs, scanned from
    // the last; 0 when none is left.
    static int StarsFor(std::string_view starTime, int elapsed);
    static ScenarioBattleManager* manager();

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    Task<> AskToQuit();
};

// The HUD over the map: the scene's binder opens it once the map is built.
Handle<ScenarioBattleMain> OpenScenarioBattleMain(bool canenable);

}  // namespace r47
