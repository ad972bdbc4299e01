/*
 * Shows the open map's cells and obstructs and edits their records in place. Selecting an object
 * opens its panel, the panel writes the new value straight into the document's record, and the
 * object is then redrawn from that record. A cell's panel reports back through a callback, while
 * the obstruct's panel calls its object directly. Nothing here writes the file, so changes stay in
 * memory until the document is saved.
 */
#include "game/tools/warmap/war_terrain_editor.h"

#include "app/language_manager.h"
#include "catalog/ac_world_map.h"
#include "config/tables/warboard.h"
#include "config/tabtoy_loader.h"
#include "core/color_utils.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "game/common/warboard/war_grid.h"
#include "game/tools/warmap/war_creater_editor.h"
#include "game/tools/warmap/war_map_file_editor.h"
#include "texts/tools.h"
#include "ui/lists/grid_count.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(WarTerrainEditor, WarTerrainBase, Fields(text, box, armyImage, imageCollider));
R47_COMPONENT(WarTerrainSettingPanelEditor, Component, Fields(GridCount, content, terrainToggles));
R47_COMPONENT(WarObstructEditor, WarTerrainBase, Fields(image));
R47_COMPONENT(WarObstructPanel, Component, Fields(inputX, inputY, desc),
              Methods(OnConfirm, OnDelete));

namespace {

// The cell of map `mapId` with cell id `id`, looked up anew in the document.
Ref<WarTerrain> FindTerrain(int mapId, int id) {
    // Gives null when no document is open, when the map is gone or when the cell is not in it, so
    // callers need a single check.
    const Ref<WarMapDictionary>& data = WarMapFileEditor::data();
    const Ref<WarMap> map = data ? data->Maps.GetOr(mapId) : nullptr;
    return map ? map->Terrains.GetOr(id) : nullptr;
}

// "40", "-20", "12.5": whole numbers without a point.
std::string Shortest(float value) { return Format("{0}", value); }

}  // namespace

// The cell.

void WarTerrainEditor::SetTerrain(const Ref<WarTerrain>& terrain) {
    // The record is set first because both updates read it.
    warTerrain = terrain;
    UpdateStr();
    UpdateArmyImage();
}

void WarTerrainEditor::SetDescTextActive(bool enabled) { text->node()->SetActive(enabled); }

void WarTerrainEditor::UpdateStr() {
    text->SetText(
        Format("{0}:{1}\r\n({2},{3})", GodsWarUtil::GetDescByTerrainType(warTerrain->TerrainType),
               GodsWarUtil::GetDescByArmyType(warTerrain->ArmyType), warTerrain->x, warTerrain->y));
}

void WarTerrainEditor::UpdateArmyImage() {
    // Army type 0 means no army and asks for no sprite. A type without a sprite hides the icon as
    // well, so a reused cell does not keep its former one.
    const Ref<Sprite> icon = warTerrain->ArmyType == 0
                                 ? nullptr
                                 : GodsWarUtil::GetSpriteByArmyType(warTerrain->ArmyType);
    armyImage->node()->SetActive(icon != nullptr);
    if (icon) {
        armyImage->SetSprite(icon);
    }
}

void WarTerrainEditor::OnAwake() {
    if (OnClickCallback) {
        OnClickCallback(this);
    }
}

void WarTerrainEditor::SetEventHandlerEnabled(bool enabled) {
    WarTerrainBase::SetEventHandlerEnabled(enabled);
    imageCollider->SetActive(enabled);
}

void WarTerrainEditor::OnSelect() {
    const Ref<WarMap> map = WarMapFileEditor::currentMap();
    if (!map || !warTerrain || !setPanel) {
        return;
    }
    const int mapId = map->id;
    // The cell id is worked out from the record's place, and the callback keeps only the two ids.
    // Each change therefore finds the cell anew in the document, and a cell that has gone is
    // skipped.
    const int cellId = GodsWarUtil::LocationToIntId({warTerrain->x, warTerrain->y});
    setPanel->Show(mapId, cellId,
                   {this, [this, mapId, cellId] {
                        if (const Ref<WarTerrain> cell = FindTerrain(mapId, cellId)) {
                            SetTerrain(cell);
                        }
                    }});
    box->SetColor(ColorUtils::BLUE);
}

