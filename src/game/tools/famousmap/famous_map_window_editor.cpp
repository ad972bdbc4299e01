/*
 * Shows one map's picture with a movable marker for each of its points, and turns pointer, key and
 * pop-up input into edits of the document that FamousDataManager holds. The scene component picks
 * the mode; ShowData then opens the document and makes its first map current, and LoadMap swaps
 * the picture and builds the markers. Hidden markers wait in `pools`, `lists` holds the placed
 * ones by point id, and `currentItem` follows the pointer until it is placed. A marker's position
 * reaches its point when a drag ends or SavePoint runs.
 */
#include "game/tools/famousmap/famous_map_window_editor.h"

#include "app/language_manager.h"
#include "base/scope_exit.h"
#include "catalog/ac_ui.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/canvas/mask.h"
#include "engine/host/files.h"
#include "engine/input/input.h"
#include "engine/render/bitmap.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/toggle.h"
#include "game/common/faces/world.h"
#include "game/tools/editor_dropdown.h"
#include "game/tools/editor_output.h"
#include "game/tools/tool_scenes.h"
#include "texts/tools.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_RECORD(FamousCityItemEditor::TransformData, Fields(selectGroup, toggle, cityImg));
// `scroll` is the one optional field, so the pointer handlers test it before use.
R47_COMPONENT(FamousCityItemEditor, Component, Fields(data), Optional(scroll));
R47_RECORD(FamousMapWindowEditor::TransformData,
           Fields(closeBtn, mapImg, cityItem, cityParent, toggleGroup, contentRect, rightBtns,
                  topObj, mask, popwindow, drop, bottomDes, dropInfo, dropTitle));
R47_COMPONENT(FamousMapWindowEditor, WindowBase, Fields(data),
              Methods(CreateBtn, OpenMap, ClosePopup, Leave, PopSureBtn, ResetBuildId, SavePoint,
                      DeletePoint, SaveRenderTextureToPNG));
R47_COMPONENT(FamousMapScence, Component, Fields(isFamous));

namespace {

// The texture of the map's picture.
constexpr int MapTextureWidth = 2000;
constexpr int MapTextureHeight = 1800;
// Points of a map, and the ids below which they are numbered in each mode.
constexpr int MaxPoints = 30;
// Enemy maps take MaxPoints as their bound. SetPointItem adds to a map of at most 29 points, so
// some id from 0 to 29 is free and neither bound can run out there.
constexpr int FamousIdBound = 100;

// Two fraction digits, as the files keep a position.
float Rounded(float value) { return std::stof(Format("{0:F2}", value)); }

// Falls back to (0, 0) when the conversion gives no point.
Vector2 PointerIn(const Handle<Node>& node) {
    return Canvases::ScreenToLocal(node, Input::MousePosition()).value_or(Vector2(0));
}

}  // namespace

// The marker.

void FamousCityItemEditor::Awake() {
    // Switching the toggle off passes null, which the window stores as "nothing selected"; its
    // DeletePoint then asks for a point.
    data.toggle->onValueChanged.Add(this, [this](bool on) {
        OnSelect.Invoke(on ? Handle<FamousCityItemEditor>(this) : nullptr);
    });
}

// Must come before SetItemID: the id is written on the name plate that is current at that moment,
// and the type decides which plate that is.
void FamousCityItemEditor::SetItemType(FamousCityType type) {
    currentType = type;
    SetItemNameType(type);
    data.cityImg->SetSprite(AC_UI::GetAssetFromUI<Sprite>(GetImageNameByType(type)));
}

void FamousCityItemEditor::SetItemNameType(FamousCityType type) {
    // The type becomes a mask with one bit set: Help, which is 3, gives 8.
    data.selectGroup->Show(1 << static_cast<int>(type));
}

std::string FamousCityItemEditor::GetImageNameByType(FamousCityType type) {
    switch (type) {
    case FamousCityType::Self:
        return "xiancheng";
    case FamousCityType::Normal:
        return "Lvbu";
    case FamousCityType::Help:
        return "Zhangliao";
    // Enemy and Empty share this picture, and so does a number outside the enum, which the casts
    // from a file's camp or a toggle's text can produce.
    default:
        return "Diaochan";
    }
}

void FamousCityItemEditor::SetItemID(int value) {
    id = value;
    SetName(std::to_string(value));
}

