// The labels over the map's objects: the name in its colour, the level, the guild's banner, a
// monster's health, who gathers at a spot, a lord's post and title, and a contested city's
// defence; and the layer that keeps them in a pool and lends one to each drawn object.
#pragma once

#include "engine/scene/component.h"
#include "game/common/world/map/world_map_item.h"

namespace r47 {

namespace wire {
struct SC_ViewMoveOne;
}  // namespace wire

class Camera;
class Canvas;
class CanvasGroup;
class Image;
class Label;
class SliderPro;
class TitleModule;
class WorldMapManager;

// The defence bar of a map city's label: its army now, from none to its most.
class CityDefPower : public Component {
public:
    Handle<SliderPro> ui;

    void InitSlider(float value, float min, float max);
};

class WorldMapItemUI : public Component {
public:
    struct UI {
        Handle<Label> name;
        Handle<Label> lv;
        Handle<Node> occupation;
        Handle<Image> occupationBG;
        Handle<Label> occupationName;
        Handle<Image> hp;
        Handle<Label> hp_value;
        Handle<Image> govIcon;
        Handle<Image> govText;
        Handle<Node> banner;
        Handle<Label> bannerName;
        Handle<TitleModule> titleModule;
    };

    // What the label shows, from the object alone.
    struct Data {
        bool isSelf = false;
        std::string name;
        std::string color;
        int govId = 0;
        int titleId = 0;
        int level = 0;
        float percent = 0;
        bool occupation = false;
        std::string ocName;
        std::string gangName;

        bool operator==(const Data&) const = default;
    };

    static constexpr float Scale = 0.85F;

    void ShowItem(WorldMapItem& item);
    static Data InitData(const wire::SC_ViewMoveOne& object);
    // What a label shows for the item, named by its kind where the server sends no name.
    static Data DataOf(const WorldMapItem& item);
    // Which of its optional parts a label of these values shows, as a number: labels of the same
    // shape are told apart by their texts and places alone.
    static int ShapeOf(const Data& data, const wire::SC_ViewMoveOne* object);
    void InitUI();
    void InitCityDefPower();
    // "0.00%" of a share.
    static std::string Percent(float share);
    // Where its layer puts it for its object.
    void RefreshPosition();

    // Where its object is on the screen through the map's camera, and how far from it; none off
    // the map.
    std::optional<Vector3> ScreenPlace() const;

    UI ui;
    Handle<CityDefPower> cityDefPower;
    // Kept by the layer: the order in which labels were made, which is their order in the tree,
    // the group that hides a covered label, and the block that it shows.
    int made = 0;
    Handle<CanvasGroup> group;
    Handle<Node> block;
    // The block's box in the root canvas, where the labels were last sorted out, before the offset
    // of the moment.
    Rect box;
    // Whether a label in front, or a part of the heads-up display, hides it, or it lies wholly
    // beyond the screen, where it is drawn by nothing.
    bool behindLabel = false;
    bool underHud = false;
    bool offScreen = false;
    // The block moved or changed its size since it was last measured, and waits on its layer's list
    // to be measured again.
    bool moved = false;
    // Of what it shows now; none before it first shows.
    int shape = -1;
    Handle<WorldMapItem> target;
    Ref<wire::SC_ViewMoveOne> dyData;
    Data data;
};

// The layer of labels over the map, on the heads-up window, under its other windows. While the
// camera pans, the labels move together by the offset of their canvas, as a point of the map at
// their depth moves on the screen: none is placed anew. They are placed anew from the camera when
// it turns, zooms or changes the view, when it has gone so far that a label nearer or farther than
// that depth would be two pixels off, and when it stops with any off by more than a quarter pixel.
class WorldMapDynamicUI : public Component, public WorldMapLabelLayer {
public:
    // Makes the layer on a node of the map's windows and lends its labels to the map, whose camera
    // places them.
    static Handle<WorldMapDynamicUI> Create(Handle<Node> parent, Handle<WorldMapManager> map);
    static void Destroy();

    Handle<Object> Instantiation(WorldMapItem& item) override;
    void ShowItem(Object& label, WorldMapItem& item) override;
    void Recycle(Object& label) override;

    int ShownCount() const { return shown_.Count(); }
    // How often the labels were all placed anew, for the benchmarks.
    int Placings() const { return placings_; }

