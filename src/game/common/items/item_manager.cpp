/*
 * Keeps the player's items in backPack as the server pushes them, answers questions about them and
 * sends item requests. Each push handler updates backPack and then raises OnItemChangeAction,
 * which the red points follow. Queries by config id may read PlayerManager instead, because
 * resources and points are not counted from the bag. The requests do not change backPack
 * themselves: their effect shows in the queries once the server's pushes arrive. A single stack is
 * named by its 64-bit id and its kind by an int config id, and the two must not be mixed.
 */
#include "game/common/items/item_manager.h"

#include "app/manager_registry.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/scene/wait.h"
#include "game/common/player/player_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "net/wire/equipment.h"
#include "net/wire/items.h"
#include "net/wire/quests.h"
#include "texts/items.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_item.h"
#include "ui/badges/red_point_type_utils.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/requests.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(ItemManager);

namespace {

using namespace TabtoyLoaderExtension;
using UIUtils::NormalRequest;

// Compared with isResItem to pick where a count comes from: 1 looks in the player's
// ResourceDataDic, anything above 1 goes to GetPlayerPointNum, and anything below 1 is counted in
// backPack.
constexpr int PlainResource = 1;
constexpr int HeroIconBackgrounds = 7;

// Sorts by the negated grade, so that grade 5 (key -5) comes before grade 3 (key -3). Each item
// must have a table row, which MakeItem ensures for pushed items.
List<Ref<ItemBase>> BestFirst(List<Ref<ItemBase>> items) {
    items.SortBy([](const Ref<ItemBase>& item) { return -item->ItemDefine()->grade; });
    return items;
}

}  // namespace

ItemManager::ItemManager() {
    for (const Ref<ItemDefine>& row : TabtoyLoader::Config().Item) {
        // The first row with an id stays in the map; a later duplicate is only logged.
        if (!ItemConfigMap.TryAdd(row->id, row)) {
            Log::Info("ItemConfigMap: 重复的道具 ID={0}", row->id);
        }
    }
    for (const ItemIconType type :
         {ItemIconType::Item, ItemIconType::Hero, ItemIconType::HeroFrag, ItemIconType::ItemFrag}) {
        // Each type gets an empty map first, so that looking up a type finds an entry even where
        // no backgrounds are listed. Only the Hero map is filled below.
        IconBGMap.Add(type, {});
    }
    for (int index = 1; index <= HeroIconBackgrounds; ++index) {
        // The zero is part of the text: index 1 gives TY016_IconBg01 and 7 gives TY016_IconBg07,
        // while an index of 10 would give TY016_IconBg010.
        IconBGMap[ItemIconType::Hero].Add(index, Format("TY016_IconBg0{0}", index));
    }
}

// Connects this manager to the questions other features ask, so they can get bag counts and badge
// states without calling it directly.
void ItemManager::OnGameDocInit() {
    facts::bagCount.Answer({this, [this](int itemId) { return GetItemNumByConfigId(itemId); }});
    badges::newItem.Answer({this, [this] { return IsNewInBackPack(); }});
    // Also counts VIP items that carry a hero id, since GetItemBaseBySmallKindList walks the whole
    // backPack; the new-item badge above looks only at items in the bag.
    badges::isVipItemUse.Answer(
        {this,
         [this] { return !GetItemBaseBySmallKindList({wire::ItemType::ItemVip}).IsEmpty(); }});
    // These badges depend on OnItemChangeAction, so code that changes backPack must raise it
    // afterwards or they keep their old state.
    RedPointItem::Follow(this, OnItemChangeAction,
                         {RedPointTypeUtils::ItemMainBtn, RedPointTypeUtils::VipMainBtn,
                          RedPointTypeUtils::VipItemBtn});
}

void ItemManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_ItemBagInfo.Add(this, &ItemManager::OnBagInfoMessageGet);
    dispatcher.onSC_ItemAddUpdate.Add(this, &ItemManager::OnItemAddUpdateMes);
    dispatcher.onSC_ItemBodyHero.Add(this, &ItemManager::OnItemBodyHeroMes);
    dispatcher.onSC_ItemUpdateNum.Add(this, &ItemManager::OnItemUpdateNum);
    dispatcher.onSC_ItemDelete.Add(this, &ItemManager::OnItemDeletMes);
}

