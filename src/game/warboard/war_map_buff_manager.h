// The buffs that lie on the board's cells until a unit picks them up: one marker each, the buff's
// map icon on its cell. Markers are made one at a time and reused; those beyond the buffs that lie
// now are hidden.
#pragma once

#include "engine/scene/component.h"
#include "net/wire/warboard.h"

namespace r47 {

class Image;

class WarMapBuffItem : public Component {
public:
    void ShowData(const Ref<wire::GodsWarRefBuff>& data);
    void SetPosition();
    void SetIcon();

    Ref<wire::GodsWarRefBuff> buffData;
    // The cell's id, x * 1000 + y.
    int posId = 0;
    Handle<Image> icon;
};

class WarMapBuffManager : public Component {
public:
    // Shows the buffs that lie now; redraws only while the manager says they have changed.
    void UpdateBuff(const Ref<wire::SC_GodsWarBuffs>& buffDatas);
    // Made when `index` is the number of markers so far.
    Handle<WarMapBuffItem> GetBuff(int index);
    void CreateMapBuff();

    // In making order; marker i shows the i-th buff.
    List<Handle<WarMapBuffItem>> buffs;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace r47
