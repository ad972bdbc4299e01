// The frame of a tab-page window, and its tab buttons.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Label;
class RedPointItem;

// How a tab finds whether its page is open, and its badge.
enum class TabCaseCodeEnum { None, Dial, WeeklyGoal, RankActivity };

// The title, the column of buttons, the loading symbol and the page area.
class TabPageRoot : public Component {
public:
    Handle<Label> Title;
    Handle<Node> ButtonNode;
    Handle<Node> LoadingSymbol;
    Handle<Node> PageNode;
    Action<> ClickBackBtnAction;

    // The frame's back button.
    void OnClickBackBtn() { ClickBackBtnAction(); }
};

class TabPageWindowButton : public Component {
public:
    // Turned about the screen's axis while its group is folded, and not while it is open.
    enum class ParentSymbolState { Disable, Normal, Expand };

    Handle<Label> ButtonLabel;
    Handle<Node> Highlight;
    Color ColorHighlight;
    Color ColorNormal;
    Handle<Node> TopLine;
    Handle<Node> BottomLine;
    // Shown in place of the label on the dial's tab.
    Handle<Node> DialSymbol;
    // The arrow of a button that opens a group.
    Handle<Node> ParentSymbol;

    Handle<RedPointItem> redPoint;

    int PageCode = 0;
    TabCaseCodeEnum CoseCode = TabCaseCodeEnum::None;

    void SetPageCode(int pageCode, int nameId, TabCaseCodeEnum caseCode);
    void SetOnClick(Action<int> onClick) { onClick_ = std::move(onClick); }
    void OnClick() { onClick_(PageCode); }
    void SetHighlight(bool highlighted);
    // A line above the first button of a column, and below all but the last.
    void ShowLine(int index, int count);
    void SetParentSymbolState(ParentSymbolState state);
    void ShowRedPoint(int type);

private:
    Action<int> onClick_;
};

}  // namespace r47
