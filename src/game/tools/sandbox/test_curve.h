// The soldier test scene: marching soldier groups, added fifteen at a time, that share the baked
// materials of the march controller, beside single soldiers added a hundred at a time that share
// them too or play their own animations, to compare the two; objects that travel a quadratic path;
// a marker scaled by an authored curve; and the fixed-point numbers' self-test.
#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/component.h"
#include "game/common/items/curve_controler.h"
#include "texts/tools.h"

namespace r47 {

class ActivitySoldierGroop;
class ActivitySoldierGroupCtonller;
class Label;
class MeshRenderer;

struct BezierStruct {
    Vector3 p0;
    Vector3 p1;
    Vector3 pt;
};

class TestCurve : public Component {
public:
    Handle<ActivitySoldierGroupCtonller> mng;
    Handle<Node> startPos;
    Handle<Node> endPos;
    Handle<Node> pPos;
    List<Handle<Node>> objs;
    float objTimeDelay = 0.1F;
    float LoopTime = 5;
    Vector2 startPos2{0};
    Vector2 endPos2{0};
    Vector2 point{0};
    // One soldier, with a baked-animation animator; the scene's soldier model when none is set.
    Handle<Node> soldier;
    List<Handle<MeshRenderer>> anims;
    // The batching label's texts, on and off.
    int openBatch = Texts::SoldierTestBatchOn;
    int closeBatch = Texts::SoldierTestBatchOff;
    Handle<Label> batchText;
    Handle<Label> soldierNUm;
    bool isBatchOpen = true;
    List<Vector3> amis;
    List<Handle<ActivitySoldierGroop>> groups;
    int soldierCount = 0;

    static Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 pt, float t);
    static Vector3 Bezier(const BezierStruct& bezier, float t);
    static Vector3 DirOfBesier(const BezierStruct& bezier, float t);

    void UpdateBesier();
    Task<> TestSoldiers();
    void AddGroup();
    void OnAddSoldier();
    void add100();
    void NotUseBatch();
    void TestFixVal();

protected:
    void Start() override;
    void Update() override;

private:
    static Vector3 NewAim();
};

// Scales its node vertically by a curve that a stepper walks over time.
class TestAnimation : public Component {
public:
    class TestCurve : public ICurveControlerFunction {
    public:
        explicit TestCurve(Curve curve) : _curve(std::move(curve)) {}
        void GetYbyX(float x) override { Y = _curve.Evaluate(x); }
        void OnOnceLoopEnd() override {}

        Curve _curve;
        float Y = 0;
    };

    CurveControler::LoopMods LoopMods = CurveControler::LoopMods::Once;
    float Speed = 1;
    Curve Curve;

    void TryStop() {}

protected:
    void Start() override;

private:
    Task<> Animat();
};

}  // namespace r47
