// The board's camps: fixed objects of the board state, drawn as their army type's icon on their
// cell with a label above that names them and shows their flag.
#pragma once

#include "config/tables/warboard.h"
#include "game/warboard/board/war_charactor.h"

namespace r47 {

class WarCampUI : public Component {
public:
    struct TransformData {
        Handle<Label> campName;
        Handle<Label> campType;
        // One flag a flag type: child i has the bit 2 to the i.
        Handle<UISelectGroup> flagGroup;
        // The camp that the label follows.
        Handle<Node> camp;
    };

    Ref<wire::GodsWarArea> area;
    Ref<GodsWarArmyIconDefine> define;
    TransformData data;

    // An army type of 0 leaves the label as it was.
    void ShowData(const Ref<wire::GodsWarArea>& record);
    void SetCampName();
    void SetCampType();
    void SetCampFlagType();

protected:
    void LateUpdate() override;
};

class WarCampItem : public WarCharactorBase {
public:
    Handle<Image> image;
    Handle<WarCampUI> HpUI;

    void SetData(const Ref<wire::GodsWarArea>& area) override;
    void SetCampIcon();
};

class WarCampManager : public Component {
public:
    Handle<Node> hpParent;
    Dict<int, Handle<WarCampItem>> campDic;

    void CreateCamp(const Ref<wire::GodsWarArea>& data);
    void AddToDic(const Handle<WarCampItem>& item) { campDic.Set(item->serverId, item); }
    Handle<WarCampItem> GetCampItem(int serverId) const { return campDic.GetOr(serverId); }
    void UpdateAllCamp();
    // Forgets the camps of an earlier chapter, whose objects its maker has taken back.
    void ReleaseAll() { campDic.Clear(); }
};

}  // namespace r47
