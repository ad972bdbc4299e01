// A worn exclusive treasure with its power, attributes, heroes and star bonuses, and the buttons
// that change it or take it off; and the window that puts a treasure of the bag on a hero.
#pragma once

#include "game/forge/equip_only.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class Hero;
class Hero2TreasureChangeWindow;
class Image;
class ItemShowView;
class Label;

class TreasureInfoWindow : public WindowBase {
public:
    Handle<TreasureInfoView> ifo;
    Handle<Label> power;
    Handle<Image> icon;
    Handle<Label> name;

    void Show(const Ref<ItemBase>& item);
    Task<> OnDress(bool isChange);
    void OnClose() { FinishWindow(); }
    const Ref<ItemBase>& item() const { return _item; }

private:
    Ref<ItemBase> _item;
};

// The base attributes of one treasure, or of none.
class Hero2TreasureChangeItem : public Component {
public:
    List<Handle<UIKeyValueItem>> propUIs;
    Handle<ItemShowView> itemView;

    void Show(const Ref<ItemBase>& equip);
};

class Hero2TreasureChangeListViewItem : public BaseListViewItem {
public:
    Handle<Hero2TreasureChangeWindow> win;
    Handle<ItemShowView> itemView;
    Handle<Node> SelectObj;
    Ref<ItemBase> item;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void OnClick();
};

class Hero2TreasureChangeWindow : public WindowBase {
public:
    Handle<Hero2TreasureChangeItem> item1;
    Handle<Hero2TreasureChangeItem> item2;
    Handle<ListView> ItemListView;
    Handle<Node> buttonObj;
    Handle<Node> emptyObj;

    void Show(const Ref<Hero>& hero);
    std::int64_t SelectedId() const { return _selectedId; }
    void SetSelectedId(std::int64_t id);
    void OnSelect(std::int64_t id) { SetSelectedId(id); }
    Task<> OnChangeClick();
    void OnClose() { FinishWindow(); }
    // The free treasures of the hero's own treasure, the best first.
    static List<Ref<ItemBase>> Candidates(int heroId);

protected:
    void DoEnable() override;

private:
    std::int64_t _selectedId = 0;
    Ref<Hero> _hero;
};

}  // namespace r47