// Returns null when the pushed model id has no table row, and the handlers then skip the record.
// This is why the queries can use ItemDefine() on items from backPack without testing for null.
Ref<ItemBase> ItemManager::MakeItem(const Ref<wire::SC_ItemAddUpdate>& record) const {
    if (!ToItemDefine.FromServer("an item", record->modelId)) {
        return nullptr;
    }
    return New<NormItem>(record->id, record);
}

// Adds to backPack without clearing it, and neither marks the items new nor shows gain tips. The
// change action is raised once after the loop, not once per item.
void ItemManager::OnBagInfoMessageGet(const Ref<wire::SC_ItemBagInfo>& message) {
    for (const Ref<wire::SC_ItemAddUpdate>& record : message->bags) {
        if (const Ref<ItemBase> item = MakeItem(record)) {
            item->maxStackNum = item->ItemDefine()->addedMax;
            backPack.AddItem(item);
        }
    }
    OnItemChangeAction.Invoke();
}

// Items worn by heroes go into the same backPack as the rest; only the heroId in their record
// tells them apart, and GetItemsInBag filters by it.
void ItemManager::OnItemBodyHeroMes(const Ref<wire::SC_ItemBodyHero>& message) {
    for (const Ref<wire::SC_ItemAddUpdate>& record : message->body) {
        if (const Ref<ItemBase> item = MakeItem(record)) {
            backPack.AddItem(item);
        }
    }
    OnItemChangeAction.Invoke();
}

void ItemManager::OnItemAddUpdateMes(const Ref<wire::SC_ItemAddUpdate>& message) {
    if (const Ref<ItemBase> item = MakeItem(message)) {
        item->maxStackNum = item->ItemDefine()->addedMax;
        // Must be tested before AddItem, which stores the id and would make each item look already
        // known.
        if (!backPack.items.ContainsKey(message->id)) {
            item->IsNew = true;
            // An item that arrives already on a hero is marked new but shows no gain tip.
            if (message->heroId == 0) {
                ShowGainTip(message->modelId, message->count);
            }
        }
        // A new model id moves the item to its new group, so that counts by the old one drop it.
        backPack.AddItem(item);
    }
    OnItemChangeAction.Invoke();
}

void ItemManager::OnItemUpdateNum(const Ref<wire::SC_ItemUpdateNum>& message) {
    if (const Ref<ItemBase> item = GetItemBaseByID(message->itemId)) {
        // The message carries the new total, not the difference. With 3 held and a push of 10, the
        // item becomes new and the tip shows 7; a push of 2 just lowers the count.
        if (message->num > item->ItemNumer()) {
            item->IsNew = true;
            if (showItemTips) {
                ShowGainTip(static_cast<int>(item->ModelID()), message->num - item->ItemNumer());
            }
        }
        // Comes after the comparison and the tip, since both need the old count.
        item->SetItemNumer(message->num);
    } else {
        Log::Error("mes 物品数量变更时接受到未拥有的物品 Id:{0}", message->itemId);
    }
    OnItemChangeAction.Invoke();
}

void ItemManager::OnItemDeletMes(const Ref<wire::SC_ItemDelete>& message) {
    // Deleting an unknown id is only logged, and the change action is still raised.
    if (backPack.items.ContainsKey(message->itemId)) {
        backPack.DeletItem(message->itemId);
    } else {
        Log::Info("删除了不存在的物品");
    }
    OnItemChangeAction.Invoke();
}

void ItemManager::ShowGainTip(int configId, int count) {
    UIUtils::SimpleItemTips(configId, count, UIUtils::ItemTipsInterval, UIUtils::ItemTipsFadeTime);
}

// A heroId of 0 means that no hero wears the item, so this is the part of backPack the player sees
// as the bag.
List<Ref<ItemBase>> ItemManager::GetItemsInBag() const {
    return backPack.items.Values().Where(
        [](const Ref<ItemBase>& item) { return item->itemData->heroId == 0; });
}

bool ItemManager::IsNewInBackPack() const {
    return GetItemsInBag().Exists([](const Ref<ItemBase>& item) { return item->IsNew; });
}

// Gives each bigKind once, however many new items share it; items worn by heroes do not count.
HashSet<int> ItemManager::NewItemKinds() const {
    HashSet<int> kinds;
    for (const Ref<ItemBase>& item : GetItemsInBag()) {
        if (item->IsNew) {
            kinds.Add(item->ItemDefine()->bigKind);
        }
    }
    return kinds;
}

