// The hall of teams against the map's bosses, one row a team with both sides, its march and one
// action; it asks for the list anew every ten seconds while it shows. And the small window in which
// a captain types his team's power limit.
#pragma once

#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "net/wire/rally.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class InputField;
class Label;
class UIHeadItem;
class UISelectGroup;
class UIToggleGroup;

class TeamListItem : public ListRow {
public:
    void SetTeam(const Ref<wire::TeamListInfo>& data, int index);
    void ActionBtn();
    Task<> DetailInfoBtn();
    Task<> CancelBtn();

    bool IsEnd() const;
    bool IsCaptain() const;
    bool IsArmyWorking() const;
    // The row's action cancels: the lord's own team, whose target is dead and whose armies rest.
    bool Cancels() const { return IsEnd() && IsCaptain() && !IsArmyWorking(); }

    Ref<wire::TeamListInfo> teamData;
    Handle<UIHeadItem> self;
    Handle<UIHeadItem> target;
    Handle<Button> infoBtn;
    Handle<Button> infoBgBtn;
    Handle<Label> time;
    Handle<Label> buttonTxt;
    Handle<UISelectGroup> attackSelect;
    Handle<Label> lbl;
    Handle<Node> killed;

protected:
    void OnEnable() override;
};

class TeamListView : public RecyclingList {
public:
    void ShowData(List<Ref<wire::TeamListInfo>> teams);

    List<Ref<wire::TeamListInfo>> teamDatas;

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
};

class TeamWindow : public WindowBase {
public:
    static constexpr float UpdateTime = 10;
    // 0 stopped, 1 to start counting, 2 counting, 3 a list asked for.
    enum UpdateState { Stopped = 0, StartCounting = 1, Counting = 2, Asking = 3 };

    void ShowData(const Ref<wire::SC_TeamListInfo>& list) { UpdateTeamList(list); }
    void UpdateTeamList(const Ref<wire::SC_TeamListInfo>& list);
    Task<> UpdateLists();
    void CloseBtn() { FinishWindow(); }

    Ref<wire::SC_TeamListInfo> listData;
    float currentTime = 0;
    int updateState = Stopped;
    Handle<UIToggleGroup> toggleGroup;
    Handle<TeamListView> listView;
    Handle<Node> noObj;

protected:
    void DoEnable() override;
    void DoDisable() override;
    void DoReactive() override;

private:
    void Update() override;
};

class TeamSettingWindow : public WindowBase {
public:
    // Replaces the action of an earlier opening: a kept window serves one team at a time.
    void ShowData(std::int64_t power, Action<std::int64_t> onChange);
    void SetNum(std::int64_t newPower);
    void OnValueChanged(const std::string& value);
    void SetPower();
    void CloseBtn() { FinishWindow(); }

    struct TransformData {
        Handle<Label> power;
        Handle<InputField> input;
        Handle<Label> content;
    };

    TransformData data;
    std::int64_t power = 0;
    Action<std::int64_t> OnChange;

protected:
    void DoEnable() override;
};

// A typed power limit: a whole number, 0 for anything else or below.
std::int64_t ReadPower(const std::string& text);

}  // namespace r47
