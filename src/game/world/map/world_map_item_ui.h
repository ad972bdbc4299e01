// The labels over the map's objects: the name in its colour, the level, the guild's banner, a
// monster's health, who gathers at a spot, a lord's post and title, and a contested city's
// defence; and the layer that keeps them in a pool and lends one to each drawn object.
#pragma once

#include "engine/scene/component.h"
#include "game/world/map/world_map_item.h"

namespace r47 {

namespace wire {
struct SC_ViewMoveOne;
}  // namespace wire

class CityDefPower;
class Image;
class Label;
class TitleModule;

class WorldMapItemUI : public Component {
public:
    struct UI {
        Handle<Label> name;
        Handle<Label> lv;
        Handle<Node> occupation;
        Handle<Image> occupationBG;
        Handle<Label> occupationName;
        Handle<Image> hp;
        Handle<Label> hp_value;
        Handle<Image> govIcon;
        Handle<Image> govText;
        Handle<Node> banner;
        Handle<Label> bannerName;
        Handle<TitleModule> titleModule;
    };

    // What the label shows, from the object alone.
    struct Data {
        bool isSelf = false;
        std::string name;
        std::string color;
        int govId = 0;
        int titleId = 0;
        int level = 0;
        float percent = 0;
        bool occupation = false;
        std::string ocName;
        std::string gangName;
    };

    static constexpr float Scale = 0.85F;

    void ShowItem(WorldMapItem& item);
    static Data InitData(const wire::SC_ViewMoveOne& object);
    void InitUI();
    void InitCityDefPower();
    // "0.00%" of a share.
    static std::string Percent(float share);
    void RefreshPosition();

    UI ui;
    Handle<CityDefPower> cityDefPower;
    Handle<WorldMapItem> target;
    Ref<wire::SC_ViewMoveOne> dyData;
    Data data;

private:
    void LateUpdate() override;
};

// The layer of labels over the map, on the heads-up window.
class WorldMapDynamicUI : public Component, public WorldMapLabelLayer {
public:
    // Makes the layer on a node of the map's windows and lends its labels to the map.
    static Handle<WorldMapDynamicUI> Create(Handle<Node> parent);
    static void Destroy();

    Handle<Object> Instantiation(WorldMapItem& item) override;
    void ShowItem(Object& label, WorldMapItem& item) override;
    void Recycle(Object& label) override;

    int ShownCount() const { return shown_; }

private:
    Handle<Node> root_;
    List<Handle<WorldMapItemUI>> pool_;
    int shown_ = 0;
};

}  // namespace r47
