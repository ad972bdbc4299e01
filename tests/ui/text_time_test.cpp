/*
 * Checks a countdown text that reports the milliseconds left to a callback. Record gives each test
 * a callback that collects the reports in told, so the tests can check their number, order and
 * last value.
 */
#include "net/server_connector.h"
#include "net/server_time.h"
#include "tests/support/ui/stage_test.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {
namespace {

struct TextTime : StageTest {
    Handle<UITextTime> ticker = Build("<Node class=\"UITextTime\"/>")->GetComponent<UITextTime>();
    List<std::int64_t> told;
    UITextTime::Tick Record() {
        return Unowned([this](std::int64_t left) { told.Add(left); });
    }
};

TEST_F(TextTime, TicksEverySecondDownToNothing) {
    ticker->SetTimeWithRemainMillisecond(2500, Record());
    ASSERT_EQ(told.Count(), 1);
    EXPECT_NEAR(told[0], 2500, 50);
    // Longer than the 2500 ms, so the countdown has ended and its zero must have been told exactly
    // once.
    Pilot::Wait(4);
    ASSERT_GE(told.Count(), 3);
    EXPECT_EQ(told.Last(), 0);
    EXPECT_EQ(told.Count([](std::int64_t left) { return left == 0; }), 1);
    for (int i = 1; i < told.Count(); ++i) {
        EXPECT_LT(told[i], told[i - 1]);
    }
}

TEST_F(TextTime, AnEndInThePastIsToldOnce) {
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    ticker->SetTimeWithTarMilliTimestamp(now - 5000, Record());
    Pilot::Wait(2);
    EXPECT_EQ(told, List<std::int64_t>{0});

    ticker->SetTimeWithRemainMillisecond(5000, Record());
    ticker->Stop();
    Pilot::Wait(2);
    // The zero from before and the first report of the new countdown; Stop prevents a third.
    EXPECT_EQ(told.Count(), 2);
}

}  // namespace
}  // namespace r47
