// The whole world map in one picture: the lord's city, the great cities' markers, layers of the
// resources and of the guild members' cities, and a jump of the map's view to any point tapped.
// While it is open the main window is shrunk away and the map takes no drags; however it closes,
// both come back.
#pragma once

#include "game/common/world/map/world_map_index.h"
#include "game/world/world_managers.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

namespace wire {
struct WorldGangInfo;
}  // namespace wire

class Image;
class Label;
class MiniMapWindow;
class Toggle;

// A city marker of the template.
class MiniMapCityListItem : public Component {
public:
    enum class CityType {
        HuangCheng = 11001,
        ZhouFu = 11002,
        XianCheng = 11003,
        XiaoCheng = 11004
    };

    Handle<MiniMapWindow> window;
    Handle<Label> name;
    Handle<Label> gangName;
    Handle<Node> iconType1;
    Handle<Node> iconType2;
    Handle<Node> iconType3;
    Handle<Node> nameObj;
    Handle<Node> gangObj;
    CityType cityType = CityType::XianCheng;
    int cityNameId = 0;
    Vector2Int cityPosition{0};

    void SetIcon(CityType type);
    void OnClick_GotoPosition();

protected:
    void Start() override;
};

// A guild member's city.
class MiniMapGangListItem : public UIGridItemBase {
public:
    void ShowData(const Any& data) override;
    void SetData(const Ref<wire::WorldGangInfo>& info);

    Ref<wire::WorldGangInfo> data;
};

class MiniMapWindow : public WindowBase {
public:
    struct UI {
        Handle<Node> map;
        Handle<Node> resource;
        Handle<Node> member;
        Handle<Node> myPosition;
        Handle<Node> cityPos;
        Handle<UIGridCount> gangPos;
    };

    // Opens without a mask over the map, shrinking the main window and stopping the map's drags.
    static Handle<MiniMapWindow> Open();

    // A point of the screen, on the picture.
    void GotoTarget(Vector2 target);
    void GotoCity(Vector2Int cell);
    void OnClick_GotoPosition();
    void OnClick_ResourceSwitch(bool on);
    void OnClick_CitySwitch(bool on);
    void OnClick_MemberSwitch(bool on);
    void RefreshMyPos();
    void RefreshGangPos(List<Ref<wire::WorldGangInfo>> list);
    // Shows the template's markers of the cities that the list holds, and the great cities'.
    void RefreshCityPos(const List<Ref<MiniMapManager::MiniMapCity>>& list);
    void OnClick_Back();

    UI ui;
    int width = 1024;
    int height = 512;
    float w = 2;
    float h = 1;
    Vector2 pos{0};

protected:
    void OnAwake() override;
    void OnStart() override;
    void DoEnable() override;
    void DoDisable() override;

private:
    // The drags and the main window come back, once.
    void GiveBack();

    bool taken_ = false;
};

}  // namespace r47