List<Ref<ItemBase>> ItemManager::GetItemsByItemType(wire::ItemType itemType) const {
    return GetItemBaseBySmallKindList({itemType});
}

// Includes worn items. A type listed twice would return its items twice, because each entry of the
// list is compared in turn.
List<Ref<ItemBase>> ItemManager::GetItemBaseBySmallKindList(
    const List<wire::ItemType>& itemTypeList) const {
    List<Ref<ItemBase>> found;
    for (const auto& [uuid, item] : backPack.items) {
        for (const wire::ItemType type : itemTypeList) {
            if (item->ItemDefine()->kind == static_cast<int>(type)) {
                found.Add(item);
            }
        }
    }
    return found;
}

// Only outfits worn by this hero, highest grade first. Other kinds of item with the same heroId
// are left out.
List<Ref<ItemBase>> ItemManager::GetItemOnHero(int heroID) const {
    return BestFirst(backPack.items.Values().Where([&](const Ref<ItemBase>& item) {
        return item->itemData->heroId == heroID &&
               item->ItemDefine()->kind == static_cast<int>(wire::ItemType::ItemOutfit);
    }));
}

// Covers items of any kind on any hero and, unlike GetItemOnHero, does not sort them.
List<Ref<ItemBase>> ItemManager::GetEquipedItemOnHero() const {
    return backPack.items.Values().Where(
        [](const Ref<ItemBase>& item) { return item->itemData->heroId > 0; });
}

// Searches only the bag, so a piece another hero is wearing is not among the results.
List<Ref<ItemBase>> ItemManager::GetItemByHeroPosition(ItemBase::BodyPart bodyPart) const {
    return BestFirst(GetItemsInBag().Where([&](const Ref<ItemBase>& item) {
        return item->ItemDefine()->position == static_cast<int>(bodyPart);
    }));
}

// Chooses between resource, points and bag in the same order as GetItemNumByConfigId. Keep the two
// in step, or the list and the count for one id will disagree.
List<Ref<ItemBase>> ItemManager::GetItemBaseListByConfigId(int itemConfigId) const {
    const Ref<ItemDefine> row = ToItemDefine(itemConfigId);
    if (!row) {
        return {};
    }
    // Resources have no stack in backPack, so one item is built to carry the count. Its id is 0,
    // which no caller should use to look it up or to name it in a request.
    const auto madeUp = [&](int count) -> List<Ref<ItemBase>> {
        return {
            New<NormItem>(0, Share(wire::SC_ItemAddUpdate{.modelId = row->id, .count = count}))};
    };
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    // A plain resource's config id doubles as its ItemResType value, hence the cast. If the player
    // has no entry for it, the search goes on to the bag.
    if (row->isResItem == PlainResource && itemConfigId != 0 && player) {
        if (const Ref<ResourceInfoItem> entry =
                player->ResourceDataDic.GetOr(static_cast<wire::ItemResType>(itemConfigId))) {
            return madeUp(entry->Num());
        }
    }
    // Returns one item even when the player has 0 points, so a non-empty list does not prove that
    // anything is held.
    if (row->isResItem > PlainResource) {
        return madeUp(GetPlayerPointNum(row));
    }
    // itemDic groups the items by config id and then by their own id; no group means none are
    // held.
    const auto* group = backPack.itemDic.Find(itemConfigId);
    return group ? group->Values() : List<Ref<ItemBase>>();
}

// Gives whichever item comes first in the list, or null if the list is empty. For resources and
// points it is a made-up item with id 0.
Ref<ItemBase> ItemManager::GetItemBaseByModelID(int itemConfigId) const {
    return GetItemBaseListByConfigId(itemConfigId).GetOr(0);
}

int ItemManager::GetItemNumByConfigId(int itemConfigId) const {
    const Ref<ItemDefine> row = ToItemDefine(itemConfigId);
    if (!row) {
        return 0;
    }
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    if (row->isResItem == PlainResource && itemConfigId != 0 && player) {
        if (const Ref<ResourceInfoItem> entry =
                player->ResourceDataDic.GetOr(static_cast<wire::ItemResType>(itemConfigId))) {
            return entry->Num();
        }
    }
    if (row->isResItem > PlainResource) {
        return GetPlayerPointNum(row);
    }
    const auto* group = backPack.itemDic.Find(itemConfigId);
    if (!group) {
        return 0;
    }
    // Adds up the stacks: 99, 99 and 5 give 203. There is no test of heroId, so worn items count
    // too.
    int count = 0;
    for (const auto& [uuid, item] : *group) {
        count += item->ItemNumer();
    }
    return count;
}

