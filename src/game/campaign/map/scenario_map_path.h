// The marches of the scenario map: an army on its way between cities runs, as a small group of
// soldiers, along the drawn roads of its route at the one speed that brings it to the route's end
// at the arrival time the server gave, with its hero's name above it, arrows running ahead of it
// along the rest of the route, and a looping march sound. The container keeps one march for each
// army, by its side's npc id and its army index, and the pools of marches, arrows and labels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/dict.h"
#include "engine/canvas/image.h"
#include "engine/scene/component.h"
#include "net/wire/scenario.h"
#include "ui/utils/stacked_boxes.h"

namespace r47 {

class ActivitySoldierGroop;
class ActivitySoldierGroupCtonller;
class AudioSource;
class Label;
class SceneObjectPool;
class VantorPathsData;
class ScenarioArmyUI;

// Arrows ahead of the marches, drawn as one graphic: each a copy of its sprite, at its size, at a
// point of a route and turned along it, where the angle is the way the route runs there. A map
// full of marches runs thousands of arrows, which as graphics of their own, or as one graphic for
// each march, would each be placed, batched and kept by the canvas every frame; the container
// lays all of them out and shares them among a few trails of at most `Most` arrows. Each arrow is
// drawn as a place and a turn of the one quad of the sprite, which neighbouring trails share in
// one draw call, rather than as four vertices and six indices of its own.
class ScenarioArrowTrail : public Image {
public:
    using Arrow = QuadCopy;

    // A map full of marches draws its arrows in one trail, whose copies its batch takes where they
    // were placed.
    static constexpr int Most = 1 << 15;

    // Degrees by which the sprite is turned to point along the x axis.
    float turn = 0;
    // Whether its arrows are drawn as copies of the sprite's quad, where they are many; else each
    // from quads of its own, as few large ones, the marches' heads, are.
    bool copies = true;

    std::span<const Arrow> Arrows() const { return shown_ ? *shown_ : std::span(arrows_); }
    // The arrows to lay out anew in place, in the trail's own list, which keeps its storage from
    // frame to frame.
    std::vector<Arrow>& ChangeArrows();
    // Shows arrows that are kept elsewhere, rather than its own, without copying them: they must
    // stay where they are until the trail is shown others or given none.
    void ShowArrows(std::span<const Arrow> arrows);

protected:
    // Where it is drawn as a mesh, the quads of the arrows that reach onto the screen, in order.
    void PopulateMesh(GraphicMesh& mesh) override;
    // Every frame that its arrows move it is placed anew: the sprite's quad and its arrows as they
    // stand, or their quads as they are made.
    bool PopulateCopies(Copies& copies) override;
    bool PopulateQuads(FunctionRef<void(const Quad&)> add) override;

private:
    // The sprite's quad, centred and unturned, at the trail's size.
    Quad SpriteQuad() const;
    // The quad of each arrow that reaches onto the screen, in order.
    void MakeQuads(FunctionRef<void(const Quad&)> add);

    // What a screen canvas shows, in the trail's own space, larger by `margin` on every side; none
    // on a World canvas or none at all.
    std::optional<Rect> ScreenAround(float margin) const;

    std::vector<Arrow> arrows_;
    std::optional<std::span<const Arrow>> shown_;
};

class ScenarioMapPath : public Component {
public:
    // What each frame reads of a march that plays comes first, together: its route, its time and
    // where it stood.
    List<Vector3> listPath;
    float allTime = 0;
    float percentTime = 0;

private:
    // Each point of the route, with the distance along the route to it and the degrees of the way
    // that the segment from it runs: none at the last point, or where the segment's two points
    // are one. One list, so that placing the march reads few lines of memory.
    struct Leg {
        Vector3 at;
        float distance = 0;
        std::optional<float> heading;
        // Where the march's head stands from the march on this segment, along its heading.
        Vector2 ahead{0};
    };
    List<Leg> legs_;
    // Between its start and its arrival or leaving.
    bool running_ = false;
    bool playing_ = false;
    // The game's time at which it stood at its start, while it plays; where it stands while
    // paused.
    double startedAt_ = 0;
    float heldAt_ = 0;
    // The way it was last turned to as it moved.
    std::optional<float> facing_;
    // Where its route put it when it was last moved, at which time of the march, which its head
    // is laid out from in the same frame.
    struct Stood {
        float time = 0;
        Vector3 at;
        std::optional<float> heading;
        // The segment that it stood on.
        int leg = 0;
    };
    std::optional<Stood> stood_;

public:
    Handle<ActivitySoldierGroupCtonller> soldierController;
    int npcId = 0;
    std::int64_t armyId = 0;
    Handle<ActivitySoldierGroop> soldier;
    Handle<ScenarioArmyUI> armyUI;
    Handle<AudioSource> audio;
    // For each arrow ahead of the march, the time of the march that it stands at when the march
    // stands at `percentTime`, in order.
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
    // Seconds into the march, by the game's clock, which its container moves it by.
    float Elapsed() const;
    // Whether it is on its way and not paused.
    bool IsPlaying() const { return running_ && playing_; }

