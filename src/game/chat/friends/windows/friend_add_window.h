// Finding friends: a player searched by name, a batch that the server suggests, applied to one by
// one or all at once, and the applications that others sent, accepted or refused.
#pragma once

#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "net/wire/social.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class InputField;
class Label;
class Toggle;

// The head, name, level and post of a player in a row.
struct FriendRowLook {
    Handle<Image> img_head;
    Handle<Label> text_name;
    Handle<Label> text_level;
    Handle<Image> img_guanzhi;

    void Fill(const std::string& head, const std::string& name, int level, int guanzhi) const;
};

// A row for a player who can be applied to, used for the search result and the suggestions alike.
class FriendAddItem : public ListRow {
public:
    FriendRowLook look;
    Handle<Node> btn_add;
    Handle<Node> text_yishenqing;
    // The player shown. Unset until the first SetData, and until then the row's actions do
    // nothing.
    Ref<wire::SearchFriendData> searchData;

    void SetData(const Ref<wire::SearchFriendData>& data, int index);
    void OnLookFor();
    Task<> OnAdd();
    // Answers the manager's oneKeyAdd event and sends nothing itself.
    void OneKeyAdd();

protected:
    void OnEnable() override;
};

// A row for an application received. Accepting and refusing send the same request with a different
// answer.
class FriendAddItemApply : public ListRow {
public:
    FriendRowLook look;
    Ref<wire::FriendData> applyData;

    void SetData(const Ref<wire::FriendData>& data, int index);
    void OnLookFor();
    Task<> OnAdd();
    Task<> OnRefuse();

protected:
    void OnEnable() override;
};

// Serves both kinds of row: a row is filled only when its type matches the list that is set.
class FriendAddListView : public RecyclingList {
public:
    void SetList_Find(const Ref<wire::SearchFriendData>& _search);
    void SetList_Add(List<Ref<wire::SearchFriendData>> _list);
    void SetList_Apply(List<Ref<wire::FriendData>> _list);

    // Unset while applications are shown; set but empty when a search is cleared.
    std::optional<List<Ref<wire::SearchFriendData>>> searchlist;
    std::optional<List<Ref<wire::FriendData>>> applylist;

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
};

// Shows at most one player, so it goes back to its empty state on addFriendSuccess without
// comparing ids.
class FriendAddPanel_Find : public Component {
public:
    Handle<FriendAddListView> listview;
    Handle<Node> tips;
    Handle<InputField> input_search;

    void InitShow();
    Task<> OnSearch();
    void OnAddSearch(std::int64_t _playerid);

protected:
    void OnEnable() override;
};

class FriendAddPanel_Add : public Component {
public:
    Handle<FriendAddListView> listview;
    Handle<Node> tips;
    // The last batch, without null entries. Unset before the first reply and after a failed
    // request.
    std::optional<List<Ref<wire::SearchFriendData>>> listdata;

    Task<> InitShow();
    Task<> OnChange();
    Task<> SendData();
    Task<> OnOnekeyAdd();
    void OnAddSearch(std::int64_t _playerid);

protected:
    void OnEnable() override;
};

class FriendAddPanel_Apply : public Component {
public:
    Handle<FriendAddListView> listview;
    Handle<Node> tips;
    // The applications last read from the manager; the answers to all of them take their ids from
    // here.
    List<Ref<wire::FriendData>> applyList;

    void InitShow();
    Task<> OnAllAccept();
    Task<> OnAllRefuse();
    // _type is the answer for the whole list: 0 accepts, 1 refuses.
    Task<> SendData(int _type);
    void OnApplyFriend(std::int64_t _playerid);

protected:
    void OnEnable() override;
};

class FriendAddWindow : public WindowBase {
public:
    struct TransformData {
        Handle<Toggle> toggle_find;
        Handle<Toggle> toggle_add;
        Handle<Toggle> toggle_apply;
        Handle<FriendAddPanel_Find> panel_find;
        Handle<FriendAddPanel_Add> panel_add;
        Handle<FriendAddPanel_Apply> panel_apply;
    };

    // 1 find, 2 suggestions, 3 applications; any other does nothing.
    void ShowUI(int showIn);
    // Handles the three toggles alike, ignoring false, and finds the tab by asking them in order.
    void OnToggleChange(bool selected);
    void ShowPanel_Find();
    void ShowPanel_Add();
    void ShowPanel_Apply();

    TransformData tData;

protected:
    void DoEnable() override;
};

}  // namespace r47
