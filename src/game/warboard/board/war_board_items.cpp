/*
 * Places the board's small markers and pictures and fills the rows of buff icons. The markers
 * share one pattern: ShowData stores the cell and the kind, PlaceOnCell moves the node to the
 * cell's point, and then the parts that fit the kind are switched. Showing a marker again
 * overwrites what it held, so one object can serve many cells in turn. For buffs, both ShowData
 * forms of the row end in ShowBuffs and FillGrid, which hand one record to each icon, and the icon
 * keeps it for a later long press.
 */
#include "game/warboard/board/war_board_items.h"

#include "catalog/ac_ui.h"
#include "catalog/ac_world_map.h"
#include "config/table_lookups.h"
#include "config/tables/warboard.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "game/warboard/board/war_pop_window.h"
#include "game/warboard/war_map_data.h"
#include "net/wire/warboard.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/widgets/gestures.h"

namespace r47 {

R47_ENUM(WarRangeType, None, Move, Attack);
R47_ENUM(WarAttackIconType, Normal, Good, Bad);
R47_ENUM(WarAttackType, None, Move, Attack);

// Where the code below uses a part listed under Optional, it tests it for null first; a new use
// has to do the same.
R47_COMPONENT(WarObstructItem, Component, Fields(image));
R47_COMPONENT(WarRangeItem, Component, Fields(moveRange, attackRange),
              Optional(moveEdges, attackEdges));
R47_COMPONENT(WarLineItem, Component,
              Fields(line_1, line_2, middleObj, arrowObj, startObj, crossObj));
R47_COMPONENT(WarAttackIconItem, Component, Fields(animationObj), Optional(icon));
R47_COMPONENT(WarAttackItem, Component);
R47_COMPONENT(WarBuffItem, Component);
R47_RECORD(WarBuffIconItem::TransformData, Fields(icon, press), Optional(num, buffObj, debuffObj));
R47_COMPONENT(WarBuffIconItem, Component, Fields(data), Optional(rect));
R47_COMPONENT(WarBuffIconManager, Component, Fields(buffGrid));

namespace {

// Reads the cell without a test, so the markers need a real cell before they are placed.
void PlaceOnCell(Node& node, const Ref<WarTerrain>& cell) {
    const Vector2 point = GodsWarUtil::ToVector2(cell);
    node.SetLocalPosition({point.x, point.y, 0});
}

}  // namespace

// Obstructs and trees.

void WarObstructItem::SetObstruct(const Ref<WarObstruct>& obstruct) {
    warObstruct = obstruct;
    UpdateObstruct();
}

// The record's x and y are used as a position directly, not as a cell to convert. SetNativeSize
// comes after SetSprite because it takes its size from the sprite that is set at that moment.
void WarObstructItem::UpdateObstruct() {
    image->SetSprite(AC_WorldMap::GetAssetFromWorldMap<Sprite>(warObstruct->ImageName));
    node()->SetLocalPosition({warObstruct->x, warObstruct->y, 0});
    image->SetNativeSize();
}

// Range markers.

void WarRangeItem::ShowData(const Ref<WarTerrain>& terrain, WarRangeType rangeType) {
    warTerrain = terrain;
    type = rangeType;
    SetPosition();
    SetType();
}

void WarRangeItem::SetPosition() { PlaceOnCell(*node(), warTerrain); }

// Both looks are set each time, so a marker that turns from Move to Attack drops its old look, and
// None hides both.
void WarRangeItem::SetType() {
    moveRange->SetActive(type == WarRangeType::Move);
    attackRange->SetActive(type == WarRangeType::Attack);
}

// Needs ShowData first, which gives the cell and the kind that picks the set of edges. For a cell
// at (2, 3) whose range also holds (3, 3), child 2 faces a cell inside and is hidden, while the
// sides toward cells outside stay drawn.
void WarRangeItem::SetEdges(const HashSet<int>& rangeIds) {
    const Handle<Node> edges = type == WarRangeType::Attack ? attackEdges : moveEdges;
    if (!edges || !warTerrain) {
        return;
    }
    // The order has to match the order of the edge node's children, since side i switches child i.
    // A node with fewer than four children gets just the sides it has.
    const std::array<Location, 4> sides{{{warTerrain->x - 1, warTerrain->y},
                                         {warTerrain->x, warTerrain->y + 1},
                                         {warTerrain->x + 1, warTerrain->y},
                                         {warTerrain->x, warTerrain->y - 1}}};
    for (int i = 0; i < std::min<int>(edges->ChildCount(), sides.size()); ++i) {
        edges->Child(i)->SetActive(!rangeIds.Contains(GodsWarUtil::LocationToIntId(sides[i])));
    }
}

// Path lines.

Vector3 WarLineItem::ScaleToward(GodsWarForward forward) {
    // The turn is made by mirroring alone: Left flips y, Right flips x, Up flips both, and any
    // other direction leaves the art as it is.
    switch (forward) {
    case GodsWarForward::Up:
        return {-1, -1, 1};
    case GodsWarForward::Left:
        return {1, -1, 1};
    case GodsWarForward::Right:
        return {-1, 1, 1};
    default:
        return {1, 1, 1};
    }
}

void WarLineItem::ShowData(const Ref<WarTerrain>& previous, const Ref<WarTerrain>& current,
                           const Ref<WarTerrain>& next) {
    from = previous;
    cur = current;
    to = next;
    PlaceOnCell(*node(), cur);
    // A cell with only a next one starts the path, and one with only a previous one ends it. Both
    // neighbours make a joint, and so does a cell with neither.
    type = !from && to ? LineType::Start : from && !to ? LineType::End : LineType::Cross;
    // Where each neighbour lies, seen from this cell.
    fromForward = GodsWarUtil::GodsWarForwardByTarget(from, cur);
    toForward = GodsWarUtil::GodsWarForwardByTarget(to, cur);
    // At either end of the path one of the two directions comes from an absent neighbour. The
    // branches therefore read fromForward only for Cross and End, and toForward only for Cross.
    switch (type) {
    case LineType::Start:
        startObj->SetActive(true);
        crossObj->SetActive(false);
        break;
    case LineType::Cross:
        startObj->SetActive(false);
        crossObj->SetActive(true);
        middleObj->SetActive(true);
        arrowObj->SetActive(false);
        line_2->SetActive(true);
        line_1->SetLocalScale(ScaleToward(fromForward));
        line_2->SetLocalScale(ScaleToward(toForward));
        break;
    case LineType::End:
        startObj->SetActive(false);
        crossObj->SetActive(true);
        middleObj->SetActive(false);
        arrowObj->SetActive(true);
        line_2->SetActive(false);
        line_1->SetLocalScale(ScaleToward(fromForward));
        break;
    }
}

// Attack markers.

void WarAttackIconItem::ShowData(const Ref<WarTerrain>& terrain, WarAttackIconType iconType,
                                 bool animate) {
    warTerrain = terrain;
    type = iconType;
    playAnimation = animate;
    SetPosition();
    SetType();
    SetAnimation();
}

void WarAttackIconItem::SetPosition() { PlaceOnCell(*node(), warTerrain); }

void WarAttackIconItem::SetAnimation() {
    animationObj->SetActive(playAnimation);
    // The running tween has to go before the scale is reset, or it would write its own scale over
    // the 1. Without the kill, each new call would also add another endless tween to the same
    // node.
    Tweens::Kill(animationObj);
    animationObj->SetLocalScale(1);
    if (playAnimation) {
        // Swells from 1 to 1.25 in 0.45 seconds and shrinks back in the same time, so one full
        // pulse takes 0.9 seconds.
        Tweens::Scale(animationObj, 1.25F, 0.45F)->SetLoops(Tween::Forever, LoopType::Yoyo);
    }
}

void WarAttackItem::ShowData(const Ref<WarTerrain>& terrain, WarAttackType attackType) {
    warTerrain = terrain;
    type = attackType;
    SetPosition();
    SetType();
}

void WarAttackItem::SetPosition() { PlaceOnCell(*node(), warTerrain); }

// Buff icons.

void WarBuffIconItem::Start() {
    if (data.press) {
        data.press->onLongPress.Add(this, &WarBuffIconItem::OnPress);
    }
}

void WarBuffIconItem::ShowData(const Ref<wire::GodsWarBuffItem>& buff) {
    item = buff;
    const Ref<GodsWarBuffDefine> row =
        buff ? TabtoyLoaderExtension::ToGodsWarBuffDefine.Find(buff->id) : nullptr;
    // A buff that no table knows keeps a plain icon.
    data.icon->SetSprite(row ? AC_UI::GetAssetFromUI<Sprite>(row->icon) : nullptr);
    if (data.num) {
        // The text is the buff's count, but its num decides whether there is a text: below 1 the
        // label is emptied, which also clears what an earlier buff left there.
        data.num->SetText(!buff || buff->num < 1 ? std::string() : std::to_string(buff->count));
    }
}

void WarBuffIconItem::OnPress() {
    if (!item) {
        return;
    }
    if (const Handle<WarPopWindow> window =
            UIManager::Instance().OpenWindow<WarPopWindow>(Unmasked)) {
        window->Show(item->id, item->num, true);
    }
}

// The buff row.

void WarBuffIconManager::FillGrid(UIGridCount& grid,
                                  const List<Ref<wire::GodsWarBuffItem>>& buffs) {
    // The count is set first, so that ItemUsed holds the copies that the loop pairs with the buffs
    // by index. An empty list leaves no copy in use.
    grid.SetCount(buffs.Count());
    for (int i = 0; i < grid.ItemUsed.Count(); ++i) {
        const Handle<Node> copy = grid.ItemUsed[i];
        if (const Handle<WarBuffIconItem> icon = copy->GetComponent<WarBuffIconItem>()) {
            icon->ShowData(buffs[i]);
        } else {
            copy->SetActive(false);
        }
    }
}

void WarBuffIconManager::ShowBuffs(const List<Ref<wire::GodsWarBuffItem>>& buffs) {
    FillGrid(*buffGrid, buffs);
}

void WarBuffIconManager::ShowData(const Ref<wire::GodsWarArea>& warData) {
    ShowBuffs(warData ? warData->buffIds : List<Ref<wire::GodsWarBuffItem>>{});
}

void WarBuffIconManager::ShowData(int buffId) {
    List<Ref<wire::GodsWarBuffItem>> buffs;
    if (buffId > 0) {
        // With num at 0 the icon shows its picture without a number. The id still reaches the
        // pop-up on a long press.
        buffs.Add(Share(wire::GodsWarBuffItem{.id = buffId, .count = 0, .num = 0}));
    }
    ShowBuffs(buffs);
}

}  // namespace r47
