/*
 * Switches between pages by their titles, keeping one title selected and its page active. Init
 * gathers the titles if none are bound and selects the one whose page is DefaultPage; later
 * choices come through SelectTitle, which hides the old page, updates the titles, shows the new
 * page and may then notify its components.
 */
#include "ui/pages/tab_page_controller.h"

namespace r47 {

R47_COMPONENT(TabPageController, Component, Fields(TopDepth), Optional(Titles, DefaultPage));

void TabPageController::Init() {
    if (std::exchange(inited_, true)) {
        return;
    }
    if (Titles.IsEmpty()) {
        for (const Handle<Node>& descendant : node()->Subtree(Search::All)) {
            for (const Ref<Component>& component : descendant->Components()) {
                if (ITabTitle* const title = dynamic_cast<ITabTitle*>(component.Get())) {
                    Titles.Add(component);
                    title->SetContainer(this);
                    // A page already active in the scene becomes the default; with several, the
                    // last one found wins.
                    if (title->TitlePage() && title->TitlePage()->ActiveSelf()) {
                        DefaultPage = title->TitlePage();
                    }
                }
            }
        }
    }
    ShowDefaultPage();
}

void TabPageController::ShowDefaultPage() {
    const Handle<Component> title = Titles.Find([&](const Handle<Component>& each) {
        return AsTitle(each) && AsTitle(each)->TitlePage() == DefaultPage;
    });
    if (title) {
        SelectTitle(title, false);
    }
}

void TabPageController::SelectTitle(const Handle<Component>& title, bool sendMessage) {
    ITabTitle* const chosen = AsTitle(title);
    if (!chosen || title == SelectedTitle) {
        return;
    }
    if (ITabTitle* const previous = AsTitle(SelectedTitle)) {
        const Handle<Node> old = previous->TitlePage();
        // Two titles may share a page, which then stays on.
        if (old && old->ActiveSelf() && old != chosen->TitlePage()) {
            old->SetActive(false);
        }
    }
    SelectedTitle = title;
    const int selected = Titles.IndexOf(title);
    for (int k = 0; k < Titles.Count(); ++k) {
        if (ITabTitle* const each = AsTitle(Titles[k])) {
            // Depth falls by one per step from the selected title: with TopDepth 10 and the second
            // of four selected, they get 9, 10, 9, 8.
            each->SetDepth(TopDepth - std::abs(selected - k));
            each->OnSelected(k == selected);
        }
    }
    const Handle<Node> page = chosen->TitlePage();
    if (!page) {
        return;
    }
    page->SetActive(true);
    if (!sendMessage) {
        return;
    }
    // The method is looked up by name at run time, so components of the page that lack it are
    // passed over. The default page is shown without this call.
    for (const Ref<Component>& component : page->Components()) {
        const TypeInfo* type = TypeRegistry::Of(*component);
        if (const MethodInfo* method = type ? type->FindMethod(SwitchTitleMessage) : nullptr) {
            Guard(SwitchTitleMessage, [&] { method->Invoke(*component, {Any(title)}); });
        }
    }
}

ITabTitle* TabPageController::AsTitle(const Handle<Component>& component) {
    return component ? dynamic_cast<ITabTitle*>(component.Get()) : nullptr;
}

}  // namespace r47
