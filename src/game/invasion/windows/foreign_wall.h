// What the event's pages share: the great wall's defence bar with its level marks, and an entry of
// the defence's and the invasion's reports.
#pragma once

#include "config/tables/invasion.h"
#include "net/wire/invasion.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Image;
class Label;
class UIContentHeightFitter;

// One level mark of the wall bar.
class ForeignWallLevel : public UIGridItemBase {
public:
    Handle<Label> levelTxt;
    Handle<Node> lineObj;

    using UIGridItemBase::ShowData;
    void Show(int level, bool last);
};

// The wall's defence against its maximum, with what a donation would add.
class ForeignWallSlider : public Component {
public:
    // The bar's length, along which the level marks stand.
    static constexpr float width = 585.0F;

    Handle<Image> slider;
    Handle<Image> sliderAddImg;
    Handle<Label> defenceNum;
    Handle<Label> defenceAdd;
    Handle<Label> defenceTotal;
    Handle<UIGridCount> levelGrid;
    Ref<WokouDefine> define;

    void Show(int id, int current);
    void SetSliderAdd(int current, int added);
    void SetText(int current, int added, int maximum);
    void SetLevelGrid(const Ref<WokouDefine>& row);

    // The level marks of "a:b,...": the first number of each pair, the per cent of the bar where it
    // stands; blank parts and pairs with a negative first number are left out.
    static List<int> ParseLevels(std::string_view column);

private:
    int Maximum() const { return define ? define->defense : 0; }
};

// One line of a stage's reports, its background alternating with its place.
class ForeignRecordItem : public UIGridItemBase {
public:
    struct TransformData {
        Handle<Label> content;
        Handle<Label> date;
        Handle<UIContentHeightFitter> fitter;
    };

    TransformData data;
    Ref<wire::WokouPaper> reportData;

    using UIGridItemBase::ShowData;
    void ShowData(const Ref<wire::WokouPaper>& record, int index);
};

}  // namespace r47
