// The war map editor, the window of the scene "GodsWar": the open map's picture with its cells,
// obstructs and trees, the map panel that creates, opens, deletes and saves maps, and the two
// modes in which either the cells or the obstructs answer the pointer.
#pragma once

#include "game/common/warboard/war_map_file.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Label;
class RawImage;
class Toggle;
class WarCreaterEditor;

// One entry of the panel's lists: a toggle with a text, which reports the text when it turns on
// and an empty text when it turns off.
class WarGridItemEditor : public UIGridItemBase {
public:
    Action<std::string> OnSelect;
    Handle<Toggle> toggle;
    Handle<Label> title;

    using UIGridItemBase::ShowData;
    void ShowData(const std::string& str, Action<std::string> onSelect);

protected:
    void OnEnable() override;
};

// The map panel: the pictures for a new map, the maps of the document, and the four buttons.
class WarCreatePanelEditor : public Component {
public:
    Handle<UIGridCount> grid;
    Handle<Label> content;
    std::string mapName;
    Event<int> OpenMapAction;
    Handle<UIGridCount> deleteGrid;
    Handle<Label> deleteContent;
    Ref<WarMap> selectMap;

    void ShowData();
    void UpdateData();
    void Init();
    void UpdateDeleteData();
    void InitDelete();
    void CreateMap();
    void OpenMap();
    Task<> DeleteMap();
    void SaveToFile();
    void Close();
};

class WarWindowEditor : public WindowBase {
public:
    Handle<RawImage> MapRawImage;
    Handle<WarCreatePanelEditor> editPanel;
    Handle<Node> EditorBtns;
    Handle<Toggle> terrainToggle;
    Handle<Toggle> obstructToggle;
    Handle<Node> ObstructMenu;
    Handle<WarCreaterEditor> creater;
    List<std::string> warMapNames;
    float timeInterval = 0;

    void OpenEditorPanel();
    // The close button and the back key: the editor goes, and its scene with it.
    void Leave();
    void CloseByBackKey() override { Leave(); }
    void OpenMapByID(int id);
    void SwitchTerrain(bool b);
    void SwitchObstruct(bool b);
    // The builder forgets the map that was deleted while it was open.
    void ForgetMap(int id);

    void OnAwake() override;
    void OnStart() override;
    void FinishWindow() override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Task<> BuildCurrentMap();
    Task<> LoadMapBG(std::string name);

    bool pictureLoaded_ = false;
    // What the open of the file has to tell, shown once the window stands, over it.
    std::string openedMessage_;
};

// The scene's entry: it opens the editor over whatever stands.
class GodsWarScene : public Component {
protected:
    void Start() override;
};

// Reports a failure to read or write the war map file in a message box.
void ShowWarMapFileError(const std::exception& error);

}  // namespace r47
