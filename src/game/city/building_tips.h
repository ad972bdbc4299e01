// The tips that float over the city's buildings: the ring of function buttons over a tapped
// building, the progress bar over a busy one and the label over an idle one.
#pragma once

#include <optional>

#include "engine/animation/curve.h"
#include "game/common/faces/city/tip_ui.h"

namespace r47 {

class CityBuildBase;
class Image;
class ITipProgressBehavior;
class Label;
class MyCityResView;

namespace wire {
struct HandResData;
}

class TipButtonMenu : public TipUI {
public:
    // The angles, in degrees, of `count` buttons over a fan of `angle` degrees; positive to the
    // right of straight down.
    static List<float> SlotAngles(int count, float angle, float offsetAngle);

    void Show(const Handle<CityBuildBase>& target);
    void Hide();
    void BtnClick(int index);
    void SetOffset();
    // Lays the buttons out on the ring; where its way still leaves one under the city's window,
    // the whole ring steps the least way aside that takes them all clear and keeps them on the
    // screen.
    void AdjustBtn(int count, float angle);
    // The ring opens below its building, or above it where fewer of its buttons would lie under
    // the parts of the city's window: its bars, its chat's preview, its queues. It is judged where
    // the ring will stand once the camera has glided to the building, so that it keeps one way
    // while the city moves under it.
    bool OpensUpwards() const;
    // Where the ring's middle will stand once the city's camera has reached its target.
    Vector3 CentreOnceArrived() const;

    List<Handle<Image>> btnTips;
    // What the ring hides while it is shown, such as the bubbles on the roads and the bars over the
    // clouds, which would stand among its buttons.
    List<Handle<Node>> covers;
    Handle<CityBuildBase> targetBuild;
    float allAngle = 90;
    float offsetAngle = 10;
    float targetdis = 2;
    int BtnCount = 0;

protected:
    void LateUpdate() override;

private:
    // The ring as measured in a frame, in screen pixels: the parts of the city's window that
    // choose its way, all of them, where its middle will stand, and its buttons with their names
    // as corners about their middles.
    struct RingShapes {
        List<Rect> parts;
        List<Rect> bars;
        Vector3 centre{0};
        List<float> angles;
        List<std::pair<Vector2, Vector2>> shapes;
        bool operator==(const RingShapes&) const = default;
    };
    // The last nudge found, kept while the ring and the window stand as they did.
    struct Fit {
        RingShapes ring;
        float down = 0;
        Vector2 shift{0};
    };
    // The way and the nudge that the buttons were last laid out with.
    struct Laid {
        bool upwards = false;
        Vector2 shift{0};
    };

    std::optional<RingShapes> Measure() const;
    bool OpensUpwards(const RingShapes& ring) const;
    // How much of the buttons lies under `parts` or off the screen, the ring opened with `down`
    // and moved by `shift` pixels.
    float Covered(const RingShapes& ring, const List<Rect>& parts, float down, Vector2 shift) const;
    // The least nudge, in pixels, that takes every button clear of the whole window, or none.
    Vector2 ClearingShift(const RingShapes& ring, float down);
    // Whether a finger is held on one of the buttons shown.
    bool AButtonHeld() const;
    // Tells the buildings' names where its buttons and their names stand on the screen, once they
    // have moved: those that it stands over hide while it does.
    void TellTheNames();
    void OnDisable() override;

    std::optional<Fit> lastFit_;
    std::optional<Laid> laid_;
    // Where its buttons with their names stood on the screen when the names were last told.
    List<Rect> toldAt_;
};

class TipProgress : public TipUI {
public:
    void Show(const Handle<CityBuildBase>& city, const Ref<ITipProgressBehavior>& behavior);
    void SetOffset();
    void ShowHelpBtn();
    void HideHelpBtn();
    void ShowFreeSpeedUpBtn();
    void HideFreeSpeedUpBtn();
    void SpeedUpClick();
    void HelpBtnClick();
    void FreeSpeedUpClick();
    // Lifts the bar, by half its height at a time and at most twice its height, clear of the city
    // window's bars and buttons and of the screen's sides, where those would cover it at its own
    // place; hides it where no such place is clear, letting taps through, and shows it again once
    // the camera brings it clear. The buildings' names keep clear of it, not it of them. Run after
    // `Follow`.
    void KeepClearOfTheBars();
    // Whether the bar shows, clear of the city window's bars.
    bool ShowsClearOfTheBars() const { return node()->ActiveInHierarchy() && !underBars_; }

    Handle<Node> upgradeHelpBtn;
    Handle<Node> freeUpgradeHelpBtn;
    Handle<Image> image;
    Handle<Label> time;
    Handle<Node> speedUpButton;
    int currTime = 0;
    Handle<CityBuildBase> cityBuildBase;
    Ref<ITipProgressBehavior> tipProgressBehavior;
    bool isFreeBtnActive = false;
    bool isBuildingLevelUp = false;

protected:
    void LateUpdate() override;

private:
    Task<> AskHelp();
    Task<> FreeSpeedUp();

