// The board's two small panels: the pop-up that explains a buff, and the list of the chapter's
// reports, each line its round and a sentence of the server's.
#pragma once

#include "engine/widgets/recycling_list.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class UISelectGroup;

inline namespace tables {
struct GodsWarBuffDefine;
}  // namespace tables
namespace wire {
struct GodsWarRepot;
}

class WarPopWindow : public WindowBase {
public:
    struct TransformData {
        // Key 1 the buff's layout, key 2 an item's.
        Handle<UISelectGroup> group;
        Handle<Image> buffIcon;
        Handle<Label> title;
        Handle<Label> name;
        Handle<Label> desc;
    };
    TransformData data;

    void Show(int id, int num, bool isBuff);
    void InitBuff(int id, int num);
    void InitItem(int id);
    // The description of a buff with its number filled in: "+3", "-2"; the plain one for 0.
    static std::string Describe(int descId, int descFormatId, int num);

private:
    // The title, icon and name of the table's row, which it gives; without a row the window
    // finishes.
    Ref<GodsWarBuffDefine> ShowRow(int id);
};

// A line of the reports.
class WarReportListItem : public Component {
public:
    Ref<wire::GodsWarRepot> data;
    Handle<Label> time;
    Handle<Label> content;

    void SetData(const Ref<wire::GodsWarRepot>& report, int index);
    void InitData();
    void AnalysisContent();
    std::string GetString(bool isSelf) const;
    // The sentence of a report: its template with the server's words in its places, and nothing
    // where the server sent none.
    static std::string Sentence(const wire::GodsWarRepot& report);
};

class WarReportListView : public RecyclingList {
public:
    List<Ref<wire::GodsWarRepot>> datas;
    // Shown while the list is at its end.
    Handle<Node> Arrow;

    void ShowData(const List<Ref<wire::GodsWarRepot>>& reports);

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
    void OnBottom(bool reached) override;
};

class WarReportManager : public Component {
public:
    Handle<WarReportListView> listView;
    // The line that says that nothing has been fought yet, over an empty list.
    Handle<Node> emptyText;

    void Show();

protected:
    void OnEnable() override { Show(); }
};

}  // namespace r47
