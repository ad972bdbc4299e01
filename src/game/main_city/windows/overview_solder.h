// The overview's soldiers tab: a row for each soldier type held, with its counts, upkeep and trait
// marks, sorted by arm or by marks, each way round.
#pragma once

#include "bundles/go_pool.h"
#include "config/table_lists.h"

namespace r47 {

class Image;
class Label;
class SortArrowView;

struct OverViewSolderData {
    int SolderId = 0;
    Ref<SoldierDefine> Soldier;
    int ActiveNum = 0;
    int InjuredNum = 0;
    int InArmyNum = 0;
};

class OverViewSolderItem : public Component {
public:
    Handle<Label> SolderName;
    Handle<Image> HeadIcon;
    Handle<Image> HeadBg;
    Handle<Label> Level;
    Handle<Label> SolderType;
    Handle<Label> Num;
    Handle<Label> InjuredNum;
    Handle<Label> ResUse;
    // The name of each arm, by SoldierDefine.type.
    List<int> SoldierTypeId;
    // Each holds a label and then an image.
    List<Handle<Node>> SoldierTypes;

    Handle<OverViewSolderItem> SetSolderData(const OverViewSolderData& data);

    // The upkeep an hour of the idle soldiers.
    static int Upkeep(float wages, int idle);

private:
    void ShowMarks(const Ref<SoldierDefine>& soldier);
};

class OverViewSolder : public Component {
public:
    Handle<OverViewSolderItem> Mod;
    Handle<Node> EmptyObj;
    Handle<SortArrowView> SortArrowView1;
    Handle<SortArrowView> SortArrowView2;

    void Refresh();
    void SoldChange() { Refresh(); }
    void HealSoldChange() { Refresh(); }
    List<OverViewSolderData> GetSortedList(const Dict<int, OverViewSolderData>& dataDic) const;
    void OnTypeSortClicked();
    void OnLevelSortClicked();

    // The weight of a soldier's marks: 6 × the first + 12 × the second + ….
    static int MarksOf(const Ref<SoldierDefine>& soldier);

    int _sortType = 1;
    int _sortTypeDir = 1;
    int _sortLevelDir = 1;

protected:
    void OnEnable() override;

private:
    std::optional<GoPool<OverViewSolderItem>> _pool;
    List<Handle<OverViewSolderItem>> _items;
};

}  // namespace r47
