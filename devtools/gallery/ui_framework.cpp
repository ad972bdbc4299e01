#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "engine/canvas/label.h"
#include "game/common/activity/activity_manager.h"
#include "ui/framework/ask_with_img_window.h"
#include "ui/framework/scene_loading_view.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/waiting_view.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/list_view.h"
#include "ui/pages/common_tab_page_window.h"
#include "ui/utils/activities.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {

// The cells of the sample lists: a name each.
class GalleryNameCell : public BaseListViewItem {
public:
    void SetData(const Any& data, Handle<ListView> listView) override {
        BaseListViewItem::SetData(data, listView);
        node()->GetComponentInChildren<Label>()->SetText(data.As<std::string>());
    }
};

class GalleryBannerItem : public UIGridItemBase {
public:
    void ShowData(const Any& data) override {
        node()->GetComponentInChildren<Label>()->SetText(data.As<std::string>());
    }
};

R47_COMPONENT(GalleryNameCell, BaseListViewItem);
R47_COMPONENT(GalleryBannerItem, UIGridItemBase);

R47_GALLERY_IN(City, MsgWindow) {
    UIUtils::MsgWindowAskAwait("Spend <color=#A82F24>120 gold</color> to finish the granary now?",
                               "Do not ask again today");
}

R47_GALLERY_IN(City, MessageBoxWindow) {
    const std::string rule =
        "An army on the march eats twice the grain of one in camp. Fill the granary before you set "
        "out, and leave enough behind to feed the wall.";
    UIUtils::ShowMessageBox("On provisions", Join("\n\n", List<std::string>::Repeat(rule, 6)));
}

R47_GALLERY_IN(City, AskWithImgWindow) {
    UIManager::Instance().OpenWindow<AskWithImgWindow>(PopUp)->Show(
        "My lord, the envoy from Wu still waits at the gate. Shall I let him in?", nullptr);
}

// It blocks the screen's input and shows nothing: the city stands as it was.
R47_GALLERY_IN(City, MaskWindow) { UIManager::Instance().OpenWindow<MaskWindow>(Unmasked); }

R47_GALLERY_IN(City, WaitingView) {
    UICanvasRoot::Instance()->waitingView->Set(WaitingView::WaitType::Loading, true, "Mustering…");
    // The view fades in only after a moment, as a quick answer should not flash it.
    Pilot::Wait(0.8F);
    UIUtils::SimpleTips("Not enough timber.");
}

// Between two scenes, once the view has opened and its clouds have all but settled, with most of
// the load done.
R47_GALLERY_IN(City, SceneLoadingView) {
    const Handle<SceneLoadingView> view = UICanvasRoot::Instance()->SceneLoading;
    Pilot::Await(view->Open());
    Pilot::WaitUntil([&] { return view->Clouds->IsComplete; }, "the clouds");
    view->SetProgress(0.64F);
}

// The clouds between two maps, closed over a window.
R47_GALLERY_IN(City, CloudTransition) {
    UIUtils::ShowMessageBox("On provisions", "The army sets out for the northern pass at dawn.");
    UICanvasRoot::Instance()->ShowCloud();
}

// The tabs of pages whose events have closed hide: the first page and the group of the other two
// take the codes of two events that the sample's server runs, and the pages of the group codes of
// their own.
R47_GALLERY_IN(City, CommonTabPageWindow) {
    List<int> running;
    for (const Ref<ActivityInstance>& event : Manager<ActivityManager>().activityInstancesList) {
        if (UIUtils::CheckActivityIsOpen(event->Id())) {
            running.Add(event->Id());
        }
    }
    if (running.Count() < 2) {
        throw PilotError("the sample runs fewer than two events");
    }
    const int first = running[0];
    const int group = running[1];
    const auto window = UIManager::Instance().OpenWindow<CommonTabPageWindow>();
    window->TabPageRoot->Title->SetText("Festival of Lanterns");
    const List<std::pair<std::string, std::string>> pages{
        {"Daily gifts", "Sign in each day of the festival to receive grain, silver and a lantern."},
        {"Lantern riddles",
         "Answer the riddles hung in the market; each right answer earns a token."},
        {"Exchange", "Trade tokens for speed-ups and hero fragments before the festival ends."},
    };
    // A closed window keeps its pages, as the client's own that come from the hub.
    if (window->Pages().IsEmpty()) {
        window->AddPageByCode(first, 0, 10572, "TabPageSample");
        window->AddPageByCode(group * 10 + 1, group, 10572, "TabPageSample");
        window->AddPageByCode(group * 10 + 2, group, 10572, "TabPageSample");
    }
    const List<int> codes{first, group * 10 + 1, group * 10 + 2};
    for (int i = 0; i < pages.Count(); ++i) {
        window->ShowPage(codes[i]);
        const auto& page = window->Pages()[i];
        page.Button->ButtonLabel->SetText(pages[i].first);
        page.Content->FindDescendant("heading")->GetComponent<Label>()->SetText(pages[i].first);
        page.Content->FindDescendant("body")->GetComponent<Label>()->SetText(pages[i].second);
    }
    window->Pages()[1].ParentButton->ButtonLabel->SetText("Riddles and trade");
    window->ShowPage(codes[1]);
}

R47_GALLERY_IN(City, TipsItemMsg) {
    for (const int id : {10, 11, 12}) {
        UIUtils::SimpleItemTips(id, id * 25);
    }
    UIUtils::ShowScrollTips("Lord Sun Ce has taken Jianye! Their banner flies over the walls.",
                            false);
    UIUtils::SimpleTips("The granary is full.");
}

R47_GALLERY(ListsSample) {
    const Handle<Node> sample = Gallery::Place("ListsSample");
    const List<std::string> names{"Cao Cao",  "Xiahou Dun", "Xiahou Yuan", "Zhang Liao",
                                  "Xu Huang", "Dian Wei",   "Xu Chu",      "Cao Ren",
                                  "Yu Jin",   "Yue Jin",    "Li Dian",     "Zhang He",
                                  "Cao Hong", "Pang De",    "Man Chong",   "Guo Jia"};
    List<std::string> roll;
    for (int i = 0; i < 1000; ++i) {
        roll.Add(Format("{0} {1}", names[i % names.Count()], i / names.Count() + 1));
    }
    sample->FindDescendant("generals")->GetComponent<UGUIListView>()->UpdateList(roll);
    sample->FindDescendant("banners")->GetComponent<UIGridCount>()->SetCount(
        List<std::string>{"Azure Dragon", "White Tiger", "Vermilion Bird", "Black Tortoise"});
}

}  // namespace r47
