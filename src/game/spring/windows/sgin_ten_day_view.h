// The spring festival's ten-day sign-in, a view of the spring window: a card for each day with its
// reward, in the state the server gives it, and the time until the event ends. A tap signs a day
// that the server calls signable; the cards change with the server's next panel.
#pragma once

#include "net/wire/seasonal.h"
#include "ui/pages/spring_view_base.h"

namespace r47 {

class Image;
class ItemIconAndBack;
class Label;
class Timer;

// One day.
class STDItem : public Component {
public:
    // Before any panel.
    static constexpr int StateUnknown = -1;
    static constexpr int StateSignable = 0;
    static constexpr int StateSigned = 1;

    Handle<Image> img_bg;
    Handle<Image> img_num;
    Handle<ItemIconAndBack> item;
    Handle<Label> text_state;
    Handle<Node> img_mask;
    Ref<wire::SpringSignData> data;
    // Made when first shown.
    Handle<Node> eff;

    void Init(int index);
    void SetData(const Ref<wire::SpringSignData>& entry);
    // A state that is none of the three leaves the card as it was.
    void SetState(int state);
    void ShowEff(bool show);
    Task<> OnItemClick();
};

class SginTenDayView : public SpringViewBase {
public:
    static constexpr int Days = 10;

    // The first day's card, from which the others are copied.
    Handle<STDItem> mItem;
    Handle<Label> text_time;
    List<Handle<STDItem>> itemlist;
    Ref<wire::SC_SpringSignPanel> data;
    Handle<Timer> timer;

    void Init(Handle<Component> mainwindow, Handle<Component> tabitem) override;
    void Init(const Ref<wire::SC_SpringSignPanel>& panel);
    void ShowItems();
    // Copies one more card for an index past the last.
    Handle<STDItem> GetItem(int index);
    void OnUpdatePanel(const Ref<wire::SC_SpringSignPanel>& panel);
    void OnTimeOut();
    void CloseWindow() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> Load();
    void Tick();
};

}  // namespace r47
