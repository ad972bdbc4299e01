// The contest window's side windows: the bid dialog, the log of the bids for a city and its score
// ranking, with the rows of the two lists.
#pragma once

#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

namespace wire {
struct CityScoreJL;
struct CityVieJL;
struct SC_CityScoreJL;
struct SC_CityVieJL;
struct SC_CityVieReady;
}  // namespace wire

class Button;
class Image;
class Label;
class Slider;
class UISelectGroup;

// The bid dialog: an amount from 0 to all the gold that the guild can bid.
class CityBetViewWindow : public WindowBase {
public:
    struct TransformData {
        Handle<Image> icon;
        Handle<Label> name;
        Handle<Label> lastValue;
        Handle<Label> min;
        Handle<Label> max;
        Handle<Label> current;
        Handle<Button> add;
        Handle<Button> reduce;
        Handle<Slider> slider;
        Handle<Label> desc;
    };

    void ShowData(const Ref<wire::SC_CityVieReady>& limits);
    void SetValue(float value);
    void AddValue();
    void ReduceValue();
    void Submit();

    TransformData data;
    int count = 0;
    Ref<wire::SC_CityVieReady> cityData;
    bool setValue = true;

protected:
    void DoEnable() override;

private:
    Task<> Bid(int cityId, int gold);
    // Moves the slider without changing the amount.
    void MoveSlider(float fraction);

    bool bidding_ = false;
};

// A record and its place in the list.
template <class Record>
struct IndexedRecord {
    int index = 0;
    Ref<Record> data;
};

class CityBetRecordListItem : public BaseListViewItem {
public:
    struct TransformData {
        Handle<Label> title;
        Handle<Label> time;
        Handle<Label> count;
    };

    void SetData(const Any& value, Handle<ListView> listView) override;
    void SetData(const Ref<wire::CityVieJL>& record, int index);

    TransformData ui;
    Ref<wire::CityVieJL> data;
};

class CityBetScoreListItem : public BaseListViewItem {
public:
    struct TransformData {
        Handle<UISelectGroup> group;
        Handle<Label> rank;
        Handle<Label> title;
        Handle<Label> gangName;
        Handle<Label> count;
    };

    void SetData(const Any& value, Handle<ListView> listView) override;
    void SetData(const Ref<wire::CityScoreJL>& record, int index);
    // The mark of a place: the first three their own, every later one the fourth.
    static int MarkOf(int index) { return 1 << std::min(3, index); }

    TransformData ui;
    int index = 0;
    Ref<wire::CityScoreJL> data;
};

class CityBetRecordListView : public UGUIListView {
public:
    void ShowData(const List<Ref<wire::CityVieJL>>& list);

    List<Ref<wire::CityVieJL>> datas;
};

class CityBetScoreListView : public UGUIListView {
public:
    void ShowData(const List<Ref<wire::CityScoreJL>>& list);

    List<Ref<wire::CityScoreJL>> datas;
};

class CityBetRecordViewWindow : public WindowBase {
public:
    struct TransformData {
        Handle<CityBetRecordListView> listView;
    };

    // Empty without an answer.
    void ShowData(const Ref<wire::SC_CityVieJL>& records);

    TransformData data;
};

class CityBetScoreViewWindow : public WindowBase {
public:
    struct TransformData {
        Handle<CityBetScoreListView> listView;
        Handle<Label> myRank;
    };

    void ShowData(const Ref<wire::SC_CityScoreJL>& scores);

    TransformData data;
};

}  // namespace r47
