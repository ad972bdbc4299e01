/*
 * Builds the tabs for one of two modes and swaps the views under tran_pagenode. Both forms of
 * ShowUI clear up through Prepare, take tabs from the pool and switch on the first; the toggle's
 * change then runs through OnToggleValueChange and selectCall to TabSelectedCall, which hides the
 * old view and shows the new one with this window as its host. useAcitveId tells it where the
 * template comes from, so it is set before any tab is switched on. activeId holds the tab shown, 0
 * for none.
 */
#include "game/spring/windows/spring_active_main_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/toggle.h"
#include "game/common/activity/activity_manager.h"
#include "game/spring/spring_openers.h"
#include "ui/badges/red_point_manager.h"

namespace r47 {

using SpringActiveMainWindowUI = SpringActiveMainWindow::UI;
R47_RECORD(SpringActiveMainWindowUI,
           Fields(text_title, img_item, text_itemnum, tabitem, tran_pagenode),
           Optional(obj_loading));
R47_COMPONENT(SpringTabItem, Component, Fields(toggle, label, redpoint),
              Methods(OnToggleValueChange));
R47_COMPONENT(SpringActiveMainWindow, WindowBase, Fields(ui), Methods(OnClose));

// A tab.

bool SpringTabItem::Init(int activeid, SelectCall selectcall) {
    // The row is looked up before anything is changed, so a failed Init leaves the tab as the pool
    // gave it and ShowUI puts it back.
    const Ref<ActivityDefine> row = TabtoyLoaderExtension::ToActivityDefine.Find(activeid);
    if (!row) {
        Log::Error("为找到对应的活动配置{0}", activeid);
        return false;
    }
    activeId_ = activeid;
    // Tabs are reused, and this one may last have served the opener's mode with a template of its
    // own.
    uiType_.reset();
    selectCall = std::move(selectcall);
    label->SetText(LanguageManager::ToLanguage(row->nameId));
    const Handle<RedPointManager> badges = FindManager<RedPointManager>();
    // A row whose redpoint is 0 has no badge, and the manager isn't asked.
    redpoint->SetActive(badges && row->redpoint != 0 &&
                        badges->GetBoolByTypeWithClick(row->redpoint));
    return true;
}

// The opener's parameter takes the place of the activity id, so activeId() returns it, and
// JumpToActive and the views' ActiveId() work with it too.
bool SpringTabItem::Init(int nameid, AC_UI::Items uitype, int index, SelectCall selectcall) {
    uiType_ = uitype;
    activeId_ = index;
    selectCall = std::move(selectcall);
    label->SetText(LanguageManager::ToLanguage(nameid));
    redpoint->SetActive(false);
    return true;
}

void SpringTabItem::OnToggleValueChange(bool selected) {
    // Switching off is a change as well; only the tab switched on may report, or the one being
    // left would be chosen again.
    if (!selected) {
        return;
    }
    redpoint->SetActive(false);
    if (selectCall) {
        selectCall(this);
    }
}

// A tab that was disabled reports no choice until Init hands it a new callback.
void SpringTabItem::OnDisable() { selectCall = nullptr; }

// The window.

void SpringActiveMainWindow::Prepare(int titleid) {
    ui.text_title->SetText(LanguageManager::ToLanguage(titleid));
    if (!pool) {
        pool.emplace(ui.tabitem);
    }
    // The old tabs go back to the pool before the list forgets them; the new ones are taken from
    // the same pool.
    pool->RecycleAll();
    tablist.Clear();
    // A window that closed in another way than CloseUI shows its first tab afresh all the same.
    activeId = 0;
    // The views are only hidden, not destroyed: a second ShowUI on an open window can use them
    // again.
    for (const auto& [type, view] : viewDic) {
        if (view) {
            view->SetActive(false);
        }
    }
}

// Ids that don't run, or that the table lacks, are passed over, so the first tab shown may belong
// to a later id: with the first of three closed, the second is chosen. If none is left, no view is
// shown.
void SpringActiveMainWindow::ShowUI(int titleid, const List<int>& activeidList, bool checkOpen) {
    useAcitveId = true;
    Prepare(titleid);
    const Handle<ActivityManager> activities = FindManager<ActivityManager>();
    for (const int id : activeidList) {
        if (checkOpen && !(activities && activities->IsActivityOpen(id))) {
            Log::Warning("活动{0}未开启", id);
            continue;
        }
        const Handle<SpringTabItem> tab = pool->Get(true);
        if (tab->Init(id, {this, &SpringActiveMainWindow::TabSelectedCall})) {
            // Switched off quietly, so a reused tab neither starts out chosen nor calls back while
            // the list is still being filled.
            tab->toggle->SetOnWithoutNotify(false);
            tablist.Add(tab);
        } else {
            pool->Recycle(tab);
        }
    }
    if (!tablist.IsEmpty()) {
        // The notifying form: this change is what makes and shows the first view.
        tablist[0]->toggle->SetOn(true);
    }
}

void SpringActiveMainWindow::ShowUI(int titleid, const List<int>& tabnamelist,
                                    const List<int>& parmlist, const List<AC_UI::Items>& uilist) {
    // Both checks stand before Prepare, so lists that don't fit leave the present tabs alone.
    // Three labels, three templates and four parameters pass, and the fourth parameter is not
    // read.
    if (tabnamelist.Count() != uilist.Count()) {
        Log::Error("传入数据错误，tabnamelist数量和uilist数量不一样");
        return;
    }
    if (parmlist.Count() < uilist.Count()) {
        Log::Error("传入数据错误，parmlist数量少于uilist数量");
        return;
    }
    useAcitveId = false;
    Prepare(titleid);
    for (int i = 0; i < uilist.Count(); ++i) {
        const Handle<SpringTabItem> tab = pool->Get(true);
        tab->Init(tabnamelist[i], uilist[i], parmlist[i],
                  {this, &SpringActiveMainWindow::TabSelectedCall});
        tab->toggle->SetOnWithoutNotify(false);
        tablist.Add(tab);
    }
    if (!tablist.IsEmpty()) {
        tablist[0]->toggle->SetOn(true);
    }
}

// Shows the view of a tab. An id equal to activeId counts as already shown, so in the opener's
// mode the parameters have to differ from each other and from 0.
void SpringActiveMainWindow::TabSelectedCall(Handle<SpringTabItem> tabitem) {
    if (!tabitem || tabitem->activeId() == activeId) {
        return;
    }
    // Set before the view's Init, because views ask for ActiveId() there, as the gift view does to
    // find its packs.
    activeId = tabitem->activeId();
    AC_UI::Items type{};
    if (useAcitveId) {
        const Ref<ActivityDefine> row = TabtoyLoader::Config().Activity.Find(
            [id = activeId](const Ref<ActivityDefine>& entry) { return entry->id == id; });
        if (!row || row->windowName.empty()) {
            Log::Error("没有配置windowname  活动id：{0}", activeId);
            return;
        }
        type = AC_UI::ParseToUIItemQuick(row->windowName);
    } else if (const std::optional<AC_UI::Items> own = tabitem->uiType()) {
        type = *own;
    } else {
        return;
    }
    for (const auto& [key, view] : viewDic) {
        if (view) {
            view->SetActive(false);
        }
    }
    // Views are kept by template and not by tab: two tabs with the same template share one view,
    // which is why Init runs at every choice and not just when the view is made.
    Handle<Node> view = viewDic.GetOr(type);
    if (!view) {
        view = AC_UI::GetAsset<Node>(type, ui.tran_pagenode);
        if (!view) {
            return;
        }
        // Stored only once it exists, so a template that could not be made leaves no empty entry.
        viewDic.GetOrAdd(type) = view;
    }
    if (const Handle<SpringViewBase> hosted = view->GetComponent<SpringViewBase>()) {
        hosted->Init(this, tabitem);
    }
    view->SetActive(true);
}

// Shows the counter, "x5" for 5 and "x0" for 0; only -1 hides it, text and image together. With an
// empty name no asset is looked up and the image's own sprite is used.
void SpringActiveMainWindow::SetItemShow(int num, const std::string& spritename) {
    const Handle<Node> counter = ui.img_item->node()->Parent();
    if (num == -1) {
        counter->SetActive(false);
        return;
    }
    ui.text_itemnum->SetText("x" + ToString(num));
    ui.img_item->SetOverrideSprite(spritename.empty()
                                       ? ui.img_item->sprite()
                                       : AC_UI::Container()->GetAsset<Sprite>(spritename));
    counter->SetActive(true);
}

// Goes through the tab's toggle, so the tabs, the badge and the view change just as with a tap. An
// id with no tab here does nothing.
void SpringActiveMainWindow::JumpToActive(int acitvityId) {
    if (acitvityId == activeId) {
        return;
    }
    if (const Handle<SpringTabItem> tab =
            tablist.Find([acitvityId](const Handle<SpringTabItem>& entry) {
                return entry && entry->activeId() == acitvityId;
            })) {
        tab->toggle->SetOn(true);
    }
}

Handle<SpringViewBase> SpringActiveMainWindow::ShownView() const {
    for (const auto& [type, view] : viewDic) {
        if (view && view->ActiveInHierarchy()) {
            return view->GetComponent<SpringViewBase>();
        }
    }
    return nullptr;
}

// The view goes first, so it can tidy up; its CloseWindow has to call the host's CloseUI, or the
// window stays open. With no view shown the window closes itself.
void SpringActiveMainWindow::OnClose() {
    if (const Handle<SpringViewBase> view = ShownView()) {
        view->CloseWindow();
        return;
    }
    CloseUI();
}

void SpringActiveMainWindow::CloseUI() {
    activeId = 0;
    FinishWindow();
    ResetViewCache();
}

// Destroys the views and forgets them together, since a handle left behind would be looked up at
// the next choice.
void SpringActiveMainWindow::ResetViewCache() {
    for (const auto& [type, view] : viewDic) {
        if (view) {
            Destroy(view);
        }
    }
    viewDic.Clear();
}

void SpringActiveMainWindow::DynamicCall(const List<std::string>& param) {
    if (param.IsEmpty() || param[0].empty()) {
        ShowGiftTabs(*this);
    } else if (!ShowSetUp(*this, param[0])) {
        // Nothing was set up for this name, so the window is finished rather than left without
        // tabs.
        FinishWindow();
    }
}

}  // namespace r47
