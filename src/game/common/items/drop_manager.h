// What a drop team gives: its fixed items, and those it may give. Nothing is rolled here.
#pragma once

#include "app/base_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/items.h"

namespace r47 {

struct DropGroupData {
    List<Ref<DropGroupDefine>> group;
    List<IntPair> fixItems;
    List<Ref<DropItemDefine>> randomItems;
};

struct DropItemAndTag {
    int itemId = 0;
    int count = 0;
    bool isFixed = false;
};

class DropManager : public BaseManager {
public:
    DropManager();

    // The stored records: read them, never change them.
    const DropGroupData* GetGroupDataById(int id) const { return dropGroupDatas.Find(id); }
    List<IntPair> GetFixedtems(int groupId) const;
    // Each with count 1.
    List<IntPair> GetShowItems(int groupId) const;
    List<IntPair> GetAllItems(int groupId) const;
    List<DropItemAndTag> GetAllItemsAndTag(int groupId) const;
    // Each grade once, in the order first seen; what is no number reads 0.
    static List<int> GetQuality(std::string_view define);

    Dict<int, DropGroupData> dropGroupDatas;

private:
    void InitDatas();
    void AddToDropGroupDatas(const List<Ref<DropGroupDefine>>& rows);
};

}  // namespace r47