void FamousCityItemEditor::SetName(const std::string& name) {
    const Handle<UISelectItem> plate = data.selectGroup->currentItem;
    const Handle<Node> label = plate ? plate->node()->FindDescendant("Name01") : nullptr;
    if (label) {
        label->GetComponent<Label>()->SetText(name);
    }
    node()->name = Format("point{0}", name);
}

void FamousCityItemEditor::StorePosition() {
    if (pointData) {
        pointData->x = Rounded(node()->LocalPosition().x);
        pointData->y = Rounded(node()->LocalPosition().y);
    }
}

void FamousCityItemEditor::OnPointerDown(const PointerEvent&) {
    // Off while the marker still follows the pointer before it is placed; the window moves it
    // then, and a drag would compete with that.
    if (!enablePoint) {
        return;
    }
    PointIn = true;
    startPos = Vector3(PointerIn(node()->Parent()), 0);
    startLocalPos = node()->LocalPosition();
    // Stopped and disabled for the length of the drag, so that the view does not scroll under the
    // marker. OnPointerUp enables it again.
    if (scroll) {
        scroll->StopMovement();
        scroll->SetEnabled(false);
    }
}

void FamousCityItemEditor::OnPointerUp(const PointerEvent&) {
    // A release without an accepted press changes nothing, neither the scroll view nor the stored
    // position.
    if (!PointIn) {
        return;
    }
    PointIn = false;
    if (scroll) {
        scroll->SetEnabled(true);
    }
    StorePosition();
}

bool FamousCityItemEditor::WantsDrag(const PointerEvent&) { return PointIn; }

void FamousCityItemEditor::Update() {
    if (PointIn) {
        // Measured from the press, so the marker does not jump to the pointer. Pressed at (10, 10)
        // with the marker at (100, 50), a pointer now at (25, 5) has moved by (15, -5) and puts
        // the marker at (115, 45).
        const Vector2 moved = PointerIn(node()->Parent()) - Vector2(startPos);
        node()->SetLocalPosition(Vector3(Vector2(startLocalPos) + moved, 0));
    }
}

// The window.

Ref<FamousData::FamousMapData> FamousMapWindowEditor::currentMapData() const {
    // Looked up by id in the open document on each call, not taken from `current_`: after the map
    // is deleted or the document released, `current_` may still hold the old map, and the answer
    // here is null.
    const Ref<FamousData>& document = FamousDataManager::data();
    return current_ && document ? document->maps.GetOr(current_->id) : nullptr;
}

void FamousMapWindowEditor::SetCurrentMapData(const Ref<FamousData::FamousMapData>& map) {
    current_ = map;
    if (map) {
        if (!FamousDataManager::data()) {
            FamousDataManager::data() = New<FamousData>();
        }
        // Puts the map under its id, replacing another object there, so that currentMapData finds
        // it. A null map leaves the document alone and just clears the choice.
        FamousDataManager::data()->maps.Set(map->id, map);
    }
    SetBottomInfo();
}

void FamousMapWindowEditor::OnAwake() {
    WindowBase::OnAwake();
    data.toggleGroup->OnSelect.Add(this, &FamousMapWindowEditor::ToggleGroup);
    data.drop->onValueChanged.Add(this, &FamousMapWindowEditor::OnDropChange);
    // True means that this window holds no loaded map picture, and false that one must be
    // unloaded. LoadMap and OnDestroy both go by it.
    firstLoad = true;
    pools.Clear();
    lists.Clear();
}

void FamousMapWindowEditor::ShowData(bool famous) {
    // The mode comes first, since the paths that OpenFromServer reads depend on it.
    FamousDataManager::isFamous() = famous;
    isFamous = famous;
    if (const Handle<Node> title = node()->FindDescendant("title")) {
        title->GetComponent<Label>()->SetText(
            Localized(famous ? Texts::FamousTitle : Texts::EnemyTitle));
    }
    MapNames = EditorOutput::PictureNames({"famous"});
    // Drops the document left from an earlier window or the other mode; if the open below throws,
    // the old maps cannot then show or be saved under the new mode.
    FamousDataManager::Release();
    try {
        if (const auto stopped = FamousDataManager::OpenFromServer()) {
            UIUtils::ShowMessageBox(
                {}, EditorOutput::Told(*stopped, FamousDataManager::ClientOutputPath()));
        }
    } catch (const std::exception& error) {
        Log::Warning(Format("The famous map file: {0}", error.what()));
        UIUtils::ShowMessageBox({}, Localized(Texts::FamousNotOpened, error.what()));
    }
    const Ref<FamousData>& document = FamousDataManager::data();
    SetCurrentMapData(document && !document->maps.IsEmpty() ? document->maps.Values().First()
                                                            : nullptr);
    if (currentMapData()) {
        LoadCurrentMap();
    } else {
        // With no map to show, after a failed open as well as for an empty document, the window
        // starts at the create pop-up.
        CreateBtn();
    }
}

