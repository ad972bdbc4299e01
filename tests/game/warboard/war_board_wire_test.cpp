// The war board's records and messages as the server writes them: the field numbers that skip,
// the lists packed and not, and a pooled record read again.
#include "net/codec.h"
#include "net/message_hub.h"
#include "net/wire/warboard.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

// The values are ints so that bytes above 0x7F can be written in hex without a narrowing error.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// A field opens with its number times 8 plus its wire type, 0 for a varint and 2 for a length: the
// path's 0x42 is 8 * 8 + 2, and the point takes the 2 bytes after the length. Its y is 0 and so is
// not written.
TEST(WarBoardWire, TheFieldsThatSkipNumbersAreWrittenUnderTheirOwn) {
    // A move's path is field 8, and the auto state's switch field 2.
    EXPECT_EQ(Encode(wire::GodsWarMove{.movePath = {Share(wire::GodsWarPoint{.x = 1})}}),
              Bytes({0x42, 0x02, 0x08, 0x01}));
    EXPECT_EQ(Encode(wire::SC_GodsWarAuto{.isAuto = 1}), Bytes({0x10, 0x01}));
    EXPECT_EQ(Encode(wire::CS_GodsEndWait{}), "");
    EXPECT_EQ(Encode(wire::CS_FamousQuit{}), "");
    EXPECT_EQ(Encode(wire::GodsWarNight{.effect = {3, 4}}), Bytes({0x12, 0x02, 0x03, 0x04}));
}

TEST(WarBoardWire, AListOfNumbersIsReadPackedOrOneByOne) {
    const Ref<wire::GodsWarNight> packed =
        Decode<wire::GodsWarNight>(Bytes({0x12, 0x02, 0x03, 0x04}));
    // Unpacked, each number has its own tag: 0x10 is field 2 as a varint.
    const Ref<wire::GodsWarNight> single =
        Decode<wire::GodsWarNight>(Bytes({0x10, 0x03, 0x10, 0x04}));
    EXPECT_EQ(packed->effect, (List<int>{3, 4}));
    EXPECT_EQ(single->effect, (List<int>{3, 4}));
    // Both forms in one message add to the same list in the order they come: 7 alone under 0x08,
    // then 9 in a packed run of one under 0x0A.
    const Ref<wire::SC_FamousJinDu> ids =
        Decode<wire::SC_FamousJinDu>(Bytes({0x08, 0x07, 0x0A, 0x01, 0x09}));
    EXPECT_EQ(ids->insIds, (List<int>{7, 9}));
}

TEST(WarBoardWire, AnAreaReadAgainKeepsNothingOfItsLastContent) {
    wire::GodsWarArea area{.id = 3,
                           .hero = Share(wire::GodsWarHero{.heroId = 1003}),
                           .buffIds = {Share(wire::GodsWarBuffItem{.id = 1})}};
    // The bytes hold the id alone, so the read itself must clear the old hero and buffs; otherwise
    // a pooled record would carry them into its next use.
    MergeFrom(area, Encode(wire::GodsWarArea{.id = 4}));
    EXPECT_EQ(area.id, 4);
    EXPECT_FALSE(area.hero);
    EXPECT_TRUE(area.buffIds.IsEmpty());
}

TEST(WarBoardWire, EveryMessageOfTheBoardAndTheFamousBattlesHasItsId) {
    for (const auto& [id, type] :
         List<std::pair<int, const RecordType*>>{{14250, &wire::CS_GodsWarJindu::Type},
                                                 {15253, &wire::SC_GodsWarInfo::Type},
                                                 {14256, &wire::CS_GodsWarQuit::Type},
                                                 {14264, &wire::SC_GodsWarAuto::Type},
                                                 {14271, &wire::CS_GodsWarBuy::Type},
                                                 {14200, &wire::CS_FamousJoin::Type},
                                                 {14216, &wire::SC_FamousEventgb::Type},
                                                 {14214, &wire::CS_FamousQuit::Type}}) {
        EXPECT_EQ(MessageHub::MsgTypeToId(*type), id) << type->name;
        // Types are compared by address, so both directions must lead to the same Type object.
        EXPECT_EQ(&MessageHub::CreateMessage(static_cast<MsgId>(id)).Type(), type) << id;
    }
    // The board's info has the id 15253, as listed above, and not 14253.
    EXPECT_FALSE(MessageHub::IsNativeMsgId(14253));
    EXPECT_FALSE(MessageHub::IsNativeMsgId(14205));
}

}  // namespace
}  // namespace r47
