// The pieces of the world trend's screens: the stages of the world's progress, a stage's
// description, a step of the score track, a row of rank rewards, and the window of the rank
// rewards with the lord's own place.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class ItemShowView;
class Label;
class LayoutGroup;
class Slider;

class WorldTrendStatge : public Component {
public:
    enum class StageState { InThisStage = 0, Stagepassed = 1, StageLocked = 2 };

    Handle<Node> Lock;
    Handle<Label> NameText;
    Handle<Image> ProgressBar;
    Handle<Image> HighLightImg;
    Handle<Image> NormalLightImg;
    Color NorMalTextColor = Colors::White;
    Color HighLightTextColor = Colors::White;
    Handle<Node> redPoint;
    Action<int> OnClickAction;

    StageState State() const { return _state; }
    int Index() const { return _index; }
    void SetShow(StageState state, const std::string& stageName, int index);
    // The stage's main button, which a locked stage ignores.
    void OnButtonClicked();
    void OnNormalButtonClicked();

private:
    StageState _state = StageState::InThisStage;
    int _index = 0;
};

class StageDescriptionView : public Component {
public:
    Handle<Label> Text;

    void Show(const std::string& text);
};

class WorldTrendScoreView : public Component {
public:
    Handle<Label> Text;
    Handle<Image> GotIcon;
    Handle<Image> ItemShow;
    Handle<Slider> Slider;

    void Show(std::int64_t scoreNum, int gropId, bool isGot, std::int64_t thisScore);
    void OnBottonClicked() {}
};

// Marks the node that holds the stage buttons.
class WorldTrendStages : public Component {};

class WorldTrendRankElement : public Component {
public:
    Handle<ItemShowView> ItemShowMod;

    void Show(const List<IntPair>& items);

private:
    List<Handle<ItemShowView>> _itemList;
};

class WorldTrendRankWindow : public WindowBase {
public:
    Handle<Label> PlayerIndex;
    List<Handle<WorldTrendRankElement>> ElemList;
    Handle<LayoutGroup> VertLayout;

    void Show(int rolrEventId);
    Task<> ShowIndex();

protected:
    void OnStart() override;

private:
    Task<> Fit();
};

}  // namespace r47
