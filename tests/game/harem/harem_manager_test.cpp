/*
 * Hands harem messages from the server to the manager and checks the state, events, windows and
 * requests that come of them. The Harem tests mostly call the manager's handlers directly, while
 * the HaremJumps tests start from jumps or pushed messages and read the beauty's line in the
 * dialogue window. Both fixtures enter their managers in the constructor, so a test body can use
 * them at once. The last test uses no fixture: it fills the config tables itself and checks the
 * map from beauty to item, which is kept until the tables are baked again.
 */
#include "game/harem/harem_manager.h"

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "devtools/drive/pilot.h"
#include "engine/widgets/button.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/harem/harem_function.h"
#include "game/harem/harem_scene_bind.h"
#include "game/harem/windows/harem_beauty_window.h"
#include "game/tutorial/dialog_manager.h"
#include "game/tutorial/windows/dialog_window.h"
#include "net/wire/items.h"
#include "sandbox/features/player/player.h"
#include "tests/support/config/test_tables.h"
#include "tests/support/game/game_test.h"
#include "tests/support/game/scene_pictures.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// The player id of the lord who is signed in. A card or dance that carries it counts as his own:
// it sets the state of his houses and opens no invitation.
constexpr std::int64_t Lord = 10001;
// Another lord, with Host + 1 as a second one where a test needs two. A jump test below passes the
// same id as the text "30101", so the two have to change together.
constexpr std::int64_t Host = 30101;

// The client's clock in milliseconds, so an end of Now() + 60'000 lies one minute ahead.
std::int64_t Now() { return UIUtils::ClientTimeMillisecond(); }

Ref<wire::HaremBeautyInfo> Beauty(int modelId, std::int64_t id, int house) {
    return Share(wire::HaremBeautyInfo{.modelId = modelId, .id = id, .houseId = house});
}

struct Harem : GameTest {
    Harem() { Enter<PlayerManager, HaremManager>(); }

    static HaremManager& harem() { return Manager<HaremManager>(); }

    // Handed straight to the manager, so that the clock stands still.
    static void Card(std::int64_t host, int house, std::int64_t end) {
        harem().OnSC_HaremCard(Share(wire::SC_HaremCard{
            .playerId = host, .playerName = "Cao Mengde", .endTime = end, .houseId = house}));
    }
    static void Dance(std::int64_t host, int house, std::int64_t end) {
        harem().OnSC_HaremDanceInvite(Share(wire::SC_HaremDanceInvite{
            .playerId = host, .playerName = "Cao Mengde", .endTime = end, .houseId = house}));
    }
};

TEST_F(Harem, TheBeautysClipsKeepTheNamesOfHerModelInEveryLanguage) {
    const List<std::string> names = {"比心", "飞吻", "生气", "悲伤", "转圈", "行礼", "待机"};
    for (const LanguageType language : {LanguageType::En, LanguageType::Ch, LanguageType::Zh,
                                        LanguageType::Jp, LanguageType::Idn}) {
        // Static, so the lambda reads it without a capture and it outlives the loop: the language
        // source stays set when the body is left.
        static LanguageType session;
        session = language;
        LanguageManager::SetLanguageSource(Unowned([] { return session; }));
        EXPECT_EQ(HaremBeautyCharacter::getAnimationNameList(), names)
            << static_cast<int>(language);
        EXPECT_EQ(ClipOf(HaremBeautyAnimation::待机), "待机") << static_cast<int>(language);
    }
}

TEST_F(Harem, AFullListKeepsTheLaterOfARepeatedBeautyAndStillTellsTheWindows) {
    int told = 0;
    harem().OnHaremHaveChanged.Add(Unowned([&] { ++told; }));
    // Model 101 comes twice, with id 1 and then id 3. The later entry overwrites the earlier one
    // under the same key, so two keys are left and 101 still stands before 102. The names in onlys
    // follow the same rule, "Cao" over "Liu".
    harem().OnSC_HaremBeauty(Share(wire::SC_HaremBeauty{
        .infos = {Beauty(101, 1, 1), Beauty(102, 2, 0), Beauty(101, 3, 2)},
        .onlys = {Share(wire::HaremOnlyInfo{.modelId = 101, .ownName = "Liu"}),
                  Share(wire::HaremOnlyInfo{.modelId = 101, .ownName = "Cao"})}}));
    // One message makes one call, however many beauties it carries.
    EXPECT_EQ(told, 1);
    ASSERT_EQ(harem().beautyHaveDic.Count(), 2);
    EXPECT_EQ(harem().beautyHaveDic[101]->id, 3);
    EXPECT_EQ(harem().beautyHaveDic.Keys(), (List<int>{101, 102}))
        << "a replaced one keeps its place";
    EXPECT_EQ(harem().beautyOnlyDic[101]->ownName, "Cao");
}