Task<> FamousMapWindowEditor::LoadCurrentMap() {
    const Ref<FamousData::FamousMapData> map = currentMapData();
    co_await LoadMap(map ? map->mapName : std::string());
}

Task<> FamousMapWindowEditor::LoadMap(std::string name) {
    // The window can be destroyed during a wait, so this handle is tested after each one before a
    // member is touched.
    const Handle<FamousMapWindowEditor> self = this;
    // One picture at a time: a second load would unload the first one's map while it loads.
    if (loading_) {
        co_return;
    }
    loading_ = true;
    // Runs on each way out, early returns and exceptions included; a flag left up would block
    // every later load.
    const ScopeExit done([self] {
        if (self) {
            self->loading_ = false;
        }
    });
    if (!firstLoad) {
        // Raised before the wait, so that OnDestroy does not unload the same map a second time if
        // the window closes meanwhile.
        firstLoad = true;
        co_await UIUtils::Unload2DMap();
        if (!self) {
            co_return;
        }
    }
    // Comes before the test of the name, so the old map's markers also go when there is no picture
    // to load.
    ClearMapItems();
    if (name.empty()) {
        data.mapImg->SetTexture(nullptr);
        UIUtils::ShowMessageBox({}, Localized(Texts::EditorNoMapPicture));
        co_return;
    }
    co_await UIUtils::Load2DMap(name, true);
    if (!self) {
        // While the load ran, `firstLoad` was true and OnDestroy unloaded nothing, so the map that
        // has just arrived must be released here.
        UIUtils::Unload2DMap();
        co_return;
    }
    firstLoad = false;
    data.mapImg->SetTexture(UIUtils::Get2DMapTexture(MapTextureWidth, MapTextureHeight));
    // Comes after the wait and reads the current map anew, so the markers belong to the map that
    // is current now.
    CreateMapPoints();
}

void FamousMapWindowEditor::CreateMapPoints() {
    const Ref<FamousData::FamousMapData> map = currentMapData();
    if (!map) {
        return;
    }
    for (const Ref<FamousData::FamousPointData>& point : map->points) {
        // Sets the type and with it the name plate, which SetItemID below writes on.
        const Handle<FamousCityItemEditor> item = GetPoolItem(
            static_cast<FamousCityType>(static_cast<int>(point->camp)), {point->x, point->y});
        item->data.toggle->SetInteractable(true);
        item->enablePoint = true;
        item->SetItemID(point->id);
        lists.Set(point->id, item);
        item->pointData = point;
    }
}

Handle<FamousCityItemEditor> FamousMapWindowEditor::GetPoolItem(FamousCityType type, Vector2 pos) {
    Handle<FamousCityItemEditor> item;
    if (pools.IsEmpty()) {
        item = CreateItem();
        // Subscribed at creation and kept while the marker is pooled; adding it on reuse too would
        // pile up handlers.
        item->OnSelect.Add(this, &FamousMapWindowEditor::OnSelectItem);
    } else {
        item = pools.RemoveFirst();
        item->node()->SetActive(true);
    }
    // Off until the marker has a point. CreateMapPoints and SetPointItem turn it on again.
    item->data.toggle->SetInteractable(false);
    item->SetItemType(type);
    item->node()->SetAnchoredPosition(pos);
    return item;
}

Handle<FamousCityItemEditor> FamousMapWindowEditor::CreateItem() {
    const Handle<Node> copy = Instantiate(data.cityItem, data.cityParent);
    copy->SetActive(true);
    copy->SetAnchoredPosition(Vector2(0));
    copy->SetLocalScale(1);
    copy->SetLocalRotation(Quaternion());
    Handle<FamousCityItemEditor> item = copy->GetComponent<FamousCityItemEditor>();
    // A copied node that lacks the component gets one here, so callers can use the result without
    // a test.
    return item ? item : copy->AddComponent<FamousCityItemEditor>();
}

