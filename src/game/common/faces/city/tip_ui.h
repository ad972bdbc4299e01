// Screen tips that float over objects of the city and follow them as the camera pans and zooms.
// Defined in game/city/.
#pragma once

#include <optional>

#include "engine/scene/node.h"

namespace r47 {

class BuildingLock;
class Camera;
class CameraPinchZoom;
class CitySpace;
class Label;
class WindowBase;

// The city's main window while it shows, or null. The first frame it shows, its pending layout is
// done at once: what the late updates measure against its bars and buttons already holds for the
// frame drawn.
Handle<WindowBase> ShownCityWindow();
// Whether a box of the screen, in pixels, meets a part of that window which lies over the city:
// its bars, its buttons down the right edge, the tiles of the functions still to come. What
// follows the city hides under them until the city moves it clear.
bool UnderCityWindow(const Rect& box);
// The boxes of those parts on the screen, in pixels, measured once a frame; none while the window
// does not show.
const List<Rect>& CityWindowBoxes();
// Counts the frames whose boxes differ from the frame before's: what follows the city and keeps
// clear of them is placed again only once this has changed, or it has moved itself.
int CityWindowMoves();

class TipUI : public Component {
public:
    // Follows `target` from now on, and shows itself.
    virtual void Init(const Handle<Node>& target);
    virtual void SetPos();
    // Takes the zoom's scale and the place over its target for the frame; the late update does
    // it, and a tip that measures another against itself first brings that one up to the frame.
    void Follow();
    // Where the target lies in the interface's world, on its plane.
    Vector3 TargetScreenPos() const;

    // How much the tip grows per unit that the camera zooms in.
    float pinchZoomval = 0.08F;
    Handle<Camera> sceneCamera;
    Handle<Camera> UICamera;
    Vector3 offSet{0};
    Handle<Node> target;
    Handle<CameraPinchZoom> cameraPinchZoom;

protected:
    void LateUpdate() override;
    // Slides the tip sideways as far as it must to stand within the screen, left of the main
    // window's buttons down its right edge, but never so far that it stops covering the point of
    // its target.
    void KeepInsideScreen();

private:
    bool laidOut_ = false;
};

// The condition that opens a block of lands, over its cloud. The clouds lie at the city's edges,
// so the tip keeps within the screen.
class TipLockBuildingSpace : public TipUI {
public:
    void Show(const Handle<BuildingLock>& lock);
    // Follows its cloud on the screen, and hides where the city brings it under the city window's
    // bars, as the buildings' names do, or over the name of a building, which it gives way to.
    void SetPos() override;

    Handle<Label> lockText;

private:
    // What it was last placed by: its cloud's place on the screen with its offset, its scale and
    // size, the screen's, and the counts of moves of the city window's bars and the names.
    struct Placing {
        Vector3 place{0};
        Vector3 scale{0};
        Vector2 size{0};
        Vector2 screen{0};
        int bars = 0;
        int names = 0;
        bool operator==(const Placing&) const = default;
    };

    bool underBars_ = false;
    std::optional<Placing> placing_;
};

// The condition that unlocks one land.
class TipUnlockSpace : public TipUI {
public:
    void Show(const Handle<CitySpace>& land);

    Handle<Label> lockText;
    Handle<CitySpace> _citySpace;
};

}  // namespace r47
