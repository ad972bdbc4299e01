/*
 * Tests the rules of the battle's entities and components: where values are stored, how groups and
 * collectors follow changes, and how listeners are told of them. Components lie in paged columns
 * by entity row; changing one updates the groups whose matcher it meets, and the event systems
 * pass the changes on when they execute. The Recorder turns those calls into lines of a log, so
 * that a test can compare their order and values as text. The last tests watch the memory of the
 * entities themselves, which is shared by the whole process.
 */
#include "game/battle/ecs/contexts.h"
#include "game/battle/ecs/game.h"
#include "tests/support/test.h"

namespace r47::battle {
namespace {

using L = GameComponentsLookup;

// Hears positions, statuses and stages, and writes down what it was told.
class Recorder : public Object,
                 public IPositionListener,
                 public IStatusListener,
                 public IHpDeltaListener,
                 public IDirListener,
                 public IBattleStageListener {
public:
    // The log is not owned and must outlive the recorder; the fixture's member does, as the
    // recorders are locals of a test.
    explicit Recorder(std::string name, List<std::string>* log)
        : name_(std::move(name)), log_(log) {}

    void OnPosition(GameEntity& entity, const Vector3& pos) override {
        // The creation index tells apart entities that share a listener; of the position only x is
        // written.
        log_->Add(Format("{0} pos {1} {2}", name_, entity.creationIndex(), pos.x));
    }
    void OnStatus(GameEntity&, const wire::StatusEnum& status) override {
        // Throws before anything is logged, so a failing recorder leaves no line of its own.
        if (failOnStatus) {
            throw Error("a view failed");
        }
        log_->Add(Format("{0} status {1}", name_, static_cast<int>(status)));
    }
    void OnHpDelta(GameEntity&, const std::int64_t& delta, const int& kind) override {
        log_->Add(Format("{0} hp {1} {2}", name_, delta, kind));
    }
    void OnDir(GameEntity& entity, const float& angle) override {
        log_->Add(Format("{0} dir {1}", name_, angle));
        // Called after the line is written, so that the log shows the call even when the callback
        // takes this listener off the entity.
        if (onDir) {
            onDir(entity);
        }
    }
    void OnBattleStage(GameEntity&, const BattleStage& stage) override {
        log_->Add(Format("{0} stage {1}", name_, static_cast<int>(stage)));
    }

    bool failOnStatus = false;
    std::function<void(GameEntity&)> onDir;

private:
    std::string name_;
    List<std::string>* log_;
};

// Each test gets a context of its own and not the shared one, so creation indexes and rows start
// from 0.
class Ecs : public testing::Test {
protected:
    GameContext context;
    List<std::string> log;
};

TEST_F(Ecs, TheIndexTableIsFixed) {
    // The numbers are written out on purpose: a component added or moved shifts the indexes after
    // it and fails here. The last index is 112, one less than the count.
    EXPECT_EQ(L::TotalComponents, 113);
    EXPECT_EQ(L::componentNames().size(), 113U);
    EXPECT_EQ(L::componentTypes().size(), 113U);
    EXPECT_EQ(L::componentNames()[71], "LerpPos");
    EXPECT_EQ(L::LerpPos, 71);
    EXPECT_EQ(L::Position, 83);
    EXPECT_EQ(L::PendingRemoveIndex, 82);
    EXPECT_EQ(L::StatusListener, 112);
    EXPECT_EQ(*L::componentTypes()[L::HeroGrade], typeid(HeroGrade));
}

TEST_F(Ecs, AddReplaceAndRemoveKeepTheirRulesAndTheirPlaces) {
    const Ref<GameEntity> entity = context.CreateEntity();
    entity->AddHp(7);
    EXPECT_THAT([&] { entity->AddHp(100); }, Fails<ecs::EcsError>("Cannot add component 'Hp'"));
    // The refused add must leave the old value, 7 and not 100.
    EXPECT_EQ(entity->hp().Hp, 7);

    const Ref<GameEntity> other = context.CreateEntity();
    EXPECT_FALSE(other->hasHp());
    EXPECT_THAT([&] { other->hp(); }, Fails<ecs::EcsError>("Cannot get component 'Hp'"));
    EXPECT_THAT([&] { other->RemoveHp(); }, Fails<ecs::EcsError>("Cannot remove component 'Hp'"));
    // Unlike add and remove, a replace does not mind whether the component is there: here it adds
    // it.
    other->ReplaceHp(3);
    EXPECT_EQ(other->hp().Hp, 3);

    // A component is filled from its kind's pool and moved into the entity's place: a replace
    // writes there, and the pool keeps its size.
    const HpComponent* place = &entity->hp();
    const int pooled = context.PooledCount(L::Hp);
    entity->ReplaceHp(8);
    EXPECT_EQ(&entity->hp(), place);
    EXPECT_EQ(entity->hp().Hp, 8);
    entity->RemoveHp();
    EXPECT_FALSE(entity->hasHp());
    entity->AddHp(9);
    // The place belongs to the entity's row and not to the component's life, so it is the same
    // address after a remove and a new add.
    EXPECT_EQ(&entity->hp(), place);
    EXPECT_EQ(entity->hp().Hp, 9);
    EXPECT_EQ(context.PooledCount(L::Hp), pooled);

    // A destroyed entity's row and places go to the next one made, with its own values.
    entity->Destroy();
    const Ref<GameEntity> third = context.CreateEntity();
    // The other entity still holds row 1, so the freed row 0 is taken before a new one is opened.
    EXPECT_EQ(third->row(), 0);
    EXPECT_FALSE(third->hasHp());
    third->AddHp(5);
    EXPECT_EQ(&third->hp(), place);
    EXPECT_EQ(third->hp().Hp, 5);
}

TEST_F(Ecs, PlacesStayWhereTheyAreAsTheColumnsGrow) {
    const Ref<GameEntity> first = context.CreateEntity();
    first->AddPosition({1, 2, 3});
    const PositionComponent* position = &first->position();
    // With the first entity there will be three pages of rows and one more, so the column has to
    // open a fourth page. Storage that moved its content to grow would leave the pointer above
    // dangling.
    const int pageRows = context.ColumnOf(L::Position).PageRows();
    std::vector<Ref<GameEntity>> more;
    for (int i = 0; i < 3 * pageRows; ++i) {
        more.push_back(context.CreateEntity());
        more.back()->AddPosition({static_cast<float>(i), 0, 0});
    }
    EXPECT_EQ(&first->position(), position);
    EXPECT_EQ(first->position().Pos, Vector3(1, 2, 3));
    EXPECT_EQ(more.back()->position().Pos.x, 3 * pageRows - 1);

    // A pass reads each entity of its group once, across pages and gaps of rows.
    for (int i = 0; i < static_cast<int>(more.size()); i += 3) {
        // Takes the position from every third entity, which is one page's worth out of three and
        // leaves gaps in every page.
        more[i]->RemovePosition();
    }
    // The group is made while no entity has a speed yet, so it fills only as the loop below adds
    // them.
    ecs::Group& moving = context.GetGroup(GameMatcher::AllOf({L::Position, L::TickMovingSpeed}));
    for (const Ref<GameEntity>& entity : more) {
        if (entity->hasPosition() && !entity->hasTickMovingSpeed()) {
            entity->AddTickMovingSpeed({1, 0, 0});
        }
    }
    int visited = 0;
    // The types and the indexes must be given in the same order, as each index picks the column
    // that is read as the type in its position.
    ecs::Each<PositionComponent, TickMovingSpeedComponent>(
        context, moving, L::Position, L::TickMovingSpeed,
        [&](PositionComponent& at, const TickMovingSpeedComponent& speed) {
            at.Pos += speed.Speed;
            ++visited;
        });
    EXPECT_EQ(visited, moving.count());
    // Two pages' worth of the entities kept their position. The first entity has no speed, so it
    // is not in the group.
    EXPECT_EQ(visited, 2 * pageRows);
    for (int i = 0; i < static_cast<int>(more.size()); ++i) {
        // Entity i started at x = i and moves by 1, so entity 4 ends at 5. A second visit would
        // give 6, and a skipped one 4. The -1 stands for a position that was removed.
        EXPECT_EQ(more[i]->hasPosition() ? more[i]->position().Pos.x : -1,
                  i % 3 == 0 ? -1 : static_cast<float>(i + 1))
            << i;
    }
}

// A component of a kilobyte that counts its living copies, so that a column's pages grow past a
// megabyte in a few thousand rows.
struct Large : ecs::EntityComponent {
    // Goes up with each construction, copies included, and down with each destruction, so it comes
    // back to 0 only if the column ends every object that it made.
    static inline int live = 0;
    Large() { ++live; }
    Large(const Large& other) : value(other.value) { ++live; }
    // Writes over an object that already lives, so the count must not change.
    Large& operator=(const Large&) = default;
    ~Large() { --live; }

