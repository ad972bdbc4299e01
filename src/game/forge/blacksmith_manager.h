// The blacksmith: the mirror of the making queue, the two making requests, and the lookups that the
// blacksmith and equipment screens make into the level table of equipment and into gem data.
#pragma once

#include "app/base_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/equipment.h"
#include "config/tables/items.h"
#include "core/listeners.h"
#include "game/common/items/equip_tables.h"
#include "net/wire/equipment.h"

namespace r47 {

class ItemBase;

// The blacksmith's functions, which are also the rows of BlackSmithLv and the tabs of its window.
enum class BlackSmithType {
    Make = 1,
    Gem = 2,
    TakeOpart = 3,
    Composite = 4,
    Reciycling = 5,
    GemMake = 6
};

// One running job, with the device's clock when its push came.
struct ItemMakeEntity {
    Ref<wire::ItemMakeData> ItemMakeData;
    double LastRefreshTine = 0;
};

// One level row of one kind of equipment; its attributes are parsed on first use.
class EquipBaseEntity : public Object {
public:
    explicit EquipBaseEntity(Ref<EquipUpDefine> row) : DefineData(std::move(row)) {}

    // Property id to value.
    const Dict<int, float>& EquiAtrrs();

    Ref<EquipUpDefine> DefineData;

private:
    std::optional<Dict<int, float>> _equiAtrrs;
};

// What a gem's data says: the body positions it fits and its attributes.
struct GemDefineEntity {
    Ref<ItemDefine> GemDefine;
    List<int> PosList;
    List<IntPair> AttrList;
};

class IBlaskSmithListener : public IListener {
public:
    // After each push of the making queue.
    virtual void OnItemMakeDataChange() = 0;
};

class BlackSmithManager : public BaseManager {
public:
    BlackSmithManager();

    // The first job of the last push, the one the screens show.
    std::optional<ItemMakeEntity> GetInMakeItemMakeData() const;
    // Negative once the end has passed; counted on the device's clock from the push.
    static int GetNeedTimeSecond(const ItemMakeEntity& entity);
    // True on the server's yes; a refusal says so.
    Task<bool> MakeEquip(int itemMakeId, bool makeByGold);
    // Asks for the gold price first; the callback hears whether the job was finished.
    void SpeedUp(const ItemMakeEntity& entity, Action<bool> onSpeedUpEnd = nullptr);
    // Collects a finished job.
    Task<bool> CollectMade(std::int64_t generateId);
    // Makes as many as the fragments allow, or one.
    Task<bool> Compose(int fragmentId, bool all);
    // One piece of equipment, or all of some grades: of the hero fragments with `heroFragments`.
    Task<bool> TakeApart(std::int64_t itemId);
    Task<bool> TakeApartGrades(List<int> grades, bool heroFragments);
    Task<bool> Recycle(std::int64_t itemId);
    Task<bool> RecycleGrades(List<int> grades);
    // What recycling the piece would give, taken while `asker` lives.
    Task<Ref<wire::SC_GetCutResult>> RecyclePreview(std::int64_t itemId, Handle<Object> asker);
    // Higher gems from the stack of lower ones.
    Task<bool> MakeGems(std::int64_t lowId, int count, Handle<Object> asker);
    // Puts the pieces on the hero, or with hero 0 takes them off.
    Task<bool> DressAll(int heroId, List<std::int64_t> ids);
    // A step of a hero's exclusive treasure, or all the steps its materials allow; a star.
    Task<bool> EquipOnlyUp(std::int64_t itemId, bool quick);
    Task<bool> EquipOnlyStarUp(std::int64_t itemId);
    void OnItemMakeFinish() {}
    // The gold that finishing `seconds` of waiting costs; none while gold has no worth.
    static std::optional<int> GoldForSeconds(double seconds);

    static std::optional<std::string> GetAttrNameOfEquip(int attrId);
    Ref<EquipBaseEntity> GetEquipAtr(int pos, int quatity, int type, int lv, bool showLoger) const;
    // At the level, of the first quality in table order that has it.
    Ref<EquipBaseEntity> GetEquipByLv(int pos, int type, int lv, bool showLoger) const;
    // The level that the table lists first for the key.
    Ref<EquipBaseEntity> GetEquipBaseLvEntity(int pos, int quatity, int type) const;

    // Logs and gives nothing for data that does not parse.
    static std::optional<GemDefineEntity> GetGemEntity(const Ref<ItemDefine>& gem);
    // The name and value of the gem's first attribute.
    static std::optional<std::pair<std::string, int>> GetAttrNameAndNumberOfGem(
        const std::optional<GemDefineEntity>& gem);
    // The socket at a position, from 1.
    static Ref<wire::EquipCellBean> GetGemBean(const Ref<ItemBase>& item, int pos);
    // Whether the player holds what opening the socket costs.
    static bool IsCanHole(const Ref<ItemBase>& equip, int pos);

    Dict<std::int64_t, ItemMakeEntity> ItemMakeEntities;
    ListenersFacecade<IBlaskSmithListener> ListenersFacecade;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void OnItemMakeDataGet(const Ref<wire::SC_ItemMakeInfo>& message);
    Task<> ConfirmSpeedUp(std::int64_t generateId, int needGold, int goldHave,
                          Action<bool> onSpeedUpEnd);

    // Position, type, quality, level.
    Dict<int, Dict<int, Dict<int, Dict<int, Ref<EquipBaseEntity>>>>> _equipBaseEntityDic;
};

}  // namespace r47
