// A surface for marking grid positions on a picture: diamond cells of an isometric grid over a
// preview image, each knowing its grid position from its name "x,y". A caller opens it with a
// picture and a handler, marks the cells of some positions in translucent red, and hears of every
// cell clicked; what a mark or a click means is the caller's.
#pragma once

#include "engine/canvas/image.h"

namespace r47 {

class Button;
class Label;
class ImageEdit;
class ImageEditManager;
class Texture;

// The area of a cell that takes the pointer: a polygon in the node's space.
class ImageEditHitArea : public Image {
public:
    List<Vector2> points;

    bool ContainsPoint(Vector2 point) const override;
};

class ImageEdit : public Component {
public:
    int x = 0;
    int y = 0;
    Handle<Image> image;
    Handle<Button> button;

    Vector2Int GetPosition() const { return {x, y}; }
    void SetColor(bool flag);
    void OnClick_Select();
    // The cell's set-up: its position from its name, its controls, and the diamond of its child
    // "Image", 200 units wide and 100 high.
    void SetUp();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class ImageEditManager : public Component {
public:
    Handle<Image> preview;
    List<Handle<ImageEdit>> edits;

protected:
    void Awake() override;
};

class ImageEditControl {
public:
    static ImageEditControl& Instance();

    // The manager of the scene that stands; empty once that scene is gone.
    Handle<ImageEditManager> manager;
    Action<Handle<ImageEdit>> callback;

    void Init(const Ref<Texture>& image, Action<Handle<ImageEdit>> onSelect);
    void AddPosition(const List<Vector2Int>& vtr);
    // A click before any Init reaches no handler.
    void OnSelect(const Handle<ImageEdit>& edit);
};

// The scene's own caller of the surface: it opens it on a picture of the 2D maps, marks the
// positions it is given, and marks or clears a cell at each click.
class ImageEditScene : public Component {
public:
    std::string mapName;
    List<Vector2Int> marked;
    Handle<Label> picked;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Task<> Open();
    void OnPicked(const Handle<ImageEdit>& edit);

    bool loaded_ = false;
};

}  // namespace r47
