// The duties in the members window: the view that gives a member another duty, locking the duties
// that the guild's level does not open yet, and the fold-out table of which duty holds which right.
#pragma once

#include "config/tables/guild.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Button;
class Label;
class Toggle;
class UISelectGroup;

class GangDutyItem : public UIGridItemBase {
public:
    using UIGridItemBase::ShowData;
    void ShowData(const Ref<GangDutyDefine>& duty, Action<bool> onChange);
    void ShowData(const Ref<GangDutyDefine>& duty);
    void SetLock(bool isLock);
    void UnlockTips();

    Handle<Label> dutyLv;
    Handle<Label> duty;
    Handle<Node> lockBtn;
    Handle<Toggle> toggle;
    Ref<GangDutyDefine> dutyDefine;
};

class DutyChangeView : public Component {
public:
    struct TransformData {
        Handle<Button> closeBtn;
        Handle<Button> dutyBtn;
        Handle<Label> name;
        Handle<GangDutyItem> item;
        Handle<UIGridCount> itemGrid;
    };

    void ShowData(std::int64_t memberId, const std::string& name, int memberDuty);
    void OnSelect(int chosen);
    void ChangeDuty();
    Task<> Duty();
    void CloseBtn();

    TransformData data;
    std::int64_t id = 0;
    std::string playerName;
    int oldDuty = 0;
    Ref<GangDutyDefine> old;
    int currentDuty = 0;
    Ref<GangDutyDefine> current;

protected:
    void Awake() override;

private:
    bool sending_ = false;
};

// One duty's line of the rights table: its name and the 1-based columns of the rights it holds.
struct GangDutyItemClass {
    std::string name;
    int count = 0;
    List<int> dutys;
};

// The rights table's lines from the two constants "text|text..." and "text:0110|...".
List<GangDutyItemClass> GangDutyLines(std::string_view names, std::string_view dispatch,
                                      List<std::string>* rightNames);

class GangDutySelectItem : public UIGridItemBase {
public:
    void Show(const GangDutyItemClass& line);

    Handle<Label> title;
    Handle<UIGridCount> selectCount;
    Handle<Node> bgObj;
};

class GangDutySelectPanel : public Component {
public:
    void Show(const List<GangDutyItemClass>& dutyDispatch, const List<std::string>& dutyNames);

    Handle<UIGridCount> titleGrid;
    Handle<UIGridCount> dutyGrid;
};

class GangDutyInfoItem : public Component {
public:
    struct TransformData {
        Handle<UISelectGroup> select;
        Handle<Button> selectBtn;
        Handle<Node> content;
    };

    void OnClick();

    TransformData data;
    Handle<GangDutySelectPanel> dutyPanel;
    List<GangDutyItemClass> dutys;
    List<std::string> dutyNames;
    bool close = true;

protected:
    void Start() override;
};

}  // namespace r47