void FamousMapWindowEditor::ClearMapItems() {
    for (const auto& [id, item] : lists) {
        if (item) {
            // Silent, so that clearing does not send a selection event for each marker;
            // `selectItem` is reset once below instead. The switch must be off before the marker
            // is used for another point.
            item->data.toggle->SetOnWithoutNotify(false);
            item->node()->SetActive(false);
            pools.Add(item);
        }
    }
    lists.Clear();
    selectItem = nullptr;
}

void FamousMapWindowEditor::OnSelectItem(const Handle<FamousCityItemEditor>& item) {
    selectItem = item;
}

// Placing.

void FamousMapWindowEditor::ToggleGroup(const std::string& text) {
    // One marker is placed at a time; a second choice is ignored until this one is put down or
    // dropped.
    if (currentItem) {
        return;
    }
    // In the famous mode the text is the type's number, and text that is no number counts as 0,
    // Self. The enemy mode places Help points whatever was chosen.
    const FamousCityType type = isFamous
                                    ? static_cast<FamousCityType>(TryParseInt(text).value_or(0))
                                    : FamousCityType::Help;
    currentType = type;
    SetItemType(type);
}

void FamousMapWindowEditor::SetItemType(FamousCityType type) {
    const Vector2 at = PointerIn(data.contentRect);
    currentItem = GetPoolItem(type, at);
    // Both starting points are kept, so that Update can add the pointer's movement to the place
    // where the marker began.
    startPos = Vector3(at, 0);
    startLocalPos = Vector3(currentItem->node()->AnchoredPosition(), 0);
    currentItem->enablePoint = false;
}

void FamousMapWindowEditor::SetPointItem() {
    const Ref<FamousData::FamousMapData> map = currentMapData();
    if (!map) {
        return;
    }
    const int count = map->points.Count();
    // The same limit as in the enemy mode: a map of 29 points still takes its 30th, and one of 30
    // is refused. The marker then stays on the pointer.
    if (isFamous && count > MaxPoints - 1) {
        UIUtils::ShowMessageBox({}, Localized(Texts::FamousMapFull));
        return;
    }
    if (!isFamous && count >= MaxPoints) {
        UIUtils::ShowMessageBox({}, Localized(Texts::EnemyMapFull, MaxPoints));
        return;
    }
    // The point is made before the marker is tied to it; on null, `currentItem` is left as it was.
    const Ref<FamousData::FamousPointData> point = FamousDataManager::CreatePoint(
        map->id, static_cast<int>(currentType), isFamous ? FamousIdBound : MaxPoints);
    if (!point) {
        return;
    }
    const Handle<FamousCityItemEditor> item = currentItem;
    item->SetItemID(point->id);
    item->pointData = point;
    lists.Set(point->id, item);
    item->enablePoint = true;
    item->data.toggle->SetInteractable(true);
    // Letting go of the marker ends its movement in Update and lets ToggleGroup start the next
    // one.
    currentItem = nullptr;
    SetBottomInfo();
}

void FamousMapWindowEditor::Update() {
    if (currentItem) {
        const Vector2 moved = PointerIn(data.contentRect) - Vector2(startPos);
        // Moved before the buttons are read, so a click puts the marker where the pointer is in
        // this frame.
        currentItem->node()->SetLocalPosition(Vector3(Vector2(startLocalPos) + moved, 0));
        if (Input::GetMouseButton(MouseButton::Left)) {
            SetPointItem();
            Log::Info("Left mouse");
        } else if (Input::GetMouseButton(MouseButton::Right)) {
            // No point exists yet for this marker, so dropping it is a matter of the pool alone
            // and the document stays as it is.
            currentItem->node()->SetActive(false);
            pools.Add(currentItem);
            currentItem = nullptr;
            Log::Info("Right mouse");
        }
    }
    timeInterval += Time::DeltaTime();
    // The keys count only once more than a second has passed since the last view change, so a key
    // held down does not switch the view in every frame.
    if (timeInterval <= 1) {
        return;
    }
    if (Input::GetKey(Key::Q)) {
        // Q shows everything, W leaves only the top part, and E hides all three groups and
        // switches the mask off as well.
        ApplyView(true, true, true);
        data.mask->SetEnabled(true);
        timeInterval = 0;
    }
    if (Input::GetKey(Key::W)) {
        ApplyView(false, true, false);
        data.mask->SetEnabled(true);
        timeInterval = 0;
    }
    if (Input::GetKey(Key::E)) {
        ApplyView(false, false, false);
        data.mask->SetEnabled(false);
        timeInterval = 0;
    }
}