// Reads points from the player's records by item id. Without a PlayerManager, or before the needed
// record has arrived, the answer is 0.
int ItemManager::GetPlayerPointNum(const Ref<ItemDefine>& itemDefine) const {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    if (!player) {
        return 0;
    }
    // Before the first profile push the player holds none of these.
    const Ref<wire::PlayerData> profile = player->mPlayerData();
    const Ref<wire::ResourceInfo> points = player->resource;
    // By item id: the first three in the profile, the others in the resource record.
    switch (itemDefine->id) {
    case 21:
        return profile ? static_cast<int>(profile->experience) : 0;
    case 25:
        return profile ? profile->action : 0;
    case 26:
        return profile ? profile->energy : 0;
    default:
        break;
    }
    // Tested only now because ids 21, 25 and 26 need the profile alone and must be answered even
    // without the resource record.
    if (!points) {
        return 0;
    }
    switch (itemDefine->id) {
    case 23:
        return points->gangHonor;
    case 24:
        return points->gangFeats;
    case 27:
        return points->prestige;
    case 28:
        return points->honorScore;
    case 30:
        return points->waidiEvil;
    case 36:
        return points->visitScore;
    case 38:
        return points->jingjidian;
    case 42:
        return points->jlzPoint;
    case 44:
        return points->kfgx;
    case 49:
        return points->starStone;
    case 50:
        return points->diceturnrollpoint;
    case 52:
        return points->springDiceScore;
    // An id without a case counts as 0, so a new item whose isResItem is above 1 also needs a case
    // in one of these switches.
    default:
        return 0;
    }
}

Ref<GemMakeDefine> ItemManager::HighGemIdByLowGemId(int lowId) const {
    // Most items are no gems.
    return ToGemMakeDefine.Find(lowId);
}

void ItemManager::OpenBackPackWindow() {
    UIManager::Instance().OpenWindowReturnWin("BackPackWindow");
}

Task<void> ItemManager::test(List<std::string> cmds) { co_await testOneArg(cmds.GetOr(0), cmds); }

Task<void> ItemManager::testOneArg(std::string, List<std::string>) { co_return; }

Task<std::string> ItemManager::TestAwait() {
    co_await Wait::Seconds(5);
    UIUtils::SimpleTips(Texts::FiveSecondsPassed);
    co_return "five sec";
}

std::string ItemManager::TestStr() {
    UIUtils::SimpleTips("hhh");
    return "h";
}

// Searches the map built in the constructor. An unknown id logs a warning and returns null, which
// the caller has to handle.
Ref<ItemDefine> ItemManager::GetItemDefineByID(int itemID) const {
    const Ref<ItemDefine> row = ItemConfigMap.GetOr(itemID);
    if (!row) {
        Log::Warning("配置表错误 对应ID的物品找不到:{0}", itemID);
    }
    return row;
}

List<Ref<ItemDefine>> ItemManager::GetItemDefinesByKind(wire::ItemType itemType) {
    return TabtoyLoader::Config().Item.Where(
        [&](const Ref<ItemDefine>& row) { return row->kind == static_cast<int>(itemType); });
}

Ref<Sprite> ItemManager::GetSpriteByConfigID(int configId) const {
    return UIUtils::GetItemIconByConfigID(configId);
}

Ref<GlobalConfigDefine> ItemManager::GetGlobalConfig(std::string_view) const {
    return TabtoyLoader::Config().GlobalConfig.GetOr(0);
}

// Needs the id of a stack, not a config id. The result tells only whether the server accepted; the
// new count comes with a later push.
Task<bool> ItemManager::UseItemByID(std::int64_t itemID, int number) {
    Log::Info("using item id:{0}", itemID);
    const bool used = co_await NormalRequest(wire::CS_UseItem{.id = itemID, .num = number});
    if (used) {
        Log::Info("使用成功");
    }
    co_return used;
}

