// The guild's science: researches in stages, each stage open once every science of the stage
// before is at its highest level; donations to them, and the research that a duty may start once
// enough was donated.
#pragma once

#include "config/tables/guild.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "game/guild/windows/gang_window.h"
#include "net/wire/guild.h"

namespace r47 {

class Button;
class Image;
class Label;
class UISelectGroup;
class UIToggleGroup;

// A reused row: SetData replaces the definition, record and levels together, and the other methods
// work on what it stored.
class GangScienceListItem : public ListRow {
public:
    void SetData(const Ref<GangScienceDefine>& define, int index, bool isLock);
    void InitData();
    void UpdateData();
    void NormalDonateBtn();
    void GoldDonateBtn();
    void WaitingResearch();
    // The id is passed in, not read from the row, because the row may have changed since the
    // question.
    Task<> Donate(int id, int type);
    Task<> Learn();

    Handle<Image> icon;
    Handle<Label> name;
    Handle<Label> lv;
    Handle<Label> curDec;
    Handle<Label> con;
    Handle<Label> nextDec;
    Handle<Label> time_;
    Handle<Node> nextObj;
    Handle<UISelectGroup> select_;
    Handle<UISelectGroup> normalBtn;
    Handle<UISelectGroup> goldBtn;

    Ref<GangScienceDefine> scienceDef;
    // Null until the manager has a record for this science; read as level 0 with 0 points.
    Ref<wire::GangScience> scienceData;
    // Null at level 0.
    Ref<GangScienceLvDefine> curLv;
    // Null at the highest level, which hides nextObj.
    Ref<GangScienceLvDefine> nextLv;
    // True only while a research countdown is shown; Update does nothing otherwise.
    bool updateTime = false;
    // Seconds between two refreshes of the countdown label.
    float interval = 1;
    float currentInterval = 0;

protected:
    void Update() override;

private:
    void AskDonation(int type);
    // The question, its confirm button labelled.
    Task<> Ask(std::string question, std::string confirm, Action<> answer);
    int Remaining() const;

    bool isLock_ = false;
    // True while a donation or a research request of this row awaits its reply.
    bool sending_ = false;
};

class GangScienceListView : public RecyclingList {
public:
    void ShowData(List<Ref<GangScienceDefine>> shown, bool isLock);

    // The sciences of the chosen stage, in the order of the rows.
    List<Ref<GangScienceDefine>> datas;

protected:
    void SetItemData(Handle<ListRow> row, int index) override;

private:
    bool isLock_ = false;
};

class GangScienceWindow : public GangBaseWindow {
public:
    void ShowData();
    void InitBtns();
    void UpdateData();
    // value is the stage number as text; anything that isn't a number is taken as stage 1.
    void ToggleGroup(const std::string& value);
    void CloseBtn() { FinishWindow(); }
    void LockTip();
    void DynamicCall(const List<std::string>& param) override;

    Handle<Label> donateCount;
    Handle<UIToggleGroup> toggleGroup;
    Handle<GangScienceListView> view;
    List<Handle<Node>> toggles;
    // Begins at stage 2, whereas toggles begins at stage 1.
    List<Handle<Node>> lockObjs;
    // Counted from 0, so stage 3 is kept as 2.
    int selectIndex = 0;

protected:
    void DoOnEnable() override;

private:
    Task<> OpenByName();
};

}  // namespace r47
