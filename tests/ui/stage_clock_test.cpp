// A test steps to what the stand-in server is to do later, however far off.
#include "engine/scene/time.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/login.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

using StageClock = StageTest;

TEST_F(StageClock, StepsToWhatIsDueNextAndSeesItArrive) {
    Stage::Connect();
    List<std::string> heard;
    ServerConnector::MsgDispatcher().onSC_Kickout.Add(
        Unowned([&](const Ref<wire::SC_Kickout>& message) { heard.Add(message->text); }));
    // Connect has to run first, because this takes the session it opened.
    sandbox::Session& player = *Stage::Server().Sessions().Last();
    const auto say = [](std::string text) {
        return Unowned(
            [text](sandbox::Session& session) { session.Push(wire::SC_Kickout{.text = text}); });
    };
    // Read before the pushes are scheduled, so the elapsed time below covers the whole delay.
    const std::int64_t start = Time::UnixMilliseconds();
    // Scheduled out of order on purpose: the push due at 90 seconds must arrive before the one due
    // at 600.
    player.After(600, say("arrived"));
    player.After(90, say("halfway"));

    EXPECT_TRUE(Stage::StepToNextDue());
    EXPECT_EQ(heard, List<std::string>({"halfway"}));
    // 90 seconds are 90,000 ms, and the step may overshoot by less than 100 ms.
    EXPECT_GE(Time::UnixMilliseconds() - start, 90'000);
    EXPECT_LT(Time::UnixMilliseconds() - start, 90'100);

    EXPECT_TRUE(Stage::StepToNextDue());
    EXPECT_EQ(heard, List<std::string>({"halfway", "arrived"}));
    // Both pushes have been delivered, so there is nothing left to step to.
    EXPECT_FALSE(Stage::StepToNextDue());
}

}  // namespace
}  // namespace r47
