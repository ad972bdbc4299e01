/*
 * Marks the cells of a map picture by taps. Each ImageEdit reads its position from its node's
 * name, ImageEditManager gathers the cells and registers itself with the shared ImageEditControl,
 * and the control hands a click to the callback of the latest Init. ImageEditScene loads the map,
 * then calls Init and AddPosition in that order, and after that keeps its list of marked positions
 * in step with the cells' colours.
 */
#include "game/tools/sandbox/image_edit.h"

#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/widgets/button.h"
#include "game/common/faces/world.h"
#include "texts/tools.h"

namespace r47 {

R47_COMPONENT(ImageEditHitArea, Image);
R47_COMPONENT(ImageEdit, Component, Optional(x, y, image, button), Methods(OnClick_Select));
R47_COMPONENT(ImageEditManager, Component, Fields(preview));
R47_COMPONENT(ImageEditScene, Component, Fields(mapName, picked), Optional(marked));

namespace {

constexpr Color Marked{0.9F, 0.2F, 0.2F, 0.5F};
constexpr Color Unmarked{0, 0, 0, 0};

}  // namespace

// An odd number of crossings means inside. An empty polygon contains nothing.
bool ImageEditHitArea::ContainsPoint(Vector2 point) const {
    // Crossings of a ray towards +x with the polygon's edges.
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is tested too.
    for (int i = 0, j = points.Count() - 1; i < points.Count(); j = i++) {
        const Vector2 a = points[i];
        const Vector2 b = points[j];
        // True only when the edge's ends lie on different sides of the point's height, which skips
        // level edges and so keeps the division below from dividing by zero.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// A node named "3,7" gets x 3 and y 7; a part that is absent or cannot be parsed gives 0.
void ImageEdit::SetUp() {
    const List<std::string> parts = Split(node()->name, ',');
    x = parts.Count() > 0 ? TryParseInt(parts[0]).value_or(0) : 0;
    y = parts.Count() > 1 ? TryParseInt(parts[1]).value_or(0) : 0;
    image = node()->GetComponent<Image>();
    button = node()->GetComponent<Button>();
    if (const Handle<Node> area = node()->Find("Image")) {
        if (const Handle<ImageEditHitArea> hit = area->GetComponent<ImageEditHitArea>()) {
            // A diamond 200 wide and 100 high about the origin, so (0,0) hits and (90,40) does
            // not.
            hit->points = {{-100, 0}, {0, -50}, {100, 0}, {0, 50}};
        }
    }
}

void ImageEdit::Awake() {
    SetUp();
    if (button) {
        button->onClick.Add(this, &ImageEdit::OnClick_Select);
    }
}

void ImageEdit::OnDestroy() {
    if (button) {
        // Removes every listener of the button, not just this one.
        button->onClick.Clear();
    }
}

void ImageEdit::SetColor(bool flag) { image->SetColor(flag ? Marked : Unmarked); }

void ImageEdit::OnClick_Select() { ImageEditControl::Instance().OnSelect(this); }

void ImageEditManager::Awake() {
    edits = node()->GetComponentsInChildren<ImageEdit>(Search::All);
    // The manager that wakes last is the one the control uses.
    ImageEditControl::Instance().manager = this;
}

ImageEditControl& ImageEditControl::Instance() { return AppState<ImageEditControl>(); }

void ImageEditControl::Init(const Ref<Texture>& image, Action<Handle<ImageEdit>> onSelect) {
    // Stored before the surface is checked, so clicks go to the new caller even when there is no
    // manager yet.
    callback = std::move(onSelect);
    const Handle<ImageEditManager> surface = manager;
    if (!surface) {
        return;
    }
    const auto sprite = New<Sprite>(
        image, Rect(0, 0, static_cast<float>(image->Width()), static_cast<float>(image->Height())));
    sprite->pivot = {0, 0};
    surface->preview->SetSprite(sprite);
    surface->preview->node()->SetSize(sprite->Size());
    for (const Handle<ImageEdit>& edit : surface->edits) {
        // A cell may have been destroyed since the manager gathered them in Awake.
        if (edit) {
            edit->SetColor(false);
        }
    }
}

// Only adds marks and never clears one. A position without a cell is passed over, and cells that
// share a position are all coloured.
void ImageEditControl::AddPosition(const List<Vector2Int>& vtr) {
    const Handle<ImageEditManager> surface = manager;
    if (!surface) {
        return;
    }
    for (const Vector2Int& position : vtr) {
        for (const Handle<ImageEdit>& edit : surface->edits) {
            if (edit && edit->GetPosition() == position) {
                edit->SetColor(true);
            }
        }
    }
}

void ImageEditControl::OnSelect(const Handle<ImageEdit>& edit) {
    if (callback) {
        callback(edit);
    }
}

// The scene's caller.

void ImageEditScene::Start() { Open(); }

Task<> ImageEditScene::Open() {
    // The component may be destroyed during the load, so this handle is tested before any member
    // is touched.
    const Handle<ImageEditScene> self = this;
    co_await UIUtils::Load2DMap(mapName, true);
    if (!self) {
        // OnDestroy ran while loaded_ was still false and unloaded nothing, so the map is released
        // here.
        UIUtils::Unload2DMap();
        co_return;
    }
    loaded_ = true;
    const Ref<Texture> picture = UIUtils::Get2DMapTexture(2048, 1024);
    ImageEditControl::Instance().Init(picture,
                                      {this, [this](Handle<ImageEdit> edit) { OnPicked(edit); }});
    // Must follow Init, which clears the colour of all cells.
    ImageEditControl::Instance().AddPosition(marked);
}

// A tap toggles: the list decides whether the cell is marked, and the colour follows it.
void ImageEditScene::OnPicked(const Handle<ImageEdit>& edit) {
    const Vector2Int at = edit->GetPosition();
    const bool mark = !marked.Contains(at);
    if (mark) {
        marked.Add(at);
    } else {
        marked.Remove(at);
    }
    edit->SetColor(mark);
    picked->SetText(Localized(Texts::ImageEditPicked, at.x, at.y,
                              Localized(mark ? Texts::ImageEditMarked : Texts::ImageEditCleared)));
    Log::Info(Format("ImageEdit {0},{1}", at.x, at.y));
}

void ImageEditScene::OnDestroy() {
    // False while the load is still under way; Open then does the unloading itself, so the map is
    // not released twice.
    if (loaded_) {
        loaded_ = false;
        UIUtils::Unload2DMap();
    }
}

}  // namespace r47
