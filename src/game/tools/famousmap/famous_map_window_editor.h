// The famous-map editor, the window of the scenes "FamousMap" and "EnemyMap": the open map's
// picture with a marker for each of its typed, numbered points, which are placed with the mouse,
// dragged, chosen and deleted; the pop-up that creates, opens, deletes and copies maps; the
// renumbering, the save, and the export of the picture. The document is the store's.
#pragma once

#include "engine/input/pointer_event.h"
#include "game/tools/famousmap/famous_data_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class EditorDropdown;
class Image;
class Label;
class RawImage;
class RectMask;
class ScrollView;
class Toggle;
class UISelectGroup;
class UIToggleGroup;

// The marker of one point: its type's picture, a plate with its id, and a toggle that chooses it.
// A drag that starts on it moves it, and not the map under it.
class FamousCityItemEditor : public Component,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IDragHandler {
public:
    struct TransformData {
        Handle<UISelectGroup> selectGroup;
        Handle<Toggle> toggle;
        Handle<Image> cityImg;
    };

    TransformData data;
    bool PointIn = false;
    Vector3 startPos{0};
    Vector3 startLocalPos{0};
    Handle<ScrollView> scroll;
    FamousCityType currentType = FamousCityType::Self;
    bool enablePoint = true;
    int id = 0;
    Ref<FamousData::FamousPointData> pointData;
    Event<Handle<FamousCityItemEditor>> OnSelect;

    void SetItemType(FamousCityType type);
    void SetItemNameType(FamousCityType type);
    static std::string GetImageNameByType(FamousCityType type);
    void SetItemID(int id);
    void SetName(const std::string& name);
    // The marker's place, as its point stores it: two fraction digits.
    void StorePosition();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // It follows the pointer frame by frame while it is held.
    void OnDrag(const PointerEvent&) override {}
    bool WantsDrag(const PointerEvent& event) override;

protected:
    void Awake() override;
    void Update() override;
};

class FamousMapWindowEditor : public WindowBase {
public:
    struct TransformData {
        Handle<Button> closeBtn;
        Handle<RawImage> mapImg;
        Handle<Node> cityItem;
        Handle<Node> cityParent;
        Handle<UIToggleGroup> toggleGroup;
        Handle<Node> contentRect;
        Handle<Node> rightBtns;
        Handle<Node> topObj;
        Handle<RectMask> mask;
        Handle<Node> popwindow;
        Handle<EditorDropdown> drop;
        Handle<Label> bottomDes;
        Handle<Label> dropInfo;
        Handle<Label> dropTitle;
    };

    TransformData data;
    bool firstLoad = true;
    List<Handle<FamousCityItemEditor>> pools;
    Dict<int, Handle<FamousCityItemEditor>> lists;
    Handle<FamousCityItemEditor> currentItem;
    FamousCityType currentType = FamousCityType::Self;
    Handle<FamousCityItemEditor> selectItem;
    bool isFamous = true;
    Vector3 startPos{0};
    Vector3 startLocalPos{0};
    float timeInterval = 0;
    List<std::string> MapNames;
    int currentOperIndex = 0;

    // The store's map of the id that was set; setting one puts it in the store.
    Ref<FamousData::FamousMapData> currentMapData() const;
    void SetCurrentMapData(const Ref<FamousData::FamousMapData>& map);

    void ShowData(bool famous);
    Task<> LoadMap(std::string name);
    void CreateBtn();
    void OpenMap(int oper);
    void ClosePopup();
    // The close button and the back key: the editor goes, and its scene with it.
    void Leave();
    void CloseByBackKey() override { Leave(); }
    Task<> PopSureBtn();
    Task<> ResetBuildId();
    Task<> SavePoint();
    void DeletePoint();
    bool SaveRenderTextureToPNG();
    // The exported picture, in the data folder; each export replaces the one before.
    static std::filesystem::path ScreenShotPath();
    static void WriteScreenShot(std::string_view png);
    void ToggleGroup(const std::string& text);
    void SetItemType(FamousCityType type);
    Handle<FamousCityItemEditor> GetPoolItem(FamousCityType type, Vector2 pos);
    Handle<FamousCityItemEditor> CreateItem();
    void OnSelectItem(const Handle<FamousCityItemEditor>& item);
    void SetBottomInfo();
    static std::string MapInfo(const Ref<FamousData::FamousMapData>& map);

    void OnAwake() override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ClearMapItems();
    void CreateMapPoints();
    void SetPointItem();
    void OnDropChange(int index);
    List<std::string> GetMapIdAndNames() const;
    Ref<FamousData::FamousMapData> GetSelectMapData() const;
    Task<> CreateMap(std::string name);
    Task<> LoadCurrentMap();
    void ApplyView(bool toggles, bool top, bool buttons);

    Ref<FamousData::FamousMapData> current_;
    bool loading_ = false;
};

// The scene's entry: it opens the editor in the famous or the enemy mode.
class FamousMapScence : public Component {
public:
    bool isFamous = true;

    void OpenFamous();
    void OpenEnemy();

protected:
    void Start() override;
};

}  // namespace r47
