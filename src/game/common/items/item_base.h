// One owned item, as the server's last record of it says, and the store of all of them.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/tables/items.h"
#include "net/wire/items.h"
#include "ui/utils/fact.h"

namespace r47 {

namespace wire {
enum class propKey : int;
}

namespace facts {
// Whether the lord's roster holds the hero of this id of its table; the heroes' manager answers.
inline constexpr Fact<"holdsHero", bool(int heroDefineId)> holdsHero;
}  // namespace facts

// One filled enchantment slot of a piece of equipment.
struct FumoData {
    List<ParseExcelStringTool::Paras> parasList;
    int pos = 0;
};

class ItemBase : public Object {
public:
    // Of equipment; the values are those of ItemDefine.position.
    enum class BodyPart { Null, Weapon, Hat, Clothes, Trousers, Shoes, Mount };

    ItemBase(std::int64_t uuid, Ref<wire::SC_ItemAddUpdate> record);

    std::int64_t ModelID() const { return itemData->modelId; }
    int ItemNumer() const { return itemData->count; }
    void SetItemNumer(int count) { itemData->count = count; }
    // Looked up each time; null for a model that the table lacks.
    Ref<ItemDefine> ItemDefine() const;

    // The description.
    std::string ToString() const;
    std::string ColorName() const;
    BodyPart GetBodyPart() const;
    bool IsMaxLevel() const;
    bool IsMaxQHLevel() const;
    bool CanIntensify() const;
    bool CanMagic() const;
    bool CanGem() const;
    // Slot by slot from 1; an empty slot maps to nothing.
    Dict<int, std::optional<FumoData>> PropsFumo() const;
    // The totals of the strengthening level.
    Dict<wire::propKey, float> PropsQh() const;

    bool CanCompseHero() const;
    // Throws for a fragment whose data holds no count.
    static int GetHeroFragNumNeed(const Ref<r47::ItemDefine>& item);
    // Composes one hero and announces him; nothing happens on a refusal.
    static Task<void> ComposeHero(Ref<ItemBase> item);

    int maxStackNum = 0;
    std::int64_t id = 0;
    Ref<wire::SC_ItemAddUpdate> itemData;
    bool IsNew = false;
};

// What every stored item and every resource entry is made as.
class NormItem final : public ItemBase {
public:
    using ItemBase::ItemBase;
};

// Two further kinds of item that nothing makes.
class Type1Item final : public ItemBase {
public:
    using ItemBase::ItemBase;
};

class Types2Item final : public ItemBase {
public:
    using ItemBase::ItemBase;
};

// Every item of the player, in the bag or on a hero, by uuid and by config id.
class BackPack {
public:
    // The item must have a row.
    void AddItem(const Ref<ItemBase>& item);
    void DeletItem(std::int64_t id);
    // Applies a record in place, moving the item to the group of a new model id.
    void ChangeItem(const Ref<wire::SC_ItemAddUpdate>& itemSC);

    List<Ref<ItemBase>> getItemsByBigKind(std::int64_t itemBigKind) const;
    // By order, smallest first.
    List<Ref<ItemBase>> SortItemByOrder() const;

    Dict<std::int64_t, Ref<ItemBase>> items;
    Dict<int, Dict<std::int64_t, Ref<ItemBase>>> itemDic;

private:
    void Ungroup(const Ref<ItemBase>& item);
};

}  // namespace r47
