// The guild's treasury: what the guild has stored, the salary of the player's duty and its claim,
// and the cities that the guild holds with their rewards.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "game/common/claim_guard.h"
#include "game/guild/windows/gang_window.h"
#include "net/wire/guild.h"
#include "ui/lists/grid_count.h"
#include "ui/widgets/held_city_row.h"

namespace r47 {

class Image;
class Label;
class UISelectGroup;
class UIToggleGroup;

// The look of the claim button for a salary state: 1 claimable, 2 claimed, none for anything else.
int SalaryMask(int salary);

// One stored resource or salary item: its icon and count.
class GangResCell : public UIGridItemBase {
public:
    void Show(int itemId, int count);

    Handle<Image> icon;
    Handle<Label> num;
};

// The cities page: the held cities, the guild's city score and the empty marker.
class GangCityView : public Component {
public:
    void ShowData(const Ref<wire::SC_GangHouse>& house);

    Handle<HeldCityList> view;
    Handle<Label> info;
    Handle<Node> noObj;

protected:
    void Awake() override;

private:
    Task<> Collect(Ref<HeldCity> city, List<IntPair> items);
};

class GangPackageView : public Component {
public:
    void ShowData(const Ref<wire::SC_GangHouse>& shown, int salary);
    void SetSelf(const List<Ref<wire::GangRes>>& datas, int duty);
    void SetTime(const Ref<wire::SC_GangHouse>& shown, int salary);
    Task<> GotSalary();
    Task<> QuestGangHouseData();
    void OnUpdate();
    List<Ref<wire::GangRes>> AnalysisResourceIdAndNum() const;

    Ref<wire::SC_GangHouse> houseData;
    Handle<UIGridCount> gridCount;
    Handle<UIGridCount> curGrid;
    Handle<UISelectGroup> select_;
    Handle<Label> gangLv;
    Handle<Label> gangDuty;
    Handle<Node> TimeObj;
    Handle<Label> timeTxt;

protected:
    void OnEnable() override;

private:
    ClaimGuard claim_;
};

class GangPackageWindow : public GangBaseWindow {
public:
    void ShowData();
    void UpdateData();
    Task<> SetView(int type);
    void EnablePackView(bool enable);
    void ToggleGroup(const std::string& value);
    void CloseBtn() { FinishWindow(); }

    Ref<wire::SC_GangHouse> gangData;
    int currentType = 1;
    Handle<UIToggleGroup> toggleGroup;
    Handle<GangCityView> cityView;
    Handle<GangPackageView> packView;

protected:
    void DoOnEnable() override;
    void DoReactive() override;
};

}  // namespace r47