void FamousMapWindowEditor::ApplyView(bool toggles, bool top, bool buttons) {
    data.toggleGroup->node()->SetActive(toggles);
    data.topObj->SetActive(top);
    data.rightBtns->SetActive(buttons);
    // Any change of view closes the pop-up.
    data.popwindow->SetActive(false);
}

// Points.

void FamousMapWindowEditor::DeletePoint() {
    if (!selectItem) {
        UIUtils::ShowMessageBox({}, Localized(Texts::FamousChoosePoint));
        return;
    }
    // Point 0 is the city that CreateMap gives a new famous map, and it cannot be deleted in that
    // mode. Enemy maps have no such rule.
    if (isFamous && selectItem->id == 0) {
        UIUtils::ShowMessageBox({}, Localized(Texts::FamousOwnCity));
        return;
    }
    const Ref<FamousData::FamousMapData> map = currentMapData();
    if (!map) {
        return;
    }
    const Handle<FamousCityItemEditor> item = selectItem;
    // The document goes first, then `lists`, both by the marker's id, which must stay unchanged
    // until both are done.
    FamousDataManager::DeletePoint(map->id, item->id);
    lists.Remove(item->id);
    item->data.toggle->SetOnWithoutNotify(false);
    item->node()->SetActive(false);
    pools.Add(item);
    selectItem = nullptr;
    SetBottomInfo();
}

Task<> FamousMapWindowEditor::ResetBuildId() {
    const Ref<FamousData::FamousMapData> map = currentMapData();
    if (!map) {
        co_return;
    }
    FamousDataManager::ResetIds(*map);
    // `lists` is keyed by the old ids, so the markers are rebuilt and not just renamed.
    ClearMapItems();
    CreateMapPoints();
    co_await UIUtils::MsgWindowConfirmAwait(
        Localized(Texts::FamousRenumbered, map->id, map->mapName));
}

Task<> FamousMapWindowEditor::SavePoint() {
    if (const Ref<FamousData::FamousMapData> map = currentMapData()) {
        for (const Ref<FamousData::FamousPointData>& point : map->points) {
            // Takes the place on screen as the true one, for points just placed as well as those
            // dragged. A point without a marker keeps its stored position.
            if (const Handle<FamousCityItemEditor> item = lists.GetOr(point->id)) {
                point->x = Rounded(item->node()->LocalPosition().x);
                point->y = Rounded(item->node()->LocalPosition().y);
            }
        }
    }
    try {
        // Writes the whole document, not just this map, so maps created or copied earlier go to
        // the files too. On a failure the positions stay in memory, and the save can be tried
        // again.
        FamousDataManager::WriteToServer();
    } catch (const std::exception& error) {
        UIUtils::ShowMessageBox({}, Localized(Texts::FamousNoWrite, error.what()));
        co_return;
    }
    co_await UIUtils::MsgWindowConfirmAwait(Localized(Texts::FamousSaved));
}

// The pop-up.

void FamousMapWindowEditor::CreateBtn() {
    data.popwindow->SetActive(true);
    data.dropTitle->SetText(Localized(Texts::FamousCreateTitle));
    data.drop->ClearOptions();
    // These are pictures, not maps of the document, so an index in this list must not be looked up
    // there.
    data.drop->AddOptions(MapNames);
    data.dropInfo->SetText({});
    // Lies outside the range 2 to 4, which keeps OnDropChange from showing map details for a
    // picture name.
    currentOperIndex = 1;
}

void FamousMapWindowEditor::ClosePopup() { data.popwindow->SetActive(false); }

void FamousMapWindowEditor::Leave() {
    FinishWindow();
    ToolScenes::Leave();
}

