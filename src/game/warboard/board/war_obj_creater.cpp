/*
 * Makes the board's repeated pieces and takes them back for reuse. Each WarObjCreater copies one
 * template through its own pool and keeps the copies handed out in objLists until they are
 * released; WarObjManager names the templates and fills the pieces through callbacks.
 * InitTemplates has to run before a piece is taken, since Take throws on a maker without pool or
 * template. Ranges and path lines replace their earlier pieces at each call, while obstructs,
 * trees and attack icons are added to those already out.
 */
#include "game/warboard/board/war_obj_creater.h"

#include "catalog/ac_ui.h"
#include "game/warboard/board/war_board_items.h"
#include "game/warboard/gods_war_util.h"
#include "game/warboard/war_map_data.h"

namespace r47 {

R47_COMPONENT(WarObjCreater, Component, Fields(parent), Optional(Name));
R47_COMPONENT(WarObjManager, Component,
              Fields(obstructCreater, terrainCreater, moveCreater, attackCreater, lineCreater,
                     treeCreater, campCreater, AttackIconCreater, armyCreater, mapBuffCreater));

// A maker.

void WarObjCreater::PrepareObjCreater(std::string templateName) {
    // The pool is the mark of a prepared maker: once it exists, a further call is ignored,
    // whatever name it brings.
    if (!pool) {
        InitObjCreater(std::move(templateName));
    }
}

void WarObjCreater::InitObjCreater(std::string templateName) {
    objLists.Clear();
    Name = std::move(templateName);
    templateObject = AC_UI::GetAssetFromUI<Node>(Name, parent, true);
    if (templateObject) {
        // The template serves only as the pattern for the copies and must not show among them;
        // each copy is switched on when it is handed out.
        templateObject->SetActive(false);
    }
    pool = SceneObjectPool::CreateSetActivePool(Name, parent, true);
}

Node& WarObjCreater::Take() {
    // The pool is made even when the template was not found, so both have to be tested.
    if (!pool || !templateObject) {
        throw Error(Format("The board's maker of {0} has not been prepared", Name));
    }
    const Handle<Node> piece = pool->Get(templateObject, parent);
    piece->SetActive(true);
    objLists.Add(piece);
    return *piece;
}

// Replaces the pieces already out, as CreateObjList does, but fills in nothing, and on an
// unprepared maker it makes none instead of throwing.
void WarObjCreater::CreateObjs(int count) {
    ReleaseAllObj();
    if (!pool || !templateObject) {
        return;
    }
    for (const Handle<Node>& piece : pool->ConstrainAndGetList(templateObject, parent, count)) {
        piece->SetActive(true);
        objLists.Add(piece);
    }
}

void WarObjCreater::ReleaseAllObj() {
    // The list is emptied into a local one first, because ReleaseObj removes from objLists and
    // would otherwise change the list being walked.
    const List<Handle<Node>> pieces = std::exchange(objLists, {});
    for (const Handle<Node>& piece : pieces) {
        ReleaseObj(piece);
    }
}

void WarObjCreater::ReleaseObj(const Handle<Node>& item) {
    if (!item) {
        return;
    }
    objLists.Remove(item);
    if (pool && templateObject) {
        // A piece goes back under the template it was copied from, the same one that Take asks the
        // pool for.
        pool->ReleaseForTemplate(item, templateObject);
    }
}

void WarObjCreater::OnDestroy() {
    if (pool) {
        pool->ClearAll();
    }
    pool = nullptr;
}

// The makers of the board.

void WarObjManager::InitTemplates() {
    obstructCreater->PrepareObjCreater("WarObstructItem");
    terrainCreater->PrepareObjCreater("TerrainItem");
    // Both ranges use one template but have a maker each, so that drawing one anew does not take
    // the other away. Obstructs and trees are kept apart in the same way.
    moveCreater->PrepareObjCreater("WarRangeItem");
    attackCreater->PrepareObjCreater("WarRangeItem");
    lineCreater->PrepareObjCreater("WarLineItem");
    treeCreater->PrepareObjCreater("WarObstructItem");
    campCreater->PrepareObjCreater("WarCampItem");
    AttackIconCreater->PrepareObjCreater("WarAttackIconItem");
    armyCreater->PrepareObjCreater("WarCharactorItem");
    mapBuffCreater->PrepareObjCreater("WarMapBuffItem");
}

// The makers of terrain, armies and map buffs are not in this list, so their pieces stay out after
// this call.
void WarObjManager::ReleaseChapterPieces() {
    for (const Handle<WarObjCreater>& creater :
         {obstructCreater, treeCreater, campCreater, AttackIconCreater, moveCreater, attackCreater,
          lineCreater}) {
        creater->ReleaseAllObj();
    }
}

void WarObjManager::CreateObstructs(const List<Ref<WarObstruct>>& warObstructs) {
    for (const Ref<WarObstruct>& obstruct : warObstructs) {
        // Each entry is read without a test, so the list must hold no null.
        obstruct->type == GodsWarUtil::TREE ? CreateTree(obstruct) : CreateObstruct(obstruct);
    }
}

void WarObjManager::CreateObstruct(const Ref<WarObstruct>& warObstruct) {
    obstructCreater->CreateObj<WarObstructItem>(
        {this,
         [warObstruct](Handle<WarObstructItem> item, int) { item->SetObstruct(warObstruct); }});
}

void WarObjManager::CreateTree(const Ref<WarObstruct>& warObstruct) {
    treeCreater->CreateObj<WarObstructItem>(
        {this,
         [warObstruct](Handle<WarObstructItem> item, int) { item->SetObstruct(warObstruct); }});
}

namespace {

// Collects the ids of a whole range, so that each of its markers can set its edges knowing which
// cells belong to it. Null cells add no id.
HashSet<int> RangeIds(const List<Ref<WarTerrain>>& warTerrains) {
    HashSet<int> ids;
    for (const Ref<WarTerrain>& cell : warTerrains) {
        if (cell) {
            ids.Add(GodsWarUtil::TerrainToIntId(cell));
        }
    }
    return ids;
}

}  // namespace

void WarObjManager::CreateMoveRange(const List<Ref<WarTerrain>>& warTerrains) {
    const HashSet<int> ids = RangeIds(warTerrains);
    // The captures by reference hold because CreateObjList runs the callback for each piece before
    // it returns. An empty list only clears the range shown before.
    moveCreater->CreateObjList<WarRangeItem>(
        warTerrains.Count(), {this, [&warTerrains, &ids](Handle<WarRangeItem> item, int i) {
                                  item->ShowData(warTerrains[i], WarRangeType::Move);
                                  item->SetEdges(ids);
                              }});
}

void WarObjManager::CreateAttackRange(const List<Ref<WarTerrain>>& warTerrains) {
    const HashSet<int> ids = RangeIds(warTerrains);
    attackCreater->CreateObjList<WarRangeItem>(
        warTerrains.Count(), {this, [&warTerrains, &ids](Handle<WarRangeItem> item, int i) {
                                  item->ShowData(warTerrains[i], WarRangeType::Attack);
                                  item->SetEdges(ids);
                              }});
}

void WarObjManager::CreateLines(const List<Ref<WarTerrain>>& warTerrains) {
    const int count = warTerrains.Count();
    lineCreater->CreateObjList<WarLineItem>(
        count, {this, [&warTerrains, count](Handle<WarLineItem> item, int i) {
                    // Each piece gets its cell with the ones before and after it, and null where
                    // the path ends. With three cells, piece 0 gets null, cell 0 and cell 1, and
                    // piece 2 gets cell 1, cell 2 and null; a single cell has null on both sides.
                    item->ShowData(i > 0 ? warTerrains[i - 1] : nullptr, warTerrains[i],
                                   i + 1 < count ? warTerrains[i + 1] : nullptr);
                }});
}

void WarObjManager::CreateWarAttackIcon(const Ref<WarTerrain>& warTerrain, WarAttackIconType type,
                                        bool playAnimation) {
    // Adds to the icons already out; ReleaseChapterPieces takes them back together.
    AttackIconCreater->CreateObj<WarAttackIconItem>(
        {this, [warTerrain, type, playAnimation](Handle<WarAttackIconItem> item, int) {
             item->ShowData(warTerrain, type, playAnimation);
         }});
}

}  // namespace r47
