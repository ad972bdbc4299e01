/*
 * Checks how promises settle, chain and combine. Nearly everything runs synchronously: a test
 * settles a promise by hand, the continuations run inside that call, and the fixture's notes show
 * which ran and in what order. Copies of a promise share one state, which is why a promise can be
 * given to a chain or a combinator first and settled through the local variable later.
 */
#include "core/promise.h"

#include "tests/support/test.h"

namespace r47 {
namespace {

std::exception_ptr Failure(const std::string& text) { return std::make_exception_ptr(Error(text)); }

struct PromiseTest : testing::Test {
    Action<> Note(std::string text) {
        return Unowned([this, text] { notes.Add(text); });
    }
    Action<std::exception_ptr> NoteError() {
        return Unowned([this](std::exception_ptr error) { notes.Add(MessageOf(error)); });
    }

    List<std::string> notes;
};

// Resolve and Reject throw on a settled promise, while TryReject quietly leaves it alone, so the
// value 1 survives all three calls.
TEST_F(PromiseTest, SettlesOnce) {
    const Promise<int> promise = Promise<int>::Resolved(1);
    EXPECT_THAT([&] { promise.Resolve(2); },
                Fails("Attempt to resolve a promise that is already in state: Resolved, a promise "
                      "can only be resolved when it is still in state: Pending"));
    EXPECT_THAT([&] { promise.Reject(Failure("late")); }, Fails("Attempt to reject a promise"));
    promise.TryReject(Failure("late"));
    EXPECT_EQ(promise.ToTask().Result(), 1);
}

TEST_F(PromiseTest, AContinuationAddedWhileSettlingRunsBeforeTheRest) {
    const Promise<> promise;
    // By the time its continuations run, the promise already counts as resolved. The inner Then
    // therefore calls its handler at once, ahead of "second", which is still queued.
    promise.Then(Unowned([&] { promise.Then(Note("inner")); }));
    promise.Then(Note("second"));
    promise.Resolve();
    EXPECT_EQ(notes, (List<std::string>{"inner", "second"}));
}

TEST_F(PromiseTest, ChainsValuesAndNames) {
    const Promise<int> first = Promise<int>().WithName("load");
    const Promise<std::string> second;
    // The chain waits for the promise that the callback returned, so resolving first is not
    // enough. The name is passed down through both links.
    const Promise<int> length =
        first.Then<std::string>(Unowned([&](int) { return second; }))
            .Transform<int>([](const std::string& text) { return Length(text); });
    first.Resolve(1);
    EXPECT_TRUE(length.IsPending());
    second.Resolve("four");
    EXPECT_EQ(length.ToTask().Result(), 4);
    EXPECT_EQ(length.Name(), "load");
}

TEST_F(PromiseTest, ErrorsTravelToTheEndOfTheChain) {
    Promises::UnhandledException().Add(Unowned(
        [&](Handle<PromiseCore>, std::exception_ptr error) { notes.Add("!" + MessageOf(error)); }));
    // Catch looks at the error without ending it: the promise it returns is still rejected, so
    // Done notes "bad" again and skips "recovered". Done then also reports the error as unhandled,
    // even though it was given an error handler.
    Promise<>::Resolved()
        .Then([] { throw Error("bad"); })
        .Catch(NoteError())
        .Done(Note("recovered"), NoteError());
    // An error thrown by the function given to the constructor becomes a rejection instead of
    // leaving the constructor.
    Promise<int>([](auto, auto) { throw Error("early"); }).Done();
    Promise<int>([](auto resolve, auto) { resolve(3); }).Done();
    EXPECT_EQ(notes, (List<std::string>{"bad", "bad", "!bad", "!early"}));
}

TEST_F(PromiseTest, AllKeepsTheOrderOfItsInputs) {
    const List<Promise<int>> inputs = {{}, {}, {}};
    const Promise<List<int>> all =
        Promise<>::Resolved().ThenAll<int>(Unowned([&] { return inputs; }));
    // The inputs settle as 3, 1, 2, but the results are placed by input position, giving 1, 2, 3.
    for (const int index : {2, 0, 1}) {
        EXPECT_TRUE(all.IsPending());
        inputs[index].Resolve(index + 1);
    }
    EXPECT_EQ(all.ToTask().Result(), (List<int>{1, 2, 3}));
    EXPECT_EQ(Promise<>::All({}).CurState(), PromiseState::Resolved);
    // The first rejection decides, though one input stays pending for good. The second rejection
    // is not passed on.
    Promise<>::All({{}, Promise<>::Rejected(Failure("a")), Promise<>::Rejected(Failure("b"))})
        .Catch(NoteError());
    EXPECT_EQ(notes, List<std::string>{"a"});
}

TEST_F(PromiseTest, TheFirstToSettleDecidesARace) {
    const Promise<int> reply;
    const Promise<int> timeout;
    const Task<int> race = Promise<int>::Race({reply, timeout}).ToTask();
    // Shares reply with the first race. The late reply cannot change that race, already lost to
    // the timeout, but it wins this one.
    const Task<int> other =
        Promise<>::Resolved()
            .ThenRace<int>(Unowned([&] { return List<Promise<int>>{{}, reply}; }))
            .ToTask();
    timeout.Reject(Failure("timeout"));
    reply.Resolve(1);
    EXPECT_THAT([&] { race.Result(); }, Fails("timeout"));
    EXPECT_EQ(other.Result(), 1);
    EXPECT_THAT([] { Promise<>::Race({}); }, Fails("At least 1 input promise"));
}

TEST_F(PromiseTest, ARejectionEndsASequence) {
    const Promise<> first;
    const auto step = [&](std::string name, Promise<> outcome) -> Callback<Promise<>()> {
        return Unowned([=, this] {
            notes.Add(name);
            return outcome;
        });
    };
    // The outcome of step 2 is rejected from the start, but that has no effect until the sequence
    // calls the step, after first resolves. Step 3 is then not called.
    const List<Callback<Promise<>()>> steps = {
        step("1", first), step("2", Promise<>::Rejected(Failure("stop"))), step("3", {})};
    Promise<>::Resolved().ThenSequence(Unowned([&] { return steps; })).Catch(NoteError());
    EXPECT_EQ(notes, List<std::string>{"1"});
    first.Resolve();
    EXPECT_EQ(notes, (List<std::string>{"1", "2", "stop"}));
}

TEST_F(PromiseTest, OneThatNeverSettlesIsTrackedAndThenFreesItsWaiter) {
    Promises::EnablePromiseTracking(true);
    // Held in an optional so that the last handle can be dropped in mid-test. Neither the tracking
    // nor the task keeps the promise alive, and the task learns that its result will not come.
    std::optional<Promise<>> promise = Promise<>();
    const Promise<> settled = Promise<>::Resolved();
    ASSERT_EQ(Promises::GetPendingPromises().Count(), 1);
    EXPECT_EQ(Promises::GetPendingPromises()[0]->Id(), promise->Id());
    const Task<> task = promise->ToTask();
    promise.reset();
    EXPECT_TRUE(task.IsAbandoned());
}

}  // namespace
}  // namespace r47
