/*
 * Drives tweens with hand-fed frame steps and checks the node's position, rotation and scale,
 * together with the order of the callbacks. The fixture supplies a fresh node and a string to
 * which callbacks add words, so one comparison shows both which of them ran and in what order.
 * Seeking and completing move the node at once, while playback and waiting coroutines advance with
 * FrameLoop::Step.
 */
#include "engine/animation/tween.h"

#include "engine/animation/tween_animation.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

class TweenTest : public testing::Test {
protected:
    // The action holds this fixture by pointer and its word by value, so it may run long after the
    // call that made it, but not after the test.
    Action<> Note(std::string word) {
        return Unowned([this, word] { heard += word + " "; });
    }
    // Linear easing lets the expected positions be worked out as plain fractions of the way.
    Handle<Tween> Slide(float to, float duration) {
        return Tweens::AnchoredMoveX(node, to, duration)->SetEase(Ease::Linear);
    }
    float X() const { return node->AnchoredPosition().x; }

    Handle<Node> node = Node::Create("node");
    std::string heard;
};

// Wraps the wait in a task, so that a test can ask whether it is over without waiting itself.
Task<> Await(Handle<Tween> tween) { co_await tween; }

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsExactly) {
    const Handle<Tween> tween =
        Slide(30, 0.5F)->SetDelay(0.375F)->OnStart(Note("start"))->OnComplete(Note("end"));
    const Task<> waiter = Await(tween);
    FrameLoop::Step(0.25F);
    EXPECT_EQ(heard, "");
    node->SetAnchoredPosition({10, 5});
    // Time is now 0.5, which is 0.125 past the delay and a quarter of the duration. From the 10
    // set during the delay that gives 10 + 20 / 4 = 15, and y keeps its 5.
    FrameLoop::Step(0.25F);
    EXPECT_EQ(node->AnchoredPosition(), Vector2(15, 5));
    FrameLoop::Step(0.3F);
    EXPECT_FALSE(waiter.IsCompleted());
    FrameLoop::Step(0.3F);
    EXPECT_EQ(X(), 30);
    EXPECT_EQ(heard, "start end ");
    EXPECT_FALSE(tween);
    EXPECT_TRUE(waiter.IsCompleted());
    // Waiting on a tween that has already ended completes at once instead of hanging.
    EXPECT_TRUE(Await(tween).IsCompleted());
}

TEST_F(TweenTest, LoopsAndSeeks) {
    const Handle<Tween> tween = Slide(8, 1)->SetLoops(2, LoopType::Yoyo)->OnComplete(Note("end"));
    // The second loop runs backwards, so 1.25 is a quarter of the way from 8 back to 0.
    tween->Seek(1.25F);
    EXPECT_EQ(X(), 6);
    tween->Pause();
    FrameLoop::Step(0.25F);
    EXPECT_EQ(X(), 6);
    // A time past the end stops at the end, which for two yoyo loops is the start value. The
    // callback still waits for the next step, even one of length 0.
    tween->Seek(99);
    tween->Play();
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(heard, "");
    FrameLoop::Step(0);
    EXPECT_EQ(heard, "end ");
}

TEST_F(TweenTest, KillingAndCompletingDifferInValueAndCallbacks) {
    const Task<> waiter = Await(Slide(1, 1)->OnComplete(Note("killed")));
    // A plain kill leaves the value where it is and calls nothing; its waiter is released by a
    // later step, not within the call.
    Tweens::Kill(node);
    EXPECT_EQ(X(), 0);
    EXPECT_FALSE(waiter.IsCompleted());
    Slide(2, 1)->SetDelay(5)->OnComplete(Note("silent"));
    // Completing jumps to the end value even during the delay, but stays silent, whereas
    // Kill(true) below does both: it arrives and calls back.
    Tweens::Complete(node);
    EXPECT_EQ(X(), 2);
    Slide(3, 1)->OnComplete(Note("arrived"))->Kill(true);
    FrameLoop::Step(0.25F);
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(heard, "arrived ");
    EXPECT_TRUE(waiter.IsCompleted());
}

TEST_F(TweenTest, EndsWithItsTargetOrAtItsFirstError) {
    const Handle<Tween> orphan = Slide(1, 0.1F)->OnComplete(Note("end"));
    // With no target to end it and a duration of 9, this tween can go within one short step only
    // because its setter throws.
    const Handle<Tween> faulty = Tweens::Value(nullptr, 0, 1, 9, [] { throw Error("bad setter"); });
    DestroyImmediate(node);
    TestLog::ExpectError("bad setter");
    FrameLoop::Step(0.25F);
    EXPECT_FALSE(orphan);
    EXPECT_FALSE(faulty);
    EXPECT_EQ(heard, "");
}

