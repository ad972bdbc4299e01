/*
 * Draws the camps of the board and the labels that float above them. CreateCamp gets an object
 * from the camp maker, gives it its record, moves its label under hpParent and files it by server
 * id. Later updates fetch the newest record by that id and pass through the same SetData. The
 * label follows its camp and the fog by itself in LateUpdate.
 */
#include "game/warboard/board/war_camp.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/warboard.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "game/warboard/board/war_fog_manager.h"
#include "game/warboard/board/war_obj_creater.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_util.h"
#include "game/warboard/war_map_data.h"
#include "net/wire/warboard.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {

R47_RECORD(WarCampUI::TransformData, Fields(flagGroup, camp), Optional(campName, campType));
R47_COMPONENT(WarCampUI, Component, Fields(data));
R47_COMPONENT(WarCampItem, WarCharactorBase, Fields(image, HpUI));
R47_COMPONENT(WarCampManager, Component, Fields(hpParent));

void WarCampUI::ShowData(const Ref<wire::GodsWarArea>& record) {
    // Stored before the early returns, because LateUpdate reads the fog at this record's point
    // even when the texts and the flag stay as they were.
    area = record;
    if (!record || record->armyType == 0) {
        return;
    }
    // The three setters below read define without a test, so they may run only once a row has been
    // found.
    define = TabtoyLoaderExtension::ToGodsWarArmyIconDefine.Find(record->armyType);
    if (!define) {
        return;
    }
    SetCampName();
    SetCampType();
    SetCampFlagType();
}

void WarCampUI::SetCampName() {
    if (data.campName) {
        data.campName->SetText(LanguageManager::ToLanguage(define->nameId));
    }
}

void WarCampUI::SetCampType() {
    if (data.campType) {
        data.campType->SetText(LanguageManager::ToLanguage(define->shortNameId));
    }
}

void WarCampUI::SetCampFlagType() {
    // Flags beyond the bits of a mask show none.
    data.flagGroup->Show(define->type >= 0 && define->type < 31 ? 1 << define->type : 0);
}

void WarCampUI::LateUpdate() {
    if (data.camp) {
        const Vector3 camp = data.camp->LocalPosition();
        const Vector2 offset = GodsWarUtil::HP_OFFSET_POS;
        node()->SetLocalPosition({camp.x + offset.x, camp.y + offset.y, 0});
    }
    // The fog that covers a camp hides it and its label, which would otherwise stand out over the
    // lit cells above it.
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    // Without a record, a point, a board or a fog manager the camp counts as seen, the opposite of
    // what a unit does in UpdateFogView.
    const bool seen = !area || !area->currPoint || !board || !board->FogManager ||
                      board->FogManager->IsLight(GodsWarUtil::LocationToIntId(
                          Location(area->currPoint->x, area->currPoint->y)));
    // Only the children are switched. This component sits on one of the two nodes, which has to
    // stay active for LateUpdate to run on and show the camp again. The test against ActiveSelf
    // spares a SetActive in frames where nothing changes.
    for (const Handle<Node>& parts : {node(), data.camp}) {
        if (!parts) {
            continue;
        }
        for (const Ref<Node>& child : parts->Children()) {
            if (child->ActiveSelf() != seen) {
                child->SetActive(seen);
            }
        }
    }
}

void WarCampItem::SetData(const Ref<wire::GodsWarArea>& area) {
    if (!area) {
        return;
    }
    // The base comes first because it looks up warTerrain, from which SetCampIcon takes the army
    // type. The label takes its own from the record.
    WarCharactorBase::SetData(area);
    HpUI->ShowData(area);
    SetCampIcon();
}

void WarCampItem::SetCampIcon() {
    if (!warTerrain) {
        return;
    }
    if (const Ref<Sprite> icon = GodsWarUtil::GetSpriteByArmyType(warTerrain->ArmyType)) {
        image->SetSprite(icon);
    }
}

void WarCampManager::CreateCamp(const Ref<wire::GodsWarArea>& data) {
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    if (!data || !board || !board->ObjManager) {
        return;
    }
    board->ObjManager->campCreater->CreateObj<WarCampItem>(
        {this, [this, data](Handle<WarCampItem> item, int) {
             // SetData must precede AddToDic, as it sets the server id that serves as the key.
             item->SetData(data);
             item->HpUI->node()->SetParent(hpParent, false);
             AddToDic(item);
         }});
}

void WarCampManager::UpdateAllCamp() {
    for (const auto& [id, camp] : campDic) {
        if (camp) {
            camp->UpdateNewArea();
        }
    }
}

}  // namespace r47
