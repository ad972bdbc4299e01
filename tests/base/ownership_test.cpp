/*
 * Checks how long objects live and what each kind of pointer says afterwards. A Ref keeps its
 * object, a Handle turns false once the object is destroyed or marked so, and an Any checks the
 * type taken out of it. Live counts before and after show that objects were released.
 */
#include "tests/support/test.h"

namespace r47 {
namespace {

struct Row {
    int id = 0;
    std::string name;
};

struct Named {
    virtual ~Named() = default;
    virtual std::string Name() const = 0;
};

struct Unit : Object {
    int health = 10;
};

// Named does not derive from Object, so a handle to a Unit reaches it only across the two bases.
struct Archer : Unit, Named {
    std::string Name() const override { return "archer"; }
};

TEST(Ref, SharesAPlainStructAndNamesItWhenNull) {
    const int before = Object::LiveCount();
    Ref<Row> row = Share(Row{.id = 3});
    Ref<Object> erased = row;
    row->name = "wood";
    row = nullptr;

    EXPECT_EQ(erased.As<Row>()->name, "wood");
    // A Ref cast to the wrong type gives null instead of throwing.
    EXPECT_FALSE(erased.As<Unit>());
    EXPECT_THAT([&] { return row->id; }, Fails<NullError>("null Row"));
    erased = nullptr;
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST(Handle, GoesFalseWhenTheOwnerSaysSoOrTheLastRefGoes) {
    Ref<Archer> held = New<Archer>();
    const Handle<Unit> unit = held;
    const Handle<Named> named = unit.As<Named>();
    EXPECT_EQ(named->Name(), "archer");
    EXPECT_TRUE(unit == held.Get());

    // The Ref still holds the object; the mark alone turns handles false, even one made
    // afterwards.
    held->MarkDestroyed();
    EXPECT_FALSE(named);
    EXPECT_FALSE(Handle<Unit>(held));
    EXPECT_THAT([&] { return unit->health; }, Fails<DestroyedError>("Unit"));
    EXPECT_THAT([] { return Handle<Unit>()->health; }, Fails<NullError>("Unit"));

    // The only Ref is a temporary that ends with this statement.
    const Handle<Unit> dropped = New<Unit>();
    EXPECT_FALSE(dropped);
}

TEST(DeferredRelease, KeepsMemoryButNotLifeUntilItEnds) {
    const int before = Object::LiveCount();
    {
        const DeferredRelease frame;
        Ref<Unit> unit = New<Unit>();
        Unit* running = unit.Get();
        const Handle<Unit> handle = unit;
        // The last Ref goes, so handles turn false at once, but the frame keeps the memory
        // readable until the scope ends.
        unit = nullptr;

        EXPECT_FALSE(handle);
        EXPECT_EQ(Ref(running)->health, 10);
        EXPECT_EQ(running->health, 10);
    }
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST(Any, ChecksWhatIsTakenOut) {
    const Ref<Archer> archer = New<Archer>();
    EXPECT_EQ(Any(archer).As<Ref<Unit>>(), archer);
    EXPECT_EQ(Any("ink").As<std::string>(), "ink");
    EXPECT_EQ(Any(Share(Row{.id = 4})).As<Row>().id, 4);
    EXPECT_EQ(Any(7), Any(7));
    // An empty Any gives a null Ref, while a value of the wrong type throws.
    EXPECT_FALSE(Any().As<Ref<Row>>());
    EXPECT_THAT([] { Any(7).As<Row>(); }, Fails<CastError>("Row was wanted, but int was given"));

    const Any weak = Handle<Archer>(archer);
    EXPECT_EQ(weak.As<Handle<Named>>()->Name(), "archer");
    archer->MarkDestroyed();
    EXPECT_FALSE(weak.As<Handle<Named>>());
}

TEST(AppState, StartsAfreshAfterAReset) {
    AppState<Row>().id = 5;
    const Handle<Unit> unit = &AppState<Unit>();
    ResetAppState();

    EXPECT_FALSE(unit);
    // Must come before the next line, since asking for the state makes it anew.
    EXPECT_FALSE(HasAppState<Row>());
    EXPECT_EQ(AppState<Row>().id, 0);
}

}  // namespace
}  // namespace r47
