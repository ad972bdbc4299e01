// The war report of a city: each camp's wins and losses there, and its report lines with their
// times, newest as the server orders them.
#pragma once

#include "bundles/go_pool.h"
#include "net/wire/tripartite.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;

class HeroesWarHistoryListItem : public Component {
public:
    Handle<Label> time;
    Handle<Label> content;
    Handle<Image> bgImg;
    Ref<wire::HeroesWarReport> data;
    int index = 0;

    void SetData(const Ref<wire::HeroesWarReport>& report, int row);
    void InitData();
    void SetDateTimeNew(std::int64_t timeStramp);
    // The line of a report: its tip's text with the report's values put in.
    static std::string ContentOf(const wire::HeroesWarReport& report);
};

class HeroesWarHistoryListView : public Component {
public:
    Handle<HeroesWarHistoryListItem> row;
    List<Ref<wire::HeroesWarReport>> datas;

    void ShowData(const List<Ref<wire::HeroesWarReport>>& reports);
    void SetItemData(const Handle<HeroesWarHistoryListItem>& item, int index);
    const List<Handle<HeroesWarHistoryListItem>>& Rows() const { return rows_; }

private:
    std::optional<GoPool<HeroesWarHistoryListItem>> pool_;
    List<Handle<HeroesWarHistoryListItem>> rows_;
};

class HeroesWarHistoryWindow : public WindowBase {
public:
    Handle<HeroesWarHistoryListView> view;
    // Camp i's wins and losses, camps counted from 0.
    List<Handle<Label>> txts;

    static void OpenWindow(const Ref<wire::KC_HeroesWarReport>& report);
    void ShowData(const Ref<wire::KC_HeroesWarReport>& data);
    void OnClose() { FinishWindow(); }
};

}  // namespace r47
