/*
 * Checks the order in which handlers run, and what happens when they change the event or lose
 * their owner. Each Ear appends to one shared string, so the text after a raise shows who ran and
 * when.
 */
#include "tests/support/test.h"

namespace r47 {
namespace {

struct Ear : Object {
    Ear(std::string& heard, char mark) : heard(heard), mark(mark) {}

    void Hear(int) { heard += mark; }
    void Shout() { heard += '!'; }

    std::string& heard;
    char mark;
};

struct EventTest : testing::Test {
    std::string Raise() {
        heard.clear();
        event.Invoke(0);
        return heard;
    }

    // Declared before the Ears, which hold a reference to it.
    std::string heard;
    Event<int> event;
    Ref<Ear> a = New<Ear>(heard, 'a');
    Ref<Ear> b = New<Ear>(heard, 'b');
};

// A capturing lambda must name an owner or be marked.
static_assert(!std::is_convertible_v<decltype([n = 1] { (void)n; }), Action<>>);

TEST_F(EventTest, RemovalTakesTheLastOccurrenceOfObjectAndMethod) {
    event.Add(a, &Ear::Hear);
    event.Add(b, &Ear::Hear);
    event.Add(a, &Ear::Hear);
    event.Add(a, &Ear::Shout);
    // Of a, b, a, ! the later a goes. The next removal matches neither object and method together,
    // so it changes nothing.
    event.Remove(a, &Ear::Hear);
    event.Remove(b, &Ear::Shout);
    EXPECT_EQ(Raise(), "ab!");
    event.RemoveAll(a);
    EXPECT_EQ(Raise(), "b");
}

TEST_F(EventTest, ChangesDuringARaiseCountFromTheNext) {
    Action<int> once;
    once = {a, [&] {
                event.Remove(once);
                once = nullptr;
                event.Remove(b, &Ear::Hear);
                event.Add(a, &Ear::Shout);
                heard += '1';
            }};
    event.Add(once);
    event.Add(b, &Ear::Hear);
    // The raise under way still reaches b; the next finds only the Shout added meanwhile.
    EXPECT_EQ(Raise(), "1b");
    EXPECT_EQ(Raise(), "!");
}

TEST_F(EventTest, AHandlerMayDestroyItsOwnerAnotherOwnerAndTheEvent) {
    Ref<Event<int>> doomed = New<Event<int>>();
    // The raw self stays usable only because the raise keeps the running handler's owner in
    // memory. The handler of b is skipped, as its owner is gone.
    doomed->Add(a, [this, &doomed, self = a.Get()] {
        a = nullptr;
        b = nullptr;
        doomed = nullptr;
        self->Hear(0);
    });
    doomed->Add(b, &Ear::Hear);
    doomed->Invoke(0);
    EXPECT_EQ(heard, "a");
}

TEST_F(EventTest, SplitRemovesOnlyAWholeRun) {
    Event<int> part;
    part.Add(a, &Ear::Hear);
    part.Add(b, &Ear::Hear);
    event.Merge(part);
    event.Add(a, &Ear::Hear);
    event.Split(part);
    EXPECT_EQ(Raise(), "a");
    // Only a is left, which is not the whole run a, b, so nothing goes.
    event.Split(part);
    EXPECT_EQ(Raise(), "a");
}

TEST_F(EventTest, AnOrphanedCallbackGivesTheDefault) {
    const Callback<int(int)> twice = {a, [](int n) { return 2 * n; }};
    EXPECT_EQ(twice(4), 8);
    a = nullptr;
    EXPECT_FALSE(twice);
    EXPECT_EQ(twice(4), 0);
}

}  // namespace
}  // namespace r47
