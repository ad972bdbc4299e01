// The bag: every owned item as the server's pushes describe it, the counts of items, resources and
// points by item id, and the item requests.
#pragma once

#include "app/base_manager.h"
#include "bundles/material_pool.h"
#include "game/common/items/item_base.h"
#include "ui/utils/icons.h"

namespace r47 {

class Sprite;

namespace wire {
struct SC_SeasonTargetPanel;
struct SC_SeasonTaskActivityInfo;
struct SC_SeasontargetRedPoint;
}  // namespace wire

class ItemManager : public BaseManager {
public:
    static constexpr std::string_view NotFoundIconName = UIUtils::NotFoundIconName;

    ItemManager();

    // Pushes; each ends by announcing the change. Public, so that tools can add an item.
    void OnBagInfoMessageGet(const Ref<wire::SC_ItemBagInfo>& message);
    void OnItemBodyHeroMes(const Ref<wire::SC_ItemBodyHero>& message);
    void OnItemAddUpdateMes(const Ref<wire::SC_ItemAddUpdate>& message);
    void OnItemUpdateNum(const Ref<wire::SC_ItemUpdateNum>& message);
    void OnItemDeletMes(const Ref<wire::SC_ItemDelete>& message);

    // The tip of an item received.
    static void ShowGainTip(int configId, int count);

    // Lists are new; their order is that of the store unless said otherwise.
    List<Ref<ItemBase>> GetItemsInBag() const;
    bool IsNewInBackPack() const;
    HashSet<int> NewItemKinds() const;
    List<Ref<ItemBase>> GetItemsByItemType(wire::ItemType itemType) const;
    // An item that matches two entries is listed twice.
    List<Ref<ItemBase>> GetItemBaseBySmallKindList(const List<wire::ItemType>& itemTypeList) const;
    // Equipment only, the best first.
    List<Ref<ItemBase>> GetItemOnHero(int heroID) const;
    List<Ref<ItemBase>> GetEquipedItemOnHero() const;
    // What the bag holds for a body slot, the best first.
    List<Ref<ItemBase>> GetItemByHeroPosition(ItemBase::BodyPart bodyPart) const;
    Ref<ItemBase> GetItemBaseByID(std::int64_t id) const { return backPack.items.GetOr(id); }
    Ref<ItemBase> GetItemBaseInHeroAndBag(std::int64_t id) const { return GetItemBaseByID(id); }
    // A resource or point counter gives one made-up item of uuid 0 that holds its amount.
    List<Ref<ItemBase>> GetItemBaseListByConfigId(int itemConfigId) const;
    Ref<ItemBase> GetItemBaseByModelID(int itemConfigId) const;
    // In the bag and on heroes, or as a resource or point counter.
    int GetItemNumByConfigId(int itemConfigId) const;
    int GetPlayerPointNum(const Ref<ItemDefine>& itemDefine) const;
    Ref<GemMakeDefine> HighGemIdByLowGemId(int lowId) const;
    // Over the window on top, which is hidden.
    static void OpenBackPackWindow();

    // Hooks of the developers' item scene, which change nothing.
    Task<void> test(List<std::string> cmds);
    static Task<void> testOneArg(std::string cmd, List<std::string> cmds);
    static Task<std::string> TestAwait();
    static std::string TestStr();

    // Null, with a warning, for an id without a row.
    Ref<ItemDefine> GetItemDefineByID(int itemID) const;
    // In table order.
    static List<Ref<ItemDefine>> GetItemDefinesByKind(wire::ItemType itemType);
    Ref<Sprite> GetSpriteByConfigID(int configId) const;
    // The one row of constants; the name is not read.
    Ref<GlobalConfigDefine> GetGlobalConfig(std::string_view configName) const;

    // Requests. Those that give a truth value are true on the server's yes; all of them await the
    // common reply, so await one before sending the next.
    Task<bool> UseItemByID(std::int64_t itemID, int number);
    // By config id and count; each is sent with the uuid of its first stack.
    Task<bool> UseItemByIDMany(List<IntPair> items);
    Task<bool> TakeAppartItem(Ref<ItemBase> item, int num);
    Task<bool> ComposeHero(Ref<ItemBase> item, int num);
    // Buys items for gold, by the row of the fast purchase or by the item's id; each yes is taken
    // while `asker` lives.
    static Task<bool> FastBuy(int itemId, int count, Handle<Object> asker);
    static Task<bool> FastBuyById(int itemId, int count, Handle<Object> asker);
    // Opens a box of choice with the items chosen from it; the bag's pushes bring them.
    static void OpenChoiceBox(std::int64_t boxId, int count, List<int> chosen);
    Task<bool> DressItem(Ref<ItemBase> item, int heroID);
    Task<bool> DressItem(std::int64_t id, int heroID);
    Task<bool> RemoveItemOnHero(Ref<ItemBase> item);
    Task<bool> EquipGem(std::int64_t itemUuid, int pos, std::int64_t gemId);
    Task<bool> EquipGemHole(Ref<ItemBase> item, int holePosition);
    // Tells the player of a failure.
    Task<bool> UpgradeGemInEquip(std::int64_t equipId, int pos);
    // These give the item as the store holds it after the reply, or null.
    Task<Ref<ItemBase>> EquipUpLv(Ref<ItemBase> item, int oper);
    Task<Ref<ItemBase>> EquipQHLv(Ref<ItemBase> item, int oper);
    Task<Ref<ItemBase>> EquipFumo(Ref<ItemBase> item, int pos);
    // These wait for nothing: the pushes tell the outcome.
    void UseItem(const Ref<ItemBase>& item, int num);
    void BuyAddUseResItem(int itemID, int num);
    void BuyResByGold(wire::ItemResType t, int num);

    // The season targets. The replies are null when none came.
    static Task<Ref<wire::SC_SeasonTargetPanel>> GetMilityPanelMes();
    static Task<Ref<wire::SC_SeasonTaskActivityInfo>> GetMilityWeekMes();
    static Task<bool> GetMilityTaskReward(int id, int week, int taskId);
    static Task<bool> GetLevelReward(int level);
    static Task<bool> BuySeasonTarget(bool useGold);
    static Task<bool> GetWeekReward(int week);
    static Task<bool> SeasonTargetSign(int week);
    static Task<Ref<wire::SC_SeasontargetRedPoint>> GetSeasonTargetRedPoint();

    void OnGameDocInit() override;

    Dict<std::int64_t, Ref<ItemDefine>> ItemConfigMap;
    Event<> OnItemChangeAction;
    // Shared by the masks of item and head icons.
    MaterialPool itemMatPool;
    BackPack backPack;
    // Off while a feature shows its rewards its own way.
    bool showItemTips = true;
    Dict<ItemIconType, Dict<int, std::string>> IconBGMap;

private:
    void AddListener(MessageDispatcher& dispatcher) override;

    // Null, with the error, for a record whose model the table lacks.
    Ref<ItemBase> MakeItem(const Ref<wire::SC_ItemAddUpdate>& record) const;
    Task<Ref<ItemBase>> ItemRequest(AnyMessage message, std::int64_t uuid);
};

namespace UIUtils {

// The hero fragments of a grade in the bag, in its order.
List<Ref<ItemBase>> GetDebrisInBag(int grade);

}  // namespace UIUtils
}  // namespace r47
