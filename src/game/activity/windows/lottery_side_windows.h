// The lottery's windows over its main window: the results of earlier periods, the lord's tickets
// of the period four to a line, and the tickets just bought.
#pragma once

#include "net/wire/draws.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class ListRow;
class RecyclingList;

// The draw date of the period, as the lord's clock shows it.
std::string LotteryDrawDate();
// The text of a result's state for the lord.
std::string LotteryStateText(int myInfo);

// One result of an earlier period.
class LotteryBeforeItem : public Component {
public:
    Handle<Label> text_qishu;
    Handle<Label> text_num;
    Handle<Label> text_name;
    Handle<Label> text_state;
    Ref<wire::LotteryHistory> info;

    void SetItemData(const Ref<wire::LotteryHistory>& line);
};

class LotteryBeforeWindow : public WindowBase {
public:
    Handle<RecyclingList> listview;
    List<Ref<wire::LotteryHistory>> currentList;
    bool isInit = false;

    // Newest period first, and its highest prize first.
    void ShowUI(List<Ref<wire::LotteryHistory>> lines);
    Handle<ListRow> OnGetItemByIndex(Handle<RecyclingList> list, int index);
};

// One ticket.
class LotteryItem : public Component {
public:
    Handle<Label> text_num;
    Handle<Label> text_time;

    void SetItemData(const std::string& number);
};

class LotteryBag_Line : public Component {
public:
    List<Handle<LotteryItem>> mItemList;
};

class LotteryBag : public WindowBase {
public:
    static constexpr int PerLine = 4;

    Handle<RecyclingList> listView;
    List<std::string> currentList;
    bool isInit = false;

    void ShowUI(List<std::string> numbers);
    Handle<ListRow> OnGetItemByIndex(Handle<RecyclingList> list, int index);
};

class LotteryGet : public WindowBase {
public:
    Handle<Image> img_title;
    Handle<Label> text_time;
    List<Handle<LotteryItem>> itemList;

    void ShowUI(const List<std::string>& numbers);

protected:
    void OnStart() override;
};

}  // namespace r47
