// Gifts between friends: the gifts that friends sent and that can still be claimed, one by one or
// all at once, and the friends not yet given one today, each with a free and a gold gift; and the
// intimacy levels with their titles and bonuses.
#pragma once

#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "game/chat/friends/windows/friend_add_window.h"
#include "game/common/chat/friend_manager.h"
#include "game/common/claim_guard.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Timer;

class FriendGiftItem : public ListRow {
public:
    FriendRowLook look;
    Handle<Label> text_time;
    Handle<Node> btn_getFree;
    Handle<Node> btn_getGold;
    Handle<Node> btn_sendFree;
    Handle<Node> btn_sendGold;
    Handle<Label> btnText_getFree;
    Handle<Label> btnText_getGold;
    Handle<Label> btnText_sendFree;
    Handle<Label> btnText_sendGold;
    Ref<FriendManager::FriendGiftClientData> getData;
    Ref<wire::FriendData> sendData;

    void SetData(const Any& data, int index);
    void SetItemView_Gift(const Ref<FriendManager::FriendGiftClientData>& _data);
    void SetItemView_Send(const Ref<wire::FriendData>& _data);
    // The time left of a gift, and an empty text once it has run out.
    std::string GetTimeStr(std::int64_t timestamp);
    void UpdateBtnText();
    Task<> OnGetGift();
    Task<> OnSendFree();
    Task<> OnSendGold();

protected:
    void OnDisable() override;

private:
    Task<> Send(int type);
    void StopTimer();

    Handle<Timer> timer_;
    ClaimGuard claim_;
};

class FriendGiftListView : public RecyclingList {
public:
    Handle<Node> obj_tips;
    Handle<Label> text_tips;
    std::optional<List<Ref<FriendManager::FriendGiftClientData>>> giftDatalist;
    std::optional<List<Ref<wire::FriendData>>> sendDatalist;

    void SetGiftListData(std::optional<List<Ref<FriendManager::FriendGiftClientData>>> _list);
    void SetSendListData(List<Ref<wire::FriendData>> _list);

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
};

class FriendGiftWindow : public WindowBase {
public:
    struct TransformData {
        Handle<Toggle> toggle_shouqu;
        Handle<Toggle> toggle_kuizeng;
        Handle<FriendGiftListView> listsview;
        Handle<Label> text_tips;
        Handle<Node> btn_kuizeng;
    };

    void InitUI(Ref<wire::SC_GetFriendDayPanel> _result, int showToggle);
    void OnToggleChange(bool select);
    void ShowShouqu();
    void ShowKuizeng();
    // Claims every gift shown that can still be claimed.
    Task<> OneKeyShouqu();
    Task<> OnUpdateGift();
    void OnClose() { FinishWindow(); }

    TransformData tData;
    std::optional<List<Ref<FriendManager::FriendGiftClientData>>> listData;
    Ref<wire::SC_GetFriendDayPanel> result;

protected:
    void DoEnable() override;

private:
    bool refreshing_ = false;
    ClaimGuard claim_;
};

class FriendGiftDescItem : public Component {
public:
    struct GiftDescData {
        int Titleid = 0;
        int Giftmin = 0;
        // 0 for a level without an upper bound.
        int Giftmax = 0;
        int Speed = 0;
        int Love = 0;
    };

    Handle<Label> text_title;
    Handle<Label> text_gift;
    Handle<Label> text_buff;

    void SetData(const GiftDescData& _data);
};

class FriendGiftDescWindow : public WindowBase {
public:
    Handle<RecyclingList> list;
    List<FriendGiftDescItem::GiftDescData> giftList;

    void ShowUI(int love);
};

}  // namespace r47