// In each pair x is a config id and y a count. The first item found stands for its kind in the
// message, and id 0 is sent when there is none.
Task<bool> ItemManager::UseItemByIDMany(List<IntPair> items) {
    wire::CS_UseItemMany message;
    for (const IntPair& pair : items) {
        const Ref<ItemBase> first = GetItemBaseByModelID(pair.x);
        message.item.Add(Share(wire::UseItemMany{.id = first ? first->id : 0, .itemNum = pair.y}));
    }
    const bool used = co_await NormalRequest(std::move(message));
    if (used) {
        Log::Info("使用成功");
    }
    co_return used;
}

Task<bool> ItemManager::TakeAppartItem(Ref<ItemBase> item, int num) {
    return NormalRequest(wire::CS_ItemCut{.itemId = item->id, .num = num});
}

// Sends the config id of the fragment, unlike the neighbouring requests, which name one stack by
// its own id.
Task<bool> ItemManager::ComposeHero(Ref<ItemBase> item, int num) {
    return NormalRequest(wire::CS_ItemFragMake{.index = item->ItemDefine()->id, .num = num});
}

Task<bool> ItemManager::DressItem(Ref<ItemBase> item, int heroID) {
    return DressItem(item->id, heroID);
}

Task<bool> ItemManager::DressItem(std::int64_t id, int heroID) {
    return NormalRequest(wire::CS_ItemDress{.id = id, .heroId = heroID});
}

// Dressing onto hero 0 takes the item off, matching the heroId of 0 that marks items in the bag.
Task<bool> ItemManager::RemoveItemOnHero(Ref<ItemBase> item) { return DressItem(item->id, 0); }

Task<bool> ItemManager::EquipGem(std::int64_t itemUuid, int pos, std::int64_t gemId) {
    return NormalRequest(wire::CS_EquipGem{.itemId = itemUuid, .pos = pos, .itemIdGem = gemId});
}

Task<bool> ItemManager::EquipGemHole(Ref<ItemBase> item, int holePosition) {
    return NormalRequest(wire::CS_EquipGemHole{.itemId = item->id, .pos = holePosition});
}

// Shows the failure tip itself, so a caller needs the result only to decide what to do next.
Task<bool> ItemManager::UpgradeGemInEquip(std::int64_t equipId, int pos) {
    const bool upgraded =
        co_await NormalRequest(wire::CS_EquipGemUp{.itemId = equipId, .pos = pos});
    if (!upgraded) {
        UIUtils::SimpleTips(Texts::OperationFailed);
    }
    co_return upgraded;
}

// Sends the message and waits for the server's verdict. A missing reply or a state other than
// OperSuccess gives null; otherwise the result is the item as it now stands, which callers should
// use in place of the one they passed in.
Task<Ref<ItemBase>> ItemManager::ItemRequest(AnyMessage message, std::int64_t uuid) {
    const auto reply = co_await Request<wire::SC_OperState>(message, OnFailure::GiveNull);
    if (!reply || reply->state != UIUtils::OperSuccess) {
        co_return nullptr;
    }
    // Ask anew: the pushes before the reply may have replaced the item, or a logout the manager.
    const Handle<ItemManager> manager = FindManager<ItemManager>();
    co_return manager ? manager->GetItemBaseByID(uuid) : nullptr;
}

Task<Ref<ItemBase>> ItemManager::EquipUpLv(Ref<ItemBase> item, int oper) {
    return ItemRequest(wire::CS_EquipUpLv{.itemId = item->id, .isQuick = oper}, item->id);
}

Task<Ref<ItemBase>> ItemManager::EquipQHLv(Ref<ItemBase> item, int oper) {
    return ItemRequest(wire::CS_EquipQHLv{.itemId = item->id, .isQuick = oper}, item->id);
}

Task<Ref<ItemBase>> ItemManager::EquipFumo(Ref<ItemBase> item, int pos) {
    return ItemRequest(wire::CS_EquipFumo{.itemId = item->id, .pos = pos}, item->id);
}

// Drops the result of UseItemByID, so the caller cannot tell whether the use succeeded.
void ItemManager::UseItem(const Ref<ItemBase>& item, int num) { UseItemByID(item->id, num); }

// Sends without waiting for a reply; there is no result to check here.
void ItemManager::BuyAddUseResItem(int itemID, int num) {
    ServerConnector::SendToGameSvr(wire::CS_BuyAndUseItem{.itemId = itemID, .itemNum = num});
}

