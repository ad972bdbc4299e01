// One march on the war map: a group of running soldiers carried along the drawn roads from city
// to city, the army's label riding with it, and for the player's own marches a row of arrows ahead
// to the destination and the hoof sound. The path controller takes it from its pool for each march
// that the war is shown, and it goes back there when the march ends or is stopped.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class ActivitySoldierGroop;
class ActivitySoldierGroupCtonller;
class AudioSource;
class Tween;
class WarMapArmyUI;
class WarMapPathCtrl;

class WarMapPath : public Component {
public:
    // Arrows run ahead of the army from this far in front, one every so often.
    static constexpr float FirstArrowSeconds = 1;
    static constexpr float ArrowSpacingSeconds = 1.5F;

    void InitPath(std::int64_t id, List<Vector3> points, float duration);
    void Play();
    void Pause();
    // Places the march at the elapsed seconds and plays on; an own march shows its arrows and
    // sets off its sound.
    void SetPercent(float elapsed, bool own);
    // 0 blue, 1 green, 2 red: the marching camp's.
    void SetSoldierColor(int colour);
    // The soldiers and the label; the arrows stay.
    void SwitchSoldierShow(bool show);
    // Ends the march and its arrows at once, which sends them all back to their pools.
    void StopPath();
    // Stops the march where it is, as the map is left: its soldiers and label go back, and so
    // does the sound.
    void Kill();

    Handle<Node> arrow;
    Handle<WarMapArmyUI> armyUI;
    Handle<WarMapPathCtrl> pathCtrl;
    Handle<ActivitySoldierGroupCtonller> soldierController;
    Handle<Tween> tweener;
    std::int64_t armyId = 0;
    List<Vector3> listPath;
    float allTime = 0;
    float percentTime = 0;
    Handle<ActivitySoldierGroop> soldier;
    Handle<AudioSource> audio;
    List<Handle<Tween>> showPathList;

protected:
    // Taken away with the map, still walking, it takes its sound along: the channel that plays
    // it outlives every scene.
    void OnDestroy() override { StopAudio(); }

private:
    void ShowArrowPath();
    void PlayAudio();
    void StopAudio();
    void ReturnSoldiersAndLabel();
};

}  // namespace r47
