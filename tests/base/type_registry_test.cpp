/*
 * Checks the registry that describes types at run time, so that objects can be made, filled and
 * called by name. The macros register a record, an abstract class and a class derived from it. The
 * fixture looks up "Worker", creates one through its TypeInfo, and the tests reach its members
 * through FieldInfo and MethodInfo entries, with values passed as Any.
 */
#include "tests/support/test.h"

namespace r47 {
namespace {

enum class Trade { Smith, Scribe };
R47_ENUM(Trade, Smith, Scribe);

struct Wage {
    int coins = 0;
};
R47_RECORD(Wage, Fields(coins));

struct Person : Object {
    // Being pure, it leaves the class without a way to create an instance, which the last test
    // relies on.
    virtual std::string Greet(std::string_view whom, int times) const = 0;

    std::string name;
};
R47_CLASS(Person, Object, Fields(name), Methods(Greet));

struct Worker : Person {
    std::string Greet(std::string_view whom, int times) const override {
        return Format("{0} x{1}", whom, times);
    }
    float Pace() const { return pace; }
    void SetPace(float value) { pace = Clamp01(value); }

    float pace = 0;
    Trade trade = Trade::Smith;
    List<Wage> wages;
    Handle<Person> master;
    Handle<Person> friend_;
    Event<int> onPaid;
};
// The pace is registered as a property, not a field, so a value set by name passes through SetPace
// and its clamp.
R47_CLASS(Worker, Person, Fields(trade, wages, master, onPaid), Optional(friend_),
          Properties(Pace));

struct TypeRegistryTest : testing::Test {
    const FieldInfo& Field(std::string_view name) { return *type.FindField(name); }

    const TypeInfo& type = *TypeRegistry::Find("Worker");
    Ref<Worker> worker = type.Create().As<Worker>();
};

TEST_F(TypeRegistryTest, SetsFieldsFromTextAndValues) {
    // The names of enum values are matched without regard to case, as "scribe" shows.
    for (const auto& [name, text] : {std::pair{"name", "Li"}, {"trade", "scribe"}, {"pace", "3"}}) {
        Field(name).Set(*worker, Field(name).type->parse(text));
    }
    // The list's field knows its element type, which leads to the record's own description; a
    // record made from that is a boxed object the list can take.
    const TypeInfo& record = *TypeRegistry::Find(Field("wages").type->element->type);
    const Ref<Object> wage = record.Create();
    record.FindField("coins")->Set(*wage, 12);
    Field("wages").Set(*worker, List<Any>{wage});
    Field("master").Set(*worker, worker);

    EXPECT_EQ(worker->name, "Li");
    EXPECT_EQ(worker->trade, Trade::Scribe);
    // The text "3" was clamped to 1 by the setter.
    EXPECT_EQ(Field("pace").Get(*worker).As<double>(), 1);
    EXPECT_EQ(worker->wages[0].coins, 12);
    EXPECT_TRUE(worker->master == worker.Get());
    EXPECT_TRUE(Field("master").required);
    EXPECT_FALSE(Field("friend_").required);
}

TEST_F(TypeRegistryTest, CallsMethodsAndHearsEvents) {
    EXPECT_EQ(type.FindMethod("Greet")->Invoke(*worker, {"Wu", 2}), Any("Wu x2"));

    List<Any> heard;
    // Setting an event by name takes a listener, which receives the arguments of an Invoke as a
    // list of Any.
    Field("onPaid").Set(*worker,
                        Listener{{worker, [&](const List<Any>& given) { heard = given; }}});
    worker->onPaid.Invoke(9);
    EXPECT_EQ(FromAny<int>(heard[0]), 9);
}

TEST_F(TypeRegistryTest, RefusesWhatDoesNotFit) {
    EXPECT_THAT([&] { Field("master").Set(*worker, New<Object>()); }, Fails<CastError>("Person"));
    EXPECT_THAT([&] { Field("trade").type->parse("Cook"); }, Fails<FormatError>("Trade"));
    EXPECT_THAT([&] { type.FindMethod("Greet")->Invoke(*worker); }, Fails<CastError>("takes 2"));
    // The base of Worker is Person, which is abstract.
    EXPECT_THAT([&] { type.Base()->Create(); }, Fails("Person"));
}

}  // namespace
}  // namespace r47
