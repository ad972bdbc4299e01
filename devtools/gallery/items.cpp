/*
 * Shows the bag, the reward windows and the windows for using items, each over the same sample
 * data. Every entry calls FillBag first, which feeds player and bag messages as if the server had
 * sent them and leaves alone what is already there. The entries then open a window and hand it
 * items looked up in ItemManager by model id, or bare lists of ids and amounts. The feed has to
 * come before any lookup, since the lookups read what the manager holds by then.
 */
#include "texts/items.h"

#include "app/language_manager.h"
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/common/faces/items.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/items/windows/back_pack_window.h"
#include "game/items/windows/game_resource_suplly_window.h"
#include "game/items/windows/hero_and_item_reward_window.h"
#include "game/items/windows/item_by_and_use_window.h"
#include "game/items/windows/item_detail_window.h"
#include "game/items/windows/item_use_dialog_window.h"
#include "game/items/windows/items_gain_window.h"
#include "game/items/windows/reward_view.h"
#include "net/wire/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

using Gallery::Feed;

// A bag of one of each kind that the bag treats apart, the lord's resources, and the level that
// the bag's unlock rule asks for. Only what the server has not sent, so that journeys show the
// real data.
void FillBag() {
    // The message fed here carries currency and resources but no playerData, so the level is
    // answered separately through facts::playerLevel.
    if (!Manager<PlayerManager>().mPlayerData()) {
        facts::playerLevel.Answer(Unowned([] { return std::optional<int>(12); }));
        using enum wire::ItemResType;
        wire::ResourceInfo resources;
        // Only the first entry spells out std::pair: the list's element type is deduced from it,
        // and the bare braces after it are converted to that type.
        for (const auto& [type, amount] :
             {std::pair{Food, 1800}, {Wood, 96400}, {Stone, 41000}, {Iron, 12800}}) {
            resources.resData.Add(Share(wire::ResourceData{.resType = type, .num = amount}));
        }
        Feed(wire::SC_PlayerBaseInfo{
            .currency = Share(wire::Currency{.gold = 2350, .copper = 54000}),
            .resource = Share(std::move(resources))});
    }
    ItemManager& items = Manager<ItemManager>();
    // Checked apart from the player above, as either may have come from the server alone.
    // Returning here also keeps the IsNew marks below off a real bag.
    if (!items.backPack.items.IsEmpty()) {
        return;
    }
    // Pairs of model id and count. 2101, 5001 and 6002 have to stay in the list, because the code
    // below and some entries look them up and use the result at once.
    const std::pair<int, int> held[] = {
        {2012, 3},  {2013, 12}, {2014, 2}, {2101, 59}, {2102, 6},  {3001, 1}, {3003, 4},
        {3006, 27}, {3012, 1},  {3014, 3}, {4001, 1},  {4101, 12}, {4201, 7}, {4301, 1},
        {5001, 34}, {5101, 2},  {5201, 1}, {6001, 2},  {6002, 3},  {6003, 1}, {2017, 2}};
    wire::SC_ItemBagInfo bag;
    // Numbers the stacks in list order, apart from their model ids: 2012 gets 1, 2101 gets 4 and
    // 6002 gets 19.
    std::int64_t uuid = 1;
    for (const auto& [modelId, count] : held) {
        bag.bags.Add(
            Share(wire::SC_ItemAddUpdate{.id = uuid++, .modelId = modelId, .count = count}));
    }
    Feed(std::move(bag));
    // The marks are set on the manager's own items, so they have to follow the feed that brings
    // those items in.
    items.GetItemBaseByModelID(2101)->IsNew = true;
    items.GetItemBaseByModelID(5001)->IsNew = true;
}

int Held(wire::ItemResType type) {
    // A resource type's number doubles as its config id, so resources are counted by the same call
    // as items.
    return Manager<ItemManager>().GetItemNumByConfigId(static_cast<int>(type));
}

}  // namespace

