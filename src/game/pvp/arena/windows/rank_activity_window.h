// The rank fight: a page for each ranking of the contest, with its banner, the first places and
// what each place wins, the lord's own place, the time left, his rewards and the way to where he
// may climb. The window takes its pages from the tab-page hub while the contest runs.
#pragma once

#include "bundles/go_pool.h"
#include "config/tables/rally.h"
#include "core/bindable_property.h"
#include "net/wire/rally.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class Image;
class ItemShowView;
class Label;
class ScrollView;

class RankActivityWindow : public CommonTabPageWindow {
public:
    // On the page of the first ranking.
    static void OpenWindow() { OpenWindowByType(1); }
    // On the page of the ranking of that type; a tip when none has a page.
    static void OpenWindowByType(int rankType);
};

// One place: its number or mark, who holds it, the value ranked, and its rewards.
class RankActivityViewItem : public Component {
public:
    Handle<Label> IndexTxt;
    List<Handle<Node>> ThreeOderObgs;
    Handle<Label> NameTxt;
    Handle<Image> HeadIcon;
    Handle<Label> RankTxt;
    Handle<Image> HeroIcon;
    Handle<Image> HeroBg;
    Handle<Label> HeroName;
    Handle<Label> HeroFightTxt;
    List<Handle<ItemShowView>> Items;
    List<Handle<Node>> EmptyObjs;
    List<Handle<Node>> NotEmptyObjs;

    void Show(const Ref<wire::RankFightStruct>& data, int type);
};

class RankActivityView : public Component, public ITabPageTemplate {
public:
    // Rank type 2 ranks heroes, the others lords.
    static constexpr int HeroType = 2;
    // At least this many places are listed.
    static constexpr int LeastPlaces = 10;

    List<Handle<Node>> OpenItems;
    List<Handle<Node>> NotOpenItems;
    Handle<ScrollView> ScrollView;
    Handle<Label> TittleTxt;
    Handle<Label> MyIndexTxt;
    Handle<Label> TimeTxt;
    Handle<Label> GotoTxt;
    Handle<Image> BanerImgBg;
    Handle<Image> BanerImgFront;
    Handle<Image> BanerImgFrontLeft;
    Handle<RankActivityViewItem> ItemMod;

    void OnAddPage(int pageCode, const Any& param) override;
    bool AllowExit() override { return true; }
    Task<bool> WaitForShow() override;

    // Without a panel the page shows the contest closed.
    void Show(Ref<wire::SC_GetRankFightPanel> mes, Ref<RankFightDefine> rank);
    void OnMyRewardBtn();
    void OnGotoBtn();

    bool IsOpen() const { return open_; }
    int Countdown() const { return _timeCountDown ? _timeCountDown->Value() : 0; }

    // The RankFight rows that name a page, in table order.
    static const List<Ref<RankFightDefine>>& GetRanks();
    // The places of a panel as the page lists them: by place, filled up with vacant ones.
    static List<Ref<wire::RankFightStruct>> Places(const wire::SC_GetRankFightPanel& mes);

private:
    void Update() override;
    void UpdateTime();
    void OnTimeChange(int oldValue, int newValue);

    int _pageCode = 0;
    Ref<RankFightDefine> _rank;
    int _rankType = 0;
    Ref<wire::SC_GetRankFightPanel> _mes;
    double _mesGetTime = 0;
    std::optional<BindableProperty<int>> _timeCountDown;
    std::optional<GoPool<RankActivityViewItem>> _pool;
    bool open_ = false;
};

// The time left of an activity on a label, a day before its end.
class RankActivityTime : public Component {
public:
    int activityId = 0;
    Handle<Label> timeTxt;

protected:
    void OnEnable() override;
};

}  // namespace r47
