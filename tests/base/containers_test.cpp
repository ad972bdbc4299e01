/*
 * Pins down how the containers behave at their edges: refused calls throw and leave the contents
 * as they were, loops run over what was there when they began, and Dict keeps insertion order
 * through removals. Random edits use fixed seeds, so a failure repeats.
 */
#include <map>
#include <random>

#include "tests/support/test.h"

namespace r47 {
namespace {

using Texts = List<std::string>;

// Too long for a string's inner buffer, so that the sanitizer sees a stale reference.
const std::string Long(40, 'x');

TEST(List, RefusesBadIndices) {
    List<int> list = {1, 2, 3};
    EXPECT_THAT([&] { return list[3]; }, Fails<RangeError>("index 3 is outside a list of 3"));
    EXPECT_THAT([&] { return list[-1]; }, Fails<RangeError>("index -1"));
    EXPECT_THAT([&] { list.Insert(5, 0); }, Fails<RangeError>());
    // Index 2 exists, but two items from there would need index 3 as well.
    EXPECT_THAT([&] { list.GetRange(2, 2); }, Fails<RangeError>());
    EXPECT_THAT([&] { list.Resize(2'000'000'000); }, Fails<RangeError>("too long"));
    EXPECT_THAT([] { List<int>().RemoveLast(); }, Fails<RangeError>());
    EXPECT_EQ(list, (List<int>{1, 2, 3}));
}

TEST(List, Edits) {
    List<int> list = {1, 2, 3, 2};
    list.Insert(1, 9);
    // Takes only the first 2: {1, 9, 2, 3, 2} becomes {1, 9, 3, 2}.
    EXPECT_TRUE(list.Remove(2));
    // The source is the list itself, so growing it must not disturb the items still to be copied.
    list.AddRange(list);
    EXPECT_EQ(list, (List<int>{1, 9, 3, 2, 1, 9, 3, 2}));
    EXPECT_EQ(list.RemoveAll([](int n) { return n == 9; }), 2);
    // Without the nines the list is {1, 3, 2, 1, 3, 2}; dropping two from index 1 gives {1, 1, 3,
    // 2}, which is then reversed.
    list.RemoveRange(1, 2);
    list.Reverse();
    EXPECT_EQ(list, (List<int>{2, 3, 1, 1}));
}

TEST(List, ALoopSeesTheListAsItWasWhateverItDoesToIt) {
    Ref<Texts> list = Share(Texts{Long + "a", Long + "b", Long + "c"});
    std::string seen;
    for (const std::string& item : *list) {
        if (list) {
            // The item is a reference into what the loop walks. It must stay valid while the list
            // drops it, grows to 100 and loses its last Ref.
            list->Remove(item);
            list->Resize(100, item);
            list = nullptr;
        }
        seen += item.back();
    }
    EXPECT_EQ(seen, "abc");
}

TEST(List, SortIsStableAndSurvivesABadComparison) {
    Texts words = {"bb", "a", "aa", "c"};
    words.SortBy([](const std::string& word) { return word.size(); });
    EXPECT_EQ(words, (Texts{"a", "c", "bb", "aa"}));

    List<int> numbers;
    for (int i = 0; i < 200; ++i) {
        numbers.Add(i);
    }
    const List<int> sorted = numbers;
    std::mt19937 random(1);
    // Answers -1, 0 or 1 at random, which is no consistent order. The sort must still end and keep
    // each number once, as the last check shows.
    numbers.Sort([&](int, int) { return static_cast<int>(random() % 3) - 1; });
    const List<int> shuffled = numbers;
    EXPECT_THAT([&] { numbers.Sort([](int, int) -> bool { throw Error("no"); }); }, Fails());
    EXPECT_EQ(numbers, shuffled);
    numbers.Sort();
    EXPECT_EQ(numbers, sorted);
}

TEST(Dict, NamesMissingAndDuplicateKeys) {
    Dict<std::string, int> stock = {{"wood", 1}};
    EXPECT_THAT([&] { return stock["iron"]; }, Fails<KeyError>("no key iron"));
    EXPECT_THAT([&] { stock.Add("wood", 2); }, Fails<KeyError>("wood was added twice"));
    EXPECT_EQ(stock["wood"], 1);
}

TEST(Dict, KeepsInsertionOrderThroughRandomEdits) {
    Dict<int, int> dict;
    List<int> order;
    std::map<int, int> model;
    std::mt19937 random(2);
    for (int step = 0; step < 5000; ++step) {
        // Only 64 keys, so that removals often hit and Set often overwrites.
        const int key = static_cast<int>(random() % 64) * 1024;
        if (random() % 2 == 0) {
            ASSERT_EQ(dict.Remove(key), model.erase(key) == 1);
            order.Remove(key);
        } else {
            dict.Set(key, step);
            // Only a new key goes to the end; one that is set again keeps its place.
            if (model.insert_or_assign(key, step).second) {
                order.Add(key);
            }
        }
        ASSERT_EQ(dict.Keys(), order);
        ASSERT_EQ(dict.GetOr(key, -1), model.contains(key) ? model[key] : -1);
    }
}

// As a pool takes its parked entries: the first, again and again, while others come.
TEST(Dict, GivesItsFirstEntryAgainAndAgainInTheOrderTheyCame) {
    Dict<int, int> dict;
    int next = 0;
    for (int step = 0; step < 300; ++step) {
        for (int i = 0; i < step % 3; ++i) {
            dict.Add(next, next);
            ++next;
        }
        if (!dict.IsEmpty()) {
            const int first = dict.begin()->key;
            // Keys rise and leave only from the front, so those left are the last Count() numbers
            // below next: at step 2, next is 3 and two are held, so the first is 1.
            ASSERT_EQ(first, next - dict.Count()) << step;
            dict.Remove(first);
        }
        ASSERT_EQ(dict.Keys().Count(), dict.Count());
    }
    const Dict<int, int> moved = std::move(dict);
    // What is left of it after a move holds nothing.
    EXPECT_EQ(dict.Keys(), List<int>());
    EXPECT_EQ(moved.Keys().Count(), moved.Count());
}

TEST(Dict, CanBeEmptiedInItsOwnLoop) {
    Dict<std::string, std::string> dict = {{Long + "a", Long}, {Long + "b", Long}, {"c", Long}};
    std::string seen;
    for (const auto& [key, value] : dict) {
        // The key and value are read after their entry is gone.
        dict.Remove(key);
        seen += {key.back(), value.back()};
    }
    EXPECT_EQ(seen, "axbxcx");
    EXPECT_TRUE(dict.IsEmpty());
}

TEST(HashSet, StillFindsAHandleWhoseObjectIsGone) {
    Ref<Object> object = New<Object>();
    const Handle<Object> handle = object;
    HashSet<Handle<Object>> set = {handle, object};
    object = nullptr;
    // The Ref and the handle name one object, hence one entry, and its hash must not change when
    // the object dies.
    EXPECT_EQ(set.Count(), 1);
    EXPECT_TRUE(set.Remove(handle));
}

}  // namespace
}  // namespace r47
