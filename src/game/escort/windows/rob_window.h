// The rob hall: the convoys on the road that the lord may rob, each counting down to its arrival,
// his robs against their limit, the resources that the server shows, and his rob records. A convoy
// takes him to its place on the map, where its own menu robs it.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "net/wire/escort.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class Image;
class Label;

// A convoy of the hall.
class RobCarListItem : public BaseListViewItem {
public:
    Handle<Label> carName;
    Handle<Label> power;
    Handle<Label> count;
    Handle<Label> ratio;
    Handle<Label> time;
    Handle<Image> type;
    Ref<wire::RobHallShowData> data;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void UpdateInfo();
    void OnClick_GotoRob();
};

// A rob record.
class RobInfoListItem : public BaseListViewItem {
public:
    Handle<Label> content;
    Handle<Label> time;
    Ref<wire::RobRecord> data;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void UpdateInfo();
};

// One resource slot of the hall: an item and its amount.
class ResourcesShow : public Component {
public:
    Handle<Label> value;
    Handle<Image> icon;
    std::optional<IntPair> resData;

    // Nothing hides the slot.
    void Init(std::optional<IntPair> data);
    void UpdateShow();
    void OnShow();
    void OnHide();
};

class RobWindow : public WindowBase {
public:
    Handle<Label> robCount;
    // The resource slots, in their order.
    List<Handle<ResourcesShow>> robShow;
    Handle<ListView> carList;
    Handle<Node> hintObj;
    Handle<ListView> robInfoList;
    // The records' panel, shown only when asked for.
    Handle<Node> robInfo;
    // The hall shown: the manager's own.
    Ref<wire::SC_GetRobHall> data;

    void InitWindow(const Ref<wire::SC_GetRobHall>& hall);
    void UpdateShowInfo();
    void UpdateCarList();
    void OpenRobInfo();
    void CloseRobInfo();

    void OnClick_Close() { FinishWindow(); }
    void OnClick_OpenRobInfo() { OpenRobInfo(); }
    void OnClick_CloseRobInfo() { CloseRobInfo(); }
    void OnClick_RefreshEscortCar();
};

// The text of a record: whom the lord robbed, or who robbed him.
std::string RobRecordText(const wire::RobRecord& record);

}  // namespace r47
