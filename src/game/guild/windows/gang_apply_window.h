// The guild's applications and join settings: accepting or refusing each application, refusing
// them all, and the least level and power of an applicant, automatic acceptance and the recruiting
// notice.
#pragma once

#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "game/guild/windows/gang_window.h"
#include "net/wire/guild.h"

namespace r47 {

class Button;
class InputField;
class Label;
class UISelectGroup;
class UIToggleGroup;

// A row for one application. It sends nothing itself but passes the decision to the action that
// its list supplies.
class GangApplyListItem : public ListRow {
public:
    struct TransformData {
        Handle<Label> name;
        Handle<Label> power;
        Handle<Label> buildLv;
    };

    // Null hides the row; the index is not used.
    void SetData(const Ref<wire::GangApplyList>& shown, int index);
    void AgreeBtn();
    void RefuseBtn();

    TransformData data;
    Ref<wire::GangApplyList> gangData;
    // Takes the player's id and the decision, 2 to accept or 1 to refuse. The buttons do nothing
    // while it is unset.
    Action<std::int64_t, int> ApplyOper;
};

class GangApplyListView : public RecyclingList {
public:
    void ShowData(List<Ref<wire::GangApplyList>> shown);
    Task<> ApplyOper(std::int64_t id, int oper);

    // A row's index is a place in this list, so a change here has to be followed by ShowData to
    // refresh the rows.
    List<Ref<wire::GangApplyList>> datas;

protected:
    void SetItemData(Handle<ListRow> row, int index) override;

private:
    // Ids of players whose decision is still waiting for its answer.
    HashSet<std::int64_t> sending_;
};

class GangApplySettingView : public Component {
public:
    struct TransformData {
        Handle<UIToggleGroup> toggleGroup;
        Handle<InputField> power;
        Handle<InputField> level;
        Handle<InputField> content;
        Handle<UISelectGroup> powerSelect;
        Handle<UISelectGroup> levelSelect;
    };

    void ShowData(const Ref<wire::SC_GangJoinLimit>& shown);
    void LevelChanged(const std::string& value);
    void PowerChanged(const std::string& value);
    void ContentChanged(const std::string& value);
    void OnSelect(const std::string& str);
    // Checks the fields and, if they pass, calls the overload below, which does the sending.
    void ApplySetting();
    Task<> ApplySetting(int power, int level);
    // The save button.
    void Save() { ApplySetting(); }

    TransformData data;
    Ref<wire::SC_GangJoinLimit> gangData;
    // Never null from the start, so OnSelect can write to it even before any limits have been
    // shown.
    Ref<wire::SC_GangJoinLimit> newData = Share(wire::SC_GangJoinLimit{});

protected:
    void Awake() override;

private:
    // Set while a save waits for its answer; further saves are dropped until then.
    bool saving_ = false;
};

class GangApplyView : public GangBaseWindow {
public:
    struct TransformData {
        Handle<Button> oneKeyBtn;
        Handle<UIToggleGroup> toggleGroup;
        Handle<GangApplyListView> view;
        Handle<GangApplySettingView> settingView;
        // The panel nodes that EnableListView switches, always one on and the other off; view and
        // settingView are the components that get the data.
        Handle<Node> ListView;
        Handle<Node> SettingView;
        Handle<Node> noWarning;
    };

    void ShowData();
    void OnSelect(const std::string& str);
    void ShowApplyLists();
    Task<> ShowSettingView();
    void EnableListView(bool enable);
    void SetLists(List<Ref<wire::GangApplyList>> datas);
    Task<> OneKeyRefuse();
    void Hide() { FinishWindow(); }
    void UpdateList();
    void OnDutyChange();

    TransformData data;
    // The chosen tab: 1 for the applications, any other value for the settings.
    int currentSelect = 1;

protected:
    void DoOnEnable() override;
};

}  // namespace r47