// The house's pictures go with its scene, as a battle's and the maps' do: the frame after the scene
// that comes next lets go of the copies of the pictures that it does not draw and that their files
// give again.
TEST_F(Harem, TheFrameAfterTheHaremsSceneLetsGoOfThePicturesThatItDoesNotDraw) {
    EXPECT_TRUE(ThePictureGoesOnceTheNextSceneIsDrawn(AC_Scenes::Items::Harem_6,
                                                      AC_Scenes::Items::SampleScene));
}

TEST_F(Harem, AnInvitationIsKeptOnceAndTheEndedOnesGoWhenANewOneComes) {
    const std::int64_t now = Now();
    // This end is already a millisecond past, so only the second card may be left once that one
    // has arrived.
    Card(Host, 1, now - 1);
    Card(Host + 1, 1, now + 60'000);
    EXPECT_EQ(harem().haremCards.Count(), 1) << "the ended card went";
    Card(Host + 1, 1, now + 60'000);
    EXPECT_EQ(harem().haremCards.Count(), 1) << "the same card twice is kept once";
    EXPECT_EQ(harem().GetHaremCard(Host + 1, 1)->endTime, now + 60'000);
    // The lookup needs both host and house to match; the same host with house 2 finds nothing.
    EXPECT_FALSE(harem().GetHaremCard(Host + 1, 2));
}

TEST_F(Harem, AnotherLordsCardOpensTheInvitationAndTheLordsOwnOpensNothing) {
    int told = 0;
    harem().OnHaremCardChange.Add(Unowned([&](const Ref<wire::SC_HaremCard>&) { ++told; }));
    Card(Lord, 2, Now() + 60'000);
    // The lord's own card neither fires the event nor opens the window. The check has to come
    // before the other lord's card, which does both.
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(UIManager::Instance().FindWindow("HaremInviteWindow"));
    Card(Host, 1, Now() + 60'000);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(UIManager::Instance().FindWindow("HaremInviteWindow"));
}

TEST_F(Harem, AHouseStateComesFromTheListAndTheLordsOwnRunningEvents) {
    // House 2 is listed with the value 0 and still counts as Unlock, while house 4 is not in the
    // list at all and so is Lock.
    harem().OnSC_HaremHouse(
        Share(wire::SC_HaremHouse{.playerId = Lord,
                                  .houseInfo = {Share(wire::HaremKV{.key = 1, .vue = 101}),
                                                Share(wire::HaremKV{.key = 2, .vue = 0}),
                                                Share(wire::HaremKV{.key = 3, .vue = 102})}}));
    const std::int64_t now = Now();
    // House 3 gets a card and a dance with the same end, and the card wins, giving InviteTime.
    // House 1 has a dance alone, giving DanceTime. The dance in house 2 is Host's, so the lord's
    // own house 2 stays Unlock.
    Card(Lord, 3, now + 60'000);
    Dance(Lord, 3, now + 60'000);
    Dance(Lord, 1, now + 70'000);
    Dance(Host, 2, now + 60'000);
    for (const auto& [house, state] :
         List<std::pair<int, HaremHouseState>>{{1, HaremHouseState::DanceTime},
                                               {2, HaremHouseState::Unlock},
                                               {3, HaremHouseState::InviteTime},
                                               {4, HaremHouseState::Lock}}) {
        EXPECT_EQ(harem().GetHouseState(house), state) << house;
    }
    // The dance in house 1 ends ten seconds later than the card in house 3, so the choice goes by
    // the kind of event and not by the latest end.
    EXPECT_EQ(harem().GetCurrentHouse(), 3) << "the card's house before the dance's";
}

TEST_F(Harem, WithoutEventsOfHisOwnTheLordSeesTheFirstHouse) {
    Card(Host, 3, Now() + 60'000);
    // The running card in house 3 belongs to Host and is passed over, which leaves the first row
    // of the house table as the answer.
    EXPECT_EQ(harem().GetCurrentHouse(), TabtoyLoader::Config().HaremHouse.First()->id);
}

TEST_F(Harem, AnEventsMessagesAreThoseSinceItBeganChatBeforeGuests) {
    const std::int64_t end = Now() + 60'000;
    // A card carries only its end, so the start is worked back from the table. weddingTime is in
    // seconds and the clock in milliseconds: a value of 600, say, would put the start 600'000
    // before the end.
    const std::int64_t start = end - TabtoyLoader::Config().HaremConf.First()->weddingTime * 1000;
    Card(Host, 1, end);
    const auto line = [](std::int64_t time) {
        return Share(wire::HaremBlessing{.playerId = 1, .text = "hi", .time = time});
    };
    // Of the three lines only the one at start + 1 stays; the bound is strict, so a line at the
    // start itself is dropped like the one five milliseconds before it.
    harem().OnSC_HaremBlessingAll(Share(wire::SC_HaremBlessingAll{
        .playerId = Host, .talks = {line(start), line(start + 1), line(start - 5)}}));
    // The same bound holds for guests: the one at start + 2 stays and the one at the start goes.
    harem().OnSC_HaremEnterAVSpread(Share(wire::SC_HaremEnterAVSpread{
        .playerId = Host,
        .infos = {Share(wire::HaremSpread{.playerId = 2, .time = start + 2}),
                  Share(wire::HaremSpread{.playerId = 3, .time = start})}}));
    const List<HaremMainMessage> all = harem().GetAllMessage(Host, 1, false);
    ASSERT_EQ(all.Count(), 2) << "a line at the very start is not shown";
    EXPECT_EQ(all[0].chatData->time, start + 1);
    EXPECT_EQ(all[1].joinData->playerId, 2);
    // Host has a card for this house but no dance, so asking for the dance's messages gives an
    // empty list although his chat and guests are stored.
    EXPECT_TRUE(harem().GetAllMessage(Host, 1, true).IsEmpty()) << "a dance shows guests only";

    // Chat, guests and card are cleared by three separate calls, each by the host's id.
    harem().ClearChatMessage(Host);
    harem().ClearHaremEnterAV(Host);
    harem().ClearCard(Host);
    EXPECT_TRUE(harem().GetAllMessage(Host, 1, false).IsEmpty());
    EXPECT_FALSE(harem().GetHaremCard(Host, 1));
}

TEST_F(Harem, AGiftForFriendlinessOrMoodIsAGiftAndAnyOtherATraining) {
    // GiveGift is called with the model id 101, but the request carries the beauty's own id 5101.
    // The list has to arrive first for the one to be turned into the other.
    Push(wire::SC_HaremBeauty{.infos = {Beauty(101, 5101, 1)}});
    for (const int prop : {10004, 10005}) {
        HaremFunction::GiveGift(101, 25001, prop);
    }
    // The prop decides which request is sent: 10004 and 10005 above send a gift, 10002 sends a
    // training with the item's id.
    HaremFunction::GiveGift(101, 25005, 10002);
    const List<Ref<wire::CS_HaremOperGift>> gifts = Sent<wire::CS_HaremOperGift>();
    ASSERT_EQ(gifts.Count(), 2);
    EXPECT_EQ(gifts[0]->id, 5101);
    EXPECT_EQ(gifts[0]->itemNum, 1);
    ASSERT_EQ(Sent<wire::CS_HaremOperPeiYang>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_HaremOperPeiYang>()[0]->itemId, 25005);
}

// Enters the DialogManager as well, since these tests read what the beauties say in the dialogue
// window.
struct HaremJumps : GameTest {
    HaremJumps() { Enter<PlayerManager, DialogManager, HaremManager>(); }
};

TEST_F(HaremJumps, AnotherLordsCardShowsHisHousedBeautyInHerDialogue) {
    Jumps::Open("ShowPlayersBeauty", {.texts = {"30101"}});
    Pilot::Expect("DialogWindow/box/~\"I am the lady of this house.\"");
    // She speaks the line herself, under her name, rather than a narrator's box.
    Pilot::Expect("DialogWindow/~\"Zhuge Guo\"");
    // The id arrives as text and goes out as a number in a single request.
    ASSERT_EQ(Sent<wire::CS_HaremIds>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_HaremIds>()[0]->playerId, Host);
}

// The card of a lord who plays on this server shows a beauty of his own harem: his first housed
// one for the sample lord, and none for a new lord, who has no beauty.
TEST_F(HaremJumps, ACardOfALordOfThisServerShowsHisOwnHousedBeautyAndANewLordsNone) {
    // This lord does not sign in during the test, so his account is taken from the server and his
    // role is set by hand.
    const Ref<sandbox::Account> guest = Session().server->AccountOf("a new lord of this server");
    guest->hasRole = true;
    Jumps::Open("ShowPlayersBeauty",
                {.texts = {std::to_string(guest->State<sandbox::Lord>().profile.id)}});
    // A window that must not open cannot be waited for. The steps give the answer time to arrive;
    // without them the check would pass before anything could have happened.
    Pilot::Step(3);
    EXPECT_FALSE(UIManager::Instance().FindWindow<DialogWindow>());

    Jumps::Open("ShowPlayersBeauty", {.texts = {std::to_string(Lord)}});
    Pilot::Expect("DialogWindow/~\"Diaochan\"");
    // Both jumps asked the server, the one that showed nothing as well as the one for the
    // signed-in lord himself.
    EXPECT_EQ(Sent<wire::CS_HaremIds>().Count(), 2);
}

// A beauty questioned or met speaks her line under her own name, and the line goes at the end of
// the time that the server gives it; one whose time has passed says nothing.
TEST_F(HaremJumps, AQuestionOrAMeetingShowsTheBeautysLineUntilItsTimeEnds) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    Push(wire::SC_HaremOperAsk{.modelId = 101, .id = 5101, .dialogId = 21508, .endTime = now - 1});
    Pilot::Step(3);
    ASSERT_FALSE(UIManager::Instance().FindWindow<DialogWindow>());

    Push(wire::SC_HaremOperAsk{
        .modelId = 101, .id = 5101, .dialogId = 21508, .endTime = now + 30'000});
    Pilot::Expect("DialogWindow/box/~\"What runs but never walks\"");
    Pilot::Expect("DialogWindow/~\"Diaochan\"");
    // One second more than the 30'000 milliseconds that the line was given.
    Pilot::Wait(31);
    Pilot::ExpectGone("DialogWindow/box");

    Push(wire::SC_HaremOperMeeting{
        .modelId = 101, .id = 5101, .dialogId = 21509, .endTime = now + 60'000});
    Pilot::Expect("DialogWindow/box/~\"walk with me a while\"");
}

TEST_F(HaremJumps, AQuestionsLineThatNoTableHasIsTheServersErrorAndShowsNothing) {
    // Announced before the push, because the error is logged while the message is being handled.
    // The end lies a minute ahead, so the line is missing for its id and not for its time.
    TestLog::ExpectError("a dialogue that no table knows: 8");
    Push(wire::SC_HaremOperAsk{.modelId = 101,
                               .id = 5101,
                               .dialogId = 8,
                               .endTime = UIUtils::ClientTimeMillisecond() + 60'000});
    Pilot::Step(3);
    EXPECT_FALSE(UIManager::Instance().FindWindow<DialogWindow>());
}

TEST_F(HaremJumps, AMapCityListsTheBeautiesItGivesWithoutButtons) {
    Jumps::Open("ShowBeautyList", {.texts = {"105", "x", "109"}});
    const Handle<HaremBeautyWindow> window = UIManager::Instance().FindWindow<HaremBeautyWindow>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isfromCity);
    EXPECT_EQ(window->beautyList, (List<int>{105, 109})) << "what names no beauty is left out";
    // The first id that was kept is the one selected on opening.
    EXPECT_EQ(window->selctedId, 105);
    EXPECT_FALSE(window->cefengBtn->node()->ActiveSelf());
    EXPECT_FALSE(window->bianchuBtn->node()->ActiveSelf());
}

TEST(HaremItems, ARowThatNamesNoBeautyIsLeftOutAndTheRowsAfterItStillCount) {
    // Row 1 gives 101 to item 1. Row 2 is no number and is logged, row 3 is read despite its
    // spaces, row 4 repeats 101 and is logged without replacing item 1, and row 5 is passed over
    // for its kind. That leaves two entries.
    ConfigFacade& tables = TestTables::Install();
    const int harem = static_cast<int>(wire::ItemType::ItemHarem);
    tables.Item = {Share(ItemDefine{.id = 1, .kind = harem, .data = "101"}),
                   Share(ItemDefine{.id = 2, .kind = harem, .data = "girl"}),
                   Share(ItemDefine{.id = 3, .kind = harem, .data = " 102 "}),
                   Share(ItemDefine{.id = 4, .kind = harem, .data = "101"}),
                   Share(ItemDefine{.id = 5, .kind = 0, .data = "103"})};
    // One error is for row 2 and one for row 4. Both are announced before the first call below, as
    // that call is what builds the map.
    TestLog::ExpectError("names no beauty");
    TestLog::ExpectError("存在重复");
    const Dict<int, int>& map = HaremManager::BeautyIdMapItemId();
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map.GetOr(101), 1) << "the first of two rows for one beauty";
    EXPECT_EQ(map.GetOr(102), 3);
    // Adding a row does not touch the map already built. The checks after this call the function
    // again rather than use the reference from before the bake.
    tables.Item.Add(Share(ItemDefine{.id = 6, .kind = harem, .data = "104"}));
    EXPECT_FALSE(HaremManager::BeautyIdMapItemId().ContainsKey(104)) << "kept until a bake";
    TabtoyLoaderExtension::Bake();
    EXPECT_EQ(HaremManager::BeautyIdMapItemId().GetOr(104), 6) << "made anew for new tables";
}

}  // namespace
}  // namespace r47