    bool barLaidOut_ = false;
    bool underBars_ = false;
    Rect shownAt_{};
};

// Carries one flying copy of an icon to a point, along two curves.
class PositionView : public Component {
public:
    void SetPos(float x, float y);
    void ResetState();
    void SetAnimationEnable(bool isEnable);

    Curve CurveX = Curve::Linear({{0, 0}, {1, 1}});
    float PosX = 0;
    Curve CurveY = Curve::Linear({{0, 0}, {1, 1}});
    float PosY = 0;
    float Duration = 0.6F;
    Action<> OnAnimationComplete;

private:
    void Update() override;

    float time_ = 0;
    bool isPlayAnimation_ = true;
    Vector3 initPostion_{0};
};

class BuildeText : public TipUI {
public:
    enum class GatherState { Start = 0, End = 1 };
    static constexpr int MarketID = 1011;

    // Counts the times the buildings' names have been laid out, or one has hidden or shown: a
    // number that changes whenever a name may have moved on the screen.
    static int NamesMoved();

    // The resource that a building type harvests, or 0.
    static int ResTypeOf(int buildingType);
    static bool ShouldHideLevel(int id);

    void Show(const Handle<CityBuildBase>& cityBuildBase);
    void Hide() { node()->SetActive(false); }
    void SetOffset();
    void RefreshGatherUI();
    void UpdateGatherInfo();
    void SetGatherState(GatherState state);
    void ShowResAnimation();
    void IconClick();
    void OnClick_Gather();
    bool IsMarket() const;
    void ShowMarketObj(bool active);
    void UpdateMarketTime();
    // Hides the names that the ring of a building's buttons stands over, and shows them again once
    // it has moved off them or closed: `ring` holds where its buttons with their names stand on
    // the screen, none while it is closed. The ring tells them as it opens, moves and closes, and
    // the names' layout looks again at those that it moves.
    static void GiveWayToTheRing(const List<Rect>& ring);

    Handle<Image> workicon;
    Handle<Node> anim_Workicon;
    Handle<Label> nameText;
    Handle<Label> lvText;
    Handle<CityBuildBase> cityBuildBase;
    Handle<Image> gatherIcon;
    List<Handle<Image>> animationIcons;
    Handle<Image> gatherIconBg;
    Handle<Node> gatherObj;
    List<Handle<PositionView>> gatherTweens;
    Handle<Node> itemObj;
    Handle<Image> itemIcon;
    Handle<Label> itemNum;
    Handle<Node> MarketObj;
    Ref<wire::HandResData> data;
    int resType = 0;
    bool animationInit = false;
    GatherState gatherState = GatherState::Start;
    Handle<MyCityResView> resView;
    float currentTime = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Handle<MyCityResView> FindResView() const;
    Task<> Gather();
    // Hides the name, the work icon and the harvest bubble where a bar or a button of the city's
    // window stands over them, and the name where the screen's side cuts it, and shows each again
    // once the camera has moved it clear: none shows half under them or cut. Laid out again only
    // once the label, the bars or what else the names keep clear of has moved.
    void KeepNameClearOfTheBars();
    // Hides one of those parts while a bar stands over it, or while `hidden`, and shows it again
    // once clear; `tapped` parts let taps through while hidden.
    static void KeepClearOfTheBars(const Handle<Node>& part, bool& under, bool tapped,
                                   bool hidden = false);
    // Lays out the names of every building together, in one fixed order: each name that no bar
    // covers and no side of the screen cuts at its own place keeps it; each other, in order down
    // the screen, takes the first of a few places near its own that no bar covers and no side
    // cuts, and that stands a few pixels clear of every name placed and of every other building's
    // own place, and meets no work icon, harvest bubble, race's medallion or other building's
    // picture, the last of them stepped aside from what it meets by as little as it takes; back
    // to its own where there is none, where it hides.
    void LayOutTheNames();
    static Handle<Node> PlateOf(const BuildeText& label);
    // Whether the screen's left or right side cuts the plate.
    static bool NameCutByTheScreen(const Handle<Node>& plate);
    // Hides or shows the name, the work icon and the harvest bubble where they stand now.
    void KeepPartsClearOfTheBars();

    // Where the label stands, and which of its parts show, as the names are laid out against: its
    // place and scale on the screen, its plate's own place and size.
    struct Seen {
        Matrix4 at{1};
        Vector3 home{0};
        Vector2 size{0};
        bool plate = false;
        bool work = false;
        bool gather = false;
        bool operator==(const Seen&) const = default;
    };
    Seen SeenNow(const Handle<Node>& plate) const;

    // Whether the ring stands over the name where it was last placed.
    bool nameUnderRing_ = false;
    bool nameUnderBars_ = false;
    bool workUnderBars_ = false;
    bool gatherUnderBars_ = false;
    bool nameLaidOut_ = false;
    std::optional<Vector3> nameHome_;
    Vector3 lift_{0};
    // What the names were last laid out against, this label's part of it and the rest.
    std::optional<Seen> seen_;
    int groundSeen_ = -1;
    int platesSeen_ = -1;
};

}  // namespace r47