    int value = -1;
    // Only there for its size: with the four bytes of the value it makes up the kilobyte. The copy
    // constructor does not carry it over, so the test compares the value alone.
    std::array<char, 1020> rest{};
};

TEST(EcsColumn, PagesPastAMegabyteHoldEachRowAndEndWhatTheyHeld) {
    ecs::Column column;
    column.SetUp<Large>();
    const int rows = 128 * column.PageRows();
    {
        // Lives in a scope of its own, so that it is gone before the count and only the column's
        // copies are left in it.
        Large component;
        for (int row = 0; row < rows; ++row) {
            component.value = row;
            column.Put(row, component);
        }
    }
    EXPECT_EQ(Large::live, rows);
    int wrong = 0;
    for (int row = 0; row < rows; ++row) {
        const Large& place = column.At<Large>(row);
        // Wrong rows are summed up and checked once, which keeps a broken column from printing
        // thousands of failures. A row is wrong if it lost its value or if its address is not a
        // multiple of 16.
        wrong += place.value != row || reinterpret_cast<std::uintptr_t>(&place) % 16 != 0;
    }
    EXPECT_EQ(wrong, 0);
    column.Clear();
    // Clearing has to run the destructors and not just let the pages go; otherwise components that
    // hold references would keep them.
    EXPECT_EQ(Large::live, 0);
}

TEST_F(Ecs, FlagsAndTheirChangesAreAnnouncedOnce) {
    const Ref<GameEntity> entity = context.CreateEntity();
    ecs::Group& rushing = context.GetGroup(GameMatcher::RushFlag());
    ecs::Collector collector(rushing, ecs::GroupEvent::AddedOrRemoved);
    entity->isRushFlag(true);
    // The flag is already up, so this is no change and the group still counts the entity once.
    entity->isRushFlag(true);
    EXPECT_TRUE(entity->isRushFlag());
    EXPECT_EQ(rushing.count(), 1);
    EXPECT_EQ(collector.count(), 1);
    collector.Clear();
    const Ref<GameEntity> plain = context.CreateEntity();
    // Lowering a flag that was never raised is no change either, so the collector stays empty.
    plain->isRushFlag(false);
    EXPECT_EQ(collector.count(), 0);
    entity->isRushFlag(false);
    EXPECT_EQ(rushing.count(), 0);
    // The collector was cleared after the flag went up, so this one is the removal.
    EXPECT_EQ(collector.count(), 1);
}

TEST_F(Ecs, ADestroyedEntityHasNothingAndCannotChange) {
    const Ref<GameEntity> entity = context.CreateEntity();
    entity->AddPosition({1, 0, 2});
    entity->isPendingDestroy(true);
    // A handle does not keep the entity. It turns empty at Destroy, although the Ref above still
    // holds the object, which is why the checks below may go on asking it.
    const Handle<GameEntity> handle = entity.Get();
    ecs::Group& positioned = context.GetGroup(GameMatcher::Position());
    EXPECT_EQ(positioned.count(), 1);
    entity->Destroy();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(entity->isEnabled());
    EXPECT_FALSE(entity->hasPosition());
    EXPECT_FALSE(entity->isPendingDestroy());
    EXPECT_EQ(positioned.count(), 0);
    EXPECT_EQ(context.count(), 0);
    EXPECT_THAT([&] { entity->ReplacePosition({}); }, Fails<ecs::EcsError>("was destroyed"));
    EXPECT_THAT([&] { entity->isRushFlag(true); }, Fails<ecs::EcsError>("was destroyed"));
    // Must not throw, unlike the line before: the flag is already down on a destroyed entity, so
    // nothing would change.
    entity->isRushFlag(false);
}

TEST_F(Ecs, ListenerListsKeepDuplicatesAndDropTheComponentWhenAsked) {
    const Ref<GameEntity> entity = context.CreateEntity();
    const auto listener = New<Recorder>("a", &log);
    entity->AddStatusListener(listener.Get());
    entity->AddStatusListener(listener.Get());
    EXPECT_EQ(entity->statusListener().value.Count(), 2);
    // Takes off one of the two registrations. The component stays in spite of the true, as the
    // list is not empty yet.
    entity->RemoveStatusListener(listener.Get(), true);
    EXPECT_EQ(entity->statusListener().value.Count(), 1);
    // With false the empty list is kept as a component, so that has and count differ: it is there
    // and holds 0.
    entity->RemoveStatusListener(listener.Get(), false);
    ASSERT_TRUE(entity->hasStatusListener());
    EXPECT_EQ(entity->statusListener().value.Count(), 0);
    entity->AddStatusListener(listener.Get());
    entity->RemoveStatusListener(listener.Get(), true);
    EXPECT_FALSE(entity->hasStatusListener());
    // The component went with its last listener, so a further removal has nothing to work on and
    // fails, even for a listener that was once registered.
    EXPECT_THAT([&] { entity->RemoveStatusListener(listener.Get(), true); },
                Fails<ecs::EcsError>("StatusListener"));
}

TEST_F(Ecs, MatchersAreSharedAndGroupsFollowThem) {
    EXPECT_EQ(&GameMatcher::Position(), &GameMatcher::Position());
    // Asking for another matcher must not move this one, so that a reference to a matcher can be
    // kept.
    const ecs::Matcher* position = &GameMatcher::Position();
    GameMatcher::LerpPos();
    EXPECT_EQ(position, &GameMatcher::Position());
    EXPECT_EQ(GameMatcher::AllOf({GameMatcher::LerpPos(), GameMatcher::Position()}).ToString(),
              "AllOf(LerpPos, Position)");

    ecs::Group& both =
        context.GetGroup(GameMatcher::AllOf({GameMatcher::LerpPos(), GameMatcher::Position()}));
    // The same set of components gives the same group, in whatever order and whether named by
    // matchers or by indexes. Otherwise each spelling would keep a group of its own up to date.
    EXPECT_EQ(&both, &context.GetGroup(GameMatcher::AllOf({L::Position, L::LerpPos})));
    ecs::Group& either =
        context.GetGroup(GameMatcher::AnyOf({GameMatcher::LerpPos(), GameMatcher::Position()}));

    const Ref<GameEntity> entity = context.CreateEntity();
    entity->AddPosition({});
    EXPECT_EQ(both.count(), 0);
    EXPECT_EQ(either.count(), 1);
    entity->AddLerpPos({}, 0, {}, 1, nullptr);
    EXPECT_EQ(both.GetSingleEntity(), entity.Get());
    // The entity leaves the group that asks for both, but its LerpPos alone keeps it in the one
    // that asks for either.
    entity->RemovePosition();
    EXPECT_EQ(both.count(), 0);
    EXPECT_EQ(either.count(), 1);

    // A group made late finds the entities that exist.
    EXPECT_EQ(context.GetGroup(GameMatcher::LerpPos()).count(), 1);
    const Ref<GameEntity> second = context.CreateEntity();
    second->AddLerpPos({}, 0, {}, 1, nullptr);
    // A single entity can be asked for only while the group has no more than one. The first entity
    // still has its LerpPos, so there are two now.
    EXPECT_THAT([&] { context.GetGroup(GameMatcher::LerpPos()).GetSingleEntity(); },
                Fails<ecs::EcsError>("Group had 2 entities"));
}

TEST_F(Ecs, AFeatureRunsItsMembersInOrderAndNamesChangeNothing) {
    struct Step : ecs::System {
        Step(std::string name, List<std::string>* log) : name(std::move(name)), log(log) {}
        // Names the passes that the step takes part in, one for each of the methods overridden
        // below.
        unsigned Kinds() const override { return ecs::ExecuteKind | ecs::CleanupKind; }
        void Execute() override { log->Add(name); }
        void Cleanup() override { log->Add(name + " clean"); }
        std::string name;
        List<std::string>* log;
    };
    Feature inner("inner");
    const auto root = New<Feature>();
    const auto nested = New<Feature>("nested");
    nested->Add(New<Step>("b", &log));
    // Add returns the feature it was called on, so c joins the root and not the nested feature.
    root->Add(New<Step>("a", &log)).Add(nested).Add(New<Step>("c", &log));
    root->Execute();
    root->Cleanup();
    // The nested feature runs in its own place, between a and c, and the whole execute pass is
    // over before the first clean-up.
    EXPECT_EQ(log, (List<std::string>{"a", "b", "c", "a clean", "b clean", "c clean"}));
}

TEST_F(Ecs, EventsReachTheListenersOnceAFrameWithTheLatestValues) {
    const auto events = New<GameEventSystems>(context);
    const Ref<GameEntity> entity = context.CreateEntity();
    const auto first = New<Recorder>("first", &log);
    const auto second = New<Recorder>("second", &log);
    entity->AddHpDelta(0, 0);
    entity->AddPosition({});
    entity->AddDir(0);
    entity->AddHpDeltaListener(first.Get());
    entity->AddHpDeltaListener(second.Get());
    entity->AddPositionListener(first.Get());
    entity->AddPositionListener(first.Get());
    entity->AddDirListener(first.Get());
    // Tells the values added during set-up, so that the log cleared next holds only the changes
    // made after it.
    events->Execute();
    log.Clear();

    entity->ReplacePosition({1, 0, 0});
    // Two changes between passes are told as one, with the value that stands when the pass runs: 2
    // and not 1.
    entity->ReplacePosition({2, 0, 0});
    entity->ReplaceHpDelta(-30, 2);
    entity->ReplaceDir(45);
    events->Execute();
    // By the table's order: the direction, then hit points, then the position; twice for a listener
    // registered twice.
    EXPECT_EQ(log, (List<std::string>{"first dir 45", "first hp -30 2", "second hp -30 2",
                                      "first pos 0 2", "first pos 0 2"}));
    log.Clear();

    // Equal values are a change; nothing changed is nothing told.
    entity->ReplaceDir(45);
    events->Execute();
    // The pass before has used up the change, so this one must add no second line.
    events->Execute();
    EXPECT_EQ(log, (List<std::string>{"first dir 45"}));
    log.Clear();

    // A change before any listener is not told later; one before the pass is.
    const Ref<GameEntity> quiet = context.CreateEntity();
    // This is the second entity of the context, so its lines carry the index 1.
    quiet->AddPosition({5, 0, 0});
    events->Execute();
    quiet->AddPositionListener(first.Get());
    events->Execute();
    EXPECT_TRUE(log.Count() == 0);
    quiet->ReplacePosition({6, 0, 0});
    // Joins after the change and is told all the same, because the listeners are looked up when
    // the pass runs and not when the value changes.
    quiet->AddPositionListener(second.Get());
    events->Execute();
    EXPECT_EQ(log, (List<std::string>{"first pos 1 6", "second pos 1 6"}));
}

TEST_F(Ecs, AFailingListenerLeavesTheOthersToldAndDestroyedEntitiesAreSkipped) {
    const auto events = New<GameEventSystems>(context);
    const auto failing = New<Recorder>("failing", &log);
    // The failing recorder is registered before the steady one, so an exception that ended the
    // pass would keep the steady one from being called.
    failing->failOnStatus = true;
    const auto steady = New<Recorder>("steady", &log);
    const Ref<GameEntity> a = context.CreateEntity();
    const Ref<GameEntity> b = context.CreateEntity();
    const Ref<GameEntity> gone = context.CreateEntity();
    for (const Ref<GameEntity>& entity : {a, b, gone}) {
        entity->AddStatus(wire::StatusEnum::SIdle);
    }
    a->AddStatusListener(failing.Get());
    a->AddStatusListener(steady.Get());
    b->AddStatusListener(steady.Get());
    gone->AddStatusListener(steady.Get());
    // The Ref in this test keeps the object after its end. Its status was added before, so the
    // events have it among their changes and must pass over it.
    gone->Destroy();
    // Announces the error that the pass will log, so it has to come before Execute.
    TestLog::ExpectError("a view failed");
    events->Execute();
    // One line for a, told after the failure, and one for b. A third would come from the destroyed
    // entity.
    EXPECT_EQ(log, (List<std::string>{"steady status 1", "steady status 1"}));
}

TEST_F(Ecs, AListenerThatChangesTheListenersLeavesThoseOfThePassTold) {
    const auto events = New<GameEventSystems>(context);
    const auto first = New<Recorder>("first", &log);
    const auto second = New<Recorder>("second", &log);
    const auto third = New<Recorder>("third", &log);
    const Ref<GameEntity> entity = context.CreateEntity();
    entity->AddDir(0);
    entity->AddDirListener(first.Get());
    entity->AddDirListener(second.Get());
    // Uses up the direction's first value, as the callback is not set yet and the pass below must
    // start from one change.
    events->Execute();
    log.Clear();
    // The first takes both off, then puts a third in a list of its own, and last removes it all.
    first->onDir = [&](GameEntity& told) {
        told.RemoveDirListener(second.Get(), false);
        told.RemoveDirListener(first.Get(), false);
        told.ReplaceDirListener(List<Handle<IDirListener>>{third.Get()});
        told.RemoveDirListener(third.Get(), true);
    };
    entity->ReplaceDir(30);
    events->Execute();
    // The pass keeps to the listeners it began with: the second is told though it was taken off,
    // and the third is not, though it was on the list for a moment.
    EXPECT_EQ(log, (List<std::string>{"first dir 30", "second dir 30"}));
    EXPECT_FALSE(entity->hasDirListener());
}

TEST_F(Ecs, UniqueComponentsLiveOnEntitiesOfTheirOwn) {
    const Ref<GameEntity> stage = context.SetBattleStage(BattleStage::Ready);
    // Made after the stage was set, as a battle's set-up does: Ready is never told.
    const auto events = New<GameEventSystems>(context);
    // The context keeps a unique component on an entity of its own and can give back that entity.
    EXPECT_EQ(context.battleStageEntity(), stage.Get());
    EXPECT_THAT([&] { context.SetBattleStage(BattleStage::End); },
                Fails<ecs::EcsError>(
                    "Could not set BattleStage!\nGame already has an entity with "
                    "Gameplay.Data.BattleStageComponent!\nYou should check if the context already "
                    "has a battleStageEntity before setting it or use "
                    "context.ReplaceBattleStage()."));
    // The refused set must leave the first stage in place.
    EXPECT_EQ(context.battleStage().Stage, BattleStage::Ready);

    const auto listener = New<Recorder>("view", &log);
    // Listeners are put on the entity that carries the stage, so they last only as long as that
    // entity does.
    stage->AddBattleStageListener(listener.Get());
    events->Execute();
    context.ReplaceBattleStage(BattleStage::Playing);
    events->Execute();
    // Sets the same stage again. It counts as a change, which is why the log below has two equal
    // lines.
    context.ReplaceBattleStage(BattleStage::Playing);
    events->Execute();
    EXPECT_EQ(log, (List<std::string>{"view stage 1", "view stage 1"}));
    EXPECT_EQ(context.battleStageEntity(), stage.Get());

    EXPECT_FALSE(context.hasGameEnd());
    // With no game end yet the replace makes the entity; the next one must keep it and change only
    // the value.
    context.ReplaceGameEnd(New<wire::GameEndEvent>());
    GameEntity* end = context.gameEndEntity();
    context.ReplaceGameEnd(New<wire::GameEndEvent>(wire::GameEndEvent{.winer = 1}));
    EXPECT_EQ(context.gameEndEntity(), end);
    EXPECT_EQ(context.gameEnd().GameEnd->winer, 1);

    context.isPauseTick(true);
    // A unique flag is an entity too: raising it twice must not make a second one, and lowering it
    // twice must not fail.
    context.isPauseTick(true);
    EXPECT_EQ(context.GetGroup(GameMatcher::PauseTick()).count(), 1);
    context.isPauseTick(false);
    context.isPauseTick(false);
    EXPECT_FALSE(context.isPauseTick());

    // Removing a unique component ends its entity, and so the listeners registered on it are gone
    // as well. A stage set later has to be given its listeners anew.
    context.RemoveBattleStage();
    EXPECT_FALSE(stage->hasBattleStageListener());
    EXPECT_FALSE(context.hasBattleStage());

    context.SetGameTime(3);
    context.Reset();
    EXPECT_FALSE(context.hasGameTime());
    EXPECT_FALSE(context.hasGameEnd());
    EXPECT_EQ(context.count(), 0);
    // A reset starts the creation indexes from 0 again, so the next battle counts like the first.
    EXPECT_EQ(context.CreateEntity()->creationIndex(), 0);
    // Would throw, as the second set did above, if the reset had left the old stage's entity
    // behind.
    context.SetBattleStage(BattleStage::Ready);
}

TEST_F(Ecs, AResetLetsGoOfWhatTheComponentsHeld) {
    // One removed during play, whose row no entity took again, and one that stays to the end.
    const auto removed = New<wire::GameEndEvent>();
    const auto kept = New<wire::GameEndEvent>();
    const Ref<GameEntity> other = context.CreateEntity();
    context.ReplaceGameEnd(removed);
    context.RemoveGameEnd();
    // Added to an ordinary entity by hand and never removed, so only the reset can let go of it.
    other->AddGameEnd(kept);
    context.Reset();
    // Not shared means that the reference in this test is the last one. A value left behind in the
    // column would keep its object alive until another entity took the row.
    EXPECT_FALSE(removed.GetObject()->IsShared());
    EXPECT_FALSE(kept.GetObject()->IsShared());

    // The rows start again from the first, and their components are whole.
    const Ref<GameEntity> entity = context.CreateEntity();
    entity->AddGameEnd(New<wire::GameEndEvent>(wire::GameEndEvent{.winer = 2}));
    EXPECT_EQ(entity->gameEnd().GameEnd->winer, 2);
    // One and not two: the entity that held the kept event has left the group with the reset.
    EXPECT_EQ(context.GetGroup(GameMatcher::GameEnd()).count(), 1);
}

TEST_F(Ecs, EntitiesMadeInARowLieSideBySideAndTakeTheFirstPlacesLeft) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP()
        << "under the address sanitizer entities come from the heap, where it watches them";
#endif
#endif
    const auto besideTheLast = [](const std::vector<Ref<GameEntity>>& entities) {
        int beside = 0;
        for (std::size_t i = 1; i < entities.size(); ++i) {
            // Counts the entities that start exactly 128 bytes after the one made before them,
            // which is the room one entity takes in a block.
            beside += reinterpret_cast<std::uintptr_t>(entities[i].Get()) -
                          reinterpret_cast<std::uintptr_t>(entities[i - 1].Get()) ==
                      128;
        }
        return beside;
    };
    std::vector<Ref<GameEntity>> first;
    for (int i = 0; i < 300; ++i) {
        first.push_back(context.CreateEntity());
    }
    // A block of places holds 63.
    EXPECT_GE(besideTheLast(first), 290);

