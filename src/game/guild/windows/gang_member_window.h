// The members of the player's guild: a list sorted by a column, one member's detail, and what the
// player's duty lets him do to a member: expel, hand over the lead, mail; besides quitting the
// guild, advertising it in chat and opening its applications.
#pragma once

#include "config/tables/guild.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "game/guild/windows/gang_window.h"
#include "net/wire/guild.h"

namespace r47 {

class Button;
class DutyChangeView;
class Image;
class Label;
class UISelectGroup;
class UIToggleGroup;

// Whole seconds since a server time, capped at the largest int.
int SecondsSince(std::int64_t milliseconds);
// The members by one column (1 name, 2 honour, 3 feats, 4 power, 5 last login, higher the duty),
// ascending for direction 1 and descending otherwise.
List<Ref<wire::GangUnitMsg>> SortMembers(List<Ref<wire::GangUnitMsg>> members, int index,
                                         int forward);

class GangMemberListItem : public ListRow {
public:
    struct TransformData {
        Handle<Label> name;
        Handle<Label> contribute;
        Handle<Label> battle;
        Handle<Label> power;
        Handle<Label> lastLogin;
        Handle<Label> dutyLevel;
        Handle<Image> duty;
        Handle<Image> headIcon;
    };

    void SetData(const Ref<wire::GangUnitMsg>& shown, int index);
    void SetState();
    void OnClickBtn();

    TransformData data;
    Ref<wire::GangUnitMsg> gangData;
    Action<Ref<wire::GangUnitMsg>> OnClick;
};

class GangMemberListView : public RecyclingList {
public:
    void ShowData(List<Ref<wire::GangUnitMsg>> shown);

    Action<Ref<wire::GangUnitMsg>> OnClick;
    List<Ref<wire::GangUnitMsg>> gangDatas;

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
    // A tap anywhere on a row is its button's.
    void ItemOnClick(Handle<ListRow> row) override;
};

class GangMemberMainView : public Component {
public:
    struct TransformData {
        Handle<Button> quitBtn;
        Handle<Button> applyBtn;
        Handle<Button> onekeySendBtn;
        Handle<Button> adBtn;
        Handle<UIToggleGroup> toggleBtn;
        List<Handle<UISelectGroup>> selectLists;
        Handle<Label> nextTime;
        Handle<GangMemberListView> view;
    };

    void ShowData();
    void ShowData(List<Ref<wire::GangUnitMsg>> gangDatas);
    void QuitGang();
    Task<> Quit();
    void OneKeySend();
    Task<> AdBtn();
    void OnSelect(const std::string& indexStr);
    void SetSelect(int index);
    void Sort(int index, int forward);

    TransformData data;
    Event<Ref<wire::GangUnitMsg>> OnClick;
    List<Ref<wire::GangUnitMsg>> dataLists;
    double currentTime = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetBtns();

    // The direction of each column's mark: 0 before its first choice, then 1 and 2 in turn.
    List<int> directions_;
};

class GangMemberInfoView : public Component {
public:
    struct TransformData {
        Handle<Button> sendBtn;
        Handle<Button> kickBtn;
        Handle<Button> dutyBtn;
        Handle<Button> leaderBtn;
        Handle<Button> addFriendBtn;
        Handle<Button> deleteFriendBtn;
        Handle<Button> cordBtn;
        Handle<Label> power;
        Handle<Label> name;
        Handle<Label> level;
        Handle<Label> vip;
        Handle<Label> lastLogin;
        Handle<Label> gangName;
        Handle<Label> buildLv;
        Handle<Label> dutyLv;
        Handle<Label> duty;
        Handle<Label> atribute;
        Handle<Label> killCount;
        Handle<Label> battle;
        Handle<Label> city;
        Handle<Label> coord;
        Handle<Image> headIcon;
    };

    void ShowData(const Ref<wire::SC_GangUnitInfo>& shown);
    void SetState();
    void SendMail();
    void KickMember();
    Task<> Kick();
    void ChangeDuty();
    void ChangeLeader();
    Task<> Leader();
    Task<> OnAddFriend();
    Task<> OnDeleteFriend();
    void ToWorld();

    TransformData data;
    Ref<wire::SC_GangUnitInfo> gangData;
    Ref<GangDutyDefine> selfDuty;
    Ref<GangDutyDefine> tarDuty;

protected:
    void Awake() override;

private:
    void SetBtns();

    // An expulsion or a hand-over on its way is not sent again.
    bool sending_ = false;
};

class GangMemberWindow : public GangBaseWindow {
public:
    Task<> ShowMember();
    Task<> ShowMemberInfo(Ref<wire::GangUnitMsg> member);
    void BackToMemberList();
    void BackToMemberInfo(std::int64_t playId);
    void SetDuty(std::int64_t id, const std::string& name, int duty);
    Task<> ShowApplyView();
    void ShowDutyInfo();
    void HideDutyInfo();
    void CloseWindow() { FinishWindow(); }
    void SetMainView(bool shown);
    void SetDutyChangeView(bool shown);
    void SetInfoView(bool shown);

    Handle<GangMemberMainView> mainView;
    Handle<DutyChangeView> dutyChangeView;
    Handle<GangMemberInfoView> infoView;
    Handle<Node> dutyInfo;

protected:
    void DoOnEnable() override;
};

}  // namespace r47