void FamousMapWindowEditor::OpenMap(int oper) {
    data.dropTitle->SetText(Localized(oper == 2   ? Texts::FamousOpenTitle
                                      : oper == 3 ? Texts::FamousDeleteTitle
                                                  : Texts::FamousCopyTitle));
    data.popwindow->SetActive(true);
    const List<std::string> maps = GetMapIdAndNames();
    if (maps.IsEmpty()) {
        UIUtils::ShowMessageBox({}, Localized(Texts::FamousNoMaps));
        return;
    }
    data.drop->ClearOptions();
    data.drop->AddOptions(maps);
    // Set before the call below, which does nothing unless the operation is 2, 3 or 4.
    currentOperIndex = oper;
    OnDropChange(data.drop->Value());
}

void FamousMapWindowEditor::OnDropChange(int index) {
    if (currentOperIndex < 2 || currentOperIndex > 4) {
        return;
    }
    const Ref<FamousData>& document = FamousDataManager::data();
    if (document && index < document->maps.Count()) {
        data.dropInfo->SetText(MapInfo(GetSelectMapData()));
    }
}

List<std::string> FamousMapWindowEditor::GetMapIdAndNames() const {
    List<std::string> names;
    if (const Ref<FamousData>& document = FamousDataManager::data()) {
        for (const auto& [id, map] : document->maps) {
            // Several maps can share a picture, as copies do, so the id in front tells them apart.
            names.Add(Format("{0}__{1}", id, map->mapName));
        }
    }
    return names;
}

Ref<FamousData::FamousMapData> FamousMapWindowEditor::GetSelectMapData() const {
    const Ref<FamousData>& document = FamousDataManager::data();
    const int index = data.drop->Value();
    if (!document || index >= document->maps.Count()) {
        return nullptr;
    }
    // The list was filled in the document's order, so its index picks the key: for ids 1, 4 and 7,
    // index 1 is map 4. After maps are added or removed the list must be refilled, or the indexes
    // no longer match.
    return document->maps.GetOr(document->maps.Keys()[index]);
}

Task<> FamousMapWindowEditor::CreateMap(std::string name) {
    // The map is in the document and current before the write, because WriteToServer saves what
    // the document holds.
    SetCurrentMapData(FamousDataManager::CreateMap(std::move(name)));
    try {
        FamousDataManager::WriteToServer();
    } catch (const std::exception& error) {
        UIUtils::ShowMessageBox({}, Localized(Texts::FamousNoWrite, error.what()));
        co_return;
    }
    const Ref<FamousData::FamousMapData> map = currentMapData();
    co_await LoadMap(map->mapName);
    co_await UIUtils::MsgWindowConfirmAwait(Localized(Texts::FamousCreated, map->id, map->mapName));
}

Task<> FamousMapWindowEditor::PopSureBtn() {
    const Handle<FamousMapWindowEditor> self = this;
    // LoadMap returns at once during a load, so going on would change the current map without its
    // picture and markers.
    if (loading_) {
        co_return;
    }
    const std::string text = data.drop->Text();
    switch (currentOperIndex) {
    case 1:
        if (!text.empty()) {
            co_await CreateMap(text);
        }
        break;
    case 2: {
        const Ref<FamousData::FamousMapData> map = GetSelectMapData();
        if (!map) {
            break;
        }
        SetCurrentMapData(map);
        co_await LoadMap(map->mapName);
        UIUtils::SimpleTips(Localized(Texts::FamousOpened, map->id, map->mapName), 0.6F, 1.2F);
        break;
    }
    case 3: {
        // This reference keeps the map alive after it leaves the document; the closing message
        // still needs its id and name.
        const Ref<FamousData::FamousMapData> map = GetSelectMapData();
        if (!map) {
            break;
        }
        const std::string question = Format("{0} <color=red>{1}</color>", MapInfo(map),
                                            Localized(Texts::FamousDeleteWarning));
        // The window may have closed while the question was open, so both the answer and the
        // handle are tested.
        if (!co_await UIUtils::MsgWindowAskAwait(question) || !self) {
            break;
        }
        try {
            FamousDataManager::DeleteMap(map->id);
        } catch (const std::exception& error) {
            UIUtils::ShowMessageBox({}, Localized(Texts::FamousNoWrite, error.what()));
            break;
        }
        const Ref<FamousData>& document = FamousDataManager::data();
        // The deleted map may have been the one on screen, so the first remaining map becomes
        // current, or none.
        SetCurrentMapData(document && !document->maps.IsEmpty() ? document->maps.Values().First()
                                                                : nullptr);
        co_await LoadCurrentMap();
        if (!self) {
            break;
        }
        // Refills the list, which still names the deleted map, and leaves the pop-up ready for
        // another deletion.
        OpenMap(3);
        co_await UIUtils::MsgWindowConfirmAwait(
            Localized(Texts::FamousDeleted, map->id, map->mapName));
        break;
    }
    case 4: {
        const Ref<FamousData::FamousMapData> source = GetSelectMapData();
        if (!source) {
            break;
        }
        const Ref<FamousData::FamousMapData> copy = FamousDataManager::CreateMap(source->mapName);
        // CreateMap has put in a city of its own; left there, it would stand beside the copied
        // points.
        copy->points.Clear();
        for (const Ref<FamousData::FamousPointData>& point : source->points) {
            // Each point is a new object with the source's values, ids included, so moving one in
            // the copy leaves the source alone.
            copy->points.Add(New<FamousData::FamousPointData>(*point));
        }
        // The copy is in memory only; it reaches the files with the next write.
        SetCurrentMapData(copy);
        co_await LoadMap(copy->mapName);
        if (!self) {
            break;
        }
        OpenMap(4);
        co_await UIUtils::MsgWindowConfirmAwait(
            Localized(Texts::FamousCopied, source->id, source->mapName, copy->id, copy->mapName));
        break;
    }
    default:
        break;
    }
}

