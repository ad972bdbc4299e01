/*
 * Checks the protobuf codec byte by byte: what records encode to, what is accepted from other
 * encoders, what is refused, and what decoding does to objects that already exist. Messages are
 * written as hex text and turned into bytes by a helper, and decoded records are mostly compared
 * through their dumped text. Two hand-made record types reach cases of nesting and field numbers
 * that the game's own schemas do not offer. The last tests cover the users of the codec: the
 * message pool and the reading and writing of messages inside a larger buffer.
 */
#include "net/codec.h"

#include "net/message_pool.h"
#include "net/protobuf_message_extension.h"
#include "net/wire/battle.h"
#include "net/wire/common.h"
#include "net/wire/login.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

// Takes space-separated hex numbers, one for each byte: "08 FF" gives two characters, the second
// with all its bits set.
std::string Bytes(std::string_view hex) {
    std::string bytes;
    for (const std::string& digits : SplitNonEmpty(hex, ' ')) {
        bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
    }
    return bytes;
}

// No record of the schemas contains itself, so nesting is tried on this one.
struct Chain {
    static const RecordType Type;
    Ref<Chain> next;
};

// No offset is given because next is the first member, at offset 0. Taking the address of
// Chain::Type before its definition is allowed, as the object has static storage.
constexpr RecordField ChainField{
    .name = "next", .number = 1, .kind = FieldKind::Record, .recordType = &Chain::Type};
const RecordType Chain::Type{
    .name = "Chain", .fields = &ChainField, .fieldCount = 1, .create = &detail::NewBox<Chain>};

// Tags of one byte, of two and of three, and numbers beyond those that are looked up directly.
struct Spread {
    // A tag is the number times 8 plus the wire type, seven bits to a byte. Number 1 fits one
    // byte, 16 needs two, and 3000 gives 24000, written C0 BB 01.
    static const RecordType Type;
    List<Ref<Chain>> near;
    List<std::string> names;
    std::int64_t far = 0;
    List<Ref<Chain>> farther;
};

constexpr RecordField SpreadFields[] = {
    {.name = "near",
     .number = 1,
     .offset = offsetof(Spread, near),
     .kind = FieldKind::Record,
     .repeated = true,
     .recordType = &Chain::Type},
    {.name = "names",
     .number = 16,
     .offset = offsetof(Spread, names),
     .kind = FieldKind::Text,
     .repeated = true},
    {.name = "far", .number = 3000, .offset = offsetof(Spread, far), .kind = FieldKind::Int64},
    {.name = "farther",
     .number = 100000,
     .offset = offsetof(Spread, farther),
     .kind = FieldKind::Record,
     .repeated = true,
     .recordType = &Chain::Type},
};
const RecordType Spread::Type{.name = "Spread",
                              .fields = SpreadFields,
                              .fieldCount = std::size(SpreadFields),
                              .create = &detail::NewBox<Spread>};

// Depth counts the links, not the records: depth 0 is one record with a null next, and depth 2 is
// three records.
Ref<Chain> ChainOfDepth(int depth) {
    return Share(Chain{depth > 0 ? ChainOfDepth(depth - 1) : nullptr});
}

wire::ArmyInfoOne TeamOf(int firstHero, int secondHero) {
    return {.armyInfo = {Share(wire::GroupInfo{.heroId = firstHero, .soldNum = 500}),
                         Share(wire::GroupInfo{.heroId = secondHero})}};
}

TEST(Codec, EncodesKnownBytes) {
    EXPECT_EQ(Encode(wire::CS_AnyMes{}), "");
    EXPECT_EQ(Encode(wire::CS_AnyMes{.anyMesId = 1, .mes = "abc"}), Bytes("08 01 12 03 61 62 63"));
    // A negative number is widened to 64 bits first, so -1 takes ten bytes.
    EXPECT_EQ(Encode(wire::GroupInfo{.pos = -1}), Bytes("08 FF FF FF FF FF FF FF FF FF 01"));
    // Negative zero equals zero and is left out like any default, so the bytes begin with the tag
    // of y.
    EXPECT_EQ(Encode(wire::ActorVector{.x = -0.0f, .y = 1.5f}), Bytes("15 00 00 C0 3F"));
}

