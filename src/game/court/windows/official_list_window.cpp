/*
 * Fills the badges placed in the window with the posts and shows the icon, name and bonuses of the
 * one chosen. Show() gives each badge its row and a callback, then turns on the toggle of the post
 * asked for. A toggle's change runs SetToggleSelect(), which lights the badge and hands its row to
 * SetCurrent(), so the details are filled by way of the badge and not by Show() itself.
 */
#include "game/court/windows/official_list_window.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/scene/node.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/toggle.h"
#include "game/common/court/official_posts.h"
#include "game/common/player/ui_sprite.h"
#include "game/common/warboard/war_camera_manager.h"
#include "game/court/windows/official_rows.h"
#include "ui/effects/ui_special_effect.h"

namespace r47 {

R47_COMPONENT(OfficialListItem, Component, Fields(Icon, Bg, Name, toggle));
R47_COMPONENT(OfficialListLine, Component, Fields(line));
R47_COMPONENT(OfficialListWindow, WindowBase,
              Fields(iconImage, nameImage, buffGrid, items, ScrollCenter));

namespace {
constexpr float SelectedLight = 1.6F;
// Degrees in a radian, 180 / pi, for the result of atan2 in SetLine().
constexpr float Degrees = 57.29578F;
}  // namespace

void OfficialListItem::Show(const Ref<GuanZhiDefine>& row) {
    define = row;
    PlayerUi::ShowSprite(Icon, row->icon);
    PlayerUi::ShowSprite(Name, LanguageManager::ToLanguageAssetName(row->nameImage));
}

void OfficialListItem::OnEnable() {
    toggle->onValueChanged.Add(WhileEnabled(), [this](bool on) { SetToggleSelect(on); });
}

// SetLight() and ResetSpecialEffect() are both handed this pool, so it must last as long as the
// badge and is emptied with it.
void OfficialListItem::OnDestroy() { materialPool_.Clear(); }

void OfficialListItem::SetToggleSelect(bool select) {
    if (select) {
        UISpecialEffectExtension::SetLight(Bg, SelectedLight, &materialPool_);
        UISpecialEffectExtension::SetLight(Icon, SelectedLight, &materialPool_);
        // A badge that was given no post still lights up, but reports nothing.
        if (OnToggleSelect && define) {
            OnToggleSelect(define);
        }
    } else {
        UISpecialEffectExtension::ResetSpecialEffect(Bg, &materialPool_);
        UISpecialEffectExtension::ResetSpecialEffect(Icon, &materialPool_);
    }
}

void OfficialListItem::Set(const std::string& icon, const std::string& bg, const std::string& name,
                           Vector3 localPostion) {
    PlayerUi::ShowSprite(Icon, icon);
    PlayerUi::ShowSprite(Bg, bg, true);
    PlayerUi::ShowSprite(Name, name, true);
    node()->SetLocalPosition(localPostion);
}

// Stretches the picture to the distance between the badges, centres it halfway and turns it along
// the slope. From (0, 0) to (30, 40) it is 50 wide, stands at (15, 20) and is turned by about 53
// degrees. These are local positions, so the badges and the line need the same parent space.
void OfficialListLine::SetLine(const Handle<Node>& from, const Handle<Node>& to) {
    const Vector3 a = from->LocalPosition();
    const Vector3 b = to->LocalPosition();
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    line->node()->SetWidth(std::sqrt(dx * dx + dy * dy));
    line->node()->SetLocalPosition((a + b) * 0.5F);
    line->node()->SetLocalEulerAngles({0, 0, std::atan2(dy, dx) * Degrees});
}

void OfficialListWindow::Show(const Ref<GuanZhiDefine>& define) {
    List<Ref<GuanZhiDefine>> ladder = OfficialPosts::Ladder();
    // The order is reversed to put the highest id first: comparing 1 with 5 gives 1, which places
    // 1 after 5.
    ladder.Sort([](const Ref<GuanZhiDefine>& a, const Ref<GuanZhiDefine>& b) {
        return b->id < a->id ? -1 : (b->id > a->id ? 1 : 0);
    });
    // Badges and posts are paired by place up to the shorter list; a badge past the end of the
    // ladder gets no row here.
    for (int i = 0; i < ladder.Count() && i < items.Count(); ++i) {
        items[i]->Show(ladder[i]);
        items[i]->OnToggleSelect = {this, [this](Ref<GuanZhiDefine> row) { SetCurrent(row); }};
    }
    for (const Handle<OfficialListItem>& item : items) {
        if (!item->IsEqualDefine(define)) {
            continue;
        }
        // Turning on a toggle that is already on would bring no change and so no callback; the
        // choice is made directly instead, which also fills the details.
        if (item->toggle->IsOn()) {
            item->SetToggleSelect(true);
        }
        item->toggle->SetOn(true);
        if (ScrollCenter && ScrollCenter->viewPointTransform) {
            // A window shown as it opens is not laid out yet: its view would have no size, and the
            // badge would be centred on a line at the view's top edge.
            Layout::ForceRebuild(*ScrollCenter->viewPointTransform);
            ScrollCenter->CenterToSelected(item->node(), true, true);
        }
    }
}

void OfficialListWindow::SetCurrent(const Ref<GuanZhiDefine>& define) {
    buffRows_.Begin(buffGrid);
    for (const int id : define->buff) {
        // A bonus id without a row takes no line in the grid.
        if (const Ref<AdditiveDefine> row = TabtoyLoaderExtension::ToAdditiveDefine.Find(id)) {
            buffRows_.Take()->ShowPlus(row);
        }
    }
    buffRows_.End();
    PlayerUi::ShowSprite(iconImage, define->icon);
    PlayerUi::ShowSprite(nameImage, LanguageManager::ToLanguageAssetName(define->nameImage));
}

}  // namespace r47
