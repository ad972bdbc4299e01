// The component test scene: the label follows the field through an observable text that tells
// only of changes, and a formula runs with its prints in the log.
#include "app/scene_director.h"
#include "catalog/ac_scenes.h"
#include "engine/canvas/label.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

struct ComponentTrials : StageTest {
    ComponentTrials() {
        Pilot::Await(SceneDirector::Instance().EnterScene(AC_Scenes::Items::ComponentTest));
        Pilot::Step(2);
    }
};

TEST_F(ComponentTrials, TheLabelStartsAtTheLastValueAndFollowsOnlyChanges) {
    Pilot::Expect("follower/\"test2\"");
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "vlue get"));
    Pilot::Type("binding/field", "test2");
    Pilot::Expect("follower/\"test2\"");
    Pilot::Type("binding/field", "Luoyang");
    Pilot::Expect("follower/\"Luoyang\"");
    // The two delayed calls come and go.
    Pilot::Wait(3.5F);
}

TEST_F(ComponentTrials, TheFormulaRunsAndPrints) {
    Pilot::Expect("formula/code")->GetComponent<Label>()->SetText("(print (* 6 7))");
    Pilot::Tap("formula/run");
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "42"));
}

}  // namespace
}  // namespace r47