TEST(Codec, ReadsWhatOtherEncodersMaySend) {
    // In the wire-type case, 0A 01 07 offers a length-delimited value for the number anyMesId, and
    // 10 07 a number for the text mes. Both are skipped, and 08 02 is then read. In the sub-record
    // case the first heal sets another field, which is gone once the second has replaced it.
    const struct {
        const char* what;
        const RecordType& type;
        const char* hex;
        const char* fields;
    } cases[] = {
        {"any order, and the last value wins", wire::SC_OperState::Type, "10 01 08 05 10 02",
         "{msgId: 5, state: 2}"},
        {"unknown fields of each wire type", wire::SC_OperState::Type,
         "18 80 01 21 01 02 03 04 05 06 07 08 2A 01 08 35 01 02 03 04 3B 08 09 3C 10 01",
         "{state: 1}"},
        {"known fields in another wire type", wire::SC_AnyMes::Type, "0A 01 07 10 07 08 02",
         "{anyMesId: 2}"},
        {"a list both packed and not", wire::CS_TickRequest::Type, "08 01 0A 02 02 03 08 04 0A 00",
         "{tickOrders: [1, 2, 3, 4]}"},
        {"a sub-record twice is replaced, not merged", wire::TickEvent::Type,
         "32 02 08 07 32 02 10 09", "{heal: {num: 9}}"},
        {"an unnamed enumeration value", wire::SC_Retcode::Type, "08 05", "{retCode: 5}"},
        {"a text that is not UTF-8", wire::SC_Tips::Type, "0A 03 61 FF 62",
         "{tipsContent: \"a\uFFFDb\"}"},
    };
    for (const auto& [what, type, hex, fields] : cases) {
        EXPECT_EQ(Dump(Decode(type, Bytes(hex))), Format("{0} {1}", type.name, fields)) << what;
    }
}

TEST(Codec, ReadsNumbersOfEveryLength) {
    // Each alone at the end, and with the bytes of a skipped field after it.
    const std::string skipped = Bytes("7A 08 00 00 00 00 00 00 00 00");
    for (int bits = 0; bits <= 64; ++bits) {
        // Zero is handled apart because shifting a 64-bit value by 64 is undefined. Three bits
        // give 7, and 64 bits give -1.
        const std::int64_t number = bits == 0 ? 0 : static_cast<std::int64_t>(~0ULL >> (64 - bits));
        const std::string bytes = Encode(Spread{.far = number});
        for (const std::string& message : {bytes, bytes + skipped, skipped + bytes + skipped}) {
            EXPECT_EQ(Decode<Spread>(message)->far, number) << bits << " bits";
        }
    }
    // The bits past 64 of a tenth byte are dropped.
    EXPECT_EQ(Decode<Spread>(Bytes("C0 BB 01 81 80 80 80 80 80 80 80 80 7E"))->far, 1);
}

TEST(Codec, ListsMayComeInPieces) {
    const auto chain = [](int depth) { return ChainOfDepth(depth); };
    // Encoded pieces of one message, one after the other, read as the whole of it.
    const std::string bytes = Encode(Spread{.near = {chain(0)}, .names = {"a"}, .far = 1}) +
                              Encode(Spread{.near = {chain(1), chain(2)}, .farther = {chain(1)}}) +
                              Encode(Spread{.names = {"b", "c"}, .far = 2}) +
                              Encode(Spread{.near = {chain(3)}, .farther = {chain(0), chain(2)}});
    const Spread whole{.near = {chain(0), chain(1), chain(2), chain(3)},
                       .names = {"a", "b", "c"},
                       .far = 2,
                       .farther = {chain(1), chain(0), chain(2)}};
    EXPECT_EQ(Dump(Decode<Spread>(bytes)), Dump(whole));
}

