// The lord's guards: the protections that his treasures unlock, what each asks of his treasures'
// totals and what it gives the city, the time left of the one in force, and putting one in force.
#pragma once

#include "game/common/forge/treasure_manager.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

// Ties a list of cells to one detail pane. The window keeps its choice twice, as the cell
// item_select for the highlight and as the index defaultIn for the data, and OnItemClick changes
// both together. The cells send clicks back through the Action carried in each entry.
class Button;
class Image;
class Label;
class Timer;

class TC_Item : public BaseListViewItem {
public:
    // What a cell needs to fill itself, passed through the list view as an Any; select marks the
    // entry that opens the detail.
    struct Entry {
        TreasureBuffClientData data;
        int index = 0;
        bool select = false;
        Action<Handle<TC_Item>> call;
    };

    Handle<Node> img_normal;
    Handle<Node> img_select;
    Handle<Image> img_icon;
    Handle<Label> text_name;
    Handle<Node> img_lock;
    Handle<Node> text_shouhuzhong;
    Handle<Node> obj_eff;
    int index = 0;
    std::optional<TreasureBuffClientData> data;

    void SetData(const Any& entry, Handle<ListView> listView) override;
    void SetItemData(const TreasureBuffClientData& buff, int at, bool select,
                     Action<Handle<TC_Item>> onClick);
    void SetSelect(bool select);
    void OnItemClick();

private:
    Action<Handle<TC_Item>> call;
};

class TreasureCombined : public WindowBase {
public:
    struct TCAddInfo {
        Handle<Node> obj;
        Handle<Label> text_desc;
        Handle<Label> text_value;
        Handle<Node> img_gou;
        Handle<Button> btn_jump;
        // The kind of total this row asks for, written by both setters; it stays 0 until one runs.
        int mType = 0;

        void SetData_Fix(IntPair vec);
        void SetData_Per(IntPair vec);
    };
    struct UI {
        Handle<ListView> listView;
        Handle<Node> tran_eff;
        Handle<Node> btn_SHCC;
        Handle<Node> obj_time;
        Handle<Label> text_time;
        Handle<Label> text_name;
        Handle<Node> text_active;
        List<TCAddInfo> addArray;
        Handle<Label> text_cityeff;
    };

    UI ui;
    List<TreasureBuffClientData> currentList;
    int defaultIn = 0;

    void ShowUI() { ShowLeftList(); }
    void ShowLeftList();
    void OnItemClick(Handle<TC_Item> item);
    void ShowDetail();
    void OnTimerOut();
    Task<> OnClick_Shouhu();
    void OnClick_Jump(int row);
    // Empty when defaultIn is outside currentList, as for an empty list.
    std::optional<TreasureBuffClientData> Selected() const;

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    void StopTimer();

    Handle<TC_Item> item_select;
    // Runs while the time of the guard in force is counted; DoDisable kills it.
    Handle<Timer> timer;
};

}  // namespace r47
