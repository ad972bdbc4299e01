/*
 * Checks coroutine tasks: how an outcome set on a TaskSource reaches the coroutines that wait for
 * it, and what becomes of them when the source or their object goes away. The small coroutines
 * below are chained onto such sources. After each test the fixture demands that no coroutine frame
 * is left alive.
 */
#include "tests/support/test.h"

namespace r47 {
namespace {

struct Window : Object {
    // Writes to its own member after the wait, so the object's memory must still be there when the
    // reply comes, even if the object was destroyed meanwhile.
    Task<int> Load(Task<int> reply) {
        const int value = co_await reply;
        title += " loaded";
        co_return value;
    }

    // Reaches the window through a handle instead, and the use of a destroyed one faults the task.
    Task<> Touch(Task<int> reply, Handle<Window> other) {
        co_await reply;
        other->title = "touched";
    }

    Task<> AwaitAnswer() { co_await answer.GetTask(); }

    std::string title = std::string(40, 't');
    TaskSource<> answer{this};
};

// The counter goes up when the frame ends, whether the coroutine finishes or is abandoned while it
// waits.
Task<int> PlusOne(Task<int> inner, Ref<int> cleanUps = New<int>()) {
    const ScopeExit cleanUp([&] { ++*cleanUps; });
    co_return co_await inner + 1;
}

Task<int> Throw() {
    throw KeyError("lost");
    // Not reached, but it makes the function a coroutine, so the error is stored in the task
    // instead of leaving the call.
    co_return 0;
}

struct TaskTest : testing::Test {
    ~TaskTest() override { EXPECT_EQ(Tasks::LiveFrames(), 0); }
};

TEST_F(TaskTest, ResumesEveryWaiterInlineWithTheFirstOutcome) {
    const TaskSource<int> source;
    const Task<int> first = PlusOne(PlusOne(source.GetTask()));
    const Task<int> second = PlusOne(source.GetTask());
    EXPECT_THAT([&] { first.Result(); }, Fails("before it had finished"));
    source.SetResult(1);
    source.SetResult(5);
    // The second SetResult is ignored: 1 passes two additions to give 3, where 5 would have given
    // 7.
    EXPECT_EQ(first.Result(), 3);
    EXPECT_EQ(second.Result(), 2);
}

TEST_F(TaskTest, AMethodOutlivesItsDestroyedObject) {
    const TaskSource<int> reply;
    Ref<Window> window = New<Window>();
    const Task<int> load = window->Load(reply.GetTask());
    const Task<> touch = window->Touch(reply.GetTask(), window);
    window->MarkDestroyed();
    window = nullptr;

    reply.SetResult(7);
    EXPECT_EQ(load.Result(), 7);
    EXPECT_TRUE(touch.IsFaulted());  // And nothing is logged for it.
}

TEST_F(TaskTest, AnAbandonedAwaitFreesItsWholeChain) {
    const Ref<int> cleanUps = New<int>();
    std::optional<TaskSource<int>> source(std::in_place);
    const Task<int> inner = source->GetTask();
    const Task<int> outer = PlusOne(PlusOne(inner, cleanUps), cleanUps);
    EXPECT_EQ(Tasks::LiveFrames(), 2);

    source.reset();
    EXPECT_TRUE(outer.IsAbandoned());
    EXPECT_EQ(*cleanUps, 2);
    // Waiting for a task that is already abandoned ends the new coroutine too, instead of leaving
    // it suspended.
    EXPECT_TRUE(PlusOne(inner).IsAbandoned());
}

TEST_F(TaskTest, ASourceInAMemberEndsWithItsOwner) {
    const int before = Object::LiveCount();
    {
        const Ref<Window> window = New<Window>();
        window->AwaitAnswer();
        window->MarkDestroyed();
    }
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(TaskTest, ShuttingDownFreesCoroutinesThatHoldTheirOwnSource) {
    New<Window>()->AwaitAnswer();
    EXPECT_EQ(Tasks::LiveFrames(), 1);
    // The test has dropped its window, yet the waiting frame lives on; without this call the
    // fixture's count would not be zero.
    Tasks::AbandonAll();
}

TEST_F(TaskTest, AnErrorReachesTheWaiterOrElseTheLogOnce) {
    EXPECT_THAT([] { PlusOne(Throw()).Result(); }, Fails<KeyError>("lost"));
    EXPECT_TRUE(TestLog::Lines(LogLevel::Error).IsEmpty());

    TestLog::ExpectError("KeyError: lost");
    // The result is dropped unread, so the error goes to the log, and once only although it passed
    // through two coroutines.
    PlusOne(Throw());
    EXPECT_EQ(TestLog::Lines(LogLevel::Error).Count(), 1);
}

}  // namespace
}  // namespace r47
