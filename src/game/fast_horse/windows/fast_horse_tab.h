// The fast horse race's page of the daily events: the track with its reward marks, the lord's horse
// and distance, the other riders with a cheer button each, the lords who cheered him, a clock, and
// the buttons that start the race, renew its reward and collect it. The server runs the race; the
// page draws each panel that it sends while the page is shown.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "game/common/activity/activity_manager.h"
#include "net/wire/seasonal.h"
#include "ui/lists/game_pool.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class Image;
class ItemShowView;
class Label;
class SkeletonGraphic;
class Slider;
class SpriteNumChar;

// One rider in his lane, galloping; the lord may cheer the others on.
class FastHorseTabPlayer : public Component {
public:
    Handle<Node> handBtn;
    Handle<Label> nameTxt;
    Handle<SkeletonGraphic> skeleton;
    std::int64_t playerId = 0;
    int dis = 0;
    std::string thisColor;
    std::string playerName;

    void Show(std::int64_t id, int distance, const std::string& userName, const std::string& color,
              bool showIcon);
    void OnHandClicked() { Cheer(); }
    // "knight_" + colour + "_1" gallops, "_2" cheers.
    std::string AnimationName(int kind) const;

private:
    Task<> Gallop();
    Task<> Cheer();
};

// One reward mark along the track: its distance, and the reward of a horse that reaches it.
class FastHorseTabReward : public Component {
public:
    Handle<ItemShowView> itemView;
    Handle<Image> buildIcon;
    Handle<Label> txt;

    void Show(const IntPair& mark, int itemId, int itemNum);
};

class FastHorseTab : public Component, public ITabPageTemplate {
public:
    // The page states, from the panel.
    static constexpr int NotStarted = 0;
    static constexpr int CanStart = 1;
    static constexpr int Running = 2;
    static constexpr int ToReward = 3;
    static constexpr int ThumbLines = 6;
    // The cheer-on dialogue of the race's function, the first time the page shows.
    static constexpr int FirstDialogId = 54;

    int activityId = 303;
    Handle<Label> timeTxt;
    Handle<Label> distanceTxt;
    Handle<Slider> distanceSlider;
    List<Handle<SpriteNumChar>> time_H;
    List<Handle<SpriteNumChar>> time_m;
    List<Handle<SpriteNumChar>> time_s;
    Handle<Node> runningHorse;
    int uiState = NotStarted;
    List<Handle<Node>> notStartedObj;
    List<Handle<Node>> canStartObject;
    List<Handle<Node>> startObject;
    List<Handle<Node>> toRewardObject;
    Handle<ItemShowView> rewardItemView;
    Handle<Label> rewardTimeTxt;
    Handle<Node> rewardleft;
    Handle<Node> rewardRight;
    Handle<ItemShowView> rewardGetItemSHowView;
    Handle<Label> ThumbItem;
    std::optional<GamePool<Label>> ThumbPool;
    Ref<wire::SC_FastHorsePanel> data;
    Ref<ActivityInstance> activityData;
    Handle<FastHorseTabReward> rewardItem;
    std::optional<GamePool<FastHorseTabReward>> rewardPool;
    Handle<FastHorseTabPlayer> playerMod;
    std::optional<GamePool<FastHorseTabPlayer>> playerPool;
    double lastUpdateTime = 0;
    List<Handle<Node>> loopImgs;
    float loopImgSpeed = 10;
    float loopImgWidth = 0;
    float f = 0;

    Task<bool> WaitForShow() override;
    bool AllowExit() override { return true; }
    void OnAddPage(int, const Any&) override {}

    // False when the race is not among the listed activities.
    Task<bool> Refresh();
    void OnSC_FastHorsePanel(const Ref<wire::SC_FastHorsePanel>& panel);
    void OnSC_FastHorseThumbInfo();
    // Draws the time left until `timestamp`, in milliseconds; true once it has passed.
    bool SetTime(std::int64_t timestamp);
    static void SetIimeImage(const std::string& str, const List<Handle<SpriteNumChar>>& digits);
    void UpdateBg();
    void OnStartClick();
    void OnRewardTimeClick() { RenewReward(); }
    void OnGetRewardClick();

    // The page state of a panel.
    static int StateOf(const wire::SC_FastHorsePanel& panel);
    // The marks of the race's table: (distance, multiple) and where each stands, in percent.
    static List<IntPair> Marks();
    static List<int> MarkPlaces();
    // How far along the track a distance stands, from 0 to 1.
    static float Progress(int distance, const List<IntPair>& marks, const List<int>& places);
    // The riders in their lanes, the lord's own among them, each with its colour.
    struct Lane {
        Ref<wire::KeyVue> rider;
        std::string color;
    };
    static List<Lane> Lanes(const List<Ref<wire::KeyVue>>& others, Ref<wire::KeyVue> own);
    const List<Handle<FastHorseTabPlayer>>& riders() const { return riders_; }
    const List<Handle<FastHorseTabReward>>& marks() const { return marks_; }
    float progress() const { return progress_; }
    const List<Handle<Label>>& thumbLines() const { return thumbLines_; }

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    Task<> RenewReward();
    Task<> Reload();
    void ShowGroup(const List<Handle<Node>>& group, bool shown);
    Ref<wire::KeyVue> OwnRecord(int distance) const;
    void ShowRiders(const List<Lane>& lanes);
    void PlaceOnTrack();

    List<Handle<FastHorseTabPlayer>> riders_;
    List<Handle<FastHorseTabReward>> marks_;
    // Where each mark and the lord's horse stand, from 0 to 1 along the track.
    List<float> markPlaces_;
    float progress_ = 0;
    List<Handle<Label>> thumbLines_;
};

}  // namespace r47
