/*
 * Places one scene of common widgets and fills it with made-up data, without a city behind it. A
 * list of a thousand rows is filled through a callback, a slider and a button write to a label and
 * a tip, and a camera films a figure into a picture on the canvas. Widgets are found by node name,
 * so the names here must match the scene's.
 */
#include "catalog/ac_characters.h"
#include "catalog/ac_ui.h"
#include "devtools/gallery/gallery.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/recycling_list.h"
#include "engine/widgets/slider.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

template <class T>
Handle<T> Widget(const Handle<Node>& root, std::string_view name) {
    // The node and its component must both exist; neither is checked.
    return root->FindDescendant(name)->GetComponent<T>();
}

// Rows are reused while scrolling, so everything shown must be set from the index.
void FillStockRow(const Handle<ListRow>& row, int index) {
    static constexpr std::pair<const char*, const char*> Wares[] = {
        {"Horn bow", "ui_icon_bow"},         {"Ring sabre", "ui_icon_dagger"},
        {"Rattan shield", "ui_icon_shield"}, {"Steppe pony", "ui_icon_horse"},
        {"War banner", "ui_icon_flag"},
    };
    constexpr int Qualities = 7;
    const auto [name, icon] = Wares[index % std::size(Wares)];
    const Handle<Node>& node = row->node();
    Widget<Label>(node, "itemName")->SetText(Format("{0} {1}", name, index + 1));
    Widget<Image>(node, "icon")->SetSprite(AC_UI::GetAssetFromUI<Sprite>(icon));
    Widget<Image>(node, "frame")
        ->SetSprite(AC_UI::GetAssetFromUI<Sprite>(Format("ui_quality_{0}", index % Qualities + 1)));
    // Wraps into the slider's range: row 0 gives 0.9, row 1 turns 1.27 into 0.27.
    Widget<Slider>(node, "wear")->SetValue(Repeat(0.9F + 0.37F * index, 1));
}

void FilmFigure(const Handle<RawImage>& screen) {
    const Handle<Node> set = AC_UI::GetAssetFromUI<Node>("ShowroomFigure");
    AC_Characters::GetAssetFromCharacters<Node>("guanyu", set->Find("stand"));
    // The layout must settle first, or the size read next may be stale.
    Layout::ForceRebuild(*screen->node());
    const Vector2Int size = screen->node()->Size() * 2.0F;
    const auto film = New<RenderTexture>(size.x, size.y);
    Widget<Camera>(set, "camera")->targetTexture = film;
    screen->SetTexture(film);
}

}  // namespace

R47_GALLERY(Showroom) {
    const Handle<Node> room = Gallery::Place("Showroom");
    Widget<RecyclingList>(room, "stock")->Show<ListRow>(1000, FillStockRow);
    Widget<Slider>(room, "amountSlider")->onValueChanged.Add(room, [room](float value) {
        Widget<Label>(room, "amount")->SetText(Format("{0} / 59", value));
    });
    Widget<Button>(room, "arm")->onClick.Add(room, [room] {
        UIUtils::SimpleTips(Format("Armed with {0}.", Widget<InputField>(room, "search")->Text()));
    });
    FilmFigure(Widget<RawImage>(room, "figure"));
}

}  // namespace r47
