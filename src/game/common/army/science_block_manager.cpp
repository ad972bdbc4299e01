/*
 * Lays out a tree of blocks on a grid and draws the paths between them from half-lines. The
 * manager places one item per cell, then walks the cells from each prerequisite to its dependent
 * block and puts a joint on every cell in between. A joint holds up to four half-lines, one per
 * side, and paths that cross the same cell share them. Items, joints and lines are hidden rather
 * than destroyed, and the next SetData picks them up again by cell, so sizes and data must be set
 * anew on each use.
 */
#include "game/common/army/science_block_manager.h"

#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "ui/effects/ui_special_effect.h"

namespace r47 {
namespace {

// Packs a cell into one key, x in the upper 32 bits and y in the lower. Cell (2, 3) gives 2 * 2^32
// + 3. y goes through an unsigned type so that a negative one fills just the lower half and does
// not take 1 from x.
std::int64_t KeyOf(Vector2 cell) {
    return (std::int64_t{static_cast<int>(cell.x)} << 32) +
           static_cast<std::uint32_t>(static_cast<int>(cell.y));
}

Vector2 CellOf(const BlockDataBase& data) { return {data.pos.x, data.pos.y}; }

int Sign(int value) { return (value > 0) - (value < 0); }

void Tint(const Handle<Node>& root, Color color, float saturation, MaterialPool* pool) {
    for (const Handle<Graphic>& graphic : root->GetComponentsInChildren<Graphic>(Search::All)) {
        UISpecialEffectExtension::SetSaturationWhitColor(graphic, color, saturation, pool);
    }
}

std::string_view NameOf(ScienceLineForward forward) {
    // Indexed by the enum's value, so the order must follow ScienceLineForward.
    static constexpr std::string_view Names[] = {"Up", "Down", "Left", "Right"};
    return Names[static_cast<int>(forward)];
}

}  // namespace

R47_COMPONENT(BlockItemBase, Component,
              Fields(iconImg, lockImg, numLbl, nameLbl, itemBtn, itemObj, effectObj),
              Optional(helpBtn, freeSpeedUpBtn, Width, Height));
R47_COMPONENT(BlockLineBase, Component, Fields(lineImg, arrowImg),
              Optional(Width, Height, ArrowWidth));
R47_COMPONENT(ScienceBlock, Component, Fields(lineObj), Optional(Width, Height, ArrowWidth));
R47_COMPONENT(ScienceBlockManager, Component,
              Fields(block, blockParent, itemObj, itemParent, content),
              Optional(Width, Height, ArrowWidth, offsetWidth));

void BlockItemBase::SetRect(int width, int height) {
    Width = width;
    Height = height;
}

// SetRect must come first, as the position is the cell times the size: cell (2, 1) at 112 by 82
// lands at (224, 82). The pool, the data and the click action are stored before the two hooks run,
// so that overrides can use them.
void BlockItemBase::SetData(const Ref<BlockDataBase>& data, Action<int> onClick,
                            MaterialPool* pool) {
    pool_ = pool;
    blockData = data;
    node()->name = ToString(data->Id);
    node()->SetAnchoredPosition(
        {data->pos.x * static_cast<float>(Width), data->pos.y * static_cast<float>(Height)});
    OnClick = std::move(onClick);
    SetIsActivity();
    UpdateData();
}

void BlockItemBase::SetItemColor(ColorType type) {
    const Color color = type == ColorType::Light  ? ColorUtils::SCIENCE_GRAY_LIGHTER
                        : type == ColorType::Gray ? ColorUtils::SCIENCE_GRAY
                                                  : ColorUtils::SCIENCE_WHITE;
    Tint(itemObj, color, 1, pool_);
}

void BlockItemBase::ItemBtn() {
    if (OnClick && blockData) {
        OnClick(blockData->Id);
    }
}

void BlockItemBase::OnEnable() {
    itemBtn->onClick.Add(this, &BlockItemBase::ItemBtn);
    // The help and free speed-up buttons are optional, unlike itemBtn, which must be set.
    if (helpBtn) {
        helpBtn->onClick.Add(this, [this] { HelpBtn(); });
    }
    if (freeSpeedUpBtn) {
        freeSpeedUpBtn->onClick.Add(this, [this] { FreeSpeedUpBtn(); });
    }
}

void BlockItemBase::OnDisable() {
    // Clears all listeners of the main button, whereas the optional buttons lose just this item's.
    itemBtn->onClick.Clear();
    if (helpBtn) {
        helpBtn->onClick.RemoveAll(this);
    }
    if (freeSpeedUpBtn) {
        freeSpeedUpBtn->onClick.RemoveAll(this);
    }
    // A re-enabled item ignores clicks until SetData gives it an action again.
    OnClick = nullptr;
    DoDisable();
}

Handle<BlockLineBase> BlockLineBase::CreateLine(Type type, ScienceLineForward forward,
                                                const Handle<Node>& lineTemplate,
                                                const Handle<Node>& parent) {
    const Handle<Node> copy = Instantiate(lineTemplate, parent);
    copy->SetLocalPosition({});
    copy->SetLocalScale(1);
    copy->SetLocalEulerAngles({});
    copy->SetActive(true);
    copy->name = std::string(NameOf(forward));
    Handle<BlockLineBase> line = copy->GetComponent<BlockLineBase>();
    if (!line) {
        line = copy->AddComponent<BlockLineBase>();
    }
    line->SetData(type, forward);
    return line;
}

void BlockLineBase::SetRect(int width, int height, int arrowWidth) {
    Width = width;
    Height = height;
    ArrowWidth = arrowWidth;
}

void BlockLineBase::SetData(Type type, ScienceLineForward forward) {
    arrowImg->node()->SetActive(type == Type::Arraw);
    // Indexed by the enum in the order Up, Down, Left, Right. The image is sized along its own x
    // axis and turned to its side, so one template serves all four.
    static constexpr float Angles[] = {90, 270, 180, 0};
    lineImg->node()->SetLocalEulerAngles({0, 0, Angles[static_cast<int>(forward)]});
    const bool vertical = forward == ScienceLineForward::Up || forward == ScienceLineForward::Down;
    // Half a cell, from the centre to the edge, less the arrow's room. At 112 by 82 with an arrow
    // of 12, a vertical line is 41 long, a horizontal one 56, and a horizontal one with an arrow
    // 44.
    const float length = static_cast<float>(vertical ? Height : Width) * 0.5F -
                         static_cast<float>(type == Type::Arraw ? ArrowWidth : 0);
    lineImg->node()->SetSize({length, 2});
}

void BlockLineBase::SetData(const Ref<BlockDataBase>& from, const Ref<BlockDataBase>& to,
                            MaterialPool* pool) {
    // Keyed by id, so a path that is set twice counts once. Both ends are stored before SetGray,
    // because an override of IsGray may look at them.
    fromList.Set(from->Id, from);
    toList.Set(to->Id, to);
    SetGray(pool);
}

void BlockLineBase::SetGray(MaterialPool* pool) {
    const bool gray = IsGray();
    Tint(node(), gray ? ColorUtils::SCIENCE_GRAY : ColorUtils::SCIENCE_WHITE, gray ? 0.0F : 1.0F,
         pool);
    // Keeps coloured lines after grey ones among the joint's children.
    if (gray) {
        node()->SetAsFirstSibling();
    } else {
        node()->SetAsLastSibling();
    }
}

void BlockLineBase::Reset() {
    fromList.Clear();
    toList.Clear();
}

Handle<ScienceBlock> ScienceBlock::CreateBlock(Vector2 pos, const Handle<Node>& blockTemplate,
                                               const Handle<Node>& parent, int width, int height) {
    const Handle<Node> copy = Instantiate(blockTemplate, parent);
    copy->SetLocalPosition({});
    copy->SetLocalScale(1);
    copy->SetActive(true);
    copy->name = Format("({0}, {1})", pos.x, pos.y);
    Handle<ScienceBlock> joint = copy->GetComponent<ScienceBlock>();
    if (!joint) {
        joint = copy->AddComponent<ScienceBlock>();
    }
    // The size must precede SetPos, which multiplies by it. The arrow width of 0 is a placeholder
    // until the manager calls SetRect before the first line is made.
    joint->SetRect(width, height, 0);
    joint->SetPos(pos);
    return joint;
}

// x is compared before y. From (1, 0) to (2, 0) gives Left; a larger y in `from` gives Up. Equal
// cells fall through to Right.
ScienceLineForward ScienceBlock::GetForward(Vector2 from, Vector2 to) {
    if (from.x < to.x) {
        return ScienceLineForward::Left;
    }
    if (from.x > to.x) {
        return ScienceLineForward::Right;
    }
    if (from.y > to.y) {
        return ScienceLineForward::Up;
    }
    return from.y < to.y ? ScienceLineForward::Down : ScienceLineForward::Right;
}

void ScienceBlock::SetPos(Vector2 pos) {
    pos_ = pos;
    node()->SetAnchoredPosition(
        {pos.x * static_cast<float>(Width), pos.y * static_cast<float>(Height)});
}

void ScienceBlock::SetRect(int width, int height, int arrowWidth) {
    Width = width;
    Height = height;
    ArrowWidth = arrowWidth;
}

void ScienceBlock::SetData(const Ref<BlockDataBase>& fromData, const Ref<BlockDataBase>& toData,
                           Vector2 from, Vector2 to, bool isLast, MaterialPool* pool) {
    node()->SetActive(true);
    SetData(fromData, toData, GetForward(from, pos_), false, pool);
    SetData(fromData, toData, GetForward(to, pos_), isLast, pool);
}

void ScienceBlock::SetData(const Ref<BlockDataBase>& from, const Ref<BlockDataBase>& to,
                           ScienceLineForward forward, bool isLast, MaterialPool* pool) {
    const int side = static_cast<int>(forward);
    // A side that already has a line is shared: the new path's ends join those it holds, and its
    // colour is worked out again.
    if (const Handle<BlockLineBase> line = lines_.GetOr(side)) {
        line->node()->SetActive(true);
        line->SetData(from, to, pool);
        return;
    }
    const auto type = isLast ? BlockLineBase::Type::Arraw : BlockLineBase::Type::Normal;
    const Handle<BlockLineBase> line = BlockLineBase::CreateLine(type, forward, lineObj, node());
    line->node()->SetActive(true);
    lines_.Set(side, line);
    line->SetRect(Width, Height, ArrowWidth);
    // CreateLine has already laid the line out with the template's sizes, so this second call is
    // needed to apply the joint's own.
    line->SetData(type, forward);
    line->SetData(from, to, pool);
}

void ScienceBlock::Hide() {
    // Lines are switched off one by one, since the next tree may cross this cell on other sides.
    // Reset drops the old paths so that they no longer count towards the colour.
    for (const auto& [side, line] : lines_) {
        line->node()->SetActive(false);
        line->Reset();
    }
    node()->SetActive(false);
}

void ScienceBlockManager::OnDisable() {
    for (const auto& [key, item] : items_) {
        item->node()->SetActive(false);
    }
    for (const auto& [key, joint] : blocks_) {
        joint->Hide();
    }
}

void ScienceBlockManager::SetData(const List<Ref<BlockDataBase>>& nodes) {
    lists_ = nodes;
    // Hides whatever the last tree showed; items and joints that the new tree needs are switched
    // on again below.
    OnDisable();
    for (const Ref<BlockDataBase>& data : nodes) {
        if (!data) {
            continue;
        }
        // Found by cell and not by id, so an item may take over another block's data. If two
        // blocks share a cell, the later one in the list wins.
        Handle<BlockItemBase> item = items_.GetOr(KeyOf(CellOf(*data)));
        if (!item) {
            const Handle<Node> copy = Instantiate(itemObj, itemParent);
            copy->SetLocalPosition({});
            copy->SetLocalScale(1);
            item = copy->GetComponent<BlockItemBase>();
            if (!item) {
                item = copy->AddComponent<BlockItemBase>();
            }
            items_.Set(KeyOf(CellOf(*data)), item);
        }
        // Activation comes before SetData, which restores the click action that disabling took
        // away.
        item->node()->SetActive(true);
        item->SetRect(Width, Height);
        item->SetData(data, OnClick, &materialPool_);
    }
    float maxX = 0;
    for (const Ref<BlockDataBase>& data : nodes) {
        if (!data) {
            continue;
        }
        maxX = std::max(maxX, data->pos.x);
        for (const int id : data->condition.lists) {
            const Ref<BlockDataBase> start = nodes.Find(
                [&](const Ref<BlockDataBase>& other) { return other && other->Id == id; });
            // A prerequisite that is not in the list gets no line.
            if (start) {
                CreateLine(CellOf(*start), CellOf(*data), start, data);
            }
        }
    }
    // Wide enough for the rightmost column plus the margin: a maxX of 5 at width 112 with an
    // offsetWidth of 100 gives 660. The height stays as it was.
    content->SetSize(
        {maxX * static_cast<float>(Width) + static_cast<float>(offsetWidth), content->Size().y});
}

List<Vector2> ScienceBlockManager::PathCells(Vector2 from, Vector2 to) {
    const int dx = static_cast<int>(to.x - from.x);
    const int dy = static_cast<int>(to.y - from.y);
    const int sx = Sign(dx);
    const int sy = Sign(dy);
    // From (0, 0) to (4, 2) the middle is 2, and the cells are (0,0), (1,0), (2,0), (2,1), (2,2),
    // (3,2), (4,2). The division drops the fraction, so columns 1 and 4 also turn at 2. Within a
    // single column the middle is that column, and the path is straight.
    const int middle = static_cast<int>(from.x + to.x) / 2;
    List<Vector2> cells;
    int x = static_cast<int>(from.x);
    int row = static_cast<int>(from.y);
    for (int column = 0; column <= std::abs(dx); ++column, x += sx) {
        if (x != middle) {
            cells.Add({x, row});
            continue;
        }
        for (int step = 0, y = row; step <= std::abs(dy); ++step, y += sy) {
            cells.Add({x, y});
        }
        // The columns after the middle continue on the end's row.
        row = static_cast<int>(from.y) + sy * std::abs(dy);
    }
    return cells;
}

void ScienceBlockManager::CreateLine(Vector2 from, Vector2 to, const Ref<BlockDataBase>& start,
                                     const Ref<BlockDataBase>& end) {
    const List<Vector2> cells = PathCells(from, to);
    // The first and last cells belong to the blocks themselves, so joints go just on the cells
    // between. In a path of 7 cells, i runs from 1 to 5 and the joint at 5 bears the arrow.
    for (int i = 1; i < cells.Count() - 1; ++i) {
        Handle<ScienceBlock> joint = blocks_.GetOr(KeyOf(cells[i]));
        if (!joint) {
            joint = ScienceBlock::CreateBlock(cells[i], block, blockParent, Width, Height);
            blocks_.Set(KeyOf(cells[i]), joint);
        }
        // Must precede SetData, which hands these sizes to the lines it makes.
        joint->SetRect(Width, Height, ArrowWidth);
        joint->SetData(start, end, cells[i - 1], cells[i + 1], i == cells.Count() - 2,
                       &materialPool_);
    }
}

// The data must not be null. The lookup goes by cell, and the result is null when no item was made
// there.
Handle<Node> ScienceBlockManager::GetObjByData(const Ref<BlockDataBase>& data) const {
    const Handle<BlockItemBase> item = items_.GetOr(KeyOf(CellOf(*data)));
    return item ? item->node() : nullptr;
}

List<Handle<ScienceBlock>> ScienceBlockManager::ShownBlocks() const {
    List<Handle<ScienceBlock>> shown;
    for (const auto& [key, joint] : blocks_) {
        // Hidden joints stay in the dictionary for reuse, so the active flag tells which ones the
        // current tree uses.
        if (joint->node()->ActiveSelf()) {
            shown.Add(joint);
        }
    }
    return shown;
}

}  // namespace r47
