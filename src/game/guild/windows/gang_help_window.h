// The guild's help: the lord's own open requests and the other members', the honour earned by
// helping against its cap, and helping one request or all of them.
#pragma once

#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "net/wire/guild.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;

class GangHelpListItemOther : public ListRow {
public:
    void SetData(const Ref<wire::GangHelpBeInfo>& data, int index);
    void ShowData();
    Task<> OnBtnClick();

    Ref<wire::GangHelpBeInfo> helpInfo;
    Handle<Label> name;
    Handle<Label> content;
    Handle<Label> progress;
    Handle<Image> slider;
    Handle<Button> helpBtn;

protected:
    void OnEnable() override;
};

class GangHelpListViewOther : public RecyclingList {
public:
    void ShowData(List<Ref<wire::GangHelpBeInfo>> shown);

    List<Ref<wire::GangHelpBeInfo>> helpInfos;

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
};

class GangHelpWindow : public WindowBase {
public:
    void ShowData();
    void UpdateData() { ShowData(); }
    Task<> OnGangHelpDirty();
    Task<> OneKeyBtn();
    void CloseBtn() { FinishWindow(); }
    void DynamicCall(const List<std::string>& param) override;

    Ref<wire::SC_GangHelpInfo> helpInfo;
    Handle<Image> slider;
    Handle<Label> progress;
    Handle<GangHelpListViewOther> selfListView;
    Handle<GangHelpListViewOther> otherListView;
    Handle<Node> selfNoObj;
    Handle<Node> otherNoObj;

protected:
    void DoEnable() override;

private:
    Task<> OpenByName();
};

// A share for a bar; nothing of a maximum of 0.
float HelpShare(int current, int maximum);

}  // namespace r47
