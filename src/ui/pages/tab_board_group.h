// A column of text tabs that tells a window which one is selected.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Label;
class SceneObjectPool;
class TabBoardGroup;

class LeftTabBoard : public Component {
public:
    Handle<Node> img_select;
    Handle<Label> text_label;
    Handle<Node> img_redpoint;
    Color color_normal = Colors::White;
    Color color_select = Colors::White;
    Handle<TabBoardGroup> group;
    // With whether it is selected now, and its type.
    Event<bool, int> OnSelectChange;
    int tabType = 0;

    bool select() const { return select_; }
    // Tells OnSelectChange of a change; the same value does nothing.
    void SetSelect(bool select);
    void SetText(std::string str, int type, bool showRedPoint);
    void OnTabClick();

protected:
    void Awake() override { UpdateShow(); }

private:
    void UpdateShow();

    bool select_ = false;
};

class TabBoardGroup : public Component {
public:
    struct TabInfo {
        TabInfo() = default;
        // Badged when the badge of `redpointtype` is on.
        TabInfo(std::string tabtext, int tabtype, int redpointtype);

        std::string tabText;
        int tabType = 0;
        bool showRedPoint = false;
    };

    // The tab that the others are copied from; it stays hidden.
    Handle<Node> basetab;
    // Clicking the selected tab deselects it, and nothing need be selected.
    bool allowEmpty = false;
    List<Handle<LeftTabBoard>> tabs;
    Handle<LeftTabBoard> selectTab;

    // Without a tab of `selectType` the first is selected, unless the group allows none.
    void InitTabs(const List<TabInfo>& tablist, Action<bool, int> onSelectChange,
                  int selectType = -1);
    void OnTabClick(const Handle<LeftTabBoard>& tab);
    void ChangeTab(int tabType);

protected:
    void OnDisable() override;

private:
    void OnChange(bool selected, int type) { changeCall_(selected, type); }

    Handle<SceneObjectPool> pool_;
    Action<bool, int> changeCall_;
};

}  // namespace r47