R47_GALLERY_IN(City, BackPackWindow) {
    FillBag();
    UIManager::Instance().OpenWindow<BackPackWindow>();
}

R47_GALLERY_IN(City, BackPackWindow_Choice) {
    FillBag();
    const auto bag = UIManager::Instance().OpenWindow<BackPackWindow>();
    // Takes the id of the item found, not the model id 6002 that it is found by.
    bag->SetChosenItemId(Manager<ItemManager>().GetItemBaseByModelID(6002)->id);
    bag->BackPackUseItem(Manager<ItemManager>().GetItemBaseByModelID(6002), 1);
}

R47_GALLERY_IN(City, ItemUseDialogWindow) {
    FillBag();
    // The 34 equals the count of 5001 in FillBag's list, so the two are to be changed together.
    UIManager::Instance().OpenWindow<ItemUseDialogWindow>(PopUp)->Show(
        Manager<ItemManager>().GetItemBaseByModelID(5001), nullptr, nullptr, 34, true);
}

R47_GALLERY_IN(City, ItemDetailWindow) {
    FillBag();
    UIUtils::OpenItemDetailWindow(2012, true);
}

R47_GALLERY_IN(City, RewardView) {
    FillBag();
    UIUtils::OpenRewardView({{2013, 5}, {2101, 3}, {3014, 1}, {5001, 10}, {4001, 1}, {10, 200}},
                            nullptr, true, false);
}

R47_GALLERY_IN(City, ItemsGainWindow) {
    FillBag();
    UIUtils::ShowItemGotWindow({{2013, 5}, {2101, 3}, {3014, 1}, {10, 200}});
}

// The need is reckoned from what is held, so it stays 1500 above it with real data too. With the
// sample's 1800 food it comes to 3300.
R47_GALLERY_IN(City, GameResourceSupllyWindow) {
    FillBag();
    // A little more than the lord holds, and less than his grain sacks give.
    UIUtils::OpenResourceSupplyWindow(Held(wire::ItemResType::Food) + 1500,
                                      wire::ItemResType::Food);
}

R47_GALLERY_IN(City, GameResourceSuplly2Window) {
    FillBag();
    UIManager::Instance().OpenWindow<GameResourceSuplly2Window>(PopUp)->SetResource(
        static_cast<int>(wire::ItemResType::Food));
}

R47_GALLERY_IN(City, ItemByAndUseWindow) {
    FillBag();
    // The sample bag holds the first three and lacks 3004, so the list mixes held and missing
    // items.
    List<int> hastes = {2101, 2102, 3003, 3004};
    UIManager::Instance().OpenWindow<ItemByAndUseWindow>(PopUp)->Show(hastes);
}

R47_GALLERY_IN(City, UseItemHint) {
    FillBag();
    UIManager::Instance().OpenWindow<UseItemHint>(PopUp)->Init(
        "Move your city to the place you have chosen?", "3001:2", nullptr);
}

R47_GALLERY_IN(City, HeroAndItemRewardWindow) {
    FillBag();
    // The arguments run id, count, type. Only 1001 is passed with type 1; the others have type 0.
    const auto reward = [](int id, int count, int type) {
        return Share(wire::RollReward{.rwId = id, .rwNum = count, .type = type});
    };
    const auto window = UIManager::Instance().OpenWindow<HeroAndItemRewardWindow>();
    window->Show({reward(2013, 5, 0), reward(2101, 2, 0), reward(3014, 1, 0), reward(1001, 1, 1),
                  reward(4201, 3, 0)},
                 nullptr, Localized(Texts::DrawOnce));
    // The time is a moment on the client's clock in milliseconds, here one hour ahead, not a span.
    window->SetOnceCost(3009, 1, UIUtils::ClientTimeMillisecond() + 3'600'000);
    // Comes after Show, which hands over the rewards that there are to skip through.
    window->rewardView->OnSkip();
    // The sparks of the last reward die down.
    Pilot::Wait(1.5F);
}

}  // namespace r47
