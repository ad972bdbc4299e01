// The handbook's page of a hero's exclusive treasures: a grid of every star of the treasures that
// belong to him, grey while none is held and marked where he wears it, and the chosen one's
// quality, name, description, state, starting attributes and star bonus.
#pragma once

#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "game/common/heroes/hero_page.h"
#include "game/forge/equip_only.h"

namespace r47 {

class Image;
class Label;
struct HeroHandbookClientData;

class MagicalViewItem : public Component {
public:
    Handle<Image> img_bg;
    Handle<Image> img_icon;
    Handle<Image> img_name;
    Handle<Label> text_name;
    Handle<Node> obj_peidai;
    Handle<Node> obj_suo;

    const Ref<EquipOnlyDefine>& equipDefine() const { return _equipDefine; }
    int index() const { return _index; }
    void SetItemData(const Ref<EquipOnlyDefine>& define, int index, bool select, int heroId);
    void OnBtnClick();
    void ShowSelected();
    void ShowUnselected();
    bool Selected() const;

private:
    Ref<EquipOnlyDefine> _equipDefine;
    int _index = 0;
};

class MagicalViewLineItem : public ListRow {
public:
    List<Handle<MagicalViewItem>> mItemList;
    bool inited = false;

    void Init(int childnum);

protected:
    using ListRow::Init;
};

class MagicalView : public HeroPage {
public:
    struct AttributeData {
        Handle<Node> obj;
        Handle<Label> text_name;
        Handle<Label> text_num;
    };

    Handle<RecyclingList> listview;
    Handle<Image> img_bg;
    Handle<Image> img_icon;
    Handle<Label> text_selectname;
    Handle<Label> text_state;
    Handle<Label> text_desc;
    List<AttributeData> attributes;
    Handle<Node> obj_add;
    Handle<Node> obj_fjsx;
    Handle<Image> img_add;
    Handle<Label> text_sxdesc;
    int mItemCountPerRow = 3;

    void Show(const Ref<HeroHandbookClientData>& data);
    void ShowHandbookHero(const Ref<HeroHandbookClientData>& entry) override { Show(entry); }
    Handle<ListRow> OnGetItemByIndex(Handle<RecyclingList> list, int index);
    void ChangeSelect(Handle<MagicalViewItem> cell);
    void ShowSelectInfo();
    const List<Ref<EquipOnlyDefine>>& currentList() const { return _currentList; }
    const Handle<MagicalViewItem>& selectItem() const { return _selectItem; }
    // The item that stands for a treasure at a star.
    static Ref<ItemDefine> ItemOf(const Ref<EquipOnlyDefine>& define);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<HeroHandbookClientData> currentHero;
    List<Ref<EquipOnlyDefine>> _currentList;
    Handle<MagicalViewItem> _selectItem;
    bool _listInited = false;
};

}  // namespace r47
