// The guild's log: records of the tip table with their arguments, in two groups by tab. The list
// and its rows serve the guild boss's record as well.
#pragma once

#include "engine/widgets/recycling_list.h"
#include "net/wire/guild.h"
#include "ui/framework/window_base.h"
#include "ui/lists/content_fitters.h"

namespace r47 {

class Button;
class UIToggleGroup;

class GangHistoryListItem : public UIHeightFitterListItem {
public:
    void SetData(const Ref<wire::GangHistory>& data, int index);
    void InitData() override;

    Ref<wire::GangHistory> gangData;
};

class GangHistoryListView : public RecyclingList {
public:
    void ShowData(List<Ref<wire::GangHistory>> shown);

    List<Ref<wire::GangHistory>> datas;

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
};

class GangHistoryWindow : public WindowBase {
public:
    struct TransformData {
        Handle<Button> closeBtn;
        Handle<UIToggleGroup> toggleGroup;
        Handle<GangHistoryListView> view;
    };

    void ShowData();
    void ToggleGroup(std::string index);
    void CloseBtn() { FinishWindow(); }

    TransformData data;
    List<Ref<wire::GangHistory>> gangDatas;

protected:
    void DoEnable() override;

private:
    void OnBeKicked();
};

// The text of a record: its tip's format filled with its arguments, or the format unfilled when
// they do not fit it. The arguments are players' words and are kept out of the mark-up.
std::string GangHistoryText(const wire::GangHistory& record);

}  // namespace r47
