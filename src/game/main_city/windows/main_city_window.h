// The heads-up window over the player's own city and the maps: the lord's block, the strip of
// resources, the feature buttons, the queue side bar and the one-time pop-ups after entering.
#pragma once

#include "game/common/city/my_city_res_view.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class AnimatableText;
class Image;
class Label;
class MainCityBtnUnlockManager;
class MainCityMailPopWindow;
class MainCityPopWindow;
class QueueContent;
class RectNode;

namespace wire {
struct PlayerData;
struct MailInfo;
struct SC_VipInfo;
}  // namespace wire

// The lord's block and the resource strip, as the main city window and any other template shows
// them.
class MainCityPlayerBlock {
public:
    // Iron, stone, wood, food, copper, silver and gold.
    static constexpr int ShowResId[] = {16, 15, 14, 13, 12, 11, 10};

    static std::string FormatPower(int power);

    void RoleInfo(bool showPowerAnimation);
    void InitNaturalResources();
    void OnVipInfo(const Ref<wire::SC_VipInfo>& info);
    List<Handle<MyCityResView>> GetCurrentResUi() const { return inUse_; }
    // Takes the widgets of the template that shows the block.
    template <class Shown>
    void Bind(const Shown& shown) {
        headIcon = shown.headIcon;
        powerTxt = shown.powerTxt;
        vip = shown.vip;
        level = shown.level;
        playerName = shown.playerName;
        expSlider = shown.expSlider;
        ResView = shown.ResView;
    }

    Handle<Image> headIcon;
    Handle<AnimatableText> powerTxt;
    Handle<Label> vip;
    Handle<Label> level;
    Handle<Label> playerName;
    Handle<Image> expSlider;
    Handle<MyCityResView> ResView;
    Dict<int, Handle<MyCityResView>> _resViewDic;

private:
    std::optional<GamePool<MyCityResView>> _resViewPool;
    List<Handle<MyCityResView>> inUse_;
};

// The same block standing alone in a template.
class MainCityTopBar : public Component {
public:
    Handle<Image> headIcon;
    Handle<AnimatableText> powerTxt;
    Handle<Label> vip;
    Handle<Label> level;
    Handle<Label> playerName;
    Handle<Image> expSlider;
    Handle<Node> enterWroldBtn;
    Handle<MyCityResView> ResView;

    void Refresh();
    List<Handle<MyCityResView>> GetCurrentResUi() const { return block_.GetCurrentResUi(); }

protected:
    void OnEnable() override;

private:
    void Bind();

    MainCityPlayerBlock block_;
};

// One step of the pop-ups that the window shows one after another on entering.
class IMainCityOpenQueueElem : public Object {
public:
    bool GetRuned() const { return _runed; }
    void RunAction() {
        _runed = true;
        if (run) {
            run();
        }
    }

    bool isCompleted = false;
    Action<> run;

private:
    bool _runed = false;
};

class MainCityWindow : public WindowBase {
public:
    // The quotient of the screen's sides above which the left column moves for a long screen.
    static constexpr double LongScreenRatio = 161.0 / 90.0;
    // The quotient below which the tiles of the functions to come stand two abreast: on a screen
    // nearer square the city's names reach further to the left edge.
    static constexpr double NarrowScreenRatio = 1.6;
    static constexpr float NarrowLockStripTop = -200;
    // The quotient below which, as on a screen of 16:10 or of 5:3, the names reach the left edge
    // both above and below the single column's place: the tiles stand two abreast right under the
    // queues, in from the edge, clear of the field whose name the edge cuts and short of the race's
    // spot on the road by the hall of honour.
    static constexpr double TallScreenRatio = 1.7;
    static constexpr float TallLockStripLeft = 52;
    static constexpr float TallLockStripTop = -196;

    Handle<Image> headIcon;
    Handle<AnimatableText> powerTxt;
    Handle<Label> vip;
    Handle<Label> level;
    Handle<Label> playerName;
    Handle<Image> expSlider;
    Handle<Node> enterWroldBtn;
    Handle<MyCityResView> ResView;
    Handle<QueueContent> queueContent;
    Handle<Node> LeftObg;
    float longScreenPostX = 0;
    float normalScreenPostX = 0;
    Handle<Node> EventMaskObj;
    Handle<Node> TopUpdate;
    Handle<Node> DownUpdate;
    Handle<MainCityPopWindow> popWindow;
    Handle<MainCityMailPopWindow> mailPopWindow;
    Handle<MainCityBtnUnlockManager> unlockManager;
    Handle<Node> shezhiBtn;

    Ref<wire::PlayerData> playerData() const;

    // Shows the button that enters the world map, which the maps hide.
    void InitButtonState(bool enterWorld);
    void ShowEventMask(bool show);
    void OpenTopBar();
    void CloseTopBar();
    Task<> OpenPopWindow(Handle<Node> btn);
    // Folds the panel of buttons that stands open over the city, the menu behind More or one of
    // the right edge's groups; false when none is open.
    bool FoldOpenPanel();
    List<Handle<MyCityResView>> GetCurrentResUi() const { return block_.GetCurrentResUi(); }
    void Refresh();
    static std::string PackageResourcesString(int totalVal);
    // Whether the left column stands where a long screen wants it.
    static bool IsLongScreen(int width, int height);

    // The feature buttons are the features' own; these are the window's.
    void OpenHospital();
    void OpenWarningTower();
    void OpenCamp();
    void OpenTip();
    Task<> OnShezhi();

    // One step of the entry pop-ups: starts the first, and drops it once it is complete.
    static void StepOpenQueue(List<Ref<IMainCityOpenQueueElem>>& queue);

    List<Ref<IMainCityOpenQueueElem>> MainCityOpenQueue;

protected:
    void OnAwake() override;
    void DoEnable() override;
    void DoDisable() override;
    void DoDimmedSight(bool inSight) override;
    void DoReactive() override;
    // The tips of a window that closes over it go on.
    void CloseTipsItem() override {}

private:
    // Where the template puts the tiles of the functions to come, for a screen that is not narrow.
    std::optional<Vector2> lockStripPlace_;
    // The tiles that the open queue hides.
    List<Handle<Node>> tilesUnderQueue_;

    void Update() override;
    // A tile of the functions to come that the open queue lies over hides until it folds, rather
    // than show a part of its name beneath it.
    void HideTheTilesUnderTheQueue();
    Task<> Enable();
    Task<> Reactive();
    void BindBlock();
    void PlayerDataEvent(const Ref<wire::PlayerData>& data);
    void FirstWarning();
    void OnRedpointUpdate();
    void OnCitySceneIn();
    void Layout();
    void SetOpenQueue();
    void OnBannerNews() { ShowMailPopWindow(); }
    // Closes the banner when the report on it was read.
    void OnMailRecieveOrChange(List<Ref<wire::MailInfo>> mails);
    Task<> ShowMailPopWindow();
    void ShowPopMailWindowAnimation();
    Task<> WaitForPopMailWindowClose();

    MainCityPlayerBlock block_;
};

}  // namespace r47
