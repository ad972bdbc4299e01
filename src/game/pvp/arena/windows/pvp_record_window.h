// The log of the lord's arena fights: each entry a sentence of the tip table filled with the
// server's words, under the time of the fight.
#pragma once

#include "engine/widgets/recycling_list.h"
#include "net/wire/rally.h"
#include "ui/framework/window_base.h"
#include "ui/lists/content_fitters.h"

namespace r47 {

class PvpRecordItem : public UIHeightFitterListItem {
public:
    void SetData(Ref<wire::PvpFightInfo> entry, int index);
    void InitData() override;

    Ref<wire::PvpFightInfo> data;
    int index_ = 0;
};

class PvpRecordListView : public RecyclingList {
public:
    void ShowData(List<Ref<wire::PvpFightInfo>> list);

    List<Ref<wire::PvpFightInfo>> datas;

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
};

class PvpRecordWindow : public WindowBase {
public:
    Handle<PvpRecordListView> listView;
    Handle<Node> noObjTip;

    void ShowData(const Ref<wire::SC_PvpFightLog>& data);
    void OnClose() { FinishWindow(); }
};

// "【MM/dd HH:mm】" of a time in milliseconds, in local time.
std::string PvpRecordTime(std::int64_t milliseconds);
// The entry's sentence: its tip's format with its words, which are kept out of the mark-up; the
// format alone when they do not fit it, and nothing for a tip that no table knows.
std::string PvpRecordText(const wire::PvpFightInfo& entry);

}  // namespace r47
