/*
 * Exercises small containers one by one: timed lists, cursors, queues, pools and linked units. The
 * cases sit at the edges, such as an empty container, a callback that changes its own list, or a
 * removal in the middle. Callbacks record into local strings and lists, so order is checked as
 * well as content.
 */
#include "core/auto_removable_list.h"
#include "core/callback_queue.h"
#include "core/enumerable_ext.h"
#include "core/language_lookup.h"
#include "core/list_traversal.h"
#include "core/queue_value.h"
#include "core/stack_pool.h"
#include "core/string_p.h"
#include "core/unit_linked_list.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

TEST(AutoRemovableList, EachExpiryTakesOneOccurrence) {
    AutoRemovableList<int> list;
    int expired = 0;
    list.AddItem(1, 1, Unowned([&] {
                     ++expired;
                     // Added while Tick is running, this item is not expired by the same Tick,
                     // though its time is 0; the next one removes it.
                     list.AddItem(3, 0);
                 }));
    list.AddItem(1, 5);
    list.AddItem(2, 1, [] { FAIL(); });
    list.Remove(2);
    list.Tick(0.5F);
    EXPECT_EQ(expired, 0);
    list.Tick(0.5F);
    EXPECT_EQ(expired, 1);
    EXPECT_THAT(list, testing::ElementsAre(1, 3));
    list.Tick(0);
    EXPECT_THAT(list, testing::ElementsAre(1));
}

TEST(ListTraversal, GoesRound) {
    const Ref<List<char>> letters = New<List<char>>();
    ListTraversal cursor(letters);
    EXPECT_EQ(cursor.Next(), 0);
    *letters = {'a', 'b'};
    EXPECT_EQ((std::string{cursor.Next(), cursor.Next(), cursor.Next()}), "aba");
}

TEST(QueueValue, AnnouncesOnlyRealChanges) {
    QueueValue<int> queue;
    List<int> fronts;
    queue.OnChanged.Add(Unowned([&] { fronts.Add(queue.Peek()); }));
    EXPECT_EQ(queue.Dequeue(), 0);
    queue.Enqueue(1);
    queue.Enqueue(2);
    EXPECT_FALSE(queue.Remove(3));
    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_TRUE(queue.Remove(2));
    // Enqueue announces even when the front stays 1; then Dequeue leaves 2 and Remove leaves the
    // default 0. The Dequeue on an empty queue and the failed Remove announce nothing.
    EXPECT_EQ(fronts, (List<int>{1, 1, 2, 0}));
}

TEST(CallbackQueue, OneTriggerCallsOne) {
    CallbackQueue queue;
    std::string order;
    queue.Trigger();
    queue.Enqueue(Unowned([&] { order += 'a'; }));
    queue.Enqueue(Unowned([&] { order += 'b'; }));
    queue.Trigger();
    EXPECT_EQ(order, "a");
}

TEST(StackPool, GivesTheLastReleasedAndThenNewOnes) {
    StackPool<Ref<int>> pool;
    pool.Release(List{Share(1), Share(2)});
    EXPECT_EQ((List{*pool.Get(), *pool.Get(), *pool.Get()}), (List{2, 1, 0}));
}

TEST(ResizableList, ReusesWhatItShed) {
    int made = 0;
    List<int> shed;
    ResizableList<int> list(Unowned([&] { return ++made; }),
                            Unowned([&](int item) { shed.Add(item); }));
    list.Resize(3);
    list.Resize(1);
    EXPECT_EQ(shed, (List{3, 2}));
    list.Resize(4);
    // Growing takes back 2 and 3, the last shed first, and makes just one new item, 4.
    EXPECT_THAT(list, testing::ElementsAre(1, 2, 3, 4));
    EXPECT_THAT([&] { list.Resize(-1); }, Fails<RangeError>());
}

TEST(EnumerableExt, WalksWithPositionsOrLazily) {
    std::string seen;
    const List<char> letters = {'a', 'b'};
    EnumerableExt::Each(letters,
                        [&](char letter, int at) { seen += Format("{0}{1}", letter, at); });
    // The action runs as each letter is reached, so a break at a leaves b untouched, and a second
    // loop starts over.
    const EnumerableExt::LazyEach lazy(letters, [&](char letter) { seen += letter; });
    for (const char last : {'a', 'b'}) {
        seen += ' ';
        for (const char letter : lazy) {
            if (letter == last) {
                break;
            }
        }
    }
    EXPECT_EQ(seen, "a0b1 a ab");
}

TEST(StringP, SharesOneTextAKey) {
    LanguageLookup::Set([](int id) { return ToString(id); });
    // A hundred more keys must not move the text, since callers may hold the reference.
    const std::string* first = &StringP::P("key");
    for (int i = 0; i < 100; ++i) {
        StringP::P(ToString(i));
    }
    EXPECT_EQ(&StringP::P("key"), first);
    EXPECT_EQ(*first, "key");
    EXPECT_EQ(StringP::P("test"), "10471");
}

TEST(UnitLinkedList, TheLastUnitFillsTheGap) {
    // Each row has the count, the place removed, counted from 1, and the links, where -1 means no
    // neighbour. With four units, removing the first puts unit 4 in its place: 4, 2, 3.
    const std::tuple<int, int, std::string> cases[] = {
        {4, 1, "<-[-1]{4}[2]-><-[4]{2}[3]-><-[2]{3}[-1]->"},
        {3, 2, "<-[-1]{1}[3]-><-[1]{3}[-1]->"},
        {3, 3, "<-[-1]{1}[2]-><-[1]{2}[-1]->"},
        {2, 1, "<-[-1]{2}[-1]->"},
        {1, 1, ""}};
    for (const auto& [count, removed, links] : cases) {
        ResetAppState();
        UnitLinkedList chain;
        List<Ref<Unit>> units;
        while (units.Count() < count) {
            chain.AddUnit(units.Add(New<Unit>()));
        }
        chain.reMoveUnit(units[removed - 1]);
        chain.listVisioable();
        EXPECT_EQ(TestLog::Lines(LogLevel::Info).Last(), links);
    }
}

TEST(UnitLinkedList, GivesUpOnALoop) {
    TestLog::ExpectError("存在循环引用！");
    UnitLinkedList chain;
    chain.AddUnit(New<Unit>());
    // Ties the chain into a ring; the walk has to stop by itself, here after 10,000 visits.
    chain.end->right = chain.start;
    int visits = 0;
    chain.forEachList([&](const Handle<Unit>&) { ++visits; });
    EXPECT_EQ(visits, 10'000);
}

}  // namespace
}  // namespace r47
