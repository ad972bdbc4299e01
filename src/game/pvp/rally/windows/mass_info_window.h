// One rally of the guild, or one attack on a member that his guild mates may help against: the
// target, the armies with their march, and a bar to the end of the gathering, at which the window
// closes. Its button joins (or helps) with an army that the lord picks, or lets the leader cancel.
#pragma once

#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "net/wire/city.h"
#include "net/wire/rally.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;
class UIHeadItem;
class UISelectGroup;

class MassInfoListItem : public ListRow {
public:
    void ShowData(const Ref<wire::MassUnitInfo>& data, int index, bool mass);
    void SetMassData();
    void InfoBtn();
    void SetTimeText(const std::string& text);

    Ref<wire::MassUnitInfo> massData;
    bool isMass = true;
    Handle<UIHeadItem> self;
    Handle<Button> infoBtn;
    Handle<Node> captain;
    Handle<Label> captainTxt;
    // 1 on the way, 2 arrived.
    Handle<UISelectGroup> select;
    Handle<Label> time;

protected:
    void OnEnable() override;
};

class MassInfoListView : public RecyclingList {
public:
    void ShowData(List<Ref<wire::MassUnitInfo>> datas, bool mass);

    List<Ref<wire::MassUnitInfo>> massDatas;
    bool isMass = true;

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
};

class MassInfoWindow : public WindowBase {
public:
    void ShowMassData(const Ref<wire::SC_MassInfo>& info);
    void ShowHelpInfo(const Ref<wire::SC_WarnHelpInfoMore>& info);
    // A record of the rally on display redraws it; one of any other rally, or any while a call
    // for help shows, is not this window's.
    void UpdateInfo(const Ref<wire::SC_MassInfo>& info);
    void SetTimeText(std::int64_t startTime, std::int64_t endTime);
    void ActionBtn();
    void GoMap();
    void SetArmy();
    void ArmySubmit(int army);
    Task<> MassBtn(int army);
    Task<> HelpBtn(int army);
    Task<> QuitMass();
    void CloseBtn() { FinishWindow(); }

    bool isMass = true;
    Ref<wire::SC_MassInfo> massData;
    Ref<wire::SC_WarnHelpInfoMore> helpData;
    Ref<wire::MassUnitInfo> selfInfo;

    Handle<MassInfoListView> listView;
    Handle<Button> actionBtn;
    Handle<Label> timeText;
    Handle<Image> slider;
    Handle<Label> tarName;
    Handle<Label> tarPos;
    Handle<Label> count;
    Handle<Node> btnObj;
    Handle<Label> btnTxt;
    Handle<Label> titleText;

protected:
    void DoEnable() override;

private:
    void FindSelf(const List<Ref<wire::MassUnitInfo>>& units);
};

// Whether two records tell of one rally.
bool SameRally(const wire::SC_MassInfo& a, const wire::SC_MassInfo& b);

}  // namespace r47
