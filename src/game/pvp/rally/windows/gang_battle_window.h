// The guild's war hall: the rallies that gather and the members' calls for help against an attack,
// each row with both sides and a bar running to its end. It reloads its tab every ten seconds while
// it shows, and once more when a row that it shows runs out.
#pragma once

#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "net/wire/rally.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;
class UIHeadItem;
class UISelectGroup;
class UIToggleGroup;
class GangBattleWindow;

class GangBattleListItem : public ListRow {
public:
    void SetMass(const Ref<wire::MassUnitHall>& record, int index);
    void SetHelp(const Ref<wire::MassUnitHall>& record, int index);
    Task<> InfoBtn();

    Ref<wire::MassUnitHall> massData;
    bool isMass = true;
    Handle<UIHeadItem> self;
    Handle<UIHeadItem> target;
    Handle<Button> infoBtn;
    Handle<Node> captain;
    Handle<Label> time;
    Handle<Image> slider;
    Handle<Label> buttonTxt;
    Handle<UISelectGroup> attackSelect;
    Handle<Label> lbl;

protected:
    void OnEnable() override;

private:
    void Show();
    void OnTick(std::int64_t remaining);
    Task<> ReloadSoon();
};

class GangBattleListView : public RecyclingList {
public:
    // Shows its own copy, without the rallies that have ended, those the lord may join first.
    void ShowMass(const List<Ref<wire::MassUnitHall>>& list, bool mass);

    List<Ref<wire::MassUnitHall>> massDatas;
    bool isMass = true;

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
};

class GangBattleWindow : public WindowBase {
public:
    enum class UpdateState { None, WaitStart, CountDown, Updating };
    static constexpr float UpdateTime = 10;

    void ShowData();
    Task<> ToggleGroup(std::string value);
    Task<> UpdateLists();
    void UpdateData();
    void UpdateMassList();
    // A row that the lord watched run out asks for the tab anew, unless a reload is under way.
    void RowEnded();
    void CloseBtn() { FinishWindow(); }

    int currentType = 1;
    float currentTime = 0;
    UpdateState updateState = UpdateState::None;
    Handle<Button> closeBtn;
    Handle<UIToggleGroup> toggleGroup;
    Handle<GangBattleListView> listView;
    Handle<Node> noObj;

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    void Update() override;
    // The list of the shown tab, as its manager holds it.
    List<Ref<wire::MassUnitHall>> CurrentList() const;
    Task<bool> RequestCurrent();
    void ShowList();
    void ShowRows(const List<Ref<wire::MassUnitHall>>& list);
};

// The order of the hall: the rows the lord may join first, then by their end, the soonest first.
bool HallOrder(const Ref<wire::MassUnitHall>& a, const Ref<wire::MassUnitHall>& b);

}  // namespace r47
