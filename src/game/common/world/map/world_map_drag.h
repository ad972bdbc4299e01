// Moves the map camera by the drags of the background: the map follows the finger, glides to its
// target, and is thrown at the end of a fast drag.
#pragma once

#include "game/common/world/map/map_glide.h"

namespace r47 {

class WorldMapDrag : public MapGlide {
public:
    WorldMapDrag() { baseDamping = 0.6F; }

    void AddListener();
    void RemoveListener();
    void SetTarget(Vector3 target, bool setCameraPositionRightNow);

    void DragBegin();
    // In hundredths of a pixel, as the background drag reports them.
    void Drag(Vector3 vtr);
    void DragEnd(Vector3 vtr);
    void CheckPos();
    // Moves the camera towards its target; the map calls it first in its frame, else the drag
    // itself does.
    void Glide();
    bool drivenByMap = false;

    bool confineSwitch = false;
    Vector2Int minPos{0};
    Vector2Int maxPos{0};

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void LateUpdate() override;

    Ref<Object> listening_;
};

}  // namespace r47
