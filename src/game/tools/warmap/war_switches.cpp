/*
 * Drives the war map editor's cell filters and the placing of new obstructs and trees by mouse.
 * Each filter toggle, or the toggle for them all, ends in SetAll, which sends the state of the
 * whole list to the builder and not just the one that changed. The army filter has to fill its
 * toggle list before the base class subscribes to it. Placing starts with a choice in the palette,
 * follows the pointer frame by frame and ends with either mouse button. A placed record goes into
 * the open document, and the builder then makes its object from that same record.
 */
#include "game/tools/warmap/war_switches.h"

#include "app/language_manager.h"
#include "catalog/ac_world_map.h"
#include "config/tables/warboard.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/widgets/toggle.h"
#include "game/common/warboard/war_grid.h"
#include "game/tools/sandbox/world_map_editor.h"
#include "game/tools/warmap/war_creater_editor.h"
#include "game/tools/warmap/war_map_file_editor.h"
#include "texts/tools.h"
#include "ui/lists/grid_count.h"

namespace r47 {

R47_COMPONENT(WarSwitchBase, Component, Fields(ToggleAll), Optional(Toggles));
R47_COMPONENT(WarSwitchArmy, WarSwitchBase, Fields(GridCount));
R47_COMPONENT(WarSwitchTerrain, WarSwitchBase);
R47_COMPONENT(WarSwitchText, Component, Fields(toggle));
R47_COMPONENT(WarEditorMouse, Component,
              Fields(TempObstructParent, TempTreeParent, MouseArrawImage, worldMapEditor));

// The filters.

void WarSwitchBase::Create() {
    // Only toggles already in the list are subscribed, so a subclass that makes its own must do so
    // before it calls this.
    for (const Handle<Toggle>& toggle : Toggles) {
        toggle->onValueChanged.Add(this, &WarSwitchBase::OnOne);
    }
    ToggleAll->onValueChanged.Add(this, &WarSwitchBase::OnAll);
}

// Turning one type off also turns the all toggle off, while turning one on leaves the all toggle
// as it is. isOne is up meanwhile, because OnAll would otherwise answer that change by switching
// off the remaining types too.
void WarSwitchBase::OnOne(bool on) {
    if (isAll) {
        return;
    }
    isOne = true;
    if (!on) {
        ToggleAll->SetOn(false);
    }
    SetAll();
    isOne = false;
}

void WarSwitchBase::OnAll(bool on) {
    if (isOne) {
        return;
    }
    // While isAll is up, OnOne ignores the changes made by the loop, so the filter is applied once
    // at the end and not once for each toggle.
    isAll = true;
    for (const Handle<Toggle>& toggle : Toggles) {
        toggle->SetOn(on);
    }
    SetAll();
    isAll = false;
}

void WarSwitchArmy::Create() {
    const List<Ref<GodsWarArmyIconDefine>>& rows = TabtoyLoader::Config().GodsWarArmyIcon;
    GridCount->SetCount(
        rows.Count() + 1,
        {this, [this, rows](Handle<UIGridItemBase> item, int k) {
             if (const Handle<Label> label = item->node()->GetComponentInChildren<Label>()) {
                 label->SetText(k == 0 ? Localized(Texts::WarEditorNone)
                                       : LanguageManager::ToLanguage(rows[k - 1]->nameId));
             }
             item->node()->name = Format("armyFilter{0}", k);
             const Handle<Toggle> toggle = item->node()->GetComponent<Toggle>();
             // Every cell shows at first, as the all toggle says.
             toggle->SetOnWithoutNotify(true);
             Toggles.Add(toggle);
         }});
    WarSwitchBase::Create();
}

void WarSwitchArmy::SetAll() {
    const Handle<WarCreaterEditor> builder = WarCreaterEditor::Instance();
    if (!builder) {
        return;
    }
    const List<Ref<GodsWarArmyIconDefine>>& rows = TabtoyLoader::Config().GodsWarArmyIcon;
    for (int k = 0; k < Toggles.Count(); ++k) {
        // Toggle 0 is army type 0, and toggle k takes the type of row k - 1, so toggle 2 reads
        // rows[1]. An index past the table falls back to 0 and reads no row.
        const int armyType = k == 0 || k > rows.Count() ? 0 : rows[k - 1]->armyType;
        builder->SetTerrainActiveByArmyType(armyType, Toggles[k]->IsOn());
    }
}

void WarSwitchTerrain::SetAll() {
    if (const Handle<WarCreaterEditor> builder = WarCreaterEditor::Instance()) {
        for (int k = 0; k < Toggles.Count(); ++k) {
            // The index is itself the terrain type, so the order of the toggles in the template
            // must match the type numbers.
            builder->SetTerrainActiveByTerrainType(k, Toggles[k]->IsOn());
        }
    }
}

void WarSwitchText::Start() {
    toggle->onValueChanged.Add(this, [](bool on) {
        if (const Handle<WarCreaterEditor> builder = WarCreaterEditor::Instance()) {
            builder->SetTerrainDescActive(on);
        }
    });
}

// Placing.

void WarEditorMouse::OnEnable() {
    worldMapEditor->OnSelect = {
        WhileEnabled(), [this](std::string image, std::string type) { OnSelect(image, type); }};
}

// The palette's callback points back into this component, so it is taken away when the component
// is disabled.
void WarEditorMouse::OnDisable() { worldMapEditor->OnSelect = nullptr; }

void WarEditorMouse::OnSelect(const std::string& imageName, const std::string& typeName) {
    // Anything other than the obstruct group's name counts as a tree.
    isTree = typeName != OBSTRUCT_NAME;
    MouseArrawImage->node()->SetParent(isTree ? TempTreeParent : TempObstructParent);
    MouseArrawImage->node()->SetActive(true);
    // The prefixed name is what Place stores in the record, so the obstruct's object later looks
    // up the same sprite.
    SpriteName = "Map_" + imageName;
    const Ref<Sprite> sprite = AC_WorldMap::Container()->GetAsset<Sprite>(SpriteName);
    MouseArrawImage->SetSprite(sprite);
    if (sprite) {
        MouseArrawImage->node()->SetSize(sprite->Size());
    }
    SelectImage = true;
}

void WarEditorMouse::UnSelectImage() {
    MouseArrawImage->node()->SetActive(false);
    SelectImage = false;
}

Vector2 WarEditorMouse::PointerInLayer() const {
    // The preview and the placed record both take their position from here, in the parent that the
    // preview hangs under, so the object lands where the picture was seen.
    return GodsWarUtil::MousePointPositionInParent(isTree ? TempTreeParent : TempObstructParent);
}

void WarEditorMouse::Update() {
    if (!SelectImage) {
        return;
    }
    // A held button is seen on every frame, but dropping the choice right after placing makes one
    // press place one object. With both buttons down, the left one wins.
    if (Input::GetMouseButton(MouseButton::Left)) {
        Place();
        UnSelectImage();
        Log::Info("Left mouse");
    } else if (Input::GetMouseButton(MouseButton::Right)) {
        UnSelectImage();
        Log::Info("Right mouse");
    } else {
        MouseArrawImage->node()->SetLocalPosition(Vector3(PointerInLayer(), 0));
    }
}

void WarEditorMouse::Place() {
    const Ref<WarMap> map = WarMapFileEditor::currentMap();
    const Handle<WarCreaterEditor> builder = WarCreaterEditor::Instance();
    // The map is looked up by id in the document, since the open map may have been deleted
    // meanwhile. Without it nothing is placed.
    const Ref<WarMap> held =
        map && WarMapFileEditor::data() ? WarMapFileEditor::data()->Maps.GetOr(map->id) : nullptr;
    if (!held || !builder) {
        return;
    }
    const Vector2 at = PointerInLayer();
    const Ref<WarObstruct> obstruct =
        Share(WarObstruct{.ImageName = SpriteName,
                          .x = std::trunc(at.x),
                          .y = std::trunc(at.y),
                          .type = isTree ? GodsWarUtil::TREE : GodsWarUtil::OBSTRUCT});
    held->Obstructs.Add(obstruct);
    builder->CreateObstructObj(obstruct);
}

}  // namespace r47
