// The window of the spring festival's events, and of any other set of event views that an opener
// hands it: a title, a column of tabs, an item counter and the view of the tab chosen. The tabs
// come from the Activity table, one for each activity id (its label, badge and view), or from the
// opener's lists: a label's text id, a parameter and a view template for each.
//
// A view is made from its template the first time its tab is chosen, kept while the window is
// open, and destroyed when it closes through CloseUI. Each choice of a tab calls the view's Init,
// and the close button, or the back key, asks the view shown to close the window.
#pragma once

#include "bundles/go_pool.h"
#include "catalog/ac_ui.h"
#include "ui/framework/window_base.h"
#include "ui/pages/spring_view_base.h"

namespace r47 {

class Image;
class Label;
class Toggle;

class SpringTabItem : public Component {
public:
    using SelectCall = Action<Handle<SpringTabItem>>;

    Handle<Toggle> toggle;
    Handle<Label> label;
    Handle<Node> redpoint;
    SelectCall selectCall;

    int activeId() const { return activeId_; }
    // Only in the opener's mode.
    std::optional<AC_UI::Items> uiType() const { return uiType_; }

    // False, with an error, for an activity that the table lacks.
    bool Init(int activeid, SelectCall selectcall);
    bool Init(int nameid, AC_UI::Items uitype, int index, SelectCall selectcall);
    // Chosen: hides the badge here, the badge's own state untouched, and calls selectCall.
    void OnToggleValueChange(bool selected);

protected:
    void OnDisable() override;

private:
    int activeId_ = 0;
    std::optional<AC_UI::Items> uiType_;
};

class SpringActiveMainWindow : public WindowBase, public ISpringViewHost {
public:
    struct UI {
        Handle<Label> text_title;
        // Its parent is the whole counter.
        Handle<Image> img_item;
        Handle<Label> text_itemnum;
        Handle<SpringTabItem> tabitem;
        Handle<Node> obj_loading;
        Handle<Node> tran_pagenode;
    };

    UI ui;
    std::optional<GoPool<SpringTabItem>> pool;
    List<Handle<SpringTabItem>> tablist;
    Dict<AC_UI::Items, Handle<Node>> viewDic;
    bool useAcitveId = false;
    int activeId = 0;

    // A tab for each activity id, in order; with checkOpen only for those that run.
    void ShowUI(int titleid, const List<int>& activeidList, bool checkOpen);
    // A tab for each entry of the parallel lists; parmlist may be longer than the others.
    void ShowUI(int titleid, const List<int>& tabnamelist, const List<int>& parmlist,
                const List<AC_UI::Items>& uilist);
    void TabSelectedCall(Handle<SpringTabItem> tabitem);

    int ActiveId() const override { return activeId; }
    void SetItemShow(int num, const std::string& spritename) override;
    void JumpToActive(int acitvityId) override;
    void CloseUI() override;
    void ResetViewCache();
    void OnClose();
    // Opened by name from data: the opener's text of OpenSpringMainWindow, or nothing for the
    // gift packs.
    void DynamicCall(const List<std::string>& param) override;
    void CloseByBackKey() override { OnClose(); }

    // The view of the tab shown; none before the first.
    Handle<SpringViewBase> ShownView() const;

private:
    // Empties the tabs and shows the title, for either mode.
    void Prepare(int titleid);
};

}  // namespace r47
