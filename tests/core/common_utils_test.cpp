/*
 * Checks general helpers for text, numbers, files, enumerations and lists, then the device rating
 * and the registry of classes. The rating is derived from a stored score that later calls read
 * back, so the order of those checks matters. The class tests use a three-step hierarchy in a
 * namespace of its own.
 */
#include "core/common_utils.h"

#include "core/assembly_utils.h"
#include "core/device_environment.h"
#include "engine/host/files.h"
#include "engine/render/rendering.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

using namespace CommonUtils;

enum class Morale { Broken = -1, High = 2, Steady = 0 };
R47_ENUM(Morale, Broken, High, Steady);

TEST(CommonUtils, TextsAndNumbers) {
    EXPECT_TRUE(IsNullOrAllSpace(" \r"));
    EXPECT_FALSE(IsNullOrAllSpace(" \n"));
    EXPECT_EQ(ToText("魏\xFF"), "魏\uFFFD");
    EXPECT_FALSE(IsNearZero(0.001F));
    EXPECT_TRUE(IsNear(1, 1.0005F));
    // Halves go to the even multiple: 0.25 / 0.5 = 0.5 rounds to 0 steps, and 0.75 / 0.5 = 1.5
    // rounds to 2 steps, which is 1.
    EXPECT_EQ(RoundStep(0.25F, 0.5F), 0);
    EXPECT_EQ(RoundStep(0.75F, 0.5F), 1);
    EXPECT_EQ(PercentByIndex(List{1, 2, 3}, 1), 0.5F);
}

TEST(CommonUtils, OnlyAMissingFileHasNoDigest) {
    EXPECT_EQ(ComputeHash(TestFolder() / "empty"), "");
    Files::Write(TestFolder() / "empty", "");
    EXPECT_EQ(ComputeHash(TestFolder() / "empty"), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(CommonUtils, AOneshotMayArmItselfAgain) {
    std::string calls;
    // The slot is emptied before the action runs. The nested call therefore does nothing instead
    // of recursing, and the action set here survives for the second call; the third finds nothing.
    Action<> action = Unowned([&] {
        calls += 'a';
        SafeInvokeOneshot(action);
        action = Unowned([&] { calls += 'b'; });
    });
    Loop([&] { SafeInvokeOneshot(action); }, 3);
    EXPECT_EQ(calls, "ab");
}

TEST(CommonUtils, WalksEnumerationsWithNegativeValuesLast) {
    std::string seen;
    LoopEnum<Morale>(
        [&](Morale value, int at, int total) { seen += Format("{0}{1}/{2} ", value, at, total); });
    // The order 0, 2, -1 is neither that of declaration nor that of signed values, but how they
    // rank as unsigned numbers.
    EXPECT_EQ(seen, "Steady0/3 High1/3 Broken2/3 ");
    const auto counters = InitEnumDictionary<Morale, Ref<int>>();
    EXPECT_NE(counters[Morale::High], counters[Morale::Broken]);
}

TEST(CommonUtils, Lists) {
    EXPECT_EQ(GetDuplicatedItems(List{1, 2, 1, 3, 2, 1}), (List{1, 1, 1, 2, 2}));
    // 11 and 12 share the key 1.
    EXPECT_EQ(GetDuplicatedItems(List{11, 25, 12}, [](int n) { return n / 10; }), (List{11, 12}));
    EXPECT_EQ(TakeLast(List{1, 2, 3}, 2, false), (List{3, 2}));
    EXPECT_EQ(TakeLast(List{1, 2, 3}, 10), (List{1, 2, 3}));
    EXPECT_EQ(TakeLast(List{1, 2, 3}, -1), List<int>{});
}

TEST(DeviceEnvironment, RatesAndDescribesTheDevice) {
    using enum PerformanceRating;
    // Rows sit at the edges: 3 processors rate Low even with 9000 of memory, while 8 processors
    // with 1500, or 4 with 5000, reach High. The last row must be High, since the summary below
    // reads the score it leaves.
    const std::tuple<int, int, PerformanceRating> cases[] = {
        {3, 9000, Low}, {4, 1499, Low}, {7, 4999, Middle}, {8, 1500, High}, {4, 5000, High}};
    for (const auto& [processors, memory, rating] : cases) {
        DeviceEnvironment::SetPerformanceScore(DeviceEnvironment::ScoreFor(processors, memory));
        EXPECT_EQ(DeviceEnvironment::performanceRating(), rating) << processors << " " << memory;
    }
    Rendering::Capture();
    EXPECT_GE(DeviceEnvironment::GetOpenGLVersion(), 3);
    const List<std::string> lines = Split(DeviceEnvironment::GetSummary(), '\n');
    ASSERT_EQ(lines.Count(), 15);
    EXPECT_EQ(lines[12], "PerformanceRating = High");
    EXPECT_THAT(lines[14], testing::HasSubstr("Reachable"));
}

}  // namespace

namespace armoury {

struct Weapon : Object {};
struct Spear : Weapon {};
struct Halberd : Spear {};

R47_CLASS(Spear, Weapon);
R47_CLASS(Halberd, Spear);

TEST(AssemblyUtils, FindsAndMakesRegisteredClasses) {
    using namespace AssemblyUtils;
    EXPECT_TRUE(CheckClassExist("Spear", "armoury"));
    EXPECT_FALSE(CheckClassExist("Spear"));
    EXPECT_TRUE(CheckClassExist("DelayAction"));

    const List<const TypeInfo*> spears = FindTypesInAssemblies(
        [](auto) { return true; }, [](const TypeInfo& type) { return type.name == "Spear"; });
    // The list names types to leave out, so Halberd is made and not Spear.
    EXPECT_TRUE(GetNewInstanceOfInterface(typeid(Weapon), spears).Is<Halberd>());
    // A class is no candidate for itself.
    EXPECT_FALSE(GetNewInstanceOfInterface(typeid(Halberd)));
    EXPECT_EQ(GetChildTypeObjectList<Weapon>().Count(), 2);
}

}  // namespace armoury
}  // namespace r47
