// The marches of the scenario map: an army on its way between cities runs, as a small group of
// soldiers, along the drawn roads of its route at the one speed that brings it to the route's end
// at the arrival time the server gave, with its hero's name above it, arrows running ahead of it
// along the rest of the route, and a looping march sound. The container keeps one march for each
// army, by its side's npc id and its army index, and the pools of marches, arrows and labels.
#pragma once

#include <cstdint>
#include <optional>

#include "base/dict.h"
#include "engine/canvas/image.h"
#include "engine/scene/component.h"
#include "net/wire/scenario.h"

namespace r47 {

class ActivitySoldierGroop;
class ActivitySoldierGroupCtonller;
class AudioSource;
class Label;
class SceneObjectPool;
class Tween;
class VantorPathsData;
class ScenarioArmyUI;

// The arrows ahead of one march, drawn as one graphic: each a copy of its sprite, at its size, at
// a point of the route and turned along it. A map full of marches runs thousands of arrows, which
// as graphics of their own would each be placed, batched and kept by the canvas every frame.
class ScenarioArrowTrail : public Image {
public:
    struct Arrow {
        Vector2 at;
        // Degrees, counter-clockwise from the x axis: the way the route runs there.
        float angle = 0;
    };

    // Degrees by which the sprite is turned to point along the x axis.
    float turn = 0;

    const List<Arrow>& Arrows() const { return arrows_; }
    void SetArrows(const List<Arrow>& arrows);
    // The arrows to lay out anew in place, which keeps their storage from frame to frame.
    List<Arrow>& ChangeArrows();

protected:
    void PopulateMesh(GraphicMesh& mesh) override;

private:
    // What a screen canvas shows, in the trail's own space, larger by `margin` on every side; none
    // on a World canvas or none at all.
    std::optional<Rect> ScreenAround(float margin) const;

    List<Arrow> arrows_;
};

class ScenarioMapPath : public Component {
public:
    Handle<ActivitySoldierGroupCtonller> soldierController;
    int npcId = 0;
    std::int64_t armyId = 0;
    List<Vector3> listPath;
    float allTime = 0;
    float percentTime = 0;
    Handle<Tween> tweener;
    Handle<ActivitySoldierGroop> soldier;
    Handle<ScenarioArmyUI> armyUI;
    Handle<AudioSource> audio;
    // The arrows ahead of the march, and for each the time of the march that it stands at when
    // the march stands at `percentTime`, in order.
    Handle<ScenarioArrowTrail> arrowTrail;
    List<float> arrowTimes;

    // Runs along `path` in `time` seconds, from its first point; arrives at its end.
    void InitPath(int npcId, std::int64_t Id, List<Vector3> path, float time);
    // Jumps to `time` seconds into the march and plays on, with its arrows and its sound.
    void SetPercent(float time);
    void ShowArrowPath();
    void PlayAudio();
    // Every march is blue, whatever its side.
    void SetSoldierColor();
    // Arrives at once: the group reaches the route's end and the march leaves the map.
    void StopPath();
    void Play();
    void Pause();
    // Leaves without arriving: the soldiers, the label, the arrows and the sound go.
    void Kill();

    // Where the route puts a marcher `time` seconds into the march, and which way it faces.
    void Place(const Handle<Node>& marcher, float time) const;
    // The same as a point and the degrees of the way the route runs there; none where the route
    // has no length, which the marcher keeps facing as it did.
    std::optional<float> Where(float time, Vector3& at) const;

protected:
    // Moves the arrows on with the march: one placing for all of them, rather than an animation
    // each, so that a map full of marches stays cheap.
    void LateUpdate() override;

private:
    friend class ScenarioMapPathCtrl;

    void Arrive();
    void StopArrows();
    // Lays the arrows out for the march at `now` seconds, and lets those past the end go.
    void MoveArrows(float now);
    void StopAudio();
    void ReleaseSoldiers();

    Handle<class ScenarioMapPathCtrl> owner_;
    // The segment of the route that holds the distance `along`: the last point at or before it,
    // short of the last point; counted on from the segment `from`, which lies at or before it.
    int SegmentAt(float along, int from = 0) const;
    // Where the segment `low` puts the distance `along`, and the way it runs, as `Where` does.
    std::optional<float> AtSegment(int low, float along, Vector3& at) const;

    // The distance along the route at each point, and the degrees of the way that each segment
    // runs, none where its two points are one.
    List<float> distances_;
    List<std::optional<float>> headings_;
};

class ScenarioMapPathCtrl : public Component {
public:
    // The march's template, and that of the arrows of a march.
    Handle<ScenarioMapPath> pathMod;
    Handle<Node> arrowObj;
    Handle<Node> root;
    Handle<SceneObjectPool> pool;
    Handle<Node> arrowRoot;
    Handle<SceneObjectPool> arrowPool;
    Dict<int, Dict<std::int64_t, Handle<ScenarioMapPath>>> pathDic;

    // The drawn roads, "ScenarioMapPath", read on first use and kept for the run; none when the
    // asset is missing or unreadable, which is logged.
    static const VantorPathsData& Config();

    void Init();
    void InitPathArrow();
    // Null when the route gives no points. A march already running for the army leaves first.
    Handle<ScenarioMapPath> CreatePath(int npcId, std::int64_t id, const List<int>& listCityId,
                                       float time);
    void StopPath(int npcId, std::int64_t id);
    // Returns the march registered for the army, if it is `march` (or any, when none is given).
    void RecylePath(int npcId, std::int64_t id, const Handle<ScenarioMapPath>& march = nullptr);
    Handle<ScenarioMapPath> GetPathForId(int npcId, std::int64_t id) const;
    void RecyleAllPath();
    // The arrows of one march, from their pool.
    Handle<Node> CreateArrow();
    void RecyleArrow(const Handle<Node>& arrow);
    // The points of a route of city ids: the drawn road of each step, forward or back as the road
    // table says. A city named twice in a row adds nothing; a step without a road adds nothing.
    static List<Vector3> GetPathPoint(const List<int>& listCityId);

    // How many marches run.
    int Count() const;
};

// The name label of a march, which follows it.
class ScenarioArmyUI : public Component {
public:
    Handle<Label> playerName;
    Handle<Label> autoSize;
    Handle<Image> campIcon;
    Handle<Node> target;

    void InitUI(const Ref<wire::PlotFightArmyInfo>& info, const Handle<Node>& target);

protected:
    void LateUpdate() override;
};

class ScenarioArmyUICtrl : public Component {
public:
    Handle<ScenarioArmyUI> uiMod;
    Handle<Node> root;
    Handle<SceneObjectPool> pool;

    void Init();
    Handle<ScenarioArmyUI> CreateArmyUI(const Ref<wire::PlotFightArmyInfo>& armyInfo,
                                        const Handle<Node>& target);
    void Recycle(const Handle<ScenarioArmyUI>& armyUI);
};

}  // namespace r47
