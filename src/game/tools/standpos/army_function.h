// The stand-position editor, the scene "StandPositionEditor": markers on the edit board stand for
// the stand positions of a layout and one for its aim point; the mouse drags them; layouts are
// kept as files of the editor's directory; a preview shows the order in which the members fall,
// the farthest from the aim point first; and the slot maps between all layouts are baked.
#pragma once

#include "engine/scene/component.h"
#include "game/tools/standpos/stand_position_files.h"

namespace r47 {

class Camera;
class InputField;
class Label;
class Toggle;

enum class WorkState {
    CameraMoveToShow = 0,
    CameraMoveToEdite = 1,
    editing = 2,
    showDeadAnimation = 3,
    // Never entered.
    deadAnmationEnd = 4,
};

class ArmyFunction : public Component {
public:
    // The orthographic camera that travels between the two stops.
    Handle<Camera> camera;
    Handle<Node> battleLand;
    Handle<Node> aimPoint;
    Handle<Node> unit;
    Handle<Node> selectedUnit;
    Handle<Node> seleMark;
    Handle<Node> editUI;
    Handle<Toggle> moveCellToggle;
    Handle<Node> fileListContent;
    Handle<Node> listElem;
    Handle<Label> mesBoardView;
    std::string inEditingFileName;
    std::string fileDirName;
    Handle<Label> log;
    Handle<InputField> fileNameInput;
    Handle<Node> showUnit;
    List<Handle<Node>> unitsInShow;
    Handle<Node> showland;
    int planLayer = 1 << 8;
    int unitLayer = 1 << 9;
    List<Handle<Node>> unitsInEdit;
    List<battle::UnitEntity> unitEntityList;
    battle::UnitEntity aimPositionEntity;
    float startX = 0;
    float startZ = 0;
    float w = 0;
    float h = 0;
    Handle<Node> cameraPosition1_edit;
    Handle<Node> cameraPosition2_show;
    float cameraMoveSpeed = 10;
    WorkState workState = WorkState::editing;
    int addedPositionIndex = 0;
    List<std::string> logQueue;
    double lastDeletTieme = 0;
    int deletIndex = 0;
    Handle<Label> viewStanPositionNumber;
    bool isDraging = false;
    Handle<Node> DragingObj;

    // The operations of the scene's controls.
    void creatCubeArm();
    void addOne();
    void onFileClicked(const Handle<Node>& entry);
    void newSave();
    void save();
    void saveToBytes();
    void deleteFile();
    List<std::filesystem::path> getFileList();
    void loadFile(const std::string& name);
    void deleteSelectedUnit();
    void showDeadAinmation();
    void onCameraMovedToEditePosition();
    void showDeadUpdate();
    // Bakes the slot maps of all layouts of the directory on a thread of its own; the file is
    // written once every pair is done, while the scene goes on drawing.
    void Bake();
    // The layouts of the directory in its order, after the file list is rebuilt; every file of it
    // is counted in the log panel. Throws for a layout that cannot be read.
    std::vector<StandPositionBake::Layout> GetAllData();
    static std::vector<std::vector<int>> BakeAllMap(
        const std::vector<StandPositionBake::Layout>& list);

    void showLog(const std::string& message);
    // The layout as the markers stand, nearest to the aim point first.
    void viewToModle();

    // The text form of the layout, which no control of the scene offers. It is written beside the
    // layout, under its name with ".csv", so that it never takes the place of the file that the
    // battle reads; throws when no file is open or named.
    void trySave();
    // Reads a layout's text form into the model, leaving the markers as they stand; throws, and
    // changes nothing, for a line that is not three numbers.
    StandLayoutModel loadListFromFileCsv(const std::filesystem::path& path);

protected:
    void Start() override;
    void Update() override;

private:
    void clearInEdit();
    void creatByLoadedList(const List<battle::UnitEntity>& list, Vector2 aimPos);
    StandLayoutModel loadListFromFileBytes(const std::filesystem::path& path);
    void moveItem();
    void markUpdate();
    void onCameraMovedToShowPosition();
    Handle<Node> MakeMarker(const Handle<Node>& prototype, float x, float z);
    Vector2 ToBoard(Vector3 world) const;
    std::filesystem::path CurrentFile() const;
    void FinishBake();

    Ref<StandPositionBake> bake_;
};

// An entry of the file list: it opens its file in the editor above it.
class StandFileEntry : public Component {
public:
    void OnClick();
};

}  // namespace r47