void ItemManager::BuyResByGold(wire::ItemResType t, int num) {
    ServerConnector::SendToGameSvr(wire::CS_BuyRes{.resId = static_cast<int>(t), .resNum = num});
}

// Shows a tip when no reply comes and still returns null, so callers must test the result but need
// no message of their own.
Task<Ref<wire::SC_SeasonTargetPanel>> ItemManager::GetMilityPanelMes() {
    const auto reply = co_await Request<wire::SC_SeasonTargetPanel>(wire::CS_SeasonTargetPanel{},
                                                                    OnFailure::GiveNull);
    if (!reply) {
        UIUtils::SimpleTips(Texts::PanelUnavailable);
    }
    co_return reply;
}

// The request and reply names differ here: CS_SeasonTargetInfo is answered by
// SC_SeasonTaskActivityInfo. Changing either type alone breaks the pairing.
Task<Ref<wire::SC_SeasonTaskActivityInfo>> ItemManager::GetMilityWeekMes() {
    const auto reply = co_await Request<wire::SC_SeasonTaskActivityInfo>(
        wire::CS_SeasonTargetInfo{}, OnFailure::GiveNull);
    if (!reply) {
        UIUtils::SimpleTips(Texts::PanelUnavailable);
    }
    co_return reply;
}

Task<bool> ItemManager::GetMilityTaskReward(int id, int week, int taskId) {
    return NormalRequest(wire::CS_SeasonTargetReward{.id = id, .week = week, .taskId = taskId});
}

Task<bool> ItemManager::GetLevelReward(int level) {
    return NormalRequest(wire::CS_GetSeasonTarget{.level = level});
}

Task<bool> ItemManager::BuySeasonTarget(bool useGold) {
    // Type 1 pays with gold and 2 is the other way of buying.
    return NormalRequest(wire::CS_BuySeasonTarget{.type = useGold ? 1 : 2});
}

Task<bool> ItemManager::GetWeekReward(int week) {
    return NormalRequest(wire::CS_GetSeasonTargetWeek{.week = week});
}

Task<bool> ItemManager::SeasonTargetSign(int) { return NormalRequest(wire::CS_SeasonTargetSign{}); }

// Returns null on failure without a tip, unlike the two panel requests above.
Task<Ref<wire::SC_SeasontargetRedPoint>> ItemManager::GetSeasonTargetRedPoint() {
    return Request<wire::SC_SeasontargetRedPoint>(wire::CS_SeasontargetRedPoint{},
                                                  OnFailure::GiveNull);
}

// Matches the grade exactly, so asking for grade 3 leaves out grade 4. Items on heroes are skipped
// by GetItemsInBag.
List<Ref<ItemBase>> UIUtils::GetDebrisInBag(int grade) {
    return Manager<ItemManager>().GetItemsInBag().Where([&](const Ref<ItemBase>& item) {
        const Ref<ItemDefine> row = item->ItemDefine();
        return row->kind == static_cast<int>(wire::ItemType::ItemHerosp) && row->grade == grade;
    });
}

Task<bool> ItemManager::FastBuy(int itemId, int count, Handle<Object> asker) {
    const Ref<wire::SC_FastBuyItem> reply = co_await Request<wire::SC_FastBuyItem>(
        wire::CS_FastBuyItem{.itemId = itemId, .itemNum = count}, OnFailure::GiveNull, asker);
    // Only a result of 1 counts as bought. The null test comes first, so a failed request gives
    // false.
    co_return reply && reply->result == 1;
}

// Works like FastBuy but has its own pair of messages, so the two replies are not interchangeable.
Task<bool> ItemManager::FastBuyById(int itemId, int count, Handle<Object> asker) {
    const Ref<wire::SC_FastBuyItemById> reply = co_await Request<wire::SC_FastBuyItemById>(
        wire::CS_FastBuyItemById{.itemId = itemId, .itemNum = count}, OnFailure::GiveNull, asker);
    co_return reply && reply->result == 1;
}

// Here boxId is the stack's own 64-bit id and chosen holds item ids. The list is moved into the
// message, and no reply is awaited.
void ItemManager::OpenChoiceBox(std::int64_t boxId, int count, List<int> chosen) {
    ServerConnector::SendToGameSvr(
        wire::CS_UseFreeBox{.id = boxId, .num = count, .itemIds = std::move(chosen)});
}

}  // namespace r47
