/*
 * Checks signals that carry a raise to listeners, where a listener is tied to an owning object.
 * The listeners append what they hear to one string of the fixture, so its content shows both who
 * was called and in which order. Registrations belong to the app state: ResetAppState ends them,
 * although the signal constants themselves stay.
 */
#include "base/signal.h"

#include "tests/support/test.h"

namespace r47 {
namespace {

inline constexpr Signal<"testCounted", int> counted;
inline constexpr Signal<"testRung"> rung;

struct Ear : Object {
    explicit Ear(std::string& heard, char mark = 'e') : heard(heard), mark(mark) {}

    void Hear(int value) { heard += mark + std::to_string(value); }

    // Refers to the fixture's string, which must outlive this object.
    std::string& heard;
    char mark;
};

struct SignalTest : testing::Test {
    std::string heard;
};

TEST_F(SignalTest, EveryListenerHearsARaiseInTheOrderOfListening) {
    const Ref<Ear> a = New<Ear>(heard, 'a');
    const Ref<Ear> b = New<Ear>(heard, 'b');
    counted.Listen({a, &Ear::Hear});
    counted.Listen({b, &Ear::Hear});
    counted.Raise(7);
    EXPECT_EQ(heard, "a7b7");
    EXPECT_EQ(counted.Count(), 2);
}

TEST_F(SignalTest, AListenerEndsWithItsOwner) {
    Ref<Ear> gone = New<Ear>(heard, 'g');
    const Ref<Ear> kept = New<Ear>(heard, 'k');
    counted.Listen({gone, &Ear::Hear});
    counted.Listen({kept, &Ear::Hear});
    // This was the only reference, so the object dies here: being registered does not keep an
    // owner alive.
    gone = nullptr;
    counted.Raise(1);
    EXPECT_EQ(heard, "k1");
    EXPECT_EQ(counted.Count(), 1);
}

TEST_F(SignalTest, AListenerThatThrowsIsLoggedAndTheOthersStillHear) {
    const Ref<Ear> ear = New<Ear>(heard);
    rung.Listen({ear, [] { throw Error("the listener broke"); }});
    rung.Listen({ear, [&] { heard += "heard"; }});
    TestLog::ExpectError("testRung");
    EXPECT_NO_THROW(rung.Raise());
    EXPECT_EQ(heard, "heard");
    EXPECT_THAT(TestLog::Lines(LogLevel::Error),
                testing::ElementsAre(testing::HasSubstr("the listener broke")));
}

TEST_F(SignalTest, OneListeningDuringARaiseHearsOnlyTheNext) {
    const Ref<Ear> ear = New<Ear>(heard);
    rung.Listen({ear, [&] {
                     heard += '1';
                     rung.Listen({ear, [&] { heard += '2'; }});
                 }});
    rung.Raise();
    EXPECT_EQ(heard, "1");
    // The first listener appends 1 and registers one more, the one added during the first raise
    // appends 2, and the newest stays silent: "1" and then "12" make "112".
    rung.Raise();
    EXPECT_EQ(heard, "112");
}

TEST_F(SignalTest, SignalsOfOtherNamesAndRunsAreApart) {
    const Ref<Ear> ear = New<Ear>(heard);
    counted.Listen({ear, &Ear::Hear});
    rung.Raise();
    EXPECT_EQ(heard, "");
    ResetAppState();
    counted.Raise(3);
    EXPECT_EQ(heard, "");
    EXPECT_EQ(counted.Count(), 0);
}

}  // namespace
}  // namespace r47