    // Those made after a battle's end take its places again, in their order.
    std::vector<GameEntity*> places;
    for (const Ref<GameEntity>& entity : first) {
        places.push_back(entity.Get());
    }
    // Ends the entities, but their memory stays taken while the references in the list hold them.
    context.Reset();
    // Turned round before the release, so that the new entities must find the places in order by
    // themselves and not by the order in which they were given back.
    std::ranges::reverse(first);
    first.clear();
    std::vector<Ref<GameEntity>> again;
    for (int i = 0; i < 300; ++i) {
        again.push_back(context.CreateEntity());
    }
    EXPECT_GE(besideTheLast(again), 290);
    int same = 0;
    for (std::size_t i = 0; i < again.size(); ++i) {
        same += again[i].Get() == places[i];
    }
    // Less than 300, because a part of the places may be handed out in a different order as long
    // as the greater part returns.
    EXPECT_GE(same, 250);
}

// A large battle's entities, once gone, leave only a few empty blocks behind: the rest of their
// room goes back, so the city after the battle does not hold it.
TEST_F(Ecs, TheRoomOfALargeBattlesEntitiesGoesBackOnceTheyAreGone) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "under the address sanitizer entities come from the heap";
#endif
#endif
    // The blocks are counted for the whole process, so those that earlier tests left behind have
    // to be allowed for at the end.
    const std::size_t before = GameEntity::BlocksOfPlaces();
    std::vector<Ref<GameEntity>> entities;
    // Enough to fill 400 blocks of 63 places, 25200 entities in all.
    for (int i = 0; i < 63 * 400; ++i) {
        entities.push_back(context.CreateEntity());
    }
    EXPECT_GE(GameEntity::BlocksOfPlaces(), 400);
    // Gone out of their order: every other one, then the rest.
    context.Reset();
    for (std::size_t i = 0; i < entities.size(); i += 2) {
        entities[i] = nullptr;
    }
    // With every other entity gone each block is still half full, and a block can be given back
    // only when it is empty.
    EXPECT_GE(GameEntity::BlocksOfPlaces(), 400);
    entities.clear();
    // A few empty blocks may be kept for the next entities: up to 64, or as many as there were
    // before if that is more.
    EXPECT_LE(GameEntity::BlocksOfPlaces(), std::max<std::size_t>(before, 64));
}

TEST_F(Ecs, TheSharedContextsAreMadeOnceAndResetTogether) {
    Contexts& contexts = Contexts::sharedInstance();
    EXPECT_EQ(&contexts, &Contexts::sharedInstance());
    EXPECT_EQ(contexts.allContexts().front(), &contexts.game);
    // The input context has no components at all, so only the game context has anything to reset.
    EXPECT_EQ(contexts.input.totalComponents(), 0);
    contexts.game.SetGameTime(1);
    contexts.Reset();
    // One reset of the shared object reaches the contexts in it, and leaves no game time behind
    // for the tests that run after this one.
    EXPECT_FALSE(contexts.game.hasGameTime());
}

}  // namespace
}  // namespace r47::battle
