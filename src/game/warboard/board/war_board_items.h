// The small pieces that stand on the board's cells: obstruct and tree pictures, move and attack
// markers, the pieces of a chosen path, the attack markers, and the buff icons with their row.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class Image;
class Label;
class LongPressEventTrigger;
class UIGridCount;
struct WarObstruct;
struct WarTerrain;
enum class GodsWarForward;

namespace wire {
struct GodsWarArea;
struct GodsWarBuffItem;
struct GodsWarRefBuff;
}  // namespace wire

// A picture of the world map's set, placed on the board where its record says.
class WarObstructItem : public Component {
public:
    Handle<Image> image;
    Ref<WarObstruct> warObstruct;

    void SetObstruct(const Ref<WarObstruct>& obstruct);
    void UpdateObstruct();
};

enum class WarRangeType { None = 0, Move = 1, Attack = 2 };

// Marks a cell of a move or an attack range, in two looks.
class WarRangeItem : public Component {
public:
    Ref<WarTerrain> warTerrain;
    WarRangeType type = WarRangeType::None;
    Handle<Node> moveRange;
    Handle<Node> attackRange;
    // The sides of each look, toward (x-1, y), (x, y+1), (x+1, y) and (x, y-1).
    Handle<Node> moveEdges;
    Handle<Node> attackEdges;

    void ShowData(const Ref<WarTerrain>& terrain, WarRangeType rangeType);
    void SetPosition();
    void SetType();
    // Draws the sides that face a cell out of the range, whose cells are given by id, so that the
    // whole range has one outline.
    void SetEdges(const HashSet<int>& rangeIds);
};

// One cell of the path that the player is choosing: a start mark, a joint with two segments, or
// an arrow head.
class WarLineItem : public Component {
public:
    enum class LineType { Start = 0, Cross = 1, End = 2 };

    // Toward the previous cell and toward the next; the art points down by itself.
    Handle<Node> line_1;
    Handle<Node> line_2;
    Handle<Node> middleObj;
    Handle<Node> arrowObj;
    Handle<Node> startObj;
    Handle<Node> crossObj;

    Ref<WarTerrain> from;
    Ref<WarTerrain> cur;
    Ref<WarTerrain> to;
    GodsWarForward fromForward{};
    GodsWarForward toForward{};
    LineType type = LineType::Cross;

    void ShowData(const Ref<WarTerrain>& previous, const Ref<WarTerrain>& current,
                  const Ref<WarTerrain>& next);
    // The scale that turns the art, which points down, toward a direction.
    static Vector3 ScaleToward(GodsWarForward forward);
};

enum class WarAttackIconType { Normal = 1, Good = 2, Bad = 3 };

// Marks a cell that the selected unit can attack; its animated part shows while a target is
// being chosen.
class WarAttackIconItem : public Component {
public:
    Handle<Image> icon;
    Handle<Node> animationObj;
    Ref<WarTerrain> warTerrain;
    WarAttackIconType type = WarAttackIconType::Normal;
    bool playAnimation = false;

    void ShowData(const Ref<WarTerrain>& terrain, WarAttackIconType iconType, bool animate);
    void SetPosition();
    void SetType() {}
    void SetAnimation();
};

enum class WarAttackType { None = 0, Move = 1, Attack = 2 };

// Carries a cell and a kind, and shows nothing of its own.
class WarAttackItem : public Component {
public:
    Ref<WarTerrain> warTerrain;
    WarAttackType type = WarAttackType::None;

    void ShowData(const Ref<WarTerrain>& terrain, WarAttackType attackType);
    void SetPosition();
    void SetType() {}
};

// A map buff's item of no looks of its own.
class WarBuffItem : public Component {
public:
    void ShowData(const Ref<wire::GodsWarRefBuff>&) {}
};

// One buff of a unit or of a cell; a long press explains it in the pop-up.
class WarBuffIconItem : public Component {
public:
    struct TransformData {
        Handle<Image> icon;
        Handle<Label> num;
        Handle<LongPressEventTrigger> press;
        Handle<Node> buffObj;
        Handle<Node> debuffObj;
    };
    TransformData data;
    Ref<wire::GodsWarBuffItem> item;
    Handle<Node> rect;

    void ShowData(const Ref<wire::GodsWarBuffItem>& buff);
    void OnPress();

protected:
    void Start() override;
};

// The row of buffs of what stands on the selected cell.
class WarBuffIconManager : public Component {
public:
    Handle<UIGridCount> buffGrid;

    void ShowData(const Ref<wire::GodsWarArea>& warData);
    // A map buff by its id; 0 or less empties the row.
    void ShowData(int buffId);
    void ShowBuffs(const List<Ref<wire::GodsWarBuffItem>>& buffs);
    // Fills a grid of buff icons, one for each buff.
    static void FillGrid(UIGridCount& grid, const List<Ref<wire::GodsWarBuffItem>>& buffs);
};

}  // namespace r47
