// What the war map editor shows of the open map and edits in place: a cell object per cell with
// its settings panel, where the cell's terrain and army are chosen, and an obstruct object per
// obstruct or tree with its panel, where it is moved or deleted.
#pragma once

#include "game/common/warboard/war_map_file.h"
#include "game/common/warboard/war_terrain_base.h"

namespace r47 {

class Button;
class InputField;
class Label;
class Toggle;
class UIGridCount;
class WarObstructPanel;
class WarTerrainSettingPanelEditor;

// One cell: its frame, its label "terrain:army (x,y)" and its army's icon.
class WarTerrainEditor : public WarTerrainBase {
public:
    Handle<Label> text;
    Handle<Image> box;
    Handle<Image> armyImage;
    // The area that catches the pointer, shown only while the cell answers it.
    Handle<Node> imageCollider;
    Handle<WarTerrainSettingPanelEditor> setPanel;
    Action<Handle<WarTerrainEditor>> OnClickCallback;
    Ref<WarTerrain> warTerrain;

    void SetTerrain(const Ref<WarTerrain>& terrain);
    void SetDescTextActive(bool enabled);
    void UpdateStr();
    void UpdateArmyImage();

    void OnAwake() override;
    void SetEventHandlerEnabled(bool enabled) override;
    void OnSelect() override;
    void UnSelect() override;
};

// The settings of the chosen cell: a toggle for each terrain type, one for each army type of the
// war army table with "none" first, and the cell's description.
class WarTerrainSettingPanelEditor : public Component {
public:
    Ref<WarTerrain> currentTerrain;
    Handle<UIGridCount> GridCount;
    Handle<Label> content;
    // The toggle at index k stands for terrain type k.
    List<Handle<Toggle>> terrainToggles;
    // Index 0 stands for no army, k for the army type of the table's row k - 1.
    List<Handle<Toggle>> armyToggles;
    Action<> OnChange;

    // Shows the cell of map `mapid` with cell id `id`; nothing for a cell that the document lacks.
    void Show(int mapid, int id, Action<> onChange);
    void Hide();
    void SetTerrainType(int type);
    void SetArmyType(int type);
    // The army type that choice k stands for.
    static int ArmyTypeOfChoice(int choice);

protected:
    void Start() override;

private:
    void ShowContent();
    void TurnOn(const List<Handle<Toggle>>& toggles, int index);

    bool built_ = false;
};

// One obstruct or tree, at its own sprite's size.
class WarObstructEditor : public WarTerrainBase {
public:
    Handle<Image> image;
    Ref<WarObstruct> warObstruct;
    Handle<WarObstructPanel> warPanel;
    Action<Handle<WarObstructEditor>> OnPressDownAction;
    Action<Handle<WarObstructEditor>> OnPressUpAction;
    Action<Handle<WarObstructEditor>> OnClickAction;

    void SetObstruct(const Ref<WarObstruct>& obstruct);
    void UpdateObstruct();

    void SetEventHandlerEnabled(bool enabled) override;
    void OnSelect() override;
    void UnSelect() override;
    void OnPressDown() override;
    void OnPressUp() override;
};

// The chosen obstruct's place, which the two fields change, and its deletion.
class WarObstructPanel : public Component {
public:
    Handle<InputField> inputX;
    Handle<InputField> inputY;
    Handle<Label> desc;
    Handle<WarObstructEditor> warObstruct;

    void ShowObstruct(const Handle<WarObstructEditor>& obstruct);
    void Hide();
    void OnConfirm();
    void OnDelete();
};

}  // namespace r47
