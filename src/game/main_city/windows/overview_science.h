// The overview's research tab: every technology with its level and running research, leading to
// the research window.
#pragma once

#include "core/bindable_property.h"
#include "ui/lists/list_view.h"

namespace r47 {

class ButtonEffect;
class Image;
class Label;
class OverViewScience;
class ScienceBlockData;

class OverViewScienceItem : public BaseListViewItem {
public:
    Handle<Image> Icon;
    Handle<Label> Name;
    Handle<Label> Type;
    Handle<Label> Level;
    Handle<Label> Schedule;
    Handle<Label> State;
    Handle<ButtonEffect> StateButtoEffect;
    Handle<Label> LastTime;
    Handle<Node> SpeedUp;
    // The name of each big type, by ScienceDefine.bigType.
    List<int> TypeNameId;
    Handle<r47::OverViewScience> OverViewScience;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void OnTimeChange(int n, int o);
    void OnSpeedUp();

    Ref<ScienceBlockData> _data;
    BindableProperty<int> _time;

protected:
    void Update() override;

private:
    bool bound_ = false;
};

class OverViewScience : public Component {
public:
    Handle<r47::ListView> ListView;

    void Refresh();

protected:
    void OnEnable() override;
};

}  // namespace r47