void WarTerrainEditor::UnSelect() {
    if (setPanel) {
        setPanel->Hide();
    }
    box->SetColor(Color(1, 1, 1, 1));
}

// The cell's settings.

void WarTerrainSettingPanelEditor::Start() {
    // Show calls this itself, as the panel may be asked for before its own start has run. The flag
    // keeps a second run from adding every handler and army toggle twice.
    if (built_) {
        return;
    }
    built_ = true;
    const List<Ref<GodsWarArmyIconDefine>>& rows = TabtoyLoader::Config().GodsWarArmyIcon;
    GridCount->SetCount(
        rows.Count() + 1,
        {this, [this, rows](Handle<UIGridItemBase> item, int k) {
             const Handle<Toggle> toggle = item->node()->GetComponent<Toggle>();
             if (const Handle<Label> label = item->node()->GetComponentInChildren<Label>()) {
                 label->SetText(k == 0 ? Localized(Texts::WarEditorNone)
                                       : LanguageManager::ToLanguage(rows[k - 1]->nameId));
             }
             item->node()->name = Format("army{0}", k);
             armyToggles.Add(toggle);
             toggle->onValueChanged.Add(this, [this, k](bool on) {
                 // Only the toggle that goes on stores a value. The one that goes off in the same
                 // choice must not write its own type over it.
                 if (on) {
                     SetArmyType(ArmyTypeOfChoice(k));
                 }
             });
         }});
    for (int k = 0; k < terrainToggles.Count(); ++k) {
        terrainToggles[k]->onValueChanged.Add(this, [this, k](bool on) {
            if (on) {
                SetTerrainType(k);
            }
        });
    }
}

int WarTerrainSettingPanelEditor::ArmyTypeOfChoice(int choice) {
    const List<Ref<GodsWarArmyIconDefine>>& rows = TabtoyLoader::Config().GodsWarArmyIcon;
    // Choice 0 and choices past the table give 0, no army. Otherwise the table is one behind:
    // choice 3 reads rows[2].
    return choice <= 0 || choice > rows.Count() ? 0 : rows[choice - 1]->armyType;
}

void WarTerrainSettingPanelEditor::Show(int mapid, int id, Action<> onChange) {
    // The toggles must exist before they can be set below.
    Start();
    OnChange = std::move(onChange);
    node()->SetActive(true);
    // Taken before the toggles are set, since both setters and the description work on this
    // record.
    currentTerrain = FindTerrain(mapid, id);
    if (!currentTerrain) {
        Hide();
        return;
    }
    // Turned on without their handlers, which would only store the same values again.
    TurnOn(terrainToggles, currentTerrain->TerrainType);
    const List<Ref<GodsWarArmyIconDefine>>& rows = TabtoyLoader::Config().GodsWarArmyIcon;
    // The reverse of ArmyTypeOfChoice: an army type found in row 2 turns on toggle 3, because
    // toggle 0 stands for none.
    const int armyChoice = currentTerrain->ArmyType == 0 ? 0 : rows.FindIndex([&](const auto& row) {
        return row->armyType == currentTerrain->ArmyType;
    }) + 1;
    TurnOn(armyToggles, armyChoice);
    ShowContent();
}

void WarTerrainSettingPanelEditor::Hide() { node()->SetActive(false); }

// Leaves exactly the toggle at the index on. An index outside the list turns them all off.
void WarTerrainSettingPanelEditor::TurnOn(const List<Handle<Toggle>>& toggles, int index) {
    for (int i = 0; i < toggles.Count(); ++i) {
        toggles[i]->SetOnWithoutNotify(i == index);
    }
}

void WarTerrainSettingPanelEditor::ShowContent() {
    content->SetText(Localized(Texts::WarEditorCellPlace, currentTerrain->x, currentTerrain->y) +
                     Localized(Texts::WarEditorCellTerrain, currentTerrain->TerrainType,
                               GodsWarUtil::GetDescByTerrainType(currentTerrain->TerrainType)) +
                     Localized(Texts::WarEditorCellArmy, currentTerrain->ArmyType,
                               GodsWarUtil::GetDescByArmyType(currentTerrain->ArmyType)));
}

