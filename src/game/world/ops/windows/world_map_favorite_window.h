// The lord's saved places of the world map, by kind: the chosen one's details, the way there, the
// share with his guild, and the deletion of one or of all of a tab's.
#pragma once

#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

namespace wire {
struct MapFavoriteItem;
}  // namespace wire

class Image;
class Label;
class Toggle;
class WorldMapFavoriteManager;

// One saved place of the list.
class FavoriteListItem : public BaseListViewItem {
public:
    Handle<Image> _icon;
    Handle<Label> _tagName;
    Handle<Label> _pos;
    Handle<Node> selected;

    void SetData(const Any& value, Handle<ListView> listView) override;
    void OnClick_Select();

    // The saved place shown.
    Ref<wire::MapFavoriteItem> data;
};

class WorldMapFavoriteWindow : public WindowBase {
public:
    Handle<ListView> _listView;
    Handle<Label> _name;
    Handle<Label> _pos;
    Handle<Label> _type;
    Handle<Image> _icon;
    Handle<Node> _btn1;
    Handle<Node> _btn2;
    Handle<Node> _btn3;
    Handle<Node> _hint;
    Handle<Node> _details;
    Handle<Node> _list;
    // The tabs; each is named after the type it lists.
    List<Handle<Toggle>> tabs;

    const Ref<wire::MapFavoriteItem>& SelectData() const { return selectData; }
    void SetSelectData(Ref<wire::MapFavoriteItem> entry);
    // Lists the current tab after a frame.
    void RefreshList();
    void RefreshList(int tab);
    void RefreshItem();
    void RefreshState();
    // The entries a tab lists, in the order saved.
    static List<Ref<wire::MapFavoriteItem>> OfTab(const List<Ref<wire::MapFavoriteItem>>& all,
                                                  int tab);
    static std::string GetShowType(int type);
    void ToolStatusSwitch(bool shown);
    void CloseWindow();

    void OnClick_Back() { CloseWindow(); }
    void OnClick_Tab(bool on);
    void OnClick_AllDelete();
    void OnClick_DeleteOne();
    void OnClikc_ShareOnce();
    void OnClick_Goto();

    List<Ref<wire::MapFavoriteItem>> curData;
    int curType = 0;
    Ref<wire::MapFavoriteItem> selectData;
    Handle<WorldMapFavoriteManager> manager;

protected:
    void DoEnable() override;
};

}  // namespace r47
