/*
 * Update marches the soldier groups towards their aims and then moves the path objects by the
 * clock. Start has to run first, since it prepares the march controller that the groups come from
 * and the soldier that add100 clones. A group and its aim share one index in groups and amis, so
 * the two lists must grow together. TestAnimation is separate: a routine of its own scales its
 * node once a frame until the component is gone.
 */
#include "game/tools/sandbox/test_curve.h"

#include <charconv>

#include "app/language_manager.h"
#include "catalog/ac_characters.h"
#include "engine/canvas/label.h"
#include "engine/math/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/vantor/activity_soldier_group.h"
#include "game/tools/sandbox/fix_val.h"
#include "texts/tools.h"
#include "ui/widgets/character_container.h"
#include "ui/widgets/gameplay_animators.h"

namespace r47 {

R47_COMPONENT(TestCurve, Component, Fields(mng, startPos, endPos, pPos, batchText, soldierNUm),
              Optional(objs, objTimeDelay, LoopTime, soldier),
              Methods(OnAddSoldier, add100, NotUseBatch, TestFixVal));
R47_ENUM(CurveControler::LoopMods, Once, LoopBackToStart, LoopBack);
R47_COMPONENT(TestAnimation, Component, Optional(LoopMods, Speed, Curve));

namespace {

// 180 / pi as the float that the scene's turns use.
constexpr float TurnDegrees = 57.2957763671875F;

}  // namespace

// The path.

Vector3 TestCurve::Bezier(Vector3 p0, Vector3 p1, Vector3 pt, float t) {
    // Blends along both legs and then between the two results, so pt pulls the path without lying
    // on it in general. With x values p0 = 0, pt = 10, p1 = 10 and t = 0.5, a is 5, b is 10 and
    // the result is 7.5.
    const float s = 1 - t;
    const Vector3 a = s * p0 + t * pt;
    const Vector3 b = s * pt + t * p1;
    return s * a + t * b;
}

Vector3 TestCurve::Bezier(const BezierStruct& bezier, float t) {
    return Bezier(bezier.p0, bezier.p1, bezier.pt, t);
}

Vector3 TestCurve::DirOfBesier(const BezierStruct& bezier, float t) {
    constexpr float Step = 0.01F;
    // The direction is the difference of two samples 0.01 apart. It looks back where it can and
    // forward near the start, so neither sample leaves the range 0 to 1. The two samples must
    // differ, as a zero vector cannot be normalised.
    const Vector3 difference = t > Step ? Bezier(bezier, t) - Bezier(bezier, t - Step)
                                        : Bezier(bezier, t + Step) - Bezier(bezier, t);
    return glm::normalize(difference);
}

void TestCurve::UpdateBesier() {
    const BezierStruct bezier{startPos->Position(), endPos->Position(), pPos->Position()};
    const double now = Time::Now();
    for (int i = 0; i < objs.Count(); ++i) {
        // Objects share one clock, each objTimeDelay ahead of the one before it. With the
        // defaults, object 3 at 12 seconds has 12.3 mod 5 = 2.3, so t is 0.46. LoopTime must not
        // be zero.
        const float t = static_cast<float>(std::fmod(now + objTimeDelay * i, LoopTime) / LoopTime);
        objs[i]->SetPosition(Bezier(bezier, t));
        const Vector3 d = DirOfBesier(bezier, t);
        // This yaw points the object's own +x axis along the path: a path towards +z gives -90
        // degrees.
        objs[i]->SetEulerAngles({0, -std::atan2(d.z, d.x) * TurnDegrees, 0});
    }
    startPos2 = Vector2(startPos->Position().x, startPos->Position().z) / 10.0F;
    endPos2 = Vector2(endPos->Position().x, endPos->Position().z) / 10.0F;
    point = Vector2(pPos->Position().x, pPos->Position().z) / 10.0F;
}

// The soldiers.

void TestCurve::Start() {
    if (!soldier) {
        // The fallback model serves as a prototype, so it is hidden here and add100 shows its
        // clones. A soldier set in the scene is left as it is.
        soldier = AC_Characters::GetAsset<Node>(AC_Characters::Items::K006_low_colored, node());
        if (soldier) {
            FindOrAddGameplayAnimator(soldier);
            soldier->SetActive(false);
        }
    }
    TestSoldiers();
}

Task<> TestCurve::TestSoldiers() {
    mng->Init();
    co_return;
}

Vector3 TestCurve::NewAim() {
    // The integer range leaves out its upper bound, as the indexing in add100 relies on, so aims
    // fall on whole coordinates from -20 to 19.
    return {static_cast<float>(Random::Range(-20, 20)), 0,
            static_cast<float>(Random::Range(-20, 20))};
}

void TestCurve::AddGroup() {
    const float x = Random::Range(-10.0F, 10.0F);
    const float z = Random::Range(-10.0F, 10.0F);
    const Handle<ActivitySoldierGroop> group = mng->SoldierGroopPool().Get(true);
    group->node()->SetPosition({x, 0, z});
    group->SetSoldierState(static_cast<ActivitySoldierAnimation>(Random::Range(0, 3)),
                           static_cast<ActivitySoldierColor>(Random::Range(0, 3)));
    // Update reads amis at the group's index, so both entries are added in the same call.
    groups.Add(group);
    amis.Add(NewAim());
    soldierCount += group->soldierRenders.Count();
}

void TestCurve::OnAddSoldier() {
    for (int i = 0; i < 15; ++i) {
        AddGroup();
    }
    soldierNUm->SetText(Localized(Texts::SoldierTestCount, soldierCount));
}

void TestCurve::add100() {
    if (!soldier) {
        return;
    }
    constexpr ActionEnum Actions[] = {ActionEnum::Run, ActionEnum::Attack, ActionEnum::Death};
    Handle<Node> holder = Node::Create("holder", soldier->Parent());
    int k = 0;
    for (int n = 0; n < 100; ++n) {
        const Handle<Node> clone = Instantiate(soldier);
        auto* animator = dynamic_cast<AnimMapBasedAnimator*>(FindOrAddGameplayAnimator(clone));
        // The first holder takes six clones. The clone that finds k at 6 opens a new holder and
        // joins it before six more, so later holders take seven; a hundred clones need fifteen
        // holders.
        if (k < 6) {
            ++k;
        } else {
            holder = Node::Create("holder", soldier->Parent());
            k = 0;
        }
        clone->SetParent(holder);
        clone->SetActive(true);
        const Handle<MeshRenderer> renderer = clone->GetComponentInChildren<MeshRenderer>();
        // With batching on, a clone gets a random shared material and no animation is started
        // here. Every row of mats needs at least one entry, as both indices are drawn from the
        // counts.
        if (isBatchOpen) {
            const int a = Random::Range(0, mng->mats.Count());
            const int b = Random::Range(0, mng->mats[a].Count());
            if (renderer && mng->mats[a][b]) {
                renderer->SetSharedMaterial(mng->mats[a][b]);
            }
        } else if (animator) {
            animator->PlayAnimation(Actions[Random::Range(0, 3)], Random::Range(0.0F, 1.0F), 60000);
        }
        ++soldierCount;
        anims.Add(renderer);
        clone->SetPosition({Random::Range(-10.0F, 10.0F), 0.1F, Random::Range(-10.0F, 10.0F)});
    }
}

void TestCurve::NotUseBatch() {
    // The switch is read when add100 makes a clone, so soldiers already standing keep what they
    // have.
    isBatchOpen = !isBatchOpen;
    batchText->SetText(Localized(isBatchOpen ? openBatch : closeBatch));
}

void TestCurve::Update() {
    for (int i = 0; i < groups.Count(); ++i) {
        const Vector3 g = groups[i]->node()->Position();
        Vector3 a = amis[i];
        // Coming within half a unit on either axis ends the march to this aim: a group at (3, 0,
        // 5) with its aim at (3.2, 0, -9) gets a new one.
        if (std::abs(g.x - a.x) < 0.5F || std::abs(g.z - a.z) < 0.5F) {
            amis[i] = NewAim();
            a = amis[i];
        }
        const Vector3 v = glm::normalize(a - g);
        // Unlike the path objects, a group faces along its own +z axis, hence the 90 minus the
        // angle.
        groups[i]->node()->SetEulerAngles({0, 90 - std::atan2(v.z, v.x) * TurnDegrees, 0});
        groups[i]->node()->SetPosition(g + v * 3.0F * Time::DeltaTime());
    }
    UpdateBesier();
}

void TestCurve::TestFixVal() {
    // The same division, 7106.4, is logged as the raw fixed-point value, as a double and as plain
    // float arithmetic, for comparison.
    const FixVal quotient = FixVal(35532) / FixVal(5);
    Log::Error(Format("{0}", quotient.GetRaw()));
    // The shortest text that reads back as the same double.
    char shortest[32];
    // to_chars writes no terminating zero, so the string is built from the returned end.
    const auto end =
        std::to_chars(std::begin(shortest), std::end(shortest), static_cast<double>(quotient)).ptr;
    Log::Error(std::string(shortest, end));
    Log::Error(Format("{0}", 35532.0F / 5.0F));
}

// The curve.

void TestAnimation::Start() { Animat(); }

Task<> TestAnimation::Animat() {
    // The handle turns empty when the component is destroyed during a wait, which ends the loop
    // before any member is touched.
    const Handle<TestAnimation> self = this;
    // Inside this class TestCurve means the nested curve function, not the soldier component. The
    // routine and the stepper share it: GetYbyX leaves the height in Y, which is read below.
    const auto function = New<TestCurve>(Curve);
    CurveControler stepper({function}, LoopMods, 0, 1);
    co_await Wait::NextFrame(self);
    while (self) {
        stepper.Update(Time::DeltaTime() * Speed);
        node()->SetLocalScale({1, function->Y, 1});
        co_await Wait::NextFrame(self);
    }
}

}  // namespace r47