    // Puts a label where its object is on the screen now, less the layer's offset.
    void Place(WorldMapItemUI& label);
    // Of labels that would overlap, only the one in front shows: the lowest on the screen, whose
    // object stands nearest. The others show again once nothing covers their place.
    void Declutter();
    // The parts of the heads-up display over the map: a label that one covers where they are shown
    // is hidden until the map moves it clear, so that none shows half under a bar or a button. One
    // that only touches a part, by the pixels of their edges, shows.
    void SetHud(Callback<void(List<Handle<Node>>&)> parts) { hud_ = std::move(parts); }

private:
    // What the map's camera shows, as the labels were placed for it.
    struct View {
        Vector3 eye;
        Quaternion turn;
        Vector2 pixels;
        bool orthographic = false;
        float zoom = 0;
    };
    struct Anchor {
        View view;
        // A point of the map's world at the labels' middle depth, and where it was on the screen.
        Vector3 point;
        Vector3 screen;
        // The pixels that the point moves for each unit that the eye moves across.
        float perUnit = 0;
        // Made while no label was shown.
        bool empty = false;
        // The pixels a label most off that depth strays from its place for each unit the eye
        // moves; 0 for none.
        float stray = 0;
    };

    void LateUpdate() override;
    std::optional<View> ViewNow() const;
    void PlaceAll(const View& view);
    // Puts a label at the place on the screen of its object, less the offset.
    void PlaceAt(WorldMapItemUI& label, const Vector3& screen, const Camera& ui, Vector3 offset);
    // How far the labels are drawn from where they were placed, in the interface's world.
    Vector3 OffsetNow() const;
    // Takes the view and a point at that depth on the camera's axis, or near it for none, to place
    // the labels from.
    void AnchorAt(const View& view, float depth);
    // Counts a label's depth into how far the eye may move.
    void Reach(float depth);
    // Hides the labels that the heads-up display's parts cover where they are drawn now, and those
    // wholly beyond the screen, and shows again those that they no longer cover.
    void KeepClearOfHud();
    // What the sorting out and the check against the heads-up display keep of each shown label,
    // in the order of `shown_`, so that neither reads a label whose answer cannot have changed.
    struct Room {
        // Its box, as last measured, and its order in the tree.
        Rect box;
        int made = 0;
        // Whether it is sorted out and checked at all: not without a group and a block.
        bool checked = true;
        bool behind = false;
        // Between which offsets of the layer, along both axes at once, the label's answer to the
        // check against the heads-up display stays as it was when last checked: it meets no part
        // that it did not, comes clear of none that it met, and crosses none of the screen's
        // edges. Empty to be checked at the next frame.
        Vector2 low{std::numeric_limits<float>::infinity()};
        Vector2 high{-std::numeric_limits<float>::infinity()};

        void Recheck() {
            low = Vector2(std::numeric_limits<float>::infinity());
            high = Vector2(-std::numeric_limits<float>::infinity());
        }
    };
    // Checks a label against the parts where it is drawn at `offset`, and notes in its room how far
    // that may move, either way along each axis, before the answer could change.
    void CheckAgainstHud(WorldMapItemUI& label, Room& room, Vector2 offset) const;
    void ShowOrHide(WorldMapItemUI& label) const;
    // A label's block moved, by the layer or by other hands: it is measured at the next sorting.
    void Moved(WorldMapItemUI& label);
    friend class WorldMapLabelBlock;

    Handle<Node> root_;
    Handle<Canvas> canvas_;
    List<Handle<WorldMapItemUI>> pool_;
    List<Handle<WorldMapItemUI>> shown_;
    int made_ = 0;
    // Where the shown labels' objects are on the screen, as they are all placed anew.
    std::vector<std::optional<Vector3>> places_;
    // The labels whose blocks moved since they were last measured, each once.
    List<Handle<WorldMapItemUI>> moved_;
    // The order in which the sorting out takes the shown labels, and the boxes of those that show.
    std::vector<int> order_;
    std::vector<Rect> kept_;
    std::vector<Rect> unplaced_;
    // The root canvas's space, as the labels' boxes were measured in it.
    Matrix4 toRoot_{0};
    // The shown labels have not come, gone or moved since they were last sorted out.
    bool sorted_ = false;
    int placings_ = 0;
    // Frames in which the labels are still to be decluttered: a label shown anew has its size
    // only after its first layout.
    int declutters_ = 0;
    std::optional<Anchor> anchor_;
    // Where the eye was the frame before.
    Vector3 lastEye_{0};
    Callback<void(List<Handle<Node>>&)> hud_;
    List<Handle<Node>> hudNodes_;
    List<Rect> hudParts_;
    // The screen in the root canvas, wider by what a label may draw past its box.
    Rect view_;
    Rect checkedView_;
    // What the last check met: the labels are checked again only when the parts, the offset or
    // the labels' boxes change; stale while some label is still to be checked.
    List<Rect> checkedParts_;
    Vector2 checkedOffset_{0};
    bool hudStale_ = true;
    // Where the offset lies within the room of every label as last checked; empty for none.
    Vector2 clearLow_{0};
    Vector2 clearHigh_{0};
    std::vector<Room> rooms_;
};

}  // namespace r47
