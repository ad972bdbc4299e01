/*
 * Edits a unit layout as markers on a board, stores it in a file and previews it on a second
 * board. The markers in unitsInEdit are the working state; viewToModle turns them into
 * unitEntityList, in fractions of the board, and must run before a save or preview reads that
 * list. Update steps through the states: editing, camera to the preview, markers vanishing, camera
 * back, editing. A bake runs beside this and is polled once a frame. inEditingFileName ties
 * loading, saving and deleting to one file.
 */
#include "game/tools/standpos/army_function.h"

#include "app/language_manager.h"
#include "core/date_time_utils.h"
#include "engine/canvas/label.h"
#include "engine/host/files.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "texts/tools.h"

namespace r47 {

R47_COMPONENT(ArmyFunction, Component,
              Fields(camera, battleLand, aimPoint, unit, seleMark, editUI, moveCellToggle,
                     fileListContent, listElem, mesBoardView, log, fileNameInput, showUnit,
                     showland, cameraPosition1_edit, cameraPosition2_show, viewStanPositionNumber,
                     cameraMoveSpeed),
              Methods(creatCubeArm, addOne, newSave, save, deleteFile, deleteSelectedUnit,
                      showDeadAinmation, Bake));
R47_COMPONENT(StandFileEntry, Component, Methods(OnClick));

namespace {

// How far the pointer's ray reaches into the boards.
constexpr float RayLength = 100;
// The smallest orthographic size that the wheel leaves.
constexpr float MinZoom = 3;
constexpr int LogLines = 6;
// Seconds between the hiding of one preview marker and the next.
constexpr double HideEvery = 0.2;
// Where a cleared board puts the aim marker.
constexpr Vector3 AimHome{0, 0.8F, 6.18F};

// A board's lowest corner on the ground plane and its size along x and z.
struct Extent {
    float x, z, w, h;
};

Extent ExtentOf(const Handle<Node>& board) {
    const Vector3 at = board->Position();
    const Vector3 scale = board->LocalScale();
    // The board's position is its centre and its scale is its size, which holds for an unrotated
    // mesh one unit wide under an unscaled parent. A centre of 5 and a scale of 4 give a start of
    // 3.
    return {at.x - scale.x / 2, at.z - scale.z / 2, scale.x, scale.z};
}

}  // namespace

void ArmyFunction::Start() {
    try {
        fileDirName = StandPositionFiles::Directory().string();
    } catch (const FileError& error) {
        // A build without an output folder: the editor shows layouts but keeps none.
        Log::Warning(error.what());
    }
    // The extent is read once, so the board must not move or change size afterwards: the
    // conversions between world and board use these four values.
    const Extent board = ExtentOf(battleLand);
    startX = board.x;
    startZ = board.z;
    w = board.w;
    h = board.h;
    // The prototypes are hidden because their copies are what is shown; whoever copies one
    // switches the copy on.
    for (const Handle<Node>& prototype : {unit, listElem, showUnit}) {
        prototype->SetActive(false);
    }
    // These are bit masks for the raycasts: layer 8 holds the board and layer 9 the units.
    planLayer = 1 << 8;
    unitLayer = 1 << 9;
    workState = WorkState::editing;
    editUI->SetActive(true);
    getFileList();
    clearInEdit();
}

void ArmyFunction::Update() {
    const Handle<Node> eye = camera->node();
    switch (workState) {
    case WorkState::CameraMoveToShow: {
        // The camera travels along its own up axis, but the stop is tested on world z, so that
        // axis needs a positive z part. Overshoot is cut back to the exact stop.
        eye->SetPosition(eye->Position() - eye->Up() * cameraMoveSpeed * Time::DeltaTime());
        const float stop = cameraPosition2_show->Position().z;
        if (eye->Position().z < stop) {
            eye->SetPosition({eye->Position().x, eye->Position().y, stop});
            onCameraMovedToShowPosition();
        }
        break;
    }
    case WorkState::CameraMoveToEdite: {
        eye->SetPosition(eye->Position() + eye->Up() * cameraMoveSpeed * Time::DeltaTime());
        const float stop = cameraPosition1_edit->Position().z;
        if (eye->Position().z > stop) {
            eye->SetPosition({eye->Position().x, eye->Position().y, stop});
            onCameraMovedToEditePosition();
        }
        break;
    }
    case WorkState::editing:
        moveItem();
        break;
    case WorkState::showDeadAnimation:
        showDeadUpdate();
        break;
    case WorkState::deadAnmationEnd:
        break;
    }
    // Zooming works in all states. With a size of 5, one wheel unit gives 2, which is raised to
    // the minimum of 3.
    camera->orthographicSize += -3 * Input::Wheel();
    if (camera->orthographicSize <= MinZoom) {
        camera->orthographicSize = MinZoom;
    }
    viewStanPositionNumber->SetText(Localized(Texts::StandEditorCount, unitsInEdit.Count()));
    if (bake_) {
        FinishBake();
    }
}

// Dragging.

void ArmyFunction::moveItem() {
    if (!Input::GetMouseButton(MouseButton::Left)) {
        // Releasing the button ends the drag but keeps selectedUnit, so the marker can still be
        // deleted.
        isDraging = false;
        return;
    }
    const Ray ray = Camera::Main()->ScreenPointToRay(Input::MousePosition());
    // The frame that catches a marker does not move it. While the button stays down over nothing,
    // the search repeats, so sweeping onto a marker picks it up.
    if (!isDraging) {
        if (const std::optional<RaycastHit> hit = Physics::Raycast(ray, unitLayer, RayLength)) {
            DragingObj = hit->collider->node();
            selectedUnit = DragingObj;
            isDraging = true;
        }
        return;
    }
    // Once dragging, the ray is tested against the board alone. Off the board the marker stays at
    // its last place.
    if (const std::optional<RaycastHit> hit = Physics::Raycast(ray, planLayer, RayLength);
        hit && DragingObj) {
        float x = hit->point.x;
        float z = hit->point.z;
        if (moveCellToggle->IsOn()) {
            // Snapping rounds down, also below zero: 2.7 becomes 2 and -0.3 becomes -1.
            x = std::floor(x);
            z = std::floor(z);
        }
        DragingObj->SetPosition({x, DragingObj->Position().y, z});
    }
    markUpdate();
}

void ArmyFunction::markUpdate() {
    if (selectedUnit) {
        const Vector3 at = selectedUnit->Position();
        seleMark->SetPosition({at.x, seleMark->Position().y, at.z});
    }
}

// Markers.

Handle<Node> ArmyFunction::MakeMarker(const Handle<Node>& prototype, float x, float z) {
    const Handle<Node> marker = Instantiate(prototype, prototype->Parent());
    // The height comes from the prototype, so callers place markers by x and z.
    marker->SetPosition({x, prototype->Position().y, z});
    marker->SetActive(true);
    return marker;
}

void ArmyFunction::creatCubeArm() {
    clearInEdit();
    Log::Info(Format("{0}", w));
    // A quarter of the width is the spacing both ways, with both edges included: a board of 8 by 8
    // has a step of 2 and gets 5 by 5 markers.
    const float step = w / 4;
    // A step of zero would keep the loops below from ending.
    if (step <= 0) {
        return;
    }
    for (float x = startX; x <= startX + w; x += step) {
        for (float z = startZ; z <= startZ + h; z += step) {
            unitsInEdit.Add(MakeMarker(unit, x + 12, z));
        }
    }
    if (!unitsInEdit.IsEmpty()) {
        selectedUnit = unitsInEdit.Last();
        markUpdate();
    }
}

void ArmyFunction::addOne() {
    // New markers queue in rows beside the board, one unit past its right edge. With w = 8 there
    // are 4 columns, so index 5 lands in column 1 of row 1, at startX + 10 and startZ + 1. A board
    // narrower than 2 has no columns and uses a single row, which avoids dividing by zero.
    const int columns = static_cast<int>(std::floor(w / 2));
    const int k = addedPositionIndex++;
    const float x = columns == 0 ? startX + w + 1 + k : startX + w + 1 + k % columns;
    const float z = columns == 0 ? startZ : startZ + k / columns;
    unitsInEdit.Add(MakeMarker(unit, x, z));
}

void ArmyFunction::clearInEdit() {
    for (const Handle<Node>& marker : unitsInEdit) {
        Destroy(marker);
    }
    unitsInEdit.Clear();
    selectedUnit = nullptr;
    aimPoint->SetPosition(AimHome);
}

void ArmyFunction::deleteSelectedUnit() {
    // The pointer can select whatever lies on the unit layer, so membership is checked and nothing
    // but a listed marker is destroyed.
    if (selectedUnit && unitsInEdit.Contains(selectedUnit)) {
        unitsInEdit.Remove(selectedUnit);
        Destroy(selectedUnit);
    }
    selectedUnit = nullptr;
    // With nothing selected the selection mark is parked far from the origin, at its own height.
    seleMark->SetPosition({-100, seleMark->Position().y, -100});
}

Vector2 ArmyFunction::ToBoard(Vector3 world) const {
    // Positions are stored as fractions of the board, so a layout fits boards of other sizes. With
    // startX = -4 and w = 8, x = 2 becomes 0.75, and creatByLoadedList turns it back by 0.75 * 8 -
    // 4. Markers outside the board give values below 0 or above 1.
    return {(world.x - startX) / w, (world.z - startZ) / h};
}

void ArmyFunction::viewToModle() {
    List<Vector2> positions;
    for (const Handle<Node>& marker : unitsInEdit) {
        positions.Add(ToBoard(marker->Position()));
    }
    const Vector2 aim = ToBoard(aimPoint->Position());
    aimPositionEntity = {.unitType = 0, .position = aim};
    unitEntityList.Clear();
    // The stored order is the one sortByDistence gives relative to the aim, and the preview hides
    // markers from the end of it.
    for (const Vector2& position : StandPositionFiles::sortByDistence(positions, aim)) {
        unitEntityList.Add({.unitType = 1, .position = position});
    }
}

void ArmyFunction::creatByLoadedList(const List<battle::UnitEntity>& list, Vector2 aimPos) {
    // Clearing also sends the aim marker home, so the loaded aim has to be placed after it.
    clearInEdit();
    for (const battle::UnitEntity& entity : list) {
        unitsInEdit.Add(
            MakeMarker(unit, entity.position.x * w + startX, entity.position.y * h + startZ));
    }
    aimPoint->SetPosition({aimPos.x * w + startX, aimPoint->Position().y, aimPos.y * h + startZ});
}

// Files.

std::filesystem::path ArmyFunction::CurrentFile() const {
    // Asked anew, so that a build without an output folder refuses rather than writing here.
    return StandPositionFiles::Directory() / inEditingFileName;
}

List<std::filesystem::path> ArmyFunction::getFileList() {
    const List<Ref<Node>> entries = fileListContent->Children();
    for (const Ref<Node>& entry : entries) {
        // The template may lie among the entries and must survive, as the new entries are copied
        // from it.
        if (Handle<Node>(entry) != listElem) {
            Destroy(Handle<Node>(entry));
        }
    }
    List<std::filesystem::path> paths;
    std::error_code error;
    // Passing an error code makes an empty or missing folder name give an empty list instead of an
    // exception.
    for (const auto& file : std::filesystem::directory_iterator(fileDirName, error)) {
        if (file.is_regular_file()) {
            paths.Add(file.path());
        }
    }
    // Directory iteration has no defined order, so the paths are sorted to keep the list steady.
    paths.Sort();
    for (const std::filesystem::path& path : paths) {
        if (path.extension() != ".bytes") {
            continue;
        }
        const Handle<Node> entry = Instantiate(listElem, fileListContent);
        // The node's name is the key: onFileClicked loads the file by it.
        entry->name = path.filename().string();
        entry->Child(0)->GetComponent<Label>()->SetText(entry->name);
        entry->SetActive(true);
    }
    showLog(Localized(Texts::StandEditorLoaded, paths.Count()));
    return paths;
}

StandLayoutModel ArmyFunction::loadListFromFileBytes(const std::filesystem::path& path) {
    return StandPositionFiles::FromBytes(Files::Read(path));
}

void ArmyFunction::loadFile(const std::string& name) {
    addedPositionIndex = 0;
    // The file is read and parsed before the board is touched, so a file that fails to load leaves
    // the markers standing.
    const StandLayoutModel model = loadListFromFileBytes(StandPositionFiles::Directory() / name);
    creatByLoadedList(model.units, model.aim.position);
}

void ArmyFunction::onFileClicked(const Handle<Node>& entry) {
    try {
        loadFile(entry->name);
        // Set after the load has succeeded, so a failed one does not redirect the next save, and
        // before showLog, which prints it.
        inEditingFileName = entry->name;
        showLog(Localized(Texts::StandEditorOpened, entry->name));
    } catch (const std::exception&) {
        showLog(Localized(Texts::StandEditorLoadFailed));
    }
}

void ArmyFunction::saveToBytes() {
    viewToModle();
    // With an empty name CurrentFile would be the folder itself, so this is refused before
    // anything is written.
    if (inEditingFileName.empty()) {
        throw FileError(Format("{0} is the directory, not a layout", fileDirName));
    }
    const std::string bytes =
        StandPositionFiles::ToBytes({.units = unitEntityList, .aim = aimPositionEntity});
    showLog(Localized(Texts::StandEditorFileSize, bytes.size()));
    Files::Write(CurrentFile(), bytes);
    showLog(Localized(Texts::StandEditorSaved, fileDirName, inEditingFileName));
}

void ArmyFunction::trySave() {
    viewToModle();
    const std::string text =
        StandPositionFiles::ToCsv({.units = unitEntityList, .aim = aimPositionEntity});
    Log::Info(text);
    if (inEditingFileName.empty()) {
        throw FileError(Format("{0} is the directory, not a layout", fileDirName));
    }
    // The extension changes on a temporary path, "wedge.bytes" to "wedge.csv", and
    // inEditingFileName keeps its own. Errors here reach the caller, while save catches those of
    // saveToBytes.
    const std::filesystem::path file = CurrentFile().replace_extension(".csv");
    Files::Write(file, text);
    showLog(Localized(Texts::StandEditorSaved, fileDirName, file.filename().string()));
}

StandLayoutModel ArmyFunction::loadListFromFileCsv(const std::filesystem::path& path) {
    const StandLayoutModel model = StandPositionFiles::FromCsv(Files::Read(path));
    Log::Info("成功读取");
    // Fills the model lists but places no markers; the next viewToModle overwrites both from the
    // board.
    unitEntityList = model.units;
    aimPositionEntity = model.aim;
    return model;
}

void ArmyFunction::save() {
    try {
        saveToBytes();
    } catch (const std::exception& error) {
        showLog(Localized(Texts::StandEditorSaveFailed));
        Log::Error(Format("The layout was not saved: {0}", error.what()));
    }
}

void ArmyFunction::newSave() {
    // A name, not a path: the layouts stay in their folder.
    if (!Files::IsPlainName(fileNameInput->Text())) {
        showLog(Localized(Texts::StandEditorNoName));
        return;
    }
    // save writes to inEditingFileName, so the new name is set first; the list is read again
    // afterwards to show the file.
    inEditingFileName = fileNameInput->Text() + ".bytes";
    save();
    getFileList();
}

void ArmyFunction::deleteFile() {
    if (inEditingFileName.empty()) {
        showLog(Localized(Texts::StandEditorNothingToDelete));
        return;
    }
    Files::Delete(CurrentFile());
    showLog(Localized(Texts::StandEditorDeleted, inEditingFileName));
    getFileList();
}

// The preview.

void ArmyFunction::showDeadAinmation() {
    // The layout is captured before the state changes. Leaving the editing state also stops
    // dragging, so the preview matches what was on the board.
    viewToModle();
    workState = WorkState::CameraMoveToShow;
}

void ArmyFunction::onCameraMovedToShowPosition() {
    editUI->SetActive(false);
    const Extent board = ExtentOf(showland);
    workState = WorkState::showDeadAnimation;
    // Markers of the previous preview are still there, hidden, and are removed at this point.
    for (const Handle<Node>& marker : unitsInShow) {
        Destroy(marker);
    }
    unitsInShow.Clear();
    for (const battle::UnitEntity& entity : unitEntityList) {
        // The stored fractions are scaled to the preview board, whose place and size may differ
        // from the editing board's.
        unitsInShow.Add(MakeMarker(showUnit, entity.position.x * board.w + board.x,
                                   entity.position.y * board.h + board.z));
    }
    lastDeletTieme = Time::Now();
    // An empty layout gives -1, which sends the camera back on the next update.
    deletIndex = unitsInShow.Count() - 1;
}

void ArmyFunction::showDeadUpdate() {
    if (deletIndex < 0) {
        workState = WorkState::CameraMoveToEdite;
        return;
    }
    // At most one marker goes per frame, and each wait restarts at the actual hiding time, so ten
    // markers take at least two seconds.
    if (Time::Now() - lastDeletTieme > HideEvery) {
        unitsInShow[deletIndex]->SetActive(false);
        lastDeletTieme = Time::Now();
        --deletIndex;
    }
}

void ArmyFunction::onCameraMovedToEditePosition() {
    workState = WorkState::editing;
    editUI->SetActive(true);
}

// The bake.

std::vector<std::vector<int>> ArmyFunction::BakeAllMap(
    const std::vector<StandPositionBake::Layout>& list) {
    return StandPositionBake::MapAll(list);
}

void ArmyFunction::Bake() {
    if (bake_ && bake_->IsRunning()) {
        showLog(Localized(Texts::StandEditorBaking));
        return;
    }
    // The layouts are gathered before the bake is made, so if gathering throws, bake_ is left as
    // it was.
    std::vector<StandPositionBake::Layout> layouts = GetAllData();
    bake_ = New<StandPositionBake>();
    bake_->Start(std::move(layouts));
}

std::vector<StandPositionBake::Layout> ArmyFunction::GetAllData() {
    getFileList();
    return StandPositionBake::GatherLayouts(
        [this](int i, int count) { showLog(Localized(Texts::StandEditorBakingCount, i, count)); });
}

void ArmyFunction::FinishBake() {
    long long size = -1;
    try {
        // A negative size means the work is still going on, and bake_ is kept for the next frame.
        // Success and failure both drop it, so a result is collected once.
        size = bake_->Finish();
    } catch (const std::exception& error) {
        bake_ = nullptr;
        Log::Error(error.what());
        return;
    }
    if (size < 0) {
        return;
    }
    bake_ = nullptr;
    showLog(Localized(Texts::StandEditorBakeSaved, fileDirName));
    showLog(Localized(Texts::StandEditorBakeSize, size));
    showLog(Localized(Texts::StandEditorBakeEnd));
}

// The log panel.

void ArmyFunction::showLog(const std::string& message) {
    const DateTime now = DateTimeUtils::Now();
    logQueue.Add(Format("[{0}:{1}:{2}] > {3}", now.Hour(), now.Minute(), now.Second(), message));
    // The seventh message pushes out the first.
    if (logQueue.Count() > LogLines) {
        logQueue.RemoveFirst();
    }
    std::string text;
    for (const std::string& line : logQueue) {
        text += "\r\n" + line;
    }
    log->SetText(text);
    // The current file's label is refreshed with each message, so a changed name shows at the next
    // one.
    mesBoardView->SetText(Localized(Texts::StandEditorCurrent, inEditingFileName));
}

void StandFileEntry::OnClick() {
    // The entries are created below fileListContent, which has to lie under the editor's node for
    // this search to find it.
    if (const Handle<ArmyFunction> editor = node()->GetComponentInParent<ArmyFunction>()) {
        editor->onFileClicked(node());
    }
}

}  // namespace r47