// Info and export.

std::string FamousMapWindowEditor::MapInfo(const Ref<FamousData::FamousMapData>& map) {
    if (!map) {
        return Localized(Texts::FamousNoMaps);
    }
    int camps[4] = {0, 0, 0, 0};
    for (const Ref<FamousData::FamousPointData>& point : map->points) {
        const int camp = static_cast<int>(point->camp);
        // Empty, which is 4, counts in the total but in none of the four numbers: camps 0, 1, 1, 2
        // and 4 give 5 points and the counts 1, 2, 1 and 0.
        if (camp >= 0 && camp < 4) {
            ++camps[camp];
        }
    }
    return Localized(Texts::FamousMapInfo, map->id, map->mapName, map->points.Count(), camps[0],
                     camps[1], camps[2], camps[3]);
}

void FamousMapWindowEditor::SetBottomInfo() { data.bottomDes->SetText(MapInfo(currentMapData())); }

bool FamousMapWindowEditor::SaveRenderTextureToPNG() {
    const Vector2 size = data.mapImg->node()->Size();
    // Fractions are cut off and the result is at least 1, so an image without an area still gives
    // a target of one pixel: 640.7 becomes 640, and 0 becomes 1.
    const int width = std::max(static_cast<int>(size.x), 1);
    const int height = std::max(static_cast<int>(size.y), 1);
    const auto target = New<RenderTexture>(width, height, RenderTexture::Kind::Flat);
    // Without a picture nothing is painted, and the file is written all the same.
    if (const Ref<Texture> texture = data.mapImg->texture()) {
        target->Repaint({this, [texture, target] { Rendering::Blit(texture, target); }});
    }
    WriteScreenShot(target->ReadPixels().EncodePng());
    return true;
}

std::filesystem::path FamousMapWindowEditor::ScreenShotPath() {
    return Folders::Data() / "ScreenShot.png";
}

void FamousMapWindowEditor::WriteScreenShot(std::string_view png) {
    // The write replaces the old picture in one step: deleting it first would leave none at all
    // when the program stops in between.
    Files::Write(ScreenShotPath(), png);
}

void FamousMapWindowEditor::OnDestroy() {
    // Unloads only a map that this window finished loading. A load still under way finds the
    // window gone and unloads its own.
    if (!firstLoad) {
        UIUtils::Unload2DMap();
    }
    firstLoad = true;
    pools.Clear();
    lists.Clear();
    WindowBase::OnDestroy();
}

// The scene's entry.

void FamousMapScence::Start() {
    // Both branches open the same window; the flag decides which pair of files it edits.
    if (isFamous) {
        OpenFamous();
    } else {
        OpenEnemy();
    }
}

void FamousMapScence::OpenFamous() {
    UIManager::Instance().OpenWindow<FamousMapWindowEditor>()->ShowData(true);
}

void FamousMapScence::OpenEnemy() {
    UIManager::Instance().OpenWindow<FamousMapWindowEditor>()->ShowData(false);
}

}  // namespace r47
