// The war map editor's filters, which show or hide the cells by terrain type or army type or show
// their labels, and the placing of a new obstruct or tree with the mouse from the palette.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class Image;
class Toggle;
class UIGridCount;
class WorldMapEditor;

// A set of toggles, the one at index k for type k, and a toggle for them all.
class WarSwitchBase : public Component {
public:
    List<Handle<Toggle>> Toggles;
    Handle<Toggle> ToggleAll;
    bool isAll = false;
    bool isOne = false;

    virtual void Create();
    virtual void SetAll() {}

protected:
    void Start() override { Create(); }

private:
    void OnOne(bool on);
    void OnAll(bool on);
};

// By army type; its toggles are made from the war army table, "none" first.
class WarSwitchArmy : public WarSwitchBase {
public:
    Handle<UIGridCount> GridCount;

    void Create() override;
    void SetAll() override;
};

// By terrain type; its toggles stand in its template.
class WarSwitchTerrain : public WarSwitchBase {
public:
    void SetAll() override;
};

class WarSwitchText : public Component {
public:
    Handle<Toggle> toggle;

protected:
    void Start() override;
};

// Places what the palette offers: the chosen picture follows the pointer in the layer it will
// lie in, the left button puts it there, the right button gives it up.
class WarEditorMouse : public Component {
public:
    static constexpr std::string_view OBSTRUCT_NAME = "Landform 1";
    static constexpr std::string_view TREE_NAME = "Landform 2";

    Handle<Node> TempObstructParent;
    Handle<Node> TempTreeParent;
    Handle<Image> MouseArrawImage;
    Handle<WorldMapEditor> worldMapEditor;
    std::string SpriteName;
    bool SelectImage = false;
    bool isTree = false;

    void OnSelect(const std::string& imageName, const std::string& typeName);
    void UnSelectImage();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Vector2 PointerInLayer() const;
    void Place();
};

}  // namespace r47
