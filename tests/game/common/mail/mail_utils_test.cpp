/*
 * Checks the mail helpers on messages built in place, without a mail store: the text form of a
 * mail, the wire form of id lists, which attachments can be claimed, which window a mail opens,
 * which battle record it reads and what a place code is called. Most tests run a table of cases
 * through one function and stream the input, so that a failure shows its case. Only the place
 * names need the stage, because they are compared with localized texts.
 */
#include "game/common/mail/mail_utils.h"

#include "app/language_manager.h"
#include "net/codec.h"
#include "tests/support/ui/stage_test.h"
#include "texts/mail.h"
#include "texts/ui_utils.h"
#include "texts/world.h"

namespace r47 {
namespace {

using enum wire::SpecialMailType;

TEST(MailPayload, AMailComesBackFieldForFieldFromItsText) {
    // Chosen to strain the text form: letters beyond ASCII, negative numbers, an id too large for
    // 32 bits, and a nested message that is itself encoded.
    const wire::MailInfo mail{
        .from = "Sun Zhongmou",
        .title = "Lü Bu \xe2\x80\x94 at the gate",
        .content = "Come.",
        .items = "13#5;10#-1",
        .time = -5,
        .mailType = wire::MailType::Message,
        .save = 1,
        .eid = 1234567890123,
        .state = 1,
        .special = Encode(wire::SpecialMail{
            .type = 2, .fightMailInfo = Share(wire::FightMailInfo{.posx = -1, .hurtP = 3})}),
        .receive = 1,
        .receiveId = 9,
        .showMail = 1};
    const std::string text = MailUtils::EncompressMailInfo(mail);
    // The text may contain nothing but the Base64 alphabet and its padding.
    EXPECT_EQ(
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
        std::string::npos);
    const Ref<wire::MailInfo> back = MailUtils::DecompressMailInfo(text);
    ASSERT_TRUE(back);
    // Comparing the encoded forms covers every field that the codec writes. The nested record is
    // compared once more on its own, as raw text.
    EXPECT_EQ(Encode(*back), Encode(mail));
    EXPECT_EQ(back->special, mail.special);

    // Every length of a last block, padded as the standard says.
    for (const auto& [from, title] :
         List<std::pair<std::string, std::string>>{{"a", ""}, {"ab", ""}, {"abc", ""}}) {
        // A tag byte and a length byte stand before the text, so these mails take 3, 4 and 5
        // bytes. The last block is then full, or padded with two signs, or with one.
        const wire::MailInfo small{.from = from, .title = title};
        EXPECT_EQ(Encode(*MailUtils::DecompressMailInfo(MailUtils::EncompressMailInfo(small))),
                  Encode(small));
    }
    // The bytes 0A 01 61 fill one block of three, so no padding follows. With "ab" there are four
    // bytes, 0A 02 61 62, and the single byte left over needs two padding signs.
    EXPECT_EQ(MailUtils::EncompressMailInfo(wire::MailInfo{.from = "a"}), "CgFh");
    EXPECT_EQ(MailUtils::EncompressMailInfo(wire::MailInfo{.from = "ab"}), "CgJhYg==");
}

TEST(MailPayload, AnEmptyTextIsAnEmptyPlainMailAndRubbishIsNothing) {
    // Fields at their default value are not written, so a default mail encodes to nothing. Empty
    // text must therefore read back as a mail and not as a failure.
    EXPECT_EQ(MailUtils::EncompressMailInfo(wire::MailInfo{}), "");
    const Ref<wire::MailInfo> empty = MailUtils::DecompressMailInfo("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(MailUtils::GetMailWindowName(*empty), AC_UI::Items::NormalMailWindow);
    // In turn: a length that is no multiple of four, padding inside a block, a character outside
    // the alphabet, good Base64 whose bytes FF FF FF are no message, a block of nothing but
    // padding, and a letter after padding. All give null.
    for (const std::string_view bad : {"CgF", "Cg=h", "C!Fh", "////", "CgFh====", "CgJhYg=a"}) {
        EXPECT_FALSE(MailUtils::DecompressMailInfo(bad)) << bad;
    }
}

TEST(MailWire, IdsArePackedAndReadEitherWay) {
    // 0A is field 1 with a length, here 3 bytes: 05, then AC 02, which is 44 + 2 * 128 = 300. 10
    // 01 is field 2 with the value 1.
    EXPECT_EQ(Encode(wire::CS_MailSave{.mailId = {5, 300}, .option = 1}),
              std::string("\x0A\x03\x05\xAC\x02\x10\x01", 7));
    EXPECT_EQ(Encode(wire::CS_MailSave{}), "");
    // The unpacked form, where the tag 08 is repeated before each id. The reader must take it as
    // well as the packed form that the last check uses.
    EXPECT_EQ(Decode<wire::SC_MailDelete>(std::string("\x08\x05\x08\xAC\x02", 5))->mailIds,
              (List<std::int64_t>{5, 300}));
    EXPECT_EQ(Decode<wire::CS_MailReceive>(std::string("\x0A\x02\x05\x06", 4))->mailIds,
              (List<std::int64_t>{5, 6}));
}

TEST(MailClaims, OnlyAttachmentsWithoutADashCanBeClaimed) {
    struct Case {
        std::string items;
        int receive;
        bool claimable;
        bool button;
    };
    // One dash anywhere spoils the whole mail: in "13#5;10#-2" the first pair cannot be claimed
    // either. After a claim the button stays, so the button alone does not say that something is
    // left to claim.
    for (const Case& c : List<Case>{{"13#5", 0, true, true},
                                    {"13#5", 1, false, true},
                                    {"13#5;10#-2", 0, false, false},
                                    {"-", 0, false, false},
                                    {"  ", 0, false, false},
                                    {"", 0, false, false}}) {
        const auto mail = Share(wire::MailInfo{.items = c.items, .receive = c.receive});
        EXPECT_EQ(MailUtils::CanMailRecieve(mail), c.claimable) << c.items << c.receive;
        EXPECT_EQ(MailUtils::IsMailHasRecieveBtn(mail), c.button) << c.items << c.receive;
    }
    // A missing mail is answered with false, so callers may ask without checking first.
    EXPECT_FALSE(MailUtils::CanMailRecieve(nullptr));
    EXPECT_FALSE(MailUtils::IsMailHasRecieveBtn(nullptr));
}

TEST(MailPanels, TheReportTypeChoosesThePanel) {
    // Types without a panel of their own, such as 10 and -1, fall back to the battle report
    // instead of failing.
    for (const auto& [type, panel] :
         List<std::pair<int, AC_UI::Items>>{{0, AC_UI::Items::SearchWindow},
                                            {1, AC_UI::Items::BeSearchedWindow},
                                            {2, AC_UI::Items::BattleReportWindow},
                                            {3, AC_UI::Items::CollectWindow},
                                            {4, AC_UI::Items::SearchOtherWindow},
                                            {5, AC_UI::Items::BattleReportWindow},
                                            {6, AC_UI::Items::BattleReportWindow},
                                            {7, AC_UI::Items::EscortReportWindow},
                                            {8, AC_UI::Items::BattleReportWindow},
                                            {9, AC_UI::Items::MassReportWindow},
                                            {10, AC_UI::Items::BattleReportWindow},
                                            {-1, AC_UI::Items::BattleReportWindow}}) {
        // The same zhencha record goes with each type, so the type alone makes the difference.
        const wire::MailInfo mail{.special = Encode(wire::SpecialMail{
                                      .type = type, .zhencha = Share(wire::SpecialMailZhencha{})})};
        EXPECT_EQ(MailUtils::GetMailWindowName(mail), panel) << type;
    }
    // Without a special record the type is not looked at, and the plain window is used. This
    // matters because type 0 is a kind of its own.
    EXPECT_EQ(MailUtils::GetMailWindowName(wire::MailInfo{}), AC_UI::Items::NormalMailWindow);
}

TEST(MailPanels, ABattleWithoutItsOwnRecordReadsTheFieldBattle) {
    const auto field = Share(wire::FightMailInfo{.posx = 1});
    const auto wall = Share(wire::FightMailInfo{.posx = 2});
    // Type 8 prefers the wall record and falls back to the field battle when it is absent. Type 5
    // reads the field battle even with a wall record beside it.
    EXPECT_EQ(MailUtils::GetFightRecord({.type = 8, .fightMailInfo = field, .fightWALL = wall}),
              wall);
    EXPECT_EQ(MailUtils::GetFightRecord({.type = 8, .fightMailInfo = field}), field);
    EXPECT_EQ(MailUtils::GetFightRecord({.type = 5, .fightMailInfo = field, .fightWALL = wall}),
              field);
    // With no record at all the result is null, which a caller has to expect.
    EXPECT_FALSE(MailUtils::GetFightRecord({.type = 6}));
}

using MailPlaces = StageTest;

TEST_F(MailPlaces, TheThousandsOfTheCodeNameItsKind) {
    // The thousands choose the kind, and the rest can still decide whether there is a name: 12101
    // has one and 12060 has none, as with 14003 and 14002. A rest of 0 can be valid, as 18000
    // shows. A negative code gives an empty name, even where its positive thousands would be
    // known.
    for (const auto& [code, name] :
         List<std::pair<int, std::string>>{{10001, Localized(Texts::MailPlacePlayer)},
                                           {11002, Localized(Texts::PrefectureSeat)},
                                           {11009, ""},
                                           {12060, ""},
                                           {12101, Localized(Texts::MailPlaceRebels)},
                                           {13003, Localized(Texts::MailPlaceQuarry)},
                                           {14003, Localized(Texts::MailPlaceOutlandEnvoy)},
                                           {14002, ""},
                                           {15001, ""},
                                           {17005, Localized(Texts::MailPlaceGangCar)},
                                           {18000, Localized(Texts::WorldGuildCastle)},
                                           {-11001, ""}}) {
        EXPECT_EQ(MailUtils::GetScenceTypeName(code), name) << code;
    }
}

}  // namespace
}  // namespace r47
