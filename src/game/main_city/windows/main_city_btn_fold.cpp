#include "game/main_city/windows/main_city_btn_fold.h"

#include "engine/canvas/canvas.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/widgets/grid_layout.h"
#include "engine/widgets/layout_element.h"
#include "game/main_city/windows/keep_clear.h"
#include "ui/framework/hub_entry.h"

namespace r47 {

R47_COMPONENT(MainCityBtnFold, Component, Fields(panel, opener), Optional(badge, columns),
              Methods(Toggle));

namespace {

// Between the panel and a button that it keeps clear of, in the panel's units.
constexpr float ClearGap = 8;

// A button's badge is the theme's red dot, which is tagged so.
bool ShowsBadge(const Node& node) {
    return node.tag == "badge" || node.Children().Exists([](const Ref<Node>& child) {
        return child->ActiveSelf() && ShowsBadge(*child);
    });
}

}  // namespace

List<Handle<Node>> MainCityBtnFold::Shown() const {
    // Asked every frame: the buttons are told from the panel's other children again only when
    // those change in number.
    const Handle<Node> holder = panel->node();
    if (holder->ChildCount() != buttonsOf_) {
        buttonsOf_ = holder->ChildCount();
        buttons_.Clear();
        for (const Ref<Node>& child : holder->Children()) {
            if (child->GetComponent<HubEntry>()) {
                buttons_.Add(Handle<Node>(child));
            }
        }
    }
    List<Handle<Node>> shown;
    for (const Handle<Node>& button : buttons_) {
        if (button && button->Parent() == holder && button->ActiveSelf()) {
            shown.Add(button);
        }
    }
    return shown;
}

bool MainCityBtnFold::IsOpen() const { return panel->node()->ActiveSelf(); }

void MainCityBtnFold::Toggle() {
    if (IsOpen()) {
        Fold();
        return;
    }
    panel->node()->SetActive(true);
}

void MainCityBtnFold::Fold() {
    foldAfterTap_ = false;
    panel->node()->SetActive(false);
}

void MainCityBtnFold::OnDisable() { Fold(); }

void MainCityBtnFold::Update() {
    const List<Handle<Node>> shown = Shown();
    const bool any = !shown.IsEmpty();
    if (opener->ActiveSelf() != any) {
        opener->SetActive(any);
        node()->GetOrAddComponent<LayoutElement>()->SetIgnoreLayout(!any);
        if (!any) {
            Fold();
        }
    }
    if (badge) {
        badge->SetActive(
            shown.Exists([](const Handle<Node>& button) { return ShowsBadge(*button); }));
    }
    if (!IsOpen()) {
        return;
    }
    panel->SetColumns(std::clamp(shown.Count(), 1, std::max(columns, 1)));
    // The panel opens beside its opener, and further left where it would lie over another button
    // of the column, as the new lord's week of goals.
    const Handle<Node> holder = panel->node();
    if (!placed_) {
        placed_ = true;
        besideOpener_ = holder->LocalPosition();
    }
    holder->SetLocalPosition(besideOpener_);
    const float height = holder->Size().y;
    if (height > 0) {
        KeepLeftOf(holder, node()->Parent(),
                   Canvases::ScreenRect(holder).height / height * ClearGap, node());
    }
    // A tap on a button of the panel is its own: the panel stays while the finger is down, for the
    // button answers as it is let go over it, and folds once it has.
    if (foldAfterTap_) {
        if (!Input::GetMouseButton()) {
            Fold();
        }
        return;
    }
    if (!Input::GetMouseButtonDown()) {
        return;
    }
    const List<PointerHit> hits = EventSystem::RaycastAll(Input::MousePosition());
    const bool inPanel = hits.Exists(
        [&](const PointerHit& hit) { return hit.node && hit.node->IsChildOf(panel->node()); });
    const bool onOpener = hits.Exists([&](const PointerHit& hit) {
        return hit.node && (hit.node == opener || hit.node->IsChildOf(opener));
    });
    if (inPanel) {
        foldAfterTap_ = true;
    } else if (!onOpener) {
        Fold();
    }
}

}  // namespace r47