TEST(Codec, AListThatFailsHalfwayLeavesNothingBehind) {
    const int before = Object::LiveCount();
    // The second element of the run holds a length that is cut off.
    EXPECT_THROW(Decode<Spread>(Bytes("0A 00 0A 02 0A 80 0A 00")), DecodeError);
    // By the time of the throw a first element had been made, so an equal count shows that it was
    // freed. The next decode finds two elements, with nothing added from the failed one.
    EXPECT_EQ(Object::LiveCount(), before);
    EXPECT_EQ(Decode<Spread>(Bytes("0A 00 0A 00"))->near.Count(), 2);
}

TEST(Codec, RefusesMalformedBytes) {
    // Two cases run out of a sub-record although the message itself goes on: in 12 01 08 08 01 the
    // sub-record is the single byte 08, and the value after it may not be borrowed. The length
    // that wraps around would, if simply added to the position, point before it.
    const std::pair<const char*, const char*> cases[] = {
        {"a tag without a value", "08"},
        {"a number that is cut off", "08 80"},
        {"a number of eleven bytes", "08 80 80 80 80 80 80 80 80 80 80 01"},
        {"a length past the end", "12 03 08 01"},
        {"a length that wraps around", "12 FF FF FF FF FF FF FF FF FF 01"},
        {"a value that runs out of its sub-record", "12 01 08 08 01"},
        {"a number that runs out of its sub-record", "12 02 08 80 01 01 01 01 01 01 01 01"},
        {"a fixed value that is cut off", "1D 00 00"},
        {"field number 0", "00"},
        {"wire type 7", "1F"},
        {"a group without an end", "1B 08 01"},
        {"a group that ends under another number", "1B 24"},
        {"an end without a group", "1C"},
    };
    for (const auto& [what, hex] : cases) {
        EXPECT_THROW(Decode<wire::ArmyInfoOne>(Bytes(hex)), DecodeError) << what;
    }
}

TEST(Codec, NestingEndsAtDepth64) {
    const std::string deepest = Encode(ChainOfDepth(64));
    EXPECT_NO_THROW(Decode<Chain>(deepest));
    // Each of the 64 links costs a tag and a one-byte length. The prefix 0A 80 01 therefore
    // announces exactly these 128 bytes and adds the link that is too many.
    ASSERT_EQ(deepest.size(), 128u);
    EXPECT_THAT([&] { Decode<Chain>(Bytes("0A 80 01") + deepest); }, Fails<DecodeError>("deep"));
    EXPECT_THROW(Encode(ChainOfDepth(65)), RangeError);
    // 1B opens a group that nothing closes. Skipped groups count towards the depth as well, so the
    // input is refused for its depth long before its end.
    const std::string groups(100000, '\x1B');
    EXPECT_THAT([&] { Decode<Chain>(groups); }, Fails<DecodeError>("deep"));
}

TEST(Codec, DecodingAgainReusesOnlyTheSubRecordsThatNobodyHolds) {
    wire::ArmyInfoOne team = TeamOf(1, 2);
    team.teamId = 4;
    // A plain pointer does not count as a holder, so this record may be reused; the Ref to the
    // second one forbids it there.
    const wire::GroupInfo* dropped = team.armyInfo[0].Get();
    const Ref<wire::GroupInfo> kept = team.armyInfo[1];

    MergeFrom(team, Bytes("12 02 10 07 12 02 10 08"));
    // The team number and the first hero's 500 soldiers are gone: decoding into a record clears it
    // first, including the sub-records it reuses.
    EXPECT_EQ(Dump(team), "ArmyInfoOne {armyInfo: [{heroId: 7}, {heroId: 8}]}");
    EXPECT_EQ(team.armyInfo[0].Get(), dropped);
    EXPECT_EQ(kept->heroId, 2);

    List<int> seen;
    for (const Ref<wire::GroupInfo>& slot : team.armyInfo) {
        // Every pass decodes heroes 5 and 6 into the team being walked, yet the loop still sees 7
        // and 8. What a running loop goes over must not be reused under it.
        MergeFrom(team, Encode(TeamOf(5, 6)));
        seen.Add(slot->heroId);
    }
    EXPECT_EQ(seen, List({7, 8}));
}

