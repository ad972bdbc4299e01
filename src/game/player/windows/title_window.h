// Every title of the table, the chosen one's details, and the buttons that wear it or take it off.
#pragma once

#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;
class Toggle;
class TitleModule;
struct PlayerTitleClientData;
class Timer;

class TitleSysListItem : public ListRow {
public:
    Handle<Button> btn_Item;
    Handle<Image> img_Selected;
    Handle<TitleModule> titleModule;
    Handle<Toggle> tog_Adron;
    Handle<Image> img_lock;

    void SetData(const Ref<PlayerTitleClientData>& data, int index);
    void SetSelected(bool select);
    void OnItemClick() { Click(); }

    const Ref<PlayerTitleClientData>& info() const { return info_; }
    int itemIn() const { return itemIn_; }

private:
    Ref<PlayerTitleClientData> info_;
    int itemIn_ = 0;
};

class TitleSysListView : public RecyclingList {
public:
    // 0 keeps the index that is selected.
    void SetListData(List<Ref<PlayerTitleClientData>> list, int selectIn);

    List<Ref<PlayerTitleClientData>> dataList;
    Event<Ref<PlayerTitleClientData>> onSelected;
    int selectIn = 0;
    Handle<TitleSysListItem> selectItem;

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
    void ItemOnClick(Handle<ListRow> row) override;
    void OnDisable() override;

private:
    void SetItemSelect(const Handle<TitleSysListItem>& row);
};

class TitleWindow : public WindowBase {
public:
    Handle<TitleSysListView> listView;
    Handle<Node> game_SelectShow;
    Handle<TitleModule> title_Selected;
    // The fixed time text, the countdown and the not-owned text.
    List<Handle<Label>> text_Time;
    Handle<Label> text_Target;
    Handle<Label> text_TargetDesc;
    Handle<Label> text_GetEff;
    Handle<Label> text_AdronEff;
    Handle<Button> btn_Xiexia;
    Handle<Button> btn_Peidai;

    // Asks the server for the titles; their arrival fills the window.
    void ShowData();

    void OnPeidai();
    void OnXiexia();

    // Empty once the title has run out, which it then marks.
    std::string GetTimeStr(std::int64_t timestamp);

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    void OnDataReceive();
    void OnSelected(const Ref<PlayerTitleClientData>& data);
    Task<> Use(int id);

    Ref<PlayerTitleClientData> currentData_;
    Handle<Timer> timer_;
};

}  // namespace r47
