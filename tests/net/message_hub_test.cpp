/*
 * Checks the registry that links message ids, names and types, and the hooks that may answer for
 * ids and types it does not know. The first two tests compare the tables with fixed totals and
 * samples; the last two ask for unregistered things, first with a hook that gives no name and then
 * with hooks that answer. Warnings count as results here: a lookup that should succeed, or be
 * served by a hook, must leave none.
 */
#include "net/message_hub.h"

#include "net/msg_id_enum.h"
#include "net/registered_ids.h"
#include "net/wire/common.h"
#include "net/wire/login.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

TEST(MessageHub, EveryIdLeadsToItsTypeAndBack) {
    int typed = 0;
    int events = 0;
    for (const RegisteredId& entry : RegisteredIds()) {
        EXPECT_TRUE(MessageHub::IsNativeMsgId(entry.id));
        events += entry.HasEvent();
        // Some registered ids have no message type and give an empty message: 1017 - 1008 = 9 of
        // them. They are not counted, and must not cause a warning.
        if (const AnyMessage message = MessageHub::CreateMessage(entry.id)) {
            ++typed;
            EXPECT_EQ(MessageHub::MsgTypeToId(message), entry.id);
            EXPECT_EQ(RecordType::Of(*message.Boxed()), &message.Type());
        }
    }
    // These totals are exact, so adding or removing a message or an event means changing them as
    // well.
    EXPECT_EQ(RegisteredIds().size(), 1017u);
    EXPECT_EQ(typed, 1008);
    EXPECT_EQ(events, 446);
    EXPECT_EQ(MessageHub::MsgIdToString(1002), "SC_Login");
    // Id 0 has no name but is no error; the check at the end shows that it did not warn, unlike
    // the -5 of a later test.
    EXPECT_EQ(MessageHub::MsgIdToString(0), "");
    EXPECT_TRUE(TestLog::Lines(LogLevel::Warning).IsEmpty());
}

// Settings refer to ids by these names, so their odd spellings and capitals have to stay as they
// are: "ScReFreshBuiding" with its missing letter must still parse.
TEST(MessageHub, IdsHaveTheNamesThatSettingsUse) {
    const std::pair<const char*, int> cases[] = {
        {"ScLogin", 1002},
        {"CsXspanelFb", 3070},
        {"ScGmmsg", 99},
        {"CsGetRankInfo", 17000},
        {"CsTest", 0},
        {"ScReFreshBuiding", 3019},
        {"ScHotFixHballInfo", 24001},
        {"CsPlayerSendGang2World", 16007},
    };
    for (const auto& [name, id] : cases) {
        EXPECT_EQ(TryParseEnum<MsgIdEnum>(name), static_cast<MsgIdEnum>(id)) << name;
    }
    EXPECT_EQ(TypeRegistry::FindEnum(typeid(MsgIdEnum))->entries.Count(), 1076);
}

TEST(MessageHub, WarnsOfWhatIsNotRegistered) {
    // An empty answer from the hook counts as no answer, so the warning is still given.
    MessageHub::Hooks().HotFixMsgIdToString = [](MsgId) { return std::string(); };
    EXPECT_FALSE(MessageHub::IsNativeMsgId(22001));
    EXPECT_FALSE(MessageHub::CreateMessage(22001));
    EXPECT_EQ(MessageHub::MsgIdToString(-5), "");
    EXPECT_EQ(MessageHub::MsgTypeToId(wire::GroupInfo::Type), NoMsgId);
    EXPECT_EQ(MessageHub::NetworkMsgToString(wire::GroupInfo{}), "");
    // The whole list is compared in order, so IsNativeMsgId, asked first, must not have warned.
    EXPECT_THAT(
        TestLog::Lines(LogLevel::Warning),
        testing::ElementsAre("CreateMessage unknown msgId:22001", "MsgIdToString unknown msgId:-5",
                             "MsgTypeToId unknown message type:GroupInfo",
                             "NetworkMsgToString unknown msg:GroupInfo {}"));
}

TEST(MessageHub, HooksServeOnlyWhatIsNotRegistered) {
    MessageHub::Hooks() = {
        .HotFixMsgIdToString = [] { return std::string("scripted"); },
        .HotFixCreateMessage = [] { return AnyMessage(wire::GroupInfo{}); },
        .HotFixMsgToString = [] { return std::string("its fields"); },
    };
    EXPECT_EQ(MessageHub::MsgIdToString(22001), "scripted");
    EXPECT_TRUE(MessageHub::CreateMessage(22001).Is<wire::GroupInfo>());
    EXPECT_EQ(MessageHub::NetworkMsgToString(wire::GroupInfo{}), "its fields");
    // Id 1004 is registered without a type. The hook, which would return a GroupInfo, is not
    // asked, and the result stays empty.
    EXPECT_FALSE(MessageHub::CreateMessage(1004));
    EXPECT_EQ(MessageHub::NetworkMsgToString(wire::SC_Login{}), "SC_Login {}");
    EXPECT_TRUE(TestLog::Lines(LogLevel::Warning).IsEmpty());
}

}  // namespace
}  // namespace r47