TEST(Codec, CopiesShareNothing) {
    const Ref<wire::ArmyInfoOne> team = Share(TeamOf(1, 2));
    const Ref<wire::ArmyInfoOne> copy = DeepCopy(team);
    // This plain copy still shares its hero records with team. The merge has to replace them with
    // copies, and must not append to the list, or the dump would show four heroes.
    wire::ArmyInfoOne merged = *team;
    MergeFromOtherMsg(merged, *team);
    team->armyInfo[0]->heroId = 9;
    EXPECT_EQ(Dump(copy), Dump(TeamOf(1, 2)));
    EXPECT_EQ(Dump(merged), Dump(TeamOf(1, 2)));
}

TEST(Codec, DumpNamesEnumerationsAndHidesSecrets) {
    EXPECT_EQ(Dump(wire::CS_Login{.userId = "a\"\n", .token = "open sesame"}),
              R"(CS_Login {userId: "a\"\x0A", token: ***})");
    EXPECT_EQ(Dump(wire::RaiseDamageEvent{.type = wire::DamageEnum::Critical}),
              "RaiseDamageEvent {type: Critical}");
}

TEST(MessagePool, GivesTheOldestIdleRecordAsItWas) {
    MessagePool::Recycle(Share(wire::GroupInfo{.pos = 1}));
    MessagePool::Recycle(Share(wire::GroupInfo{.pos = 2}));
    // Asking for another type gives a fresh record and leaves the two idle ones where they are.
    EXPECT_EQ(MessagePool::Fetch<wire::SC_OperState>()->msgId, 0);
    // The values 1 and 2 come back in the order they were recycled and uncleared, so whoever
    // fetches a record must expect old contents. The 0 is a new record, made once the idle ones
    // run out.
    for (const int pos : {1, 2, 0}) {
        EXPECT_EQ(MessagePool::Fetch<wire::GroupInfo>()->pos, pos);
    }
}

TEST(ProtobufMessageExtension, MovesAMessageThroughTheMiddleOfABuffer) {
    using namespace ProtobufMessageExtension;
    const wire::SC_OperState state{.msgId = 5051, .state = 1};
    std::string frame = Bytes("AA AA 00 00 00 00 00 BB");
    int offset = 2;
    EXPECT_THROW(WriteMessage(frame, offset, state, 4), RangeError);
    // Six bytes would fit between offset 2 and the end, so the refusal is for a size other than
    // the message's own five. Neither failed call moves the offset.
    EXPECT_THROW(WriteMessage(frame, offset, state, 6), RangeError);
    WriteMessage(frame, offset, state, CalculateSize(state));
    // 5051 is written as BB 27, since 39 times 128 plus 59 makes 5051. The bytes before offset 2
    // and the last one stay as they were.
    EXPECT_EQ(frame, Bytes("AA AA 08 BB 27 10 01 BB"));
    EXPECT_EQ(offset, 7);

    offset = 2;
    // Four bytes end after the tag 10, before its value; seven would run past the eight of the
    // buffer. These failures, and the empty result for 1004, leave the offset at 2 for the read
    // that succeeds.
    EXPECT_THROW(ReadMessage(frame, 1009, offset, 4), DecodeError);
    EXPECT_THROW(ReadMessage(frame, 1009, offset, 7), RangeError);
    EXPECT_FALSE(ReadMessage(frame, 1004, offset, 5));
    EXPECT_EQ(ReadMessage(frame, 1009, offset, 5).As<wire::SC_OperState>()->msgId, 5051);
    EXPECT_EQ(offset, 7);
}

}  // namespace
}  // namespace r47
