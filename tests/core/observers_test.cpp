/*
 * Checks how changes are told to others, through a property with handlers, two listener registries
 * and a state machine. The helper types write down what reaches them, Actor in a list of numbers
 * and the states in a shared Diary, so a comparison at the end of a test proves both the calls and
 * their order. Several cases have a callback change the sender while it is still busy.
 */
#include "core/bindable_property.h"
#include "core/listeners.h"
#include "core/state_machine.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

// -0.0 equals the starting 0, and NaN counts as equal to NaN here, so three of the six values are
// reported. The fourth entry, 2>2, comes from invokeThisValue.
TEST(BindableProperty, TellsOfRealChangesOnly) {
    BindableProperty<float> source;
    BindableProperty<float> bound;
    List<std::string> heard;
    source.OnValueChanged.Add(
        Unowned([&](float from, float to) { heard.Add(Format("{0}>{1}", from, to)); }));
    // Bind hands over the handlers that source has at this moment: the one added before hears
    // bound, the one added afterwards must stay silent.
    bound.Bind(source);
    source.OnValueChanged.Add([] { FAIL(); });
    for (const float value : {-0.0F, 5.0F, 5.0F, NAN, NAN, 2.0F}) {
        bound.SetValue(value);
    }
    bound.invokeThisValue();
    EXPECT_EQ(heard, (List<std::string>{"0>5", "5>NaN", "NaN>2", "2>2"}));
    EXPECT_EQ(source.ToString(), "0");
    EXPECT_EQ(BindableProperty<Ref<int>>().ToString(), "null");
}

struct Actor : Object, IListener, ISimActor {
    void Tell(const Any& mes, const Handle<ISimActor>&) override {
        heard.Add(mes.As<int>());
        afterwards();
    }

    List<int> heard;
    Action<> afterwards;
};

TEST(ActorListeners, SkipsThoseThatLeaveOrDie) {
    ActorListeners listeners;
    const List<Ref<Actor>> actors = {New<Actor>(), New<Actor>(), New<Actor>(), New<Actor>()};
    for (const Ref<Actor>& actor : actors) {
        EXPECT_TRUE(listeners.Add(actor));
    }
    EXPECT_FALSE(listeners.Add(actors[3]));
    // The removal happens while TellAll is still under way, and actor 1 must already be passed
    // over.
    actors[0]->afterwards = Unowned([&] { listeners.Remove(actors[1]); });
    actors[2]->MarkDestroyed();
    listeners.TellAll(7, nullptr);
    EXPECT_EQ(actors.Select([](const Ref<Actor>& actor) { return actor->heard.Count(); }),
              (List{1, 0, 0, 1}));
    EXPECT_FALSE(listeners.Remove(actors[1]));
}

TEST(ListenersFacecade, WarnsOfDoublesAndStrangers) {
    ListenersFacecade<Actor> listeners;
    const Ref<Actor> actor = New<Actor>();
    // Nothing else owns this actor and the registry does not keep it alive, so the final count is
    // 1, not 2.
    listeners.AddListener(New<Actor>());
    listeners.RomoveListener(actor);
    listeners.AddListener(actor);
    listeners.AddListener(actor);
    listeners.ForEach([](Actor& listener) { listener.Tell(1, nullptr); });
    EXPECT_EQ(actor->heard, List{1});
    EXPECT_EQ(listeners.GetCount(), 1);
    EXPECT_EQ(TestLog::Lines(LogLevel::Warning).Count(), 2);
}

struct Diary : Object {
    std::string text;
};

struct Marching : State<Diary> {
    using State::State;
    void OnEnter(const Any& param) override {
        Owner->text += "+" + ToString() + param.AsOr<std::string>() + " ";
    }
    void OnExit() override { Owner->text += "-" + ToString() + " "; }
    void Tick() override { Owner->text += "~" + ToString() + " "; }
};

struct Resting : Marching {
    using Marching::Marching;
};

// Writes no entry on arrival, as it leaves for Resting while the switch into it is still running.
struct Fleeing : Marching {
    using Marching::Marching;
    void OnEnter(const Any&) override { FSM->ForceChangeState<Resting>(); }
};

struct StateMachineTest : testing::Test {
    StateMachineTest() {
        machine.Init<Marching>({New<Marching>(diary), New<Resting>(diary), New<Fleeing>(diary)});
    }

    const Ref<Diary> diary = New<Diary>();
    StateMachine machine{true, "army"};
};

TEST_F(StateMachineTest, OnlyTheLastPendingSwitchRunsAndAForcedOneCancelsIt) {
    machine.PendingChangeState<Fleeing>();
    // State 0 is already current, so nothing is exited or entered and the parameter is dropped,
    // yet the pending Fleeing is cancelled.
    machine.ForceChangeStateByIndex(0, "ignored");
    machine.Tick();
    machine.PendingChangeState<Fleeing>();
    // Replaces the pending Fleeing. The next Tick first switches, then ticks the new state.
    machine.PendingChangeState("Resting", "!");
    machine.Tick();
    machine.Destroy();
    EXPECT_EQ(diary->text, "+Marching ~Marching -Marching +Resting! ~Resting -Resting ");
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "army Change state from Marching to Resting"));
    EXPECT_FALSE(machine.CheckCurrentState<Marching>());
    EXPECT_EQ(machine.GetStateIndex<Resting>(), machine.GetCurrentStateIndex());
    EXPECT_EQ(machine.GetState<Resting>(), machine.CurrentState());
}

TEST_F(StateMachineTest, ASwitchFromWithinASwitchEndsFirst) {
    List<std::string> switches;
    // The event follows OnEnter. The inner switch to Resting therefore reports first, and the
    // outer one then reports the same pair instead of Marching>Fleeing.
    machine.OnStateChanged.Add(Unowned([&](const Ref<IState>& from, const Ref<IState>& to) {
        switches.Add(Format("{0}>{1}", *from, *to));
    }));
    machine.ForceChangeState<Fleeing>();
    EXPECT_EQ(switches, (List<std::string>{"Fleeing>Resting", "Fleeing>Resting"}));
}

TEST_F(StateMachineTest, RefusesUnknownAndDoubleNames) {
    EXPECT_THAT([&] { machine.ForceChangeState("Lost"); }, Fails("fsm: Invalid state name Lost"));
    EXPECT_EQ(diary->text, "+Marching ");
    EXPECT_EQ(machine.PreviousStateName(), "null");
    EXPECT_THAT([&] { machine.Init({New<Resting>(diary), New<Resting>(diary)}); },
                Fails<KeyError>());
}

}  // namespace
}  // namespace r47