void WarTerrainSettingPanelEditor::SetTerrainType(int type) {
    if (!currentTerrain) {
        return;
    }
    // This is the document's own record, so the change is part of the next save. It is stored
    // before the description and the callback, which both read the new value.
    currentTerrain->TerrainType = type;
    ShowContent();
    if (OnChange) {
        OnChange();
    }
}

void WarTerrainSettingPanelEditor::SetArmyType(int type) {
    if (!currentTerrain) {
        return;
    }
    // Works as SetTerrainType does: store first, then redraw the panel, then let the cell redraw
    // its label and icon.
    currentTerrain->ArmyType = type;
    ShowContent();
    if (OnChange) {
        OnChange();
    }
}

// The obstruct.

void WarObstructEditor::SetObstruct(const Ref<WarObstruct>& obstruct) {
    warObstruct = obstruct;
    UpdateObstruct();
}

void WarObstructEditor::UpdateObstruct() {
    // The stored name is used as it is, prefix included.
    const Ref<Sprite> sprite = AC_WorldMap::Container()->GetAsset<Sprite>(warObstruct->ImageName);
    image->SetSprite(sprite);
    node()->SetLocalPosition(Vector3(warObstruct->x, warObstruct->y, 0));
    // Without a sprite the object keeps its former size.
    if (sprite) {
        node()->SetSize(sprite->Size());
    }
}

void WarObstructEditor::SetEventHandlerEnabled(bool enabled) {
    WarTerrainBase::SetEventHandlerEnabled(enabled);
    // Only the pointer is shut out. The picture itself stays visible, unlike a cell's collider
    // node, which is switched off whole.
    image->raycastTarget = enabled;
}

void WarObstructEditor::OnSelect() {
    // The listener is told before the panel opens. Both are optional, so an object without a panel
    // can still be selected.
    if (OnClickAction) {
        OnClickAction(this);
    }
    if (warPanel) {
        warPanel->ShowObstruct(this);
    }
}

void WarObstructEditor::UnSelect() {
    WarTerrainBase::UnSelect();
    if (warPanel) {
        warPanel->Hide();
    }
}

void WarObstructEditor::OnPressDown() {
    if (OnPressDownAction) {
        OnPressDownAction(this);
    }
}

void WarObstructEditor::OnPressUp() {
    if (OnPressUpAction) {
        OnPressUpAction(this);
    }
}

// The obstruct's panel.

void WarObstructPanel::ShowObstruct(const Handle<WarObstructEditor>& obstruct) {
    node()->SetActive(true);
    // Kept for OnConfirm and OnDelete, which act on the obstruct that was shown last.
    warObstruct = obstruct;
    const Ref<WarObstruct>& record = obstruct->warObstruct;
    desc->SetText(
        Localized(Texts::WarEditorObstructDesc, record->ImageName,
                  Localized(record->type == GodsWarUtil::TREE ? Texts::WarEditorTree
                                                              : Texts::WarEditorObstruct)));
    // Filled without notice, so that showing an obstruct does not count as typing in its fields.
    inputX->SetTextWithoutNotify(Shortest(record->x));
    inputY->SetTextWithoutNotify(Shortest(record->y));
}

void WarObstructPanel::Hide() { node()->SetActive(false); }

void WarObstructPanel::OnConfirm() {
    const std::optional<int> x = TryParseInt(inputX->Text());
    const std::optional<int> y = TryParseInt(inputY->Text());
    // Both numbers are checked before either is stored, so one bad field leaves the place wholly
    // unchanged. The handle is empty after a deletion, and that ends in the same tip.
    if (!warObstruct || !x || !y) {
        UIUtils::SimpleTips(Localized(Texts::WarEditorBadPlace), 0.6F, 1.2F);
        return;
    }
    warObstruct->warObstruct->x = static_cast<float>(*x);
    warObstruct->warObstruct->y = static_cast<float>(*y);
    // The record alone does not move the object, so it is redrawn here.
    warObstruct->UpdateObstruct();
}

void WarObstructPanel::OnDelete() {
    if (const Handle<WarCreaterEditor> builder = WarCreaterEditor::Instance()) {
        // The builder gets the handle before it is cleared below. Clearing it keeps a later
        // confirm from changing the deleted obstruct.
        builder->DeleteObstruct(warObstruct);
    }
    warObstruct = nullptr;
    Hide();
}

}  // namespace r47
