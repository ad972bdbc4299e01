// The choice of a map event: its speaker and speech, and its choices, of one of three kinds: plain
// options with their effects, heroes, or cities. A choice reports the event and its position from
// 1, closes the window, and may open the follow-up dialog that the event names for it.
#pragma once

#include "bundles/go_pool.h"
#include "config/tables/scenario.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class ScenarioBattleEvent;

class SB_EventItemNormal : public Component {
public:
    Handle<Label> text_title;
    Handle<Label> text_addtive;
    int index = 0;
    Handle<ScenarioBattleEvent> sbe;

    // `datas`: the title's text id and, after it, the effects' text ids separated by ",".
    void SetData(const List<std::string>& datas, int _index,
                 const Handle<ScenarioBattleEvent>& parendCS);
    void OnBtnClick();
};

class SB_EventItemHero : public Component {
public:
    Handle<Image> img_headback;
    Handle<Image> img_head;
    Handle<Image> img_type;
    Handle<Label> text_name;
    int index = 0;
    Handle<ScenarioBattleEvent> sbe;

    void SetData(int heroId, int _index, const Handle<ScenarioBattleEvent>& parendCS);
    void OnBtnClick();
};

class SB_EventItemCity : public Component {
public:
    Handle<Image> img_city;
    Handle<Label> text_name;
    int index = 0;
    Handle<ScenarioBattleEvent> sbe;

    void SetData(int cityId, int _index, const Handle<ScenarioBattleEvent>& parendCS);
    void OnBtnClick();
};

class SB_EventTypeNormal : public Component {
public:
    List<Handle<SB_EventItemNormal>> items;

    // Options beyond the cells are not shown.
    void SetData(const Ref<PlotFightEventDefine>& config,
                 const Handle<ScenarioBattleEvent>& parendCS);
};

class SB_EventTypeHero : public Component {
public:
    Handle<Label> text_title;
    Handle<SB_EventItemHero> item;

    void SetData(const Ref<PlotFightEventDefine>& config,
                 const Handle<ScenarioBattleEvent>& parendCS);

private:
    std::optional<GoPool<SB_EventItemHero>> pool_;
};

class SB_EventTypeCity : public Component {
public:
    Handle<Label> text_title;
    Handle<SB_EventItemCity> item;

    void SetData(const Ref<PlotFightEventDefine>& config,
                 const Handle<ScenarioBattleEvent>& parendCS);

private:
    std::optional<GoPool<SB_EventItemCity>> pool_;
};

// Keeps another rectangle as large as its own, and some more.
class SB_EventLayout : public Component {
public:
    Handle<Node> OtherRect;
    Vector2 OtherSizeOffset{40, 0};

protected:
    void OnRectChanged() override;
};

class ScenarioBattleEvent : public WindowBase {
public:
    Handle<Image> img_headback;
    Handle<Image> img_head;
    Handle<Image> img_soldiertype;
    Handle<Label> text_desc;
    Handle<SB_EventTypeNormal> typeNormal;
    Handle<SB_EventTypeHero> typeHero;
    Handle<SB_EventTypeCity> typeCity;
    int EventId = 0;
    Action<int, int> ChooseCall;

    void ShowUI(int eventId, Action<int, int> call);
    // `pos` counts from 1.
    void OnChoosed(int pos);
};

}  // namespace r47
