/*
 * Checks the banquet below its window, first on HeroPartyManager alone and then over messages with
 * the sandbox server. The model is driven by direct calls, and a recording listener turns its
 * callbacks into one string. The server tests go through BarManager: a handler is added to its
 * PartyInfo or PartyHeroInfo, a request is sent, and the test reads what the handler stored.
 * Handlers have to be in place before the request, or the answer could pass unseen.
 */
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "game/common/heroes/bar_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/hero_party_manager.h"
#include "net/wire/heroes.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

struct Recorder : PartyListener {
    void OnSelectChanged() override { heard += "select "; }
    void OnOneHeroDataChanged(int heroID) override { heard += Format("one {0} ", heroID); }
    void OnAllDataChanged() override { heard += "all"; }
    std::string heard;
};

struct Banquet : GameTest {
    Banquet() { Enter<PlayerManager, ItemManager, HeroTrainManager, BarManager>(); }
};

TEST_F(Banquet, TheModelTellsItsListenersAndKnowsTheGuests) {
    HeroPartyManager party;
    Recorder recorder;
    party.Listeners.Add(&recorder);
    EXPECT_FALSE(party.GetSelectedHero());
    party.SetSelectedHeroConfigId(1009);
    party.CallListenersOneHeroData(1009);
    party.CallListenersAllHeroData();
    // One string checks order and number at once: a second select from either later call would
    // fail it.
    EXPECT_EQ(recorder.heard, "select one 1009 all");
    EXPECT_EQ(party.GetSelectedHero()->id, 1009);
    EXPECT_EQ(party.GetHeroFeel(1009), 0);
    // The favour starts at 0, so 1000 is put in by hand to make the gift end in the tip about
    // favour.
    party.ChangeHeroFeel(1009, 1000);
    Pilot::Await(party.GiveItemToHero(1009, 4531));
    Pilot::Expect(R"(~"favour")");
}

TEST_F(Banquet, AGiftRaisesFavourAndAFullFavourRecruits) {
    Ref<wire::SC_PartyInfo> list;
    Manager<BarManager>().PartyInfo.Add(
        Unowned([&](const Ref<wire::SC_PartyInfo>& info) { list = info; }));
    BarManager::AskParty();
    Pilot::WaitUntil([&] { return list != nullptr; }, "the guest list");
    ASSERT_FALSE(list->info.IsEmpty());
    // The lord lacks Fa Zheng and Jian Yong, who come first.
    const Ref<wire::PartyHeroInfo> guest = list->info.First();
    // A hero owned beforehand would make the check after TakeGuest meaningless.
    EXPECT_FALSE(Manager<HeroTrainManager>().GetHeroById(guest->heroId));

    Ref<wire::SC_PartyHeroInfo> update;
    Manager<BarManager>().PartyHeroInfo.Add(
        Unowned([&](const Ref<wire::SC_PartyHeroInfo>& info) { update = info; }));
    sandbox::Grant(Session(), {{4532, 20}});
    Settle();
    // The handler keeps just the latest push, so the comparison after the loop covers the four
    // gifts together. It needs guest to hold the favour first listed.
    for (int i = 0; i < 4; ++i) {
        Pilot::Await(BarManager::GiveGift(guest->heroId, 4532));
    }
    ASSERT_TRUE(update);
    EXPECT_GT(update->info->feel, guest->feel);
    EXPECT_TRUE(Pilot::Await(BarManager::TakeGuest(guest->heroId)));
    EXPECT_TRUE(Manager<HeroTrainManager>().GetHeroById(guest->heroId));
    // A costTime of -1 marks a guest as won.
    EXPECT_EQ(update->info->costTime, -1);
}

TEST_F(Banquet, ANewListOfGuestsSpendsTheToken) {
    int lists = 0;
    Manager<BarManager>().PartyInfo.Add(Unowned([&](const Ref<wire::SC_PartyInfo>&) { ++lists; }));
    const int token = TabtoyLoader::GlobalConfig()->partyTokenId;
    sandbox::Grant(Session(), {{token, 1}});
    Settle();
    // Read after the grant, so that the test holds whatever number the account began with.
    const int held = Manager<ItemManager>().GetItemNumByConfigId(token);
    BarManager::RefreshParty(token);
    Pilot::WaitUntil([&] { return lists == 1; }, "the new guest list");
    const List<Ref<wire::CS_RefreshPartyList>> sent = Sent<wire::CS_RefreshPartyList>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->itemId, token);
    EXPECT_EQ(Manager<ItemManager>().GetItemNumByConfigId(token), held - 1);
}

}  // namespace
}  // namespace r47