TEST_F(TweenTest, OnlyUnscaledOnesRunWhileTimeStandsStill) {
    Time::SetTimeScale(0);
    Slide(1, 0.1F);
    Tweens::DelayedCall(0.2F, Note("called"));
    // The step covers both the 0.1 of the slide and the 0.2 of the call, so only the time scale
    // can hold the slide back.
    FrameLoop::Step(0.25F);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(heard, "called ");
}

TEST_F(TweenTest, ASequenceStartsEachStepWhereTheLastEnded) {
    Tweens::Sequence(node, {Slide(10, 0.125F)->OnComplete(Note("first")),
                            Slide(20, 0.25F)->SetDelay(0.0625F)->OnStart(Note("second"))})
        ->OnComplete(Note("all"));
    Tweens::Sequence(node, {})->OnComplete(Note("empty"));
    // The first slide takes 0.125 and the second waits 0.0625, leaving 0.0625 of its 0.25: a
    // quarter of the way from 10 to 20.
    FrameLoop::Step(0.25F);
    EXPECT_FLOAT_EQ(X(), 12.5F);
    FrameLoop::Step(0.25F);
    EXPECT_EQ(X(), 20);
    EXPECT_EQ(heard, "first second empty all ");
}

TEST_F(TweenTest, APathIsWalkedAtOneSpeedFacingForward) {
    const Handle<Tween> march =
        Tweens::Path(node, {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}, {1, 3, 0}}, 4, {.faceForward = true});
    // The path is 1 + 3 long. Half of that is one unit along x and one up, though it is already on
    // the second leg. The repeated last point adds a leg without length, which must not spoil the
    // final facing.
    march->Seek(2);
    EXPECT_EQ(node->Position(), Vector3(1, 1, 0));
    march->Complete();
    EXPECT_EQ(node->Position(), Vector3(1, 3, 0));
    EXPECT_NEAR(node->Right().y, 1, 1e-5F);
    Tweens::Path(node, {}, 1)->Complete();
}

TEST_F(TweenTest, RotationTakesTheShortWayAndShakesComeToRest) {
    node->SetLocalEulerAngles({0, 0, 350});
    // From 350 to 30 is 40 degrees through zero, so halfway is 370, read back as 10; the long way
    // would pass 190.
    Tweens::LocalRotate(node, {0, 0, 30}, 1)->SetEase(Ease::Linear)->Seek(0.5F);
    EXPECT_NEAR(node->LocalEulerAngles().z, 10, 0.01F);

    Tweens::Shake(node, 3, 0.5F);
    Tweens::PunchScale(node, Vector3(1), 0.5F);
    FrameLoop::Step(0.1F);
    EXPECT_NEAR(glm::length(node->LocalPosition()), 3, 0.01F);
    EXPECT_GT(node->LocalScale().x, 1.5F);
    Tweens::Complete(node);
    EXPECT_EQ(node->LocalPosition(), Vector3(0));
    EXPECT_EQ(node->LocalScale(), Vector3(1));
}

TEST_F(TweenTest, TheComponentReplaysFromItsConfiguredStart) {
    // The component is set up while its node is inactive, so that switching the node on plays it
    // with every field in place.
    node->SetActive(false);
    node->SetAnchoredPosition({100, 0});
    const Handle<TweenAnimation> slide = node->AddComponent<TweenAnimation>();
    slide->property = NodeProperty::AnchoredPosition;
    slide->from = "-40 0";
    slide->relative = true;
    slide->onComplete.Add(Note("end"));
    // The relative start is 100 - 40 = 60 in both rounds; an offset that added up would begin the
    // second elsewhere.
    for (int round = 0; round < 2; ++round) {
        node->SetActive(true);
        EXPECT_EQ(X(), 60);
        FrameLoop::Step(0.31F);
        EXPECT_EQ(X(), 100);
        node->SetActive(false);
    }
    node->SetActive(true);
    // Rewinding holds the tween at its start: the step moves nothing and no third "end" is heard.
    slide->Rewind();
    FrameLoop::Step(0.31F);
    EXPECT_EQ(X(), 60);
    EXPECT_EQ(heard, "end end ");
}

}  // namespace
}  // namespace r47