    // Where the route puts a marcher `time` seconds into the march, and which way it faces.
    void Place(const Handle<Node>& marcher, float time) const;
    // The same as a point and the degrees of the way the route runs there; none where the route
    // has no length, which the marcher keeps facing as it did.
    std::optional<float> Where(float time, Vector3& at) const { return Where(time, at, nullptr); }

    // The march's arrows among its container's, as they were laid out last.
    std::span<const ScenarioArrowTrail::Arrow> Arrows() const;
    // How far ahead of the march its head stands.
    static constexpr float HeadAhead = 22;

private:
    friend class ScenarioMapPathCtrl;

    // The same, with the segment that it lies on, where the route has a length.
    std::optional<float> Where(float time, Vector3& at, int* leg) const;
    void Arrive();
    // Puts the march where it stands now; true once it has reached the route's end.
    bool Step();
    void StopArrows();
    // Lets the arrows past the route's end go, and adds the rest to `into` as they stand when the
    // march stands at its animation's time.
    void LayArrows(std::vector<ScenarioArrowTrail::Arrow>& into);
    // Adds the march's head to `into`, where the march stands now.
    void LayHead(std::vector<ScenarioArrowTrail::Arrow>& into);
    void StopAudio();
    void ReleaseSoldiers();
    // Taken away with the map, still walking, it takes its sound along: the channel that plays it
    // outlives every scene.
    void OnDestroy() override { StopAudio(); }

    Handle<class ScenarioMapPathCtrl> owner_;

    // Where its arrows lie in the trail.
    int arrowsFrom_ = 0;
    int arrowsCount_ = 0;
    // The way its head points, kept where the route has no way, and where it stands from the
    // march that way.
    float headAngle_ = 0;
    Vector2 headAhead_{HeadAhead, 0};
};

class ScenarioMapPathCtrl : public Component {
public:
    // The march's template, and that of the arrows of a march.
    Handle<ScenarioMapPath> pathMod;
    Handle<Node> arrowObj;
    // The heads of the marches, an arrow a little ahead of each that points its way, drawn
    // together below the arrows: the march's own nodes stay few.
    Handle<ScenarioArrowTrail> heads;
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
    // The arrows of all marches, march after march, as they were laid out last: the trails show
    // them from here.
    std::span<const ScenarioArrowTrail::Arrow> Arrows() const { return arrows_; }

protected:
    // Moves every march that plays to where it stands now, in one pass, and lets those that have
    // reached their route's end arrive.
    void Update() override;
    // Lays out the arrows of every march, after the marches have moved, and hands them to the
    // trails, taking trails from "ArrowPool" and returning them as the arrows grow and shrink.
    void LateUpdate() override;
    // The trails let go of the arrows that it keeps for them.
    void OnDestroy() override;

private:
    List<Handle<ScenarioMapPath>> arrived_;
    std::vector<ScenarioArrowTrail::Arrow> arrows_;
    List<Handle<ScenarioArrowTrail>> trails_;
};

// The name label of a march, which follows it.
class ScenarioArmyUI : public Component {
public:
    Handle<Label> playerName;
    Handle<Label> autoSize;
    Handle<Image> campIcon;
    Handle<Node> target;
    // The plate behind the name, which stands over the plates that it would cover.
    Handle<Node> plate;
    // A march of the player's own, whose name a crowd never takes out of sight.
    bool own = false;

    void InitUI(const Ref<wire::PlotFightArmyInfo>& info, const Handle<Node>& target);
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

protected:
    // Moves each label to its march's place, after the frame's other work: one placing for all,
    // through the one way from the world into "Root".
    void LateUpdate() override;

private:
    // The plates of marches that crowd one place stand one over the other, each over those of the
    // labels that came before it, so that every name reads; a plate that meets a city's name
    // steps off it, above or below whichever is nearer, and goes on that way past the plates.
    void Stack();
    // The name plates of the map's cities that show, in "Root".
    void MeasureCityNames();

    // The labels out of the pool, in the order they came.
    List<Handle<ScenarioArmyUI>> shown_;
    // The plates stacked so far in this frame, in "Root".
    StackedBoxes stacked_;
    List<Rect> cityNames_;
};

}  // namespace r47
