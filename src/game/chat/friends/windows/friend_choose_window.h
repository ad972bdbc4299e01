// Picks some of the friends online for another feature, which gets their ids: the caller names the
// title, the most that may be picked and the players to leave out. Confirming tops the picks up
// from the top of the list.
#pragma once

#include "net/wire/social.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class RecyclingList;
class Toggle;

class FriendChooseItem : public Component {
public:
    Handle<Toggle> toggle;
    Handle<Image> img_head;
    Handle<Label> text_name;
    Handle<Label> text_level;

    void Init() {}
    void SetItemData(const Ref<wire::FriendData>& data, int index,
                     Action<Handle<FriendChooseItem>> _selectCall);
    void OnItemClick();
    void OnToggleChange(bool on);
    void CancelToggleSelect();

    const Ref<wire::FriendData>& friendData() const { return friendData_; }
    int itemIndex() const { return itemIndex_; }
    bool selected() const;

private:
    Ref<wire::FriendData> friendData_;
    int itemIndex_ = 0;
    Action<Handle<FriendChooseItem>> call_;
};

class FriendChooseItemTemplate : public Component {
public:
    List<Handle<FriendChooseItem>> mItemList;

    void Init();
};

class FriendChooseListView : public Component {
public:
    Handle<RecyclingList> list;
    int mItemCountPerRow = 2;
    Handle<Node> tips;
    int mItemTotalCount = 0;
    List<Ref<wire::FriendData>> listData;
    Action<Handle<FriendChooseItem>> call;

    void SetFriendListData(List<Ref<wire::FriendData>> _list,
                           Action<Handle<FriendChooseItem>> _selectCall);

private:
    void Fill(const Handle<FriendChooseItemTemplate>& row, int rowIndex);
    int PerRow() const { return std::max(mItemCountPerRow, 1); }
};

class FriendChooseWindow : public WindowBase {
public:
    struct TransformData {
        Handle<Label> text_title;
        Handle<Label> text_tips;
        Handle<FriendChooseListView> listview;
    };

    void ShowUI(int _titleId, int _maxchoose, List<std::int64_t> _ignoreList,
                Action<List<std::int64_t>> _selectCall);
    void OnItemSelect(Handle<FriendChooseItem> item);
    void OnAllInvite();

    TransformData tData;
    int maxChoose = 0;
    Action<List<std::int64_t>> selectCall;
    List<Ref<wire::FriendData>> listData;
    List<Handle<FriendChooseItem>> selectItems;

private:
    void ShowCount();
};

}  // namespace r47
